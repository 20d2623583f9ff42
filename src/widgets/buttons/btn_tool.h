// Applies a preset size to an image and a preset text to a label.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

class btnTool final : public Component {
 public:
  void ApplyShow() {
    ApplySize();
    ApplyText();
  }
  // A size of (0, 0) applies nothing.
  void ApplySize();
  // No text applies nothing; an empty one empties the label.
  void ApplyText();

  Handle<Image> image;
  Vector2 size;
  Handle<Text> text;
  std::optional<std::string> desc;
};

}  // namespace lantern
