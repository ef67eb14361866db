#pragma once
// The login dialog (account and password): the input checks, the login request through the
// game object, the remembered account name (client_main.xml), the focus between the two
// edits with the password keyboard, and the account web pages. The edits' texts live in
// m_strAccount and m_strPassword until the dialog's controls come with their script (the
// stand-in); the game object shows and hides it and runs its per-frame step.
//
// The request carries the unsalted MD5 of the password and its body is scrambled with a short
// XOR key: that is what the game server speaks. Neither the password nor its digest is ever
// logged or shown.
#include <windows.h>

#include <string>

class CVLMClient_GUI_Login {
public:
  enum E_FOCUS { FOCUS_NONE = -1, FOCUS_ACCOUNT = 0, FOCUS_PASSWORD = 1 };
  enum E_PAGE { PAGE_REGISTER = 0, PAGE_RESETPASS = 1, PAGE_RECHARGE = 2 };

  virtual ~CVLMClient_GUI_Login();
  // Showing: the remembered account fills the account edit, checks the remember box and
  // moves the focus to the password edit with the keyboard. Hiding: the account edit is
  // emptied. Both: the password edit is emptied.
  virtual void Show(int bShow);
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }

  // Trims blanks (space, CR, LF, tab) from both ends of the account and checks both texts:
  // 0 when they pass, else the refusal text (2101 empty account, 2123 a character other
  // than A-Z, a-z, 0-9 and _, 2102 empty password).
  static DWORD CheckInput(std::wstring& strAccount, const std::wstring& strPassword);
  // The login attempt (button 2, Enter): a refusal shows its text (OK box) and is returned;
  // connected, the request is sent, the account remembered or forgotten by the box and the
  // configuration saved. The keyboard hides unless a refusal stopped the attempt. 0 when
  // the checks passed.
  DWORD Submit();
  // Tab moves the focus between the edits (the keyboard follows the password edit), Enter
  // submits; 1 when the key was taken.
  int OnKeyDown(WPARAM wKey);
  // The account web page of the game server's web host ("/member_register.php",
  // "/index.php/Service/resetpass", "/index.php/Recharge"); only an http:// or https://
  // address is opened.
  static std::string PageAddress(const std::string& strHost, int nPort, E_PAGE ePage);
  bool OpenPage(E_PAGE ePage);
  void SetFocus(E_FOCUS eFocus);

  int m_bShow = 0;
  double m_dTime = 0.0;
  std::wstring m_strAccount;
  std::wstring m_strPassword;
  bool m_bRemember = false;
  E_FOCUS m_eFocus = FOCUS_NONE;
};
