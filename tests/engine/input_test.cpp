/*
 * Injects events and checks what one frame after another reports. Events wait in a queue, and a
 * frame stops taking them where two would hide each other, such as a press and its release, so the
 * rest shows up a frame later.
 */
#include "engine/host/input.h"

#include "support/engine_test.h"

namespace lantern {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AClickWithinOneFrameShowsBothEdgesAtTheirOwnPositions) {
  Input::InjectMouseMove({1, 1});
  Input::InjectMouseButton(MouseButton::Left, true);
  // This move comes after the press, so it waits with the release; otherwise the press would be
  // seen at (2, 2).
  Input::InjectMouseMove({2, 2});
  Input::InjectMouseButton(MouseButton::Left, false);
  RunFrames();
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(Input::GetMousePosition(), Vector2(1, 1));
  RunFrames();
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
  EXPECT_EQ(Input::GetMousePosition(), Vector2(2, 2));
  RunFrames();
  EXPECT_FALSE(Input::GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputTest, FollowsEachFingerThroughItsPhases) {
  const auto phasesNextFrame = [] {
    RunFrames();
    std::vector<TouchPhase> phases;
    for (const Touch& touch : Input::GetTouches()) phases.push_back(touch.phase);
    return phases;
  };
  using enum TouchPhase;
  Input::InjectTouch(7, Began, {10, 10});
  Input::InjectTouch(8, Began, {50, 50});
  // Finger 8 begins and ends before a frame has run, so its end is held back for the next one.
  Input::InjectTouch(8, Ended, {50, 50});
  EXPECT_EQ(phasesNextFrame(), std::vector({Began, Began}));
  EXPECT_EQ(phasesNextFrame(), std::vector({Stationary, Ended}));
  Input::InjectTouch(7, Moved, {12, 10});
  Input::InjectTouch(7, Moved, {15, 10});
  EXPECT_EQ(phasesNextFrame(), std::vector({Moved}));
  // The two moves merge into one, measured from the last frame: 15 - 10 = 5.
  EXPECT_EQ(Input::GetTouches()[0].deltaPosition, Vector2(5, 0));
  EXPECT_EQ(Input::GetMousePosition(), Vector2(15, 10));
}

TEST_F(InputTest, KeysAndTextKeepTheirOrder) {
  Input::InjectComposition("ni");
  Input::InjectKeyStroke(Key::Left);
  RunFrames();
  EXPECT_EQ(Input::GetComposition(), "ni");

  // The byte after the character is not valid UTF-8 and becomes U+FFFD instead of being dropped.
  // Text also ends the composition.
  Input::InjectText("你\xFF");
  Input::InjectKeyStroke(Key::Left, {.shift = true});
  RunFrames();
  const std::span<const KeyEvent> events = Input::GetKeyEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].character, U'你');
  EXPECT_EQ(events[1].character, U'\uFFFD');
  EXPECT_TRUE(events[2].modifiers.shift);
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  EXPECT_EQ(Input::GetComposition(), "");
  RunFrames();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_FALSE(Input::GetKey(Key::Left));
}

}  // namespace
}  // namespace lantern
