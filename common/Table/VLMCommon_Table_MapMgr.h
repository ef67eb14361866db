#pragma once
// The map table (CVLMCommon::m_TableMapMgr), "/common/map.txt": one row per map type id,
// also kept in file order. The manager owns the rows.
#include <set>

#include "VLMCommon_Table_Map.h"

class CVLMCommon_Table_MapMgr {
public:
  CVLMCommon_Table_MapMgr() {}
  // Frees the rows.
  virtual ~CVLMCommon_Table_MapMgr();
  CVLMCommon_Table_MapMgr(const CVLMCommon_Table_MapMgr&) = delete;
  CVLMCommon_Table_MapMgr& operator=(const CVLMCommon_Table_MapMgr&) = delete;

  // Reads the file; false after a reported fault (the rows read stay).
  bool Init();
  // The row of a map type id, or null.
  CVLMCommon_Table_Map* Query(DWORD dwTypeID) const;
  // Inserts the type id of every row into setOut.
  void GetCanUseMapTypeIDs(std::set<DWORD>& setOut) const;
  // With bRemove, first drops every closed map and checks the rows' limits and links;
  // always checks that every return map exists. The first fault is reported and gives
  // false; on success the checked flag is set.
  bool CheckTable(bool bRemove);
  // Frees every row and empties the map and the row list.
  void Quit();

  // The rows in file order.
  const CVLMCommon_Table_Map::ROWS& Rows() const { return m_vecRows; }
  bool IsChecked() const { return m_bChecked; }

private:
  CVLMCommon_Table_Map::MAPS m_mapRows;
  CVLMCommon_Table_Map::ROWS m_vecRows;
  bool m_bChecked = false;
};
