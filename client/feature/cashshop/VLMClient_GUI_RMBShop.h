#pragma once
#include <windows.h>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_RMBShop : public CVLMClient_GUI_StandIn {
public:
  // The cash shop's current price slot (0..6), set by the server's purchase answer.
  BYTE m_byPriceSlot = 0;
  // The pending buy button enabled again; the page rebuilt.
  void EndPendingBuy() { Note("EndPendingBuy"); }
  void Refresh() { Note("Refresh"); }
};
