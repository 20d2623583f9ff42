/*
 * Keeps one global list of layers that Define rebuilds and the lookups search from the front,
 * handing out references into it that hold only until the next Define.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>
#include <vector>

#include "engine/base/compression.h"

namespace lantern {
namespace {

const SortingLayer kDefault{"Default"};

std::vector<SortingLayer> layers{kDefault};
uint32_t version = 0;

int IdOf(std::string_view name) {
  if (name == kDefault.name) return kDefault.id;
  return static_cast<int>(Crc32(name) >> 1);
}

}  // namespace

void SortingLayer::Define(std::initializer_list<std::string_view> names) {
  // Counts back from the place of "Default" so that it gets 0: as third of four, the values are
  // -2, -1, 0, 1. Unnamed, it is found at the end, the count finishes at 0, and it is appended.
  int value = static_cast<int>(names.begin() - std::ranges::find(names, kDefault.name));
  layers.clear();
  for (std::string_view name : names) layers.push_back({std::string(name), IdOf(name), value++});
  if (value == 0) layers.push_back(kDefault);
  ++version;
}

uint32_t SortingLayer::GetVersion() { return version; }

std::span<const SortingLayer> SortingLayer::All() { return layers; }

const SortingLayer& SortingLayer::FromName(std::string_view name) {
  const auto found = std::ranges::find(layers, name, &SortingLayer::name);
  return found != layers.end() ? *found : kDefault;
}

const SortingLayer& SortingLayer::FromId(int id) {
  const auto found = std::ranges::find(layers, id, &SortingLayer::id);
  return found != layers.end() ? *found : kDefault;
}

}  // namespace lantern
