#pragma once
#include <vector>
// The item table: every item type of the game, one row per type id, loaded from eight kind
// files under "/common/item/" (equipment, expendables, task items, materials, mounts,
// blueprints, equipment souls, divine items, in this order).
//
// The manager owns the rows (made one after another in its row arena) and frees them in Quit
// and in its destructor. Rows keep their addresses while the table is loaded: the suit table and the
// client hold pointers to them. Loaded and queried on one thread; read-only afterwards.
#include <cstdint>

#include "VLMCommon_TabelArena.h"
#include "VLMCommon_Table_Item.h"

class CVLMCommon_Table_ItemMgr {
public:
  static constexpr uint32_t msc_dwFileCount = 8;

  CVLMCommon_Table_ItemMgr() = default;
  // The manager owns its rows: it is never copied.
  CVLMCommon_Table_ItemMgr(const CVLMCommon_Table_ItemMgr&) = delete;
  CVLMCommon_Table_ItemMgr& operator=(const CVLMCommon_Table_ItemMgr&) = delete;
  // Calls Quit.
  virtual ~CVLMCommon_Table_ItemMgr();

  // Loads the eight kind files from CVLMCommon::ms_wstrTableDir, stopping at the first that
  // fails (reported by the kind and by this function). Rows stored before a fault stay.
  bool Init();
  // The row of a type id (cast to the kind's row class by the id's sort), or null.
  CVLMCommon_Table_Item* Query(uint32_t dwTypeID) const;
  // Frees every row and empties the table.
  void Quit();
  // Every type id of the table in ascending order.
  std::vector<uint32_t> TypeIDs() const;

private:
  ITEM_MAP m_mapItems;
  CVLMCommon_TabelArena m_Rows;  // every row of the map (and rows replaced by a later one)
};
