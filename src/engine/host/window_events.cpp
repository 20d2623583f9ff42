/*
 * Empties SDL's event queue and turns what it holds into calls on Input and Application.
 * PollEvents acts on quit requests itself and hands events to Dispatch only when there is a
 * window. Dispatch picks the receiver by event type, translates SDL's constants with the small
 * helpers above it, and drops types that have no case. Mouse and finger positions pass through
 * ToPicture first, so Input gets them in the picture's pixels.
 */
#include <SDL.h>

#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/quit_signals.h"
#include "engine/host/window.h"

namespace lantern {
namespace {

std::optional<MouseButton> ToButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

KeyModifiers ToModifiers(int bits) {
  return {
      .shift = (bits & KMOD_SHIFT) != 0, .control = (bits & KMOD_CTRL) != 0, .alt = (bits & KMOD_ALT) != 0};
}

// Expects one of the three finger types that Dispatch lets through; any other type would count as
// a move.
TouchPhase ToPhase(Uint32 type) {
  return type == SDL_FINGERDOWN ? TouchPhase::Began
         : type == SDL_FINGERUP ? TouchPhase::Ended
                                : TouchPhase::Moved;
}

void OnWindowEvent(int what) {
  switch (what) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimized window can be maximized without being restored first, so both events end the
    // pause.
    case SDL_WINDOWEVENT_MAXIMIZED: Application::SetPaused(false); break;
    default: break;
  }
}

}  // namespace

void Window::PollEvents() {
  if (QuitSignals::Arrived()) Application::Quit();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) Application::Quit();
    // Headless, the queue is still drained, but only a quit has an effect.
    if (!_headless) Dispatch(event);
  }
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: OnWindowEvent(event.window.event); break;
    case SDL_MOUSEMOTION: Input::InjectMouseMove(ToPicture(Vector2(event.motion.x, event.motion.y))); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = ToButton(event.button.button)) {
        // The position goes in before the button, so that the press or release counts where it
        // happened even if no motion event came first.
        Input::InjectMouseMove(ToPicture(Vector2(event.button.x, event.button.y)));
        Input::InjectMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: Input::InjectWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // A touch pad moves the mouse; its fingers are not on the screen.
      if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
      // SDL gives finger positions as fractions of the window, so 0.5 across a window 800 wide
      // becomes 400 before ToPicture. The mask keeps the low 31 bits of the 64-bit id, which makes
      // the int never negative.
      Input::InjectTouch(static_cast<int>(event.tfinger.fingerId & INT32_MAX), ToPhase(event.type),
                         ToPicture(Vector2(event.tfinger.x, event.tfinger.y) * GetSize()));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Input::InjectKey(Key(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                       ToModifiers(event.key.keysym.mod));
      break;
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
    case SDL_TEXTEDITING: Input::InjectComposition(event.edit.text); break;
    default: break;
  }
}

}  // namespace lantern
