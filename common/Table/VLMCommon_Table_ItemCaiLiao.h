#pragma once
// Material rows ("/common/item/CaiLiao.txt", sort 6): the shared fields with the stack count.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemCaiLiao : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 16;

  CVLMCommon_Table_ItemCaiLiao() = default;
  CVLMCommon_Table_ItemCaiLiao(const CVLMCommon_Table_ItemCaiLiao&) = default;
  CVLMCommon_Table_ItemCaiLiao& operator=(const CVLMCommon_Table_ItemCaiLiao&) = default;
  ~CVLMCommon_Table_ItemCaiLiao() override;

  // Loads the material file into the item map. False after the first fault (reported).
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);
};
