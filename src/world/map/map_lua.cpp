/*
 * Opens the map to scripts, which create it, give it a parent, move it and dispose it.
 */
#include "engine/reflect/describe.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "world/map/map.h"

namespace lantern {
namespace {

// Creation goes through a shared pointer, which the map's weak load answers need. Reading the
// parent gives an empty value; assigning it moves the container.
const Kind& kMapClass =
    Describe<KMap>("KMap")
        .Exported("Framework")
        .Static("New", [](int width, int height) { return std::make_shared<KMap>(width, height); })
        .Method("Init", &KMap::Init)
        .Method("Dispose", &KMap::Dispose)
        .Method("GetThumbnailTexture", &KMap::GetThumbnailTexture)
        .ReadOnly("id", &KMap::GetId)
        .ReadOnly("width", &KMap::GetWidth)
        .ReadOnly("height", &KMap::GetHeight)
        .Derived("position", &KMap::GetPosition, &KMap::SetPosition)
        .Derived(
            "parent", [](KMap&) { return Value(); }, &KMap::SetParent);

}  // namespace
}  // namespace lantern
