/*
 * Keeps a table of shader sources that fill it as they are constructed, and makes the Shader asset
 * for a source when Find first asks for its name.
 */
#include "engine/render/shader.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/shared_assets.h"

namespace lantern {
namespace {

struct Entry {
  const ShaderSource* source;
  Handle<Shader> shader;
};

// A static inside a function is built on first use, so sources in other files can register during
// static initialization, whatever the order.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

const Kind& kShaderKind = Describe<Shader, Asset>("Shader");

const ShaderSource kUiDefaultSource(Shader::kUiDefault);
const ShaderSource kUiSplitAlphaSource(Shader::kUiSplitAlpha);
const ShaderSource kAdditiveSource(Shader::kAdditive, ShaderSource::kPlain, Blend::Additive);
const ShaderSource kUiGreySource(
    Shader::kUiGrey, "vec4 Shade(vec4 color) { return vec4(vec3(dot(color.rgb, kLuma)), color.a); }");

const ShaderSource kSheetSource(Shader::kSheet);
const ShaderSource kMapSource(Shader::kMap);
const ShaderSource kShadowSource(Shader::kShadow,
                                 "vec4 Shade(vec4 color) { return vec4(0.0, 0.0, 0.0, color.a * 0.5); }");

}  // namespace

// The table keeps `this`, and the source keeps views of its texts, so both must last as long as
// lookups do.
ShaderSource::ShaderSource(std::string_view name, std::string_view code, Blend blend)
    : name(name), code(code), blend(blend) {
  std::vector<Entry>& entries = Entries();
  const auto alike = std::ranges::find_if(entries, [&](const Entry& entry) {
    return entry.source->code == code && entry.source->blend == blend;
  });
  // Without a match this is the source's own coming index, hence the search before the push. After
  // a first plain alpha source at 0, a second also gets 0, and an additive third gets 2.
  look = static_cast<int>(alike - entries.begin());
  entries.push_back({this});
}

const ShaderSource& ShaderSource::Default() { return kUiDefaultSource; }

Shader* Shader::Find(std::string_view name) {
  for (Entry& entry : Entries()) {
    if (entry.source->name != name) continue;
    if (!entry.shader) {
      entry.shader = KeepUntilShutdown(MakeAsset<Shader>(*entry.source));
      entry.shader->SetName(std::string(name));
    }
    return entry.shader.Get();
  }
  return nullptr;
}

}  // namespace lantern
