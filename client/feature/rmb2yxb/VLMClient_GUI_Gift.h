#pragma once
#include "VLMClient_GUI_StandIn.h"

// The gift window: the chosen receiver's name (empty: the choose button instead).
class CVLMClient_GUI_Gift : public CVLMClient_GUI_StandIn {
public:
  void SetTargetName(const std::wstring& strName) {
    Note("SetTargetName");
    m_strTargetName = strName;
  }
  std::wstring m_strTargetName;
};
