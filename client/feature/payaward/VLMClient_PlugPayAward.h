#pragma once
// The message plug of the recharge award: 227 (u32 amount recharged at 4) and 519 (u8 tier at
// 4, u8 code at 5) go to the global recharge award state; every other type passes on.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugPayAward : public CVLMCommon_Plug {
public:
  static constexpr WORD msc_wTypes[] = {227, 519};
  CVLMClient_PlugPayAward() {}
  ~CVLMClient_PlugPayAward() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
