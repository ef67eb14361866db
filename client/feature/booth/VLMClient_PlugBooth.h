#pragma once
// The message plug of the stalls: a stall opened (70), renamed (12) or closed (62), an item
// put on the own stall (35), a stall slot changed (118), a sale on the own stall (475),
// another player's stall opened for the hero (16), its prices (521), a purchase from it
// (88), its view closed (3) and the stall notices (206, 211, 452) go to the hero's own
// stall and vendor states, the actors' stall signs and the two stall windows. A message
// too short for its fields, naming a stall slot past the stall or an item the hero does
// not see, is dropped without touching anything.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugBooth : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {3, 12, 16, 35, 62, 70, 88, 118, 206, 211, 452, 475, 521};
  // The units of a stall name kept from a message.
  static constexpr DWORD msc_dwNameKeep = 64;
  CVLMClient_PlugBooth() {}
  ~CVLMClient_PlugBooth() override {}
  // 0 for its thirteen types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
