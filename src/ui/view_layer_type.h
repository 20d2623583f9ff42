// The layers of the user interface, from the bottom up.
#pragma once

namespace lantern {

// A layer's value is its canvas's sort order. Begin and End have no canvas.
enum class ViewLayerType {
  Begin,
  DamageTipLayer,
  RoleNameLayer,
  MainScreenLayer,
  DefaultLayer,
  TipsLayer,
  FrontUILayer,
  AlertLayer,
  ReviveLayer,
  TopLayer,
  End,
};

}  // namespace lantern
