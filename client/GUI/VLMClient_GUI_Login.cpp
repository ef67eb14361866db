#include "VLMClient_GUI_Login.h"

#include <cctype>
#include <cstring>

#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMCommon_User.h"
#include "tzp_browser.h"

namespace {

constexpr DWORD kTextEmptyAccount = 2101;
constexpr DWORD kTextEmptyPassword = 2102;
constexpr DWORD kTextBadAccount = 2123;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n' || c == L'\t'; }

void Wipe(std::wstring& text) {
  volatile wchar_t* p = text.empty() ? nullptr : &text[0];
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

CVLMClient_GUI_PassWordKeyBoard& KeyBoard() { return g_Global.m_GUI_Mgr.m_LoginChain.m_PassWordKeyBoard; }

}  // namespace

CVLMClient_GUI_Login::~CVLMClient_GUI_Login() { Wipe(m_strPassword); }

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
  const DWORD refusal = CheckInput(m_strAccount, m_strPassword);
  if (refusal != 0) {
    g_Global.ShowLoginText(refusal, 2);
    return refusal;
  }
  if (g_Global.GetState() == F_CONNECTED) {
    // Keeps the account, digest and password in the login data, sends the scrambled
    // request and shows text 2104 until the answer.
    g_Global.RequestLogin(m_strAccount, m_strPassword);
    if (m_bRemember)
      CRXKernel_String::Unicode2Ansi(m_strAccount.c_str(), g_Global.m_Config.AccountName);
    else
      g_Global.m_Config.AccountName.clear();
    g_Global.m_Config.Save();
  }
  KeyBoard().Show(0);
  return 0;
}

void CVLMClient_GUI_Login::Show(int bShow) {
  m_bShow = bShow != 0;
  if (m_bShow) {
    SetFocus(FOCUS_ACCOUNT);
    if (!g_Global.m_Config.AccountName.empty()) {
      m_bRemember = true;
      CRXKernel_String::Ansi2Unicode(g_Global.m_Config.AccountName.c_str(), m_strAccount);
      SetFocus(FOCUS_PASSWORD);
    }
  } else {
    m_strAccount.clear();
    m_eFocus = FOCUS_NONE;
    KeyBoard().Show(0);
  }
  Wipe(m_strPassword);
}

void CVLMClient_GUI_Login::SetFocus(E_FOCUS eFocus) {
  m_eFocus = eFocus;
  if (eFocus == FOCUS_PASSWORD)
    KeyBoard().ShowAtLogin(0, 0, 0, 0);
  else
    KeyBoard().Show(0);
}

int CVLMClient_GUI_Login::OnKeyDown(WPARAM wKey) {
  switch (wKey) {
    case VK_TAB:
      SetFocus(m_eFocus == FOCUS_ACCOUNT ? FOCUS_PASSWORD : FOCUS_ACCOUNT);
      return 1;
    case VK_RETURN:
      Submit();
      return 1;
    default:
      return 0;
  }
}

std::string CVLMClient_GUI_Login::PageAddress(const std::string& strHost, int nPort, E_PAGE ePage) {
  static const char* const kPaths[] = {"/member_register.php", "/index.php/Service/resetpass", "/index.php/Recharge"};
  if (ePage < PAGE_REGISTER || ePage > PAGE_RECHARGE) return std::string();
  std::string scheme = "http://";
  std::string host = strHost;
  for (const char* prefix : {"http://", "https://"}) {
    const size_t length = std::strlen(prefix);
    if (host.compare(0, length, prefix) == 0) {
      scheme = prefix;
      host.erase(0, length);
      break;
    }
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The web host is a name or address with an optional port, nothing more: no other scheme,
  // path, user or blank can come in from the server list.
  size_t colon = host.find(':');
  const std::string name = host.substr(0, colon);
  const std::string port = colon == std::string::npos ? std::string() : host.substr(colon + 1);
  if (name.empty() || (colon != std::string::npos && port.empty())) return std::string();
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::string();
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::string();
  std::string address = scheme + host;
  if (port.empty() && nPort > 0 && nPort != 80) address += ":" + std::to_string(nPort);
  return address + kPaths[ePage];
}

bool CVLMClient_GUI_Login::OpenPage(E_PAGE ePage) {
  const std::string address = PageAddress(g_Global.m_strWebHost, g_Global.m_nWebPort, ePage);
  // Only a web address is opened: a web host from sl.dat that makes anything else is refused.
  if (!tzp::IsWebUrl(address)) return false;
  return tzp::OpenUrl(address);
}
