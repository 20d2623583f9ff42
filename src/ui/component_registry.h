// The components of one view, filed by kind and element name.
#pragma once

#include <array>
#include <cstring>
#include <vector>

#include "engine/base/string_map.h"
#include "engine/scene/holon.h"

namespace lantern {

// It keeps the names that elements had when they were filed.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  // Its recent hits point into its own filing.
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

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

  // Logs a miss. A hit allocates nothing; a name asked for again by the same characters, as a script's
  // interned string is, skips the hash of the name.
  [[gnu::always_inline]] Component* Find(const Kind& kind, std::string_view name) const {
    const Recent& recent = RecentSlot(kind, name);
    Component* component = IsHit(recent, kind, name) ? recent.component.Get() : nullptr;
    return component ? component : FindAgain(kind, name);
  }
  bool Has(const Kind& kind, std::string_view name) const;

 private:
  struct Entry {
    const Kind* kind;
    Handle<Component> component;
  };
  // An element has a handful of components, so comparing their kinds beats a map for each kind.
  using Entries = std::vector<Entry>;

  // A recent hit, found by the address of the characters that asked for it. The name itself is compared
  // too, so that characters at an address used again never give the wrong element.
  struct Recent {
    const char* characters = nullptr;
    const Kind* kind = nullptr;
    std::string_view name;  // the key in `_byName`
    const Entry* entry = nullptr;
    // The entry's, kept here so that a hit reads one record less.
    Handle<Component> component;
    uint64_t generation = 0;
  };
  static constexpr size_t kRecentCount = 64;

  static void File(Entries& entries, const Kind& kind, Component& component);
  static void Unfile(Entries& entries, const Kind& kind);
  const Entry* FindEntry(const Kind& kind, std::string_view name) const;
  Component* FindAgain(const Kind& kind, std::string_view name) const;
  Recent& RecentSlot(const Kind& kind, std::string_view name) const {
    const auto address = reinterpret_cast<uintptr_t>(name.data()) ^ reinterpret_cast<uintptr_t>(&kind);
    // Both are aligned, so their low bits say little.
    return _recent[(address >> 3 ^ address >> 11) % kRecentCount];
  }
  // Names are short, so comparing them in place beats a call: by words, the last of which may overlap the one
  // before it, so that no name ends in a loop over single characters.
  template <class Word>
  static bool AreSameWords(const char* a, const char* b) {
    Word left, right;
    std::memcpy(&left, a, sizeof(left));
    std::memcpy(&right, b, sizeof(right));
    return left == right;
  }
  static bool AreEqual(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size()) return false;
    if (size >= sizeof(uint64_t)) {
      const size_t last = size - sizeof(uint64_t);
      // Most names are of nine to sixteen characters: their first word and their last.
      if (size <= 2 * sizeof(uint64_t))
        return AreSameWords<uint64_t>(a.data(), b.data()) &&
               AreSameWords<uint64_t>(a.data() + last, b.data() + last);
      for (size_t i = 0; i + sizeof(uint64_t) < size; i += sizeof(uint64_t)) {
        if (!AreSameWords<uint64_t>(a.data() + i, b.data() + i)) return false;
      }
      return AreSameWords<uint64_t>(a.data() + last, b.data() + last);
    }
    if (size >= sizeof(uint32_t)) {
      const size_t last = size - sizeof(uint32_t);
      return AreSameWords<uint32_t>(a.data(), b.data()) &&
             AreSameWords<uint32_t>(a.data() + last, b.data() + last);
    }
    // Of one to three characters, the first, the middle and the last are all of them.
    const size_t middle = size / 2;
    return size == 0 || ((a[0] ^ b[0]) | (a[middle] ^ b[middle]) | (a[size - 1] ^ b[size - 1])) == 0;
  }
  bool IsHit(const Recent& recent, const Kind& kind, std::string_view name) const {
    return recent.generation == _generation && recent.characters == name.data() && recent.kind == &kind &&
           AreEqual(recent.name, name);
  }
  // Any change to the filing may move entries, so it forgets every recent hit.
  void Changed() { ++_generation; }
  bool HasKind(const Kind& kind) const;
  void LogMiss(const Kind& kind, std::string_view name) const;

  StringMap<Entries> _byName;
  bool _filled = false;
  uint64_t _generation = 1;
  mutable std::array<Recent, kRecentCount> _recent{};
};

}  // namespace lantern
