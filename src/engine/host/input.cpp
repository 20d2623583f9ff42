/*
 * Queues injected input as closures and applies them at the start of a frame, so that input reads
 * the same for the rest of it. Each frame first drops what lasted one frame only, then runs the
 * poll, then applies the queue in order until a change asks to wait. That change and those behind
 * it stay for the next frame, so a quick press and release is spread over two frames. The getters
 * read the one shared state; the text entry caret and the poll are set directly, without the
 * queue.
 */
#include "engine/host/input.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <vector>

#include <utf8.h>

#include "engine/base/engine_log.h"
#include "engine/base/frame.h"

namespace lantern {
namespace {

// Applies itself and gives true, or gives false to wait, with all that follows it, for the next frame.
// Whoever reads the input once a frame thus sees every press and release, each at its own position.
using Change = std::function<bool()>;

using Buttons = std::bitset<3>;

struct State {
  std::vector<Change> pending;
  void (*poll)() = nullptr;

  Vector2 mousePosition;
  bool mousePresent = false;
  Buttons buttonsHeld;
  // At most one edge for each button in a frame; with buttonsHeld it tells a press from a release.
  Buttons buttonsChanged;
  Vector2 wheel;
  std::vector<Touch> touches;

  std::vector<Key> keysHeld;
  std::vector<Key> keysDown;
  std::vector<Key> keysUp;
  std::vector<Key> strokes;  // held for one frame only
  std::vector<KeyEvent> keyEvents;
  std::optional<Rect> caret;
  std::string composition;
};

State state;

bool Has(const std::vector<Key>& keys, Key key) { return std::ranges::find(keys, key) != keys.end(); }

// A button outside the three counts as not held instead of indexing past the bitset.
bool Has(Buttons buttons, MouseButton button) {
  return static_cast<size_t>(button) < buttons.size() && buttons[static_cast<size_t>(button)];
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// A repeat of a held key adds an event but no second down edge, and keysHeld lists a key only
// once.
void PressKey(Key key, KeyModifiers modifiers) {
  state.keyEvents.push_back({.key = key, .modifiers = modifiers});
  if (Has(state.keysHeld, key)) return;
  state.keysHeld.push_back(key);
  state.keysDown.push_back(key);
}

// Releasing a key that is not held leaves no up edge.
void ReleaseKey(Key key) {
  if (std::erase(state.keysHeld, key)) state.keysUp.push_back(key);
}

// Gives false while the finger's beginning or end still has to be seen in this frame. Say a finger
// begins at x 10, moves to 14 and ends at 20, all queued together: the first frame shows Began at
// 10, the second shows Ended at 20 with a delta of 4 + 6 = 10.
bool ChangeTouch(int fingerId, TouchPhase phase, Vector2 position) {
  const auto touch = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
  if (touch == state.touches.end()) {
    // A move or end of an unlisted finger is dropped; true keeps it from blocking the queue.
    if (phase != TouchPhase::Began) return true;
    state.touches.push_back({.fingerId = fingerId, .position = position});
  } else {
    if (touch->phase == TouchPhase::Began || IsOver(touch->phase)) return false;
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A second Began for a listed finger also counts as a move.
    touch->phase = IsOver(phase) ? phase : TouchPhase::Moved;
  }
  state.mousePosition = state.touches.front().position;
  state.mousePresent = false;
  return true;
}

void ForgetLastFrame() {
  state.buttonsChanged.reset();
  state.wheel = {};
  std::erase_if(state.touches, [](const Touch& touch) { return IsOver(touch.phase); });
  for (Touch& touch : state.touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
  state.keysDown.clear();
  state.keysUp.clear();
  state.keyEvents.clear();
  // This must follow the clearing of keysUp, or the strokes' up edges would be lost.
  for (Key key : state.strokes) ReleaseKey(key);
  state.strokes.clear();
}

void BeginFrame() {
  ForgetLastFrame();
  if (state.poll) RunGuarded(state.poll);
  // Taken only after the poll, since what it injects may move the vector's storage.
  auto waiting = state.pending.begin();
  while (waiting != state.pending.end() && (*waiting)()) ++waiting;
  state.pending.erase(state.pending.begin(), waiting);
}

const FrameHook kBeginFrame(FramePhase::Input, &BeginFrame);
const ShutdownHook kReset([] { state = {}; });

// For the changes that never have to wait.
template <class Action>
void Inject(Action action) {
  state.pending.push_back([action = std::move(action)] {
    action();
    return true;
  });
}

}  // namespace

Vector2 Input::GetMousePosition() { return state.mousePosition; }
bool Input::IsMousePresent() { return state.mousePresent; }
bool Input::GetMouseButton(MouseButton button) { return Has(state.buttonsHeld, button); }
bool Input::GetMouseButtonDown(MouseButton button) {
  return Has(state.buttonsChanged & state.buttonsHeld, button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
  return Has(state.buttonsChanged & ~state.buttonsHeld, button);
}
Vector2 Input::GetWheelDelta() { return state.wheel; }
std::span<const Touch> Input::GetTouches() { return state.touches; }

bool Input::GetKey(Key key) { return Has(state.keysHeld, key); }
bool Input::GetKeyDown(Key key) { return Has(state.keysDown, key); }
bool Input::GetKeyUp(Key key) { return Has(state.keysUp, key); }
std::span<const KeyEvent> Input::GetKeyEvents() { return state.keyEvents; }

void Input::StartTextEntry(Rect caret) { state.caret = caret; }

void Input::StopTextEntry() {
  state.caret.reset();
  state.composition.clear();
}

std::optional<Rect> Input::GetTextEntryCaret() { return state.caret; }
const std::string& Input::GetComposition() { return state.composition; }

void Input::InjectMouseMove(Vector2 position) {
  state.pending.push_back([position] {
    // A move waits once a button has changed, so the press keeps its position. Press at (5, 5),
    // move to (9, 9) and release take two frames: down at (5, 5), then up at (9, 9).
    if (state.buttonsChanged.any() && position != state.mousePosition) return false;
    state.mousePosition = position;
    state.mousePresent = true;
    return true;
  });
}

void Input::InjectMouseButton(MouseButton button, bool down) {
  state.pending.push_back([index = static_cast<size_t>(button), down] {
    if (state.buttonsChanged[index]) return false;
    // Pressing a button that is already held is no edge, so it delays nothing behind it.
    state.buttonsChanged[index] = state.buttonsHeld[index] != down;
    state.buttonsHeld[index] = down;
    state.mousePresent = true;
    return true;
  });
}

void Input::InjectWheel(Vector2 delta) {
  Inject([delta] { state.wheel += delta; });
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  state.pending.push_back([=] { return ChangeTouch(fingerId, phase, position); });
}

void Input::InjectKey(Key key, bool down, KeyModifiers modifiers) {
  Inject([=] { down ? PressKey(key, modifiers) : ReleaseKey(key); });
}

void Input::InjectKeyStroke(Key key, KeyModifiers modifiers) {
  Inject([=] {
    PressKey(key, modifiers);
    state.strokes.push_back(key);
  });
}

void Input::InjectText(std::string_view utf8) {
  // Decoded at once, so the caller's text need not outlive the call. Invalid bytes are replaced
  // first because utf8to32 throws on them.
  Inject([characters = utf8::utf8to32(utf8::replace_invalid(std::string(utf8)))] {
    for (char32_t character : characters) state.keyEvents.push_back({.character = character});
    state.composition.clear();
  });
}

void Input::InjectComposition(std::string_view utf8) {
  Inject([text = std::string(utf8)] { state.composition = text; });
}

void Input::SetSource(void (*poll)()) { state.poll = poll; }

}  // namespace lantern
