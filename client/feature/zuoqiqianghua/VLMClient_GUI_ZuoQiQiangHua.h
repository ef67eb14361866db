#pragma once
// The mount enhancement window (9700): a stand-in until the window comes. It records what the
// hero's mount-enhancement state asks of it.
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_Item;

class CVLMClient_GUI_ZuoQiQiangHua : public CVLMClient_GUI_StandIn {
public:
  void OnOpen() {
    Note("OnOpen");
    Show(1);
  }
  void SetMount(CVLMClient_Item* pMount) {
    Note("SetMount");
    m_pShownMount = pMount;
  }
  void PlayEnhanceEffect() { Note("PlayEnhanceEffect"); }
  // Button 1 enabled again (after the server's answer) or disabled (a request sent).
  void EnableEnhance(int bEnable) { Note(bEnable != 0 ? "EnableEnhance" : "DisableEnhance"); }
  void Release() override {
    Note("Release");
    m_pShownMount = nullptr;
    CVLMClient_GUI_StandIn::Release();
  }
  CVLMClient_Item* m_pShownMount = nullptr;
};
