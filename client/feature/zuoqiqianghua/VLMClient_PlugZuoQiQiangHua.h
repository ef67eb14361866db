#pragma once
// The message plug of the mount enhancement feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugZuoQiQiangHua : public CVLMCommon_Plug {
public:
  CVLMClient_PlugZuoQiQiangHua() {}
  ~CVLMClient_PlugZuoQiQiangHua() override {}
};
