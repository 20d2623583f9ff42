/*
 * Shifts glyphs sideways by steps of Spacing, counted from a point that depends on the label's
 * alignment, and moves each further line down. The label's text is split into lines first, and
 * each line then covers a range of the triangle stream. The shifted corners go back into the
 * builder's own four vertices a glyph, and its triangles stay as they are.
 */
#include "widgets/text_effects/text_spacing.h"

#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

const Kind& kTextSpacingKind = Describe<TextSpacing, MeshEffect>("TextSpacing")
                                   .Field("Spacing", &TextSpacing::Spacing)
                                   .Field("LineSpacing", &TextSpacing::LineSpacing);

TextSpacing::HorizontalAligmentType AlignmentOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextSpacing::Left;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return TextSpacing::Center;
    default: return TextSpacing::Right;
  }
}

// Characters are counted as the mesh counts them, in UTF-16 units.
std::vector<int> LineLengths(std::string_view text) {
  std::vector<int> lengths;
  size_t start = 0;
  while (true) {
    const size_t feed = text.find('\n', start);
    lengths.push_back(static_cast<int>(Utf16Length(text.substr(start, feed - start))));
    if (feed == std::string_view::npos) return lengths;
    start = feed + 1;
  }
}

// The line feed that ends a line belongs to it, so every line but the last is one character longer.
std::vector<TextSpacing::Line> SplitLines(std::string_view text) {
  const std::vector<int> lengths = LineLengths(text);
  std::vector<TextSpacing::Line> lines;
  for (size_t i = 0; i < lengths.size(); ++i) {
    // For the text AB, line feed, C the ranges are 0 to 17 and 18 to 23.
    const int start = i == 0 ? 0 : lines.back().EndVertexIndex + 1;
    const bool last = i + 1 == lengths.size() && i > 0;
    lines.emplace_back(start, last ? lengths[i] : lengths[i] + 1);
  }
  return lines;
}

}  // namespace

void TextSpacing::ModifyMesh(MeshBuilder& builder) {
  if (!IsActiveAndEnabled() || builder.GetVertexCount() == 0) return;
  const Text* label = GetHolon()->GetComponent<Text>();
  if (!label) {
    EngineLog::Error("Missing Text component");
    return;
  }
  const HorizontalAligmentType alignment = AlignmentOf(label->GetAlignment());
  std::vector<UiVertex> stream = builder.GetTriangleStream();
  const std::vector<Line> lines = SplitLines(label->GetText());
  const int streamLength = static_cast<int>(stream.size());

  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // EndVertexIndex is inclusive, so AB and its feed have span 17, and 17 / 6 = 2 leaves the feed
    // out. A last line after others has no feed and the added 6 makes up for that: ABC gives 23,
    // and 23 / 6 = 3.
    const int span = line.EndVertexIndex - line.StartVertexIndex + (i + 1 == lines.size() ? 6 : 0);
    const float half = (span / 6) % 2 != 0 ? 0 : 0.5f;
    for (int j = line.StartVertexIndex; j <= line.EndVertexIndex && j < streamLength; ++j) {
      if (j < 0) continue;
      const int d = j - line.StartVertexIndex;
      float steps = 0;
      switch (alignment) {
        case Left: steps = static_cast<float>(d / 6); break;
        // Two glyphs before a feed get -0.5 and 0.5; a last line of three after other lines gets
        // -1, 0 and 1.
        case Center: steps = static_cast<float>(d / 6 - span / 12) + half; break;
        // Division rounds towards zero: with span 17 the two glyphs get -1 and 0, so the rightmost
        // stays put.
        case Right: steps = static_cast<float>((d - span) / 6 + 1); break;
      }
      UiVertex& vertex = stream[j];
      vertex.position += Vector3(Spacing * steps, -static_cast<float>(i) * LineSpacing, 0);
      // Stream places 3 and 5 repeat corners that places 2 and 0 already wrote.
      const int corner = j % 6;
      if (corner == 3 || corner == 5) continue;
      // Place 10 is corner 4 of glyph 1 and goes to vertex 1 * 4 + 3 = 7.
      const int target = (j / 6) * 4 + (corner == 4 ? 3 : corner);
      if (target < builder.GetVertexCount()) builder.SetVertex(target, vertex);
    }
  }
}

}  // namespace lantern
