/*
 * Parses markup into a shared pugixml document and refuses texts whose shape the builders can't
 * rely on. It also gives nodes the names under which views look up their stored values, and prints
 * them back as text.
 */
#include "widgets/markup/markup_document.h"

#include <sstream>

#include <fmt/core.h>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

constexpr int kMaxDepth = 64;

const Kind& kMarkupNodeKind = Describe<MarkupNode>("XmlNode").Opaque();

// Stops at the first node that lies too deep.
struct DepthCheck final : pugi::xml_tree_walker {
  // The root has depth 0, so 64 levels pass and a node on the 65th stops the walk. Text and
  // comments count as nodes too: text inside an element on level 64 is already too deep.
  bool for_each(pugi::xml_node&) override { return depth() < kMaxDepth; }
};

}  // namespace

// load_buffer copies the text, so the caller's buffer may go once this returns. The added options
// keep comments, declarations, processing instructions and doctypes as nodes, which the default
// parse drops.
ParsedMarkup ParseMarkup(std::string_view text) {
  auto document = std::make_shared<pugi::xml_document>();
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration |
                                pugi::parse_pi | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      document->load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
  if (!result) return fmt::format("{} at offset {}", result.description(), result.offset);
  int roots = 0;
  for (const pugi::xml_node& node : document->children()) {
    if (node.type() == pugi::node_element) ++roots;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
      return std::string("text outside the root element");
  }
  // pugixml itself accepts several top-level elements, so they are counted here.
  if (roots != 1) return fmt::format("a document has one root element, not {}", roots);
  DepthCheck check;
  if (!document->traverse(check)) return fmt::format("elements nest deeper than {}", kMaxDepth);
  return document;
}

std::string NodeName(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_comment: return "#comment";
    case pugi::node_pcdata: return "#text";
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_declaration: return "xml";
    // The value holds everything after the keyword, so only its first word is the name: "view
    // [...]" gives "view". Without a separator the whole value is taken.
    case pugi::node_doctype: {
      const std::string_view value = node.value();
      return std::string(value.substr(0, value.find_first_of(" \t\r\n[")));
    }
    default: return node.name();
  }
}

std::string NodeText(const pugi::xml_node& node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

}  // namespace lantern
