/*
 * Applies the server's warehouse messages to the hero's warehouse state and to the windows.
 * ProcessMsg gives the message, the list of taken types and HandleStorage to the shared Take
 * helper. HandleStorage reads the fields through a cursor that starts behind the 4-byte header and
 * passes item and money answers to CVLMClient_Storage, while opening, closing and freeing refused
 * slots are done here on the windows. Without a hero nothing is applied.
 */
#include "VLMClient_PlugStorage.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Storage.h"

namespace {

void HandleStorage(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  CVLMClient_Storage& storage = pHero->m_Storage;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Storage* pWnd = chain.m_pStorage;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0;
  DWORD dw = 0;
  switch (pMsg->m_wType) {
    case 263:
      if (chain.m_pNpcDlg != nullptr) chain.m_pNpcDlg->Show(0);
      if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
      if (pWnd != nullptr) {
        pWnd->Show(1);
        pWnd->Refresh();
      }
      break;
    case 63:
      if (pWnd != nullptr) pWnd->Show(0);
      break;
    case 226:
      if (cur.U8(a)) storage.SetOpenSlots(a, false);
      break;
    case 9:
      if (cur.U8(a)) storage.SetOpenSlots(a, true);
      break;
    case 42:
      // The two reads run left to right, so a is the bag slot and b the warehouse slot; a failed
      // read ends the case before the state is touched.
      if (cur.U8(a) && cur.U8(b)) storage.OnDeposit(a, b);
      break;
    case 60:
      if (cur.U8(a) && cur.U8(b)) storage.OnWithdraw(a, b);
      break;
    case 104:
      if (cur.U8(a) && cur.U8(b)) storage.OnMove(a, b);
      break;
    case 86:
      if (cur.U8(a) && cur.U8(b)) storage.OnStackReduced(a, b);
      break;
    case 53:
      if (cur.U32(dw)) storage.OnMoneyIn(dw);
      break;
    case 91:
      if (cur.U32(dw)) storage.OnMoneyOut(dw);
      break;
    case 477:
      if (cur.U8(a) && pWnd != nullptr && a < CVLMClient_Storage::msc_bySlots) pWnd->ReleaseSlot(a);
      break;
    case 627:
      // The slot comes from the message, so it is held against the bag's slot count before a
      // control is looked up.
      if (cur.U8(a) && chain.m_pBag != nullptr && a < CVLMClient_GUI_Bag::msc_nSlots) {
        if (CRXGUI_Button* button = chain.m_pBag->GetSlotButton(a)) button->Disable(0);
        if (CRXGUI_ImageList* icon = chain.m_pBag->GetSlotIcon(a)) icon->SetFrame(0);
      }
      break;
    case 713:
      vlm_plug_text::ShowNotice(1537);
      break;
    default: break;
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugStorage::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleStorage);
}
