#include "widgets/buttons/btn_tool.h"

#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

const Kind& kToolKind = Describe<btnTool, Component>("btnTool")
                            .Field("image", &btnTool::image)
                            .Field("size", &btnTool::size)
                            .Field("text", &btnTool::text)
                            .Field("desc", &btnTool::desc)
                            .Method("ApplyShow", &btnTool::ApplyShow)
                            .Method("ApplySize", &btnTool::ApplySize)
                            .Method("ApplyText", &btnTool::ApplyText);

}  // namespace

void btnTool::ApplySize() {
  if (!image || size == Vector2()) return;
  if (RectTransform* element = image->GetRectTransform()) element->SetSizeDelta(size);
}

void btnTool::ApplyText() {
  if (text && desc) text->SetText(*desc);
}

}  // namespace lantern
