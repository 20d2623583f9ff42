// Adds the members that several controls share to a description.
#pragma once

#include "engine/reflect/describe.h"

namespace lantern {

template <class T>
KindBuilder<T> WithCanvasElement(KindBuilder<T> kind) {
  return kind.Method("Rebuild", &T::Rebuild)
      .Method("LayoutComplete", &T::LayoutComplete)
      .Method("GraphicUpdateComplete", &T::GraphicUpdateComplete);
}

template <class T>
KindBuilder<T> WithClickAndSubmit(KindBuilder<T> kind) {
  return kind.Method("OnPointerClick", &T::OnPointerClick).Method("OnSubmit", &T::OnSubmit);
}

}  // namespace lantern
