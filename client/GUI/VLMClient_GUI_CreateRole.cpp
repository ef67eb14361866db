#include "VLMClient_GUI_CreateRole.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"

DWORD CVLMClient_GUI_CreateRole::CheckName(const std::wstring& strName, DWORD dwRoleCount, bool bGameMaster) {
  if (strName.empty()) return 2116;
  if (strName.size() < 2 || strName.size() > 6) return 2115;
  if (dwRoleCount >= msc_dwMaxRoles) return 2120;
  if (!CVLMCommon::m_TableInvalidStringMgr.CheckAll(strName, bGameMaster ? 3 : 7)) return 2122;
  return 0;
}
