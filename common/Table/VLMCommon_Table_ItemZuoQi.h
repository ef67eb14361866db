#pragma once
// Mount rows ("/common/item/ZuoQi.txt", sort 7). The file has no resource-id column: a
// mount's display resource is that of the level record of its enhancement level.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemZuoQi : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 58;
  static constexpr uint32_t msc_dwLevelCount = 6;  // enhancement levels 0-5

  // One enhancement level of the mount.
  struct LEVEL {
    float fChance;      // success chance of enhancing from this level (a fraction)
    uint32_t dwValue0;  // first level value
    uint32_t dwValue1;  // second level value
    double dValue;      // level real value (kept)
    float fChance2;     // second chance (a fraction)
    uint32_t dwResID;   // display resource at this level
  };

  CVLMCommon_Table_ItemZuoQi();
  CVLMCommon_Table_ItemZuoQi(const CVLMCommon_Table_ItemZuoQi&) = default;
  CVLMCommon_Table_ItemZuoQi& operator=(const CVLMCommon_Table_ItemZuoQi&) = default;
  ~CVLMCommon_Table_ItemZuoQi() override;

  // Loads the mount file into the item map. False after the first fault (reported).
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  bool m_bBindOnEquip;      // bound once equipped
  uint8_t m_byZuoQi[4];     // highest enhancement level, progress on success, on failure, kept
  uint16_t m_wProgressMax;  // maximum of the enhancement progress
  uint32_t m_dwZuoQiValue;  // kept
  LEVEL m_Levels[msc_dwLevelCount];
};
