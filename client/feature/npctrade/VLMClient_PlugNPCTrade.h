#pragma once
// The message plug of the NPC shops: the plain shop's opening, goods list, closing and the
// answers to buying, selling and buying back; the mystery shop's opening, offers, purchase
// and renewal answers and closing; the shop notice and the cash shop's purchase answer.
// Every count and slot is read through the bounded cursor and held against its array; a
// message too short for its fields is dropped whole.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugNPCTrade : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      4, 55, 74, 79, 84, 96, 391, 399, 431, 577, 580, 603, 614, 672, 719};
  // The cash shop's price slots kept from G2C 603 (0..6).
  static constexpr BYTE msc_byPriceSlotMax = 6;
  CVLMClient_PlugNPCTrade() {}
  ~CVLMClient_PlugNPCTrade() override {}
  // 0 for its fifteen types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
