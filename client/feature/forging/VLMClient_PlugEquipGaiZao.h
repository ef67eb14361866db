#pragma once
// The message plug of the equipment modification: the server's open, put, take, result and close messages
// go to the hero's state. A message too short for its fields, or whose slot byte names no
// slot of the state, is dropped.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipGaiZao : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {14, 77, 122, 383, 698};
  CVLMClient_PlugEquipGaiZao() {}
  ~CVLMClient_PlugEquipGaiZao() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
