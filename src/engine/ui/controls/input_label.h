// The visible side of an input field: the part of its text that fits the label, the caret and the selection.
#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/types.h"

namespace lantern {

class Text;

class InputLabel {
 public:
  Text* GetText() const;
  float Measure(const std::u16string& text, int axis) const;
};

}  // namespace lantern
