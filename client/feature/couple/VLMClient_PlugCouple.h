#pragma once
// The message plug of the marriage feature: a stand-in until the feature comes. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugCouple : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339,
      340};
  CVLMClient_PlugCouple() {}
  ~CVLMClient_PlugCouple() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
  }
};
