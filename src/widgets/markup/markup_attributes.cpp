/*
 * Turns attribute texts into numbers, flags, colors and pivots for the code that builds and
 * updates elements. The strict readers share one check that throws on text they can't parse, while
 * the lenient ones fall back to a value or to nothing.
 */
#include "widgets/markup/markup_attributes.h"

#include <algorithm>

#include "core/tool_utils.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

// Tests whether parsing gave a result, not the result itself, so a parsed 0 or false passes. For
// x="abc" on <box>, ReadStrictInt throws: Markup <box>: x="abc" is not a whole number.
template <class Number>
Number Strict(const std::optional<Number>& number, const pugi::xml_node& element,
              const pugi::xml_attribute& attribute, std::string_view expected) {
  if (!number)
    throw Error("Markup <{}>: {}=\"{}\" is not {}", element.name(), attribute.name(), attribute.value(),
                expected);
  return *number;
}

}  // namespace

int ReadLenientInt(const pugi::xml_attribute& attribute) { return ParseInt(attribute.value()).value_or(0); }

int ReadStrictInt(const pugi::xml_node& element, const pugi::xml_attribute& attribute) {
  return Strict(ParseInt(attribute.value()), element, attribute, "a whole number");
}

float ReadStrictNumber(const pugi::xml_node& element, const pugi::xml_attribute& attribute) {
  return Strict(ParseFloat(attribute.value()), element, attribute, "a number");
}

bool ReadBoolWord(const pugi::xml_node& element, const pugi::xml_attribute& attribute) {
  return Strict(ParseBool(attribute.value()), element, attribute, "true or false");
}

bool ReadTrueFlag(const pugi::xml_attribute& attribute) { return ToLower(attribute.value()) == "true"; }

// Stricter than ReadTrueFlag: "true" and "01" are both false here. The string_view makes this a
// comparison of text; two char pointers would compare addresses.
bool ReadOneFlag(const pugi::xml_attribute& attribute) { return std::string_view(attribute.value()) == "1"; }

// "{b}Hi{/b}" becomes "<b>Hi</b>". Every brace is replaced, so a literal one can't be shown.
std::string ReadRichText(const pugi::xml_attribute& attribute) {
  std::string text = attribute.value();
  std::ranges::replace(text, '{', '<');
  std::ranges::replace(text, '}', '>');
  return text;
}

Color ReadColor(const pugi::xml_attribute& attribute) {
  return ToolUtils::GetHexColorToColor(attribute.value());
}

// The first letter picks the row, with y = 1 at the top, and the second the column, with x = 0 at
// the left: "tr" gives (1, 1). Case matters, so "TR" gives nothing.
std::optional<Vector2> ReadPivot(const pugi::xml_attribute& attribute) {
  struct Code {
    std::string_view code;
    Vector2 pivot;
  };
  static const Code kCodes[] = {{"tl", {0, 1}},    {"tc", {0.5f, 1}},    {"tr", {1, 1}},
                                {"ml", {0, 0.5f}}, {"mc", {0.5f, 0.5f}}, {"mr", {1, 0.5f}},
                                {"bl", {0, 0}},    {"bc", {0.5f, 0}},    {"br", {1, 0}}};
  const std::string_view code = attribute.value();
  for (const Code& entry : kCodes) {
    if (entry.code == code) return entry.pivot;
  }
  return std::nullopt;
}

}  // namespace lantern
