// Keys and key events.
#pragma once

#include <string_view>

namespace lantern {

// The values are SDL's key codes, so every key has one; a printable key is its lower-case character:
// Key('a').
enum class Key {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Delete = 127,
  F1 = 0x4000003A,
  F2,
  F3,
  F4,
  F5,
  Insert = 0x40000049,
  Home,
  PageUp,
  End = 0x4000004D,
  PageDown,
  Right,
  Left,
  Down,
  Up,
  KeypadEnter = 0x40000058,
};

// By SDL's name, such as "Escape" or "Left"; None for an unknown one.
Key KeyFromName(std::string_view name);

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// A key that went down or repeats, or else one typed character.
struct KeyEvent {
  Key key = Key::None;
  char32_t character = 0;
  KeyModifiers modifiers;
};

}  // namespace lantern
