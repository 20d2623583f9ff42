// Connects the asset pipeline to the platform services, which lie in a later layer.
#pragma once

namespace lantern {

void BindAssetPlatform();

}  // namespace lantern
