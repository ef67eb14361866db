#pragma once
// The message plug of the feng-ling spirits: the server's answers to the moves, re-rolls
// and purchases (300-307) and the full load (308) go to the hero's spirit state
// (VLMClient_FengLing.h) and the spirit windows. Every index is checked before use (grid
// row below 10, column below 6, bag slot below 16); a message too short for its fields or
// with an index out of range changes nothing. 308 is read by the bounded reader of
// CVLMClient_Msg_Reader. Messages it does not take go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugFengLing : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      300, 301, 302, 303, 304, 305, 306, 307, 308};
  CVLMClient_PlugFengLing() {}
  ~CVLMClient_PlugFengLing() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
