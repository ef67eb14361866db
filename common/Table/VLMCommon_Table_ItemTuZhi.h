#pragma once
// Blueprint rows ("/common/item/TuZhi.txt", sort 9): the shared fields, the stack count and
// eight blueprint values (0 the quality colour, 1 the highest equipment level the 4-in-1
// combine accepts with it, 2-7 kept).
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemTuZhi : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 24;
  static constexpr uint32_t msc_dwValueCount = 8;

  CVLMCommon_Table_ItemTuZhi();
  CVLMCommon_Table_ItemTuZhi(const CVLMCommon_Table_ItemTuZhi&) = default;
  CVLMCommon_Table_ItemTuZhi& operator=(const CVLMCommon_Table_ItemTuZhi&) = default;
  ~CVLMCommon_Table_ItemTuZhi() override;

  // Loads the blueprint file into the item map. False after the first fault (reported).
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  uint32_t m_dwTuZhi[msc_dwValueCount];
};
