// The base of the layout's own components: whatever changes them marks their element for layout.
#pragma once

#include <utility>

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace lantern {

class LayoutComponent : public Component {
 public:
  void OnEnable() override { LayoutRebuilder::MarkForRebuild(GetRectTransform()); }
  void OnDisable() override { LayoutRebuilder::MarkForRebuild(GetRectTransform()); }

 protected:
  void SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkForRebuild(GetRectTransform());
  }
  template <class T>
  void Change(T& field, T value) {
    if (std::exchange(field, value) != value) SetDirty();
  }
};

// Visits the element's enabled components that are a T. `visit` may add and destroy components.
template <class T>
void ForEachEnabled(const Transform& element, auto&& visit) {
  const Holon& holon = *element.GetHolon();
  // The first component is the transform itself.
  for (size_t i = 1; i < holon.Components().size(); ++i) {
    Component& component = *holon.Components()[i];
    if (T* match = component.IsEnabled() ? component.As<T>() : nullptr) visit(*match);
  }
}

}  // namespace lantern
