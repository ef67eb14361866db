#pragma once
// The login dialog (id 3000, "gui/script/Login.lua"): account edit 0, password edit 1, log-in
// button 2, remember box 3, the reset-link line 5, the Caps Lock bubble (frame 6, text 7),
// the account-page buttons 101 to 103, exit 104, back to the server list 105, and control
// 201 kept at the bottom centre. It checks the input, sends the login request through the
// game object, remembers the account name in client_main.xml, moves the focus between the
// two edits with the password keyboard, and opens the account web pages.
//
// The request carries the unsalted MD5 of the password and its body is scrambled with a short
// XOR key: that is what the game server speaks. Neither the password nor its digest is ever
// logged or shown.
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "RXGUI_Dialog.h"

class CRXGUI_Edit;
class CRXGUI_CheckBox;

class CVLMClient_GUI_Login : public CRXGUI_Dialog {
public:
  enum E_FOCUS { FOCUS_NONE = -1, FOCUS_ACCOUNT = 0, FOCUS_PASSWORD = 1 };
  enum E_PAGE { PAGE_REGISTER = 0, PAGE_RESETPASS = 1, PAGE_RECHARGE = 2 };
  enum : WORD {
    C_ACCOUNT = 0,
    C_PASSWORD = 1,
    C_LOGIN = 2,
    C_REMEMBER = 3,
    C_RESETLINK = 5,
    C_CAPSFRAME = 6,
    C_CAPSTEXT = 7,
    C_REGISTER = 101,
    C_RESETPASS = 102,
    C_RECHARGE = 103,
    C_EXIT = 104,
    C_BACK = 105,
    C_BOTTOM = 201,
  };

  // Showing: the account edit takes the input; a remembered account fills it, checks the
  // remember box and moves the input to the password edit with the keyboard. Hiding: the
  // account edit is emptied. Both: the password edit is emptied.
  void Show(int bShow) override;
  int IsShow() const { return m_bShow; }
  int OnLButtonDown(DWORD keys, long position) override;
  // Tab moves the input between the edits (the keyboard follows the password edit), Enter
  // submits, Caps Lock in the password edit shows or hides the bubble.
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // The anchors of 101 to 105 and 201 in the 800 x 600 layout; the page buttons hidden
  // without switch 27; text 2138 into control 5.
  void InitAnchors();
  // Trims blanks (space, CR, LF, tab) from both ends of the account and checks both texts:
  // 0 when they pass, else the refusal text (2101 empty account, 2123 a character other
  // than A-Z, a-z, 0-9 and _, 2102 empty password).
  static DWORD CheckInput(std::wstring& strAccount, const std::wstring& strPassword);
  // The login attempt (button 2, Enter): a refusal shows its text (OK box) and is returned
  // (the trimmed account stays in the edit); connected, the request is sent, the account
  // remembered or forgotten by the box and the configuration saved. The keyboard hides
  // unless a refusal stopped the attempt. 0 when the checks passed.
  DWORD Submit();
  // The account web page of the game server's web host ("/member_register.php",
  // "/index.php/Service/resetpass", "/index.php/Recharge"); only an http:// or https://
  // address is opened.
  static std::string PageAddress(const std::string& strHost, int nPort, E_PAGE ePage);
  bool OpenPage(E_PAGE ePage);
  // The input to an edit (the other loses it); the keyboard shows with the password edit.
  void SetFocus(E_FOCUS eFocus);
  using CRXGUI_Control::SetFocus;
  // The edit that has the input.
  E_FOCUS Focus();
  void ShowCapsTip(bool bShow);
  void PlaceCapsTip();

  CRXGUI_Edit* Edit(WORD wID);
  CRXGUI_CheckBox* RememberBox();
  // The edits' texts ("" without the control).
  std::wstring Account();
  std::wstring Password();

  std::map<WORD, std::pair<int, int>> m_Anchors;
};
