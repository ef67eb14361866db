#pragma once
// The message plug of the 4-in-1 equipment combine feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_Plug4In1 : public CVLMCommon_Plug {
public:
  CVLMClient_Plug4In1() {}
  ~CVLMClient_Plug4In1() override {}
};
