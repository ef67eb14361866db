#pragma once
#include <windows.h>

// The daily sign-in state; only the sign count is kept so far (filled with the feature).
class CVLMClient_DaySign {
public:
  // The low byte of the sign count below two (the log-out, quit and role-change
  // confirmations choose their text by it).
  bool IsSignCountBelowTwo() const { return (m_dwSignCount & 0xff) < 2; }
  DWORD m_dwSignCount = 0;
};
