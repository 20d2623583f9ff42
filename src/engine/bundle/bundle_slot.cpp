/*
 * Settles from an entry's decoded data which kind of asset it is, and builds that asset at the
 * first request. The constructor finds the kind with KindOfEntry; Make later uses the data up
 * through AssetMaker and keeps the result in _asset. Documents go through a JsonReader, whose
 * references can enter Make again for other slots, and the shared referenceChain bounds that
 * nesting.
 */
#include "engine/bundle/bundle_slot.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/scope_exit.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/json_reader.h"
#include "engine/bundle/template_builder.h"
#include "engine/bundle/text_asset.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace lantern {
namespace {

// Making an asset makes those that it refers to, inside the same call.
constexpr int kMaxReferenceChain = 32;
// Counts the calls of Make in progress over all bundles. It has no lock, so Make must stay on one
// thread.
int referenceChain = 0;

struct KindOfEntry {
  const Kind* operator()(const BundleEntry::Failure&) const { return nullptr; }
  const Kind* operator()(const BundleEntry::Text&) const { return &KindOf<TextAsset>(); }
  const Kind* operator()(const BundleEntry::FontFile&) const { return &KindOf<Font>(); }
  const Kind* operator()(const Bitmap&) const { return &KindOf<Texture>(); }
  const Kind* operator()(const AudioSamples&) const { return &KindOf<AudioClip>(); }
  const Kind* operator()(const BundleEntry::Document& document) const {
    const Kind* kind = Kind::Find(document.kind);
    // A data asset must be creatable and derive from Asset; a Holon is let through as a template.
    const bool isDataAsset = kind && kind->create && kind->IsA(KindOf<Asset>());
    return isDataAsset || kind == &KindOf<Holon>() ? kind : nullptr;
  }
};

// Moves the bytes out of the entry, so it can visit the same data only once.
struct AssetMaker {
  const std::string& name;
  const Kind* kind;
  JsonReader& reader;

  Ref<Object> operator()(BundleEntry::Failure& failure) const { throw Error(failure.message); }
  Ref<Object> operator()(BundleEntry::Text& text) const {
    return Named(MakeAsset<TextAsset>(std::move(text.bytes), std::move(text.charge)));
  }
  Ref<Object> operator()(BundleEntry::FontFile& file) const {
    return Font::FromBytes(name, std::move(file.bytes), std::move(file.charge));
  }
  Ref<Object> operator()(Bitmap& bitmap) const { return Texture::Create(std::move(bitmap), name); }
  Ref<Object> operator()(AudioSamples& samples) const { return AudioClip::Create(std::move(samples), name); }
  Ref<Object> operator()(BundleEntry::Document& document) const {
    if (!kind) throw Error("unknown kind of asset \"{}\"", document.kind);
    if (kind == &KindOf<Holon>()) return BuildTemplate(name, *document.json, reader);
    const Value created = kind->create();
    const Ref<Object> asset = Named(created.GetObject());
    // "kind" is named as an own key, since CheckKeys would otherwise look for a property of that
    // name.
    reader.Fill(created, *kind, *document.json, {"kind"});
    return asset;
  }

  Ref<Object> Named(Ref<Object> asset) const {
    asset->SetName(name);
    return asset;
  }
};

}  // namespace

// The order matters: _name is cut from _fileName, and _kind looks at the data before _data takes
// it. "icons/Star.PNG" gets the name "icons/Star".
BundleSlot::BundleSlot(BundleEntry entry)
    : _fileName(std::move(entry.fileName)),
      _name(_fileName, 0, _fileName.size() - ExtensionOf(_fileName).size()),
      _kind(std::visit(KindOfEntry(), entry.data)),
      _data(std::move(entry.data)) {}

Object* BundleSlot::Make(AssetBundle& bundle) {
  // Without data the one attempt is over, so a failed or destroyed asset is not made again.
  if (!_data) return GetAsset();
  // Taken out first, so that an asset which refers back to this one finds nothing instead of recursing.
  BundleEntry::Data data = *std::exchange(_data, std::nullopt);

  JsonReader reader(bundle, _fileName);
  ++referenceChain;
  const ScopeExit leave([] { --referenceChain; });
  try {
    // The 33rd nested call fails inside the try, so it is reported for its own asset and its
    // caller gets null.
    if (referenceChain > kMaxReferenceChain)
      throw Error("the chain of references that leads here is too long");
    _asset = std::visit(AssetMaker{_name, _kind, reader}, data);
  } catch (const std::exception& error) {
    bundle.ReportFailure(reader.Locate(error.what()));
  }
  return GetAsset();
}

}  // namespace lantern
