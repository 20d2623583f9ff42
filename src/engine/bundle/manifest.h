// Which bundles each bundle refers to.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/asset.h"

namespace lantern {

class Manifest final : public Asset {
 public:
  static const Kind& kKind;

  // Direct and indirect ones, each once, in the order listed and each before its own dependencies. None for
  // an unknown name; never the name itself.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

  // A manifest that does not go when this one's bundle does.
  Ref<Manifest> Copy() const;

 private:
  const std::vector<std::string>* FindDirect(std::string_view bundleName) const;

  std::map<std::string, std::vector<std::string>, std::less<>> _dependencies;
};

}  // namespace lantern
