// Adds the members of the layout interfaces to a description:
//
//   const Kind& kImageKind = WithLayoutInput(Describe<Image, Graphic>("Image")).Property(...);
#pragma once

namespace lantern {

template <class T>
class KindBuilder;

template <class T>
KindBuilder<T> WithLayoutInput(KindBuilder<T> kind) {
  return kind.ReadOnly("minWidth", &T::GetMinWidth)
      .ReadOnly("preferredWidth", &T::GetPreferredWidth)
      .ReadOnly("flexibleWidth", &T::GetFlexibleWidth)
      .ReadOnly("minHeight", &T::GetMinHeight)
      .ReadOnly("preferredHeight", &T::GetPreferredHeight)
      .ReadOnly("flexibleHeight", &T::GetFlexibleHeight)
      .ReadOnly("layoutPriority", &T::GetLayoutPriority)
      .Method("CalculateLayoutInputHorizontal", &T::CalculateLayoutInputHorizontal)
      .Method("CalculateLayoutInputVertical", &T::CalculateLayoutInputVertical);
}

template <class T>
KindBuilder<T> WithLayoutController(KindBuilder<T> kind) {
  return kind.Method("SetLayoutHorizontal", &T::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &T::SetLayoutVertical);
}

}  // namespace lantern
