#pragma once
#include "VLMClient_GUI_StandIn.h"

// The board-game activity window; Open counts the requests to open it.
class CVLMClient_GUI_ChuangGuan : public CVLMClient_GUI_StandIn {
public:
  static void Open() { ++ms_nOpens; }
  static inline int ms_nOpens = 0;
};
