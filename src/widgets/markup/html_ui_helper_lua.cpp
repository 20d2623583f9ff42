/*
 * Exposes the markup builders and updaters of HtmlUIHelper to scripts. Scripts hold nodes and
 * attributes as MarkupNode, so the wrappers here unpack the pugixml handle and pass it to the
 * helper. They also turn the references that the builders return into pointers. The helper
 * functions that take markup as text are registered directly.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/view_script.h"
#include "widgets/markup/html_ui_helper.h"
#include "widgets/markup/markup_document.h"

namespace lantern {
namespace {

using Node = const MarkupNode&;
using Helper = HtmlUIHelper;

// Takes the eight templates one by one where the helper takes a MarkupTemplates. The braces at the
// call fill that struct by position and all eight have the same type, so a changed order of its
// fields would still compile but mix up the templates.
void CreateBox(ViewScript* view, Transform* parent, Holon* image, Holon* label, Holon* button, Holon* itemBox,
               Holon* timeLabel, Holon* inlineText, Holon* gLabel, Holon* breathingImage, Node node) {
  const MarkupTemplates templates{image,     label,      button, itemBox,
                                  timeLabel, inlineText, gLabel, breathingImage};
  Helper::CreateBox(view, parent, templates, node.node);
}

// The builders of single elements, on a node that scripts hold.
template <auto kCreate>
auto CreateOne(ViewScript* view, Transform* parent, Holon* original, Node node) {
  // The return type follows from kCreate: CreateImage gives an Image*, CreateItemBox a Holon*. The
  // pointer is never null, since it is the address of a returned reference.
  return &kCreate(view, parent, original, node.node);
}

const Kind& kHtmlUIHelperClass =
    Describe<HtmlUIHelper>("HtmlUIHelper")
        .Exported()
        .Static("CreateView", &Helper::CreateView)
        .Static("CreateBox", &CreateBox)
        .Static("CreateImage", &CreateOne<&Helper::CreateImage>)
        .Static("CreateLabel", &CreateOne<&Helper::CreateLabel>)
        .Static("CreateAButton", &CreateOne<&Helper::CreateAButton>)
        .Static("CreateTimeLabel", &CreateOne<&Helper::CreateTimeLabel>)
        .Static("CreateLinkButton", &CreateOne<&Helper::CreateLinkButton>)
        .Static("CreateItemBox", &CreateOne<&Helper::CreateItemBox>)
        .Static("CreateDeco", [](ViewScript* view, Transform* parent,
                                 Node node) { return &Helper::CreateDeco(view, parent, node.node); })
        .Static("ApplyLocalPosition",
                [](Transform& tsf, Node node) { Helper::ApplyLocalPosition(tsf, node.node); })
        .Static("ApplyImageSprite",
                [](Image* image, const MarkupNode* spriteName, const MarkupNode* atlasName) {
                  // A null name becomes an empty attribute, which the helper treats as absent: no
                  // sprite name changes nothing, no atlas name selects the default atlas.
                  Helper::ApplyImageSprite(image, spriteName ? spriteName->attribute : pugi::xml_attribute(),
                                           atlasName ? atlasName->attribute : pugi::xml_attribute());
                })
        .Static("ApplyVisible",
                [](Holon& go, const MarkupNode* node) {
                  // With a null node the element becomes active, as for markup without the
                  // attribute.
                  Helper::ApplyVisible(go, node ? node->attribute : pugi::xml_attribute());
                })
        .Static("AddParam",
                [](ViewScript* view, const MarkupNode* node, Value param) {
                  Helper::AddParam(view, node ? node->attribute : pugi::xml_attribute(), std::move(param));
                })
        .Static("UpdateUI", &Helper::UpdateUI)
        .Static("UpdateValue",
                [](Value target, Node node, int x, int y) { Helper::UpdateValue(target, node.node, x, y); });

}  // namespace
}  // namespace lantern
