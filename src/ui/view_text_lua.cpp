// The members of a view that read and write text.
#include "core/tool_utils.h"
#include "engine/base/text_util.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/graphics/text.h"
#include "ui/addressed_member.h"
#include "ui/missing_element.h"

namespace lantern {
namespace {

// A null root is the view's. An element without a label is an error.
Text* FindLabel(const ViewScript& view, const Holon* root, std::string_view path) {
  // With a root given, the path is searched below that object and the view plays no part.
  const Transform* element =
      root ? root->GetTransform()->Find(path) : view.FindElement(ElementAddress::Direct(path));
  return element ? &Require(element->GetHolon()->GetComponent<Text>()) : nullptr;
}

// A missing element gives no value and not an empty string, so the caller can tell it from an
// empty label.
std::optional<std::string> GetHolonText(ViewScript& view, Holon* root, std::string_view path) {
  const Text* label = FindLabel(view, root, path);
  return label ? std::optional(label->GetText()) : std::nullopt;
}

void SetHolonText(ViewScript& view, Holon* root, std::string_view path, std::string_view text) {
  if (Text* label = FindLabel(view, root, path)) label->SetText(text);
}

float GetPreferredHeight(ViewScript& view, Holon* root, std::string_view path) {
  Text* label = FindLabel(view, root, path);
  return label ? label->GetPreferredHeight() : 0;
}

// The root is required here, so the path never falls back to the view's own root.
void SetHolonTextColor(ViewScript& view, Holon& root, std::string_view path, std::string_view hexColor) {
  Text* label = LogIfMissing(FindLabel(view, &root, path), "tsf==null,SetHolonTextColor");
  if (label) label->SetColor(ToolUtils::GetHexColorToColor(hexColor));
}

// Each space becomes a no-break space, so the text does not wrap between words. The label then
// holds those characters, and GetHolonText returns them as they are.
void SetUnbrokenText(Text& label, std::string_view text) { label.SetText(ReplaceAll(text, " ", "\u00A0")); }

// Replaces all options and selects one by its zero-based index. With the texts Low and High and
// shownIndex 1, the caption reads High and the value becomes 1. The caption label must exist.
void SetDropdownOptions(Dropdown& dropdown, const std::vector<std::string>& texts, int shownIndex) {
  dropdown.ClearOptions();
  dropdown.AddTextOptions(texts);
  const std::string& caption = ElementAt(texts, shownIndex);
  Require(dropdown.GetCaptionText()).SetText(caption);
  dropdown.SetValue(shownIndex);
}

std::string StringUnicode(ViewScript&, std::string_view text) {
  std::string escaped;
  for (char16_t unit : ToUtf16(text)) escaped += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
  return escaped;
}

// Functions that start with the view are registered as they are. Those that start with a Text or
// Dropdown go through ByName, which supplies the element.
const Kind& kTextMembers =
    Extend<ViewScript>()
        .Method("GetHolonText", &GetHolonText)
        .Method("SetHolonText", &SetHolonText)
        .Method("GetHolonTextRreferredHeight", &GetPreferredHeight)
        .Method("SetHolonTextColor", &SetHolonTextColor)
        .Method("SetLabelTextReplaceSpace", ByName<SetUnbrokenText>)
        .Method("SetDropdownOptions", ByName<SetDropdownOptions>)
        .Method("SetTextEditorCopy",
                [](ViewScript&, const std::string& text) { ToolUtils::TextEditorCopy(text); })
        .Method("StringUnicode", &StringUnicode);

}  // namespace
}  // namespace lantern
