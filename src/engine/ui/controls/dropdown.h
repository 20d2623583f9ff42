// A control that shows one of several options and opens a list of them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/selectable.h"

namespace lantern {

class Text;
class Toggle;

struct DropdownOption {
  std::optional<std::string> text;
  Ref<Sprite> sprite;
};

// The template is an inactive descendant laid out as list/viewport/content/item, with a toggle on the item.
// The open list is a clone of it, named "Dropdown List": child 0 of its content is the hidden item, and a
// toggle for each option follows. Those toggles are in no group, and the drop-down hears each through an
// ordinary listener.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
 public:
  using Options = std::vector<std::shared_ptr<DropdownOption>>;

  int GetValue() const { return _value; }
  // Keeps the index within the options, and notifies on a change. Does nothing without options.
  void SetValue(int index);

  // The list itself, never null. After editing it, call RefreshShownValue.
  std::shared_ptr<Options> GetOptions() const { return _options; }
  // Throws for null.
  void SetOptions(std::shared_ptr<Options> options);
  void AddOptions(const Options& options);
  void AddTextOptions(const std::vector<std::string>& texts);
  void AddSpriteOptions(const std::vector<Ref<Sprite>>& sprites);
  // The value stays.
  void ClearOptions();
  void RefreshShownValue();

  RectTransform* GetTemplate() const { return _template.Get(); }
  void SetTemplate(RectTransform* list);
  Text* GetCaptionText() const;
  void SetCaptionText(Text* text);
  Image* GetCaptionImage() const;
  void SetCaptionImage(Image* image);
  Text* GetItemText() const;
  void SetItemText(Text* text);
  Image* GetItemImage() const;
  void SetItemImage(Image* image);

  void Show();
  // Also selects the drop-down, whether or not a list was open.
  void Hide();
  // Null while closed.
  Holon* GetOpenList() const { return _list.Get(); }

  void OnPointerClick(PointerEventData* event) override;
  void OnSubmit(BaseEventData* event) override;
  void OnCancel(BaseEventData* event) override;

  void OnCreate() override;
  void OnDisable() override;

  SharedEvent<int> onValueChanged = std::make_shared<Event<int>>();

 private:
  int ClampIndex(int index) const;
  template <class T>
  void SetPart(Handle<T>& part, T* element);
  void Pick(int index);

  std::shared_ptr<Options> _options = std::make_shared<Options>();
  int _value = 0;
  Handle<RectTransform> _template;
  Handle<Text> _captionText;
  Handle<Image> _captionImage;
  Handle<Text> _itemText;
  Handle<Image> _itemImage;
  Handle<Holon> _list;
  Handle<Holon> _blocker;
};

}  // namespace lantern
