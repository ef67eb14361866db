#pragma once
// The message plug of the mail: the mail deleted (13), the attachments taken (103) and the
// mail list (398) go to the hero's mailbox (VLMClient_Mail.h); a message too short for its
// fields is dropped whole.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugMail : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {13, 103, 398};
  CVLMClient_PlugMail() {}
  ~CVLMClient_PlugMail() override {}
  // 0 for its three types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
