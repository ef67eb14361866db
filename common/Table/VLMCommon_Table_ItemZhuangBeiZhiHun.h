#pragma once
// Equipment-soul rows ("/common/item/ZhuangBeiZhiHun.txt", sort 8): the shared fields and
// a soul byte. This loader does not use the log: a wrong sort prints "<type id> 不是装备之魂"
// on the console, and a read failure or a repeated id fail silently.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemZhuangBeiZhiHun : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 16;

  CVLMCommon_Table_ItemZhuangBeiZhiHun() = default;
  CVLMCommon_Table_ItemZhuangBeiZhiHun(const CVLMCommon_Table_ItemZhuangBeiZhiHun&) = default;
  CVLMCommon_Table_ItemZhuangBeiZhiHun& operator=(const CVLMCommon_Table_ItemZhuangBeiZhiHun&) = default;
  ~CVLMCommon_Table_ItemZhuangBeiZhiHun() override;

  // Loads the equipment-soul file into the item map. False after the first fault.
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  uint8_t m_bySoul = 0;  // kept
};
