// Keeps the graphics driver's shared objects mapped until the process ends, in sanitizer builds only.
#pragma once

namespace lantern {

// The driver keeps part of what it allocates in its own globals until the process ends. Once it is unloaded
// those globals are gone and the leak checker reports every such block; kept mapped, they stay reachable.
// Elsewhere this does nothing.
void PinLoadedModules();

}  // namespace lantern
