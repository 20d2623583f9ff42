// Cloning scene objects and templates.
#pragma once

#include <optional>

#include "engine/scene/holon.h"

namespace lantern {

// Copies the object, its descendants and the stored properties of their components. References to elements
// inside the original point at the copies. The clone keeps the original's local values, and its name gets
// "(Clone)". It is complete before any of its callbacks runs. `active` overrides the original's own flag.
Holon* Instantiate(Holon& original, Transform* parent = nullptr, std::optional<bool> active = {});

}  // namespace lantern
