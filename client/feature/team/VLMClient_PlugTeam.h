#pragma once
// The message plug of the team feature: a stand-in until the feature comes. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugTeam : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      8, 23, 24, 46, 47, 54, 56, 92, 102, 112, 117, 123, 247, 402, 404, 456, 487, 503, 544, 558, 566, 569,
      596, 612, 619, 643, 679};
  CVLMClient_PlugTeam() {}
  ~CVLMClient_PlugTeam() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
  }
};
