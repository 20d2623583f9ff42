#include "script/script_reader.h"

#include "engine/base/files.h"
#include "engine/base/text_util.h"
#include "engine/reflect/describe.h"
#include "script/lua_stack.h"
#include "script/qze.h"

namespace lantern {
namespace {

constexpr std::string_view kSuffix = ".lua";
constexpr std::string_view kPackFolder = "lua/";

// Described so that the loader can keep its reader in an upvalue.
const Kind& kScriptReaderKind = Describe<ScriptReader>("ScriptReader");

std::string WithSuffix(std::string_view name) {
  return fmt::format("{}{}", name, name.ends_with(kSuffix) ? "" : kSuffix);
}

std::string PackEntryOf(std::string_view name) {
  return fmt::format("{}{}", name.starts_with(kPackFolder) ? "" : kPackFolder, WithSuffix(name));
}

int LoadModule(lua_State* L) {
  const ScriptReader& reader = Require(lua::Read<ScriptReader*>(L, lua_upvalueindex(1)));
  const std::string name = ReplaceAll(lua::Read<std::string_view>(L, 1), ".", "/");
  const std::optional<std::string> source = reader.ReadFile(name);
  if (!source) {
    lua::Push(L, reader.PlacesSearched(name));
  } else if (luaL_loadbuffer(L, source->data(), source->size(), name.c_str()) != 0) {
    throw Error(lua::Read<std::string>(L, -1));
  }
  return 1;
}

}  // namespace

std::vector<std::string> ScriptReader::DiskCandidates(std::string_view name) const {
  if (name.starts_with('/')) return {WithSuffix(name)};
  std::vector<std::string> paths;
  for (const std::string& folder : _searchFolders) paths.push_back(folder + WithSuffix(name));
  return paths;
}

std::optional<std::string> ScriptReader::ReadFile(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  for (const std::string& path : DiskCandidates(name)) {
    if (auto source = ReadWholeFile(path)) return source;
  }
  return QZE::LoadFile(PackEntryOf(name));
}

std::string ScriptReader::PlacesSearched(std::string_view name) const {
  std::string account;
  for (const std::string& folder : _searchFolders) {
    account += fmt::format("\n\tno file '{}{}'", folder, WithSuffix(name));
  }
  // The pack is the one that the updater extracts into the data directory.
  return account + fmt::format("\n\tno entry '{}' in '{}lua.pk'", PackEntryOf(name), QZE::RootPath());
}

void ScriptReader::DoFile(LuaState& state, std::string_view name) const {
  if (const std::optional<std::string> source = ReadFile(name)) {
    state.RunScript(*source, name);
  } else if (!QZE::LoadScriptFile(state.Raw(), name)) {
    throw Error("cannot open {}: No such file or directory{}", name, PlacesSearched(name));
  }
}

void ScriptReader::Install(LuaState& state) const {
  lua_State* L = state.Raw();
  const lua::StackGuard guard(L);
  lua_getglobal(L, "package");
  // With these empty, the working directory cannot stand in for a checked script.
  for (const char* path : {"path", "cpath"}) {
    lua_pushliteral(L, "");
    lua_setfield(L, -2, path);
  }

  // After `package.preload`, before Lua's own loaders.
  constexpr int kPlace = 2;
  lua_getfield(L, -1, "loaders");
  for (int i = static_cast<int>(lua_objlen(L, -1)); i >= kPlace; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  lua::Push(L, std::make_shared<ScriptReader>(*this));
  lua_pushcclosure(L, &lua::Protected<&LoadModule>, 1);
  lua_rawseti(L, -2, kPlace);
}

}  // namespace lantern
