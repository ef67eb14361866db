#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_ChangeFengLing : public CVLMClient_GUI_StandIn {
public:
  // The selected spirit's value (0: none) and the window's two selection bytes.
  WORD GetSpirit() const { return m_wSpirit; }
  WORD m_wSpirit = 0;
  BYTE m_bySelect[2] = {0, 0};
};
