#pragma once
// The message plug of the gem synthesis: the server's open, put, take, result and close messages
// go to the hero's state. A message too short for its fields, or whose slot byte names no
// slot of the state, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugBaoShiHeCheng : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {15, 66, 73, 76, 351, 352, 636};
  CVLMClient_PlugBaoShiHeCheng() {}
  ~CVLMClient_PlugBaoShiHeCheng() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
