// Builds the open list of a drop-down from its template.
#pragma once

#include "engine/base/callback.h"

namespace lantern {

class Dropdown;
class Holon;

// Makes "Dropdown List" under the drop-down, in front of every other canvas. `pick` gets the index of an item
// whose toggle has changed. Logs an error and gives null when the template cannot be used.
Holon* CreateDropdownList(Dropdown& dropdown, const Callback<void(int)>& pick);

// Makes an unseen button over the whole root canvas, just behind the list, that hides the list when it is
// clicked.
Holon* CreateDropdownBlocker(Dropdown& dropdown);

}  // namespace lantern
