/*
 * Notes the page asked for as text, then shows the window.
 */
#pragma once
#include "VLMClient_GUI_StandIn.h"

// The equipment-modification hub.
class CVLMClient_GUI_GaiZaoDlg : public CVLMClient_GUI_StandIn {
public:
  void ShowPage(int nPage) {
    Note("ShowPage " + std::to_string(nPage));
    Show(1);
  }
};
