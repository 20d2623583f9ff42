// Decorations: small pieces of interface, each in a bundle of its own, that are shown under other elements.
#pragma once

#include "engine/base/callback.h"
#include "engine/scene/holon.h"

namespace lantern {

class KUIDecoLoadHelper {
 public:
  // The clone is null when the bundle holds no scene object.
  using OnCreate = Callback<void(Holon* clone, Transform* parent, std::string_view category)>;

  // Replaces the parent's children named like the category with a clone of the resource, now or when it has
  // loaded. `resourceName` is a file name in the UI folder; an empty one only removes. The first
  // `keepReference` given for a resource decides whether it stays loaded while nothing shows it.
  static void ShowDeco(std::string_view resourceName, Transform& parent, const std::string& categoryName,
                       bool keepReference, OnCreate onCreate);
  // Drops the decorations that nothing shows any more, at most once a second.
  static void Update();
  static void Clear();
};

}  // namespace lantern
