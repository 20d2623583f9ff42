/*
 * Every accessor goes straight to the shared record, so all holders of a handle see the same
 * contents. The two setters pass their value through Kept first, since it has to outlast the call
 * that brought it.
 */
#include "assets/asset.h"

#include "assets/asset_info.h"

namespace lantern {
namespace {

// A script's text is only borrowed for the call, and an asset needs holding.
Value Kept(Value value) {
  if (value.GetShape() == Shape::Text) return Value::Text(std::string(value.GetText()));
  if (value.GetShape() == Shape::Object) return Value::Holding(value.GetObject());
  return value;
}

}  // namespace

std::string ToString(KAssetType type) {
  switch (type) {
    case KAssetType::Bundle: return "Bundle";
    case KAssetType::Audio: return "Audio";
    case KAssetType::Bytes: return "Bytes";
    case KAssetType::Text: return "Text";
    // A number cast to the enum without an enumerator lands here: 7 gives "7".
    default: return std::to_string(static_cast<int>(type));
  }
}

// The pointer is not owned by the caller and may be null. The getters below return references into
// the record, so copy whatever must outlive it.
AssetBundle* KAsset::GetAssetBundle() const { return _info->bundle.Get(); }
const std::optional<std::string>& KAsset::GetBytes() const { return _info->bytes; }
const std::optional<std::string>& KAsset::GetText() const { return _info->text; }

const Value& KAsset::GetObj() const { return _info->obj; }
void KAsset::SetObj(Value obj) { _info->obj = Kept(std::move(obj)); }
const Value& KAsset::GetDepends() const { return _info->depends; }
void KAsset::SetDepends(Value depends) { _info->depends = Kept(std::move(depends)); }

}  // namespace lantern
