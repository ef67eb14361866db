#pragma once
#include "VLMClient_GUI_StandIn.h"

// The scene-effect window: the walking indicator and the collecting notice.
class CVLMClient_GUI_SceneEffect : public CVLMClient_GUI_StandIn {
public:
  // The flag set; GUI effect 80 on control 0 when it is not running.
  void ShowWalkIndicator() {
    m_bWalkIndicator = 1;
    Note("ShowWalkIndicator");
  }
  void HideWalkIndicator() {
    m_bWalkIndicator = 0;
    Note("HideWalkIndicator");
  }
  // The automatic walk's stop clears the indicator.
  void HideWalkNotice() { HideWalkIndicator(); }
  void ShowCollectNotice() {
    m_bCollectNotice = 1;
    Note("ShowCollectNotice");
  }
  void HideCollectNotice() {
    m_bCollectNotice = 0;
    Note("HideCollectNotice");
  }
  int m_bWalkIndicator = 0;
  int m_bCollectNotice = 0;
};
