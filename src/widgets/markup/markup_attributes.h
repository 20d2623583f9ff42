// How the attributes of a markup element read. An absent attribute reads as empty text.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/math/types.h"

namespace lantern {

// Any text that is not a whole number counts as 0.
int ReadLenientInt(const pugi::xml_attribute& attribute);
// These fail the build with an error that names the element and the attribute.
int ReadStrictInt(const pugi::xml_node& element, const pugi::xml_attribute& attribute);
float ReadStrictNumber(const pugi::xml_node& element, const pugi::xml_attribute& attribute);
bool ReadBoolWord(const pugi::xml_node& element, const pugi::xml_attribute& attribute);
// "true" in any case; anything else is false.
bool ReadTrueFlag(const pugi::xml_attribute& attribute);
// Exactly "1".
bool ReadOneFlag(const pugi::xml_attribute& attribute);
// Braces stand for angle brackets, so that rich-text tags fit inside an attribute.
std::string ReadRichText(const pugi::xml_attribute& attribute);
// Hex digits without '#': RRGGBB or RRGGBBAA.
Color ReadColor(const pugi::xml_attribute& attribute);
// The nine two-letter codes, such as "tl" and "mc"; anything else gives nothing.
std::optional<Vector2> ReadPivot(const pugi::xml_attribute& attribute);

}  // namespace lantern
