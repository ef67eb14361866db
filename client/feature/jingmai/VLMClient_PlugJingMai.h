#pragma once
// The message plug of the meridians: the souls' meridian records (380, at most three
// souls), another player's wing (381), a refine result (409, meridian below 13) and a
// refusal (671) go to the hero's meridian state (VLMClient_JingMai.h) and the meridian
// windows. A message too short for its fields or with an index out of range changes
// nothing. Messages it does not take go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugJingMai : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      380, 381, 409, 671};
  CVLMClient_PlugJingMai() {}
  ~CVLMClient_PlugJingMai() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
