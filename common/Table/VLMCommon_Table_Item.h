#pragma once
// The row base of the item table: the fields that every item kind shares.
//
// Every item kind has a file of its own under "/common/item/" and a row class derived from
// CVLMCommon_Table_Item; all rows of all kinds live in one map by type id (ITEM_MAP), owned
// by CVLMCommon_Table_ItemMgr. Rows are made in the manager's row arena and keep
// their addresses while the table is loaded.
//
// The shared column block of a kind file: 0 type id, 1 name, 2 resource id, 3 buy price,
// 4 sell price, 5 class, 6 level, 7-14 permission flags 0-7 (each 0 or 1). The equipment
// file holds value C between the resource id and the buy price; the mount file holds
// value C where the others hold the resource id.
#include <cstdint>
#include <string>

#include "VLMCommon_TabelIdMap.h"

class CVLMCommon_Table_Item;
typedef CVLMCommon_TabelIdMap<CVLMCommon_Table_Item*> ITEM_MAP;

class CVLMCommon_Table_Item {
public:
  // Permission flags (index of m_bCD).
  enum ECD : uint8_t {
    ECD_DROP = 0,      // may be dropped
    ECD_SELL2NPC = 1,  // may be sold to an NPC
    ECD_TRADE = 2,     // may be traded
    ECD_BOOTH = 3,     // may be put on a booth
    ECD_STORAGE = 4,   // may be put into storage
    ECD_SHORTCUT = 5,  // may be put on the shortcut bar
    ECD_6 = 6,         // guide item (ECD_GUIDE)
    ECD_7 = 7,         // kept
    ECD_MAX = 8,
    // Flag 6 marks a guide item: a quest scroll whose quest page (opened from the bag) points
    // the player at the other quest scrolls the bag holds.
    ECD_GUIDE = ECD_6,
  };

  static constexpr uint8_t msc_byClassAny = 255;  // m_byClass of an item every class may use

  CVLMCommon_Table_Item();
  CVLMCommon_Table_Item(const CVLMCommon_Table_Item&) = default;
  CVLMCommon_Table_Item& operator=(const CVLMCommon_Table_Item&) = default;
  virtual ~CVLMCommon_Table_Item();

  // Permission flag 6: the row is a guide item.
  bool IsGuideItem() const { return m_bCD[ECD_GUIDE]; }

  uint32_t m_dwTypeID;      // the key
  std::wstring m_wstrName;  // display name
  uint32_t m_dwResID;       // display resources in the client's item-resource table
  uint32_t m_dwBuyMoney;    // price to buy from an NPC
  uint32_t m_dwSellMoney;   // money an NPC pays
  uint8_t m_byClass;        // player class that may use it; msc_byClassAny: any
  uint16_t m_wLevel;        // level needed to use it
  bool m_bCD[ECD_MAX];      // permission flags
  uint32_t m_dwValueA;      // kept (expendable and task files)
  uint32_t m_dwValueB;      // kept (expendable and task files)
  uint8_t m_byStackCount;   // items per bag slot
  double m_dUseTime;        // seconds of use; 0 uses at once
  uint32_t m_dwValueC;      // kept (equipment and mount files)
};
