/*
 * Sends injected mouse, touch and text input through a canvas and checks which handlers hear it,
 * and in what order. Probes append each event and their name to one global list, which the tests
 * take and empty between gestures. The fixture runs frames after adding an element or moving a
 * finger, so layout and input are up to date before the next step. Sliders, buttons and input
 * fields are judged by their value, clicks and text instead.
 */
#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "support/pixel_test.h"

namespace lantern {
namespace {

using ::testing::ElementsAre;

// Global so that the record outlives a probe that destroys itself in the middle of a gesture.
std::vector<std::string> heard;

class Probe final : public Component,
                    public PointerEnterHandler,
                    public PointerExitHandler,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public PointerClickHandler,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler,
                    public DropHandler {
 public:
  void OnPointerEnter(PointerEventData*) override { Note("enter"); }
  void OnPointerExit(PointerEventData*) override { Note("exit"); }
  void OnPointerDown(PointerEventData*) override { Note("down"); }
  void OnPointerUp(PointerEventData*) override { Note("up"); }
  void OnPointerClick(PointerEventData*) override { Note("click"); }
  void OnBeginDrag(PointerEventData*) override { Note("begin"); }
  void OnDrag(PointerEventData*) override { Note("drag"); }
  void OnEndDrag(PointerEventData*) override { Note("end"); }
  void OnDrop(PointerEventData*) override { Note("drop"); }

  std::string destroysOn;

 private:
  void Note(std::string_view what) {
    heard.push_back(fmt::format("{} {}", what, GetName()));
    // Must stay last: it destroys the probe itself, so no member may be touched afterwards. The
    // name is logged before that.
    if (what == destroysOn) DestroyNow(GetHolon());
  }
};

const Kind& kProbeKind = Describe<Probe, Component>("EventProbe");

class UiEventsTest : public PixelTest {
 protected:
  UiEventsTest() {
    _canvas->AddComponent<Canvas>();
    _canvas->AddComponent<GraphicRaycaster>();
    // The list is shared by all tests in the process, so events left by an earlier one are removed
    // here.
    heard.clear();
  }

  // A square of 100 whose lower left corner lies at (x, 50) of its parent.
  template <class T>
  T* Add(std::string name, float x, Component* parent = nullptr) {
    Holon* object =
        Holon::CreateRect(std::move(name), parent ? parent->GetTransform() : _canvas->GetTransform());
    object->GetRectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, 100);
    object->GetRectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 50, 100);
    // A component that draws nothing itself gets an Image, which gives the raycaster something to
    // hit.
    if (!std::is_base_of_v<Graphic, T>) object->AddComponent<Image>();
    T* component = object->AddComponent<T>();
    // Lets the new element take its place before a test points at it.
    RunFrames();
    return component;
  }

  static void Finger(int id, TouchPhase phase, Vector2 position) {
    Input::InjectTouch(id, phase, position);
    // A frame for each touch, so that a press and its release are not handled together.
    RunFrames();
  }
  static std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

  Holon* _canvas = Holon::CreateRect("Canvas");
};

TEST_F(UiEventsTest, ADragStartsPastTheThresholdAndDropsOnWhatIsUnderIt) {
  Add<Probe>("A", 0);
  Add<Probe>("B", 200);
  Press({50, 60});
  MoveMouse({55, 60});
  Release({55, 60});
  // A move of 5 stays under the drag threshold, so the release still counts as a click.
  EXPECT_THAT(TakeHeard(), ElementsAre("enter A", "down A", "up A", "click A"));

  Press({55, 60});
  MoveMouse({250, 60});
  Release({250, 60});
  // The move of 195 starts a drag, and the release then gives no click. B is told of the drop
  // before A hears that its drag has ended.
  EXPECT_THAT(TakeHeard(),
              ElementsAre("down A", "exit A", "enter B", "begin A", "drag A", "up A", "drop B", "end A"));
}

TEST_F(UiEventsTest, AHandlerMayDestroyItsElementAndTheParentIsStillLeft) {
  Probe* parent = Add<Probe>("Parent", 0);
  // The child starts at x 100 of its parent, outside the parent's own square, so the click at 150
  // hits the child alone. The parent is entered as its ancestor.
  Add<Probe>("Child", 100, parent)->destroysOn = "down";
  Click({150, 150});
  // Once the child is gone there is no up or click, but the parent was entered and so must still
  // hear its exit.
  EXPECT_THAT(TakeHeard(), ElementsAre("enter Child", "enter Parent", "down Child", "exit Parent"));
}

TEST_F(UiEventsTest, FingersWorkTwoControlsAtOnceAndACancelledOneDoesNotClick) {
  Slider* slider = Add<Slider>("Slider", 0);
  int clicks = 0;
  Add<Button>("Button", 200)->onClick->AddListener([&] { ++clicks; });

  Finger(0, TouchPhase::Began, {10, 60});
  Finger(1, TouchPhase::Began, {250, 60});
  Finger(0, TouchPhase::Moved, {40, 60});
  Finger(1, TouchPhase::Ended, {250, 60});
  Finger(1, TouchPhase::Began, {250, 60});
  Finger(1, TouchPhase::Canceled, {250, 60});
  // The finger was last seen at 40, so the expected 0.8 shows that the position given at the
  // release also moves the slider.
  Finger(0, TouchPhase::Ended, {80, 60});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(slider->GetValue(), 0.8f, 1e-4f);
}

TEST_F(UiEventsTest, ACompositionShowsInAClonedFieldAndIsNoTextUntilCommitted) {
  InputField* original = Add<InputField>("Field", 0);
  original->SetTextComponent(Add<Text>("Label", 0, original));
  original->SetText("a");
  // The clone must point to its own label: the checks below find the new text there and the
  // original's label unchanged. Coming later under the same canvas, it also lies on top and gets
  // the click.
  InputField* field = Instantiate(*original->GetHolon(), _canvas->GetTransform())->GetComponent<InputField>();
  Click({90, 120});
  EXPECT_TRUE(Input::GetTextEntryCaret());

  Input::InjectComposition("ni");
  RunFrames();
  // While a composition is open, Backspace belongs to the input method, so the field must not
  // delete its "a".
  Input::InjectKeyStroke(Key::Backspace);
  RunFrames(2);
  EXPECT_EQ(field->GetText(), "a");
  // The composition is shown at the caret, after "a", while GetText still leaves it out.
  EXPECT_EQ(field->GetTextComponent()->GetText(), "ani");

  Input::InjectText("你");
  RunFrames();
  // The committed text takes the place of the composition, so no "ni" is left behind.
  EXPECT_EQ(field->GetTextComponent()->GetText(), "a你");
  EXPECT_EQ(original->GetTextComponent()->GetText(), "a");

  DestroyNow(field->GetHolon());
  // Destroying the focused field must also end text entry, or a caret would be reported for a
  // field that is gone.
  EXPECT_FALSE(Input::GetTextEntryCaret());
}

}  // namespace
}  // namespace lantern
