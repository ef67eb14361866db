#include "VLMClient_GUI_LoadingMap.h"

#include "VLMClient_Global.h"

void CVLMClient_GUI_LoadingMap::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  if (m_nLoadState != S_CLOSING) return;
  m_dFadeTime += dt;
  if (m_dFadeTime < msc_dFadeSeconds) return;
  m_nLoadState = S_IDLE;
  m_dFadeTime = 0.0;
  Show(0);
  g_Global.m_bRecvEnable = 1;
}
