#pragma once
#include "VLMClient_GUI_StandIn.h"

// A soul's resource record as the souls script registered it (SetYuanShenRes).
struct CVLMClient_YuanShenRes {
  std::wstring m_strName;
  std::wstring m_strDesc;
  std::string m_strIcon;
  DWORD m_dwIconIndex = 0;
  double m_dCastTime = 0.0;
};

// The record of a soul id, or null when the script registered none.
const CVLMClient_YuanShenRes* GetYuanShenRes(BYTE bySoulID);
