#pragma once
// The message plug of the card draw (a core member): the card draw's own messages (673 the
// five cards, 709 the won card, 369 the draw ended, 607 the draws used and the waiting time,
// 115 the waiting time over, 362 the waiting time cleared by the item), the lucky tree's
// (547 and 483 a shake of each kind done, 254 its result), the festival's day amounts (663
// all twelve, 363 one, 382 a claim's result) and two notices taken without effect (560,
// 668). Every read is bounded by the message; every other type goes on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugDrawCard : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      115, 254, 362, 363, 369, 382, 483, 547, 560, 607, 663, 668, 673, 709};
  // Lucky-tree result texts: 1, 3, 4 and any other result.
  static constexpr DWORD msc_dwTreeText[4] = {6001, 6003, 6004, 6002};

  CVLMClient_PlugDrawCard() {}
  ~CVLMClient_PlugDrawCard() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
