// The window procedure's input reaches the game object here; the coordinates are scaled
// to the render size and the GUI takes what it wants. Picking, walking and the camera's
// mouse control come with the input handling of the world.
#include "VLMClient_Global.h"

namespace {

// lParam's client coordinates scaled to the render size (truncated toward zero).
LPARAM Scaled(const CVLMClient_Global& global, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const int sx = static_cast<int>(static_cast<float>(x) * global.m_fRenderScale[0]);
  const int sy = static_cast<int>(static_cast<float>(y) * global.m_fRenderScale[1]);
  return MAKELPARAM(static_cast<WORD>(sx), static_cast<WORD>(sy));
}

}  // namespace

void CVLMClient_Global::OnMouseMove(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnMouseMove(wParam, Scaled(*this, lParam)); }
void CVLMClient_Global::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  m_GUI_Mgr.OnLButtonDown(wParam, Scaled(*this, lParam));
}
void CVLMClient_Global::OnLButtonUp(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnLButtonUp(wParam, Scaled(*this, lParam)); }
void CVLMClient_Global::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  if (m_GUI_Mgr.OnRButtonDown(wParam, Scaled(*this, lParam)) == 0) m_Camera.m_bRotate = 1;
}
void CVLMClient_Global::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
  m_GUI_Mgr.OnRButtonUp(wParam, Scaled(*this, lParam));
  m_Camera.m_bRotate = 0;
}
void CVLMClient_Global::OnMButtonDown(WPARAM, LPARAM) {}
void CVLMClient_Global::OnMButtonUp(WPARAM, LPARAM) {}
void CVLMClient_Global::OnMouseWheel(WPARAM, LPARAM) {}
void CVLMClient_Global::OnKeyDown(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnKeyDown(wParam, lParam); }
void CVLMClient_Global::OnKeyUp(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnKeyUp(wParam, lParam); }
void CVLMClient_Global::OnChar(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnChar(wParam, lParam); }
void CVLMClient_Global::OnCommand(WPARAM wParam, LPARAM lParam) { m_GUI_Mgr.OnCommand(wParam, lParam); }
void CVLMClient_Global::OnReserved(WPARAM, LPARAM) {}
void CVLMClient_Global::OnLButtonDBClick(WPARAM wParam, LPARAM lParam) {
  m_GUI_Mgr.OnLButtonDBClick(wParam, Scaled(*this, lParam));
}

// The buffered DirectInput mouse drives the camera's rotation in the world; until then
// nothing is read.
void CVLMClient_Global::ProcessMouse() {}
int CVLMClient_Global::InitMouse() { return 1; }
void CVLMClient_Global::ReleaseMouse() { m_pMouseDevice = nullptr; }
