#include "widgets/behaviours/copy_position.h"

#include "engine/reflect/describe.h"
#include "ui/addressed_member.h"

namespace lantern {

void CopyPosition::SetTarget(Transform* tsf) {
  target = tsf;
  CopyPos();
}

void CopyPosition::CopyPos() {
  if (!target) return;
  Transform& self = *GetTransform();
  const Vector3 goal = target->GetPosition();
  if (offsetX != 0 || offsetY != 0) {
    targetX = goal.x + offsetX;
    targetY = goal.y + offsetY;
    const Vector3 place = self.GetPosition();
    if (place.x == targetX && place.y == targetY) return;
    self.SetPosition({targetX, targetY, 0});
  } else if (self.GetPosition() != goal) {
    self.SetPosition(goal);
  }
}

namespace {

const Kind& kCopyPositionKind = Describe<CopyPosition, Component>("CopyPosition")
                                    .Opaque()
                                    .Field("target", &CopyPosition::target)
                                    .Field("runInUpdate", &CopyPosition::runInUpdate)
                                    .Field("offsetX", &CopyPosition::offsetX)
                                    .Field("offsetY", &CopyPosition::offsetY);

// The widget on the element of that name follows the target; a miss anywhere does nothing.
void Follow(ViewScript& view, std::string_view name, const ElementAddress& target) {
  Transform* element = view.FindElement(ElementAddress::ByName(name));
  auto* copier = element ? element->GetHolon()->GetComponent<CopyPosition>() : nullptr;
  Transform* goal = copier ? view.FindElement(target) : nullptr;
  if (goal) copier->SetTarget(goal);
}

const Kind& kCopyPositionMembers =
    Extend<ViewScript>()
        .Method("SetCopyPositionTargetByName",
                [](ViewScript& view, std::string_view name, std::string_view target) {
                  Follow(view, name, ElementAddress::ByName(target));
                })
        .Method("SetCopyPositionTargetByPath",
                [](ViewScript& view, std::string_view name, std::string_view path) {
                  Follow(view, name, ElementAddress::ByPath(path));
                })
        .Method("SetCopyPositionTargetByOrgin",
                [](ViewScript& view, std::string_view name, std::string_view origin, std::string_view path) {
                  Follow(view, name, ElementAddress::ByOrgin(origin, path));
                });

}  // namespace
}  // namespace lantern
