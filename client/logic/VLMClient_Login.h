#pragma once
#include <windows.h>

#include <map>
#include <string>

// The login data: the server list and the roles of the account.
class CVLMClient_Login {
public:
  virtual ~CVLMClient_Login() {}
  // Reads the server list "sl.dat"; false when it is missing.
  bool LoadServerList(const wchar_t* pszPath);
  // The name of the chosen server, or empty.
  std::wstring GetServerName(DWORD dwServerID) const {
    auto it = m_ServerNames.find(dwServerID);
    return it != m_ServerNames.end() ? it->second : std::wstring();
  }
  std::map<DWORD, std::wstring> m_ServerNames;
  int m_bServerList = 0;
  DWORD m_dwGSID = 0;
};
