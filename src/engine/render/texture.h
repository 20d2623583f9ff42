// A picture that can be drawn.
#pragma once

#include <optional>
#include <span>

#include "engine/base/asset.h"
#include "engine/render/bitmap.h"
#include "engine/render/dirty_areas.h"
#include "engine/render/gl_object.h"

namespace lantern {

// Needs no graphics context until it is drawn. Pixel (0, 0) and texture coordinate (0, 0) are the lower left.
// The upload gives up the copy in memory; reading or writing a pixel afterwards fetches it back for good. A
// texture of decoded pixels holds its size against the content budget, in memory and on the device; fetching
// them back throws when the budget cannot hold them.
class Texture : public Asset {
 public:
  static constexpr int kMaxSize = 8192;

  enum class Filter { Point, Bilinear };
  enum class Wrap { Repeat, Clamp };

  // Both throw for a side below 1 or above kMaxSize.
  static Ref<Texture> Create(Bitmap bitmap, std::string name = {});
  // One channel, for glyphs: it draws as white with that alpha, and starts empty.
  static Ref<Texture> CreateCoverage(int width, int height, std::string name = {});
  // Shared. Drawing with it never splits a draw call.
  static Texture* White();
  bool IsWhite() const;

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  Vector2 GetSize() const { return Vector2(_width, _height); }

  Filter GetFilterMode() const { return _filter; }
  void SetFilterMode(Filter filter);
  Wrap GetWrapMode() const { return _wrap; }
  void SetWrapMode(Wrap wrap);

  // Coordinates outside follow the wrap mode.
  Color GetPixel(int x, int y);
  Color GetPixelBilinear(Vector2 uv);
  // Shows at the next draw. Ignores coordinates outside.
  void SetPixel(int x, int y, Color color);
  Bitmap ReadPixels();

  // Coverage textures only. `rows` holds width × height bytes, and its first row lands at `y`.
  void WriteCoverage(int x, int y, int width, int height, std::span<const uint8_t> rows);
  // Grows or shrinks; what fits keeps its pixel position.
  void ResizeCoverage(int width, int height);

  // For the renderer: brings the context's copy up to date and binds it to the active unit.
  void Bind();
  // The texture from which a shader must take the alpha to draw this one with `alpha`, or null for its own. A
  // second texture is dear in software, so an opaque picture keeps the first alpha sheet it meets in its
  // spare channel.
  Texture* ResolveAlpha(Texture* alpha);
  // Whether its colours are already multiplied by its alpha.
  bool IsPremultiplied() const { return _format == Format::Target; }
  bool IsCoverage() const { return _format == Format::Coverage; }
  bool IsOpaque() const { return _opaque && !_alphaLender; }

  enum class Format { Color, Coverage, Target };
  Texture(Format format, int width, int height);

 protected:
  static void CheckSize(int width, int height);
  GlObject::Id GetGlId() const { return _gl.GetId(); }
  void DropPixels() { _bitmap = {}; }

 private:
  Color32 Fetch(int x, int y);
  void KeepPixels();
  void BorrowAlpha(Texture& alpha);
  void MarkDirty(DirtyAreas::Area area) { _dirty.Add(area); }
  void MarkAllDirty() { _dirty.Add({0, 0, _width, _height}); }
  // Records what brings the context's copy up to date.
  GlObject::Id Prepare();
  void Allocate();
  void Upload();
  void UploadWhole();

  Format _format;
  int _width;
  int _height;
  Filter _filter = Filter::Bilinear;
  Wrap _wrap = Wrap::Clamp;
  Bitmap _bitmap;
  std::vector<uint8_t> _coverage;
  GlObject _gl;
  ContentBudget::Charge _charge;  // for the device's copy, of pixels that content decoded
  DirtyAreas _dirty;
  bool _samplerIsStale = true;
  bool _keepsPixels = false;
  bool _opaque = false;
  bool _wasDrawn = false;
  std::optional<Handle<Texture>> _alphaLender;  // set while the alpha channel is not this texture's own
};

}  // namespace lantern
