#pragma once
// The message plug of dungeons and activities: the activity records and timers, the camp
// battle, 2v2 bracket and pairing, the sign-up confirmations, the short notices by code,
// and the messages it hands to the event windows. Every other type goes on to the next plug.
#include "VLMClient_FeaturePlug.h"

class CVLMClient_PlugCopyInfo : public CVLMCommon_Plug {
public:
  // The types it takes, in order.
  static constexpr WORD msc_wTypes[] = {
      41, 57, 75, 207, 210, 223, 230, 236, 237, 238, 245, 249, 251, 260, 262, 273, 274, 276, 277, 278, 290,
      293, 294, 295, 296, 309, 318, 349, 361, 370, 372, 377, 386, 387, 395, 411, 412, 416, 450, 451, 460,
      466, 489, 490, 501, 506, 508, 514, 517, 531, 550, 556, 562, 573, 583, 584, 585, 631, 635, 639, 650,
      683, 702, 704, 707};
  CVLMClient_PlugCopyInfo() {}
  ~CVLMClient_PlugCopyInfo() override {}
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // The handlers (one message each; a message too short for its fields changes nothing).
  static void OnMsg(CRXNetwork_Parser_Msg* pMsg);
  static void OnActivityInfo(const CRXNetwork_Parser_Msg* pMsg);  // 650
  static void OnActivityEnd(BYTE byID);                           // 411
  // The sign-up request K with text T: the answer window opens for 180 seconds, the in-game
  // box asks the type-40 confirmation, the taskbar flashes.
  static void SignUpRequest(int nKind, DWORD dwTextID);
  // The barrier of activity 56 for its counters 2 and 3 (-1: none).
  static int BarrierOf56(DWORD dwCounter2, DWORD dwCounter3);
};
