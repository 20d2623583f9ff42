#include "widgets/behaviours/copy_size.h"

#include "engine/reflect/describe.h"

namespace lantern {

void CopySize::OnStart() {
  if (!target || !GetRectTransform()) return SetEnabled(false);
  _self = GetRectTransform();
}

void CopySize::OnFrame() {
  if (!target || !_self) return;
  const Vector2 goal = target->GetSizeDelta();
  const Vector2 own = _self->GetSizeDelta();
  Vector2 size = own;
  switch (type) {
    case width: size.x = goal.x; break;
    case height: size.y = goal.y; break;
    case all: size = goal; break;
    default: return;
  }
  if (size == own) return;
  _self->SetSizeDelta(size);
  onResize.Invoke();
}

void CopySize::AddOnResize(const LuaFunction& func) {
  _list.push_back(func);
  onResize.AddListener([this, func] {
    const Vector2 size = _self ? _self->GetSizeDelta() : Vector2();
    if (func && !func.IsExpired()) func.Call(size.x, size.y);
  });
}

void CopySize::OnDestroy() {
  onResize.RemoveAllListeners();
  _list.clear();
}

namespace {

const Kind& kCopySizeKind = Describe<CopySize, Component>("CopySize")
                                .Exported()
                                .Field("type", &CopySize::type)
                                .Field("target", &CopySize::target)
                                .Method("AddOnResize", &CopySize::AddOnResize);

}  // namespace
}  // namespace lantern
