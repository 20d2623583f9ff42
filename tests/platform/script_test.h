// The fixture of tests that put services of their own behind the scripts' classes.
#pragma once

#include <filesystem>

#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "engine/base/files.h"
#include "engine/bundle/zip_archive.h"
#include "engine/host/application.h"
#include "engine/host/options.h"
#include "script/qze.h"
#include "support/engine_test.h"

namespace lantern {

// Starts the script host in a data directory of its own.
class ScriptTest : public EngineTest {
 protected:
  ScriptTest() {
    std::string folder = std::filesystem::temp_directory_path() / "lantern-test-XXXXXX";
    mkdtemp(folder.data());
    Application::Configure({.package = folder, .data = folder});
    const ZipEntry boot[] = {
        {"lua/GameApp.lua", "function Evaluate(source) return assert(loadstring(source))() end"}};
    WriteFileAtomically(folder + "/lua.pk", MakeZip(boot));
    QZE::Init(folder + "/", LogLevelType::Debug);
    Services::luaManager = std::make_shared<LuaManager>();
    Services::luaManager->Init();
  }

  ~ScriptTest() override {
    Services::luaManager.reset();
    RemoveFolder(Application::GetPersistentDataPath());
  }

  static void Run(std::string_view source) { Services::luaManager->CallGlobalFunction("Evaluate", source); }
  // The value of an expression, as text.
  static std::string Show(std::string_view expression) {
    const std::string source = fmt::format("return tostring({})", expression);
    return Services::luaManager->InvokeGlobalFunction<std::string>("Evaluate", source);
  }

  static std::string ReadLog() {
    QZE::FlushLogs();
    std::string log;
    for (const std::string& name : ListFiles(QZE::DayLogPath()))
      log += *ReadWholeFile(QZE::DayLogPath() + "/" + name);
    return log;
  }
};

}  // namespace lantern
