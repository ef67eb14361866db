#pragma once
// The message plug of the dice event: the server's answers to an offer (314 a refusal code,
// 316 the die won), and the event's state codes (315; code 0 ends it). They change the
// hero's dice state (VLMClient_MSYBS.h) and the die flag word, and redraw the dice window.
// Every other type goes on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugMSYBS : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {314, 315, 316};

  CVLMClient_PlugMSYBS() {}
  ~CVLMClient_PlugMSYBS() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
