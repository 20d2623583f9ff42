// Builds small screens for tests and benchmarks of the UI toolkit.
#pragma once

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

// An overlay with a ray-caster.
inline Canvas* AddCanvas() {
  Holon* holon = Holon::CreateRect("Canvas");
  holon->AddComponent<GraphicRaycaster>();
  return holon->GetComponent<Canvas>();
}

// A new element with that component. `place` is measured from the parent's lower left corner.
template <class T>
T* AddElement(Component* parent, Rect place, std::string name = "Element") {
  Holon* holon = Holon::CreateRect(std::move(name), parent->GetTransform());
  holon->GetRectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, place.x, place.width);
  holon->GetRectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, place.y,
                                                           place.height);
  return holon->AddComponent<T>();
}

inline Image* AddImage(Component* parent, Rect place, Color color = Color::White(),
                       std::string name = "Image") {
  Image* image = AddElement<Image>(parent, place, std::move(name));
  image->SetColor(color);
  return image;
}

inline Text* AddLabel(Component* parent, Rect place, std::string_view text, int fontSize = 20) {
  Text* label = AddElement<Text>(parent, place, "Label");
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

}  // namespace lantern
