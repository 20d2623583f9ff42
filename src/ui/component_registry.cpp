#include "ui/component_registry.h"

#include <algorithm>

#include "core/logger.h"

namespace lantern {
namespace {

// By name, because the widgets among them belong to later layers.
// clang-format off
constexpr std::string_view kNamedKinds[] = {
    "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Text", "InlineText", "InlineManager",
    "Image", "RawImage", "Mask", "RectMask2D", "Shadow", "Outline", "ItemBox", "FloatingWord", "AtkGlide",
    "Selectable", "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "Dropdown", "ScrollRect",
    "InputField", "LayoutElement", "ContentSizeFitter", "AspectRatioFitter", "HorizontalLayoutGroup",
    "VerticalLayoutGroup", "GridLayoutGroup", "GridScrollRectHelper", "Griditem", "Joystick",
    "AutoPlayImageCD", "FadeOpentToFadeOut"};
// clang-format on
// Registered like the others, but GetTypeByName does not know it.
constexpr std::string_view kUnnamedKind = "CarouselScrollRect";

bool IsRegistered(const Kind& kind) {
  static const std::vector<const Kind*> kinds = [] {
    std::vector<const Kind*> found{Kind::Find(kUnnamedKind)};
    for (std::string_view name : kNamedKinds) found.push_back(Kind::Find(name));
    std::ranges::sort(found);
    return found;
  }();
  return std::ranges::binary_search(kinds, &kind);
}

}  // namespace

const Kind* ComponentRegistry::GetTypeByName(std::string_view name) {
  return std::ranges::find(kNamedKinds, name) != std::end(kNamedKinds) ? Kind::Find(name) : nullptr;
}

void ComponentRegistry::Fill(Holon& root) {
  Changed();
  _byName.clear();
  _filled = true;
  root.Walk([this](Holon& holon) {
    Entries& entries = _byName[holon.GetName()];
    entries.reserve(holon.Components().size());
    for (Component* component : holon.Components()) {
      for (const Kind* kind = &component->GetKind(); kind; kind = kind->base) {
        if (IsRegistered(*kind)) File(entries, *kind, *component);
      }
    }
    return true;
  });
}

void ComponentRegistry::Add(Component& component) {
  const Kind& kind = component.GetKind();
  if (!HasKind(kind)) return Logger::Error("can not find:", kind.name);
  Changed();
  File(_byName[component.GetName()], kind, component);
}

void ComponentRegistry::Remove(const Component& component) {
  const auto found = _byName.find(component.GetName());
  if (found == _byName.end()) return;
  Changed();
  Unfile(found->second, component.GetKind());
  if (found->second.empty()) _byName.erase(found);
}

void ComponentRegistry::ClearKind(const Kind& kind) {
  Changed();
  for (auto& [name, entries] : _byName) Unfile(entries, kind);
}

void ComponentRegistry::Clear() {
  Changed();
  _byName = {};
  _filled = false;
}

Component* ComponentRegistry::FindAgain(const Kind& kind, std::string_view name) const {
  const Entry* entry = FindEntry(kind, name);
  Component* component = entry ? entry->component.Get() : nullptr;
  if (!component) [[unlikely]]
    LogMiss(kind, name);
  return component;
}

bool ComponentRegistry::Has(const Kind& kind, std::string_view name) const {
  const Entry* entry = FindEntry(kind, name);
  return entry && entry->component;
}

void ComponentRegistry::File(Entries& entries, const Kind& kind, Component& component) {
  Unfile(entries, kind);
  entries.push_back({&kind, &component});
}

void ComponentRegistry::Unfile(Entries& entries, const Kind& kind) {
  std::erase_if(entries, [&](const Entry& entry) { return entry.kind == &kind; });
}

const ComponentRegistry::Entry* ComponentRegistry::FindEntry(const Kind& kind, std::string_view name) const {
  Recent& recent = RecentSlot(kind, name);
  if (IsHit(recent, kind, name)) return recent.entry;

  const auto found = _byName.find(name);
  if (found == _byName.end()) return nullptr;
  for (const Entry& entry : found->second) {
    if (entry.kind != &kind) continue;
    recent = {name.data(), &kind, found->first, &entry, entry.component, _generation};
    return &entry;
  }
  return nullptr;
}

bool ComponentRegistry::HasKind(const Kind& kind) const { return _filled && IsRegistered(kind); }

void ComponentRegistry::LogMiss(const Kind& kind, std::string_view name) const {
  if (!HasKind(kind)) {
    Logger::Error("GetComponentByName Error, Can not find dicCom:", kind.name);
  } else if (!FindEntry(kind, name)) {
    Logger::Error("GetComponentByName Error, Can not find:", name, " com:", kind.name);
  } else {
    Logger::Error("GetComponentByName Error, Component mybe already destroy, com:", kind.name,
                  ", name:", name);
  }
}

}  // namespace lantern
