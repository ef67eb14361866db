#pragma once
// The message plug of the master and apprentice feature: the server's answers and changes
// of the relation go to the hero's master state (VLMClient_Master.h); the result codes show
// their texts. Every field is read through the bounded message cursor: a message too short
// for its fields changes nothing. Messages it does not take go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugMaster : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      234, 250, 368, 446, 455, 500, 530, 538, 561, 592, 595, 629, 637, 657};
  CVLMClient_PlugMaster() {}
  ~CVLMClient_PlugMaster() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
