#pragma once
// The message plug of the buffs on actors: message 453 goes to the game object's buff
// manager (CVLMClient_Buffer::OnBuffMessage). Messages it does not take go on to the next
// plug.
#include "VLMCommon_Plug.h"

class CVLMClient_PlugBuffer : public CVLMCommon_Plug {
public:
  CVLMClient_PlugBuffer() {}
  ~CVLMClient_PlugBuffer() override {}
  // 453 gives 0 (also for an actor not in view); the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
