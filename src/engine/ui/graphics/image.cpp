/*
 * Turns a sprite and the image's settings into a mesh, a preferred size and an answer to raycasts.
 * The setters mark as dirty what their value affects, and OnPopulateMesh later gathers the
 * rectangle, texture coordinates and colour into a shape that the image mesh functions cut up.
 * Sizes taken from the sprite are divided by GetPixelsPerUnit, so that layout, native size and
 * borders agree. The alpha hit test builds the same mesh again and looks up the texture
 * coordinates under the pointer, so hits follow what the image itself lays out.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/image_mesh.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

// The largest rectangle of those proportions inside `rect`, placed by the pivot.
Rect FitAspect(const Rect& rect, Vector2 proportions, Vector2 pivot) {
  // The division below needs both proportions above zero. A 100 by 50 sprite in a 200 by 200
  // rectangle gets the scale min(2, 4) = 2 and so the size 200 by 100; a pivot of 0.5 leaves 50
  // free above and below.
  if (proportions.x <= 0 || proportions.y <= 0) return rect;
  const Vector2 size = proportions * std::min(rect.width / proportions.x, rect.height / proportions.y);
  const Vector2 min = rect.Min() + (rect.Size() - size) * pivot;
  return Rect::FromCorners(min, min + size);
}

// Left plus right, and bottom plus top, in the sprite's pixels.
Vector2 BorderSums(const Sprite& sprite) {
  const Vector4 border = sprite.GetBorder();
  return {border.x + border.z, border.y + border.w};
}

// The texture coordinates that the mesh shows at a point.
std::optional<Vector2> FindUv(const Mesh& mesh, Vector2 point) {
  // Rounding can put a point on the edge shared by two triangles just outside both, so the test
  // allows a little slack.
  constexpr float kSlack = 1e-5f;
  const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
  for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
    const UiVertex& a = mesh.vertices[mesh.triangles[i]];
    const UiVertex& b = mesh.vertices[mesh.triangles[i + 1]];
    const UiVertex& c = mesh.vertices[mesh.triangles[i + 2]];
    const Vector2 toB = b.position - a.position, toC = c.position - a.position,
                  toPoint = point - Vector2(a.position);
    // The shares of the way towards b and towards c. The point is inside when neither is negative
    // and their sum is at most 1, and the same shares then blend the texture coordinates.
    const Vector2 weights = Vector2(cross(toPoint, toC), cross(toB, toPoint)) / cross(toB, toC);
    if (weights.x >= -kSlack && weights.y >= -kSlack && weights.x + weights.y <= 1 + kSlack) {
      return a.uv0 + (b.uv0 - a.uv0) * weights.x + (c.uv0 - a.uv0) * weights.y;
    }
  }
  return std::nullopt;
}

const Kind& kImageKind =
    WithLayoutInput(Describe<Image, Graphic>("Image"))
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Derived("overrideSprite", &Image::GetOverrideSprite, &Image::SetOverrideSprite)
        .Property("type", &Image::GetType, &Image::SetType)
        .Property("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect)
        .Property("fillCenter", &Image::GetFillCenter, &Image::SetFillCenter)
        .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
        .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
        .Property("alphaHitTestMinimumThreshold", &Image::GetAlphaHitTestMinimumThreshold,
                  &Image::SetAlphaHitTestMinimumThreshold)
        .ReadOnly("hasBorder", &Image::HasBorder)
        .ReadOnly("pixelsPerUnit", &Image::GetPixelsPerUnit)
        .Method("OnBeforeSerialize", [](Image&) {})
        .Method("OnAfterDeserialize", &Image::NormalizeFill)
        .Method("IsRaycastLocationValid", &Image::IsRaycastLocationValid);

}  // namespace

void Image::SetSprite(Sprite* sprite) { ChangeSprite(_sprite, sprite); }

void Image::SetOverrideSprite(Sprite* sprite) { ChangeSprite(_overrideSprite, sprite); }

// By id, so that clearing a sprite that has been unloaded still counts as a change.
void Image::ChangeSprite(Ref<Sprite>& field, Sprite* sprite) {
  if (field.GetId() == Handle(sprite).GetId()) return;
  field = sprite;
  SetAllDirty();
}

void Image::SetType(Type type) {
  // The exchange stores the new value and returns the old one, so an unchanged type dirties
  // nothing.
  if (std::exchange(_type, type) == type) return;
  SetVerticesDirty();
  // The preferred size depends on the type: sliced and tiled images ask for their borders alone.
  SetLayoutDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (std::exchange(_fillMethod, method) == method) return;
  // The same number names another side or corner under another method. Code that sets both must
  // therefore set the method first, or its origin is lost.
  _fillOrigin = 0;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) { ChangeMesh(_fillAmount, Clamp01(amount)); }

void Image::NormalizeFill() {
  // The two linear methods have origins 0 and 1, the radial ones 0 to 3. A vertical fill with
  // origin 3 goes back to 0.
  const bool isLinear = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical;
  if (_fillOrigin < 0 || _fillOrigin > (isLinear ? 1 : 3)) SetFillOrigin(0);
}

bool Image::HasBorder() const { return GetOverrideSprite() && GetOverrideSprite()->HasBorder(); }

float Image::GetPixelsPerUnit() const {
  const Sprite* sprite = GetOverrideSprite();
  const Canvas* canvas = GetCanvas();
  // Zero stands for a missing canvas, and like a reference that is not positive it gives way to
  // the default, which keeps the divisor above zero.
  const float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 0;
  return (sprite ? sprite->GetPixelsPerUnit() : Sprite::kDefaultPixelsPerUnit) /
         (reference > 0 ? reference : Canvas::kDefaultPixelsPerUnit);
}

Texture* Image::GetMainTexture() const {
  const Sprite* sprite = GetOverrideSprite();
  return sprite ? sprite->GetTexture() : GetMaterialTexture();
}

void Image::SetNativeSize() {
  const Sprite* sprite = GetOverrideSprite();
  if (!sprite) return;
  ResizeTo(sprite->GetRect().Size() / GetPixelsPerUnit());
  SetAllDirty();
}

Vector2 Image::GetPreferredSize() const {
  const Sprite* sprite = GetOverrideSprite();
  if (!sprite) return {};
  const bool stretches = _type == Type::Sliced || _type == Type::Tiled;
  // With 2 pixels per unit, a 64 pixel wide sprite prefers 32 units when simple, but 10 units when
  // sliced with borders of 10 pixels on either side.
  return (stretches ? BorderSums(*sprite) : sprite->GetRect().Size()) / GetPixelsPerUnit();
}

void Image::OnPopulateMesh(MeshBuilder& builder) {
  const Sprite* sprite = GetOverrideSprite();
  // A sprite without a texture draws nothing, while an image without a sprite goes on as a plain
  // rectangle with the default texture coordinates.
  if (sprite && !sprite->GetTexture()) return;
  ImageShape shape{.rect = GetPixelAdjustedRect(), .color = Color32::From(GetColor())};
  if (sprite) shape.uv = sprite->GetOuterUv();

  if (sprite && (_type == Type::Sliced || _type == Type::Tiled)) {
    const float pixelsPerUnit = GetPixelsPerUnit();
    const Vector2 tileSize =
        _type == Type::Tiled ? (sprite->GetRect().Size() - BorderSums(*sprite)) / pixelsPerUnit : Vector2();
    // Without a border there is only the centre, so it is drawn whatever the fill setting says.
    AddSlicedImage(builder, shape,
                   {sprite->GetInnerUv(), sprite->GetBorder() / pixelsPerUnit, tileSize,
                    _fillCenter || !sprite->HasBorder()});
    return;
  }
  if (sprite && _preserveAspect)
    shape.rect = FitAspect(shape.rect, sprite->GetRect().Size(), GetRectTransform()->GetPivot());
  // Types other than Filled pass the amount 1, which gives the whole rectangle whatever the
  // method.
  AddFilledImage(builder, shape,
                 {_fillMethod, _fillOrigin, _type == Type::Filled ? _fillAmount : 1, _fillClockwise});
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
  // At a threshold of zero or less the whole image takes hits and no mesh is built. Above 1 no
  // alpha can reach it, so nothing does.
  if (!(_alphaHitThreshold > 0)) return true;
  if (_alphaHitThreshold > 1) return false;
  const Sprite* sprite = GetOverrideSprite();
  if (!sprite) return true;

  MeshBuilder builder;
  // The qualified call bypasses overrides in derived classes. Parts left out by a fill or an
  // undrawn centre have no triangles, so they take no hits.
  Image::OnPopulateMesh(builder);
  const std::optional<Vector2> point = ScreenToLocalPoint(*GetTransform(), screenPoint, eventCamera);
  const std::optional<Vector2> uv = point ? FindUv(builder.GetMesh(), *point) : std::nullopt;
  // This also covers a sprite without a texture, whose mesh is empty, so the texture is not null
  // below.
  if (!uv) return false;
  return sprite->GetTexture()->GetPixelBilinear(*uv).a >= _alphaHitThreshold;
}

}  // namespace lantern
