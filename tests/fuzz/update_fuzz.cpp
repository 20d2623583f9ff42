// A whole update from a hostile resource server: the main-version reply, the versions file,
// android/files.txt, a cfg.txt that the server ships, and the bytes of every other file it is asked for come
// from the parts of the case. The client restarts for each case and updates from a loopback server for a
// bounded number of frames. Nothing outside the data directory may change, and a cached pack is either the
// one it was or the one served.

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/game_lua_helper.h"
#include "engine/base/files.h"
#include "running_app.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"
#include "support/loopback_server.h"

namespace lantern::fuzz {
namespace {

enum Part { kMainVersion, kVersions, kFileList, kConfig, kOtherFile, kPartCount };
constexpr int kFramesACase = 400;
const std::vector<std::string> kPacks = {"lua.pk", "settings.pk"};

// The part that answers a request, by the path in its first line.
std::string Answer(std::string_view request, const std::vector<std::string>& parts) {
  const std::string_view line = request.substr(0, request.find('\r'));
  const std::string_view path = line.substr(0, line.rfind(' '));
  Part part = kOtherFile;
  if (path.find("/version?") != std::string_view::npos) part = kMainVersion;
  if (path.find("versions.txt") != std::string_view::npos) part = kVersions;
  if (path.find("files.txt") != std::string_view::npos) part = kFileList;
  if (path.find("cfg.txt") != std::string_view::npos) part = kConfig;
  const std::string& body = parts[part];
  return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(),
                     body);
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  using namespace lantern::fuzz;
  static LoopbackServer server;
  static FuzzApp& app = FuzzApp::Get("");
  const CaseCost cost(size);
  const std::vector<std::string> parts = SplitParts({reinterpret_cast<const char*>(data), size}, kPartCount);
  server.SetResponder([parts](std::string_view request) { return Answer(request, parts); });

  const std::string dataPath = app.GetSandbox().Data() + "/";
  // The server's cfg.txt is in effect, as after an update that fetched it, but for the addresses of the
  // server.
  WriteFileAtomically(
      dataPath + "cfg.txt",
      fmt::format("{0}\nHost=http://127.0.0.1:{1}/\nMainVersionUrl=http://127.0.0.1:{1}/version\n",
                  parts[kConfig], server.GetPort()));
  std::vector<std::optional<std::string>> before;
  for (const std::string& pack : kPacks) before.push_back(ReadWholeFile(dataPath + pack));

  GameApp::Instance().Reset(std::nullopt);
  FuzzApp::RunFrames();
  for (int frame = 0; frame < kFramesACase && !GameLuaHelper::Inited(); ++frame) FuzzApp::RunFrames();

  app.GetSandbox().CheckOutsideUntouched();
  for (size_t i = 0; i < kPacks.size(); ++i) {
    const std::optional<std::string> after = ReadWholeFile(dataPath + kPacks[i]);
    Check(
        !after || after == before[i] || *after == parts[kOtherFile] ||
            after == ReadWholeFile(app.GetSandbox().Package() + "/" + kPacks[i]),
        kPacks[i] + " in the data directory is neither the cached one, the one served nor the packaged one");
  }
  return 0;
}
