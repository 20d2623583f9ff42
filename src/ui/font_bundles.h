// Hands the dynamic fonts among the UI bundles to the scripts.
#pragma once

#include <set>
#include <string>

#include "engine/tasklet/tasklet.h"
#include "engine/text/font.h"

namespace lantern {

class KAsset;

// A font bundle is a UI bundle whose name ends in "font.kui".
class FontBundles {
 public:
  // Calls the scripts' ViewManager.LoadDynamicFont, once for as long as the bundle stays loaded.
  void OnAssetbundleLoadComplete(std::string_view path, const KAsset* asset);
  void OnDestoryAssetBundle(std::string_view path);
  void Clear() { _processedFont.clear(); }

  // Renders the rarer Chinese characters ahead of their use, and logs how large the glyph texture has become.
  static Tasklet PrefillFontTexture(Ref<Font> font);

 private:
  std::set<std::string> _processedFont;
};

}  // namespace lantern
