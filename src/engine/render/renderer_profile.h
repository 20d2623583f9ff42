// How drawing is shaped for the rasterizer behind the graphics context, chosen once as the context starts.
#pragma once

#include <optional>
#include <string_view>

namespace lantern {

// The standard profile suits a graphics processor: a batch is one draw call as far as 16-bit indices reach
// (65,535 vertices), the window is drawn into directly, and colour textures are immutable RGBA storage. The
// software profile gathers what a software rasterizer (Mesa's llvmpipe and softpipe) draws much faster, and a
// graphics processor pays for: each measure below is on there and off in the standard profile.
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
  // A batch of quads draws from one shared buffer of 16-bit indices, which reaches 65,535 vertices; past
  // them, the vertices are pointed at anew.
  static constexpr int kQuadsPerIndexBuffer = 65535 / 4;
  // The most quads that one draw call takes.
  int QuadsPerCall() const { return drawsInRunsOfWholeQuads ? kQuadsPerRun : kQuadsPerIndexBuffer; }
  // The quads drawn from one pointing of the vertices: whole calls, as many as the index buffer reaches.
  int QuadsPerSpan() const { return kQuadsPerIndexBuffer / QuadsPerCall() * QuadsPerCall(); }
  // The most indices that one draw call takes of a batch's own `indices`.
  int IndicesPerCall(int indices) const { return drawsInRunsOfWholeQuads ? kQuadsPerRun * 6 : indices; }
  // The draw calls of a batch of `quads` and of one of its own `indices`.
  int DrawCallsForQuads(int quads) const { return (quads + QuadsPerCall() - 1) / QuadsPerCall(); }
  int DrawCallsForIndices(int indices) const {
    return indices > 0 ? (indices + IndicesPerCall(indices) - 1) / IndicesPerCall(indices) : 0;
  }

  Kind kind = Kind::Standard;
  // The rasterizer takes an indexed draw in runs of at most 1,023 indices and draws a quad as one rectangle
  // only where both its triangles share a run: a batch goes in calls of whole quads that no run splits.
  bool drawsInRunsOfWholeQuads = false;
  static constexpr int kQuadsPerRun = 170;  // the most whole quads in a run of 1,023 indices
  // A run of triangles with a vertex outside the target goes through the clipper and is drawn as triangles:
  // quads that reach past the target are cut to it on the render thread.
  bool cutsQuadsToTarget = false;
  // Its fast path for rectangles takes no target with a depth or stencil buffer: frames are drawn off screen,
  // where a stencil buffer is added only once masks need it, and then copied into the window.
  bool drawsWindowOffScreen = false;
  // Its stencil lies in ordinary memory, which keeping costs nothing and clearing costs a pass over it: a
  // frame clears the stencil only where its masks need it, and never lets it go. A graphics processor clears
  // it with the colour and drops it once the frame is drawn, which a tiled one needs to keep it out of
  // memory.
  bool clearsStencilOnlyForMasks = false;
  // It draws rectangles from and into blue-green-red-alpha pictures on a path of its own: colour textures and
  // off-screen targets take that order where the device offers it.
  bool prefersBgra = false;
};

}  // namespace lantern
