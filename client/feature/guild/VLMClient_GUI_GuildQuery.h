#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_GuildQuery : public CVLMClient_GUI_StandIn {
public:
  void ShowList(bool bShow, bool bNotify, bool bHide8) {
    Note("ShowList " + std::to_string(bShow) + std::to_string(bNotify) + std::to_string(bHide8));
  }
  void ShowPage() { Note("ShowPage"); }
  void TurnPage(bool bNext) { Note("TurnPage " + std::to_string(bNext)); }
  void ShowSelectedDetails() { Note("ShowSelectedDetails"); }
};
