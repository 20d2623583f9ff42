/*
 * Replaces each vertex colour of a finished mesh with its weighted grey, while the effect is
 * active and enabled.
 */
#include "widgets/text_effects/desaturate_helper.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kDesaturateKind = Describe<DesaturateHelper, MeshEffect>("DesaturateHelper")
                                  .Static("GetGreyColor", &DesaturateHelper::GetGreyColor);

}  // namespace

Color DesaturateHelper::GetGreyColor(Color color) {
  // Green weighs most: pure green gives 0.587, pure red 0.299 and pure blue 0.114.
  const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return {grey, grey, grey, 1};
}

void DesaturateHelper::ModifyWholeMesh(Mesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  for (UiVertex& vertex : mesh.vertices) vertex.color = Color32::From(GetGreyColor(vertex.color.ToColor()));
}

}  // namespace lantern
