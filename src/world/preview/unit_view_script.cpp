/*
 * Builds an off-screen preview at first use and then steers the unit in it. Init hides the object,
 * makes the texture, camera and image, and attaches a unit; SetViews dresses that unit and turns
 * the object on. Operations that may change the drawing order only raise needUpdateDepth, and
 * OnFrame settles it once after updating the unit. A unit or UnitId has to be set before the first
 * operation, since only Init parents the unit and reads the id.
 */
#include "world/preview/unit_view_script.h"

#include <bit>

#include "core/services.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/holon.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphics/raw_image.h"
#include "world/motion/action_direction.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

const Kind& kUnitViewScriptKind =
    Describe<UnitViewScript, Component>("UnitViewScript")
        .Exported()
        .Method("CheckInited", &UnitViewScript::CheckInited)
        .Method("SetViews", &UnitViewScript::SetViews)
        .Method("PlayAction", &UnitViewScript::PlayAction)
        .Method("PlayActionAnim", &UnitViewScript::PlayActionAnim)
        .Method("SetOffset", &UnitViewScript::SetOffset)
        .ReadOnly("renderTexture", &UnitViewScript::GetRenderTexture)
        .Derived("unit", &UnitViewScript::GetUnit, &UnitViewScript::SetUnit)
        .Derived("UnitId", &UnitViewScript::GetUnitId, &UnitViewScript::SetUnitId);

// Takes the longer side, cuts the fraction off and rounds up to a power of two: 300 by 200 gives
// 512. The clamp turns an empty rect into side 1 and keeps a negative value from becoming a huge
// unsigned one.
int TextureSide(Vector2 size) {
  const int side = static_cast<int>(std::max(size.x, size.y));
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(side, 1, Texture::kMaxSize))));
}

}  // namespace

void UnitViewScript::CheckInited() { Init(); }

void UnitViewScript::Init() {
  if (std::exchange(_inited, true)) return;
  Holon& holon = *GetHolon();
  holon.SetActive(false);
  // Numbers count up across all previews and are not given back. Preview 1 has its near plane at
  // 1, its unit at 1.3 and its far plane at 1.6, so it ends before preview 2 begins at 2.
  _offsetZ = _offsetIndex++;

  RectTransform* rect = GetRectTransform();
  if (!rect) rect = holon.AddComponent<RectTransform>();
  const int side = TextureSide(rect->GetRect().Size());
  // The rect becomes as square as the texture, so a preview laid out at 300 by 200 gets a size
  // delta of 512 both ways.
  rect->SetSizeDelta(Vector2(static_cast<float>(side)));
  _rt = RenderTexture::Create(side, side);

  _camera = holon.GetOrAddComponent<Camera>();
  // An orthographic size is half the height of the view, hence 256 for a texture of 512.
  _camera->SetOrthographicSize(static_cast<float>(side / 2));
  _camera->SetTargetTexture(_rt.Get());
  _camera->SetNearClipPlane(static_cast<float>(_offsetZ));
  _camera->SetFarClipPlane(static_cast<float>(_offsetZ) + 2 * kOffsetMiddle);
  _camera->SetCullingMask(1 << Holon::kUiLayer);
  // Whatever the canvas does to the preview's scale, its own unit stays in front of its own camera.
  _camera->SetSubtreeOnly(true);
  // Draws into the texture before the image takes it and before the unit is attached below.
  _camera->Render();

  _image = holon.GetOrAddComponent<RawImage>();
  _image->SetTexture(_rt.Get());

  // A unit supplied through SetUnit wins. Otherwise a nonzero id asks the current scene, which
  // returns its own unit of that id or makes one; with id 0 or no scene, the preview gets a fresh
  // unit of id 0 that belongs to no scene.
  if (!_unit) {
    const std::shared_ptr<KScene> scene = _unitId != 0 ? Services::scene : nullptr;
    _unit = scene ? scene->CreateUnit(_unitId) : std::make_shared<KUnit>(0);
  }
  if (Transform* unit = _unit->GetTransform()) {
    // For a unit taken from the scene, this moves its object out of the scene's container and
    // under the preview.
    unit->SetParent(GetTransform(), false);
    unit->SetLocalPosition({0, 0, UnitDepth()});
  }
}

void UnitViewScript::SetViews(int clothesId, int weaponId, int wingId) {
  Init();
  if (!_unit) return;
  _unit->SetPart("body", clothesId, true, 0, 0);
  for (const auto& [name, id] : {std::pair{"weapon", weaponId}, std::pair{"wing", wingId}}) {
    if (id != 0) {
      _unit->SetPart(name, id, false, 0, 0);
    } else {
      _unit->RemovePart(name);
    }
  }
  needUpdateDepth = true;
  // The camera's culling mask admits the UI layer alone, so the walk comes after the parts are
  // set, to include the objects they have added by then.
  if (Holon* unit = _unit->GetHolon()) {
    unit->Walk([](Holon& holon) {
      holon.SetLayer(Holon::kUiLayer);
      return true;
    });
  }
  GetHolon()->SetActive(true);
}

// Uses _unit unchecked; callers test it first.
void UnitViewScript::Face(int dir, float scale) {
  _unit->SetDir(dir != 0 ? dir : ActionDirection::DOWN);
  if (Transform* unit = _unit->GetTransform()) unit->SetLocalScale({scale, scale, 0});
}

void UnitViewScript::PlayAction(int actionId, int dir, float scale) {
  Init();
  if (!_unit) return;
  Face(dir, scale);
  _unit->SetLockAction(actionId);
  needUpdateDepth = true;
}

void UnitViewScript::PlayActionAnim(int actionId, bool loop, int dir, float scale,
                                    UnitActionCallback callback, bool replay) {
  Init();
  if (!_unit) return;
  Face(dir, scale);
  _unit->PlayAction(actionId, loop, replay, std::move(callback));
  needUpdateDepth = true;
}

void UnitViewScript::SetOffset(float x, float y) {
  Init();
  if (Transform* unit = _unit ? _unit->GetTransform() : nullptr) unit->SetLocalPosition({x, y, UnitDepth()});
}

void UnitViewScript::OnFrame() {
  Init();
  // Keeps the unit alive through the update, even if something called from it replaces or clears
  // _unit.
  const std::shared_ptr<KUnit> unit = _unit;
  if (!unit) return;
  unit->Update();
  // Runs after Update, so a request raised during the update is served in the same frame. The flag
  // is cleared before the call, so one raised inside UpdateDepths waits for the next frame.
  if (std::exchange(needUpdateDepth, false)) unit->UpdateDepths();
}

void UnitViewScript::OnDestroy() {
  // Emptied before the disposal, so anything that reaches this component meanwhile finds no unit.
  // The checks here also cover a preview that was never set up.
  if (const auto unit = std::exchange(_unit, nullptr)) unit->Dispose();
  // The image lets go of the texture before the texture is destroyed.
  if (_image) _image->SetTexture(nullptr);
  if (RenderTexture* texture = _rt.Get()) Destroy(texture);
  _rt = nullptr;
}

}  // namespace lantern
