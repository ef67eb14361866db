#pragma once
// The message plug of matchmaking: the server's candidate list (G2C 623) into the hero's
// matchmaking state (VLMClient_CuoHe.h), then the matchmaking window refreshed. Read through
// the bounded message cursor: at most ten records, and only those that arrived whole; a
// message too short for its count changes nothing. Other types go on to the next plug.
#include <windows.h>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugCuoHe : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {623};
  CVLMClient_PlugCuoHe() {}
  ~CVLMClient_PlugCuoHe() override {}
  // 623 gives 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

private:
  void OnCandidates(CRXNetwork_Parser_Msg* pMsg);
};
