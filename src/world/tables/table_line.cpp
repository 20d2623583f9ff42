/*
 * Splits a line at its tabs and converts single cells, found through the title index, into the
 * fields of a row. The cells are views into the line, so the line and the index must outlive the
 * TableLine, while text read into a row is copied.
 */
#include "world/tables/table_line.h"

#include "core/logger.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {

TableLine::TableLine(const TitleIndex& titles, std::string_view line)
    : _titles(titles), _cells(Split(line, '\t')) {}

std::string_view TableLine::Cell(std::string_view title) const {
  const auto column = _titles.find(title);
  return column != _titles.end() && column->second < _cells.size() ? _cells[column->second]
                                                                   : std::string_view();
}

// An empty cell gives an empty list, not a list of one 0.
std::vector<std::string_view> TableLine::Pieces(std::string_view title) const {
  const std::string_view cell = Cell(title);
  return cell.empty() ? std::vector<std::string_view>() : Split(cell, ',');
}

void TableLine::Read(std::string_view title, int& cell) const { cell = ParseInt(Cell(title)).value_or(0); }

void TableLine::Read(std::string_view title, bool& cell) const { cell = Cell(title) == "1"; }

void TableLine::Read(std::string_view title, std::string& cell) const { cell = Cell(title); }

// Appends, so the list must start empty. A bad piece keeps its place as 0: 3,x,5 gives 3, 0, 5.
void TableLine::Read(std::string_view title, std::vector<int>& cell) const {
  for (const std::string_view piece : Pieces(title)) cell.push_back(ParseInt(piece).value_or(0));
}

void TableLine::Read(std::string_view title, std::vector<std::string>& cell) const {
  for (const std::string_view piece : Pieces(title)) cell.emplace_back(piece);
}

std::vector<int> ReadSubFields(std::string_view element, size_t count) {
  std::vector<int> fields;
  for (const std::string_view piece : Split(element, '|')) {
    const std::optional<int> field = ParseInt(piece);
    // Only the first `count` pieces must be integers: with a count of 2, 5|x is refused, while
    // 5|7|x gives 5, 7, 0.
    if (!field && fields.size() < count) break;
    fields.push_back(field.value_or(0));
  }
  if (fields.size() >= count) return fields;
  Logger::Warn("skipped a malformed table entry: ", element);
  return {};
}

}  // namespace lantern
