#pragma once
// The message plug of the master and apprentice feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugMaster : public CVLMCommon_Plug {
public:
  CVLMClient_PlugMaster() {}
  ~CVLMClient_PlugMaster() override {}
};
