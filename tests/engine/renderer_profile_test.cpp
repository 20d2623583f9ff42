/*
 * Checks which profile is picked from the driver's name and an optional forced name, and how many
 * draw calls each profile needs for a batch. A forced name wins in both directions, and one that
 * matches no profile raises an Error that quotes it.
 */
#include "engine/render/renderer_profile.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace lantern {
namespace {

using Kind = RendererProfile::Kind;

TEST(RendererProfile, FollowsTheDriverUnlessForced) {
  struct Case {
    const char* renderer;
    std::optional<std::string_view> forced;
    Kind kind;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, Kind::Software},
      {"softpipe", std::nullopt, Kind::Software},
      {"Mali-G78", std::nullopt, Kind::Standard},
      {"", std::nullopt, Kind::Standard},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "standard", Kind::Standard},
      {"Adreno (TM) 740", "software", Kind::Software},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(RendererProfile::For(test.renderer, test.forced).kind, test.kind)
        << test.renderer << " forced " << test.forced.value_or("by nothing");
  }
}

TEST(RendererProfile, RefusesANameOfNoProfile) {
  EXPECT_THAT([] { RendererProfile::For("Mali-G78", "fast"); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("LANTERN_RENDERER is \"fast\"")));
}

TEST(RendererProfile, CountsTheDrawCallsOfABatch) {
  const RendererProfile standard = RendererProfile::For("Mali-G78", std::nullopt);
  const RendererProfile software = RendererProfile::For("llvmpipe", std::nullopt);
  // A call holds up to 16383 quads in the standard profile and 170 in the software one, and a
  // partly filled call counts in full: 20000 / 170 is 117.6, so 118 calls. An empty batch needs
  // none.
  for (const auto [quads, standardCalls, softwareCalls] : {std::tuple{0, 0, 0},
                                                           {1, 1, 1},
                                                           {170, 1, 1},
                                                           {171, 1, 2},
                                                           {16383, 1, 97},
                                                           {16384, 2, 97},
                                                           {20000, 2, 118}}) {
    EXPECT_EQ(standard.DrawCallsForQuads(quads), standardCalls) << quads;
    EXPECT_EQ(software.DrawCallsForQuads(quads), softwareCalls) << quads;
  }
  // The software limit is the same 170 quads at 6 indices each, or 1020, so 1026 takes a second
  // call. The standard profile keeps 120003 indices in one call, although 20000 quads, nearly as
  // many indices, take two. That count is a multiple of 3 but not of 6, so it ends on half a quad.
  for (const auto [indices, standardCalls, softwareCalls] :
       {std::tuple{0, 0, 0}, {6, 1, 1}, {1020, 1, 1}, {1026, 1, 2}, {120003, 1, 118}}) {
    EXPECT_EQ(standard.DrawCallsForIndices(indices), standardCalls) << indices;
    EXPECT_EQ(software.DrawCallsForIndices(indices), softwareCalls) << indices;
  }
}

}  // namespace
}  // namespace lantern
