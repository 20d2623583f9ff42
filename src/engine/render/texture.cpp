/*
 * Keeps a picture in memory and on the device, and records the GL commands that bring the second
 * in line with the first. Writes go to memory and add a dirty area; Bind calls Prepare, which
 * allocates if needed, uploads what is dirty and sets a stale sampler, in that order. A colour
 * upload drops the pixels unless `_keepsPixels` is set, which KeepPixels does for good before a
 * colour pixel is read or written. An opaque picture may carry another texture's alpha from its
 * first draw until its pixels are asked for.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/reflect/describe.h"
#include "engine/render/color_storage.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_target.h"
#include "engine/render/shared_assets.h"

namespace lantern {
namespace {

const Kind& kTextureKind = Describe<Texture, Asset>("Texture")
                               .ReadOnly("width", &Texture::GetWidth)
                               .ReadOnly("height", &Texture::GetHeight)
                               .Derived("filterMode", &Texture::GetFilterMode, &Texture::SetFilterMode)
                               .Derived("wrapMode", &Texture::GetWrapMode, &Texture::SetWrapMode)
                               .Method("GetPixel", &Texture::GetPixel)
                               .Method("SetPixel", &Texture::SetPixel);

Handle<Texture> white;

// The remainder of a negative number is negative, hence the second step: for size 4, -1 gives -1 +
// 4 = 3, and 5 gives (1 + 4) % 4 = 1.
int WrapIndex(int index, int size, Texture::Wrap wrap) {
  return wrap == Texture::Wrap::Repeat ? (index % size + size) % size : Clamp(index, 0, size - 1);
}

}  // namespace

Texture::Texture(Format format, int width, int height) : _format(format), _width(width), _height(height) {}

// The upper limit also keeps texel indices within int: 8192 * 8192 is 67108864.
void Texture::CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw Error("a texture cannot be {} x {}", width, height);
  }
}

Ref<Texture> Texture::Create(Bitmap bitmap, std::string name) {
  CheckSize(bitmap.width, bitmap.height);
  Ref<Texture> texture = MakeAsset<Texture>(Format::Color, bitmap.width, bitmap.height);
  texture->SetName(std::move(name));
  // Has to read the pixels before the next line moves them away.
  texture->_opaque = std::ranges::all_of(bitmap.pixels, [](Color32 pixel) { return pixel.a == 255; });
  texture->_bitmap = std::move(bitmap);
  return texture;
}

Ref<Texture> Texture::CreateCoverage(int width, int height, std::string name) {
  CheckSize(width, height);
  Ref<Texture> texture = MakeAsset<Texture>(Format::Coverage, width, height);
  texture->SetName(std::move(name));
  texture->_coverage.resize(static_cast<size_t>(width) * height);
  return texture;
}

Texture* Texture::White() {
  if (!white) white = KeepUntilShutdown(Create(Bitmap(4, 4, Color32::White()), "White"));
  return white.Get();
}

bool Texture::IsWhite() const { return GetId() == white.GetId(); }

void Texture::SetFilterMode(Filter filter) {
  _filter = filter;
  _samplerIsStale = true;
}

void Texture::SetWrapMode(Wrap wrap) {
  _wrap = wrap;
  _samplerIsStale = true;
}

Color Texture::GetPixel(int x, int y) {
  KeepPixels();
  return Fetch(x, y).ToColor();
}

Color Texture::GetPixelBilinear(Vector2 uv) {
  KeepPixels();
  // Texel centres lie at halves: on a width of 4, u = 0.5 gives 1.5, which mixes texels 1 and 2
  // equally.
  const Vector2 at = uv * GetSize() - 0.5f;
  // Leaves room for `x + 1` and `y + 1`, which would overflow at the largest int.
  constexpr int kLimit = 1 << 30;
  const int x = Clamp(Saturate(std::floor(at.x)), -kLimit, kLimit);
  const int y = Clamp(Saturate(std::floor(at.y)), -kLimit, kLimit);
  const auto along = [&](int row) {
    return Lerp(Fetch(x, row).ToColor(), Fetch(x + 1, row).ToColor(), at.x - x);
  };
  return Lerp(along(y), along(y + 1), at.y - y);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (_format != Format::Color || IsWhite()) throw Error("the texture \"{}\" cannot be written", GetName());
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  // Comes after the range check, so that an ignored write fetches nothing back from the device.
  KeepPixels();
  _bitmap.At(x, y) = Color32::From(color);
  // Only ever turns false; covering the last transparent pixel does not make the texture opaque
  // again.
  _opaque = _opaque && _bitmap.At(x, y).a == 255;
  MarkDirty({x, y, 1, 1});
}

Bitmap Texture::ReadPixels() {
  KeepPixels();
  if (!IsCoverage()) return _bitmap;
  Bitmap bitmap(_width, _height, Color32::White());
  for (size_t i = 0; i < _coverage.size(); ++i) bitmap.pixels[i].a = _coverage[i];
  return bitmap;
}

void Texture::WriteCoverage(int x, int y, int width, int height, std::span<const uint8_t> rows) {
  // Compares with `_width - x` because `x + width` could overflow. The size check below converts
  // to size_t only once negative sides are ruled out.
  const bool inside =
      x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= _width - x && height <= _height - y;
  if (!IsCoverage() || !inside || rows.size() < static_cast<size_t>(width) * height) {
    throw Error("the glyph does not fit the texture");
  }
  for (int row = 0; row < height; ++row) {
    std::copy_n(&rows[static_cast<size_t>(row) * width], width, &_coverage[(y + row) * _width + x]);
  }
  MarkDirty({x, y, width, height});
}

void Texture::ResizeCoverage(int width, int height) {
  CheckSize(width, height);
  if (!IsCoverage()) throw Error("only a glyph texture can be resized");
  std::vector<uint8_t> resized(static_cast<size_t>(width) * height);
  // Copies row by row, since the distance between rows changes with the width.
  for (int row = 0; row < std::min(height, _height); ++row) {
    std::copy_n(&_coverage[row * _width], std::min(width, _width), &resized[row * width]);
  }
  _coverage = std::move(resized);
  _width = width;
  _height = height;
  // Storage made with glTexStorage2D cannot change its size, so the next Prepare allocates anew.
  // That also discards older dirty areas, which may reach beyond a smaller texture.
  _gl = {};
}

Color32 Texture::Fetch(int x, int y) {
  x = WrapIndex(x, _width, _wrap);
  y = WrapIndex(y, _height, _wrap);
  return IsCoverage() ? Color32{255, 255, 255, _coverage[y * _width + x]} : _bitmap.At(x, y);
}

// Makes sure the pixels are in memory and stay there: coverage always is, pixels that were given
// up are read back, and a texture with neither pixels nor a device copy gets a new bitmap.
void Texture::KeepPixels() {
  if (IsCoverage()) {
    _keepsPixels = true;
    return;
  }
  if (_bitmap.pixels.empty() && _gl) {
    // Fetched back, the pixels take their size once more.
    const size_t bytes = static_cast<size_t>(_width) * _height * sizeof(Color32);
    // Taken before the read and before any flag changes, so that a throw leaves the texture as it
    // was.
    ContentBudget::Charge charge =
        _charge.Bytes() ? ContentBudget::Require(GetName(), bytes) : ContentBudget::Charge();
    _bitmap = RenderTarget::ForTexture(_gl.GetId(), _width, _height).ReadPixels();
    _bitmap.charge = std::move(charge);
  } else if (_bitmap.pixels.empty()) {
    _bitmap = Bitmap(_width, _height);
  }
  _keepsPixels = true;
  // The alpha channel holds the lender's values. Only opaque pictures borrow, so 255 restores
  // their own, and the device needs them again.
  if (std::exchange(_alphaLender, std::nullopt)) {
    for (Color32& pixel : _bitmap.pixels) pixel.a = 255;
    MarkAllDirty();
  }
}

// Copies the red channel of `alpha` into the unused alpha channel. Nothing is marked dirty,
// because an upload drops pixels that are not kept: those still here have yet to be sent.
void Texture::BorrowAlpha(Texture& alpha) {
  // A texture that has given up its pixels has an empty bitmap.
  const bool sameSize =
      _bitmap.width == _width && alpha._bitmap.width == _width && alpha._bitmap.height == _height;
  if (!_opaque || _keepsPixels || !sameSize) return;
  for (size_t i = 0; i < _bitmap.pixels.size(); ++i) _bitmap.pixels[i].a = alpha._bitmap.pixels[i].r;
  _alphaLender = &alpha;
}

Texture* Texture::ResolveAlpha(Texture* alpha) {
  // Only the first draw may borrow, whether or not it comes with an alpha sheet.
  if (!std::exchange(_wasDrawn, true) && alpha) BorrowAlpha(*alpha);
  if (!_alphaLender) return alpha;
  // Its own alpha channel is the lender's by now, so full alpha has to come from elsewhere.
  if (!alpha) return White();
  // Pixels that are kept may have been written since.
  const bool same = _alphaLender->Get() == alpha && !alpha->_keepsPixels;
  // The borrowed channel is sampled with this texture's own settings, so it stands in for the
  // sheet only where both agree.
  return same && alpha->_filter == _filter && alpha->_wrap == _wrap ? nullptr : alpha;
}

void Texture::Bind() {
  // Prepare runs while the command is being built, so what it records comes before the bind.
  RenderQueue::Record([id = Prepare()] { glBindTexture(GL_TEXTURE_2D, GlObject::NameOf(id)); });
}

GlObject::Id Texture::Prepare() {
  if (!_gl) Allocate();
  if (!_dirty.IsEmpty()) Upload();
  if (std::exchange(_samplerIsStale, false)) {
    const GLint filter = _filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = _wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    RenderQueue::Record([id = _gl.GetId(), filter, wrap] {
      glBindTexture(GL_TEXTURE_2D, GlObject::NameOf(id));
      // The default minifying filter wants mipmaps, and there is only level 0.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    });
  }
  return _gl.GetId();
}

void Texture::Allocate() {
  _gl = GlObject(GlObject::Type::Texture);
  RenderQueue::Record([id = _gl.GetId(), coverage = IsCoverage(), bgra = ColorStorage::IsBgra(),
                       width = _width, height = _height] {
    glBindTexture(GL_TEXTURE_2D, GlObject::NameOf(id));
    // There is no sized format of that order to make immutable storage of.
    if (!coverage && bgra) {
      const GLenum format = ColorStorage::GetTextureFormat();
      glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    } else {
      glTexStorage2D(GL_TEXTURE_2D, 1, coverage ? GL_R8 : GL_RGBA8, width, height);
    }
  });
  // Upload reads the whole bitmap after an allocation, so there must be one of full size.
  if (!IsCoverage() && _bitmap.pixels.empty()) _bitmap = Bitmap(_width, _height);
  // Whatever was written before lies within the whole.
  _dirty = {};
  MarkAllDirty();
  // A new GL object knows nothing of the filter and wrap set so far.
  _samplerIsStale = true;
}

void Texture::Upload() {
  // The device's copy takes over the charge of pixels decoded from content.
  if (!_charge.Bytes()) _charge = std::move(_bitmap.charge);
  std::vector<DirtyAreas::Area> areas = _dirty.Take();
  const bool whole = areas.size() == 1 && areas[0] == DirtyAreas::Area{0, 0, _width, _height};
  // Kept pixels cannot be handed over and take the copying path below.
  if (!IsCoverage() && !_keepsPixels && whole) return UploadWhole();
  const size_t texelSize = IsCoverage() ? 1 : sizeof(Color32);
  size_t texels = 0;
  for (const DirtyAreas::Area& area : areas) texels += area.Texels();
  // A packed copy of its own, since a whole sheet would make the storage of every later frame as large.
  std::unique_ptr<std::byte[]> copy = std::make_unique_for_overwrite<std::byte[]>(texels * texelSize);
  std::byte* to = copy.get();
  for (const DirtyAreas::Area& area : areas) {
    const auto width = static_cast<size_t>(area.width);
    for (int row = area.y; row < area.y + area.height; ++row) {
      const size_t first =
          static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(area.x);
      if (IsCoverage()) {
        to = std::copy_n(reinterpret_cast<const std::byte*>(&_coverage[first]), width, to);
      } else {
        ColorStorage::CopyForDevice(std::span(_bitmap.pixels).subspan(first, width), to);
        to += width * sizeof(Color32);
      }
    }
  }
  RenderQueue::Record([id = _gl.GetId(), areas = std::move(areas), texelSize,
                       format = IsCoverage() ? GL_RED : ColorStorage::GetTextureFormat(),
                       copy = std::move(copy)] {
    glBindTexture(GL_TEXTURE_2D, GlObject::NameOf(id));
    // Rows are packed without padding. At the default alignment of 4, GL would step 8 bytes for a
    // coverage row of 5.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::byte* from = copy.get();
    for (const DirtyAreas::Area& area : areas) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, format, GL_UNSIGNED_BYTE,
                      from);
      from += area.Texels() * texelSize;
    }
  });
  // Empties only the bitmap, so coverage stays in memory.
  if (!_keepsPixels) DropPixels();
}

// Pixels that are given up go to the device as they are, rather than as a copy that would briefly make three.
void Texture::UploadWhole() {
  std::vector<Color32> pixels = std::move(_bitmap.pixels);
  // Moving the vector alone would leave the old width behind, by which BorrowAlpha tells whether
  // there are pixels.
  DropPixels();
  ColorStorage::ToDeviceOrder(pixels);
  RenderQueue::Record([id = _gl.GetId(), width = _width, height = _height,
                       format = ColorStorage::GetTextureFormat(), pixels = std::move(pixels)] {
    glBindTexture(GL_TEXTURE_2D, GlObject::NameOf(id));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels.data());
  });
}

}  // namespace lantern
