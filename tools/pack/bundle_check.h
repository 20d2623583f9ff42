// Tries bundles with the engine's own loader, so that what passes here loads in the game.
#pragma once

#include <map>
#include <set>
#include <string>

#include "pack/content.h"

namespace lantern {

// The names of the bundles that each UI bundle refers to.
using Dependencies = std::map<std::string, std::set<std::string>>;

// Makes every asset of every bundle among the files. Throws an Error that lists the faults, one a line.
Dependencies CheckBundles(const FileSet& files);

}  // namespace lantern
