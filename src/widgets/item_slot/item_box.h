// An item slot: the icon, its marks and texts, a cool-down sweep and the decorations placed on the icon.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "ui/deco_load_helper.h"

namespace lantern {

class Image;
class Text;

// Every part may be left unset in the template, or destroyed later; operations then pass over it.
class ItemBox final : public Component {
 public:
  using OnCreate = KUIDecoLoadHelper::OnCreate;
  using OptionalText = std::optional<std::string_view>;

  void SetEmpty();
  void SetIcon(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetStrengthen(OptionalText text);
  void SetStack(OptionalText text);
  void SetRefine(OptionalText text);
  void SetLockSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetLockActive(bool active);
  void SetTitleSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetTitleActive(bool active);
  void SetUpSprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetUpActive(bool active);
  // A `left` of 0 or less empties the sweep and ends it.
  void SetCoolDown(float left, float full);
  void SetReserveImage1Sprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetReserveImage2Sprite(std::string_view atlasName, std::string_view spriteName, bool setNativeSize);
  void SetReserveImage1SpriteActive(bool active);
  void SetReserveImage2SpriteActive(bool active);
  void SetReserveText1Text(OptionalText text);
  void SetReserveText2Text(OptionalText text);
  // An empty name only removes what the category shows.
  void ShowItemQuality(std::string_view resourceName, OnCreate callback);
  void ShowUIDeco(std::string_view resourceName, const std::string& categoryName, bool keepReference,
                  OnCreate callback);
  // Nil does nothing at all; any other name also hides the lock.
  void ShowItemDjUI(OptionalText resourceName, OnCreate callback);
  void SetItem(std::string_view atlasName, std::string_view spriteName, OptionalText stack,
               OptionalText strengthen, OptionalText refine, bool isLock, bool isUp, bool setNativeSize);

  void OnFrame() override;

  Handle<Image> Icon;
  Handle<Text> Strengthen;
  Handle<Text> Stack;
  Handle<Text> Refine;
  Handle<Image> Lock;
  Handle<Image> Title;
  Handle<Image> Up;
  Handle<Image> CoolDown;
  Handle<Image> ReserveImage1;
  Handle<Image> ReserveImage2;
  Handle<Text> ReserveText1;
  Handle<Text> ReserveText2;

 private:
  float _coolDownDeadLine = 0;  // real time; 0 while no cool-down runs
  float _coolDownFullTime = 0;
};

}  // namespace lantern
