#pragma once
// The message plug of the team: each of its 27 types goes whole to one handler of the hero's
// team (VLMClient_Team.h), which reads it through the bounded message cursor; a message
// that arrives without a hero is taken and dropped. Messages it does not take go on to the
// next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugTeam : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      8, 23, 24, 46, 47, 54, 56, 92, 102, 112, 117, 123, 247, 402, 404, 456, 487, 503, 544, 558, 566, 569,
      596, 612, 619, 643, 679};
  CVLMClient_PlugTeam() {}
  ~CVLMClient_PlugTeam() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
