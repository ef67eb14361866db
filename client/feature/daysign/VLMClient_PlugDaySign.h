#pragma once
// The message plug of the daily sign-in: the sign result (532), the claimable level-rush
// awards (574), the level-rush claim result (646) and the tier claim result (708) go to the
// hero's sign-in state; messages too short for their fields are dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugDaySign : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {532, 574, 646, 708};
  CVLMClient_PlugDaySign() {}
  ~CVLMClient_PlugDaySign() override {}
  // 0 for its four types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
