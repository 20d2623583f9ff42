/*
 * Converts between world units and target pixels for orthographic cameras, and keeps the list of
 * the enabled ones. The size, either set or taken from the target's height, gives the pixels per
 * unit on which both GetWorldToScreen and its inverse, ScreenToWorldPoint, rest. OnEnable and
 * OnDisable maintain the list that Main and All read.
 */
#include "engine/render/camera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/host/screen.h"
#include "engine/math/rotation.h"
#include "engine/reflect/describe.h"
#include "engine/render/graphics.h"

namespace lantern {
namespace {

std::vector<Camera*> enabledCameras;

const Kind& kColorCurvesKind =
    Describe<ColorCurves, Component>("ColorCurves")
        .Property("saturation", &ColorCurves::GetSaturation, &ColorCurves::SetSaturation);

}  // namespace

const Kind& Camera::kKind =
    Describe<Camera, Component>("Camera")
        .Property("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Field("nearClipPlane", &Camera::_near)
        .Field("farClipPlane", &Camera::_far)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("depth", &Camera::_depth)
        .Field("backgroundColor", &Camera::_background)
        .Field("targetTexture", &Camera::_target)
        .Field("subtreeOnly", &Camera::_subtreeOnly)
        .ReadOnly("pixelWidth", &Camera::GetPixelWidth)
        .ReadOnly("pixelHeight", &Camera::GetPixelHeight)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);

Camera* Camera::Main() {
  for (Camera* camera : enabledCameras) {
    if (camera->GetHolon()->GetTag() == kMainTag) return camera;
  }
  return nullptr;
}

Camera* Camera::CreateMain() {
  Holon* holon = Holon::Create("Main Camera");
  holon->SetTag(std::string(kMainTag));
  holon->AddComponent<ColorCurves>()->SetEnabled(false);
  Camera* camera = holon->AddComponent<Camera>();
  camera->SetCullingMask(~(1 << Holon::kUiLayer));
  camera->SetBackgroundColor(Color::Black());
  return camera;
}

// A view of the list itself, so it must not be held while a camera is enabled or disabled.
std::span<Camera* const> Camera::All() { return enabledCameras; }

void Camera::OnEnable() { enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, this); }

float Camera::GetOrthographicSize() const { return _size.value_or(GetPixelHeight() / 2.0f); }

int Camera::GetPixelWidth() const { return _target ? _target->GetWidth() : Screen::GetWidth(); }

int Camera::GetPixelHeight() const { return _target ? _target->GetHeight() : Screen::GetHeight(); }

// At a height of 720, a size of 5 gives 360 / 5 = 72; an unset size is 360 and gives 1.
float Camera::GetPixelsPerUnit() const { return GetPixelHeight() / 2.0f / GetOrthographicSize(); }

Matrix4x4 Camera::GetWorldToScreen() const {
  Matrix4x4 viewToScreen;
  viewToScreen[0].x = viewToScreen[1].y = GetPixelsPerUnit();
  viewToScreen[3] = {GetPixelWidth() / 2.0f, GetPixelHeight() / 2.0f, 0, 1};

  const Transform& transform = *GetTransform();
  // A subtree camera works in the local space of its object. The others use only rotation and
  // position, so scaling their object does not zoom the picture.
  if (_subtreeOnly) return viewToScreen * transform.GetWorldToLocal();
  Matrix4x4 worldToView = glm::mat4_cast(Inverse(transform.GetRotation()));
  // The move must come before the turn, so the negated position is itself rotated, while the
  // fourth column still holds no offset.
  worldToView[3] = worldToView * Vector4(-transform.GetPosition(), 1);
  return viewToScreen * worldToView;
}

// Takes the steps of GetWorldToScreen backwards. Only x and y are divided, since z is a distance
// in units on both sides. At 72 pixels a unit, a point 144 pixels right of the centre lies 2 units
// along the camera's x axis.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 fromCenter = Vector2(screen) - Vector2(GetPixelWidth(), GetPixelHeight()) / 2.0f;
  const Vector3 view(fromCenter / GetPixelsPerUnit(), screen.z);
  const Transform& transform = *GetTransform();
  return _subtreeOnly ? transform.TransformPoint(view)
                      : transform.GetPosition() + transform.GetRotation() * view;
}

void Camera::Render() { Graphics::DrawToTexture(*this); }

}  // namespace lantern
