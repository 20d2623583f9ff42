/*
 * Picks the rasterizer profile from the driver's name or the environment variable, and holds it
 * for Current to hand out.
 */
#include "engine/render/renderer_profile.h"

#include <array>
#include <cstdlib>

#include "engine/base/error.h"

namespace lantern {
namespace {

constexpr RendererProfile kStandard{};
constexpr RendererProfile kSoftware{.kind = RendererProfile::Kind::Software,
                                    .drawsInRunsOfWholeQuads = true,
                                    .cutsQuadsToTarget = true,
                                    .drawsWindowOffScreen = true,
                                    .clearsStencilOnlyForMasks = true,
                                    .prefersBgra = true};

// Mesa's software drivers name themselves in GL_RENDERER, as in "llvmpipe (LLVM 15.0.6, 256 bits)".
constexpr std::array<std::string_view, 2> kSoftwareRenderers{"llvmpipe", "softpipe"};

// Written before the render thread is handed anything that reads it.
RendererProfile current = kStandard;

}  // namespace

// A forced name wins over the driver's and must match exactly. Otherwise a substring is enough:
// "llvmpipe (LLVM 15.0.6, 256 bits)" contains "llvmpipe" and gives the software profile, while a
// name with neither entry gives the standard one.
RendererProfile RendererProfile::For(std::string_view renderer, std::optional<std::string_view> forced) {
  if (forced) {
    if (*forced == kStandard.Name()) return kStandard;
    if (*forced == kSoftware.Name()) return kSoftware;
    throw Error("{} is \"{}\"; it may be \"standard\" or \"software\"", kVariable, *forced);
  }
  for (std::string_view name : kSoftwareRenderers) {
    if (renderer.find(name) != renderer.npos) return kSoftware;
  }
  return kStandard;
}

void RendererProfile::Choose(std::string_view renderer) {
  // getenv needs a terminated string, which kVariable is because it views a whole literal.
  const char* forced = std::getenv(kVariable.data());
  // A variable set to nothing counts as unset. When For throws, `current` keeps its former value.
  current = For(renderer, forced && *forced ? std::optional<std::string_view>(forced) : std::nullopt);
}

void RendererProfile::Forget() { current = kStandard; }

const RendererProfile& RendererProfile::Current() { return current; }

}  // namespace lantern
