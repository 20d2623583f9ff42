#include "assets/texture_sprite.h"

#include "core/logger.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/text_asset.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace lantern {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kFieldCount = 7;

const Kind& kTextureSpriteKind =
    Describe<KTextureSprite, KAssetObject>("KTextureSprite")
        .ReadOnly("texture", &KTextureSprite::GetTexture)
        .ReadOnly("alphaTexture", &KTextureSprite::GetAlphaTexture)
        .Method("GetSprite", Overload<Sprite*(int) const>(&KTextureSprite::GetSprite))
        .Method("GetSprite", Overload<Sprite*(std::string_view) const>(&KTextureSprite::GetSprite));

// From "name;x;y;width;height;pivot x;pivot y". Throws for a line or a rectangle that is no good.
Ref<Sprite> ParseSprite(std::string_view line, Texture& texture) {
  const std::vector<std::string_view> fields = Split(line, ';');
  const auto number = [&](size_t index) {
    const std::optional<float> value =
        fields.size() >= kFieldCount ? ParseFloat(fields[index]) : std::nullopt;
    if (!value) throw Error("bad index line \"{}\"", line);
    return *value;
  };

  Rect rect{number(1), number(2), number(3), number(4)};
  rect.width = std::min(rect.width, KTextureSprite::MAX_TEXTURE_SIZE - rect.x);
  rect.height = std::min(rect.height, KTextureSprite::MAX_TEXTURE_SIZE - rect.y);
  Ref<Sprite> sprite = Sprite::Create(texture, rect, {number(5), number(6)}, 1);
  sprite->SetName(std::string(fields[0]));
  return sprite;
}

}  // namespace

void KTextureSprite::Load(const std::string& name, KAsset* asset) {
  if (!asset) return;
  AssetBundle* bundle = asset->GetAssetBundle();
  if (!bundle) return Logger::Error("load texture sprite ", name, " asset bundle failed");
  const auto named = [&](std::string_view suffix) { return name + std::string(suffix); };

  _texture = bundle->Load<Texture>(named(TEXTURE_SUFFIX));
  if (!_texture) {
    return Logger::Error("load texture2d ", named(TEXTURE_SUFFIX), " failed by assetbundle ",
                         bundle->GetName());
  }
  _alphaTexture = bundle->Load<Texture>(named(ALPHA_TEXTURE_SUFFIX));
  const TextAsset* index = bundle->Load<TextAsset>(named(PARAM_SUFFIX));
  if (!index)
    return Logger::Error("load text ", named(PARAM_SUFFIX), " failed by assetbundle ", bundle->GetName());

  const std::string text = index->GetText();
  std::vector<std::string_view> lines = Split(text, kLineEnd);
  lines.pop_back();  // what follows the last line end is no sprite
  _spriteList.clear();
  _spriteDict.clear();
  for (const std::string_view line : lines) AddSprite(line);
  asset->SetObj(Pack(shared_from_this()));
}

// A line that fails keeps its place, so that the later frames keep their numbers.
void KTextureSprite::AddSprite(std::string_view line) {
  Ref<Sprite>& sprite = _spriteList.emplace_back();
  Logger::Guard("texture sprite create", [&] { sprite = ParseSprite(line, *_texture); });
  if (sprite) _spriteDict[sprite->GetName()] = sprite;
}

void KTextureSprite::Dispose() {
  _spriteDict.clear();
  for (const Ref<Sprite>& sprite : std::exchange(_spriteList, {})) DestroyNow(sprite.Get());
  DestroyNow(_texture.Get());
  DestroyNow(_alphaTexture.Get());
}

Texture* KTextureSprite::GetTexture() const { return _texture.Get(); }
Texture* KTextureSprite::GetAlphaTexture() const { return _alphaTexture.Get(); }

Sprite* KTextureSprite::GetSprite(int index) const {
  return index >= 0 && index < std::ssize(_spriteList) ? _spriteList[index].Get() : nullptr;
}

Sprite* KTextureSprite::GetSprite(std::string_view name) const {
  const auto found = _spriteDict.find(name);
  return found == _spriteDict.end() ? nullptr : found->second.Get();
}

std::shared_ptr<KTextureSprite> KAssetTextureSprite::GetTextureSprite(KAsset* asset,
                                                                      const std::string& name) {
  if (!asset) return nullptr;
  if (asset->GetObj().GetInstanceKind() == &KindOf<KTextureSprite>()) {
    return Unpack<KTextureSprite>(asset->GetObj()).shared_from_this();
  }
  auto sheet = std::make_shared<KTextureSprite>();
  sheet->Load(name, asset);
  asset->SetObj(Pack(sheet));
  return sheet;
}

}  // namespace lantern
