// The variants of a material that masking makes.
#pragma once

#include "engine/render/batcher.h"

namespace lantern {

// The same object for the same base and stencil, with the base's present values. Gives the base itself when
// the stencil is off, and for null. Canvases draw with the base and the stencil directly, so that a change to
// the base shows under a mask too; variants are only made for those who ask.
Material* GetStencilMaterial(Material* base, Stencil stencil);

}  // namespace lantern
