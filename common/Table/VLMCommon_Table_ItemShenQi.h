#pragma once
// Divine-item rows ("/common/item/ShenQi.txt", sort 10): the shared fields, the bind flag,
// a divine value and five parameters. The file gives the divine value before the flag.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemShenQi : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 22;
  static constexpr uint32_t msc_dwParamCountMax = 5;

  CVLMCommon_Table_ItemShenQi();
  CVLMCommon_Table_ItemShenQi(const CVLMCommon_Table_ItemShenQi&) = default;
  CVLMCommon_Table_ItemShenQi& operator=(const CVLMCommon_Table_ItemShenQi&) = default;
  ~CVLMCommon_Table_ItemShenQi() override;

  // Loads the divine-item file into the item map. False after the first fault (reported).
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  // Parameter i as an unsigned 32-bit value; 0 when i is out of range or the slot is empty.
  uint32_t GetParam(uint32_t i) const;

  bool m_bBindOnEquip;                       // bound once equipped
  uint16_t m_wShenQiValue;                   // kept
  uint32_t m_Params[msc_dwParamCountMax];    // 0 until loaded
};
