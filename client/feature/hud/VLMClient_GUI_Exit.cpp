/*
 * Turns clicks on the system menu's buttons into confirmations or windows and lets Esc hide the
 * menu. OnCommand acts on click events alone, and the menu stays open after each choice but close.
 */
#include "VLMClient_GUI_Exit.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_SettingWnd.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

int CVLMClient_GUI_Exit::OnKeyDown(DWORD key, long data) {
  // Esc is taken only while the menu shows; otherwise it goes on to the base dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Exit::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event != 1101) return 1;
  CVLMClient_Global& g = g_Global;
  switch (id) {
    case C_RESELECT: {
      if (!g.CheckServerFeature(1)) break;
      std::wstring text = L"你确定重选角色吗？";
      // With a sign count below two, the text of row 1575 replaces the default question, which
      // stays if that row is missing.
      if (g.m_pHero != nullptr && g.m_pHero->m_DaySign.IsSignCountBelowTwo()) {
        if (const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(1575)) text = row->m_wstrText;
      }
      g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(text, msc_nReselectBox);
      break;
    }
    case C_LOGOUT: g.ConfirmExit(0, 0, 0); break;
    case C_SETTING:
      if (CVLMClient_GUI_SettingWnd* settings = g.m_GUI_Mgr.m_Chain.m_pSettingWnd) settings->Toggle();
      break;
    case C_QUIT: g.ConfirmExit(0, 0, 1); break;
    case C_CLOSE: Show(0); break;
    default: break;
  }
  return 1;
}
