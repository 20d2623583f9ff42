/*
 * Packs rectangles into horizontal rows, each of which keeps a sorted list of its free spans. Take
 * looks for a fitting row before it opens a new one, and Give returns a span and removes the row
 * once it is empty. Free spans never touch each other, because Give merges neighbours and Grow
 * extends the last one.
 */
#include "engine/text/shelf_packer.h"

#include <algorithm>

namespace lantern {
namespace {

constexpr int kRowStep = 4;

}  // namespace

ShelfPacker::ShelfPacker(int width, int height, int border)
    : _width(width), _height(height), _border(border) {}

std::optional<ShelfPacker::Place> ShelfPacker::Take(int width, int height) {
  // Rounded up to a multiple of 4, so that glyphs of nearly equal height share rows: 13 becomes
  // 16.
  height = (height + kRowStep - 1) / kRowStep * kRowStep;
  if (width <= 0 || width > _width - _border) return std::nullopt;
  // A row a little taller than needed wastes less than a new row would.
  for (auto& [y, shelf] : _shelves) {
    // A height of 40 accepts rows from 40 to 50.
    if (shelf.height < height || shelf.height > height + height / 4) continue;
    if (std::optional<Place> place = TakeFromShelf(y, shelf, width)) return place;
  }
  const std::optional<int> y = FindRoomForShelf(height);
  if (!y) return std::nullopt;
  // The new row is free from the border to the right edge, and the width was checked above, so
  // this take succeeds.
  Shelf& shelf = _shelves[*y] = {height, {{_border, _width - _border}}};
  return TakeFromShelf(*y, shelf, width);
}

std::optional<ShelfPacker::Place> ShelfPacker::TakeFromShelf(int y, Shelf& shelf, int width) {
  const auto span = std::ranges::find_if(shelf.free, [&](const Span& free) { return free.width >= width; });
  if (span == shelf.free.end()) return std::nullopt;
  const Place place{span->x, y, shelf.height};
  span->x += width;
  span->width -= width;
  if (span->width == 0) shelf.free.erase(span);
  return place;
}

// The lowest gap between rows that is tall enough.
std::optional<int> ShelfPacker::FindRoomForShelf(int height) const {
  // The map is ordered by y, so each gap lies between the end of one row and the start of the
  // next.
  int free = _border;
  for (const auto& [y, shelf] : _shelves) {
    if (y - free >= height) return free;
    free = y + shelf.height;
  }
  if (_height - free >= height) return free;
  return std::nullopt;
}

void ShelfPacker::Give(Place place, int width) {
  const auto found = _shelves.find(place.y);
  if (found == _shelves.end()) return;
  std::vector<Span>& free = found->second.free;
  auto next = std::ranges::find_if(free, [&](const Span& span) { return span.x > place.x; });
  next = free.insert(next, {place.x, width});
  // The right neighbour is merged first, which leaves `next` valid for the left one. With 1 to 10
  // and 30 to 50 free, giving back 10 to 30 leaves one span from 1 to 50.
  if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
    next->width += (next + 1)->width;
    free.erase(next + 1);
  }
  if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
    (next - 1)->width += next->width;
    free.erase(next);
  }
  // An empty row gives its height back, for rows of any height.
  if (free.size() == 1 && free[0].x == _border && free[0].width == _width - _border) _shelves.erase(found);
}

void ShelfPacker::Grow(int width, int height) {
  if (width > _width) {
    for (auto& [y, shelf] : _shelves) {
      // The last span grows if it reaches the old right edge; otherwise the new strip becomes a
      // span of its own. Added height needs no work here, since FindRoomForShelf reads _height.
      if (!shelf.free.empty() && shelf.free.back().x + shelf.free.back().width == _width) {
        shelf.free.back().width += width - _width;
      } else {
        shelf.free.push_back({_width, width - _width});
      }
    }
  }
  _width = width;
  _height = height;
}

}  // namespace lantern
