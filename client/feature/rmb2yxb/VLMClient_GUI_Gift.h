#pragma once
#include "VLMClient_GUI_StandIn.h"

// The gift window: the chosen receiver's name (empty: the choose button instead).
class CVLMClient_GUI_Gift : public CVLMClient_GUI_StandIn {
public:
  void SetTargetName(const std::wstring& strName) {
    Note("SetTargetName");
    m_strTargetName = strName;
  }
  // Opens the gift of the mall row.
  void Open(DWORD dwRow) {
    Note("Open " + std::to_string(dwRow));
    m_dwRow = dwRow;
    Show(1);
  }
  std::wstring m_strTargetName;
  DWORD m_dwRow = 0;
};
