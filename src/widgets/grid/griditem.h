// A cell of a paged grid, which carries out the small commands that scripts send to the elements inside it.
#pragma once

#include <map>
#include <string>

#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "script/lua_function.h"

namespace lantern {

// A command is a table of texts: "holonPath" below the cell, "goComponent" ("Text", "Image" or "Holon"),
// "argName" ("text", "sprite", "SetActive" or "name") and "args". Components once found are kept by path.
class Griditem final : public Component {
 public:
  void SetItemInfo(const LuaTable& command);

  void SettextByText(std::string_view goPath, std::string_view args);
  // `args` is the atlas and the sprite, joined by ';'.
  void SetSpriteByImage(std::string_view goPath, std::string_view args);
  // `args` is "true" or "false" in any case; anything else is an error.
  void SetActive(std::string_view goPath, std::string_view args);
  void SetGoNamae(std::string_view goPath, std::string_view args);

  // The object at the path below the cell; a miss is logged.
  Holon* GetHolon(std::string_view goPath) const;
  using Component::GetHolon;
  template <class T>
  T* GetItemComponent(std::string_view goPath) const {
    Holon* holon = GetHolon(goPath);
    return holon ? holon->GetComponent<T>() : nullptr;
  }

 private:
  std::map<std::string, Handle<Text>, std::less<>> _dicKeyToText;
  std::map<std::string, Handle<Image>, std::less<>> _dicKeyToSprite;
};

}  // namespace lantern
