/*
 * Reads the server's trade messages and applies them to the hero's trade state and the trade
 * window. ProcessMsg passes its types to Handle, which reads the fields and calls the window
 * directly or one of the functions above it. A swap changes the state first and redraws from it,
 * but an ending trade resets the window first, because Reset still needs the own entries. Handle
 * uses the hero at once, so one must exist when a message is processed.
 */
#include "VLMClient_PlugTrade.h"

#include <initializer_list>
#include <string>

#include "RXGUI_Button.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Trade.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_Trade.h"

namespace {

constexpr DWORD kTradeNameRoom = 32;  // units read of a name at most

CVLMClient_GUI_Chain& PlugChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// Keeps the tip's button off while a trade is open; the window's Reset enables it again.
void DisableTipButton(int bDisable) {
  if (CVLMClient_GUI_Tip* tip = PlugChain().m_pTip) {
    if (auto* button = dynamic_cast<CRXGUI_Button*>(tip->Query(2))) button->Disable(bDisable);
  }
}

// The window reset, then the offers emptied (the request list stays).
void EndTrade(CVLMClient_Trade& trade) {
  if (CVLMClient_GUI_Trade* wnd = PlugChain().m_pTrade) wnd->Reset();
  trade.Clear();
}

void OnOpened(CVLMClient_MsgCursor& cur) {
  BYTE accepted = 0;
  if (!cur.U8(accepted)) return;
  const std::wstring name = vlm_plug_text::TailText(cur, kTradeNameRoom, CVLMClient_PlugTrade::msc_dwNameKeep);
  // A refusal only scrolls a line with the partner's name; nothing is opened and no flag is set.
  if (accepted == 0) {
    if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling)
      rolling->AddText(CVLMClient_TextFormat::Fill(L"%s拒绝了交易", name), 0, 1);
    return;
  }
  CVLMClient_GUI_Chain& chain = PlugChain();
  if (CVLMClient_GUI_Trade* wnd = chain.m_pTrade) {
    wnd->SetNames(name);
    wnd->Show(1);
  }
  if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
  DisableTipButton(1);
  // Marks the hero as trading until the window's Reset clears the same bit.
  g_Global.m_pHero->m_ActivityFlags |= 1u << 3;
}

// 1 is the partner's lock and 3 ends the trade; other values change nothing. SetLock takes any
// non-zero side as the partner, so 100 will do.
void OnPartnerAction(CVLMClient_Trade& trade, BYTE byAction) {
  if (byAction == 1) {
    if (CVLMClient_GUI_Trade* wnd = PlugChain().m_pTrade) wnd->SetLock(100, 1);
  } else if (byAction == 3) {
    EndTrade(trade);
  }
}

void OnSwapped(CVLMClient_Trade& trade, BYTE a, BYTE b, BYTE byOwnSide) {
  // A slot out of range stops here, before the window is touched.
  if (!trade.SwapSlots(a, b, byOwnSide)) return;
  CVLMClient_GUI_Trade* wnd = PlugChain().m_pTrade;
  if (wnd == nullptr) return;
  for (BYTE slot : {a, b}) {
    // Both slots are redrawn from the swapped state. If own slot 2 was filled and 5 empty, 2 is
    // now cleared and 5 shows the item. byOwnSide is non-zero for the hero while the window's side
    // is 0, hence the reversed flag for ClearSlot.
    CVLMClient_Item* item = byOwnSide != 0 ? trade.GetOwnSlotItem(slot) : trade.GetPartnerItem(slot);
    if (item != nullptr)
      wnd->SetItem(item, slot);
    else
      wnd->ClearSlot(slot, byOwnSide != 0 ? 0 : 1);
  }
  if (byOwnSide != 0) {
    wnd->SetLock(0, 0);
    // Enables the buttons that were disabled when the swap was requested.
    for (BYTE slot : {a, b})
      if (CRXGUI_Button* button = wnd->GetSlotButton(slot)) button->Disable(0);
  } else {
    wnd->SetLock(100, 0);
  }
}

void OnResult(CVLMClient_Trade& trade, BYTE byResult) {
  // Indexed by the result: 3 shows text 1005, and 4 to 7 share 1013. Entry 0 only fills the place
  // of success, and results from 8 up leave the trade as it is.
  static constexpr DWORD kTexts[] = {0, 1015, 1016, 1005, 1013, 1013, 1013, 1013};
  if (byResult >= sizeof kTexts / sizeof kTexts[0]) return;
  if (byResult == 0) {
    // Complete blanks the own entries, so the bag slots have to be unlocked before it.
    if (CVLMClient_GUI_Trade* wnd = PlugChain().m_pTrade) wnd->Reset();
    trade.Complete();
    return;
  }
  vlm_plug_text::ShowNotice(kTexts[byResult]);
  EndTrade(trade);
}

// The reason is an index into the list: with the five texts of message 401, reason 3 shows 1012
// and reason 5 shows nothing.
void ShowReason(BYTE byReason, std::initializer_list<DWORD> texts) {
  if (byReason < texts.size()) vlm_plug_text::ShowNotice(*(texts.begin() + byReason));
}

void Handle(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Trade& trade = g_Global.m_pHero->m_Trade;
  CVLMClient_GUI_Trade* wnd = PlugChain().m_pTrade;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE a = 0, b = 0, c = 0;
  DWORD amount = 0;
  switch (pMsg->m_wType) {
    case 20: OnOpened(cur); break;
    case 30:
      // The trade slot is one of the offer's or the refusal.
      if (cur.U8(a) && cur.U8(b) && (CVLMClient_Trade::IsSlot(b) || b == CVLMClient_Trade::msc_byAnySlot) &&
          wnd != nullptr)
        wnd->OnItemPut(a, b);
      break;
    case 33:
      if (cur.U8(a)) OnPartnerAction(trade, a);
      break;
    case 58:
      if (cur.U8(a) && CVLMClient_Trade::IsSlot(a) && wnd != nullptr) wnd->OnItemRemoved(a);
      break;
    case 68:
      if (cur.U32(amount) && cur.U8(a) && wnd != nullptr) wnd->SetMoney(amount, a);
      break;
    case 116: {
      const std::wstring name = vlm_plug_text::TailText(cur, kTradeNameRoom, CVLMClient_PlugTrade::msc_dwNameKeep);
      if (name.empty()) break;
      trade.AddRequest(name);
      if (CVLMClient_GUI_Tip* tip = PlugChain().m_pTip) tip->UpdateTradeTip();
      break;
    }
    case 120:
      if (cur.U8(a) && cur.U8(b) && cur.U8(c)) OnSwapped(trade, a, b, c);
      break;
    case 365:
      if (cur.U8(a)) OnResult(trade, a);
      break;
    case 401:
      if (cur.U8(a)) ShowReason(a, {1001, 1010, 1011, 1012, 1002});
      break;
    default:
      // Of the types in msc_wTypes only 445 has no case of its own.
      if (cur.U8(a)) ShowReason(a, {1018, 1019, 1020});
      break;
  }
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugTrade::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, Handle);
}
