#include "VLMClient_GUI_CreateRole.h"

#include "VLMClient_Global.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_InvalidStringMgr.h"

DWORD CVLMClient_GUI_CreateRole::CheckName(const std::wstring& strName, DWORD dwRoleCount, bool bGameMaster) {
  if (strName.empty()) return 2116;
  if (strName.size() < 2 || strName.size() > 6) return 2115;
  if (dwRoleCount >= msc_dwMaxRoles) return 2120;
  if (!CVLMCommon::m_TableInvalidStringMgr.CheckAll(strName, bGameMaster ? 3 : 7)) return 2122;
  return 0;
}

DWORD CVLMClient_GUI_CreateRole::Create() {
  CVLMClient_Login& login = g_Global.m_Login;
  const CVLMClient_Table_PlayerBaseMgr::CPlayerBase* base =
      m_nEntry >= 0 && static_cast<size_t>(m_nEntry) < login.m_CreateBases.size() ? login.m_CreateBases[m_nEntry]
                                                                                   : nullptr;
  if (base == nullptr) {
    g_Global.ShowLoginText(2126, 2);
    return 2126;
  }
  const DWORD refusal = CheckName(m_strName, static_cast<DWORD>(login.m_Players.size()), g_Global.m_nGMLevel > 0);
  if (refusal != 0) {
    g_Global.ShowLoginText(refusal, 2);
    return refusal;
  }
  CVLMCommon_Msg_C2G_CreatePlayer msg;
  msg.Fill_P(static_cast<DWORD>(base->m_nTypeID), 0, m_strName.c_str(), 1, static_cast<BYTE>(m_nEntry + 1));
  g_Global.Send(&msg);
  g_Global.ShowLoginText(2119, 3);
  return 2119;
}
