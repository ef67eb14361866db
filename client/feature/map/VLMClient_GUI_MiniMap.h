#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MiniMap : public CVLMClient_GUI_StandIn {
public:
  void InsertPosLink(DWORD dwMapID, int x, int z) {
    Note("InsertPosLink " + std::to_string(dwMapID) + " " + std::to_string(x) + " " + std::to_string(z));
  }
};
