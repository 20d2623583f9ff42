// Camera follow: the main camera centres a tenth of the screen above the main unit.
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "world/scene/scene.h"

namespace lantern {

void KScene::OnMainUnitMove(Vector2 pos) {
  _mapPos = pos;
  const float x = pos.x;
  const float y = pos.y - static_cast<float>(Screen::GetHeight() / 10);
  if (Camera* camera = Camera::Main()) camera->GetTransform()->SetLocalPosition({x, -y, 0});
}

}  // namespace lantern
