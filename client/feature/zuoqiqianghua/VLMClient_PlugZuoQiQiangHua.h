#pragma once
// The message plug of the mount enhancement, to the hero's state: G2C 114 opens (the bag and
// the window, activity flag 15), 67 closes, 89 (u8 source, u8 slot) is the chosen mount, 108
// clears it, 628 (u8 result) answers an enhancement, 529 (u32 mount type at 4, the player's
// UTF-16 name from 8) announces another player's. A message too short for its fields, a source
// other than 1 or 2, a worn slot other than 13, or a result above 5 is dropped.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugZuoQiQiangHua : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {67, 89, 108, 114, 529, 628};
  CVLMClient_PlugZuoQiQiangHua() {}
  ~CVLMClient_PlugZuoQiQiangHua() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
