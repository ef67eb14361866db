#pragma once
// The message plug of the player trade: the trade opened or refused (20), the answers to
// putting (30) and taking back (58) an own item, the partner's actions (33), money (68), a
// request received (116), two slots swapped (120), the trade's result (365), a request the
// server refused (401) and the trade notices (445) go to the hero's trade state and the
// trade window. A message too short for its fields, or naming a slot past the offer, is
// dropped without touching anything.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugTrade : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {20, 30, 33, 58, 68, 116, 120, 365, 401, 445};
  // The units of a name kept from a message.
  static constexpr DWORD msc_dwNameKeep = 16;
  CVLMClient_PlugTrade() {}
  ~CVLMClient_PlugTrade() override {}
  // 0 for its ten types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
