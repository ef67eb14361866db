#pragma once
// The mailbox (6600, "gui/script/MailMenu.lua"), opened by the radar's mail button: a page of
// five mails, newest first, each row with its read or unread mark (images 400 + r, 500 + r),
// title and the sender "系统" (text 200 + r) and the time left before it expires by the
// server's clock (text 300 + r); the page buttons 1 and 2, the page counter 4, the open
// button 3 and the row radios 100-104 (checking one opens its mail in the mail window), the
// close button 0. Every mail comes from the system: there is no way to write one. The mails
// are the hero's mailbox (VLMClient_Mail.h). Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_MailControls.h"

class CVLMClient_GUI_MailMenu : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRows = 5;
  enum : WORD {
    C_CLOSE = 0,
    C_PREV = 1,
    C_NEXT = 2,
    C_OPEN = 3,
    C_PAGE = 4,
    C_ROW = 100,
    C_TITLE = 200,
    C_TIME = 300,
    C_READ = 400,
    C_UNREAD = 500
  };

  CVLMClient_GUI_MailMenu() {}
  ~CVLMClient_GUI_MailMenu() override {}

  // Binds the five row radios to the selected row (the chain calls it after the script).
  void InitRows();
  void InitControls() { InitRows(); }
  // The radar's mail button: 0 on a restricted game server; else flips the window (refreshing
  // the page when it became visible), 1.
  int Toggle();
  int IsShow() const { return m_bShow; }
  void RefreshPage();
  void FillRow(BYTE byRow);
  void ClearRow(BYTE byRow);
  // Opens the mail of the index (counted from the newest) in the mail window.
  void OpenIndex(size_t nIndex);
  // The page count: 1 without mail, else the mails divided by 5 rounded up.
  // The time from now until the expiry time (seconds since 1970) in whole hours: over 23
  // hours "%d天" with the days, 1 to 23 "%d小时", less than an hour or past "1小时内".
  static std::wstring FormatTimeToExpiry(DWORD dwExpiry, DWORD dwNow);
  // The same from the server's clock now.
  static std::wstring FormatTimeToExpiry(DWORD dwExpiry);
  static DWORD PageCount(size_t nMails) { return nMails == 0 ? 1 : static_cast<DWORD>((nMails + msc_dwRows - 1) / msc_dwRows); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwPage = 0;
  DWORD m_dwSelectedRow = 0;
  vlm_mail_gui::MarkupMap m_mapMarkup;
};

