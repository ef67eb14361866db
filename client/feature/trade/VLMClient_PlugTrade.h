#pragma once
// The message plug of the player trade feature: a stand-in until the feature comes. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugTrade : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      20, 30, 33, 58, 68, 116, 120, 365, 401, 445};
  CVLMClient_PlugTrade() {}
  ~CVLMClient_PlugTrade() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
  }
};
