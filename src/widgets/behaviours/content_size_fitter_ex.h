// A content-size fitter that keeps its element out of sight for the frame in which it is enabled, and lays it
// out at that frame's end, so that the element never shows at its old size.
#pragma once

#include "engine/tasklet/tasklet.h"
#include "engine/ui/layout/content_size_fitter.h"

namespace lantern {

class ContentSizeFitterEx final : public ContentSizeFitter {
 public:
  void OnEnable() override;

 private:
  static Tasklet SetDirtyEx(Handle<ContentSizeFitterEx> fitter);
};

}  // namespace lantern
