// Keeps the renderer's built-in assets alive.
#pragma once

#include "engine/base/asset.h"

namespace lantern {

void HoldUntilShutdown(Asset& asset);

// Remember the result in a Handle, and make the asset again when that reads null.
template <class T>
T* KeepUntilShutdown(const Ref<T>& asset) {
  HoldUntilShutdown(*asset);
  return asset.Get();
}

}  // namespace lantern
