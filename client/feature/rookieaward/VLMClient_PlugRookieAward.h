#pragma once
// The message plug of the newcomer goals: a goal notice (288: text 21050 + code on the
// rolling notice, copied to chat) and a goal bit set by the server (289: set 0 reached, 1
// taken; a taken award's entry of the novice award window shows its stamp). A set above 1
// or a goal above 12 is ignored; a message too short for its fields is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugRookieAward : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {288, 289};
  CVLMClient_PlugRookieAward() {}
  ~CVLMClient_PlugRookieAward() override {}
  // 0 for its two types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
