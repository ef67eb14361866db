#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_GMWnd : public CVLMClient_GUI_StandIn {
public:
  void Close() {
    Note("Close");
    Show(0);
  }
  // The teleport to a clicked ground point: 1 when the console's teleport mode took it
  // (the mode does not exist yet).
  int GoPoint(int x, int z) {
    Note("GoPoint " + std::to_string(x) + " " + std::to_string(z));
    return 0;
  }
};
