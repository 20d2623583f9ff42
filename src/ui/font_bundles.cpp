/*
 * Picks the font bundles out of the loaded bundles, passes their dynamic fonts to the Lua view
 * manager, and can render a block of characters into a font's texture in advance. The names
 * already handled are kept in _processedFont, so a repeated completion does nothing.
 * PrefillFontTexture is static, uses none of that state, and spreads its work over several frames.
 */
#include "ui/font_bundles.h"

#include "assets/asset.h"
#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/text_util.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

// The first extension of the unified ideographs.
constexpr char32_t kFirstPrefilled = 0x3400;
// The end is inclusive: 0x4DBF - 0x3400 + 1 is 6592 characters, which at three UTF-8 bytes each
// make a string of 19776 bytes.
constexpr char32_t kLastPrefilled = 0x4DBF;

void LogGlyphTexture(Font& font) {
  const Material* material = font.GetMaterial();
  if (!material) return;
  const Texture* texture = material->GetMainTexture();
  if (!texture) return Logger::Error("font.material.mainTexture is null");
  Logger::Info("PrefillFontTexture Font:", font.GetName(), ", textureWidth:", texture->GetWidth(),
               "textureHeight:", texture->GetHeight());
}

}  // namespace

void FontBundles::OnAssetbundleLoadComplete(std::string_view path, const KAsset* asset) {
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  const std::string name = ToLower(FileNameOf(path));
  // The insert stands last, so a failed load or another kind of bundle is not recorded, and a
  // later completion is still handled.
  if (!bundle || !name.ends_with("font.kui") || !_processedFont.insert(name).second) return;
  const Ref<Object> mainAsset = TarnExtension::GetMainAsset(*bundle);
  Font* font = mainAsset ? mainAsset->As<Font>() : nullptr;
  if (font && font->IsDynamic())
    Require(Services::luaManager).CallTableFunction("ViewManager", "LoadDynamicFont", font);
}

void FontBundles::OnDestoryAssetBundle(std::string_view path) {
  _processedFont.erase(std::string(FileNameOf(path)));
}

Tasklet FontBundles::PrefillFontTexture(Ref<Font> font) {
  const float start = Clock::RealTime();
  std::string characters;
  for (char32_t character = kFirstPrefilled; character <= kLastPrefilled; ++character)
    AppendUtf8(characters, character);
  co_await NextFrame();
  co_await NextFrame();
  font->RequestCharacters(characters);
  co_await NextFrame();
  LogGlyphTexture(*font);
  Logger::Info("PrefillFontTexture Font:", font->GetName(), " cost:", Clock::RealTime() - start, "s");
}

}  // namespace lantern
