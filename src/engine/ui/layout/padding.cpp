#include "engine/ui/layout/padding.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

template <int Insets::*kSide>
int GetSide(const Padding& padding) {
  return padding.GetInsets().*kSide;
}

template <int Insets::*kSide>
void SetSide(Padding& padding, int inset) {
  Insets insets = padding.GetInsets();
  insets.*kSide = inset;
  padding.SetInsets(insets);
}

const Kind& kPaddingKind = Describe<Padding>("Padding")
                               .Exported()
                               .Record()
                               .Constructor<int, int, int, int>(Defaults(0, 0, 0, 0))
                               .Property("left", &GetSide<&Insets::left>, &SetSide<&Insets::left>)
                               .Property("right", &GetSide<&Insets::right>, &SetSide<&Insets::right>)
                               .Property("top", &GetSide<&Insets::top>, &SetSide<&Insets::top>)
                               .Property("bottom", &GetSide<&Insets::bottom>, &SetSide<&Insets::bottom>);

}  // namespace
}  // namespace lantern
