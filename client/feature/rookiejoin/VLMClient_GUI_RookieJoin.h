#pragma once
#include "VLMClient_GUI_StandIn.h"

// The newcomer-join window: the rows of the hero's newcomer rooms.
class CVLMClient_GUI_RookieJoin : public CVLMClient_GUI_StandIn {
public:
  void Refresh() { Note("Refresh"); }
};
