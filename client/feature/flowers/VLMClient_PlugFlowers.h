#pragma once
// The message plug of the flower gifts: the server's answers about a receiver, the hero's
// gifts given and received and the server-wide flower announcements go to the hero's flower
// state (VLMClient_Flowers.h) and the two flower windows. The lists are read by the bounded
// reader of flower lists (whole records only, names of at most 9 characters); a message too
// short for its fields changes nothing. Messages it does not take go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugFlowers : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      232, 511, 520, 548, 552, 587, 670};
  CVLMClient_PlugFlowers() {}
  ~CVLMClient_PlugFlowers() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
