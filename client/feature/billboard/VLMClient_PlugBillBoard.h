#pragma once
// The message plug of the rankings: the server's list of board 13 (G2C 661: a count, then
// 40-byte records) goes to the hero's rankings state, only the records that arrived whole;
// G2C 403 is taken without effect.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugBillBoard : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {403, 661};
  CVLMClient_PlugBillBoard() {}
  ~CVLMClient_PlugBillBoard() override {}
  // 0 for its two types, 2 for any other.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
};
