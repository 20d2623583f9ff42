/*
 * Makes LayoutElement known to the reflection system, with its settings and its two calculation
 * methods reachable by name. The sizes and the priority have setters here, so each is listed as a
 * property with both accessors.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// The names are plain strings, apart from the C++ members they lead to, so renaming a member does
// not change the name that it is looked up by.
const Kind& kLayoutElementKind =
    Describe<LayoutElement, Component>("LayoutElement")
        .Requires<RectTransform>()
        .Property("ignoreLayout", &LayoutElement::GetIgnoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::GetPreferredHeight, &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::GetLayoutPriority, &LayoutElement::SetLayoutPriority)
        .Method("CalculateLayoutInputHorizontal", &LayoutElement::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &LayoutElement::CalculateLayoutInputVertical);

}  // namespace
}  // namespace lantern
