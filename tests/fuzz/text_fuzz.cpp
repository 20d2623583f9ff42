// Text as players and servers send it: any bytes, read as UTF-8 with or without rich-text tags, laid out and
// broken into lines in the default font under settings that the first bytes choose.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  using namespace lantern::fuzz;
  FuzzApp& app = FuzzApp::Get("");
  FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  TextGenerationSettings settings{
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
  const std::string text(input.Rest());

  TextGenerator generator;
  generator.Populate(text, settings);
  const float width = generator.GetPreferredWidth(text, settings);
  const float height = generator.GetPreferredHeight(text, settings);
  Check(std::isfinite(width) && std::isfinite(height), "a preferred size is not a number");
  for (const TextVertex& vertex : generator.Vertices()) {
    Check(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y), "a vertex is not a number");
  }
  for (const LineInfo& line : generator.Lines()) {
    Check(line.firstCharacter >= 0 && line.firstCharacter <= generator.GetCharacterCount(),
          "a line starts outside the text");
  }
  app.Finish(0);
  return 0;
}
