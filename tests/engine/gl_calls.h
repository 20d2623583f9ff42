// The calls that clear or let go of a framebuffer's contents, and the texels sent to textures, caught in this
// test program on their way to the driver.
#pragma once

#include <string>
#include <vector>

namespace lantern {

// Those made since the last time, oldest first: "clear colour", "clear stencil", "clear colour stencil",
// "let go depth stencil". Only what the render thread has run is there, so wait for it first.
std::vector<std::string> TakeGlCalls();
// The texels that textures were sent since the last time, in every format alike.
size_t TakeTexelsUploaded();

}  // namespace lantern
