#pragma once
// The message plug of the master and apprentice feature: a stand-in until the feature comes. It takes the
// feature's own types (each dropped here; with the feature, each goes to a handler of the
// feature's state) and passes every other type on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugMaster : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      234, 250, 368, 446, 455, 500, 530, 538, 561, 592, 595, 629, 637, 657};
  CVLMClient_PlugMaster() {}
  ~CVLMClient_PlugMaster() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override {
    return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
  }
};
