/*
 * Runs a script-backed view from blueprint load to destruction. Create starts the load, and its
 * callback copies the blueprint, attaches the copy to a parent or layer and runs the script's Init
 * and PreShow. Show may come earlier: it then only records its settings and a flag, and the
 * callback shows the view when the load is done. Children that arrive before their parent's root
 * wait under an inactive placeholder. Hide works from the children up and goes on to Destory
 * unless hideNotDestory is set, and every later step checks isDestoryed or the root.
 */
#include "ui/view_script.h"

#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "ui/destory_listener.h"
#include "ui/full_screen.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

// The Lua table that hears of every view.
constexpr std::string_view kManagerTable = "ViewManager";

Transform* GetLayerRoot(ViewLayerType type) { return Require(Services::viewManager).GetViewLayerRoot(type); }

// The local values are reset only if the move took place, so a child that could not be moved keeps
// its placement.
void PlaceChildView(Transform& child, Transform* childRoot) {
  if (child.SetParent(childRoot, false)) TarnExtension::ResetLocalValue(child);
}

}  // namespace

// Loading starts here and not in the constructor, because AttachRoot needs shared_from_this, which
// works only once a shared_ptr owns the view. The callback holds the view too, so it survives the
// load even if the script lets go of it.
std::shared_ptr<ViewScript> ViewScript::Create(std::string viewName, ViewLayerType type) {
  auto view = std::make_shared<ViewScript>(std::move(viewName), type);
  Require(Services::viewManager)
      .GetTemplates()
      .LoadViewScriptBlueprint(view->_viewName, [view](Holon* blueprint, std::shared_ptr<KAsset> asset) {
        view->LoadBlueprintCallback(blueprint, std::move(asset));
      });
  return view;
}

ViewScript::ViewScript(std::string viewName, ViewLayerType type)
    : _viewName(std::move(viewName)), _layerType(type), _scripts(Services::luaManager) {}

// Covers a placeholder still in place at the end; AdoptParkedChildren and Destory both empty the
// handle when they take it.
ViewScript::~ViewScript() { Destroy(_placeholder.Get()); }

void ViewScript::SetLayerType(ViewLayerType type) {
  if (type == _layerType) return;
  _layerType = type;
  // Before the load there is no root to move, and AttachRoot will use the stored layer.
  if (Transform* root = GetViewTransformRoot()) root->SetParent(GetLayerRoot(type));
}

void ViewScript::LoadBlueprintCallback(Holon* blueprint, std::shared_ptr<KAsset> asset) {
  // The view was destroyed while its blueprint was loading: no copy is made, and the asset
  // reference goes when this call ends.
  if (isDestoryed) return;
  // The copy is active for a moment, so that its widgets have set themselves up when the script's Init runs.
  Holon& root = *Instantiate(Require(blueprint));
  _asset = std::move(asset);
  root.SetActive(false);
  AttachRoot(root);

  // The registry must be filled before Init, so that the script can look up its elements there.
  // Parked children move in after Init and before PreShow, which can therefore count on them.
  _registry.Fill(root);
  CallScript("Init");
  AdoptParkedChildren();
  CallScript("PreShow");
  if (_needShowAfterLoadComplete) ShowNow();
}

void ViewScript::AttachRoot(Holon& root) {
  _viewGoRoot = &root;
  // The listener holds a shared_ptr, so the view can't vanish before it hears that its root is
  // destroyed.
  DestoryListener::AddListener(root, [view = shared_from_this()] { view->OnRootDestroyed(); });
  if (const auto parent = GetParentView()) {
    PlaceChildView(*root.GetTransform(), parent->GetChildRoot());
  } else {
    root.GetTransform()->SetParent(GetLayerRoot(_layerType));
  }
}

// Moves the children that loaded first from the placeholder to the real child root. It must run
// after _viewGoRoot is set, or GetChildRoot would make a new placeholder.
void ViewScript::AdoptParkedChildren() {
  Holon* placeholder = std::exchange(_placeholder, nullptr).Get();
  if (!placeholder) return;
  const auto parked = placeholder->GetTransform()->Children();
  // The loop runs over a copy, because each move takes a child out of the list being read.
  for (Transform* child : std::vector(parked.begin(), parked.end())) PlaceChildView(*child, GetChildRoot());
  TarnExtension::HideAndDestory(*placeholder);
}

// Callable at any time before destruction. If the root is not there yet, nextFrame is not
// remembered and the view appears as soon as its load completes.
void ViewScript::Show(float scaleTime, float scaleAlpha, float scaleSize, int scaleEase, bool nextFrame) {
  if (isDestoryed) return;
  _scaleTime = scaleTime;
  _scaleAlpha = scaleAlpha;
  _scaleSize = scaleSize;
  _scaleEase = scaleEase;
  _needShowAfterLoadComplete = true;
  if (!_viewGoRoot) return;
  if (nextFrame) {
    Services::CreateTasklet(ShowNextFrame(shared_from_this()));
  } else {
    ShowNow();
  }
}

// The view is passed as a shared_ptr by value, so the coroutine keeps it alive while suspended.
Tasklet ViewScript::ShowNextFrame(std::shared_ptr<ViewScript> view) {
  co_await NextFrame();
  // A Hide during the wait clears the flag, and the view then stays hidden.
  if (view->_needShowAfterLoadComplete) view->ShowNow();
}

void ViewScript::ShowNow() {
  if (isDestoryed || !_viewGoRoot) return;
  _viewGoRoot->SetActive(true);
  OnShow();
}

// The tween starts before the scripts are called, so OnShow already finds the view at its starting
// alpha and scale. A scale time of 0 shows it at once.
void ViewScript::OnShow() {
  if (_scaleTime != 0 && _viewGoRoot) PlayEntryTween(*_viewGoRoot);
  CallScript(kManagerTable, "OnViewShow");
  CallScript("OnShow");
}

// Alpha and size are separate, and a value of 1 or more switches its part off. With alpha 0.5,
// size 0.8 and time 0.2, the view fades from 0.5 to 1 and grows from 0.8 to 1 in 0.2 seconds. Only
// the size tween has a completion callback, so a view that merely fades gets no OnTweenComplete.
void ViewScript::PlayEntryTween(Holon& root) {
  const Ease ease{_scaleEase};
  if (_scaleAlpha < 1) {
    CanvasGroup& group = *root.GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(_scaleAlpha);
    Tweens::OfProperty(group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, 1, _scaleTime)->SetEase(ease);
  }
  if (_scaleSize < 1) {
    Transform& transform = *root.GetTransform();
    transform.SetLocalScale({_scaleSize, _scaleSize, 1});
    Tweens::OfProperty(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, Vector3(1),
                       _scaleTime)
        ->SetEase(ease)
        ->OnComplete({this, &ViewScript::FinishEntryTween});
  }
}

// The root may have been destroyed while the tween ran. The scale is set to exactly 1 first, so
// that FullScreen adapts at the final size.
void ViewScript::FinishEntryTween() {
  Holon* root = _viewGoRoot.Get();
  if (!root) return;
  root->GetTransform()->SetLocalScale(Vector3(1));
  FullScreen* fullScreen = root->IsActive() ? root->GetComponentInChildren<FullScreen>() : nullptr;
  if (fullScreen) fullScreen->Adapt();
  CallScript("OnTweenComplete");
}

// Children go first, then this view's script, then the manager table. With hideNotDestory set the
// object stays and can be shown again.
void ViewScript::Hide() {
  HideChildren();
  // This also cancels a Show that is still waiting for the load or the next frame.
  _needShowAfterLoadComplete = false;
  if (_viewGoRoot) {
    CallScript("OnHide");
    CallScript(kManagerTable, "OnViewHide");
    // Checked again because the two script calls above may have destroyed the root.
    if (_viewGoRoot) _viewGoRoot->SetActive(false);
  }
  if (!hideNotDestory) Destory();
}

// If A and B are each other's child, hiding A hides B, which hides A again; the exchange then
// returns true and the loop is skipped, which ends the recursion.
void ViewScript::HideChildren() {
  // Nothing stops a script from making a view its own descendant.
  if (std::exchange(_hidingChildren, true)) return;
  // The flag is reset even if a child's Hide throws, or later calls would skip the children for
  // good.
  const ScopeExit done([this] { _hidingChildren = false; });
  for (const auto& [name, child] : Children(*_children)) child->Hide();
}

// The flag is set before any script runs, so a Show called from OnDestory, or a load finishing
// later, returns at once.
void ViewScript::Destory() {
  _parentView.reset();
  _asset.reset();
  isDestoryed = true;
  // Inactive canvases are included. They are switched off now, as the objects themselves last
  // another 0.3 seconds.
  if (_viewGoRoot) {
    for (Canvas* canvas : _viewGoRoot->GetComponentsInChildren<Canvas>(true)) canvas->SetEnabled(false);
  }
  if (Holon* placeholder = std::exchange(_placeholder, nullptr).Get()) {
    TarnExtension::HideAndDestory(*placeholder, ViewManager::kDestroyDelay);
  }
  // OnDestory is called only if the view had a root, while the manager table hears of the end in
  // either case.
  Logger::Guard("view script destory", [this] {
    if (_viewGoRoot) {
      TarnExtension::HideAndDestory(*_viewGoRoot, ViewManager::kDestroyDelay);
      CallScript("OnDestory");
    }
    CallScript(kManagerTable, "OnViewDestroy");
  });
  // Cleared after the script calls, so that OnDestory can still reach elements, params and child
  // views.
  _registry.Clear();
  _params.clear();
  _children->clear();
}

// Bundles are let go here, because the view itself lasts until Lua collects it.
void ViewScript::OnRootDestroyed() {
  ClearEvent();
  _asset.reset();
  _params.clear();
  _states.clear();
}

// Dropping the owners here expires the weak pointers that Own gave out, so bindings that hold them
// lose their functions.
void ViewScript::ClearEvent() {
  _luaFunctions.clear();
  Logger::Info("View:", _viewName, " clear click");
}

void ViewScript::Front() {
  if (Transform* root = GetViewTransformRoot()) root->SetAsLastSibling();
}

void ViewScript::Back() {
  if (Transform* root = GetViewTransformRoot()) root->SetAsFirstSibling();
}

// The Lua manager is held weakly; once it is gone, script calls do nothing.
void ViewScript::CallScript(std::string_view table, std::string_view function) {
  if (const auto scripts = _scripts.lock()) scripts->CallTableFunction(table, function, this);
}

void ViewScript::AddChildView(std::shared_ptr<ViewScript> child) {
  const std::string& name = Require(child)._viewName;
  // A duplicate name is logged but not refused: the new child takes the old one's place in the
  // map.
  if (_children->contains(name)) Logger::Error("AddChildView Error, Already Has View:", name);
  (*_children)[name] = child;
}

// Lighter than Hide: the children are not destroyed, their own children are not visited and the
// manager table is not told, so each can be shown again.
void ViewScript::HideChildViewExcept(std::string_view name) {
  for (const auto& [key, child] : Children(*_children)) {
    if (key == name) continue;
    child->CallScript("OnHide");
    child->_needShowAfterLoadComplete = false;
    if (child->_viewGoRoot) child->_viewGoRoot->SetActive(false);
  }
}

// Before the load this returns a placeholder, made on first use and inactive so that parked
// children stay unseen. Afterwards it is the element named ChildRoot, looked up on each call.
RectTransform* ViewScript::GetChildRoot() {
  if (_viewGoRoot) return Find<RectTransform>(ElementAddress::ByName("ChildRoot"));
  if (!_placeholder) {
    _placeholder = Holon::CreateRect(_viewName + "_chileRootWhenNotLoadComplete");
    _placeholder->SetActive(false);
  }
  return _placeholder->GetRectTransform();
}

// Nil removes the entry, and GetParam returns nil for a missing key, so a script sees no
// difference between the two.
void ViewScript::SetParam(std::string key, Value value) {
  if (value.IsNil()) {
    _params.erase(key);
  } else {
    _params.insert_or_assign(std::move(key), std::move(value));
  }
}

Value ViewScript::GetParam(std::string_view key) const {
  const auto found = _params.find(key);
  return found == _params.end() ? Value() : found->second;
}

// An empty key stands for all params.
void ViewScript::RemoveParam(std::string_view key) {
  if (key.empty()) {
    _params.clear();
  } else {
    _params.erase(std::string(key));
  }
}

// Keeps a function alive for the view and hands out a weak pointer. Functions are keyed by script
// id, so binding the same one to ten buttons stores it once; an empty function gives an empty
// pointer.
std::weak_ptr<const LuaFunction> ViewScript::Own(const LuaFunction& function) {
  if (!function) return {};
  std::shared_ptr<const LuaFunction>& owned = _luaFunctions[Pack(function).GetScript()->GetId()];
  if (!owned) owned = std::make_shared<const LuaFunction>(function);
  return owned;
}

}  // namespace lantern
