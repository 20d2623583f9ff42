// The rows that say how a unit's parts are stacked.
#pragma once

#include "world/tables/table_manager.h"

namespace lantern {

// One order of the parts, from back to front.
struct PartDepthCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "PartDepthCFG";
  void FillData(const TableLine& line) override { line.Read("Order", Order); }

  // The last position of the name; 0 when it is not listed.
  int GetDepthOrder(std::string_view partName) const;

  std::vector<std::string> Order;
};

// For the action of this ID, the PartDepthCFG of each direction.
struct ActionDirectionDepthCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "ActionDirectionDepthCFG";
  void FillData(const TableLine& line) override;

  // An unknown direction takes the column "NONE".
  int GetPartDepthId(int direction) const {
    return _byDirection[direction >= 1 && direction <= 8 ? direction : 0];
  }

  std::string Desc;

 private:
  std::array<int, 9> _byDirection{};
};

}  // namespace lantern
