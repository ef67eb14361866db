#pragma once
// The message plug of the newcomer event's rooms: the room list (465) goes into the hero's
// newcomer state (VLMClient_RookieJoin.h), the join reply (535) shows its notice, and the
// server's close (69) hides the window. Only the rooms that arrived whole are taken.
// Messages it does not take go on to the next plug.
#include "VLMCommon_Plug.h"

class CVLMClient_PlugRookieJoin : public CVLMCommon_Plug {
public:
  CVLMClient_PlugRookieJoin() {}
  ~CVLMClient_PlugRookieJoin() override {}
  // Types 69, 465 and 535 give 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
