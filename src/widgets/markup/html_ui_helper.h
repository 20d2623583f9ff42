// Builds panels of a view from markup text, and changes them later by the names that the markup gave them.
#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "engine/reflect/value.h"
#include "engine/scene/holon.h"

namespace lantern {

class Image;
class Text;
class ViewScript;

// The elements that markup copies, found by name directly under the view's root.
struct MarkupTemplates {
  Handle<Holon> image;
  Handle<Holon> label;
  Handle<Holon> button;
  Handle<Holon> itemBox;
  Handle<Holon> timeLabel;
  Handle<Holon> inlineText;
  Handle<Holon> gLabel;
  Handle<Holon> breathingImage;
};

// Clicks on markup buttons, links and item boxes go to the script table ScriptLogic. A failing element stops
// the build with an error; what was built before it stays.
class HtmlUIHelper {
 public:
  // Builds the children of the root "View" into the element at `parent`, a path below the view's root. A text
  // that does not parse is logged and builds nothing.
  static void CreateView(ViewScript& objScript, std::string_view parent, std::string_view context);
  // Builds every child of `node` into `parent`; a null parent puts them at the top of the scene.
  static void CreateBox(ViewScript* objScript, Transform* parent, const MarkupTemplates& templates,
                        const pugi::xml_node& node);
  static Image& CreateImage(ViewScript* objScript, Transform* parent, Holon* image,
                            const pugi::xml_node& node);
  static Text& CreateLabel(ViewScript* objScript, Transform* parent, Holon* label,
                           const pugi::xml_node& node);
  static Component& CreateAButton(ViewScript* objScript, Transform* parent, Holon* button,
                                  const pugi::xml_node& node);
  static Component& CreateTimeLabel(ViewScript* objScript, Transform* parent, Holon* timeLabel,
                                    const pugi::xml_node& node);
  static Text& CreateLinkButton(ViewScript* objScript, Transform* parent, Holon* inlineText,
                                const pugi::xml_node& node);
  static Holon& CreateItemBox(ViewScript* objScript, Transform* parent, Holon* itemBox,
                              const pugi::xml_node& node);
  static Holon& CreateDeco(ViewScript* objScript, Transform* parent, const pugi::xml_node& node);

  // "pivot", then "x" and "y".
  static void ApplyLocalPosition(Transform& tsf, const pugi::xml_node& node);
  // Nothing without a sprite name; the atlas defaults to "shareatlas.kui".
  static void ApplyImageSprite(Image* image, const pugi::xml_attribute& spriteNameNode,
                               const pugi::xml_attribute& atlasNameNode, bool setNativeSize = false);
  // Absent: active. Present: active only for "true".
  static void ApplyVisible(Holon& go, const pugi::xml_attribute& node);
  static void AddParam(ViewScript* objScript, const pugi::xml_attribute& node, Value param);

  // Applies the update text to the values that the view stores under the names of its nodes. The offset moves
  // stored scene objects only.
  static void UpdateUI(ViewScript* script, std::string_view context, int x, int y);
  static void UpdateValue(const Value& target, const pugi::xml_node& node, int x, int y);
};

}  // namespace lantern
