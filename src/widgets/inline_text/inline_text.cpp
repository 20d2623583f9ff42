/*
 * Turns a label's tagged text into rich text with quads standing in for pictures, then builds its
 * mesh. With a manager present, marking the vertices dirty rewrites the text at once and refills
 * the placeholder and link lists, which store places as vertex indices. The mesh step reads the
 * laid-out positions at those indices, hands the pictures to the manager sheet by sheet and
 * measures the links. Underlines follow in the frame step, once the link boxes exist. Without a
 * manager the text keeps its tags as written.
 */
#include "widgets/inline_text/inline_text.h"

#include <charconv>

#include "core/tool_utils.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/text/unicode.h"
#include "widgets/inline_text/inline_tags.h"

namespace lantern {
namespace {

constexpr int kEmojiSheet = 1;
constexpr int kChatSheet = 2;
constexpr std::u16string_view kChatImageKind = u"200";
constexpr std::u16string_view kVoiceImage = u"201";
// Click listeners get this as the id of a voice message; a link tag that starts with [-201#
// reports the same number.
constexpr int kVoiceId = 201;

// The arguments are the name, the id and the payload, in the order OnPointerClick passes them.
const Kind& kHrefEventKind = DescribeEvent<std::string, int, std::string>("HrefClickEvent");

const Kind& kInlineTextKind = Describe<InlineText, Text>("InlineText")
                                  .Opaque()
                                  .Field("_InlineManager", &InlineText::_InlineManager)
                                  .Field("VoiceDurationOutLine", &InlineText::VoiceDurationOutLine)
                                  .Field("ChatTimeEffectColor", &InlineText::ChatTimeEffectColor)
                                  .Field("ChatTimeEffectDistance", &InlineText::ChatTimeEffectDistance);

// The digits after the minus sign, when they make a positive 32-bit number.
std::optional<int> ReadLinkId(std::u16string_view digits) {
  // Ten digits always fit in 64 bits, so the sum cannot overflow before the range check:
  // 2147483647 passes, 2147483648 does not.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char16_t digit : digits) value = value * 10 + (digit - u'0');
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// The field of a '|'-separated payload, or nothing when it has fewer.
std::optional<std::u16string_view> Field(std::u16string_view payload, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    const size_t bar = payload.find(u'|', start);
    if (bar == std::u16string_view::npos) return std::nullopt;
    start = bar + 1;
  }
  // For "5|a|1" and index 2, start moves from 0 to 2 to 4 and the result is "1". In the last field
  // find gives npos, and substr cuts the oversized length to what is left.
  return payload.substr(start, payload.find(u'|', start) - start);
}

// Widens each byte to one UTF-16 unit, which is right for ASCII only.
void Append(std::u16string& output, std::string_view ascii) { output.append(ascii.begin(), ascii.end()); }

}  // namespace

void InlineText::ActiveText() {
  SetSupportRichText(true);
  SetAlignByGeometry(true);
  // Has to come before the text is marked dirty, since the manager decides whether the tags are
  // rewritten. One that is already set is kept.
  if (!_InlineManager) _InlineManager = GetHolon()->GetComponentInParent<InlineManager>();
  SetVerticesDirty();
}

void InlineText::SetVerticesDirty() {
  Text::SetVerticesDirty();
  // Done here and not in the mesh step, so that the preferred sizes measure the new text straight
  // away.
  _OutputText = _InlineManager ? GetOutputText() : GetText();
}

void InlineText::CleanSprites() {
  if (InlineManager* manager = _InlineManager.Get()) manager->CleanSprites(*this);
}

// A match that starts inside one already applied is left as it is.
std::string InlineText::GetOutputText() {
  _SpriteInfo.clear();
  _DrawSpriteInfo.clear();
  _ListHrefInfos.clear();
  // The buffer is a member because DrawChatVoiceRedImage reads its length during the rewrite.
  std::u16string& output = _GetOutputTextBuilder;
  output.clear();
  const std::u16string text = ToUtf16(GetText());
  const InlineManager* manager = _InlineManager.Get();

  size_t copied = 0;
  const auto copyUpTo = [&](size_t end) { output.append(text, copied, end - copied); };
  for (const InlineTag& tag : FindInlineTags(text)) {
    if (tag.start < copied) continue;
    const auto& [kind, second, third, payload] = tag.groups;
    if (kind.empty()) continue;
    if (kind.front() == u'-') {
      // An emoji whose name starts with a minus sign has no colour, and stays as it is.
      const std::optional<int> id = ReadLinkId(kind.substr(1));
      // The colour check also turns away emoji names such as "-a", for which the number read above
      // means nothing.
      if (!id || third.size() != 8) continue;
      copyUpTo(tag.start);
      Append(output, "<color=#");
      output += third;
      Append(output, ">");
      const size_t start = output.size();
      output += second;
      const size_t end = output.size();
      Append(output, "</color>");
      HrefInfo& link = _ListHrefInfos.emplace_back();
      link.id = *id;
      // For "[-1#abff0000ff][x]" at the start of the text, the opening colour tag takes 17 units
      // and "ab" units 17 and 18, so the range is 68 to 74. The last character counts with only
      // its first two vertices.
      link.startIndex = static_cast<int>(start * 4);
      link.endIndex = static_cast<int>(end * 4) - 2;
      link.name = ToUtf8(second);
      link.content = ToUtf8(payload);
      // Links with id 3 get no underline but still have boxes, so they can be clicked.
      link.isAddLine = kind != u"-3";
      link.color = ToolUtils::GetHexColorToColor(ToUtf8(third));
    } else if (kind != kChatImageKind) {
      const SpriteInforGroup* group = manager ? manager->FindGroup(kEmojiSheet, ToUtf8(kind)) : nullptr;
      // An unknown sprite leaves the tag as plain text. As copied does not move, a later match
      // that overlaps this one can still apply.
      if (!group) continue;
      copyUpTo(tag.start);
      const size_t at = output.size();
      AppendQuadTag(output, *group);
      AddPlaceholder(static_cast<int>(at * 4), kEmojiSheet, *group, true, false);
    } else {
      const SpriteInforGroup* group = manager ? manager->FindGroup(kChatSheet, ToUtf8(third)) : nullptr;
      if (!group) continue;
      copyUpTo(tag.start);
      const size_t at = output.size();
      AppendQuadTag(output, *group);
      const bool voice = second == kVoiceImage;
      if (voice) {
        HrefInfo& link = _ListHrefInfos.emplace_back();
        link.id = kVoiceId;
        link.startIndex = static_cast<int>(at * 4);
        link.endIndex = static_cast<int>(output.size() * 4);
        link.name = ToUtf8(third);
        link.content = ToUtf8(payload);
        link.isAddLine = false;
        link.isVoice = true;
      } else {
        output += u' ';
      }
      AddPlaceholder(static_cast<int>(at * 4), kChatSheet, *group, true, false);
      // The third field is "1" once the message has been heard.
      if (voice && Field(payload, 2) != u"1") DrawChatVoiceRedImage(static_cast<int>(output.size() * 4));
    }
    copied = tag.start + tag.length;
  }
  output.append(text, copied);
  return ToUtf8(output);
}

// As tall as the font, and as wide as the sprite.
void InlineText::AppendQuadTag(std::u16string& output, const SpriteInforGroup& group) const {
  const int fontSize = GetFontSize();
  // The quad's width is a multiple of its height: a sprite 1.5 wide at size 24 in a font of 30
  // gives 1.2, and 1.2 times 30 is the 36 it needs.
  const float ratio = group.width * group.size / static_cast<float>(fontSize);
  Append(output, fmt::format("<quad size={} width={} />", fontSize, ratio));
}

void InlineText::AddPlaceholder(int vertexIndex, int sheet, const SpriteInforGroup& group, bool expandHeight,
                                bool nativeSize) {
  // The first sprite at an index keeps it. A picture right after an unheard voice message falls on
  // the red dot's index, and the dot stays.
  for (const auto& [index, placed] : _SpriteInfo) {
    if (index == vertexIndex) return;
  }
  SpriteTagInfo tag;
  tag._ID = sheet;
  tag._Tag = group.tag;
  tag._Size = Vector2(group.width * group.size, group.size);
  // The group must hold at least one sprite, as its first one gives the texture coordinates.
  tag._UV = QuadUv(group.listSpriteInfor.front());
  tag._IsExpandHeight = expandHeight;
  tag._IsNativeSize = nativeSize;
  _SpriteInfo.emplace_back(vertexIndex, std::move(tag));
}

// On the character that follows the voice picture, whose glyph it hides.
void InlineText::DrawChatVoiceRedImage(int) {
  const InlineManager* manager = _InlineManager.Get();
  const SpriteInforGroup* dot = manager ? manager->FindGroup(kChatSheet, "sign_chat_reddot") : nullptr;
  // The place is the output's present length, so this must run before more text is appended.
  if (dot) AddPlaceholder(static_cast<int>(_GetOutputTextBuilder.size() * 4), kChatSheet, *dot, false, true);
}

void InlineText::OnPopulateMesh(MeshBuilder& builder) {
  GlyphPins previous;
  // The old pins live in the local until this returns, by which time MeasureLinks has pinned the
  // glyphs of the new mesh.
  previous.Swap(_voiceGlyphs);
  builder.Clear();
  if (!GetFont()) return;
  const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
  TextGenerator& generator = *GetCachedTextGenerator();
  generator.Populate(_OutputText, settings);
  std::vector<TextVertex> vertices(generator.Vertices().begin(), generator.Vertices().end());
  // The generator's last four vertices are not drawn: 16 vertices give 12. The test keeps the
  // unsigned subtraction from wrapping.
  const size_t count = vertices.size() >= 4 ? vertices.size() - 4 : 0;
  const float unit = 1 / settings.GetScale();

  Vector2 snap;
  if (!vertices.empty()) {
    const Vector2 first = vertices[0].position * unit;
    // One shift, taken from the first vertex, moves the whole text onto the pixel grid and leaves
    // the spacing between glyphs alone.
    snap = PixelAdjustPoint(first) - first;
  }
  // A placeholder's own character draws no glyph.
  for (const auto& [index, tag] : _SpriteInfo) {
    if (index < 0 || static_cast<size_t>(index) + 4 > vertices.size()) continue;
    // The quad itself stays in the mesh, so the indices of later placeholders and links still fit.
    for (size_t i = 0; i < 4; ++i) vertices[index + i].uv = {};
  }

  std::vector<Vector3> positions;
  positions.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const TextVertex& vertex = vertices[i];
    const Vector3 position(vertex.position * unit + snap, 0);
    m_TempVerts[i % 4] = UiVertex{position, vertex.color, vertex.uv};
    positions.push_back(position);
    if (i % 4 == 3) builder.AddQuad(m_TempVerts);
  }

  for (auto& [index, tag] : _SpriteInfo) {
    if (index < 0 || static_cast<size_t>(index) + 4 > positions.size()) continue;
    for (size_t j = 0; j < 4; ++j) tag._Pos[j] = positions[index + j];
  }
  // The groups take copies of the tags, so the corner positions must be filled in before this.
  _DrawSpriteInfo.clear();
  for (const auto& [index, tag] : _SpriteInfo) {
    auto sheet = std::find_if(_DrawSpriteInfo.begin(), _DrawSpriteInfo.end(),
                              [id = tag._ID](const auto& entry) { return entry.first == id; });
    if (sheet == _DrawSpriteInfo.end()) sheet = _DrawSpriteInfo.insert(sheet, {tag._ID, {}});
    sheet->second.push_back(tag);
  }
  if (InlineManager* manager = _InlineManager.Get()) {
    for (const auto& [id, tags] : _DrawSpriteInfo) manager->UpdateTextInfo(id, *this, tags);
  }
  // Adds the voice digits after the text's own quads and fills the boxes that clicks and
  // underlines read.
  MeasureLinks(builder, positions);
  CanCreateUnderLines = true;
}

float InlineText::GetPreferredWidth() { return MeasureWidth(_OutputText); }

float InlineText::GetPreferredHeight() {
  const float height = MeasureHeight(_OutputText) + 2;
  InlineManager* manager = _InlineManager.Get();
  // Asking for the height can thus change the manager's layout as a side effect.
  if (manager && manager->reviseInlineManagerPreferredHeight) {
    if (RectTransform* area = manager->GetRectTransform()) {
      area->SetSizeDelta(Vector2(static_cast<float>(manager->PreferredWidth), height));
    }
  }
  return height;
}

void InlineText::OnFrame() {
  // CreateUnderLines clears the flag, so the underline objects are rebuilt once after a mesh
  // change and not every frame.
  if (CanCreateUnderLines) CreateUnderLines();
}

// The pictures stay with the manager until the view cleans them.
void InlineText::OnDestroy() {
  Text::OnDestroy();
  // Dropped before the text is emptied, so that a rewrite set off by SetText just copies the text
  // and looks up no sprites.
  _InlineManager = nullptr;
  SetText("");
  _OutputText.clear();
  _SpriteInfo.clear();
  _DrawSpriteInfo.clear();
  _ListHrefInfos.clear();
  _lines.clear();
}

}  // namespace lantern
