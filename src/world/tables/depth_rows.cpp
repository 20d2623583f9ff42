/*
 * Reads drawing-order rows by direction and finds a part's place within an order.
 */
#include "world/tables/depth_rows.h"

namespace lantern {

// Searches from the end, so a repeated name gives its last place: "body" in {body, wing, body}
// gives 2. An unlisted name gives 0, the same as the first entry.
int PartDepthCFG::GetDepthOrder(std::string_view partName) const {
  for (size_t i = Order.size(); i-- > 0;) {
    if (Order[i] == partName) return static_cast<int>(i);
  }
  return 0;
}

void ActionDirectionDepthCFG::FillData(const TableLine& line) {
  // Titles stand in the index order of _byDirection, so reordering them would file columns under
  // wrong directions.
  static constexpr std::string_view kTitles[] = {"NONE", "UP",        "RIGHT_UP", "RIGHT",  "RIGHT_DOWN",
                                                 "DOWN", "LEFT_DOWN", "LEFT",     "LEFT_UP"};
  line.Read("Desc", Desc);
  for (size_t i = 0; i < _byDirection.size(); ++i) line.Read(kTitles[i], _byDirection[i]);
}

}  // namespace lantern
