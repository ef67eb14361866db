/*
 * Extends CVLMClient_GUI_StandIn with one wait time that starts at zero.
 */
#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_GuaJiMap : public CVLMClient_GUI_StandIn {
public:
  double m_dWaitTime = 0.0;  // g_GuaJiMapWaitTime
};
