/*
 * Describes a text asset's two read-only properties to reflection, and decodes the text from the
 * kept bytes anew on each call.
 */
#include "engine/bundle/text_asset.h"

#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

const Kind& kTextAssetKind = Describe<TextAsset, Asset>("TextAsset")
                                 .ReadOnly("text", &TextAsset::GetText)
                                 .ReadOnly("bytes", &TextAsset::GetBytes);

}  // namespace

std::string TextAsset::GetText() const { return DecodeTextFile(_bytes); }

}  // namespace lantern
