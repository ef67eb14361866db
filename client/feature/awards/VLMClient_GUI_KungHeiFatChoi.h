#pragma once
#include "VLMClient_GUI_StandIn.h"

// The festival window: its first three fields are the festival's start, end and third value.
class CVLMClient_GUI_KungHeiFatChoi : public CVLMClient_GUI_StandIn {
public:
  DWORD m_dwFestival[3] = {};
};
