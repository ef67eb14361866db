#pragma once
// The message plug of the soul attribute strengthening: G2C 353 (failed) and 354
// (succeeded), each u8 soul, u8 attribute, u8 new level, go to the hero's strengthening
// state. A message too short for its fields, a soul above 2, an attribute above 8 or a level
// above 5 is dropped: those index the soul records.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugYuanShenQH : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {353, 354};
  CVLMClient_PlugYuanShenQH() {}
  ~CVLMClient_PlugYuanShenQH() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
