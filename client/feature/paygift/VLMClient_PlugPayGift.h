#pragma once
// The message plug of the recharge gift: 244 (u32 which at 4, u32 value at 8, u8 tier at 12),
// 360 (u8 spending at 4, u8 code at 5, u8 tier at 6) and 655 go to the global recharge gift
// state; every other type passes on.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugPayGift : public CVLMCommon_Plug {
public:
  static constexpr WORD msc_wTypes[] = {244, 360, 655};
  CVLMClient_PlugPayGift() {}
  ~CVLMClient_PlugPayGift() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
