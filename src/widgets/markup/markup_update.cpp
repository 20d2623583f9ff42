// Changes the elements that markup stored on a view.
#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/engine_log.h"
#include "engine/base/number_text.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/view_script.h"
#include "widgets/markup/html_ui_helper.h"
#include "widgets/markup/markup_attributes.h"
#include "widgets/markup/markup_document.h"
#include "widgets/time_labels/auto_count_down_label.h"

namespace lantern {
namespace {

// Null once the target is destroyed.
template <class T>
T* As(const Value& target) {
  // Also null when the target is an object of another type. UpdateValue relies on this to try a
  // type and pass over attributes that don't fit.
  return dynamic_cast<T*>(target.GetObject());
}

template <class T>
T* ChildPart(Holon* holon, std::string_view childName) {
  if (!holon) return nullptr;
  Transform* child = holon->GetTransform()->Find(childName);
  return child ? child->GetHolon()->GetComponent<T>() : nullptr;
}

}  // namespace

// Visits only the top-level nodes of the text; elements nested in them are not looked up. A name
// under which the view stores nothing is skipped without a message.
void HtmlUIHelper::UpdateUI(ViewScript* script, std::string_view context, int x, int y) {
  if (!script) return Logger::Error("HtmlUIHelper UpdateUI Error! script is null");
  const ParsedMarkup parsed = ParseMarkup(context);
  if (const std::string* failure = std::get_if<std::string>(&parsed))
    return Logger::Error("xml load Error! ex:", *failure, "\n", "context:", "\n", context);
  // Holds the view until the loop ends, because UpdateValue can call into scripts, and those may
  // drop the other references to it.
  const std::shared_ptr<ViewScript> keep = script->weak_from_this().lock();
  for (const pugi::xml_node& node : std::get<0>(parsed)->children()) {
    const Value value = script->GetParam(NodeName(node));
    if (!value.IsNil()) UpdateValue(value, node, x, y);
  }
}

// Each attribute is handled on its own and in this fixed order; an absent one leaves its property
// as it is. Apart from "text", an attribute that doesn't suit the type of the target is passed
// over silently.
void HtmlUIHelper::UpdateValue(const Value& target, const pugi::xml_node& node, int x, int y) {
  // Looked up again at each step: the script that "itemId" calls may destroy the target.
  const auto holon = [&target] { return As<Holon>(target); };
  const auto component = [&target] { return As<Component>(target); };

  // The offset is added to the current position, so repeated updates add up: (10, 20) with x = 5
  // and y = -3 becomes (15, 17), and after a second update (20, 14). It applies even if the node
  // has no attributes.
  if (Holon* moved = holon()) {
    Transform& transform = *moved->GetTransform();
    transform.SetLocalPosition(transform.GetLocalPosition() + Vector3(x, y, 0));
  }
  if (const pugi::xml_attribute text = node.attribute("text")) {
    if (Text* label = As<Text>(target)) {
      label->SetText(ReadRichText(text));
    } else {
      EngineLog::Error("HtmlUIHelper.UpdateValue text Error:" + NodeText(node));
    }
  }
  // For a component the whole holon that carries it is switched. Only "true" shows it, so "1"
  // hides it.
  if (const pugi::xml_attribute visible = node.attribute("visible")) {
    if (Component* part = component()) {
      part->GetHolon()->SetActive(ReadTrueFlag(visible));
    } else if (Holon* shown = holon()) {
      shown->SetActive(ReadTrueFlag(visible));
    }
  }
  // The target may be the image itself or a holon whose child "_Icon" carries one.
  if (const pugi::xml_attribute url = node.attribute("url")) {
    Image* image = As<Image>(target);
    if (!image) image = ChildPart<Image>(holon(), "_Icon");
    if (image) ApplyImageSprite(image, url, node.attribute("atlas"));
  }
  if (const pugi::xml_attribute num = node.attribute("num")) {
    if (Text* label = ChildPart<Text>(holon(), "_Num")) label->SetText(ReadRichText(num));
  }
  // The new name is set before the call, so the script finds it already in place on the transform
  // it receives.
  if (const pugi::xml_attribute itemId = node.attribute("itemId")) {
    if (Holon* renamed = holon()) {
      renamed->SetName(itemId.value());
      if (const auto scripts = Services::luaManager)
        scripts->CallTableFunction("ScriptLogic", "OnItemIdUpdate", std::string(itemId.value()),
                                   renamed->GetTransform());
    }
  }
  if (const pugi::xml_attribute time = node.attribute("time")) {
    if (auto* countDown = As<AutoCountDownLabel>(target)) {
      // Text that is not a number is logged and leaves the countdown as it was.
      if (const auto seconds = ParseFloat(time.value())) {
        countDown->SetDeadline(*seconds);
        // A label built without a time was switched off, and would draw once and never count.
        countDown->SetEnabled(true);
        countDown->StartUpdate();
      } else {
        EngineLog::Error(std::string("AutoCountDownLabel Failed To Parse To Int") + time.value());
      }
    }
  }
  // Reads "1", not "true": itemLock="true" hides the lock.
  if (const pugi::xml_attribute itemLock = node.attribute("itemLock")) {
    if (Holon* box = holon()) {
      if (Transform* lock = box->GetTransform()->Find("_Lock"))
        lock->GetHolon()->SetActive(ReadOneFlag(itemLock));
    }
  }
  // Handled after "time", so if a node has both, the static text is the last thing the label is
  // told.
  if (const pugi::xml_attribute stopTimer = node.attribute("stopTimer")) {
    if (auto* countDown = As<AutoCountDownLabel>(target)) countDown->ShowStaticText(ReadRichText(stopTimer));
  }
  // Works on a target that is itself a Graphic; the children of a holon are not searched.
  if (const pugi::xml_attribute color = node.attribute("color")) {
    if (Graphic* graphic = As<Graphic>(target)) graphic->SetColor(ReadColor(color));
  }
}

}  // namespace lantern
