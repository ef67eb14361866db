#pragma once
// The message plug of the stage challenge feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugChuangGuan : public CVLMCommon_Plug {
public:
  CVLMClient_PlugChuangGuan() {}
  ~CVLMClient_PlugChuangGuan() override {}
};
