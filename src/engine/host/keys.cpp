/*
 * Looks up keys by name through SDL, whose key codes must equal the values of Key.
 */
#include "engine/host/keys.h"

#include <string>

#include <SDL_keyboard.h>

namespace lantern {

static_assert(Key::F5 == Key(SDLK_F5) && Key::PageUp == Key(SDLK_PAGEUP) && Key::Up == Key(SDLK_UP) &&
              Key::KeypadEnter == Key(SDLK_KP_ENTER));

Key KeyFromName(std::string_view name) { return Key(SDL_GetKeyFromName(std::string(name).c_str())); }

}  // namespace lantern
