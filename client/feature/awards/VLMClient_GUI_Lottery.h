#pragma once
#include "VLMClient_GUI_StandIn.h"

// The lottery window; its script builds the lottery award window of the award hall from it
// too.
class CVLMClient_GUI_Lottery : public CVLMClient_GUI_StandIn {
public:
  int m_nTab = 0;
};
