// Text as players and servers send it: any bytes, read as UTF-8 with or without rich-text tags, laid out and
// broken into lines in the default font under settings that the first bytes choose.
//
// A case may hold several texts, parted by kPartSeparator, each with settings of its own, as labels on one
// screen are: they are laid out together and kept, then laid out again in each of a few frames, as the
// labels would be redrawn. Each pass is timed as a frame, and all of them count against the heap of the case,
// so that texts which cost little alone but evict each other's glyphs, or pass the budget together, show.

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"

namespace lantern::fuzz {
namespace {

constexpr size_t kMostTexts = 8;
constexpr int kFrames = 3;

struct Label {
  TextGenerationSettings settings;
  std::string text;
  TextGenerator generator;
};

// A generator holds the glyphs that it shows, so a label is filled where it stays.
void FillLabel(Label& label, std::string_view part) {
  FuzzInput input(part);
  const uint8_t flags = input.Byte();
  const TextGenerationSettings settings{
      .font = Font::GetDefault(),
      .color = Color::White(),
      .fontSize = input.Byte() % 64,
      .lineSpacing = 1 + input.Byte() % 4 * 0.5f,
      .richText = (flags & 1) != 0,
      .scaleFactor = 1 + input.Byte() % 3 * 0.5f,
      .textAnchor = TextAnchor(input.Choose(9)),
      .resizeTextForBestFit = (flags & 2) != 0,
      .resizeTextMinSize = 1 + input.Byte() % 16,
      .resizeTextMaxSize = 1 + input.Byte() % 80,
      .updateBounds = (flags & 4) != 0,
      .verticalOverflow = (flags & 8) ? VerticalOverflow::Overflow : VerticalOverflow::Truncate,
      .horizontalOverflow = (flags & 16) ? HorizontalOverflow::Overflow : HorizontalOverflow::Wrap,
      .generationExtents = {float(input.Short() % 2048), float(input.Short() % 2048)},
      .pivot = {0, 1},
      .generateOutOfBounds = (flags & 32) != 0};
  label.settings = settings;
  label.text = std::string(input.Rest());
}

void CheckLayout(Label& label) {
  TextGenerator& generator = label.generator;
  const float width = generator.GetPreferredWidth(label.text, label.settings);
  const float height = generator.GetPreferredHeight(label.text, label.settings);
  Check(std::isfinite(width) && std::isfinite(height), "a preferred size is not a number");
  for (const TextVertex& vertex : generator.Vertices()) {
    Check(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y), "a vertex is not a number");
  }
  for (const LineInfo& line : generator.Lines()) {
    Check(line.firstCharacter >= 0 && line.firstCharacter <= generator.GetCharacterCount(),
          "a line starts outside the text");
  }
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  using namespace lantern::fuzz;
  FuzzApp& app = FuzzApp::Get("");
  const CaseCost cost(size);
  std::deque<Label> labels;
  for (const std::string& part : SplitParts({reinterpret_cast<const char*>(data), size}, kMostTexts)) {
    if (!part.empty() || labels.empty()) FillLabel(labels.emplace_back(), part);
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    const TimedFrame timed;
    for (Label& label : labels) label.generator.Populate(label.text, label.settings);
  }
  for (Label& label : labels) CheckLayout(label);
  app.Finish(0);
  return 0;
}
