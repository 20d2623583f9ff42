/*
 * Copies an element of a view, names and parents the copy, and adds its components to the view's
 * registry. Both entry points share Clone and Register. One finds its elements by path and returns
 * nothing, while the other takes transforms and first tries to reuse a child of the same name.
 */
#include "ui/view_cloning.h"

#include <chrono>

#include "core/logger.h"
#include "core/tarn_extension.h"
#include "engine/scene/instantiate.h"

namespace lantern {
namespace {

constexpr float kSlowCloneSeconds = 1;

Holon& Clone(const Transform& original, std::string name) {
  Holon& clone = *Instantiate(*original.GetHolon());
  clone.SetName(std::move(name));
  return clone;
}

// Kinds the clone does not have are skipped, and its transform is added in every case. Objects
// below the clone are not registered here.
void Register(ViewScript& view, Holon& clone, std::initializer_list<std::string_view> kindNames) {
  for (std::string_view kindName : kindNames) {
    if (Component* component = clone.GetComponent(kindName)) view.GetRegistry().Add(*component);
  }
  view.GetRegistry().Add(*clone.GetTransform());
}

}  // namespace

void InstantiateHolon(ViewScript& view, std::string_view templatePath, std::string_view parentPath,
                      std::string name, bool active) {
  // The clock starts before the lookups, so the time covers them as well as cloning, registering
  // and activating.
  const auto start = std::chrono::steady_clock::now();
  const Transform* original = view.FindElement(ElementAddress::Direct(templatePath));
  if (!original) return Logger::Error("InstantiateHolon Error, original == null");
  Transform* parent = view.FindElement(ElementAddress::Direct(parentPath));
  if (!parent) return Logger::Error("InstantiateHolon Error, parent == null");

  // The name is copied, not moved, because the slow-clone log below still needs it.
  Holon& clone = Clone(*original, name);
  clone.GetTransform()->SetParent(parent, false);
  Register(view, clone,
           {"ItemBox", "CanvasGroup", "FloatingWord", "AtkGlide", "InlineManager", "InlineText"});
  clone.SetActive(active);

  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
  if (seconds > kSlowCloneSeconds) {
    Logger::Error("InstantiateHolon ", templatePath, ",", parentPath, ",", name, " cast too much time ",
                  seconds);
  }
}

Holon* GetInstantiateHolon(ViewScript& view, Transform& original, Transform& parent, std::string name,
                           float x, float y) {
  // Find takes a path, so "a/b" could reach a deeper object named "b"; comparing the names rejects
  // it. A reused child keeps its position, and x and y are ignored.
  if (const Transform* existing = parent.Find(name); existing && existing->GetName() == name) {
    existing->GetHolon()->SetActive(true);
    return existing->GetHolon();
  }
  Holon& clone = Clone(original, std::move(name));
  clone.SetActive(true);
  Transform& transform = *clone.GetTransform();
  transform.SetParent(&parent);
  TarnExtension::ResetLocalValue(transform);
  // The position is set after the reset, so that x and y are the values that remain.
  transform.SetLocalPosition({x, y, 0});
  Register(view, clone, {"ItemBox"});
  return &clone;
}

}  // namespace lantern
