/*
 * Acts as a menu for the forging features: a click on a control closes the dialog and, unless it
 * was control 0, first runs the command with that id. RunCommand either sends a message to the
 * server or opens a local window through the chain. A busy hero or an open merge window blocks the
 * commands with a notice.
 */
#include "VLMClient_GUI_GaiZaoDlg.h"

#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Msg_WindowNames.h"

bool CVLMClient_GUI_GaiZaoDlg::Toggle() {
  // Without server feature 1 the call has no effect at all, so it does not close a visible dialog
  // either. The result tells whether the toggle took place.
  if (!g_Global.CheckServerFeature(1)) return false;
  if (m_bShow != 0) {
    Show(0);
    return true;
  }
  Show(1);
  // Triggered on opening, not on closing.
  g_Global.m_SpecialTask.Trigger(9, 0);
  return true;
}

void CVLMClient_GUI_GaiZaoDlg::RunCommand(WORD wID) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Either merge window counts when it exists and is visible; a null pointer counts as closed.
  const bool merging = (chain.m_p4In1 != nullptr && chain.m_p4In1->m_bShow != 0) ||
                       (chain.m_p8In1 != nullptr && chain.m_p8In1->m_bShow != 0);
  // A missing hero does not block the command; just a busy one does.
  if ((hero != nullptr && hero->IsBusy() != 0) || merging) {
    vlm_plug_text::ShowNotice(1533);
    return;
  }
  switch (wID) {
    case 1:
    // Controls 1 and 100 send the same message. The braces give each message its own scope,
    // without which the later case labels would jump past its construction and not compile.
    case 100: {
      CVLMCommon_Msg_CG_GaiZaoOpenBaoShiHeCheng msg;
      vlm_sforge::SendBuilt(msg);
      break;
    }
    case 3: {
      CVLMCommon_Msg_C2G_GaiZao396 msg;
      vlm_sforge::SendBuilt(msg);
      break;
    }
    case 101: {
      CVLMCommon_Msg_C2G_GaiZao311 msg;
      vlm_sforge::SendBuilt(msg);
      break;
    }
    case 102:
      // This command and 105 and 106 send nothing here; they open a window if the chain has one.
      if (chain.m_p4In1 != nullptr) chain.m_p4In1->Open();
      break;
    case 103: {
      CVLMCommon_Msg_CG_GaiZao98 msg;
      vlm_sforge::SendBuilt(msg);
      break;
    }
    case 104: {
      CVLMCommon_Msg_CG_GaiZao114 msg;
      vlm_sforge::SendBuilt(msg);
      break;
    }
    case 105:
      if (chain.m_p8In1 != nullptr) chain.m_p8In1->Open();
      break;
    case 106:
      if (chain.m_pEquipQiangHuaMove != nullptr) chain.m_pEquipQiangHuaMove->Open();
      break;
    default: break;
  }
}

int CVLMClient_GUI_GaiZaoDlg::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GaiZaoDlg::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  // Other events are reported as handled and leave the dialog open.
  if (code != 1101) return 1;
  if (id != 0) RunCommand(id);
  // Runs after the command, so the dialog also closes when RunCommand refused with the notice or
  // did not know the id.
  Show(0);
  return 1;
}
