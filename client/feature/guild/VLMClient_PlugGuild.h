#pragma once
// The message plug of the guild feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugGuild : public CVLMCommon_Plug {
public:
  CVLMClient_PlugGuild() {}
  ~CVLMClient_PlugGuild() override {}
};
