// A scene object: a name, a transform and components.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/prefetch.h"
#include "engine/scene/transform.h"

namespace lantern {

// The scene owns it until it is destroyed, with or without a parent.
class Holon final : public Object {
 public:
  static constexpr int kDefaultLayer = 0;
  static constexpr int kUiLayer = 5;

  // Active, at its parent's origin.
  static Holon* Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform.
  static Holon* CreateRect(std::string name, Transform* parent = nullptr);
  // A root outside the scene, to be cloned: nothing under it ever becomes active in the tree, and Find misses
  // it. Like an asset, it lives while a Ref holds it.
  static Ref<Holon> CreateTemplate(std::string name);

  // The first object of that name anywhere in the scene, active or not. Further names after '/' are children.
  static Holon* Find(std::string_view path);
  static std::span<Holon* const> Roots();

  const std::string& GetName() const override { return _name; }
  void SetName(std::string name) override { _name = std::move(name); }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int GetLayer() const { return _layer; }
  void SetLayer(int layer) {
    if (std::exchange(_layer, layer) != layer) ++_layoutChanges;
  }
  // Counts the changes of any object's layer or transform component, so that whoever keeps either can tell
  // when to read them again.
  static uint64_t GetLayoutChanges() { return _layoutChanges; }

  bool IsActive() const { return _active; }
  bool IsActiveInTree() const { return _activeInTree; }
  // Asks for what the two above read, for passes over many objects.
  void PrefetchActivity() const { PrefetchRange(&_active, &_activeInTree + 1); }
  void SetActive(bool active);

  Transform* GetTransform() const { return _transform; }
  RectTransform* GetRectTransform() const { return _transform->AsRect(); }

  // On an active object, OnCreate and OnEnable run inside the call. Adding a RectTransform replaces a plain
  // transform, whose handles go null. Throws for a kind that is no component, and on a destroyed object.
  Component* AddComponent(const Kind& kind);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(KindOf<T>()));
  }
  template <class T>
  T* GetOrAddComponent() {
    T* existing = GetComponent<T>();
    return existing ? existing : AddComponent<T>();
  }

  // In order of adding, the transform first. Copy it before running callbacks.
  std::span<Component* const> Components() const { return _components; }

  // Lookups match derived kinds. T may also be an interface.
  Component* GetComponent(const Kind& kind) const;
  Component* GetComponent(std::string_view kindName) const;
  template <class T>
  T* GetComponent() const {
    for (Component* component : _components) {
      if (T* match = component->As<T>()) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }

  // These two search this object too, depth first. Descendants that are switched off are skipped unless asked
  // for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    Walk([&](Holon& holon) {
      if (found || !(includeInactive || holon._active || &holon == this)) return false;
      found = holon.GetComponent<T>();
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    Walk([&](Holon& holon) {
      if (!(includeInactive || holon._active || &holon == this)) return false;
      holon.AppendComponents(found);
      return true;
    });
    return found;
  }

  // On this object or its nearest ancestor that has one, active or not.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* at = _transform; at; at = at->GetParent()) {
      if (T* match = at->GetHolon()->GetComponent<T>()) return match;
    }
    return nullptr;
  }

  // Visits this object and its descendants, parents first. `visit` returns whether to enter the object's
  // children, and must not change the hierarchy.
  template <class Visit>
  void Walk(Visit&& visit) {
    if (!visit(*this)) return;
    for (Transform* child : _transform->Children()) child->GetHolon()->Walk(visit);
  }

  // Calls one of the change callbacks on each component of this object.
  void Notify(void (Component::*callback)());

  explicit Holon(std::string name) : _name(std::move(name)) {}

 private:
  friend class Component;
  friend class Transform;
  friend class TreeCloner;

  // `componentCount` sizes the list of components, the transform included.
  static Holon* Make(std::string name, const Kind& transformKind, Transform* parent, bool outsideScene,
                     size_t componentCount = 1);

  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (Component* component : _components) {
      if (T* match = component->As<T>()) found.push_back(match);
    }
  }

  Component* Attach(const Kind& kind);
  void UpgradeTransform();
  void SetRoot(bool isRoot);
  void RefreshActivity();
  void Dismantle() override;
  void OnLastRefDropped() override;

  std::string _name;
  std::string _tag = "Untagged";
  std::vector<Component*> _components;
  Transform* _transform = nullptr;
  int _layer = kDefaultLayer;
  bool _active = true;
  bool _activeInTree = false;
  bool _outsideScene = false;  // the root of a template, or of a clone that is still being built

  static inline uint64_t _layoutChanges = 0;
};

inline Transform* Component::GetTransform() const { return _holon->GetTransform(); }
inline RectTransform* Component::GetRectTransform() const { return _holon->GetRectTransform(); }
inline bool Component::IsActiveAndEnabled() const {
  return _enabled && _holon->IsActiveInTree() && !IsBeingDestroyed();
}

}  // namespace lantern
