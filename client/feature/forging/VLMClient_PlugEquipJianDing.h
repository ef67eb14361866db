#pragma once
// The message plug of the refining: the server's open, put, take, result and close messages
// go to the hero's state. A message too short for its fields, or whose slot byte names no
// slot of the state, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipJianDing : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {1, 18, 31, 36, 45, 51, 93, 107, 109, 121, 225, 378, 464, 610};
  CVLMClient_PlugEquipJianDing() {}
  ~CVLMClient_PlugEquipJianDing() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
