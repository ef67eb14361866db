#pragma once
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_Guild.h"

class CVLMClient_GUI_GuildChallenge : public CVLMClient_GUI_StandIn {
public:
  void ShowPage() { Note("ShowPage"); }
  void AddRecord(const CVLMClient_Guild::CChallengeRecord&, bool bAppend) { Note("AddRecord " + std::to_string(bAppend)); }
  BYTE m_byPage = 0;
};
