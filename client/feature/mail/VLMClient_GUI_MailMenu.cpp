/*
 * Draws the mailbox one page at a time and turns clicks into page changes or opened mails.
 * m_dwPage and a row number together give an index counted from the newest mail, which FillRow and
 * OpenIndex look up afresh in the hero's mailbox, so no record is held between calls. RefreshPage
 * redraws the whole page, and the mailbox calls it too when its list changes. The open button
 * depends on InitRows having tied the row radios to m_dwSelectedRow.
 */
#include "VLMClient_GUI_MailMenu.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mail.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Mail.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_TextFormat.h"

using namespace vlm_mail_gui;

namespace {

const wchar_t kPageList[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%d / %d</char></Root>";
const wchar_t kTitleList[] =
    L"<Root><div Algin = Left><char Stroke = ff221f0d Color = ff2e9fac>标题:%s</char><br Gap = 0/>"
    L"\t\t\t\t\t\t\t   <char Stroke = ff221f0d Color = ffffffff>来自:系统</char></dir></Root>";
const wchar_t kTimeList[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></Root>";

// Null while there is no hero, so callers test the result before they use it.
CVLMClient_Mail* MailboxList() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Mail : nullptr; }

}  // namespace

// The expiry is compared first because the unsigned difference would wrap for a mail already past.
// 90000 seconds left are 25 hours and give 1 day, 86399 give 23 hours, 3599 give the last text.
std::wstring CVLMClient_GUI_MailMenu::FormatTimeToExpiry(DWORD dwExpiry, DWORD dwNow) {
  const DWORD hours = dwExpiry > dwNow ? (dwExpiry - dwNow) / 3600 : 0;
  wchar_t text[32];
  if (hours > 23) swprintf(text, 32, L"%u天", static_cast<unsigned>(hours / 24));
  else if (hours >= 1) swprintf(text, 32, L"%u小时", static_cast<unsigned>(hours));
  else return L"1小时内";
  return text;
}

std::wstring CVLMClient_GUI_MailMenu::FormatTimeToExpiry(DWORD dwExpiry) {
  return FormatTimeToExpiry(dwExpiry, CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed));
}

// The radios share one field, which OnCommand reads as a control id (100-104), not as a row
// number.
void CVLMClient_GUI_MailMenu::InitRows() {
  for (WORD r = 0; r < msc_dwRows; ++r) Pin(*this, static_cast<WORD>(C_ROW + r), &m_dwSelectedRow);
}

int CVLMClient_GUI_MailMenu::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return 0;
  Show(m_bShow != 0 ? 0 : 1);
  if (m_bShow != 0) RefreshPage();
  return 1;
}

void CVLMClient_GUI_MailMenu::RefreshPage() {
  CVLMClient_Mail* mail = MailboxList();
  if (mail == nullptr) return;
  const size_t n = mail->GetMailCount();
  const DWORD pages = PageCount(n);
  // PageCount is at least 1, so the subtraction cannot wrap. When six mails become five while the
  // second page is shown, the count drops to 1 and m_dwPage goes from 1 back to 0.
  if (m_dwPage >= pages) m_dwPage = pages - 1;
  for (BYTE r = 0; r < msc_dwRows; ++r) {
    // Page 1, row 2 gives 1 * 5 + 2 = 7, the eighth newest mail.
    const size_t index = static_cast<size_t>(m_dwPage) * msc_dwRows + r;
    if (index < n) FillRow(r);
    else ClearRow(r);
    EnableButton(*this, static_cast<WORD>(C_ROW + r), index < n);
  }
  SetRich(*this, m_mapMarkup, C_PAGE, (CVLMClient_TextFormat(kPageList) % (m_dwPage + 1) % pages).Str(), 50, 20);
}

void CVLMClient_GUI_MailMenu::FillRow(BYTE byRow) {
  CVLMClient_Mail* mail = MailboxList();
  if (mail == nullptr) return;
  const CVLMClient_Mail::CRecord* r = mail->GetMailByIndex(static_cast<size_t>(m_dwPage) * msc_dwRows + byRow);
  if (r == nullptr) return;
  ShowControl(*this, static_cast<WORD>(C_READ + byRow), r->dwRead != 0);
  ShowControl(*this, static_cast<WORD>(C_UNREAD + byRow), r->dwRead == 0);
  SetRich(*this, m_mapMarkup, static_cast<WORD>(C_TITLE + byRow),
          (CVLMClient_TextFormat(kTitleList) % vlm_markup::MarkupText(r->strTitle)).Str(), 156, 40);
  SetRich(*this, m_mapMarkup, static_cast<WORD>(C_TIME + byRow),
          (CVLMClient_TextFormat(kTimeList) % FormatTimeToExpiry(r->dwExpiry)).Str(), 50, 20);
}

// Hides both marks as well as the texts, or a short last page would keep showing rows of the page
// before.
void CVLMClient_GUI_MailMenu::ClearRow(BYTE byRow) {
  ShowControl(*this, static_cast<WORD>(C_READ + byRow), false);
  ShowControl(*this, static_cast<WORD>(C_UNREAD + byRow), false);
  ClearRich(*this, m_mapMarkup, static_cast<WORD>(C_TITLE + byRow));
  ClearRich(*this, m_mapMarkup, static_cast<WORD>(C_TIME + byRow));
}

void CVLMClient_GUI_MailMenu::OpenIndex(size_t nIndex) {
  CVLMClient_Mail* mail = MailboxList();
  if (mail == nullptr) return;
  CVLMClient_Mail::CRecord* r = mail->GetMailByIndex(nIndex);
  CVLMClient_GUI_Mail* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pMail;
  // An index past the last mail yields no record, so opening an empty row does nothing.
  if (r != nullptr && wnd != nullptr) wnd->Open(*r);
}

int CVLMClient_GUI_MailMenu::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_MailMenu::OnCommand(DWORD wParam, long lParam) {
  // The control id is the high word of wParam and the event the high word of lParam.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent == CRXGUI_Control::EVENT_CHECK_LDOWN && wID >= C_ROW && wID < C_ROW + msc_dwRows) {
    OpenIndex(static_cast<size_t>(m_dwPage) * msc_dwRows + (wID - C_ROW));
    return 1;
  }
  if (wEvent != CRXGUI_Control::EVENT_BUTTON_CLICK) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  CVLMClient_Mail* mail = MailboxList();
  const size_t n = mail != nullptr ? mail->GetMailCount() : 0;
  switch (wID) {
    case C_CLOSE: Show(0); break;
    case C_PREV:
      if (m_dwPage > 0) {
        --m_dwPage;
        RefreshPage();
      }
      break;
    case C_NEXT:
      // With 11 mails there are 3 pages, so m_dwPage stops at 2.
      if (n > 0 && m_dwPage + 1 < PageCount(n)) {
        ++m_dwPage;
        RefreshPage();
      }
      break;
    case C_OPEN:
      // The initial value 0 lies outside the row ids, so the open button does nothing until a row
      // is selected.
      if (m_dwSelectedRow >= C_ROW && m_dwSelectedRow < C_ROW + msc_dwRows)
        OpenIndex(static_cast<size_t>(m_dwPage) * msc_dwRows + (m_dwSelectedRow - C_ROW));
      break;
    default: break;
  }
  return 1;
}
