#pragma once
// The password change dialog: the player types the account's current password and the new
// one twice; the local checks refuse empty fields, a repetition that differs and a new
// password with a forbidden character, and otherwise one GET to the account web service
// (the deployment's AccountWeb setting) carries the account, the old and the new password
// in its path, each value percent-encoded. The one-word reply chooses the message shown and
// the fields marked. The request goes only to an https:// address with the certificate
// checked and follows a redirect only within that origin; no address, password or reply
// body is ever logged. No chain creates this dialog: its owner builds it with its controls
// (submit 1, edits 2-4, marks 5-7, message text 8, introduction text 9). Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;
class CRXGUI_Edit;

class CVLMClient_GUI_ChangePassWord : public CRXGUI_Dialog {
public:
  enum {
    C_SUBMIT = 1,
    C_OLD = 2,
    C_NEW = 3,
    C_NEW2 = 4,
    C_MARK_OLD = 5,
    C_MARK_NEW = 6,
    C_MARK_NEW2 = 7,
    C_MESSAGE = 8,
    C_INTRO = 9,
  };
  static constexpr int msc_nTexts = 10;
  static constexpr const char* msc_pszPath = "/index.php/temp/changepass/user/%s/oldpass/%s/pass/%s";

  CVLMClient_GUI_ChangePassWord();

  // Text n (0-9) of the dialog.
  static const std::wstring& Text(int n);
  // The introduction (text 0) into control 9.
  void InitControls();

  int OnKeyDown(DWORD key, long data) override;
  // A click on 1 submits; input on and off on 2-4 switch the input method. 1.
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int IsShow() const { return m_bShow; }

  // The local checks, then the request; the first failed check's reply word goes to OnReply.
  void Submit();
  // The request address: the base (trailing '/' removed) and the path filled with the
  // percent-encoded values (local code page bytes); empty when the base is not https://.
  static std::string RequestAddress(const std::string& strBase, const std::string& strAccount,
                                    const std::string& strOld, const std::string& strNew);
  // One GET; a failure shows its message box and changes nothing, a reply goes to OnReply.
  void Request(const std::string& strAddress);
  // The reply word of a body: the body without a leading UTF-8 byte-order mark.
  static std::string ReplyWord(const std::string& strBody);
  void OnReply(const std::string& strWord);
  void Close();

  // The number of the text the message shows last (-1: none yet).
  int m_nMessage;

private:
  CRXGUI_Edit* Edit(WORD wID);
  std::wstring EditText(WORD wID);
  void ShowMark(WORD wID, int bShow);
  void SetMessage(int nText);
  // Empties the edit and ends its input.
  void Empty(WORD wID);
};
