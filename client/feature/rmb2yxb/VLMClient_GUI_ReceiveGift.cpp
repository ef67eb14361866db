/*
 * Pages through the gifts in the hero's exchange state and asks the server for the one selected.
 * RefreshPage is the central step: it corrects the page, fills or clears the five rows and writes
 * the page text, and Toggle and the page buttons rely on it. Selection is by row, through
 * m_nRadio, so the gift meant is always worked out from page and row together. Accepting only
 * sends a request; the gift leaves the list when the server's own message 81 is handled.
 */
#include "VLMClient_GUI_ReceiveGift.h"

#include <string>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_MailMenu.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_SpecialTask.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

constexpr WORD kInboxFirstRadio = 100;
constexpr WORD kInboxPageText = 4;

// Read-only access to the hero's state; null without a hero, which RefreshPage treats as an empty
// list.
const CVLMClient_RMB2YXB* InboxState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_RMB2YXB : nullptr; }

CRXGUI_Cooking* InboxText(CRXGUI_Dialog& dlg, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dlg.Query(wID)); }

void InboxSetText(CRXGUI_Dialog& dlg, WORD wID, const std::wstring& strXML, DWORD dwWidth, DWORD dwHeight) {
  CRXGUI_Cooking* pText = InboxText(dlg, wID);
  if (pText == nullptr) return;
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
  pText->Show(1);
}

}  // namespace

void CVLMClient_GUI_ReceiveGift::Toggle() {
  if (m_bShow != 0) {
    Hide();
    return;
  }
  Show(1);
  // Refreshing on each opening picks up gifts that came or went while the window was hidden.
  RefreshPage();
  g_Global.m_SpecialTask.FinishStepOnEvent(CVLMClient_SpecialTask::EV_CASHSHOP);
}

// Pins all five radios to the same member, so m_nRadio holds the control id of the selected row,
// 100 to 104.
void CVLMClient_GUI_ReceiveGift::InitRadios() {
  for (DWORD r = 0; r < msc_dwRows; ++r) {
    if (CRXGUI_RadioButton* pRadio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(kInboxFirstRadio + r))))
      pRadio->SetPin(&m_nRadio);
  }
  if (CRXGUI_RadioButton* pFirst = dynamic_cast<CRXGUI_RadioButton*>(Query(kInboxFirstRadio))) pFirst->Check(1);
  // Set directly as well, so the selection is valid even if the first radio can't be found.
  m_nRadio = kInboxFirstRadio;
}

// Releases the text, time, count and icon of a row. The radio is not touched here; RefreshPage
// disables it.
void CVLMClient_GUI_ReceiveGift::ClearRow(DWORD dwRow) {
  for (DWORD base : {200u, 300u, 500u, 400u}) {
    if (CRXGUI_Control* p = Query(static_cast<WORD>(base + dwRow))) p->Release();
  }
}

void CVLMClient_GUI_ReceiveGift::FillRow(DWORD dwRow) {
  const CVLMClient_RMB2YXB* pState = InboxState();
  // Row 2 on page 1 is gift 1 * 5 + 2 = 7, counted from 0. If there is no such gift, the row's
  // controls stay unchanged.
  const CVLMClient_RMB2YXB::CGift* pGift = pState != nullptr ? pState->GetGift(m_nPage * msc_dwRows + dwRow) : nullptr;
  if (pGift == nullptr) return;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(pGift->m_Key.m_dwItemTypeID);
  // An item type without a table entry gets an empty name; the row is still filled, so the gift
  // can be selected.
  const std::wstring strName = pItem != nullptr ? pItem->m_wstrName : L"";
  // The item's and the sender's names enter the markup escaped.
  InboxSetText(*this, static_cast<WORD>(200 + dwRow),
               L"<Root><div Algin = Left><char Stroke = ff221f0d Color = ff2e9fac>获赠:" + vlm_markup::MarkupText(strName) +
                   L"(" + std::to_wstring(pGift->m_Key.m_byCount) +
                   L"个)</char><br Gap = 0/>\t\t<char Stroke = ff221f0d Color = ffffffff>来自:" +
                   vlm_markup::MarkupText(pGift->m_strSender) + L"</char></div></Root>",
               180, 40);
  InboxSetText(*this, static_cast<WORD>(300 + dwRow),
               L"<Root><div Algin = Center><char Stroke = ff221f0d>" +
                   CVLMClient_GUI_MailMenu::FormatTimeToExpiry(pGift->m_Key.m_dwTime) + L"</char></div></Root>",
               80, 20);
  InboxSetText(*this, static_cast<WORD>(500 + dwRow),
               L"<Root><div Algin = Right><char Stroke = ff221f0d>" + std::to_wstring(pGift->m_Key.m_byCount) +
                   L"</char></div></Root>",
               50, 20);
  if (CRXGUI_ImageList* pIcon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(400 + dwRow)))) {
    // The old icon is released before a new one is created, and the control is shown only if
    // creation succeeds.
    pIcon->Release();
    if (CVLMClient_GUI_ItemIcon::CreateForType(*pIcon, pGift->m_Key.m_dwItemTypeID, static_cast<WORD>(400 + dwRow)))
      pIcon->Show(1);
  }
}

void CVLMClient_GUI_ReceiveGift::RefreshPage() {
  ++m_dwRefreshes;
  const CVLMClient_RMB2YXB* pState = InboxState();
  const DWORD dwGifts = pState != nullptr ? pState->GiftCount() : 0;
  const DWORD dwPages = PageCount(dwGifts);
  // PageCount gives at least 1, so the subtraction can't wrap. With 11 gifts the last page is 2;
  // when one is taken, 10 gifts make two pages and the page moves back to 1.
  if (m_nPage >= dwPages) m_nPage = dwPages - 1;  // an accepted gift may shorten the list
  for (DWORD r = 0; r < msc_dwRows; ++r) {
    // With 7 gifts, page 1 fills rows 0 and 1 and clears rows 2 to 4, whose radios are disabled.
    const bool bShown = m_nPage * msc_dwRows + r < dwGifts;
    if (bShown)
      FillRow(r);
    else
      ClearRow(r);
    if (CRXGUI_RadioButton* pRadio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(kInboxFirstRadio + r))))
      pRadio->Disable(bShown ? 0 : 1);
  }
  InboxSetText(*this, kInboxPageText,
               L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(m_nPage + 1) + L" / " +
                   std::to_wstring(dwPages) + L"</char></div></Root>",
               50, 20);
}

int CVLMClient_GUI_ReceiveGift::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Hide();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

int CVLMClient_GUI_ReceiveGift::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101 || wID > 3) return 1;
  const CVLMClient_RMB2YXB* pState = InboxState();
  const DWORD dwGifts = pState != nullptr ? pState->GiftCount() : 0;
  switch (wID) {
    case 0: Hide(); break;
    case 1:
      if (m_nPage > 0) {
        --m_nPage;
        RefreshPage();
      }
      break;
    case 2: {
      const DWORD dwPages = (dwGifts + msc_dwRows - 1) / msc_dwRows;
      // The page count here is 0 for an empty list, so that case is excluded before 1 is
      // subtracted from an unsigned number.
      if (dwPages != 0 && m_nPage < dwPages - 1) {
        ++m_nPage;
        RefreshPage();
      }
      break;
    }
    case 3: {
      // The radio id is checked against 100 to 104 before 100 is taken off it, so the row number
      // stays within 0 to 4.
      if (m_nRadio < kInboxFirstRadio || m_nRadio >= kInboxFirstRadio + msc_dwRows || pState == nullptr) break;
      const CVLMClient_RMB2YXB::CGift* pGift = pState->GetGift(m_nPage * msc_dwRows + (m_nRadio - kInboxFirstRadio));
      // A non-null state implies a hero, so m_pHero can be used without another test. With a full
      // bag no request goes out.
      if (pGift == nullptr || g_Global.m_pHero->m_Bag.IsFull() != 0) break;
      CVLMCommon_Msg_CG_ReceiveGift81 msg;
      // The gift is named by its own number from the key, not by its place in the list, which can
      // shift as gifts are removed.
      msg.Fill(pGift->m_Key.m_byNumber);
      g_Global.Send(&msg);
      break;
    }
    default: break;
  }
  return 1;
}
