#pragma once
// The message plug of the quiz activity: the server's answer zone (231), the start time
// (240, nothing to do), the question (394) and the host's words (542), written into the
// hero's quiz state (VLMClient_YYSG.h) and shown by the quiz stage window. Every other type
// goes on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugYYSG : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {231, 240, 394, 542};
  // Units of the host's words kept.
  static constexpr DWORD msc_dwHostUnits = 256;
  // The bubble above the host NPC.
  static constexpr double msc_dBubbleSeconds = 5.0;

  CVLMClient_PlugYYSG() {}
  ~CVLMClient_PlugYYSG() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

private:
  static void OnAnswer(const CRXNetwork_Parser_Msg* pMsg);
  static void OnQuestion(const CRXNetwork_Parser_Msg* pMsg);
  static void OnHostSay(const CRXNetwork_Parser_Msg* pMsg);
};
