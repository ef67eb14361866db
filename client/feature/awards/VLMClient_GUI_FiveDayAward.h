#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_FiveDayAward : public CVLMClient_GUI_StandIn {
public:
  int m_nTab = 0;
};
