#pragma once
// The message plug of the dismantling: the server's open, put, take, result and close messages
// go to the hero's state. A message too short for its fields, or whose slot byte names no
// slot of the state, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipBack : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {6, 37, 50, 90, 98};
  CVLMClient_PlugEquipBack() {}
  ~CVLMClient_PlugEquipBack() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
