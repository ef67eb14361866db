#pragma once
#include "VLMClient_GUI_StandIn.h"

// The award bar: the activity count and titles its script sets.
class CVLMClient_GUI_GetAwards : public CVLMClient_GUI_StandIn {
public:
  void SetHuoDongCount(int nCount) { m_nHuoDongCount = nCount; }
  void SetHuoDongTitle(int nIndex, const char* pszTitle) {
    Note("SetHuoDongTitle " + std::to_string(nIndex) + " " + (pszTitle != nullptr ? pszTitle : ""));
  }
  int m_nHuoDongCount = 0;
};
