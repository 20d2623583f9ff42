// Bundles and packs as a resource server or a damaged cache hands them over: the archive, then every asset in
// it as the client makes it (templates and every other kind of JSON, sprite sheets, images, sounds, fonts,
// texts), then each template built into the live scene for a few frames.
//
// The first byte chooses the form. 0: the rest is the archive itself. Otherwise the rest is one entry of the
// suffix chosen, packed beside a small texture "atlas" and a text, so that a mutation of that format is not
// lost on the archive's checksums.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/zip_archive.h"
#include "engine/render/bitmap.h"
#include "engine/render/image_file.h"
#include "engine/scene/holon.h"
#include "engine/scene/instantiate.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"

namespace lantern::fuzz {
namespace {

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

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  fuzz::FuzzApp& app = fuzz::FuzzApp::Get("");
  fuzz::FuzzInput input(data, size);
  {
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory("fuzz.kui", fuzz::Archive(input));
    if (bundle) {
      // What is built stands at the top of the scene, where Finish destroys it.
      for (Object* asset : bundle->LoadAllAssets()) {
        if (auto* holon = dynamic_cast<Holon*>(asset)) Instantiate(*holon);
        // A font is only read as far as it is used, so each one draws a line of text.
        if (auto* font = dynamic_cast<Font*>(asset)) {
          TextGenerator generator;
          generator.Populate("Lantern 灯笼 <b>bold</b>", {.font = font, .fontSize = 24, .richText = true});
        }
      }
      app.Finish(3);
      bundle->Unload(true);
    }
  }
  app.Finish(1);
  return 0;
}
