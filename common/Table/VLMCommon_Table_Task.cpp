// The quest row: its steps and the server-mode quest parameter.
#include "VLMCommon_Table_Task.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"
#include "VLMCommon_Table_TaskStep.h"

#define TASK_INITPARAM "CVLMCommon_Table_Task::InitParam"

CVLMCommon_Table_Task::~CVLMCommon_Table_Task() {
  for (DWORD i = 0; i < m_Steps.Size(); ++i) {
    if (m_pStepRows != nullptr && m_pStepRows->Owns(m_Steps[i]))
      CVLMCommon_TabelArena::Destroy(m_Steps[i]);
    else
      RX_DELETE(m_Steps[i]);
  }
  m_Steps.Clear();
}

bool CVLMCommon_Table_Task::InitParam(CELL& itCell) {
  const CVLMCommon_TabelCell& cell = *itCell++;
  if (m_dwType != TYPE_DAILY) return true;  // the cell is not used; the parameter stays empty
  return SetDailyCount(static_cast<uint32_t>(cell.I64()));
}

bool CVLMCommon_Table_Task::InitParam(CVLMCommon_TabelCursor& row) {
  if (m_dwType != TYPE_DAILY) {
    row.Skip(1);  // the cell is not used; the parameter stays empty
    return true;
  }
  return SetDailyCount(row.U32());
}

bool CVLMCommon_Table_Task::SetDailyCount(uint32_t dwCount) {
  m_Param = dwCount;
  if (dwCount == 0) {
    VLMCOMMON_TABLE_ERROR(TASK_INITPARAM, L"函数[%s]\n文件[%s %d行]\n 任务配置 日常任务任务ID=[%u] 每日可完成次数[%u] 必须[1, %u] \n",
                          VLMCOMMON_TABLE_BLOCK(TASK_INITPARAM), m_dwID, dwCount, 0xFFFFFFFFu);
    return false;
  }
  return true;
}
