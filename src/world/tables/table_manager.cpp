/*
 * Reads the settings texts and turns each data line into a row object of the type that its table
 * name selects, stored under table name and ID. Loading goes through RegisterTxtTables, which can
 * also be called alone to add or replace rows; rows of other IDs stay. Each such call raises the
 * change counter.
 */
#include "world/tables/table_manager.h"

#include "core/logger.h"
#include "core/string_util.h"
#include "engine/base/text_util.h"
#include "engine/reflect/describe.h"
#include "script/qze.h"
#include "world/tables/depth_rows.h"
#include "world/tables/resource_rows.h"
#include "world/tables/skill_rows.h"

namespace lantern {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kFirstDataLine = 2;

// Scripts can hold the manager, but it offers them nothing.
const Kind& kTableManagerKind = Describe<TableManager>("TableManager");

// Tries the types in turn and stops at the first match, since the new pointer is not null. An
// unknown name gives null.
template <class... Rows>
std::shared_ptr<ITxtDataTable> MakeRowAmong(std::string_view name) {
  std::shared_ptr<ITxtDataTable> row;
  ((name == Rows::kTableName && (row = std::make_shared<Rows>())), ...);
  return row;
}

// A table whose row type is not listed here has its lines skipped without a warning.
constexpr auto MakeRow = &MakeRowAmong<ActionResCFG, SkillResCFG, EffectResCFG, RoleResCFG, AudioResCFG,
                                       SkillCFG, ActionDirectionDepthCFG, PartDepthCFG>;

}  // namespace

void TableManager::LoadAllTables() {
  for (const std::string_view name : Tables::allTables) {
    const std::string path = fmt::format("settings/tab/{}.txt", name);
    if (const auto text = QZE::LoadFileText(path)) {
      RegisterTxtTables(name, *text);
    } else {
      Logger::Warn("the settings pack has no ", path);
    }
  }
}

void TableManager::RegisterTxtTables(std::string_view name, std::string_view text) {
  ++_changes;
  // Left in place, the mark would become part of the first title, and that column would not be
  // found.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::vector<std::string_view> lines = Split(text, StringUtil::WARP.front());

  TableLine::TitleIndex titles;
  size_t column = 0;
  for (const std::string_view title : Split(lines.front(), '\t')) titles[title] = column++;

  for (size_t i = kFirstDataLine; i < lines.size(); ++i) {
    const std::shared_ptr<ITxtDataTable> row = lines[i].empty() ? nullptr : MakeRow(name);
    if (!row) continue;
    const TableLine line(titles, lines[i]);
    line.Read("ID", row->ID);
    row->FillData(line);
    _txtDataTableDict[std::string(name)][row->ID] = row;
  }
}

// The typed overload casts this result without a check, which holds because MakeRow picks the type
// by the same kTableName.
Row<ITxtDataTable> TableManager::GetTxtDataTable(std::string_view name, int id) const {
  const auto table = _txtDataTableDict.find(name);
  if (table == _txtDataTableDict.end()) return nullptr;
  const auto row = table->second.find(id);
  return row == table->second.end() ? nullptr : row->second;
}

}  // namespace lantern
