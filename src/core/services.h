// Where every subsystem finds the shared services and the settings. GameApp fills them in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/string_map.h"
#include "engine/scene/component.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

class KAssetBundleLoader;
class KAssetCache;
class KAssetLoader;
class KAudioManager;
class KScene;
class KUpdater;
class LuaManager;
class MobilePhoneModel;
class SDKManager;
class TableManager;
class TimerManager;
class ViewManager;

// A service is null until start-up has made it, and again during a restart. Main thread only: hand a worker
// its own copy of the pointer.
struct Services {
  // The application's component.
  static inline Handle<Component> app;

  // From the start routine on.
  static inline std::shared_ptr<KAssetLoader> loader;
  static inline std::shared_ptr<KAudioManager> audioManager;
  static inline std::shared_ptr<KAssetCache> assetCache;
  static inline std::shared_ptr<KUpdater> updater;

  // From the end of the hot update on.
  static inline std::shared_ptr<KAssetBundleLoader> uiLoader;
  static inline std::shared_ptr<LuaManager> luaManager;
  static inline std::shared_ptr<TimerManager> timerManager;
  static inline std::shared_ptr<TableManager> tableManager;
  static inline std::shared_ptr<SDKManager> sdkManager;
  static inline std::shared_ptr<MobilePhoneModel> mobilePhoneModel;
  static inline std::shared_ptr<ViewManager> viewManager;

  // The one that a script created last.
  static inline std::shared_ptr<KScene> scene;

  // Every pair that cfg.txt has held in this process.
  static inline StringMap<std::string> LoginDataDic;
  // "" when the key is absent.
  static std::string GetGameConfigValue(std::string_view key);

  // Runs a routine on the application object. A restart does not stop it.
  static TaskletHandle CreateTasklet(Tasklet routine);
  static void DestoryTasklet(const TaskletHandle& handle);
};

}  // namespace lantern
