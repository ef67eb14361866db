#pragma once
#include "VLMClient_GUI_StandIn.h"

// The received-gifts window: five gifts a page.
class CVLMClient_GUI_ReceiveGift : public CVLMClient_GUI_StandIn {
public:
  void RefreshPage() { Note("RefreshPage"); }
};
