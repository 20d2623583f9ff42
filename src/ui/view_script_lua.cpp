/*
 * Describes the view class to the reflection layer, which fixes the names under which scripts
 * reach its properties, flags and methods.
 */
#include "engine/reflect/describe.h"
#include "ui/view_script.h"

namespace lantern {

// These strings are what scripts use, so renaming a C++ member is harmless while changing a string
// is not. dicNameToChildrenView hands out the shared map itself, so a script's edits reach the
// view. Its setter moves new contents into that same map and does not swap the pointer, so anyone
// already holding the map sees the new children.
const Kind& ViewScript::kKind =
    Describe<ViewScript>("ViewScript")
        .Exported()
        .Static("New", &ViewScript::Create)
        .ReadOnly("ViewName", &ViewScript::GetViewName)
        .ReadOnly("LayerType", &ViewScript::GetLayerType)
        .ReadOnly("ViewGoRoot", &ViewScript::GetViewGoRoot)
        .ReadOnly("ViewTransformRoot", &ViewScript::GetViewTransformRoot)
        .ReadOnly("Active", &ViewScript::IsActive)
        .Variable("hideNotDestory", &ViewScript::hideNotDestory)
        .Variable("isDestoryed", &ViewScript::isDestoryed)
        .Derived("ParentView", &ViewScript::GetParentView, &ViewScript::SetParentView)
        .Derived(
            "dicNameToChildrenView", [](ViewScript& view) { return view._children; },
            [](ViewScript& view, Children children) { *view._children = std::move(children); })
        .Method("Show", &ViewScript::Show)
        .Method("Hide", &ViewScript::Hide)
        .Method("SetLayerType", &ViewScript::SetLayerType)
        .Method("Front", &ViewScript::Front)
        .Method("Back", &ViewScript::Back)
        .Method("SetParentView", &ViewScript::SetParentView)
        .Method("AddChildView", &ViewScript::AddChildView)
        .Method("HideChildViewExcept", &ViewScript::HideChildViewExcept)
        .Method("GetChildRoot", &ViewScript::GetChildRoot);

}  // namespace lantern
