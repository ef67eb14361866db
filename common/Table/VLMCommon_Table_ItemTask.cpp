// Task-item rows.
#include "VLMCommon_Table_ItemTask.h"

#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

CVLMCommon_Table_ItemTask::~CVLMCommon_Table_ItemTask() = default;

bool CVLMCommon_Table_ItemTask::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  static const char kInit[] = "CVLMCommon_Table_ItemTask::Init";
  // A repeated id is not a load fault here: the later row replaces the earlier one (which
  // is freed) and the repeat is reported.
  const ItemTableLocal::KIND_INFO info = {
      kInit,
      __FILE__,
      __LINE__,
      msc_dwColumns,
      CVLMCommon_Item::SORT_TASK,
      L"任务道具表读取出错\n",
      L"%u不是任务道具\n",
      L"任务道具%u重复, 后一行替换前一行\n",
      false,
      nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemTask>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemTask& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        row.m_dwValueA = r.U32();
        row.m_dwValueB = r.U32();
        row.m_byStackCount = static_cast<uint8_t>(r.I32());
        row.m_dUseTime = r.Real();
        return true;
      });
}
