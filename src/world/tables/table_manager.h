// The configuration tables: tab-separated texts, parsed once into rows that are found by ID.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/manager.h"
#include "core/services.h"
#include "world/tables/table_line.h"

namespace lantern {

struct Tables {
  // In the order in which start-up reads them.
  static constexpr std::array<std::string_view, 8> allTables{"ActionResCFG",
                                                             "SkillResCFG",
                                                             "EffectResCFG",
                                                             "RoleResCFG",
                                                             "AudioResCFG",
                                                             "SkillCFG",
                                                             "ActionDirectionDepthCFG",
                                                             "PartDepthCFG"};
};

// Rows are shared, so that whoever holds one across a restart still can.
template <class T>
using Row = std::shared_ptr<const T>;

class TableManager : public IManager {
 public:
  TableManager() { ++_changes; }
  ~TableManager() override { ++_changes; }

  // Grows whenever any manager's rows may have changed, so that what was read from them keeps until then.
  static uint64_t GetChanges() { return _changes; }

  bool Init() override { return true; }
  void UnInit() override {}
  void Update() override {}
  std::string GetName() const override { return "TableManager"; }

  // Reads every table of Tables::allTables from the settings pack. A missing file is logged.
  void LoadAllTables();
  // Only CR LF ends a line. Line 0 holds the titles and line 1 is skipped. The last row of an ID wins.
  void RegisterTxtTables(std::string_view name, std::string_view text);

  // Null when the table or the row is missing.
  template <class T>
  Row<T> GetTxtDataTable(int id) const {
    return std::static_pointer_cast<const T>(GetTxtDataTable(T::kTableName, id));
  }
  Row<ITxtDataTable> GetTxtDataTable(std::string_view name, int id) const;

 private:
  StringMap<std::unordered_map<int, Row<ITxtDataTable>>> _txtDataTableDict;
  static inline uint64_t _changes = 0;
};

// From the running table manager; null without one.
template <class T>
Row<T> FindRow(int id) {
  return Services::tableManager ? Services::tableManager->GetTxtDataTable<T>(id) : nullptr;
}

}  // namespace lantern
