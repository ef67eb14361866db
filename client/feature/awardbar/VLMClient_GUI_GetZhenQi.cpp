/*
 * Input that hides the panel returns 1 here; all other input goes on to the base dialog.
 */
#include "VLMClient_GUI_GetZhenQi.h"

int CVLMClient_GUI_GetZhenQi::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GetZhenQi::OnCommand(DWORD wParam, long lParam) {
  // The high words carry the event and the control id: MAKELONG(0, 1101) in lParam with id 0
  // hides.
  if (HIWORD(static_cast<DWORD>(lParam)) == 1101 && HIWORD(wParam) == 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

void CVLMClient_GUI_GetZhenQi::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow != 0) m_Effect.Draw(dt);
}
