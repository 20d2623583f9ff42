// Bundles and packs as a resource server or a damaged cache hands them over: the archive, then every asset in
// it as the client makes it (templates and every other kind of JSON, sprite sheets, images, sounds, fonts,
// texts), then each template built into the live scene for a few frames.
//
// The first byte chooses the form. 0: the rest is the archive itself. Otherwise the rest is one entry of the
// suffix chosen, packed beside a small texture "atlas" and a text, so that a mutation of that format is not
// lost on the archive's checksums.
//
// A case may hold several bundles, parted by kPartSeparator: all are loaded, built and drawn together, so
// that bundles which each fit the content budget but pass it together show in the heap of the case.

#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_info.h"
#include "assets/texture_sprite.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/zip_archive.h"
#include "engine/render/bitmap.h"
#include "engine/render/image_file.h"
#include "engine/scene/holon.h"
#include "engine/scene/instantiate.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"

namespace lantern::fuzz {
namespace {

constexpr size_t kMostBundles = 6;
constexpr const char* kSuffixes[] = {".json", ".png", ".jpg", ".ogg", ".wav", ".ttf", ".txt", ".bytes"};

std::string Archive(FuzzInput& input) {
  const uint8_t form = input.Byte();
  if (form == 0) return std::string(input.Rest());
  const std::string suffix = kSuffixes[(form - 1) % std::size(kSuffixes)];
  static const std::string texture = EncodePng(Bitmap(16, 16, Color32{255, 0, 0, 255}));
  const std::vector<ZipEntry> entries = {
      {"main" + suffix, std::string(input.Rest())}, {"atlas.png", texture}, {"notes.txt", "notes"}};
  return MakeZip(entries);
}

// The sheet "walk" with the index given, as the frame animations load it.
void LoadSpriteSheet(std::string_view index) {
  static const std::string colour = EncodePng(Bitmap(64, 32, Color32{0, 255, 0, 255}));
  static const std::string alpha = EncodePng(Bitmap(64, 32, Color32{255, 255, 255, 128}));
  const std::vector<ZipEntry> entries = {
      {"walk_tex_rgb.png", colour}, {"walk_tex_a.png", alpha}, {"walk_txt.txt", std::string(index)}};
  const auto info = std::make_shared<KAssetInfo>(KAssetType::Bundle, "walk.ab", false);
  info->bundle = AssetBundle::LoadFromMemory("walk.ab", MakeZip(entries));
  if (const auto sheet = KAssetTextureSprite::GetTextureSprite(info->GetAsset().get(), "walk")) {
    for (int i = -1; i < 4; ++i) sheet->GetSprite(i);
    sheet->GetSprite("a");
  }
  info->Destory();
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  fuzz::FuzzApp& app = fuzz::FuzzApp::Get("");
  const fuzz::CaseCost cost(size);
  fuzz::FuzzInput input(data, size);
  if (size > 0 && data[0] == 255) {
    input.Byte();
    fuzz::LoadSpriteSheet(input.Rest());
    app.Finish(1);
    return 0;
  }
  {
    // The bundles of a case are all loaded before any is unloaded, as the views of one screen are.
    std::vector<Ref<AssetBundle>> bundles;
    for (const std::string& part : fuzz::SplitParts(input.Rest(), fuzz::kMostBundles)) {
      if (part.empty()) continue;
      fuzz::FuzzInput partInput(part);
      const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory("fuzz.kui", fuzz::Archive(partInput));
      if (!bundle) continue;
      bundles.push_back(bundle);
      // What is built stands at the top of the scene, where Finish destroys it.
      for (Object* asset : bundle->LoadAllAssets()) {
        if (auto* holon = dynamic_cast<Holon*>(asset)) Instantiate(*holon);
        // A font is only read as far as it is used, so each one draws a line of text.
        if (auto* font = dynamic_cast<Font*>(asset)) {
          TextGenerator generator;
          generator.Populate("Lantern 灯笼 <b>bold</b>", {.font = font, .fontSize = 24, .richText = true});
        }
      }
    }
    if (!bundles.empty()) app.Finish(3);
    for (const Ref<AssetBundle>& bundle : bundles) bundle->Unload(true);
  }
  app.Finish(1);
  return 0;
}
