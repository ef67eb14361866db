#pragma once
// The message plug of the quests feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugTask : public CVLMCommon_Plug {
public:
  CVLMClient_PlugTask() {}
  ~CVLMClient_PlugTask() override {}
};
