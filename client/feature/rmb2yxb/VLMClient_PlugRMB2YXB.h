#pragma once
// The message plug of the currency exchange and the gifts: market quotes, the hero's own
// order and balances, the replies to the exchange window's requests, received gifts and
// the gift receiver go into the hero's exchange state (VLMClient_RMB2YXB.h). Every handler
// reads through the bounded message cursor: a message too short for its fields changes
// nothing, lists take only the records that arrived whole, and every text ends within its
// field and the message. Messages it does not take go on to the next plug.
#include "VLMCommon_Plug.h"

class CVLMClient_PlugRMB2YXB : public CVLMCommon_Plug {
public:
  CVLMClient_PlugRMB2YXB() {}
  ~CVLMClient_PlugRMB2YXB() override {}
  // Types 81, 359, 385, 393, 430, 442, 444, 447, 543, 545, 553, 641 and 660 give 0; the
  // rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

private:
  void OnGiftTaken(CRXNetwork_Parser_Msg* pMsg);   // 81
  void OnQuotes(CRXNetwork_Parser_Msg* pMsg);      // 385
  void OnGift(CRXNetwork_Parser_Msg* pMsg);        // 393
  void OnPlayerData(CRXNetwork_Parser_Msg* pMsg);  // 442
  void OnGiftTarget(CRXNetwork_Parser_Msg* pMsg);  // 545
  void OnGifts(CRXNetwork_Parser_Msg* pMsg);       // 641
};
