#pragma once
// The message plug of the fate stars: the server's answers about the fate-star bag, the worn
// slots, moves and merges, hunts, picks, sales, exchanges and summons go to the hero's
// fate-star state (VLMClient_MingGe.h). Every message is read by the bounded cursor; a message
// too short for its fields, or naming a position or index outside the bag (20), the worn slots
// (8) or the results (20), changes nothing. Messages it does not take go on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugMingGe : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      11, 22, 85, 100, 105, 110, 119, 239, 248, 255, 256, 341, 366, 414, 421, 440, 472, 554, 590, 642, 644,
      664, 680, 688, 710};
  CVLMClient_PlugMingGe() {}
  ~CVLMClient_PlugMingGe() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
