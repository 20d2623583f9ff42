// The members of a view that work its inline-sprite texts and their managers.
#include "core/logger.h"
#include "engine/base/engine_log.h"
#include "engine/base/text_util.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/shadow.h"
#include "ui/addressed_member.h"
#include "ui/view_handler.h"
#include "widgets/inline_text/inline_text.h"

namespace lantern {
namespace {

void SetText(InlineText& text, std::string_view value) { text.SetText(value); }

void SetUnbrokenText(InlineText& text, std::string_view value) {
  // No-break spaces keep a line from wrapping between words; "a b" is stored with U+00A0 in the
  // middle.
  text.SetText(ReplaceAll(value, " ", "\u00A0"));
}

void SetAsLink(InlineText& text, std::string_view message, int id) {
  // The id comes before the message although the parameters are the other way round: message
  // "Shop" and id 7 give [-7#Shop06FF00FF][1].
  text.SetText(fmt::format("[-{}#{}06FF00FF][1]", id, message));
}

// Each call adds one more listener; the view releases the function with its root.
void BindLinkClick(ViewScript& view, InlineText& text, const LuaFunction& function) {
  // A dead function is passed over before a handler is made for it, so the text gains no listener.
  if (!ViewHandler::IsLive(function)) return;
  text.OnHrefClick->AddListener(
      [handler = ViewHandler(view, function)](const std::string& name, int id, const std::string& content) {
        handler(name, id, content);
      });
}

void AddOutline(InlineText& text, float x, float y) {
  // One outline per object: a second call returns here and leaves the first one's distance as it
  // was.
  if (text.GetHolon()->GetComponent<Outline>()) return;
  Outline* outline = text.GetHolon()->AddComponent<Outline>();
  // The alpha of 255 is clamped: an opaque black.
  outline->SetEffectColor(Color{0, 0, 0, 255});
  outline->SetEffectDistance(Vector2(x, y));
}

void SetOutlineActive(InlineText& text, bool active) {
  if (Outline* outline = text.GetHolon()->GetComponent<Outline>()) outline->SetEnabled(active);
}

// Pins the label to its parent's left and bottom edges, then moves it by its top centre. The
// position comes last, after the edge and pivot calls that also affect placement, and the
// preferred height is read once the new width is set. A preferred height of 40 gives a y of 37.
void ChangeTextAnchor(InlineText& text, float width, float x) {
  RectTransform* element = text.GetRectTransform();
  element->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, width);
  element->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0, 0);
  element->SetPivot({0.5f, 1});
  text.SetAlignment(TextAnchor::LowerLeft);
  element->SetLocalPosition({x, text.GetPreferredHeight() - 3, 0});
}

// The height that the string would take in this label at its present width.
float MeasureHeight(ViewScript& view, std::string_view name, std::string_view value) {
  InlineText* text = view.Find<InlineText>(ElementAddress::ByName(name));
  if (!text) {
    EngineLog::Error("GetTextGeneratorPreferredWidth Error, inlineText == null");
    return 0;
  }
  // The width is the label's present one, so the string is measured as it would wrap when shown;
  // the label's own text is not touched.
  const TextGenerationSettings settings =
      text->GetGenerationSettings({text->GetRectTransform()->GetRect().width, 0});
  const std::shared_ptr<TextGenerator>& generator = text->GetCachedTextGeneratorForLayout();
  if (!generator) {
    EngineLog::Error("GetTextGeneratorPreferredWidth Error, generator == null");
    return 0;
  }
  const float pixelsPerUnit = text->GetPixelsPerUnit();
  // Guards the division below. Like the two failures above it logs and returns 0, so a script
  // cannot tell a failure from a height of 0.
  if (pixelsPerUnit == 0) {
    EngineLog::Error("GetTextGeneratorPreferredWidth Error, pixelsPerUnit == 0");
    return 0;
  }
  // The generator measures in pixels: 90 pixels at 2 pixels per unit are returned as 45.
  return generator->GetPreferredHeight(value, settings) / pixelsPerUnit;
}

// ByName, ByPath and ByOrgin wrap functions that take a component already found, so one function
// can serve several script names. MeasureHeight is registered bare because it looks up its label
// itself.
const Kind& kInlineMembers =
    Extend<ViewScript>()
        .Method("GetInlineManager", ByName<Itself<InlineManager>>)
        .Method("CleanInlineManagerAllSprites", ByName<&InlineManager::CleanAllSprites>)
        .Method("GetInlineText", ByName<Itself<InlineText>>)
        .Method("SetInlineTextText", ByName<SetText>)
        .Method("SetInlineTextTextByPath", ByPath<SetText>)
        .Method("SetInlineTextTextByOrgin", ByOrgin<SetText>)
        .Method("SetInlineTextTextReplaceSpace", ByName<SetUnbrokenText>)
        .Method("SetInlineTextAsLink", ByName<SetAsLink>)
        .Method("AddInlineTextLinkClick", ByName<BindLinkClick>)
        .Method("AddInlineTextLinkClickByOrgin", ByOrgin<BindLinkClick>)
        .Method("SetInlineVerticesDirty", ByName<&InlineText::SetVerticesDirty>)
        .Method("SetInlineAllDirty", ByName<&InlineText::SetAllDirty>)
        .Method("SetInlineActiveText", ByName<&InlineText::ActiveText>)
        .Method("CleanInlineSprites", ByName<&InlineText::CleanSprites>)
        .Method("ClearInlineTextChildsByFlag", ByName<&InlineText::ClearUnderLineChilds>)
        .Method("AddTextOutLineComponent", ByName<AddOutline>)
        .Method("IsForbidOutLineActive", ByName<SetOutlineActive>)
        .Method("ChangeTextAnchor", ByName<ChangeTextAnchor>)
        .Method("GetTextGeneratorPreferredWidth", &MeasureHeight);

}  // namespace
}  // namespace lantern
