// lantern-pack: turns a content folder into an application package, or into the next version of a resource
// server.
#include <cstdio>
#include <filesystem>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include "engine/base/error.h"
#include "engine/base/frame.h"
#include "engine/base/scope_exit.h"
#include "engine/host/deployment.h"
#include "pack/package.h"

namespace lantern {
namespace {

// Scripts can tell content or a folder that was refused (1) from a wrong command line (2).
constexpr int kFailureExitCode = 1;
constexpr int kUsageExitCode = 2;

// Filled by whichever subcommand is parsed. `output` is the package's folder for one and the
// server's tree for the other, while `server` is only the package's option.
struct Arguments {
  std::string content;
  std::string output;
  std::string server;
  bool scramble = false;
};

// Output inside the content would be packed the next time, and a package around it would replace it.
void RequireApart(const Arguments& arguments) {
  // Resolves links and dots, also for an output that doesn't exist yet. The trailing slash makes
  // the prefix test respect whole names: /a/b/ is no prefix of /a/bc/.
  const auto full = [](const std::string& path) {
    return (std::filesystem::weakly_canonical(std::filesystem::absolute(path)) / "").string();
  };
  const std::string content = full(arguments.content);
  const std::string output = full(arguments.output);
  // Also catches two equal paths, as each starts with the other.
  if (content.starts_with(output) || output.starts_with(content)) {
    throw Error("neither of {} and {} may lie inside the other", arguments.content, arguments.output);
  }
}

void MakePackage(const Arguments& arguments) {
  Package package(Content::Build(arguments.content));
  // Must precede GetFileMapKey, which reads from the loaded deployment.
  Deployment::Load(arguments.content + '/' + Content::kDeploymentFile);
  // Comes before scrambling, because versions are found by comparing path and bytes with the
  // server's, and Scramble changes both.
  if (!arguments.server.empty()) package.AddVersions(ServerTree(arguments.server));
  if (arguments.scramble) package.Scramble(Deployment::GetFileMapKey());
  package.Write(arguments.output);
  fmt::print("wrote the package {}\n", arguments.output);
}

// Publishes only the resources; the settings stay out of the tree.
void Publish(const Arguments& arguments) {
  const Content content = Content::Build(arguments.content);
  ServerTree server(arguments.output);
  // Without this check, each run on unchanged content would add a main version.
  if (server.Offers(content.resources))
    return fmt::print("version {} is up to date\n", server.GetMainVersion());
  // Publish advances the main version, so the message below prints the new number.
  const int changed = server.Publish(content.resources);
  fmt::print("published version {}: {} of {} files changed\n", server.GetMainVersion(), changed,
             content.resources.size());
}

int Run(int argc, char** argv) {
  Arguments arguments;
  CLI::App app("Turns a content folder into what the Lantern client reads.", "lantern-pack");
  // Exactly one subcommand is required, so if it isn't `package` further down, it must be
  // `publish`.
  app.require_subcommand(1);

  CLI::App* package = app.add_subcommand("package", "Write an application package");
  package->add_option("content", arguments.content, "The content folder")->required();
  package->add_option("package", arguments.output, "The package's folder; an earlier package is replaced")
      ->required();
  package
      ->add_option("--server", arguments.server,
                   "Give the files the versions that they have in this server tree")
      ->check(CLI::ExistingDirectory);
  package->add_flag("--scramble", arguments.scramble, "Rename and scramble the files, and write maps.txt");

  // Its `server` argument goes into `output`, not into `arguments.server`, so that RequireApart
  // covers both subcommands alike.
  CLI::App* publish = app.add_subcommand("publish", "Add the next version to a resource server's tree");
  publish->add_option("content", arguments.content, "The content folder")->required();
  publish->add_option("server", arguments.output, "The folder that the server offers; made if missing")
      ->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help through this exception too, with exit code 0. `exit` prints the help or
    // the error, and its various error codes are reduced to one.
    return app.exit(error) == 0 ? 0 : kUsageExitCode;
  }

  // Stands outside the try block, so the engine, which the bundle check uses, is shut down after
  // success and failure alike, once the command's own objects are gone.
  const ScopeExit shutDown(&ShutDownEngine);
  try {
    // Runs before either command reads the content or writes anything.
    RequireApart(arguments);
    package->parsed() ? MakePackage(arguments) : Publish(arguments);
    return 0;
  } catch (const std::exception& error) {
    // The text may span several lines, as the bundle check lists all its faults in one Error.
    fmt::print(stderr, "lantern-pack: {}\n", error.what());
    return kFailureExitCode;
  }
}

}  // namespace
}  // namespace lantern

int main(int argc, char** argv) { return lantern::Run(argc, argv); }
