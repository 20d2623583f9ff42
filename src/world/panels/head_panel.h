// The panel that floats above a unit: its name, title, bars, icons, count-downs and little animations,
// reached by index through the lists that the panel's author filled.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "ui/deco_load_helper.h"

namespace lantern {

class AutoCountDownLabel;
class Canvas;
class Image;
class NVUISpriteAnimation;
class Text;

// Each indexed setter fetches its child through the matching getter, which reports a bad index or an empty
// entry on the engine's log, and does nothing more without a child.
class HeadPanel final : public Component {
 public:
  using Component::GetHolon;

  Text* GetText(int index) const;
  Image* GetImage(int index) const;
  Holon* GetHolon(int index) const;
  AutoCountDownLabel* GetAutoCountDown(int index) const;
  NVUISpriteAnimation* GetNVUISpriteAnimation(int index) const;

  void SetTextActive(int index, bool active);
  // Text and size changes lay the label's rectangle out again at once, so that callers can measure it.
  void SetLabelText(int index, std::string_view text);
  void SetLabelColor(int index, int64_t argb);
  void SetLabelSize(int index, int size);

  void SetImageActive(int index, bool active);
  // Leaves an image alone that already shows that sprite of that atlas.
  void SetImageSprite(int index, std::string_view atlasName, std::string_view spriteName, bool setNaviveSize);
  void SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                      bool setNaviveSize);
  void SetImageType(int index, int type);
  void SetImageFillMethod(int index, int method);
  void SetImageFillOrigin(int index, int origin);
  void SetImageFillAmount(int index, float amount);
  // Takes exactly a width and a height.
  void SetImageSize(int index, const std::optional<std::vector<int>>& size);
  void SetImageColor(int index, int64_t argb);

  void SetHolonActive(int index, bool active);
  // Shows first and hides afterwards, so an index in both lists ends hidden.
  void ChangeHolonsActive(const std::optional<std::vector<int>>& show,
                          const std::optional<std::vector<int>>& hide);
  // Hides all of `holons`, then shows the listed ones.
  void SetHolonsActive(const std::optional<std::vector<int>>& show);
  void SetHolonSiblingIndex(int index, int siblingIndex);
  // Takes exactly x, y and z.
  void SetHolonLocalScale(int index, const std::optional<std::vector<float>>& scale);

  void SetAutoCountDownLabelActive(int index, bool active);
  void SetAutoCountDownDateFormat(int index, int format);
  void SetAutoCountDownDeadline(int index, float seconds);
  void SetAutoCountDownPrefix(int index, std::string_view text);
  void SetAutoCountDownPostfix(int index, std::string_view text);
  void SetAutoCountDownDoneText(int index, std::string_view text);
  void SetAutoCountDownTextColor(int index, float r, float g, float b, float a);
  void ShowAutoCountDownStaticText(int index, std::string_view text);
  void ShowAutoCountDown(int index, float seconds, int format);
  void SetAutoCountDownAutoHide(int index, bool autoHide);

  // Showing an animation restarts it.
  void SetNVUISpriteAnimationActive(int index, bool active);

  void ShowDeco(std::string_view resourceName, const std::string& categoryName, bool keepReference,
                KUIDecoLoadHelper::OnCreate onCreate);

  // Both do nothing on a panel without a canvas of its own.
  void SetSortingLayerName(std::string_view layerName);
  void SetSortingOrder(int mainPartOrder);
  void SetDirty();

  Canvas* GetCanvas();

  std::string resName;
  std::vector<Handle<Text>> texts;
  std::vector<Handle<Image>> images;
  std::vector<Handle<Holon>> holons;
  std::vector<Handle<AutoCountDownLabel>> autoCountDowns;
  std::vector<Handle<NVUISpriteAnimation>> nvuiSpriteAnimations;
  int depthOffset = 0;
  bool needUpdateSortingOrder = true;

 private:
  Handle<Canvas> _canvas;
};

}  // namespace lantern
