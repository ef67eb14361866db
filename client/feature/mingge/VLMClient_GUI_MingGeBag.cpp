#include "VLMClient_GUI_MingGeBag.h"

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"

void CVLMClient_GUI_MingGeBag::RefreshSlot(BYTE byPos) {
  if (byPos > 27) return;
  Note("RefreshSlot " + std::to_string(byPos));
}

void CVLMClient_GUI_MingGeBag::DropOutside(BYTE byPos) {
  if (byPos > 27) return;
  Note("DropOutside " + std::to_string(byPos));
  RefreshSlot(byPos);
  if (!BoxHost().ItemLockAllows()) return;
  if (CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) {
    if (byPos < 20)
      box->OpenWithPrompt(ClientText(6900), byPos, 21);
    else
      box->OpenWithPrompt(ClientText(6900), byPos - 20, 22);
  }
}
