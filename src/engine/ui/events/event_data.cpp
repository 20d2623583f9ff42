/*
 * Describes the event data classes to the reflection layer, so that scripts can build them and
 * read their fields, and gives move directions their vectors. Key events get two makers instead of
 * a constructor, one for a named key and one for a typed character, and both throw on input that
 * they can't turn into an event.
 */
#include "engine/ui/events/event_data.h"

#include "engine/host/keys.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

// Statics in one source file are initialised from top to bottom, so this kind is described before
// the two that name it as their base.
const Kind& kBaseKind = Describe<BaseEventData>("BaseEventData")
                            .Exported()
                            .Constructor<>()
                            .Variable("used", &BaseEventData::used);

// The vector is read-only because it is computed from moveDir at each read and has no storage of
// its own.
const Kind& kAxisKind = Describe<AxisEventData, BaseEventData>("AxisEventData")
                            .Exported()
                            .Constructor<MoveDirection>(Defaults(MoveDirection::None))
                            .Variable("moveDir", &AxisEventData::moveDir)
                            .ReadOnly("moveVector", &AxisEventData::GetMoveVector);

const Kind& kPointerKind = Describe<PointerEventData, BaseEventData>("PointerEventData")
                               .Exported()
                               .Constructor<>()
                               .Variable("pointerId", &PointerEventData::pointerId)
                               .Variable("button", &PointerEventData::button)
                               .Variable("position", &PointerEventData::position)
                               .Variable("delta", &PointerEventData::delta)
                               .Variable("pressPosition", &PointerEventData::pressPosition)
                               .Variable("scrollDelta", &PointerEventData::scrollDelta)
                               .Variable("clickCount", &PointerEventData::clickCount)
                               .Variable("pointerEnter", &PointerEventData::pointerEnter)
                               .Variable("rawPointerPress", &PointerEventData::rawPointerPress)
                               .Variable("pointerPress", &PointerEventData::pointerPress)
                               .Variable("pointerDrag", &PointerEventData::pointerDrag)
                               .Variable("dragging", &PointerEventData::dragging)
                               .Variable("eligibleForClick", &PointerEventData::eligibleForClick)
                               .Variable("useDragThreshold", &PointerEventData::useDragThreshold);

std::shared_ptr<KeyEvent> MakeKeyPress(std::string_view name, bool shift, bool control) {
  const Key key = KeyFromName(name);
  // An unknown name raises an error here, rather than yielding an event that carries no key.
  if (key == Key::None) throw Error("there is no key named \"{}\"", name);
  return std::make_shared<KeyEvent>(KeyEvent{.key = key, .modifiers = {shift, control}});
}

std::shared_ptr<KeyEvent> MakeTypedCharacter(std::string_view text) {
  const std::u32string characters = ToCodePoints(text);
  // Counts code points, not bytes or visible characters: a precomposed accented letter passes
  // although it takes two bytes in UTF-8, while a letter followed by a combining accent counts as
  // two and throws. Empty text throws as well.
  if (characters.size() != 1) throw Error("a key event holds one character, not \"{}\"", text);
  return std::make_shared<KeyEvent>(KeyEvent{.character = characters.front()});
}

const Kind& kKeyKind = Describe<KeyEvent>("KeyEvent")
                           .Exported()
                           .Static("New", &MakeKeyPress, Defaults(false, false))
                           .Static("Character", &MakeTypedCharacter);

}  // namespace

// Up is positive y, matching screen positions that count from the bottom. TrackControl reads the
// component on its own axis, and takes 0 there to mean that the move is across the track.
Vector2 ToVector(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Down: return {0, -1};
    // None gives zero on both axes, so it lies along no track.
    default: return {};
  }
}

}  // namespace lantern
