// The link boxes, voice-message digits, underlines and link clicks of an inline-sprite text.
#include "core/tarn_extension.h"
#include "engine/scene/holon.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/shadow.h"
#include "widgets/inline_text/inline_text.h"

namespace lantern {
namespace {

// The first '|' field of a payload.
std::u16string_view FirstField(std::u16string_view payload) { return payload.substr(0, payload.find(u'|')); }

// A box that grows round the points it is given.
struct Bounds {
  explicit Bounds(Vector3 at) : min(at), max(at) {}
  void Include(Vector3 point) {
    min = Vector2(std::min(min.x, point.x), std::min(min.y, point.y));
    max = Vector2(std::max(max.x, point.x), std::max(max.y, point.y));
  }
  Vector2 Size() const { return max - min; }
  Rect ToRect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vector2 min, max;
};

}  // namespace

// A box for each line of a link: the vertices run left to right, so one that lies left of the box starts a
// new line.
void InlineText::MeasureLinks(MeshBuilder& builder, const std::vector<Vector3>& positions) {
  const auto fontSize = static_cast<float>(GetFontSize());
  const float lineHeight = fontSize * GetLineSpacing();
  for (HrefInfo& link : _ListHrefInfos) {
    link.boxes.clear();
    if (link.startIndex < 0 || static_cast<size_t>(link.startIndex) >= positions.size()) continue;
    Bounds box(positions[link.startIndex]);
    float previousMinY = 0;
    for (size_t i = link.startIndex;
         i < static_cast<size_t>(std::max(link.endIndex, 0)) && i < positions.size(); ++i) {
      const Vector3 vertex = positions[i];
      if (vertex.x < box.min.x) {
        link.boxes.push_back(box.ToRect());
        previousMinY = box.min.y;
        box = Bounds(vertex);
      } else {
        box.Include(vertex);
      }
    }
    Vector2 min = box.min;
    Vector2 size = box.Size();
    if (size.y == 0) {
      size.y = lineHeight;
      if (std::abs(min.y - previousMinY) < fontSize) min.y -= lineHeight;
    } else if (size.y < fontSize) {
      min.y -= lineHeight - size.y;
    }
    link.boxes.push_back({min.x, min.y, size.x, size.y});

    if (!link.isVoice) continue;
    float width = link.boxes[0].width;
    if (width <= 0 && link.boxes.size() >= 2) width = link.boxes[1].width;
    DrawChatTimeUnit(builder, link, width);
    LoopDrawChatTimeNum(builder, link, width * 0.5f);
    // The hit area reaches 20 further right and down.
    Rect& first = link.boxes[0];
    first = {first.x, first.y - 20, first.width + 20, first.height + 20};
  }
}

bool InlineText::FillGlyphQuad(const HrefInfo& link, std::u16string_view glyph, float width, float height,
                               bool unbounded, Vector3 offset) {
  if (link.boxes.empty()) return false;
  TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
  if (unbounded) settings.generateOutOfBounds = true;
  TextGenerator generator;
  generator.Populate(ToUtf8(glyph), settings);
  const std::span<const TextVertex> vertices = generator.Vertices();
  if (vertices.size() < 4) return false;
  _voiceGlyphs.Hold(generator.GetGlyphs());
  const Vector2 p(link.boxes[0].x, link.boxes[0].y);
  const Vector2 corners[] = {{p.x, p.y + height}, {p.x + width, p.y + height}, {p.x + width, p.y}, p};
  for (size_t i = 0; i < 4; ++i) {
    m_TempVerts[i] = UiVertex{Vector3(corners[i], 0) + offset, Color32::White(), vertices[i].uv};
  }
  return true;
}

// The seconds unit "s", right of the voice picture.
void InlineText::DrawChatTimeUnit(MeshBuilder& builder, const HrefInfo& link, float width) {
  const auto fontSize = static_cast<float>(GetFontSize());
  const InlineManager* manager = _InlineManager.Get();
  const Vector3 offset(width - (manager ? manager->YuYinSecondPosX : 0),
                       -(manager ? manager->ChatTimeOffPosY : 0), 0);
  if (FillGlyphQuad(link, u"s", fontSize - 10, fontSize - 6, true, offset)) ApplyShadowZeroAlloc(builder);
}

// The duration's digits, the last at the middle and each earlier one further left.
void InlineText::LoopDrawChatTimeNum(MeshBuilder& builder, const HrefInfo& link, float temOffset) {
  if (link.content.empty()) return;
  const std::u16string content = ToUtf16(link.content);
  const std::u16string_view digits = FirstField(content);
  const auto fontSize = static_cast<float>(GetFontSize());
  const InlineManager* manager = _InlineManager.Get();
  const float drop = manager ? manager->ChatTimeOffPosY : 0;
  const size_t count = digits.size();
  for (size_t i = count; i-- > 0;) {
    const Vector3 offset(temOffset - static_cast<float>(count - 1 - i) * (fontSize - 9), -drop, 0);
    DrawSingleChatTimeNum(builder, link, digits.substr(i, 1), offset);
  }
}

void InlineText::DrawSingleChatTimeNum(MeshBuilder& builder, const HrefInfo& link, std::u16string_view digit,
                                       Vector3 offset) {
  const auto fontSize = static_cast<float>(GetFontSize());
  if (FillGlyphQuad(link, digit, fontSize - 7, fontSize - 3, false, offset)) ApplyShadowZeroAlloc(builder);
}

// Four outline copies of the scratch quad, then the quad itself, all from the one quad moved in place.
void InlineText::ApplyShadowZeroAlloc(MeshBuilder& builder) {
  if (VoiceDurationOutLine) {
    const Color32 outline = Color32::From(ChatTimeEffectColor);
    const Color32 own = Color32::From(GetColor());
    const Vector2 d = ChatTimeEffectDistance;
    for (const Vector2 shift :
         {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) {
      for (UiVertex& vertex : m_TempVerts) {
        vertex.position += Vector3(shift, 0);
        vertex.color = outline;
      }
      builder.AddQuad(m_TempVerts);
      for (UiVertex& vertex : m_TempVerts) {
        vertex.color = own;
        vertex.position -= Vector3(shift, 0);
      }
    }
  }
  builder.AddQuad(m_TempVerts);
}

// A line of one pixel in the link's colour under each box, numbered across all links.
void InlineText::CreateUnderLines() {
  CanCreateUnderLines = false;
  ClearUnderLineChilds("underline");
  _lines.clear();
  const Shadow* outline = GetHolon()->GetComponent<Outline>();
  const std::vector<HrefInfo> links = _ListHrefInfos;
  int count = 0;
  for (const HrefInfo& link : links) {
    if (!link.isAddLine) continue;
    for (const Rect& box : link.boxes) {
      // Narrower than a pixel, or wider than any texture, there is nothing to draw.
      if (!(box.width >= 1 && box.width <= static_cast<float>(Texture::kMaxSize))) continue;
      const int width = static_cast<int>(box.width);
      Holon* line = Holon::CreateRect("underline" + std::to_string(count), GetTransform());
      Image* image = line->AddComponent<Image>();
      _lines.emplace_back(image);
      if (outline) {
        Outline* copy = line->AddComponent<Outline>();
        copy->SetEffectColor(outline->GetEffectColor());
        copy->SetEffectDistance(outline->GetEffectDistance());
        copy->SetUseGraphicAlpha(outline->GetUseGraphicAlpha());
      }
      const Ref<Texture> texture = Texture::Create(Bitmap(width, 1, Color32::From(link.color)), "underline");
      image->SetSprite(Sprite::Create(*texture, {0, 0, static_cast<float>(width), 1}, {0, 0}).Get());
      image->SetNativeSize();
      RectTransform* element = line->GetRectTransform();
      element->SetPivot({0.5f, 0.5f});
      element->SetAnchorMin({0, 1});
      element->SetAnchorMax({0, 1});
      element->SetLocalPosition({box.Center().x, box.y, 0});
      ++count;
    }
  }
}

void InlineText::ClearUnderLineChilds(std::string_view flag) {
  if (flag.empty()) return;
  std::vector<Handle<Holon>> children;
  const Transform* self = GetTransform();
  for (int i = 0; i < self->GetChildCount(); ++i) children.emplace_back(self->GetChild(i)->GetHolon());
  for (const Handle<Holon>& child : children) {
    if (!child || child->GetName().find(flag) == std::string::npos) continue;
    child->SetName(child->GetName() + "_WaitDestory");
    TarnExtension::HideAndDestory(*child, 0);
  }
}

// The first box that holds the point decides; a voice message reports its sender's mark and this text's name.
void InlineText::OnPointerClick(PointerEventData* event) {
  if (!event) return;
  const std::optional<Vector2> local =
      ScreenToLocalPoint(*GetTransform(), event->position, FindEventCamera(*GetTransform()));
  if (!local) return;
  for (const HrefInfo& link : _ListHrefInfos) {
    for (const Rect& box : link.boxes) {
      if (!box.Contains(*local)) continue;
      std::string name = link.name;
      if (link.isVoice) {
        const std::u16string content = ToUtf16(link.content);
        std::u16string_view rest = content;
        for (int field = 0; field < 3 && !rest.empty(); ++field) {
          const size_t bar = rest.find(u'|');
          rest = bar == std::u16string_view::npos ? std::u16string_view() : rest.substr(bar + 1);
        }
        name = ToUtf8(rest.substr(0, std::min<size_t>(rest.size(), 1))) + GetHolon()->GetName();
      }
      // Taken out first: a listener may destroy this text.
      const std::shared_ptr<HrefClickEvent> clicked = OnHrefClick;
      const HrefInfo hit = link;
      clicked->Invoke(name, hit.id, hit.content);
      return;
    }
  }
}

}  // namespace lantern
