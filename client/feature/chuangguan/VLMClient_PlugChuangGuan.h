#pragma once
// The message plug of the stage challenge: the course state (G2C 410) goes to the hero's
// course state; a message too short, or with a square above 20, a die above 6 or a status
// above 3, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugChuangGuan : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {410};
  CVLMClient_PlugChuangGuan() {}
  ~CVLMClient_PlugChuangGuan() override {}
  // 0 for 410, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
