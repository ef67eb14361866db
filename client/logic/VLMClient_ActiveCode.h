#pragma once
#include <string>

// Gift-code redemption: the gift-code window sends the code and the answer clears the
// pending flag.
class CVLMClient_ActiveCode {
public:
  virtual ~CVLMClient_ActiveCode() {}
  int m_bPending = 0;
  std::wstring m_strCode;
};
