/*
 * Cuts a rectangle and its texture coordinates into matching pieces and adds them to a mesh
 * builder. Sliced and tiled images share one path: each axis is split into bands, and every drawn
 * pair of a column and a row becomes a rectangle. Filled images become one rectangle for a full or
 * linear fill, or up to four quads around a centre for a radial one. Positions and texture
 * coordinates are cut by the same shares, so a partial fill uncovers the picture instead of
 * squeezing it.
 */
#include "engine/ui/graphics/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace lantern {
namespace {

using FillMethod = Image::FillMethod;

// Beyond this many, tiles grow.
constexpr float kMostTiles = 16384;

// One column or one row of a sliced or tiled image.
struct Band {
  float start, length;
  float uvStart, uvLength;
  bool isBorder;
};

// The bands along one axis: a border, the tiles, and a border.
class Bands {
 public:
  // The axis is 0 for x and 1 for y. Borders come as left, bottom, right, top, so the far border
  // of an axis lies two places after the near one.
  Bands(const ImageShape& shape, const ImageSlices& slices, int axis)
      : _start(shape.rect.Min()[axis]),
        _low(slices.border[axis]),
        _high(slices.border[axis + 2]),
        _uv{shape.uv.Min()[axis], slices.innerUv.Min()[axis], slices.innerUv.Max()[axis],
            shape.uv.Max()[axis]} {
    const float length = shape.rect.Size()[axis];
    // Borders shrink together when there is no room for them.
    if (const float borders = _low + _high; borders > length) {
      // Borders of 30 and 10 in a length of 20 are halved to 15 and 5 and leave no room for tiles.
      // Their texture coordinates stay whole, so the picture is squeezed and not cropped.
      _low *= length / borders;
      _high *= length / borders;
    }
    _inner = std::max(length - _low - _high, 0.0f);
    // Without a tile size, one tile as long as the inner part stretches over it.
    _tile = slices.tileSize[axis] > 0 ? slices.tileSize[axis] : _inner;
  }

  int TileCount() const {
    // An inner length of 25 with tiles of 10 gives ceil(2.5) = 3. An empty inner part has no
    // tiles, which also avoids dividing by a zero tile.
    return _inner > 0 ? Clamp(Saturate(std::ceil(_inner / _tile)), 1, int(kMostTiles)) : 0;
  }
  // Tiles only ever grow here, to the length at which that many cover the inner part.
  void LimitTiles(float most) { _tile = std::max(_tile, _inner / most); }
  int Count() const { return TileCount() + 2; }

  Band At(int index) const {
    if (index == 0) return {_start, _low, _uv[0], _uv[1] - _uv[0], true};
    if (index == Count() - 1) return {_start + _low + _inner, _high, _uv[2], _uv[3] - _uv[2], true};
    const float offset = static_cast<float>(index - 1) * _tile;
    const float length = std::min(_tile, _inner - offset);
    // The last tile may be cut short, and its texture range is cut with it: for 25 in tiles of 10,
    // the third is 5 long and shows half the range.
    return {_start + _low + offset, length, _uv[1], (_uv[2] - _uv[1]) * length / _tile, false};
  }

 private:
  float _start;
  float _low;
  float _high;
  float _uv[4];
  float _inner;
  float _tile;
};

Rect Part(const Rect& whole, const Rect& share) {
  return Rect::FromCorners(whole.Min() + whole.Size() * share.Min(),
                           whole.Min() + whole.Size() * share.Max());
}

void AddLinearFill(MeshBuilder& builder, const ImageShape& shape, const ImageFill& fill) {
  // Origin 1 fills from the far side: an amount of 0.25 starts at 0.75.
  const float start = fill.origin == 1 ? 1 - fill.amount : 0;
  const Rect share =
      fill.method == FillMethod::Horizontal ? Rect{start, 0, fill.amount, 1} : Rect{0, start, 1, fill.amount};
  builder.AddRect(Part(shape.rect, share), Part(shape.uv, share), shape.color);
}

// The sector that a radial fill sweeps. Angles are degrees, anticlockwise from the right.
struct Sector {
  Vector2 center;  // as a share of the rectangle
  float from;
  float span;
};

Sector FindSector(const ImageFill& fill) {
  static const Sector kCorners[] = {{{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
  static const Sector kEdges[] = {
      {{0.5f, 0}, 0, 180}, {{0, 0.5f}, 270, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
  // The origin indexes the tables below, so one out of range is taken as 0.
  const int origin = fill.origin >= 0 && fill.origin < 4 ? fill.origin : 0;
  if (fill.method == FillMethod::Radial90) return kCorners[origin];
  if (fill.method == FillMethod::Radial180) return kEdges[origin];
  // Origin 0 starts at -90 degrees, the bottom, and each further origin a quarter turn
  // anticlockwise.
  return {{0.5f, 0.5f}, static_cast<float>(origin - 1) * 90, 360};
}

// Each quarter turn is one quad, whose corner lies at 45 degrees whatever its proportions.
void AddRadialFill(MeshBuilder& builder, const ImageShape& shape, const ImageFill& fill) {
  const Sector sector = FindSector(fill);
  const float sweep = sector.span * fill.amount;
  const auto vertexAt = [&](Vector2 share) {
    return UiVertex{{shape.rect.Min() + shape.rect.Size() * share, 0},
                    shape.color,
                    shape.uv.Min() + shape.uv.Size() * share};
  };
  const auto edgeAt = [&](float swept) {
    swept = std::min(swept, sweep);
    // A clockwise fill runs back from the sector's far end. From the bottom of a full circle with
    // amount 0.5, it goes from 270 down to 90 degrees and covers the left half.
    const float angle = (sector.from + (fill.clockwise ? sector.span - swept : swept)) * kDegreesToRadians;
    Vector2 reach(std::cos(angle), std::sin(angle));
    // Dividing by the larger part moves the point from the circle to the square around it, so 45
    // degrees lands on (1, 1). The loop then scales each axis by the distance from the centre to
    // that side.
    reach /= std::max(std::abs(reach.x), std::abs(reach.y));
    for (const int axis : {0, 1})
      reach[axis] *= reach[axis] > 0 ? 1 - sector.center[axis] : sector.center[axis];
    return vertexAt(sector.center + reach);
  };
  for (float swept = 0; swept < sweep; swept += 90) {
    // Past the end of the sweep, edge points coincide and the spare triangle has no area.
    builder.AddQuad({vertexAt(sector.center), edgeAt(swept), edgeAt(swept + 45), edgeAt(swept + 90)});
  }
}

}  // namespace

void AddSlicedImage(MeshBuilder& builder, const ImageShape& shape, const ImageSlices& slices) {
  Bands columns(shape, slices, 0);
  Bands rows(shape, slices, 1);
  // Each axis may have at least 128 tiles, and more when the other has few bands. A thousand tiles
  // each way become 128 by 128, while 12 rows leave room for 1365 columns.
  columns.LimitTiles(std::max(kMostTiles / static_cast<float>(rows.Count()), std::sqrt(kMostTiles)));
  rows.LimitTiles(std::max(kMostTiles / static_cast<float>(columns.Count()), std::sqrt(kMostTiles)));
  for (int y = 0; y < rows.Count(); ++y) {
    const Band row = rows.At(y);
    for (int x = 0; x < columns.Count() && row.length > 0; ++x) {
      const Band column = columns.At(x);
      if (!(column.length > 0) || !(slices.fillCenter || row.isBorder || column.isBorder)) continue;
      builder.AddRect({column.start, row.start, column.length, row.length},
                      {column.uvStart, row.uvStart, column.uvLength, row.uvLength}, shape.color);
    }
  }
}

void AddFilledImage(MeshBuilder& builder, const ImageShape& shape, const ImageFill& fill) {
  if (fill.amount <= 0) return;
  // The comparisons rely on the order of the enum, with the two linear methods first.
  if (fill.amount >= 1 || fill.method < FillMethod::Horizontal || fill.method > FillMethod::Radial360) {
    builder.AddRect(shape.rect, shape.uv, shape.color);
  } else if (fill.method <= FillMethod::Vertical) {
    AddLinearFill(builder, shape, fill);
  } else {
    AddRadialFill(builder, shape, fill);
  }
}

}  // namespace lantern
