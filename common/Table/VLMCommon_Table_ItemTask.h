#pragma once
// Task-item rows ("/common/item/task.txt", sort 4): the shared fields with value A, value B,
// the stack count and the use time. A type id that the file repeats replaces the earlier
// row (which is freed) and is reported.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemTask : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 19;

  CVLMCommon_Table_ItemTask() = default;
  CVLMCommon_Table_ItemTask(const CVLMCommon_Table_ItemTask&) = default;
  CVLMCommon_Table_ItemTask& operator=(const CVLMCommon_Table_ItemTask&) = default;
  ~CVLMCommon_Table_ItemTask() override;

  // Loads the task-item file into the item map. False after the first fault (reported).
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);
};
