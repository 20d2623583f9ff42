// Loads texture bundles into the raw images of a view, and keeps each loaded while a raw image shows it.
#pragma once

#include "engine/tasklet/tasklet.h"
#include "ui/view_script.h"

namespace lantern {

class RawImage;

// Unless width and height are both non-zero, the raw image takes the texture's own size.
struct WaitLoadRawImageData {
  Handle<RawImage> rawImage;
  int width = 0;
  int height = 0;
};

using RawImageWaitList = std::shared_ptr<std::vector<WaitLoadRawImageData>>;

// Replaces the raw image's earlier request. `texturePath` lies below the texture folder. When the load fails,
// the raw image keeps what it shows.
void LoadTexutreToRawImage(ViewScript& view, RawImage& rawImage, std::string_view texturePath, int width,
                           int height);

// The two later steps of that load.
void LoadTextureCallback(ViewScript& view, const std::string& loadPath, std::shared_ptr<KAsset> asset);
Tasklet LoadTextrueToRawImageAsync(std::weak_ptr<ViewScript> view, std::string loadPath,
                                   std::shared_ptr<KAsset> asset, RawImageWaitList waiting);

}  // namespace lantern
