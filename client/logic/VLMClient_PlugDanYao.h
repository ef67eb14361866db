#pragma once
// The message plug of the elixirs feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugDanYao : public CVLMCommon_Plug {
public:
  CVLMClient_PlugDanYao() {}
  ~CVLMClient_PlugDanYao() override {}
};
