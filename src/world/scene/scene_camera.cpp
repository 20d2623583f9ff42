// Camera follow: the main camera centres a tenth of the screen above the main unit, within the map.
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "world/map/map.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

// Raises a value below the lower bound; otherwise lowers one above the upper bound. On a map smaller than the
// screen the upper bound therefore wins unless the value lies below the lower one.
float Clamp(float value, int lower, int upper) {
  if (value < static_cast<float>(lower)) return static_cast<float>(lower);
  return value > static_cast<float>(upper) ? static_cast<float>(upper) : value;
}

}  // namespace

void KScene::OnMainUnitMove(Vector2 pos) {
  _mapPos = pos;
  const int width = Screen::GetWidth();
  const int height = Screen::GetHeight();
  float x = pos.x;
  float y = pos.y - static_cast<float>(height / 10);
  // Without a map there are no edges to keep inside.
  if (const std::shared_ptr<KMap> map = _map) {
    x = Clamp(x, width / 2, map->GetWidth() - width / 2);
    y = Clamp(y, height / 2, map->GetHeight() - height / 2);
    map->SetPosition({x, y});
  }
  if (Camera* camera = Camera::Main()) camera->GetTransform()->SetLocalPosition({x, -y, 0});
}

}  // namespace lantern
