#include "engine/render/shared_assets.h"

#include <vector>

#include "engine/base/frame.h"

namespace lantern {
namespace {

std::vector<Ref<Asset>>& Held() {
  // Never destroyed: at exit the table of objects may be gone already.
  static auto& held = *new std::vector<Ref<Asset>>;
  return held;
}

const ShutdownHook kRelease([] { Held().clear(); });

}  // namespace

void HoldUntilShutdown(Asset& asset) { Held().emplace_back(&asset); }

}  // namespace lantern
