#pragma once
#include "VLMClient_GUI_StandIn.h"

// The exchange window of ingots and game money: the buy list (control 4), the sell list
// (control 5), the balances and the own order.
class CVLMClient_GUI_RMB2YXB : public CVLMClient_GUI_StandIn {
public:
  void RefreshQuotes() { Note("RefreshQuotes"); }
  void RefreshPlayerData() { Note("RefreshPlayerData"); }
};
