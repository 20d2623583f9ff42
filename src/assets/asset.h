// The handle that keeps a loaded file in memory, and the callbacks that deliver it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/callback.h"
#include "engine/reflect/value.h"

namespace lantern {

class AssetBundle;
class KAsset;
class KAssetInfo;

// Audio is a bundle too, but waits in a queue of its own.
enum class KAssetType { Bundle = 0, Audio = 1, Bytes = 2, Text = 3 };

// Its name, or its number when it has none.
std::string ToString(KAssetType type);

// The asset is null when the load failed, and for a preload.
using KLoadingCallback = Callback<void(const std::string& path, const std::shared_ptr<KAsset>& asset)>;
using KAssetDestoryCallback =
    Callback<void(const std::string& path, const std::shared_ptr<KAssetInfo>& info)>;
using KGeneralCallback = Callback<void(bool succeeded)>;

// Something built from an asset that goes when the asset does. Describe it with this as its base.
class KAssetObject {
 public:
  virtual ~KAssetObject() = default;
  virtual void Dispose() = 0;
};

// All holders of one record share one handle. The record is swept 30 s after the last of them lets go. A
// restart destroys the record at once, and everything here then reads as null.
class KAsset : public std::enable_shared_from_this<KAsset> {
 public:
  explicit KAsset(std::shared_ptr<KAssetInfo> info) : _info(std::move(info)) {}

  AssetBundle* GetAssetBundle() const;
  const std::optional<std::string>& GetBytes() const;
  const std::optional<std::string>& GetText() const;

  // The record's slots. What is stored in them must not hold this handle.
  const Value& GetObj() const;
  void SetObj(Value obj);
  const Value& GetDepends() const;
  void SetDepends(Value depends);

 private:
  std::shared_ptr<KAssetInfo> _info;
};

}  // namespace lantern
