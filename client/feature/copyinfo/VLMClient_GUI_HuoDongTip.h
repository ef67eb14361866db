#pragma once
#include "VLMClient_GUI_StandIn.h"

// The activity list.
class CVLMClient_GUI_HuoDongTip : public CVLMClient_GUI_StandIn {
public:
  void RefreshPage() { Note("RefreshPage"); }
};
