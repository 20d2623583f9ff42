// The small files of settings that come from the package, the data directory or the resource server, read by
// the client's own readers inside the running client. The first byte chooses the format: a text table of the
// preferences' form, deployment.json, the file map, the versions file as it comes (plain, or anything else as
// gzip) and gzipped, cfg.txt, and a configuration table of the settings pack.

#include <cstdint>
#include <exception>
#include <string>

#include "app/game_config.h"
#include "assets/file_map.h"
#include "assets/version_table.h"
#include "core/services.h"
#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/host/deployment.h"
#include "engine/host/text_table.h"
#include "support/case_cost.h"
#include "support/fuzz_app.h"
#include "support/fuzz_input.h"
#include "world/tables/table_manager.h"

namespace lantern::fuzz {
namespace {

void ReadTable(const Sandbox& sandbox, std::string_view bytes) {
  const std::string path = sandbox.Data() + "/fuzz_table.json";
  WriteFileAtomically(path, bytes);
  try {
    const TextTable table = ReadTextTable(path);
    // What was read must survive being written and read again.
    WriteTextTable(path, table);
    Check(ReadTextTable(path) == table, "a text table changed on its way through the file");
  } catch (const Error&) {
  }
  RemoveFile(path);
}

void ReadDeployment(const Sandbox& sandbox, std::string_view bytes) {
  const std::string path = sandbox.Data() + "/fuzz_deployment.json";
  WriteFileAtomically(path, bytes);
  try {
    Deployment::Load(path);
    Deployment::GetApplicationId();
    Deployment::GetCrashAppId();
    for (auto* get : {&Deployment::GetCipherKey, &Deployment::GetPasswordSalt,
                      &Deployment::GetPasswordSeparator, &Deployment::GetFileMapKey}) {
      try {
        get();
      } catch (const Error&) {
      }
    }
  } catch (const Error&) {
  }
  RemoveFile(path);
  Deployment::Load(path);
}

void ReadFileMap(FuzzInput& input) {
  const std::string secret(input.ShortPiece());
  const FileMap map = FileMap::Decode(std::string(input.Rest()), secret);
  const std::string encoded = map.Encode(secret);
  Check(FileMap::Decode(encoded, secret).Encode(secret) == encoded,
        "a file map changed on its way through a file");
  std::string bytes = "packaged bytes";
  map.Scramble(bytes);
  map.Scramble(bytes);
  Check(bytes == "packaged bytes", "scrambling twice did not give the bytes back");
}

void ReadVersions(std::string_view bytes) {
  try {
    const std::string text = FormatVersionsFile(ParseVersionsFile(bytes));
    Check(FormatVersionsFile(ParseVersionsFile(text)) == text,
          "a versions file changed on its way through a file");
  } catch (const Error&) {
  }
}

void ReadConfig(const Sandbox& sandbox, std::string_view bytes) {
  const std::string path = sandbox.Data() + "/" + GameConfig::CONFIG_FILE;
  WriteFileAtomically(path, bytes);
  GameConfig::Load();
  RemoveFile(path);
}

void ReadConfigurationTable(FuzzInput& input) {
  const std::string_view name = Tables::allTables[input.Choose(Tables::allTables.size())];
  const int probe = input.Byte();
  TableManager& tables = Require(Services::tableManager);
  tables.RegisterTxtTables(name, input.Rest());
  tables.GetTxtDataTable(name, probe);
}

}  // namespace
}  // namespace lantern::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lantern;
  using namespace lantern::fuzz;
  FuzzApp& app = FuzzApp::Get("");
  const CaseCost cost(size);
  FuzzInput input(data, size);
  switch (input.Choose(7)) {
    case 0: ReadTable(app.GetSandbox(), input.Rest()); break;
    case 1: ReadDeployment(app.GetSandbox(), input.Rest()); break;
    case 2: ReadFileMap(input); break;
    case 3: ReadVersions(input.Rest()); break;
    case 4: ReadVersions(Gzip(input.Rest())); break;
    case 5: ReadConfig(app.GetSandbox(), input.Rest()); break;
    case 6: ReadConfigurationTable(input); break;
  }
  app.Finish(1);
  return 0;
}
