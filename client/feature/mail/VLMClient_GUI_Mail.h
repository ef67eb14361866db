#pragma once
// The mail window (6700, "gui/script/Mail.lua"): one mail of the hero's mailbox, its title
// (text 1), a body (text 2: the sender "系统", the send time and the body text) and up to five
// attachment slots (images 3-7 with count texts 103-107: items first, then money in four
// currencies, reputation and achievement points), the take button 8 and the delete button 9
// (through the confirm box's type 39), the close button 0. A mail whose body is not loaded yet
// opens empty and is filled in the first frame after its download ended (empty when it
// failed; the next opening downloads again). The body text is the web server's: it is shown
// through the received-markup filter (text, line breaks and the client's position links), and
// only "Mapx…" links are run. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_MailControls.h"
#include "VLMClient_Mail.h"

class CVLMClient_GUI_Mail : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSlots = 5;
  enum : WORD { C_CLOSE = 0, C_TITLE = 1, C_BODY = 2, C_SLOT = 3, C_TAKE = 8, C_DELETE = 9, C_COUNT = 103 };

  CVLMClient_GUI_Mail() {}
  ~CVLMClient_GUI_Mail() override {}

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  // Shows the mail beside the mail list (left of it when there is no room on its right).
  void Open(const CVLMClient_Mail::CRecord& record);
  // Fills the title, body and slots from the mail; nothing when it no longer exists.
  void Fill();
  // The body text of a mail as the window shows it (a fragment inside a "char").
  static std::wstring SafeBody(const std::wstring& strBody);
  // Whether a link of a mail's body may run: position links ("Mapx…") only.
  static bool IsMailLink(const std::wstring& strLink) { return strLink.compare(0, 4, L"Mapx") == 0; }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wHovered = 0;
  DWORD m_dwWaiting = 0;
  DWORD m_dwMailID = 0;
  vlm_mail_gui::MarkupMap m_mapMarkup;
  // The links the body ran, newest last (at most 16).
  std::vector<std::wstring> m_vecLinks;
  // Runs a link (the hero's path links unless a test sets it).
  static void (*ms_pfnDoLink)(const std::wstring& strLink);

private:
  void ClearSlots();
};
