// How drawing is shaped for the rasterizer behind the graphics context, chosen once as the context starts.
#pragma once

#include <optional>
#include <string_view>

namespace lantern {

// The standard profile suits a graphics processor: a batch is one draw call, the window is drawn into
// directly, and colour textures are immutable RGBA storage. The software profile gathers what a software
// rasterizer (Mesa's llvmpipe and softpipe) draws much faster, and a graphics processor pays for: each
// measure below is on there and off in the standard profile.
struct RendererProfile {
  enum class Kind { Standard, Software };

  // The environment variable that forces a profile: "standard" or "software".
  static constexpr std::string_view kVariable = "LANTERN_RENDERER";

  // The profile for a driver that names its renderer so, unless `forced` names one; throws on a name that
  // names none.
  static RendererProfile For(std::string_view renderer, std::optional<std::string_view> forced);

  // On the main thread as the context starts, before anything is drawn; throws when the variable names no
  // profile.
  static void Choose(std::string_view renderer);
  static void Forget();
  // Standard until chosen.
  static const RendererProfile& Current();

  std::string_view Name() const { return kind == Kind::Standard ? "standard" : "software"; }
  // The most indices that one draw call of a batch takes, for a batch of `indices`.
  int IndicesPerCall(int indices) const { return drawsInRunsOfWholeQuads ? kIndicesPerRun : indices; }
  // The draw calls that a batch of `indices` takes.
  int DrawCallsFor(int indices) const {
    return indices > 0 ? (indices + IndicesPerCall(indices) - 1) / IndicesPerCall(indices) : 0;
  }

  Kind kind = Kind::Standard;
  // The rasterizer takes an indexed draw in runs of at most 1,023 indices and draws a quad as one rectangle
  // only where both its triangles share a run: a batch goes in calls of whole quads that no run splits.
  bool drawsInRunsOfWholeQuads = false;
  static constexpr int kIndicesPerRun = 170 * 6;  // the most whole quads in a run of 1,023 indices
  // A run of triangles with a vertex outside the target goes through the clipper and is drawn as triangles:
  // quads that reach past the target are cut to it on the render thread.
  bool cutsQuadsToTarget = false;
  // Its fast path for rectangles takes no target with a depth or stencil buffer: frames are drawn off screen,
  // where a stencil buffer is added only once masks need it, and then copied into the window.
  bool drawsWindowOffScreen = false;
  // It draws rectangles from and into blue-green-red-alpha pictures on a path of its own: colour textures and
  // off-screen targets take that order where the device offers it.
  bool prefersBgra = false;
};

}  // namespace lantern
