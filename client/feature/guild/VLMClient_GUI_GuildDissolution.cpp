/*
 * Shows the explanation for dissolving the guild and sends the request once it is confirmed. Both
 * cancel buttons and Esc just hide the window.
 */
#include "VLMClient_GUI_GuildDissolution.h"

#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_ShowInfo.h"

void CVLMClient_GUI_GuildDissolution::Open() {
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(3481);
  // Without row 3481 the text control keeps what it held, and the window opens all the same.
  if (pRow != nullptr)
    if (auto* p = dynamic_cast<CRXGUI_Rich*>(Query(C_TEXT))) p->SetXML(pRow->m_wstrText.c_str(), 0, 0);
  Show(1);
}

int CVLMClient_GUI_GuildDissolution::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GuildDissolution::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return 0;
  switch (id) {
    case C_CANCEL:
    case C_CANCEL2: Close(); return 1;
    case C_CONFIRM: {
      CVLMCommon_Msg_C2G_GuildDissolve msg;
      // 0 asks for the dissolution. The same message with 1, sent by
      // CVLMClient_Guild::CooldownCheck, withdraws it.
      msg.m_byFixed = 0;
      vlm_request::SendBuilt(&msg);
      Close();
      // The NPC dialog is hidden too, so both windows are gone after confirming.
      if (CVLMClient_GUI_NpcDlg* pDlg = g_Global.m_GUI_Mgr.m_Chain.m_pNpcDlg) pDlg->Show(0);
      return 1;
    }
    default: return 0;
  }
}
