#include "engine/ui/layout/linear_layout_group.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

using Group = LinearLayoutGroup;

const Kind& kLinearKind =
    Describe<Group, LayoutGroup>("LinearLayoutGroup")
        .Property("spacing", &Group::GetSpacing, &Group::SetSpacing)
        .Property("childForceExpandWidth", &Group::GetChildForceExpandWidth, &Group::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &Group::GetChildForceExpandHeight,
                  &Group::SetChildForceExpandHeight)
        .Property("childControlWidth", &Group::GetChildControlWidth, &Group::SetChildControlWidth)
        .Property("childControlHeight", &Group::GetChildControlHeight, &Group::SetChildControlHeight);

const Kind& kHorizontalKind = Describe<HorizontalLayoutGroup, Group>("HorizontalLayoutGroup");
const Kind& kVerticalKind = Describe<VerticalLayoutGroup, Group>("VerticalLayoutGroup");

LayoutSizes GetFixedSizes(const RectTransform& child, int axis) {
  const float size = child.GetRect().Size()[axis];
  return {size, size, 0};
}

}  // namespace

std::vector<LinearLayoutGroup::Item> LinearLayoutGroup::Measure(const Children& children, int axis) const {
  std::vector<Item> items;
  items.reserve(children.size());
  for (const Handle<RectTransform>& child : children) {
    if (!child) continue;
    LayoutSizes sizes = _control[axis] ? GetLayoutSizes(*child, axis) : GetFixedSizes(*child, axis);
    if (_forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    items.push_back({child, sizes});
  }
  return items;
}

LayoutSizes LinearLayoutGroup::Sum(const std::vector<Item>& items, int axis) const {
  const bool along = axis == _lineAxis;
  const auto combine = [along](float total, float size) {
    return along ? total + size : std::max(total, size);
  };
  LayoutSizes total;
  for (const auto& [child, sizes] : items) {
    total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
             combine(total.flexible, sizes.flexible)};
  }
  const float gaps = GetInsets().Sum(axis) + (along && !items.empty() ? _spacing * (items.size() - 1) : 0);
  return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LinearLayoutGroup::Arrange(int axis) {
  const std::vector<Item> items = Measure(GatherChildren(), axis);
  axis == _lineAxis ? ArrangeAlong(items, axis) : ArrangeAcross(items, axis);
}

void LinearLayoutGroup::ArrangeAlong(const std::vector<Item>& items, int axis) {
  const LayoutSizes total = Sum(items, axis);
  const float growth = InverseLerp(total.min, total.preferred, GetSize(axis));
  const float spare = std::max(GetSize(axis) - total.preferred, 0.0f);
  const bool stretches = total.flexible > 0;
  const float sparePerWeight = stretches ? spare / total.flexible : 0;

  float position = GetInsets().Start(axis) + (stretches ? 0 : spare * GetAlignment(axis));
  for (const Item& item : items) {
    const auto [min, preferred, flexible] = item.sizes;
    const float cellSize = LerpUnclamped(min, preferred, growth) + flexible * sparePerWeight;
    PlaceInCell(item, axis, position, cellSize);
    position += cellSize + _spacing;
  }
}

void LinearLayoutGroup::ArrangeAcross(const std::vector<Item>& items, int axis) {
  const float room = GetSize(axis) - GetInsets().Sum(axis);
  for (const Item& item : items) {
    const auto [min, preferred, flexible] = item.sizes;
    const float cellSize = std::max(min, flexible > 0 ? room : std::min(room, preferred));
    PlaceInCell(item, axis, GetStartOffset(axis, cellSize), cellSize);
  }
}

void LinearLayoutGroup::PlaceInCell(const Item& item, int axis, float position, float cellSize) {
  const float size = _control[axis] ? cellSize : item.sizes.min;
  PlaceChild(item.child, axis, position + (cellSize - size) * GetAlignment(axis), size);
}

}  // namespace lantern
