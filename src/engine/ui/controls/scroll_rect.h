// The plain scroll view, whose content is an ordinary element.
#pragma once

#include "engine/ui/controls/scroll_view.h"

namespace lantern {

// A kind of its own, so that a lookup of scroll views does not find the lists that share the core.
class ScrollRect : public ScrollView {};

}  // namespace lantern
