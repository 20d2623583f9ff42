/*
 * Turns the command line into Options with CLI11, then checks what the parser lets through: the
 * size, the step, the frame count and the package. A request for help ends in an empty result, a
 * parse error in an Error.
 */
#include "engine/host/options.h"

#include <charconv>
#include <cmath>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include "engine/base/error.h"
#include "engine/render/texture.h"

namespace lantern {
namespace {

// 0 unless the whole text is a possible side of a screen.
int ParseSide(std::string_view text) {
  // Stays 0 when the number overflows, as from_chars then leaves it alone, so "99999999999" is
  // refused although all of it was read.
  int side = 0;
  const bool whole = std::from_chars(text.begin(), text.end(), side).ptr == text.end();
  return whole && side > 0 && side <= Texture::kMaxSize ? side : 0;
}

void ParseSize(std::string_view text, Options& options) {
  const size_t cross = text.find('x');
  options.width = ParseSide(text.substr(0, cross));
  // Without a cross the height is 0 and the check below throws. "1280x720x2" fails too, since
  // "720x2" is not wholly a number.
  options.height = cross != text.npos ? ParseSide(text.substr(cross + 1)) : 0;
  if (!options.width || !options.height) {
    throw Error("--size: \"{}\" is not WxH with sides from 1 to {}", text, Texture::kMaxSize);
  }
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv) {
  Options options;
  // Built from the default sides, so without --size the same text passes through ParseSize.
  std::string size = fmt::format("{}x{}", options.width, options.height);
  CLI::App app("The client of an online 2D role-playing game.", "lantern");
  app.add_option("--package", options.package, "The application package")->type_name("DIR");
  app.add_option("--data", options.data, "The writable data directory; made if missing")->type_name("DIR");
  app.add_option("--size", size, "The device's screen")->type_name("WxH")->capture_default_str();
  app.add_flag("--headless", options.headless, "Draw every frame off screen; no window, no sound device");
  app.add_option("--fixed-step", options.fixedStep, "Advance this many seconds a frame, without waiting")
      ->type_name("S");
  app.add_option("--frames", options.frames, "Quit after this many frames")->type_name("N");
  app.add_option("--input", options.input, "Stand in for the player and the phone")->type_name("FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // CLI::Success derives from ParseError, so it has to be caught first.
    app.exit(help);
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw Error(error.what());
  }

  ParseSize(size, options);
  // isfinite refuses infinity and NaN; a step of 0 is refused as well.
  if (options.fixedStep && !(std::isfinite(*options.fixedStep) && *options.fixedStep > 0)) {
    throw Error("--fixed-step: the step must be a number above 0");
  }
  if (options.frames && *options.frames < 0) throw Error("--frames: the count cannot be negative");
  if (options.package.empty()) throw Error("--package is required");
  return options;
}

}  // namespace lantern
