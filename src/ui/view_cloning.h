// Cloning elements inside a view.
#pragma once

#include "ui/view_script.h"

namespace lantern {

// Clones the element at `templatePath` under the one at `parentPath`, and registers the clone's transform and
// a few widget kinds on its own object under `name`. A missing element is logged.
void InstantiateHolon(ViewScript& view, std::string_view templatePath, std::string_view parentPath,
                      std::string name, bool active);

// The parent's child of that name, activated; or else a new clone of `original` at (x, y).
Holon* GetInstantiateHolon(ViewScript& view, Transform& original, Transform& parent, std::string name,
                           float x, float y);

}  // namespace lantern
