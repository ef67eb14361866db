#pragma once
// The shared item: the base part of every item instance, and the decoding of item type ids.
//
// An item type id is a decimal number whose digits carry the item's kind:
//   sort     = (type id / 100000) % 100   (3 expendable, 4 task item, 5 equipment, 6 material,
//                                          7 mount, 8 equipment soul, 9 blueprint, 10 divine item)
//   sub-sort = (type id / 1000) % 100
//   index    = type id % 1000
// The static permission and price queries look the type id up in the item table
// (CVLMCommon::m_TableItemMgr); an id that the table does not hold answers false or 0.
#include <cstdint>

class CVLMCommon_Table_Item;

class CVLMCommon_Item {
public:
  // Item sorts (the sort digits of a type id). Any value 0-99 can come out of Sort.
  enum SORT : uint8_t {
    SORT_EXPEND = 3,
    SORT_TASK = 4,
    SORT_EQUIP = 5,
    SORT_CAILIAO = 6,
    SORT_ZUOQI = 7,
    SORT_ZHUANGBEIZHIHUN = 8,
    SORT_TUZHI = 9,
    SORT_SHENQI = 10,
  };

  CVLMCommon_Item();
  CVLMCommon_Item(const CVLMCommon_Item&) = default;
  CVLMCommon_Item& operator=(const CVLMCommon_Item&) = default;
  virtual ~CVLMCommon_Item();

  // The resource id of the item's row (icon and model); 0 while the item has no row.
  virtual uint32_t GetResID() const;

  static SORT Sort(uint32_t dwTypeID) { return static_cast<SORT>((dwTypeID / 100000u) % 100u); }
  static uint8_t SubSort(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 1000u) % 100u); }
  static uint16_t Index(uint32_t dwTypeID) { return static_cast<uint16_t>(dwTypeID % 1000u); }
  SORT Sort() const { return Sort(m_dwTypeID); }
  uint8_t SubSort() const { return SubSort(m_dwTypeID); }
  uint16_t Index() const { return Index(m_dwTypeID); }

  // "消耗品", "任务物品", "装备", "坐骑", "装备之魂", "图纸" for sorts 3, 4, 5, 7, 8, 9;
  // "未知" for any other sort.
  static const wchar_t* GetSortStr(SORT eSort);
  // The sub-sort text of the sort's kind aspect (sorts 3, 4, 5, 7, 8, 9); "未知" otherwise.
  static const wchar_t* GetSubSortStr(SORT eSort, uint32_t dwSubSort);

  // Permission flags of the type id's row; false when the table has no such row.
  static bool CanDrop(uint32_t dwTypeID);
  static bool CanSell2NPC(uint32_t dwTypeID);
  static bool CanTrade(uint32_t dwTypeID);
  static bool CanBooth(uint32_t dwTypeID);
  static bool CanStorage(uint32_t dwTypeID);
  static bool CanShortcut(uint32_t dwTypeID);
  // The same for this item's own row (false without a row); a bound item can be neither
  // traded nor put on a booth.
  bool CanDrop() const;
  bool CanSell2NPC() const;
  bool CanTrade() const;
  bool CanBooth() const;
  bool CanStorage() const;
  bool CanShortcut() const;

  // Price to buy from an NPC and money an NPC pays; 0 when the table has no such row.
  static uint32_t GetBuyMoney(uint32_t dwTypeID);
  static uint32_t GetSellMoney(uint32_t dwTypeID);

  uint32_t m_dwTypeID;                  // item type id
  uint32_t m_dwID;                      // the instance's unique id
  uint8_t m_byCount;                    // stack count
  uint32_t m_dwValue;                   // kept for the owner
  uint8_t m_byBind;                     // non-zero: bound to its owner
  uint32_t m_dwPlace;                   // kept for the owner
  uint8_t m_byPlaceKind;                // kept for the owner
  CVLMCommon_Table_Item* m_pTableItem;  // the item's table row, set by the owner; not owned
};
