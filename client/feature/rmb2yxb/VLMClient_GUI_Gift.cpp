/*
 * Sends one mall row to another player as a gift. Open copies the row into m_Goods and resets the
 * controls, and the prices come from that copy through UnitPrice. Count changes arrive in
 * OnCommand, which holds them against StackLimit and redraws the total. Finding the recipient
 * takes a round trip: the typed id goes to the server, the answer is stored in the hero's
 * m_RMB2YXB, and SetRecipient swaps the id edit for the name. Confirm reads the target from that
 * state and not from the edit, so it refuses until a target is stored.
 */
#include "VLMClient_GUI_Gift.h"

#include <cstdint>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

constexpr WORD kGiftRecipientEdit = 1;
constexpr WORD kGiftName = 2;
constexpr WORD kGiftPrice = 3;
constexpr WORD kGiftCountEdit = 4;
constexpr WORD kGiftTotal = 6;
constexpr WORD kGiftConfirm = 7;
constexpr WORD kGiftClose = 8;
constexpr WORD kGiftPlus = 9;
constexpr WORD kGiftMinus = 10;
constexpr WORD kGiftCheck = 11;
constexpr WORD kGiftChange = 12;
constexpr WORD kGiftRecipientName = 13;
constexpr BYTE kGiftCash = 3;

// The state lives inside the hero, so the pointer is null while there is no hero and callers test
// it before use.
CVLMClient_RMB2YXB* GiftState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_RMB2YXB : nullptr; }

// The cast gives null both for an id that is absent and for a control of another kind, so one null
// test covers both.
CRXGUI_Cooking* GiftText(CRXGUI_Dialog& dlg, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID)); }
CRXGUI_Edit* GiftEdit(CRXGUI_Dialog& dlg, WORD wID) { return dynamic_cast<CRXGUI_Edit*>(dlg.Query(wID)); }

void GiftShow(CRXGUI_Dialog& dlg, WORD wID, int nShow) {
  if (CRXGUI_Control* p = dlg.Query(wID)) p->Show(nShow);
}

// The string is parsed as markup, so text from a table or a player has to pass through MarkupText
// before it gets here.
void GiftSetText(CRXGUI_Cooking* pText, const std::wstring& strXML, DWORD dwWidth, DWORD dwHeight) {
  if (pText == nullptr) return;
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
}

std::wstring GiftLeft(const std::wstring& strInner) {
  return L"<Root><div Algin = Left><char>" + strInner + L"</char></div></Root>";
}

void GiftEditText(CRXGUI_Edit* pEdit, const std::wstring& strText) {
  if (pEdit == nullptr) return;
  pEdit->Clear();
  if (!strText.empty()) pEdit->AddString(strText.c_str());
  pEdit->Accept(0);
}

void GiftEnable(CRXGUI_Dialog& dlg, WORD wID, bool bEnabled) {
  if (CRXGUI_Button* b = dynamic_cast<CRXGUI_Button*>(dlg.Query(wID))) b->Disable(bEnabled ? 0 : 1);
}

// Reads plain decimal digits. *pOk is written only on failure, so the caller sets it to true first
// and can run several numbers through the same flag. Empty text, a non-digit or a value past 32
// bits fails: 4294967295 is taken, 4294967296 is not.
DWORD GiftNumber(const std::wstring& strText, bool* pOk) {
  uint64_t v = 0;
  if (strText.empty()) *pOk = false;
  for (wchar_t c : strText) {
    if (c < L'0' || c > L'9') {
      *pOk = false;
      return 0;
    }
    v = v * 10 + static_cast<uint64_t>(c - L'0');
    // Testing after each digit keeps v within 32 bits before the next multiplication, so the
    // 64-bit sum can't wrap however long the text is.
    if (v > 0xffffffffull) {
      *pOk = false;
      return 0;
    }
  }
  return static_cast<DWORD>(v);
}

}  // namespace

// "12-3" gives object 12 on server 3, and MakeGUID takes the server first. "12", "1-2-3" and "-3"
// all give 0, which the caller treats as no id.
DWORD CVLMClient_GUI_Gift::ParseRecipient(const std::wstring& strText) {
  const size_t dash = strText.find(L'-');
  if (dash == std::wstring::npos || strText.find(L'-', dash + 1) != std::wstring::npos) return 0;
  bool bOk = true;
  const DWORD dwObject = GiftNumber(strText.substr(0, dash), &bOk);
  // With the dash at the very end, dash + 1 equals the length; substr accepts that and returns an
  // empty string, which GiftNumber then fails.
  const DWORD dwServer = GiftNumber(strText.substr(dash + 1), &bOk);
  if (!bOk) return 0;
  return VLM_GUID::MakeGUID(dwServer, dwObject);
}

// Applies to items of sort 5 only: subsort 42 is refused for a recipient of index 2, and subsort
// 43 for one of index 1. Every other pairing passes.
bool CVLMClient_GUI_Gift::IsOtherSex(DWORD dwItemTypeID, DWORD dwRecipientTypeID) {
  if (static_cast<int>(CVLMCommon_Item::Sort(dwItemTypeID)) != 5) return false;
  const BYTE bySub = CVLMCommon_Item::SubSort(dwItemTypeID);
  const WORD wIndex = CVLMCommon_Animal::Index(dwRecipientTypeID);
  return (bySub == 42 && wIndex == 2) || (bySub == 43 && wIndex == 1);
}

DWORD CVLMClient_GUI_Gift::UnitPrice() const { return m_bOpened ? CVLMClient_GUI_RMBShop::PriceOf(m_Goods) : 0; }

// An item without a table entry, or with a stack count of 0, gets a limit of 1, so a single piece
// can still be chosen.
DWORD CVLMClient_GUI_Gift::StackLimit() const {
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(m_Goods.m_dwItemTypeID);
  return pItem != nullptr && pItem->m_byStackCount != 0 ? pItem->m_byStackCount : 1;
}

// Reads the leading digits and stops at the first other character; an empty or absent edit gives
// 0, which Confirm refuses.
DWORD CVLMClient_GUI_Gift::Count() {
  CRXGUI_Edit* pEdit = GiftEdit(*this, kGiftCountEdit);
  if (pEdit == nullptr) return 0;
  DWORD dwCount = 0;
  for (wchar_t c : pEdit->GetString()) {
    // The cap stops the number from overflowing: the largest value that may still grow is
    // 100000000, and ten times that plus 9 is 1000000009, which fits a DWORD.
    if (c < L'0' || c > L'9' || dwCount > 100000000u) break;
    dwCount = dwCount * 10 + static_cast<DWORD>(c - L'0');
  }
  return dwCount;
}

void CVLMClient_GUI_Gift::SetCount(DWORD dwCount) { GiftEditText(GiftEdit(*this, kGiftCountEdit), std::to_wstring(dwCount)); }

void CVLMClient_GUI_Gift::Open(DWORD dwRow) {
  if (!CVLMCommon::m_TableShangChengMgr.CheckIndex(dwRow)) return;
  // The copy and the flag must both be set before UnitPrice is called below, since it answers 0
  // while m_bOpened is false.
  m_Goods = CVLMCommon::m_TableShangChengMgr.GetData(dwRow);
  m_bOpened = true;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(m_Goods.m_dwItemTypeID);
  GiftSetText(GiftText(*this, kGiftName), GiftLeft(vlm_markup::MarkupText(pItem != nullptr ? pItem->m_wstrName : L"")), 398, 28);
  const DWORD dwPrice = UnitPrice();
  CRXGUI_Cooking* pPrice = GiftText(*this, kGiftPrice);
  GiftSetText(pPrice, GiftLeft(CVLMClient_Hero::FormatMoneyXML(kGiftCash, dwPrice, L"ffffffff", L"ff1c1c1c")), 398, 28);
  if (pPrice != nullptr) CVLMClient_Hero::AlignCurrencyIcon(kGiftCash, dwPrice, pPrice, 0);
  if (CRXGUI_Cooking* pTotal = GiftText(*this, kGiftTotal)) pTotal->Release();
  if (CRXGUI_Edit* pCount = GiftEdit(*this, kGiftCountEdit)) {
    pCount->SetStyle(CRXGUI_Edit::STYLE_NUMBER, 1);
    GiftEditText(pCount, L"1");
  }
  if (CRXGUI_Edit* pID = GiftEdit(*this, kGiftRecipientEdit)) {
    pID->SetStyle(CRXGUI_Edit::STYLE_ALLOW, 1);
    // The list is emptied first so that reopening the window doesn't pile up the same characters.
    // Digits and the dash are all that ParseRecipient can use.
    pID->m_vAllowChar.clear();
    for (wchar_t c = L'0'; c <= L'9'; ++c) pID->m_vAllowChar.push_back(c);
    pID->m_vAllowChar.push_back(L'-');
    GiftEditText(pID, L"");
    // An earlier check or a found recipient may have left the edit hidden.
    pID->Show(1);
  }
  GiftShow(*this, kGiftCheck, 1);
  GiftEnable(*this, kGiftCheck, true);
  GiftShow(*this, kGiftChange, 0);
  if (CRXGUI_Cooking* pName = GiftText(*this, kGiftRecipientName)) pName->Release();
  m_strRecipient.clear();
  // Dropping the previous target makes Confirm refuse until the server has answered for this gift.
  if (CVLMClient_RMB2YXB* pState = GiftState()) {
    pState->m_dwGiftTargetTypeID = 0;
    pState->m_dwGiftTargetID = 0;
  }
  // The 1 matches the count just written into the edit.
  UpdateTotal(1);
  Show(1);
}

void CVLMClient_GUI_Gift::SetRecipient(const std::wstring& strName) {
  m_strRecipient = strName;
  // The check button was disabled when the request went out, so either outcome has to enable it
  // again.
  GiftEnable(*this, kGiftCheck, true);
  CRXGUI_Cooking* pName = GiftText(*this, kGiftRecipientName);
  if (strName.empty()) {
    GiftShow(*this, kGiftCheck, 1);
    GiftShow(*this, kGiftChange, 0);
    if (pName != nullptr) pName->Release();
    GiftShow(*this, kGiftRecipientEdit, 1);
    GiftEditText(GiftEdit(*this, kGiftRecipientEdit), L"");
    return;
  }
  GiftShow(*this, kGiftCheck, 0);
  GiftShow(*this, kGiftChange, 1);
  // The player's name enters the markup escaped.
  GiftSetText(pName, GiftLeft(vlm_markup::MarkupText(strName)), 100, 30);
  if (pName != nullptr) pName->Show(1);
  GiftShow(*this, kGiftRecipientEdit, 0);
}

void CVLMClient_GUI_Gift::UpdateTotal(DWORD dwCount) {
  // Count x unit price in 64 bits: a total past 2^32 shows as it is.
  const uint64_t qwTotal = static_cast<uint64_t>(dwCount) * UnitPrice();
  CRXGUI_Cooking* pTotal = GiftText(*this, kGiftTotal);
  if (pTotal == nullptr) return;
  const std::wstring strMoney = CVLMClient_Hero::FormatMoneyXML(kGiftCash, qwTotal, L"ffffffff", L"ff1c1c1c");
  GiftSetText(pTotal, (CVLMClient_TextFormat(vlm_plug_text::QueryText(7000)) % strMoney).StrChecked(), 398, 28);
  CVLMClient_Hero::AlignCurrencyIcon(kGiftCash, qwTotal, pTotal, 0);
}

// The checks run in order: a zero count or no row fails silently, then come the balance, a stored
// recipient and the sex rule, each with its own message. Nothing is sent unless all pass.
bool CVLMClient_GUI_Gift::Confirm() {
  const DWORD dwCount = Count();
  if (dwCount < 1 || !m_bOpened) return false;
  CVLMClient_Global& g = g_Global;
  // Widening before the multiplication keeps a large total from wrapping to a small one that the
  // balance would seem to cover.
  const uint64_t qwTotal = static_cast<uint64_t>(dwCount) * UnitPrice();
  if (g.m_dwCashBalance < qwTotal) {
    vlm_plug_text::ShowNotice(7001);
    return false;
  }
  const CVLMClient_RMB2YXB* pState = GiftState();
  if (pState == nullptr || pState->m_dwGiftTargetID == 0) {
    vlm_plug_text::ShowNotice(7008);
    return false;
  }
  if (IsOtherSex(m_Goods.m_dwItemTypeID, pState->m_dwGiftTargetTypeID)) {
    g.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(7007), L"ffff0000");
    return false;
  }
  CVLMCommon_Msg_C2G_GiftSend390 msg;
  // The message carries the count in one byte, so a larger number is held at 255 instead of losing
  // its high bits: 256 would otherwise become 0.
  msg.Fill(pState->m_dwGiftTargetID, m_Goods.m_dwIndex, UnitPrice(), static_cast<BYTE>(dwCount > 0xff ? 0xff : dwCount));
  g.Send(&msg);
  Hide();
  return true;
}

int CVLMClient_GUI_Gift::OnKeyDown(DWORD dwKey, long lData) {
  // Escape is taken only while the window is shown; otherwise the key goes on to the base dialog.
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Hide();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_Gift::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wCode = HIWORD(static_cast<DWORD>(lParam));
  if (wCode == 1603 && wID == kGiftCountEdit) {
    const DWORD dwLimit = StackLimit();
    DWORD dwCount = Count();
    // The edit is rewritten only when the count is over the limit, so ordinary typing is left
    // alone. With a limit of 20, typing 35 turns into 20 and the total follows.
    if (dwCount > dwLimit) {
      dwCount = dwLimit;
      SetCount(dwCount);
    }
    UpdateTotal(dwCount);
    return 1;
  }
  if (wCode != 1101 || wID > kGiftChange) return 1;
  switch (wID) {
    case 0:
    case kGiftClose: Hide(); break;
    case kGiftConfirm: Confirm(); break;
    case kGiftPlus: {
      DWORD dwCount = Count();
      // At a limit of 20, 19 becomes 20 and 20 stays; the total is redrawn in both cases.
      if (dwCount + 1 <= StackLimit()) SetCount(++dwCount);
      UpdateTotal(dwCount);
      break;
    }
    case kGiftMinus: {
      DWORD dwCount = Count();
      // The guard keeps the unsigned count from wrapping below 0. A count of 0 can be reached here
      // and is turned away in Confirm.
      if (dwCount > 0) SetCount(--dwCount);
      UpdateTotal(dwCount);
      break;
    }
    case kGiftCheck: {
      CRXGUI_Edit* pID = GiftEdit(*this, kGiftRecipientEdit);
      const DWORD dwID = pID != nullptr ? ParseRecipient(pID->GetString()) : 0;
      if (dwID == 0) {
        vlm_plug_text::ShowNotice(7009);
        break;
      }
      CVLMCommon_Msg_C2G_GiftClaim350 msg;
      msg.Fill(dwID);
      g_Global.Send(&msg);
      // With the button disabled and the edit hidden, the same request can't be repeated from
      // here; SetRecipient brings the controls back.
      GiftEnable(*this, kGiftCheck, false);
      GiftShow(*this, kGiftRecipientEdit, 0);
      break;
    }
    case kGiftChange:
      if (CRXGUI_Cooking* pName = GiftText(*this, kGiftRecipientName)) pName->Show(0);
      GiftShow(*this, kGiftRecipientEdit, 1);
      GiftEditText(GiftEdit(*this, kGiftRecipientEdit), L"");
      GiftShow(*this, kGiftCheck, 1);
      GiftShow(*this, kGiftChange, 0);
      break;
    default: break;
  }
  return 1;
}
