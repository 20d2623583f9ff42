// Places rectangles in a texture that grows, in rows of one height, and takes them out again, so that the
// room of a rectangle that was taken out serves a later one.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace lantern {

class ShelfPacker {
 public:
  // A row: its height, and the stretches of it that are free, in order.
  struct Span {
    int x;
    int width;
  };
  // Where a rectangle went, and the height of its row.
  struct Place {
    int x;
    int y;
    int height;
  };

  // Nothing is placed on the border: the first row and column stay free.
  ShelfPacker(int width, int height, int border);

  // A place for a rectangle of that size, or nothing when there is no room.
  std::optional<Place> Take(int width, int height);
  // Gives back the room of a rectangle of that width that `Take` placed there.
  void Give(Place place, int width);
  // Rows keep their places.
  void Grow(int width, int height);

 private:
  struct Shelf {
    int height;
    std::vector<Span> free;
  };

  std::optional<Place> TakeFromShelf(int y, Shelf& shelf, int width);
  std::optional<int> FindRoomForShelf(int height) const;

  int _width;
  int _height;
  int _border;
  std::map<int, Shelf> _shelves;  // by their y
};

}  // namespace lantern
