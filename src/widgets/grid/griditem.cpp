/*
 * Carries out a script command by matching its component and argument names to one setter. The
 * setters search for the path below the cell; those for texts and images keep the component they
 * find and search again only when its handle has become empty. A path that finds no object is
 * logged, while a matched command that lacks a needed value is an error.
 */
#include "widgets/grid/griditem.h"

#include "core/logger.h"
#include "core/services.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/reflect/describe.h"
#include "ui/sprite_atlases.h"
#include "ui/view_manager.h"

namespace lantern {
namespace {

const Kind& kGriditemKind = Describe<Griditem, Component>("Griditem").Opaque();

std::string_view RequireText(const std::optional<std::string>& value, std::string_view key) {
  if (!value) throw Error("the cell command has no \"{}\"", key);
  return *value;
}

Sprite* FindSprite(std::string_view atlas, std::string_view sprite) {
  return Require(Services::viewManager).GetAtlases().TryGetSprite(atlas, sprite);
}

}  // namespace

void Griditem::SetItemInfo(const LuaTable& command) {
  const auto read = [&](std::string_view key) { return command.Get<std::optional<std::string>>(key); };
  const auto path = read("holonPath");
  const auto component = read("goComponent");
  const auto argument = read("argName");
  const auto args = read("args");
  // A command without these two names is ignored, as is a pair that matches no branch below.
  if (!component || !argument) return;

  // Texts and names may be empty, so missing args count as "" for them; a sprite or an active
  // state has no such fallback.
  if (*component == "Text" && *argument == "text") {
    SettextByText(RequireText(path, "holonPath"), args.value_or(""));
  } else if (*component == "Image" && *argument == "sprite") {
    SetSpriteByImage(RequireText(path, "holonPath"), RequireText(args, "args"));
  } else if (*component == "Holon" && *argument == "SetActive") {
    SetActive(RequireText(path, "holonPath"), RequireText(args, "args"));
  } else if (*component == "Holon" && *argument == "name") {
    SetGoNamae(RequireText(path, "holonPath"), args.value_or(""));
  }
}

void Griditem::SettextByText(std::string_view goPath, std::string_view args) {
  auto cached = _dicKeyToText.find(goPath);
  if (cached == _dicKeyToText.end() || !cached->second) {
    Text* text = GetItemComponent<Text>(goPath);
    if (!text) return Logger::Error("can not find Text:", goPath, " in ", GetHolon()->GetName(), "  ");
    // Replaces an entry whose component has since been destroyed, as well as adding a new one.
    cached = _dicKeyToText.insert_or_assign(std::string(goPath), text).first;
  }
  cached->second->SetText(args);
}

void Griditem::SetSpriteByImage(std::string_view goPath, std::string_view args) {
  // "icons;sword" gives the atlas "icons" and the sprite "sword". Both are views into `args`, so
  // they must not be kept after the call.
  const std::vector<std::string_view> names = Split(args, ';');
  const std::string_view atlas = ElementAt(names, 0);
  const std::string_view sprite = ElementAt(names, 1);

  const auto cached = _dicKeyToSprite.find(goPath);
  if (cached != _dicKeyToSprite.end() && cached->second) {
    Image& image = *cached->second;
    // Skips the atlas search when the image already shows this sprite.
    if (!SpriteAtlases::Shows(image, atlas, sprite)) image.SetSprite(FindSprite(atlas, sprite));
    return;
  }
  Image* image = GetItemComponent<Image>(goPath);
  if (!image) return;
  _dicKeyToSprite.insert_or_assign(std::string(goPath), image);
  image->SetSprite(FindSprite(atlas, sprite));
}

void Griditem::SetActive(std::string_view goPath, std::string_view args) {
  // Parsed before the path is searched, so a bad value is an error even if the path is wrong too.
  const std::optional<bool> active = ParseBool(Trim(args));
  if (!active) throw Error("\"{}\" is not a boolean", args);
  if (Holon* holon = GetHolon(goPath)) holon->SetActive(*active);
}

void Griditem::SetGoNamae(std::string_view goPath, std::string_view args) {
  // After a rename, a Text or Image already cached under the old path is still reached by that
  // path.
  if (Holon* holon = GetHolon(goPath)) holon->SetName(std::string(args));
}

Holon* Griditem::GetHolon(std::string_view goPath) const {
  const Transform* found = GetTransform()->Find(goPath);
  if (!found) Logger::Error("can not find Holon:", goPath, " by ", GetHolon()->GetName(), "  ");
  return found ? found->GetHolon() : nullptr;
}

}  // namespace lantern
