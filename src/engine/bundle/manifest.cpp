/*
 * Holds the direct dependencies of each bundle, filled in through the description in kKind, and
 * derives the indirect ones by walking them depth first.
 */
#include "engine/bundle/manifest.h"

#include <set>

#include "engine/base/text_util.h"
#include "engine/reflect/describe.h"

namespace lantern {

const Kind& Manifest::kKind = Describe<Manifest, Asset>("Manifest")
                                  .Field("dependencies", &Manifest::_dependencies)
                                  .Method("GetAllDependencies", &Manifest::GetAllDependencies);

std::vector<std::string> Manifest::GetAllDependencies(std::string_view bundleName) const {
  std::vector<std::string> all;
  // Seeded with the starting name, so a cycle back to it ends there. The views point into
  // _dependencies, which must not change during the walk.
  std::set<std::string_view> seen{bundleName};
  // A stack of its own, since a downloaded manifest may hold a chain of any length.
  std::vector<std::string_view> pending;
  const auto pushDependenciesOf = [&](std::string_view name) {
    // Pushed in reverse, so the first listed is popped first: if a lists b and c, and b lists d,
    // the result is b, d, c.
    if (const auto* direct = FindDirect(name))
      pending.insert(pending.end(), direct->rbegin(), direct->rend());
  };

  pushDependenciesOf(bundleName);
  while (!pending.empty()) {
    const std::string_view name = pending.back();
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    all.emplace_back(name);
    pushDependenciesOf(name);
  }
  return all;
}

Ref<Manifest> Manifest::Copy() const {
  Ref<Manifest> copy = MakeAsset<Manifest>();
  copy->SetName(GetName());
  copy->_dependencies = _dependencies;
  return copy;
}

const std::vector<std::string>* Manifest::FindDirect(std::string_view bundleName) const {
  auto found = _dependencies.find(bundleName);
  // An exact match wins; only then is the lower-case form tried.
  if (found == _dependencies.end()) found = _dependencies.find(ToLower(bundleName));
  return found == _dependencies.end() ? nullptr : &found->second;
}

}  // namespace lantern
