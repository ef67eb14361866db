#pragma once
// The message plug of the equipment soul: the server's open, put, take, result and close messages
// go to the hero's state. A message too short for its fields, or whose slot byte names no
// slot of the state, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipHun : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {5, 32, 48, 49, 52, 78, 420, 435, 685, 686};
  CVLMClient_PlugEquipHun() {}
  ~CVLMClient_PlugEquipHun() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
