// The cell of a recycling list, through which scripts fill it: texts, sprites and switches by path.
#pragma once

#include <map>
#include <string>

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

// A path names an element below the cell, as "Child/Grandchild". The cell indexes its images and texts
// once, on the first initCacheDic that finds any, and keeps that index when it is reused for another item.
class ScrollIndexCallback final : public Component {
 public:
  void initCacheDic();

  // Shows the text's element exactly when `msg` is not empty.
  void SetTextText(std::string_view path, std::string_view msg);
  void SetTextActive(std::string_view path, bool active);
  void SetImageSprite(std::string_view path, std::string_view atlasName, std::string_view spriteName,
                      bool setNativeSize);
  // Works on any image, in a cell or not, and shows its element.
  static void SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                             bool setNativeSize);
  // Any element below the cell, indexed or not.
  void SetRectTransformActive(std::string_view path, bool active);
  // Hides every indexed element.
  void SetEmpty();
  void SetItmeData(std::string_view iconname);

 private:
  std::string GetFullName(const Transform& currentTransform) const;
  Image* getImageByPath(std::string_view path) const;
  Text* getTextByPath(std::string_view path) const;
  void Hide(std::string_view path);

  std::map<std::string, Handle<Image>, std::less<>> _images;
  std::map<std::string, Handle<Text>, std::less<>> _texts;
  Handle<Transform> m_myTransform;
};

}  // namespace lantern
