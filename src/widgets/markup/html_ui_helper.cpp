/*
 * Builds interface elements from an XML text by copying templates that lie in the view. CreateView
 * collects the templates, parses the text and hands the View element to CreateBox, which walks the
 * children in order, picks a builder by element name and calls itself for nested boxes. A typical
 * builder copies its template, applies position and attributes, then stores the result in the view
 * and sets its visibility. Clicks and item ids are reported to functions of one script table.
 * Those scripts can destroy objects in the middle of a build, so handles are tested after such
 * calls.
 */
#include "widgets/markup/html_ui_helper.h"

#include "core/lua_manager.h"
#include "core/services.h"
#include "core/tarn_extension.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "ui/deco_load_helper.h"
#include "ui/nvui_event_listener.h"
#include "ui/sprite_atlases.h"
#include "ui/view_manager.h"
#include "ui/view_script.h"
#include "widgets/markup/markup_attributes.h"
#include "widgets/markup/markup_document.h"
#include "widgets/time_labels/auto_count_down_label.h"

namespace lantern {
namespace {

constexpr std::string_view kScriptTable = "ScriptLogic";
constexpr std::string_view kDefaultAtlas = "shareatlas.kui";

template <class... Args>
void CallScriptLogic(std::string_view function, Args&&... args) {
  // With no script manager the call is dropped and the build goes on.
  if (const auto scripts = Services::luaManager)
    scripts->CallTableFunction(kScriptTable, function, std::forward<Args>(args)...);
}

// The copy of a template, placed in the container with its local values reset.
Holon& CopyInto(Transform* parent, Holon* original, std::string_view name) {
  // The template is held by a handle, which turns null once its object is destroyed; a script run
  // for an earlier element can cause that.
  if (!original) throw Error("Markup: the template \"{}\" is gone", name);
  Holon* copy = Instantiate(*original, parent);
  TarnExtension::ResetLocalValue(*copy->GetTransform());
  return *copy;
}

Holon& CreateHolder(Transform* parent, std::string name) {
  Holon* holder = Holon::Create(std::move(name), parent);
  TarnExtension::ResetLocalValue(*holder->GetTransform());
  return *holder;
}

// Returns a reference so that builders need no null tests. A throw here ends the whole build, and
// elements already made stay in the container.
template <class T>
T& RequirePart(Holon& holon, std::string_view what) {
  T* part = holon.GetComponent<T>();
  if (!part) throw Error("Markup: \"{}\" has no {}", holon.GetName(), what);
  return *part;
}

Holon& RequireChild(Holon& holon, std::string_view name) {
  Transform* child = holon.GetTransform()->Find(name);
  if (!child) throw Error("Markup: \"{}\" has no child \"{}\"", holon.GetName(), name);
  return *child->GetHolon();
}

// "url" and "atlas", then "width" and "height" or else the native size.
void ApplySpriteAndSize(Image& image, const pugi::xml_node& node, std::string_view spriteAttribute) {
  const pugi::xml_attribute width = node.attribute("width");
  const pugi::xml_attribute height = node.attribute("height");
  const bool isSized = width || height;
  const pugi::xml_attribute sprite = node.attribute(spriteAttribute.data());
  // Without a size the sprite brings its own, also when it arrives later than this call.
  HtmlUIHelper::ApplyImageSprite(&image, sprite, node.attribute("atlas"), !isSized);
  if (isSized) {
    image.GetRectTransform()->SetSizeDelta({ReadLenientInt(width), ReadLenientInt(height)});
  } else if (!sprite) {
    // With neither size nor sprite name no request is made, so the template's own sprite sets the
    // size at once.
    image.SetNativeSize();
  }
}

// A label's "width" or "height" fixes that side, which its fitter stops fitting.
void ApplyLabelSide(Text& label, const pugi::xml_node& node, const char* attributeName, int axis) {
  const pugi::xml_attribute attribute = node.attribute(attributeName);
  if (!attribute) return;
  const int size = ReadStrictInt(node, attribute);
  // The fitter is demanded only once a side is given, so labels without width and height may lack
  // one.
  ContentSizeFitter& fitter = RequirePart<ContentSizeFitter>(*label.GetHolon(), "content size fitter");
  if (axis == 0) {
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
  } else {
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::Unconstrained);
  }
  // The other side is read back and kept: a size delta of 200 by 30 with axis 0 and size 120
  // becomes 120 by 30.
  Vector2 sizeDelta = label.GetRectTransform()->GetSizeDelta();
  sizeDelta[axis] = static_cast<float>(size);
  label.GetRectTransform()->SetSizeDelta(sizeDelta);
}

// Reports the name that the object has when it is clicked.
void BindButtonClick(Holon& holon, Button& button) {
  // The listener holds a handle, not the reference, since it may outlive the object. The name is
  // read at the click, so a later renaming shows.
  button.onClick->AddListener([target = Handle<Holon>(&holon)] {
    if (target) CallScriptLogic("OnButtonClick", target->GetName());
  });
}

void AddClickAction(Holon& holon, std::function<void(Holon&)> action) {
  NVUIEventListener* relay = NVUIEventListener::Get(nullptr, holon);
  // Read before the slot is overwritten: the new action replaces the old one in the relay and
  // calls it first, so both run.
  const NVUIEventListener::Action previous = relay->GetAction(RelayEvent::Click);
  relay->SetAction(RelayEvent::Click,
                   [previous, target = Handle<Holon>(&holon), action](BaseEventData* data) {
                     if (previous) previous(data);
                     // Tested after the earlier action has run, as that action may have destroyed
                     // the object.
                     if (target) action(*target);
                   });
}

// Comes last in the builders that copy a template, so that the view's variable refers to a
// finished element and "visible" has the final word over scripts run before.
void FinishElement(ViewScript* view, Holon& holon, const pugi::xml_node& node, Value stored) {
  HtmlUIHelper::AddParam(view, node.attribute("var"), std::move(stored));
  HtmlUIHelper::ApplyVisible(holon, node.attribute("visible"));
}

Holon& StartCopy(Transform* parent, Holon* original, std::string_view name, const pugi::xml_node& node) {
  Holon& copy = CopyInto(parent, original, name);
  HtmlUIHelper::ApplyLocalPosition(*copy.GetTransform(), node);
  return copy;
}

}  // namespace

void HtmlUIHelper::CreateView(ViewScript& objScript, std::string_view parent, std::string_view context) {
  Transform* root = objScript.GetViewTransformRoot();
  if (!root) throw Error("Markup: the view \"{}\" has not loaded", objScript.GetViewName());
  // Searches the direct children alone and takes the first of that name. All eight templates must
  // exist, even if the text uses none of them.
  const auto find = [root](std::string_view name) {
    Transform* found = nullptr;
    for (Transform* child : root->Children()) {
      if (child->GetName() == name) {
        found = child;
        break;
      }
    }
    if (!found) throw Error("Markup: the view has no template \"{}\"", name);
    return Handle<Holon>(found->GetHolon());
  };
  MarkupTemplates templates;
  templates.image = find("Image");
  templates.label = find("Label");
  templates.gLabel = find("GLabel");
  templates.button = find("AButton");
  templates.itemBox = find("ItemBox");
  templates.timeLabel = find("CountDown");
  templates.inlineText = find("InlineText");
  templates.breathingImage = find("BreathingImage");

  Transform* container = parent.empty() ? root : root->Find(parent);
  const ParsedMarkup parsed = ParseMarkup(context);
  if (const std::string* failure = std::get_if<std::string>(&parsed)) {
    // Malformed XML is logged and builds nothing, whereas a wrong root element or a missing
    // template throws.
    EngineLog::Error("xml load Error! ex:" + *failure + "\ncontext:\n" + std::string(context));
    return;
  }
  // The nodes are handles into the document, so parsed has to live until CreateBox returns.
  const pugi::xml_node view = std::get<0>(parsed)->document_element();
  if (std::string_view(view.name()) != "View")
    throw Error("Markup: the root element is <{}>, not <View>", view.name());
  CreateBox(&objScript, container, templates, view);
}

void HtmlUIHelper::CreateBox(ViewScript* objScript, Transform* parent, const MarkupTemplates& templates,
                             const pugi::xml_node& node) {
  // The raw pointer cannot tell that its object is gone; the handle can. A parent that was null
  // from the start is exempt from the test in the loop.
  const Handle<Transform> container(parent);
  // Scripts that the build calls may drop the view.
  const std::shared_ptr<ViewScript> keep = objScript ? objScript->weak_from_this().lock() : nullptr;
  for (const pugi::xml_node& child : node.children()) {
    // A script called from an earlier element may have destroyed the container.
    if (parent && !container) throw Error("Markup: the container was destroyed while it was built");
    const std::string name = NodeName(child);
    if (name == "Image") {
      CreateImage(objScript, parent, templates.image.Get(), child);
    } else if (name == "BImage") {
      CreateImage(objScript, parent, templates.breathingImage.Get(), child);
    } else if (name == "Label") {
      CreateLabel(objScript, parent, templates.label.Get(), child);
    } else if (name == "GLabel") {
      CreateLabel(objScript, parent, templates.gLabel.Get(), child);
    } else if (name == "AButton") {
      CreateAButton(objScript, parent, templates.button.Get(), child);
    } else if (name == "TimerLabel") {
      CreateTimeLabel(objScript, parent, templates.timeLabel.Get(), child);
    } else if (name == "LinkButton") {
      CreateLinkButton(objScript, parent, templates.inlineText.Get(), child);
    } else if (name == "ItemBox") {
      CreateItemBox(objScript, parent, templates.itemBox.Get(), child);
    } else if (name == "Deco") {
      CreateDeco(objScript, parent, child);
    } else if (name == "Box") {
      // A box is an empty holder for its children, and x and y are not read for it. It is stored
      // and made visible or hidden before its children are built.
      Holon& box = CreateHolder(parent, "box");
      FinishElement(objScript, box, child, Value::Of(&box));
      CreateBox(objScript, box.GetTransform(), templates, child);
    } else {
      // An unknown element is logged and skipped with its children; its siblings are still built.
      EngineLog::Error("CreateUIError, Invalid Type:" + name);
    }
  }
}

Image& HtmlUIHelper::CreateImage(ViewScript* objScript, Transform* parent, Holon* image,
                                 const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, image, "Image", node);
  Image& shown = RequirePart<Image>(copy, "image");
  ApplySpriteAndSize(shown, node, "url");
  if (const pugi::xml_attribute type = node.attribute("imageType"))
    shown.SetType(static_cast<Image::Type>(ReadStrictInt(node, type)));
  if (const pugi::xml_attribute color = node.attribute("color")) shown.SetColor(ReadColor(color));
  if (const pugi::xml_attribute hit = node.attribute("raycastHit"))
    shown.SetRaycastTarget(ReadBoolWord(node, hit));
  FinishElement(objScript, copy, node, Value::Of(&shown));
  return shown;
}

Text& HtmlUIHelper::CreateLabel(ViewScript* objScript, Transform* parent, Holon* label,
                                const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, label, "Label", node);
  Text& text = RequirePart<Text>(copy, "text label");
  // Set without testing for the attribute, so the template's own text is replaced in any case.
  text.SetText(ReadRichText(node.attribute("text")));
  if (const pugi::xml_attribute size = node.attribute("size")) text.SetFontSize(ReadStrictInt(node, size));
  if (const pugi::xml_attribute color = node.attribute("color")) text.SetColor(ReadColor(color));
  // Bold and wrapping can just be switched on here; a false value leaves the template's setting.
  if (ReadTrueFlag(node.attribute("bold"))) text.SetFontStyle(FontStyle::Bold);
  if (ReadTrueFlag(node.attribute("wordWrap"))) text.SetHorizontalOverflow(HorizontalOverflow::Wrap);
  ApplyLabelSide(text, node, "width", 0);
  ApplyLabelSide(text, node, "height", 1);
  FinishElement(objScript, copy, node, Value::Of(&text));
  return text;
}

Component& HtmlUIHelper::CreateAButton(ViewScript* objScript, Transform* parent, Holon* button,
                                       const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, button, "AButton", node);
  Button& clickable = RequirePart<Button>(copy, "button");
  RequirePart<Text>(RequireChild(copy, "_Text"), "text label").SetText(ReadRichText(node.attribute("label")));
  // The skin goes to the image beside the button's target graphic, which may sit on another object
  // than the button.
  Graphic* target = clickable.GetTargetGraphic();
  Image* skin = target ? target->GetHolon()->GetComponent<Image>() : nullptr;
  if (!skin) throw Error("Markup: the button \"{}\" has no image to show", copy.GetName());
  ApplySpriteAndSize(*skin, node, "skin");
  // Without "var" the button keeps the name it was copied with and gets no listener here, so its
  // clicks are not reported.
  if (const pugi::xml_attribute var = node.attribute("var")) {
    copy.SetName(var.value());
    BindButtonClick(copy, clickable);
  }
  FinishElement(objScript, copy, node, Value::Of(&clickable));
  return clickable;
}

Component& HtmlUIHelper::CreateTimeLabel(ViewScript* objScript, Transform* parent, Holon* timeLabel,
                                         const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, timeLabel, "CountDown", node);
  AutoCountDownLabel& countDown = RequirePart<AutoCountDownLabel>(copy, "count-down label");
  const pugi::xml_attribute time = node.attribute("time");
  if (time) {
    const float seconds = ReadStrictNumber(node, time);
    if (const pugi::xml_attribute format = node.attribute("fmt")) {
      countDown.ShowCountDown(seconds, ReadStrictInt(node, format));
    } else {
      countDown.ShowCountDown(seconds, static_cast<int>(DateFormat::English_HourToSeconds));
    }
  }
  // Without a time the component is switched off, so that a count-down set up in the template does
  // not run.
  countDown.SetEnabled(static_cast<bool>(time));
  if (const pugi::xml_attribute autoHide = node.attribute("autoHide"))
    countDown.SetAutoHide(ReadOneFlag(autoHide));
  // The text is optional here, unlike in CreateLabel; without one "size" and "color" are ignored.
  if (Text* label = copy.GetComponent<Text>()) {
    if (const pugi::xml_attribute size = node.attribute("size"))
      label->SetFontSize(ReadStrictInt(node, size));
    if (const pugi::xml_attribute color = node.attribute("color")) label->SetColor(ReadColor(color));
  }
  FinishElement(objScript, copy, node, Value::Of(&countDown));
  return countDown;
}

Text& HtmlUIHelper::CreateLinkButton(ViewScript* objScript, Transform* parent, Holon* inlineText,
                                     const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, inlineText, "InlineText", node);
  // Fetched by type name and cast to Text: a missing component and one that is no Text both give
  // null, so one test covers them.
  Text* link = dynamic_cast<Text*>(copy.GetComponent("InlineText"));
  if (!link) throw Error("Markup: \"{}\" has no inline text", copy.GetName());
  link->SetText(ReadRichText(node.attribute("label")));
  if (const pugi::xml_attribute size = node.attribute("size")) link->SetFontSize(ReadStrictInt(node, size));
  if (const pugi::xml_attribute var = node.attribute("var")) {
    copy.SetName(var.value());
    AddClickAction(copy, [](Holon& clicked) { CallScriptLogic("OnButtonClick", clicked.GetName()); });
  }
  FinishElement(objScript, copy, node, Value::Of(link));
  return *link;
}

Holon& HtmlUIHelper::CreateItemBox(ViewScript* objScript, Transform* parent, Holon* itemBox,
                                   const pugi::xml_node& node) {
  Holon& copy = StartCopy(parent, itemBox, "ItemBox", node);
  RequirePart<Text>(RequireChild(copy, "_Num"), "text label").SetText(ReadRichText(node.attribute("num")));
  ApplySpriteAndSize(RequirePart<Image>(RequireChild(copy, "_Icon"), "image"), node, "url");
  // The _Num and _Icon children are required, but the lock may be missing: "itemLock" is then
  // ignored and clicks report false.
  Transform* lock = copy.GetTransform()->Find("_Lock");
  if (const pugi::xml_attribute itemLock = node.attribute("itemLock"); itemLock && lock)
    lock->GetHolon()->SetActive(ReadOneFlag(itemLock));
  if (const pugi::xml_attribute itemId = node.attribute("itemId")) {
    // Clicks report the object's name, so the item id is stored there.
    copy.SetName(itemId.value());
    AddClickAction(copy, [](Holon& clicked) {
      const Transform* shownLock = clicked.GetTransform()->Find("_Lock");
      // Read at the click, so a lock changed after the build is reported as it then stands.
      const bool locked = shownLock && shownLock->GetHolon()->IsActive();
      CallScriptLogic("OnItemBoxClick", clicked.GetName(), locked);
    });
    // Taken before the script runs, because copy would dangle if the script destroyed the box, and
    // the lines below still use it.
    const Handle<Holon> built(&copy);
    CallScriptLogic("OnItemIdUpdate", std::string(itemId.value()), copy.GetTransform());
    if (!built) throw Error("Markup: the item box \"{}\" was destroyed while it was built", itemId.value());
  }
  FinishElement(objScript, copy, node, Value::Of(&copy));
  return copy;
}

Holon& HtmlUIHelper::CreateDeco(ViewScript* objScript, Transform* parent, const pugi::xml_node& node) {
  Holon& holder = CreateHolder(parent, "DecoParent");
  ApplyLocalPosition(*holder.GetTransform(), node);
  const pugi::xml_attribute scaleX = node.attribute("scaleX");
  const pugi::xml_attribute scaleY = node.attribute("scaleY");
  if (scaleX || scaleY) {
    // A missing scale counts as 1: a scaleX of 2 alone gives (2, 1, 1).
    const float x = scaleX ? ReadStrictNumber(node, scaleX) : 1;
    const float y = scaleY ? ReadStrictNumber(node, scaleY) : 1;
    holder.GetTransform()->SetLocalScale({x, y, 1});
  }
  // Without "res" the holder stays empty, though it is still stored and returned. A missing
  // category is passed as an empty string.
  if (const pugi::xml_attribute res = node.attribute("res"))
    KUIDecoLoadHelper::ShowDeco(res.value(), *holder.GetTransform(), node.attribute("category").value(),
                                false, nullptr);
  FinishElement(objScript, holder, node, Value::Of(&holder));
  return holder;
}

void HtmlUIHelper::ApplyLocalPosition(Transform& tsf, const pugi::xml_node& node) {
  if (RectTransform* rect = tsf.AsRect()) {
    // The pivot is set first so that the position below is applied with it in place.
    if (const auto pivot = ReadPivot(node.attribute("pivot"))) rect->SetPivot(*pivot);
  }
  const pugi::xml_attribute x = node.attribute("x");
  const pugi::xml_attribute y = node.attribute("y");
  // Either coordinate is enough to set both; with neither, the position left by the reset stays.
  if (x || y)
    tsf.SetLocalPosition({static_cast<float>(ReadLenientInt(x)), static_cast<float>(ReadLenientInt(y)), 0});
}

void HtmlUIHelper::ApplyImageSprite(Image* image, const pugi::xml_attribute& spriteNameNode,
                                    const pugi::xml_attribute& atlasNameNode, bool setNativeSize) {
  if (!spriteNameNode) return;
  // The default stands in for an absent attribute; an empty "atlas" is passed on as it is.
  const std::string_view atlas = atlasNameNode ? atlasNameNode.value() : kDefaultAtlas;
  Require(Services::viewManager)
      .GetAtlases()
      .SetImageSprite(image, atlas, spriteNameNode.value(), setNativeSize);
}

void HtmlUIHelper::ApplyVisible(Holon& go, const pugi::xml_attribute& node) {
  // Also switches on copies of templates that are themselves inactive.
  go.SetActive(node ? ReadTrueFlag(node) : true);
}

void HtmlUIHelper::AddParam(ViewScript* objScript, const pugi::xml_attribute& node, Value param) {
  // Elements without "var", or built without a view, are simply not stored.
  if (objScript && node) objScript->SetParam(node.value(), std::move(param));
}

}  // namespace lantern
