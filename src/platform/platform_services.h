// What the application does to join the platform services to the layers below them, and to let go of scripts.
#pragma once

namespace lantern {

// Fills in AssetPlatform. No packaged file can be read before this.
void ConnectAssetPipeline();

// Replaces the scene object that receives the publisher's results.
void CreateSdkObject();

// For every teardown: ends the connections that scripts have left open, and drops their crash log callbacks.
void ReleaseScriptServices();

}  // namespace lantern
