/*
 * Links an activity kind to its explanatory text and a confirmation box: ConfirmSignUp asks
 * SignUpTextID first, gives up on 0, and otherwise hands the kind to the box as its parameter, so
 * the answer can be matched to it.
 */
#include "VLMClient_GUI_BaoMing.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_PlugText.h"

DWORD CVLMClient_GUI_BaoMing::SignUpTextID(BYTE byKind) {
  switch (byKind) {
    case 4:
    case 34: return 4551;
    case 24:
    case 42: return 4550;
    case 26:
    case 40: return 4552;
    case 46: return 4562;
    case 58: return 4657;
    case 62: return 4664;
    default: return 0;
  }
}

bool CVLMClient_GUI_BaoMing::ConfirmSignUp(BYTE byKind) {
  const DWORD dwText = SignUpTextID(byKind);
  if (dwText == 0) return false;
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(dwText), msc_nConfirmType,
                                               static_cast<int>(byKind));
  return true;
}
