#include "widgets/behaviours/content_size_fitter_ex.h"

#include "engine/reflect/describe.h"

namespace lantern {

void ContentSizeFitterEx::OnEnable() {
  ContentSizeFitter::OnEnable();
  GetTransform()->SetLocalScale({0, 0, 0});
  StartTasklet(SetDirtyEx(this), this);
}

Tasklet ContentSizeFitterEx::SetDirtyEx(Handle<ContentSizeFitterEx> fitter) {
  co_await EndOfFrame();
  if (!fitter) co_return;
  fitter->SetDirty();
  fitter->GetTransform()->SetLocalScale({1, 1, 1});
}

namespace {

const Kind& kFitterExKind = Describe<ContentSizeFitterEx, ContentSizeFitter>("ContentSizeFitterEx");

}  // namespace
}  // namespace lantern
