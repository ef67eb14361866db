#pragma once
// The message plug of the titles: the title a player shows over the head (233). The text
// of the message (the master's or the spouse's name of titles 87 and 91) is read within its
// room and the message; a message too short for its fields, or for a player not in view,
// changes nothing. Messages it does not take go on to the next plug.
#include <windows.h>

#include <string>

#include "VLMCommon_Plug.h"

class CVLMClient_PlugTitle : public CVLMCommon_Plug {
public:
  static constexpr BYTE msc_byMasterTitle = 87;
  static constexpr BYTE msc_byCoupleTitle = 91;

  CVLMClient_PlugTitle() {}
  ~CVLMClient_PlugTitle() override {}
  // Type 233 gives 0; the rest 2.
  PROCESS_MSG_RESULT ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;

  // The player (the hero too) shows the title: title 87 keeps the text as the master's
  // name, 91 as the spouse's; other titles keep the stored names. The overhead board is
  // rebuilt. False when the player is not in view.
  static bool SetPlayerTitle(BYTE byTitleID, DWORD dwPlayerID, const std::wstring& strText);
};
