// Finds scripts by name: in the search folders first, then in the script pack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

class LuaState;

class ScriptReader {
 public:
  explicit ScriptReader(std::vector<std::string> searchFolders) : _searchFolders(std::move(searchFolders)) {}

  // "GameApp", "GameApp.lua" and "lua/GameApp.lua" name the same entry of the pack.
  std::optional<std::string> ReadFile(std::string_view name) const;
  // One "no file" line for each search folder, as Lua's own loaders write them.
  std::string PlacesSearched(std::string_view name) const;

  // Throws when there is no such script, and what the script raises.
  void DoFile(LuaState& state, std::string_view name) const;
  // Makes a copy of this reader the only way in which `require` finds a file.
  void Install(LuaState& state) const;

 private:
  std::vector<std::string> DiskCandidates(std::string_view name) const;

  std::vector<std::string> _searchFolders;  // each ends in '/'
};

}  // namespace lantern
