#pragma once
// The message plug of the tower climb: the state (297), a new counter (298), a climb (299,
// 311), the entry (310) and a reset (312) go to the hero's tower state; a message too short
// for its fields, or a counter above 140, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugSix : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      297, 298, 299, 310, 311, 312};
  CVLMClient_PlugSix() {}
  ~CVLMClient_PlugSix() override {}
  // 0 for its six types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
