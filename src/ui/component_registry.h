// The components of one view, filed by kind and element name.
#pragma once

#include <vector>

#include "engine/base/string_map.h"
#include "engine/scene/holon.h"

namespace lantern {

// It keeps the names that elements had when they were filed.
class ComponentRegistry {
 public:
  // The registered kind that scripts mean by that text, or null.
  static const Kind* GetTypeByName(std::string_view name);

  // Files each component at or below `root` under every registered kind that it is. The last of a name wins.
  void Fill(Holon& root);
  // These two go by the component's exact kind.
  void Add(Component& component);
  void Remove(const Component& component);
  // The kind stays registered.
  void ClearKind(const Kind& kind);
  // No kind is registered afterwards.
  void Clear();

  // Logs a miss. A hit costs one hash of the name and allocates nothing.
  Component* Find(const Kind& kind, std::string_view name) const;
  bool Has(const Kind& kind, std::string_view name) const;

 private:
  struct Entry {
    const Kind* kind;
    Handle<Component> component;
  };
  // An element has a handful of components, so comparing their kinds beats a map for each kind.
  using Entries = std::vector<Entry>;

  static void File(Entries& entries, const Kind& kind, Component& component);
  static void Unfile(Entries& entries, const Kind& kind);
  const Entry* FindEntry(const Kind& kind, std::string_view name) const;
  bool HasKind(const Kind& kind) const;
  void LogMiss(const Kind& kind, std::string_view name) const;

  StringMap<Entries> _byName;
  bool _filled = false;
};

}  // namespace lantern
