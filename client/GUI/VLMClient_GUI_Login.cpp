/*
 * Reads the account and password edits, checks them and, while connected, hands them to the game
 * object to log in. The login button and the Return key both end in Submit; the rest keeps the two
 * edits, the on-screen keyboard and the caps lock tip in step. Which edit has the input is not
 * stored but read from the edits' accept flags by Focus. InitAnchors has to run before SetSize,
 * which places the outer controls from the distances recorded there.
 */
#include "VLMClient_GUI_Login.h"

#include <cctype>
#include <cstring>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "RXKernel_String.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Global.h"
#include "VLMCommon_User.h"
#include "tzp_browser.h"

namespace {

constexpr DWORD kTextEmptyAccount = 2101;
constexpr DWORD kTextEmptyPassword = 2102;
constexpr DWORD kTextBadAccount = 2123;
constexpr DWORD kTextResetLink = 2138;
constexpr DWORD kTextCapsLock = 1553;
constexpr WORD kClick = 1101;
constexpr WORD kLink = 1501;
constexpr WORD kInputOn = 1604;
constexpr WORD kInputOff = 1605;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n' || c == L'\t'; }

// Overwrites the characters before clear, which would only drop the length. The pointer is
// volatile so that the compiler cannot leave out writes nobody reads.
void Wipe(std::wstring& text) {
  volatile wchar_t* p = text.empty() ? nullptr : &text[0];
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

CVLMClient_GUI_PassWordKeyBoard& KeyBoard() { return g_Global.m_GUI_Mgr.m_LoginChain.PassWordKeyBoard(); }

// The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is held
// down.
bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

// A client text as markup of its own (the text table's rows are the client's data).
std::wstring TextMarkup(DWORD dwTextID) {
  return L"<Root><div Algin = Left><char>" + ClientText(dwTextID) + L"</char></div></Root>";
}

}  // namespace

// Null when the control is missing or of another type, so callers test the result.
CRXGUI_Edit* CVLMClient_GUI_Login::Edit(WORD wID) { return dynamic_cast<CRXGUI_Edit*>(Query(wID)); }
CRXGUI_CheckBox* CVLMClient_GUI_Login::RememberBox() { return dynamic_cast<CRXGUI_CheckBox*>(Query(C_REMEMBER)); }

std::wstring CVLMClient_GUI_Login::Account() {
  CRXGUI_Edit* edit = Edit(C_ACCOUNT);
  return edit != nullptr ? edit->GetString() : std::wstring();
}

std::wstring CVLMClient_GUI_Login::Password() {
  CRXGUI_Edit* edit = Edit(C_PASSWORD);
  return edit != nullptr ? edit->GetString() : std::wstring();
}

// Returns the id of the text to show, or 0 when the input passes. The account is trimmed in place,
// also when the call goes on to refuse; the password is taken as typed, blanks included. An
// account of blanks only gets past the first test and is left to AccountCheck as an empty name.
DWORD CVLMClient_GUI_Login::CheckInput(std::wstring& strAccount, const std::wstring& strPassword) {
  if (strAccount.empty()) return kTextEmptyAccount;
  size_t first = 0;
  size_t last = strAccount.size();
  while (first < last && IsBlank(strAccount[first])) ++first;
  while (last > first && IsBlank(strAccount[last - 1])) --last;
  strAccount = strAccount.substr(first, last - first);
  if (CVLMCommon_User::AccountCheck(strAccount) != CVLMCommon_User::EUACR_OK) return kTextBadAccount;
  if (strPassword.empty()) return kTextEmptyPassword;
  return 0;
}

DWORD CVLMClient_GUI_Login::Submit() {
  std::wstring account = Account();
  std::wstring password = Password();
  // Taken before CheckInput, which may trim the name to nothing: an edit holding only blanks is
  // then emptied as well, while one that was empty is not touched.
  const bool hadAccount = !account.empty();
  const DWORD refusal = CheckInput(account, password);
  // The trimmed name goes back into the edit (also when a later check refuses).
  CRXGUI_Edit* accountEdit = Edit(C_ACCOUNT);
  if (hadAccount && accountEdit != nullptr && accountEdit->GetString() != account) {
    accountEdit->SetString(account.c_str());
    // Input is switched off only when the account edit does not hold it, so a player still typing
    // there is not interrupted.
    if (Focus() != FOCUS_ACCOUNT) accountEdit->Accept(0);
  }
  if (refusal != 0) {
    // Both ways out of this method wipe the local copy of the password; a new return needs the
    // same.
    Wipe(password);
    g_Global.ShowLoginText(refusal, 2);
    return refusal;
  }
  // Outside the connected state nothing is sent or saved, yet the result is still 0: it says that
  // the input was accepted, not that a request went out.
  if (g_Global.GetState() == F_CONNECTED) {
    // Keeps the account, digest and password in the login data, sends the scrambled
    // request and shows text 2104 until the answer.
    g_Global.RequestLogin(account, password);
    CRXGUI_CheckBox* remember = RememberBox();
    // An unticked box removes a name saved earlier, and Save runs in both cases so that the
    // removal lasts.
    if (remember != nullptr && remember->IsCheck() != 0)
      CRXKernel_String::Unicode2Ansi(account.c_str(), g_Global.m_Config.AccountName);
    else
      g_Global.m_Config.AccountName.clear();
    g_Global.m_Config.Save();
  }
  Wipe(password);
  KeyBoard().Show(0);
  return 0;
}

// With a remembered name the input goes to the password edit and the on-screen keyboard opens;
// without one it stays in the account edit. Hiding empties the account edit and closes the
// keyboard.
void CVLMClient_GUI_Login::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  CRXGUI_Edit* account = Edit(C_ACCOUNT);
  CRXGUI_Edit* password = Edit(C_PASSWORD);
  // Says that the password edit keeps the input, not its text: the text is cleared below in each
  // case.
  bool keepPassword = false;
  if (bShow != 0) {
    if (account != nullptr) account->Accept(1);
    if (!g_Global.m_Config.AccountName.empty()) {
      if (CRXGUI_CheckBox* remember = RememberBox()) remember->Check(1);
      std::wstring name;
      CRXKernel_String::Ansi2Unicode(g_Global.m_Config.AccountName.c_str(), name);
      if (account != nullptr) {
        account->SetString(name.c_str());
        account->Accept(0);
      }
      if (password != nullptr) password->Accept(1);
      keepPassword = true;
      KeyBoard().ShowAtLogin();
    }
  } else {
    if (account != nullptr) {
      account->Clear();
      account->Accept(0);
    }
    KeyBoard().Show(0);
  }
  // Runs for showing and hiding alike, so a typed password does not stay in the edit from one use
  // of the form to the next.
  if (password != nullptr) {
    password->Clear();
    if (!keepPassword) password->Accept(0);
  }
}

CVLMClient_GUI_Login::E_FOCUS CVLMClient_GUI_Login::Focus() {
  CRXGUI_Edit* account = Edit(C_ACCOUNT);
  CRXGUI_Edit* password = Edit(C_PASSWORD);
  // The account edit wins should both edits accept input.
  if (account != nullptr && account->m_bAccept != 0) return FOCUS_ACCOUNT;
  if (password != nullptr && password->m_bAccept != 0) return FOCUS_PASSWORD;
  return FOCUS_NONE;
}

// The edit that loses the input is switched off first, so the two do not accept at the same time.
// FOCUS_NONE takes the second branch, which leaves both off and hides the keyboard.
void CVLMClient_GUI_Login::SetFocus(E_FOCUS eFocus) {
  CRXGUI_Edit* account = Edit(C_ACCOUNT);
  CRXGUI_Edit* password = Edit(C_PASSWORD);
  if (eFocus == FOCUS_PASSWORD) {
    if (account != nullptr) account->Accept(0);
    if (password != nullptr) password->Accept(1);
    KeyBoard().ShowAtLogin();
  } else {
    if (password != nullptr) password->Accept(0);
    if (account != nullptr && eFocus == FOCUS_ACCOUNT) account->Accept(1);
    KeyBoard().Show(0);
  }
}

int CVLMClient_GUI_Login::OnLButtonDown(DWORD keys, long position) {
  const E_FOCUS before = Focus();
  const int taken = CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (taken != 0) {
    const E_FOCUS now = Focus();
    // The base class has already moved the input with the click; SetFocus is called for the
    // on-screen keyboard, which opens for the password and closes for the account. A click that
    // leaves the input where it was, or takes it from both edits, does not touch the keyboard.
    if (now != before && now != FOCUS_NONE) SetFocus(now);
  }
  return taken;
}

int CVLMClient_GUI_Login::OnKeyDown(DWORD key, long data) {
  if (m_bShow == 0) return 0;
  // The base class sees the key first, but Tab and Return are acted on here whatever it answers.
  const int own = CRXGUI_Dialog::OnKeyDown(key, data);
  switch (key) {
    case VK_TAB:
      // With the input in neither edit, Tab goes to the account.
      SetFocus(Focus() == FOCUS_ACCOUNT ? FOCUS_PASSWORD : FOCUS_ACCOUNT);
      return 1;
    case VK_RETURN:
      Submit();
      return 1;
    case VK_CAPITAL:
      // The toggle state already includes this key press, so the tip follows the new state.
      if (Focus() == FOCUS_PASSWORD) ShowCapsTip(CapsLockOn());
      return own;
    default:
      return own;
  }
}

int CVLMClient_GUI_Login::OnCommand(DWORD wParam, long lParam) {
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD id = HIWORD(wParam);
  switch (code) {
    case kInputOn:
    case kInputOff:
      if (id == C_ACCOUNT || id == C_PASSWORD) {
        // Switches the input method on or off for the edit that gained or lost the input.
        g_Global.m_GUI_Mgr.EnableIME(Query(id), code == kInputOn ? 1 : 0);
        // Losing the input makes the condition false, so the tip disappears even with caps lock
        // on.
        if (id == C_PASSWORD) ShowCapsTip(code == kInputOn && CapsLockOn());
      }
      break;
    case kClick:
      switch (id) {
        case C_LOGIN: Submit(); break;
        case C_REGISTER: OpenPage(PAGE_REGISTER); break;
        case C_RESETPASS: OpenPage(PAGE_RESETPASS); break;
        case C_RECHARGE: OpenPage(PAGE_RECHARGE); break;
        case C_EXIT: g_Global.ConfirmExit(wParam, lParam, 1); break;
        case C_BACK:
          // The connection closed, the front end goes back to the server list.
          g_Global.OnDisconnect();
          g_Global.m_GUI_Mgr.m_LoginChain.ShowServerList();
          break;
        default: break;
      }
      break;
    case kLink:
      if (id == C_RESETLINK) {
        CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_RESETLINK));
        // The link works only while the line has content.
        if (line != nullptr && line->m_Lines.Head() != nullptr) OpenPage(PAGE_RESETPASS);
      }
      break;
    default:
      break;
  }
  return 1;
}

// Records where the outer controls stand in the 800 x 600 layout, so it must run while the dialog
// and its controls still have their script positions. Heights count from the bottom edge; widths
// count from the left for the three page buttons, from the right for exit and back, and from the
// middle for C_BOTTOM. An exit button at (700, 560) is kept as {100, 40}.
void CVLMClient_GUI_Login::InitAnchors() {
  m_Anchors.clear();
  for (WORD id : {C_REGISTER, C_RESETPASS, C_RECHARGE, C_EXIT, C_BACK, C_BOTTOM}) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr) continue;
    const int x = m_nX + control->m_nX;
    const int y = 600 - m_nY - control->m_nY;
    // Relies on the ids of the register and reset buttons not lying above C_RECHARGE; SetSize
    // makes the same test and has to change with this one.
    if (id <= C_RECHARGE)
      m_Anchors[id] = {x, y};
    else if (id == C_EXIT || id == C_BACK)
      m_Anchors[id] = {800 - x, y};
    else
      m_Anchors[id] = {400 - x, y};
  }
  // The hidden buttons keep their anchors, so SetSize goes on placing them.
  if (g_Global.m_Config.GetFlag(CVLMClient_Config::FLAG_COMMAND) == 0) {
    for (WORD id : {C_REGISTER, C_RESETPASS, C_RECHARGE})
      if (CRXGUI_Control* control = Query(id)) control->Show(0);
  }
  if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_RESETLINK))) {
    line->SetXML(TextMarkup(kTextResetLink).c_str(), 0, 1, 0);
    line->SetClip(0, 0, 200, 30);
  }
}

// Turns the anchors back into positions for the new size: {100, 40} for the exit button becomes
// (924, 728) on a screen of 1024 x 768. The dialog's own position is subtracted because controls
// are placed relative to it, and it is read after the base class has dealt with the new size.
void CVLMClient_GUI_Login::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  const int width = static_cast<int>(newWidth);
  const int height = static_cast<int>(newHeight);
  for (const auto& anchor : m_Anchors) {
    CRXGUI_Control* control = Query(anchor.first);
    if (control == nullptr) continue;
    int x = 0;
    if (anchor.first <= C_RECHARGE)
      x = anchor.second.first - m_nX;
    else if (anchor.first == C_EXIT || anchor.first == C_BACK)
      x = width - anchor.second.first - m_nX;
    else
      x = width / 2 - anchor.second.first - m_nX;
    control->SetPos(x, height - anchor.second.second - m_nY);
  }
  // The keyboard is a dialog of its own, so it gets the account edit's position with this dialog's
  // added.
  if (CRXGUI_Control* account = Query(C_ACCOUNT))
    KeyBoard().SetPos(m_nX + account->m_nX - 75, m_nY + account->m_nY - 120);
  PlaceCapsTip();
}

void CVLMClient_GUI_Login::PlaceCapsTip() {
  CRXGUI_Control* password = Query(C_PASSWORD);
  CRXGUI_Control* frame = Query(C_CAPSFRAME);
  CRXGUI_Control* text = Query(C_CAPSTEXT);
  if (password == nullptr || frame == nullptr) return;
  // The frame is placed first because the text takes its position from it, three pixels in on both
  // axes.
  frame->SetPos(password->m_nX - 35, password->m_nY + 22);
  if (text != nullptr) text->SetPos(frame->m_nX + 3, frame->m_nY + 3);
}

void CVLMClient_GUI_Login::ShowCapsTip(bool bShow) {
  CRXGUI_Merge* frame = dynamic_cast<CRXGUI_Merge*>(Query(C_CAPSFRAME));
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_CAPSTEXT));
  if (frame != nullptr) frame->Show(bShow ? 1 : 0);
  if (text != nullptr) text->Show(bShow ? 1 : 0);
  if (!bShow) return;
  if (text != nullptr) {
    // Set before the frame is sized, since the frame is measured from this text: a text of 150 x
    // 16 gets a frame of 156 x 22, three pixels on each side.
    text->SetXML(TextMarkup(kTextCapsLock).c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 30);
    if (frame != nullptr) frame->ChangeMergeImage(text->GetXMLMaxWidth() + 6, text->GetXMLHeight() + 6, 1);
  }
  PlaceCapsTip();
}

std::string CVLMClient_GUI_Login::PageAddress(const std::string& strHost, int nPort, E_PAGE ePage) {
  static const char* const kPaths[] = {vlm_web::msc_pszRegister, vlm_web::msc_pszResetPassword, vlm_web::msc_pszRecharge};
  // The table is indexed by the page value, so its order has to follow E_PAGE; a value outside the
  // range gives an empty address instead of reading past the table.
  if (ePage < PAGE_REGISTER || ePage > PAGE_RECHARGE) return std::string();
  return vlm_web::PageAddress(strHost, nPort, kPaths[ePage]);
}

bool CVLMClient_GUI_Login::OpenPage(E_PAGE ePage) {
  const std::string address = PageAddress(g_Global.m_strWebHost, g_Global.m_nWebPort, ePage);
  // Only a web address is opened: a web host from sl.dat that makes anything else is refused.
  if (!tzp::IsWebUrl(address)) return false;
  return tzp::OpenUrl(address);
}
