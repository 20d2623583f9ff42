// PNG and JPEG files. Any thread may call these.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

namespace lantern {

// Tells the format from the bytes. Throws for a damaged image, for a side above Texture::kMaxSize, and for
// one that the content budget cannot hold, before it takes that memory; `name` is the file's, for that error.
// The bitmap carries its charge.
Bitmap DecodeImage(std::string_view bytes, std::string_view name = "an image");

std::string EncodePng(const Bitmap& bitmap);

}  // namespace lantern
