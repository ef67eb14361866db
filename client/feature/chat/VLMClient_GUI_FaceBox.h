#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_FaceBox : public CVLMClient_GUI_StandIn {
public:
  using CVLMClient_GUI_StandIn::Toggle;
  // Opened or closed for a target (0 the chat input).
  void Toggle(int nTarget) {
    Note("Toggle " + std::to_string(nTarget));
    Show(m_bShow != 0 ? 0 : 1);
  }
};
