// One script-driven view: its life cycle, its child views and the way to its elements.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/callback.h"
#include "engine/scene/rect_transform.h"
#include "ui/component_registry.h"
#include "ui/element_address.h"
#include "ui/view_layer_type.h"

namespace lantern {

class KAsset;
class LuaFunction;
class LuaManager;
class Tasklet;

// Scripts may drop a view at once: its template request owns it, and after that its root object does.
// What else scripts can do with a view is added by the view_*_lua.cpp files, here and in later folders.
class ViewScript : public std::enable_shared_from_this<ViewScript> {
 public:
  using Children = std::map<std::string, std::shared_ptr<ViewScript>>;

  // Asks for the view's template, which arrives on a later frame. The view then shows itself.
  static std::shared_ptr<ViewScript> Create(std::string viewName, ViewLayerType type);
  // A view that waits for LoadBlueprintCallback.
  ViewScript(std::string viewName, ViewLayerType type);
  ~ViewScript();

  // Also the name of the Lua table that gets the view's callbacks.
  const std::string& GetViewName() const { return _viewName; }
  ViewLayerType GetLayerType() const { return _layerType; }
  void SetLayerType(ViewLayerType type);
  // Both are null until the template has arrived, and once the root is destroyed.
  Holon* GetViewGoRoot() const { return _viewGoRoot.Get(); }
  Transform* GetViewTransformRoot() const { return _viewGoRoot ? _viewGoRoot->GetTransform() : nullptr; }
  const std::shared_ptr<KAsset>& GetAsset() const { return _asset; }
  bool IsActive() const { return _viewGoRoot ? _viewGoRoot->IsActive() : _needShowAfterLoadComplete; }

  // Life cycle.
  void LoadBlueprintCallback(Holon* blueprint, std::shared_ptr<KAsset> asset);
  // A `scaleTime` other than 0 fades and grows the view in from the start values that are below 1.
  void Show(float scaleTime, float scaleAlpha, float scaleSize, int scaleEase, bool nextFrame);
  // Destroys the view too, unless `hideNotDestory` is set.
  void Hide();
  void Destory();
  void Front();
  void Back();
  // Calls a function of the view's Lua table with the view.
  void CallScript(std::string_view function) { CallScript(_viewName, function); }

  // Child views.
  std::shared_ptr<ViewScript> GetParentView() const { return _parentView.lock(); }
  void SetParentView(std::shared_ptr<ViewScript> parent) { _parentView = parent; }
  void AddChildView(std::shared_ptr<ViewScript> child);
  void HideChildViewExcept(std::string_view name);
  // The element "ChildRoot"; until the view is loaded, a hidden placeholder.
  RectTransform* GetChildRoot();

  // Elements. A miss gives null and is logged as the address's form says. For the kind RectTransform an empty
  // name is the root. Derived kinds match.
  Component* Find(const Kind& kind, const ElementAddress& address) const;
  // Inlined where it is called, since a call by name does little more.
  [[gnu::always_inline]] Component* FindByName(const Kind& kind, std::string_view name) const {
    return name.empty() ? Find(kind, ElementAddress::ByName(name)) : _registry.Find(kind, name);
  }
  template <class T>
  T* Find(const ElementAddress& address) const {
    return static_cast<T*>(Find(KindOf<T>(), address));
  }
  // The element itself, which is a RectTransform unless the form is a direct one.
  Transform* FindElement(const ElementAddress& address) const;
  ComponentRegistry& GetRegistry() { return _registry; }

  // Named values. Nil removes one, and an empty key removes them all.
  void SetParam(std::string key, Value value);
  Value GetParam(std::string_view key) const;
  void RemoveParam(std::string_view key);

  // Holds a function, once, until the root is destroyed. Bind it through a ViewHandler.
  std::weak_ptr<const LuaFunction> Own(const LuaFunction& function);

  // What a helper keeps for this view: one T, made on first use and dropped when the root is destroyed.
  // Do not hold the reference across a callback.
  template <class T>
  T& GetState() {
    std::shared_ptr<void>& state = _states[typeid(T)];
    if (!state) state = std::make_shared<T>();
    return *static_cast<T*>(state.get());
  }

  bool hideNotDestory = false;
  bool isDestoryed = false;

 private:
  static const Kind& kKind;

  void CallScript(std::string_view table, std::string_view function);
  void AttachRoot(Holon& root);
  void AdoptParkedChildren();
  static Tasklet ShowNextFrame(std::shared_ptr<ViewScript> view);
  void ShowNow();
  void OnShow();
  void PlayEntryTween(Holon& root);
  void FinishEntryTween();
  void HideChildren();
  void OnRootDestroyed();
  void ClearEvent();

  std::string _viewName;
  ViewLayerType _layerType;
  std::weak_ptr<LuaManager> _scripts;  // of the run that made the view, which outlives a restart for a moment
  Handle<Holon> _viewGoRoot;
  std::shared_ptr<KAsset> _asset;
  ComponentRegistry _registry;

  bool _needShowAfterLoadComplete = true;
  float _scaleTime = 0;
  float _scaleAlpha = 0;
  float _scaleSize = 0;
  int _scaleEase = 0;

  std::weak_ptr<ViewScript> _parentView;
  std::shared_ptr<Children> _children = std::make_shared<Children>();
  Handle<Holon> _placeholder;  // holds the children that load before this view
  bool _hidingChildren = false;

  std::map<CallbackId, std::shared_ptr<const LuaFunction>> _luaFunctions;
  StringMap<Value> _params;
  std::map<std::type_index, std::shared_ptr<void>> _states;
};

}  // namespace lantern
