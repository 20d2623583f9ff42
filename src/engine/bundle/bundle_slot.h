// One entry of a loaded bundle, and the asset that it becomes on first request.
#pragma once

#include <optional>

#include "engine/bundle/bundle_contents.h"

namespace lantern {

class AssetBundle;

class BundleSlot {
 public:
  explicit BundleSlot(BundleEntry entry);

  const std::string& GetName() const { return _name; }
  // Known before the asset is made. Null for an entry that is no asset at all.
  const Kind* GetKind() const { return _kind; }
  // Null until it is made, when that failed, and once it is destroyed.
  Object* GetAsset() const { return _asset.Get(); }

  // Tries once. A failure is reported to the bundle.
  Object* Make(AssetBundle& bundle);

 private:
  std::string _fileName;
  std::string _name;
  const Kind* _kind;
  std::optional<BundleEntry::Data> _data;  // until the attempt
  Ref<Object> _asset;
};

}  // namespace lantern
