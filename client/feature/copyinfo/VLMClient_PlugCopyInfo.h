#pragma once
// The message plug of the dungeons and activities feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugCopyInfo : public CVLMCommon_Plug {
public:
  CVLMClient_PlugCopyInfo() {}
  ~CVLMClient_PlugCopyInfo() override {}
};
