// One data line of a text table, whose cells are read by column title.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lantern {

// A missing column or cell reads as empty, and a cell that is no integer as 0.
class TableLine {
 public:
  using TitleIndex = std::unordered_map<std::string_view, size_t>;

  // Borrows both.
  TableLine(const TitleIndex& titles, std::string_view line);

  void Read(std::string_view title, int& cell) const;
  void Read(std::string_view title, bool& cell) const;
  void Read(std::string_view title, std::string& cell) const;
  // Lists are separated by ','.
  void Read(std::string_view title, std::vector<int>& cell) const;
  void Read(std::string_view title, std::vector<std::string>& cell) const;

 private:
  std::string_view Cell(std::string_view title) const;
  std::vector<std::string_view> Pieces(std::string_view title) const;

  const TitleIndex& _titles;
  std::vector<std::string_view> _cells;
};

// A row of any text table. It never changes once it is filled.
struct ITxtDataTable {
  virtual ~ITxtDataTable() = default;
  // Reads every column but the ID.
  virtual void FillData(const TableLine& line) = 0;

  int ID = 0;
};

// The '|'-separated integers of one list element. Empty, with a warning, unless there are at least `count`.
std::vector<int> ReadSubFields(std::string_view element, size_t count);

}  // namespace lantern
