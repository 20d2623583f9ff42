#include <gtest/gtest.h>

#include "engine/host/input.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

// The camera stands at the origin, so the screen's centre is logical (0, 0).
class SceneTouch : public EngineTest {
 protected:
  SceneTouch() {
    _scene->SetTouchCallback([this](float x, float y, const UnitIdList& hits) {
      EXPECT_EQ(hits, nullptr);
      _picks.emplace_back(x, y);
    });
  }
  ~SceneTouch() override { _scene->Dispose(); }

  void Frame() {
    RunFrames();
    _scene->UpdateTouch();
  }

  Camera* _camera = Camera::CreateMain();
  std::shared_ptr<KScene> _scene = std::make_shared<KScene>();
  std::vector<Vector2> _picks;
};

TEST_F(SceneTouch, OnlyTheFirstFingerPicksAndOnlyAsItBegins) {
  Input::InjectTouch(1, TouchPhase::Began, {700, 300});
  Frame();
  ASSERT_EQ(_picks.size(), 1u);
  EXPECT_FLOAT_EQ(_picks[0].x, 60);
  EXPECT_FLOAT_EQ(_picks[0].y, 60);

  // Held, joined by a second finger, and with a click meanwhile: nothing more is picked.
  Frame();
  Input::InjectTouch(2, TouchPhase::Began, {100, 100});
  Frame();
  Input::InjectMouseButton(MouseButton::Left, true);
  Frame();
  Input::InjectTouch(1, TouchPhase::Ended, {700, 300});
  Input::InjectTouch(2, TouchPhase::Ended, {100, 100});
  Input::InjectMouseButton(MouseButton::Left, false);
  Frame();
  Frame();
  EXPECT_EQ(_picks.size(), 1u);

  Input::InjectMouseMove({640, 360});
  Input::InjectMouseButton(MouseButton::Left, true);
  Frame();
  ASSERT_EQ(_picks.size(), 2u);
  EXPECT_FLOAT_EQ(_picks[1].x, 0);
  EXPECT_FLOAT_EQ(_picks[1].y, 0);
}

}  // namespace
}  // namespace lantern
