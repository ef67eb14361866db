#pragma once
// The message plug of the fate stars feature: a stand-in until the feature comes. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugMingGe : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      11, 22, 85, 100, 105, 110, 119, 239, 248, 255, 256, 341, 366, 414, 421, 440, 472, 554, 590, 642, 644,
      664, 680, 688, 710};
  CVLMClient_PlugMingGe() {}
  ~CVLMClient_PlugMingGe() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
  }
};
