// The suit table's manager.
#include "VLMCommon_Table_SuitEquipMgr.h"

#include <string>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

// Defines the shared suit table, which loads its rows from the table directory and hands them back
// to the kernel memory manager in Quit, also run by the destructor.
CVLMCommon_Table_SuitEquipMgr CVLMCommon::m_TableSuitEquipMgr;

CVLMCommon_Table_SuitEquipMgr::~CVLMCommon_Table_SuitEquipMgr() { Quit(); }

int CVLMCommon_Table_SuitEquipMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/Item/SuitEquip.txt";
  // Rows stored before a failure stay in m_vecSuits, where Quit still frees them.
  return CVLMCommon_Table_SuitEquip::Init(path.c_str(), &m_vecSuits) ? 1 : 0;
}

void CVLMCommon_Table_SuitEquipMgr::Quit() {
  for (CVLMCommon_Table_SuitEquip* pSuit : m_vecSuits) CRXKernel_Memory::Instance().Delete(pSuit);
  m_vecSuits.clear();
}
