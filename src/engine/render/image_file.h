// PNG and JPEG files. Any thread may call these.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

namespace lantern {

// Tells the format from the bytes. Throws for a damaged image, and for a side above Texture::kMaxSize.
Bitmap DecodeImage(std::string_view bytes);

std::string EncodePng(const Bitmap& bitmap);

}  // namespace lantern
