/*
 * Applies the server's dice messages to the hero's state and the window. A message of its types
 * counts as handled even when its one-byte value is cut off or no hero exists, and then changes
 * nothing.
 */
#include "VLMClient_PlugMSYBS.h"

#include "RXGUI_Button.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MSYBS.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MSYBS.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"

constexpr WORD CVLMClient_PlugMSYBS::msc_wTypes[];

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugMSYBS::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 314 && wType != 315 && wType != 316) return PROCESS_MSG_NOT_MINE;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byValue = 0;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (!cur.U8(byValue) || hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_MSYBS& dice = hero->m_MSYBS;
  CVLMClient_GUI_MSYBS* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pMSYBS;
  switch (wType) {
    case 314:
      // The code is an offset: 3 shows text 20223.
      vlm_plug_text::ShowNotice(20220u + byValue);
      dice.m_dwWaiting = 0;
      break;
    case 315:
      vlm_plug_text::ShowNotice(20210u + byValue);
      if (byValue == 0) {
        if (wnd != nullptr) {
          if (auto* button = dynamic_cast<CRXGUI_Button*>(wnd->Query(1))) button->Disable(1);
          wnd->Show(0);
        }
        // Clears the die flags even when no window exists; m_dwWaiting is left alone.
        hero->LoadTouZi(0, 0);
      }
      break;
    default:  // 316: the die won; dice past the three are no die of the event
      if (byValue < CVLMClient_MSYBS::msc_bySlots) {
        hero->SetTouZi0(byValue);
        vlm_plug_text::ShowNotice(20220);
        // Frees the slot named in the message, whichever slot was offered last.
        dice.ReleaseSlot(byValue);
        if (wnd != nullptr) wnd->Refresh();
      }
      dice.m_dwWaiting = 0;
      break;
  }
  return PROCESS_MSG_HANDLED;
}
