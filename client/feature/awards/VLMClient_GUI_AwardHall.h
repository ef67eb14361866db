#pragma once
#include "VLMClient_GUI_StandIn.h"

// Binds radio buttons 10-16 of an award-hall window to its selection field.
inline void BindAwardHallTabs(CVLMClient_GUI_StandIn* pDialog, int* pTab) {
  if (pDialog == nullptr || pTab == nullptr) return;
  *pTab = 10;
  pDialog->Note("BindAwardHallTabs");
}
