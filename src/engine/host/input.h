// The mouse, fingers and keyboard, as they stand in this frame.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/host/keys.h"
#include "engine/math/types.h"

namespace lantern {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger is listed from the frame in which it began to the one in which it ended, which is always a later
// one.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Positions are pixels of the drawn picture from its lower left.
class Input {
 public:
  // The first finger moves it too, but presses no button.
  static Vector2 GetMousePosition();
  // False until the mouse itself has moved or clicked, and again after a touch.
  static bool IsMousePresent();
  // Held; went down in this frame; went up in this frame. A frame never has two edges of one button.
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  // In notches; y is positive away from the player.
  static Vector2 GetWheelDelta();

  // Oldest first.
  static std::span<const Touch> GetTouches();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // This frame's key presses and typed characters, in order.
  static std::span<const KeyEvent> GetKeyEvents();

  // Text entry. While it is on, the system's input method shows its candidates beside `caret`.
  static void StartTextEntry(Rect caret);
  static void StopTextEntry();
  static std::optional<Rect> GetTextEntryCaret();
  // What the player is composing and has not yet committed.
  static const std::string& GetComposition();

  // What the window, the input file and tests feed in. It shows, in order, from the next frame's start.
  static void InjectMouseMove(Vector2 position);
  static void InjectMouseButton(MouseButton button, bool down);
  static void InjectWheel(Vector2 delta);
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void InjectKey(Key key, bool down, KeyModifiers modifiers = {});
  // Down in the next frame, and up in the one after.
  static void InjectKeyStroke(Key key, KeyModifiers modifiers = {});
  // Also ends the composition.
  static void InjectText(std::string_view utf8);
  static void InjectComposition(std::string_view utf8);

  // For the host: `poll` runs at each frame's start, just before what was injected is taken in.
  static void SetSource(void (*poll)());
};

}  // namespace lantern
