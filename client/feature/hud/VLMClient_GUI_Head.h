#pragma once
#include "VLMClient_GUI_StandIn.h"

// The portrait dialog.
class CVLMClient_GUI_Head : public CVLMClient_GUI_StandIn {
public:
  void OpenPKMode() { Note("OpenPKMode"); }
  void Refresh() { Note("Refresh"); }
};
