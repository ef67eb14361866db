#pragma once
// Private helpers of the award tables: reading an item group and the item checks that
// every award table's CheckTable runs.
#include <cstdint>
#include <string>

#include "VLMCommon_Table_AwardItem.h"
#include "VLMCommon_Table_Misc_Local.h"

namespace AwardTableLocal {

// Reads five items (id, flag, count) from the row; items of id 0 are skipped.
void ReadGroup(MiscTableLocal::CRowReader& row, AWARDITEM_VECTOR& vecItems);

// The item checks of a group: each id must be an item row, each count not 0 and not above
// the item's stack count. Reports the first fault with the table error report and
// returns false. nProfession >= 0 puts the profession into the messages (level rush).
bool CheckGroup(const char* pszFunction, const AWARDITEM_VECTOR& vecItems, int nProfession = -1);

// Reads the file of a table; reports "表[path]读取出错" on failure.
bool Load(const char* pszFunction, const std::wstring& path, CVLMCommon_TabelCells& vecCells, uint32_t dwColumns);

}  // namespace AwardTableLocal
