/*
 * Places text tooltips beside controls through the one shared tooltip window. The caller keeps the
 * id Show returns and hands it back to Leave.
 */
#include "VLMClient_GUI_TipPlace.h"

#include "RXGUI_Control.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"

POINT CVLMClient_GUI_TipPlace::Beside(CRXGUI_Control& window, CRXGUI_Control& control) {
  POINT p;
  p.x = window.m_nX + control.m_nX + static_cast<LONG>(control.Width());
  p.y = window.m_nY + control.m_nY;
  return p;
}

WORD CVLMClient_GUI_TipPlace::Show(CRXGUI_Control& window, CRXGUI_Control& control, const std::wstring& strMarkup,
                                   DWORD dwWidth) {
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  // Returning 0 leaves the caller with no hovered control, so a later Leave does nothing.
  if (tip == nullptr) return 0;
  tip->SetText(strMarkup, dwWidth);
  // The tooltip's own placement: right of (x, w), else left of x.
  tip->PlaceBeside(window.m_nX + control.m_nX, window.m_nY + control.m_nY, static_cast<int>(control.Width()));
  tip->Show(1);
  return static_cast<WORD>(control.m_wID);
}

void CVLMClient_GUI_TipPlace::Leave(WORD& wHovered, WORD wControl) {
  // A late leave event from a previous control must not hide the tooltip of the one now hovered.
  if (wHovered == 0 || wHovered != wControl) return;
  CVLMClient_GUI_ToolTip::HideChainTips();
  wHovered = 0;
}
