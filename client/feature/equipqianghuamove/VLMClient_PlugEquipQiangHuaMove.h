#pragma once
// The message plug of the enhancement transfer feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipQiangHuaMove : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipQiangHuaMove() {}
  ~CVLMClient_PlugEquipQiangHuaMove() override {}
};
