/*
 * Swaps the graphic's material between a grey one and the one it had, and flips the grey flag of
 * the gradient label. The image half finds its graphic on first need and remembers the material it
 * held; the label half does nothing without a gradient. SetGrey runs both, image first.
 */
#include "widgets/text_effects/button_grey.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

const Kind& kButtonGreyKind = Describe<ButtonGrey, Component>("ButtonGrey")
                                  .Exported()
                                  .Field("greyShader", &ButtonGrey::greyShader)
                                  .Field("targetGraphic", &ButtonGrey::targetGraphic)
                                  .Field("containRaycastTarget", &ButtonGrey::containRaycastTarget)
                                  .Field("outlineGradient", &ButtonGrey::outlineGradient)
                                  .Method("InitTargetGraphic", &ButtonGrey::InitTargetGraphic)
                                  .Method("InitGreyShader", &ButtonGrey::InitGreyShader)
                                  .Method("SetImageGrey", &ButtonGrey::SetImageGrey)
                                  .Method("SetOutlineGradientGrey", &ButtonGrey::SetOutlineGradientGrey)
                                  .Method("SetGrey", &ButtonGrey::SetGrey)
                                  .Method("ShowGrey", &ButtonGrey::ShowGrey)
                                  .Method("Primitive", &ButtonGrey::Primitive);

}  // namespace

void ButtonGrey::InitTargetGraphic() {
  targetGraphic = GetHolon()->GetComponent<Graphic>();
  if (targetGraphic) return;
  // The button is asked only when the object has no graphic of its own; the result can still be
  // null, which SetImageGrey checks.
  if (const Button* button = GetHolon()->GetComponent<Button>()) targetGraphic = button->GetTargetGraphic();
}

void ButtonGrey::InitGreyShader() { greyShader = Shader::Find(Shader::kUiGrey); }

void ButtonGrey::SetImageGrey(bool bGrey) {
  if (!targetGraphic) InitTargetGraphic();
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  // Must be read before the first SetMaterial below; afterwards the graphic would hand back the
  // grey material as its own.
  if (!primitiveMaterial) primitiveMaterial = graphic->GetMaterial();
  if (bGrey) {
    // A template that names no shader still greys with the standard one.
    if (!greyShader) InitGreyShader();
    graphic->SetMaterial(Material::Create(greyShader.Get()).Get());
  } else if (primitiveMaterial) {
    graphic->SetMaterial(primitiveMaterial.Get());
  }
  // Ungreying turns clicks on, even for a graphic that did not take them before.
  if (containRaycastTarget) graphic->SetRaycastTarget(!bGrey);
}

void ButtonGrey::SetOutlineGradientGrey(bool bGrey) {
  OutlineGradient* gradient = outlineGradient.Get();
  if (!gradient) return;
  gradient->isGrey = bGrey;
  Text* label = gradient->GetHolon()->GetComponent<Text>();
  if (!label) return;
  // The flag is read when the mesh is built, so without a rebuild the label would keep its old
  // colours.
  label->SetVerticesDirty();
  if (containRaycastTarget) label->SetRaycastTarget(!bGrey);
}

}  // namespace lantern
