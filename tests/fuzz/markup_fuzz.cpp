// Markup that other players and the server write, as HtmlUIHelper builds and updates panels from it, and the
// inline tags, links and pictures of chat lines as an inline label shows them. markup_fuzz.lua does the work
// in an open view of the real client.

#include <cstdint>
#include <string>

#include <fmt/ranges.h>

#include "assets/file_helper.h"
#include "engine/base/files.h"
#include "engine/bundle/zip_archive.h"
#include "engine/render/bitmap.h"
#include "engine/render/image_file.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"

namespace lantern::fuzz {
namespace {

// An element with a rectangle, its components and its children, as JSON.
std::string Element(std::string_view name, std::string_view components, std::string_view children = "") {
  return fmt::format(R"({{"name": "{}", "components": [{{"kind": "RectTransform"}}{}{}], "children": [{}]}})",
                     name, components.empty() ? "" : ", ", components, children);
}

std::vector<ZipEntry> Files() {
  const std::string text = R"({"kind": "Text"})";
  const std::string view = fmt::format(
      R"({{"kind": "Holon", "name": "FuzzView", "components": [{{"kind": "RectTransform"}}, {{"kind": "FullScreen"}}],
          "children": [{}]}})",
      fmt::join({Element("Image", R"({"kind": "Image"})"), Element("BreathingImage", R"({"kind": "Image"})"),
                 Element("Label",
                         text + R"(, {"kind": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 2})"),
                 Element("GLabel", text),
                 Element("AButton", R"({"kind": "Image"}, {"kind": "Button", "targetGraphic": "AButton"})",
                         Element("_Text", text)),
                 Element("ItemBox", R"({"kind": "Image"})",
                         Element("_Num", text) + ", " + Element("_Icon", R"({"kind": "Image"})") + ", " +
                             Element("_Lock", R"({"kind": "Image"})")),
                 Element("CountDown", text + R"(, {"kind": "AutoCountDownLabel", "text": "CountDown"})"),
                 Element("InlineText", R"({"kind": "InlineText"})"), Element("Panel", "")},
                ", "));
  const std::string atlas = R"({"kind": "Sprites", "texture": "shareatlas", "sprites": [
      {"name": "red", "rect": [0, 0, 8, 8]}, {"name": "btn", "rect": [8, 0, 8, 8]}]})";
  const std::vector<ZipEntry> viewBundle = {{"fuzzview.json", view}};
  const std::vector<ZipEntry> atlasBundle = {
      {"shareatlas.json", atlas}, {"shareatlas.png", EncodePng(Bitmap(16, 8, Color32{255, 0, 0, 255}))}};
  return {{KFileHelper::UI_DIR + "fuzzview.kui", MakeZip(viewBundle)},
          {KFileHelper::UI_DIR + "shareatlas.kui", MakeZip(atlasBundle)}};
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  static fuzz::FuzzApp& app = []() -> fuzz::FuzzApp& {
    fuzz::FuzzApp& started =
        fuzz::FuzzApp::Get(ReadWholeFile(FUZZ_FOLDER "/markup_fuzz.lua").value(), fuzz::Files());
    fuzz::Check(started.WaitFor("FuzzReady"), "the view of the markup cases did not open");
    return started;
  }();
  const fuzz::CaseCost cost(size);
  app.Call("FuzzCase", {reinterpret_cast<const char*>(data), size});
  app.Finish(2);
  return 0;
}
