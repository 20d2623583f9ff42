// States the sizes that the group around an element should give it.
#pragma once

#include "engine/ui/layout/layout_component.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {

// Its priority puts it before the element's image, text or group, for each size that is not negative.
class LayoutElement final : public LayoutComponent, public LayoutInput {
 public:
  bool GetIgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }

  float GetMinWidth() override { return _width.min; }
  void SetMinWidth(float width) { Change(_width.min, width); }
  float GetPreferredWidth() override { return _width.preferred; }
  void SetPreferredWidth(float width) { Change(_width.preferred, width); }
  float GetFlexibleWidth() override { return _width.flexible; }
  void SetFlexibleWidth(float weight) { Change(_width.flexible, weight); }

  float GetMinHeight() override { return _height.min; }
  void SetMinHeight(float height) { Change(_height.min, height); }
  float GetPreferredHeight() override { return _height.preferred; }
  void SetPreferredHeight(float height) { Change(_height.preferred, height); }
  float GetFlexibleHeight() override { return _height.flexible; }
  void SetFlexibleHeight(float weight) { Change(_height.flexible, weight); }

  int GetLayoutPriority() override { return _priority; }
  void SetLayoutPriority(int priority) { Change(_priority, priority); }

 private:
  LayoutSizes _width{-1, -1, -1};
  LayoutSizes _height{-1, -1, -1};
  int _priority = 1;
  bool _ignoreLayout = false;
};

}  // namespace lantern
