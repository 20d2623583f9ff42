// Builds an object template from its JSON.
#pragma once

#include "engine/bundle/json_reader.h"
#include "engine/scene/holon.h"

namespace lantern {

// The root takes `assetName` unless the JSON names it. Throws Error, leaving nothing behind.
Ref<Holon> BuildTemplate(const std::string& assetName, const JsonReader::Json& json, JsonReader& reader);

}  // namespace lantern
