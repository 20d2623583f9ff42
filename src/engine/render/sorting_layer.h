// The named bands of the world's draw order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace lantern {

// Lower values draw first. "Default" always exists, with id 0 and value 0.
struct SortingLayer {
  std::string name;
  int id = 0;
  int value = 0;

  // Replaces the layers, back to front; "Default" comes last unless it is named. An id depends only on the
  // name.
  static void Define(std::initializer_list<std::string_view> names);
  static std::span<const SortingLayer> All();
  // Changes with each Define, so that what was worked out from the values can be kept until then.
  static uint32_t GetVersion();

  // An unknown name or id gives "Default".
  static const SortingLayer& FromName(std::string_view name);
  static const SortingLayer& FromId(int id);
};

}  // namespace lantern
