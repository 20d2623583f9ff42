// Hosting a head panel: a child of the unit's object whose position has y up.
#include <cmath>

#include "core/logger.h"
#include "world/panels/head_panel.h"
#include "world/panels/head_panel_helper.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

// Undoes the unit's scale on one axis; a scale of 1, or of 0, which cannot be undone, gives 1.
float Undo(float scale) { return scale == 1 || scale == 0 ? 1 : 1 / scale; }

}  // namespace

HeadPanel* KUnit::GetHeadPanel() const { return _headPanel.Get(); }

void KUnit::SetHeadPanel(HeadPanel* headPanel, int x, int y) {
  _headPanel = headPanel;
  // Passing null only makes the unit forget its panel; the former panel is neither moved nor given
  // back to the pool, which is what ReleaseHeadPanel does.
  if (!headPanel) return;
  if (Transform* own = GetTransform()) headPanel->GetTransform()->SetParent(own, false);
  SetHeadPanelPosition(x, y);
}

void KUnit::SetHeadPanelPosition(int x, int y) {
  if (HeadPanel* panel = GetHeadPanel()) {
    panel->GetTransform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
  }
}

void KUnit::SetHeadPanelScale(float x, float y) {
  if (HeadPanel* panel = GetHeadPanel()) panel->GetTransform()->SetLocalScale({x, y, 1});
}

void KUnit::UpdateHeadPanelScaleByParent() {
  HeadPanel* panel = GetHeadPanel();
  const Transform* own = GetTransform();
  if (!panel || !own) return;
  const Vector3 scale = own->GetLocalScale();
  // A unit scaled by 2 and 0.5 gives its panel 0.5 and 2, so the panel keeps its own size and
  // proportions under the parent's scale.
  panel->GetTransform()->SetLocalScale({Undo(scale.x), Undo(scale.y), 1});
}

void KUnit::FixHeadPanelPositionByScale() {
  HeadPanel* panel = GetHeadPanel();
  if (!panel) return;
  Transform& transform = *panel->GetTransform();
  const Vector3 scale = transform.GetLocalScale();
  if (scale == Vector3(1, 1, 1)) return;
  if (scale.x == 0 || scale.y == 0) {
    return Logger::Error("FixHeadPanelPositionByScale Error, localScale.x == 0 || localScale.y == 0");
  }
  const Vector3 position = transform.GetLocalPosition();
  // At scale 2, a position of (30, 45) becomes (15, 22): the quotient is cut toward zero to whole
  // pixels. The result is stored in place, so a second call divides again.
  transform.SetLocalPosition({std::trunc(position.x / scale.x), std::trunc(position.y / scale.y), 0});
}

void KUnit::ReleaseHeadPanel() {
  if (HeadPanel* panel = GetHeadPanel()) KHeadPanelHelper::Release(panel);
  // Once released, the panel belongs to the pool, so the unit must not move or sort it any more.
  _headPanel = nullptr;
}

}  // namespace lantern
