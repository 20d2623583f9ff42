// Markup texts parsed into node trees, and the nodes that scripts may hold.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include <pugixml.hpp>

namespace lantern {

// The document, or why the text is not one. Other players write these texts: a document has exactly one root
// element and nests only so deep, so that building it can recurse.
using ParsedMarkup = std::variant<std::shared_ptr<pugi::xml_document>, std::string>;
ParsedMarkup ParseMarkup(std::string_view text);

// How a node is known: the element's tag, "#comment", "#text", "#cdata-section", or "xml" for the
// declaration.
std::string NodeName(const pugi::xml_node& node);
// The node as markup text, without formatting.
std::string NodeText(const pugi::xml_node& node);

// A node or an attribute as scripts see it: opaque, and keeping its document alive.
struct MarkupNode {
  std::shared_ptr<const pugi::xml_document> document;
  pugi::xml_node node;
  pugi::xml_attribute attribute;
};

}  // namespace lantern
