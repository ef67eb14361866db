#include "VLMClient_GUI_LoginChain.h"

#include "VLMClient_Global.h"
#include "VLMCommon_Table_GSData.h"

void CVLMClient_GUI_LoginChain::ShowServerList() {
  m_ServerList.Open();
  m_ServerList.Show(1);
  m_Login.Show(0);
  m_SelectRole.Show(0);
  m_CreateRole.Show(0);
  m_PassWordKeyBoard.Show(0);
  m_CreateClassSelect.Show(0);
  CVLMClient_GUI_ModalChain& modal = g_Global.m_GUI_Mgr.m_ModalChain;
  if (modal.m_pPWD2Setting != nullptr) modal.m_pPWD2Setting->Close();
  if (modal.m_pPWD2Protected != nullptr) modal.m_pPWD2Protected->Close();
}

void CVLMClient_GUI_LoginChain::ShowSelectRole() {
  const CVLMCommon_Table_GSData* row = g_Global.QueryGSData(g_Global.m_Login.GetCurGSID());
  m_SelectRole.Refresh(g_Global.m_Login, row != nullptr && row->m_bySwitch != 0);
  m_SelectRole.Show(1);
  m_Login.Show(0);
  m_CreateRole.Show(0);
  m_PassWordKeyBoard.Show(0);
}
