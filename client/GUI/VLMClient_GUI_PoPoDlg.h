#pragma once
// The speech bubble that points at a button of the main HUD to draw the player's attention
// to it (the skill button from the skill window's check, the character button from the
// attribute refresh). Its type is the id of the HUD control it points at. It stays until its
// close button is pressed or its caller hides it by type. The in-game chain builds three from
// gui/script/PoPoDlg.lua (8400, 8410, 8420; controls: 0 close button, 1 frame (CRXGUI_Merge),
// 2 text); Layout places the controls at absolute screen places, so the script keeps the
// dialog at (0, 0). The text is plain: it is shown literally whatever it holds.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_PoPoDlg : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_PoPoDlg() = default;
  ~CVLMClient_GUI_PoPoDlg() override = default;

  // Shows the bubble of a type with the text and lays it out at its HUD control.
  void ShowBubble(DWORD dwType, const std::wstring& strText);
  // Frame, text and close button above the HUD control of the type; nothing moves while the
  // HUD has no such control or it stands at x or y 0.
  void Layout();
  // Hides the bubble when it is shown with that type.
  void HideIfType(DWORD dwType);
  // A click on the close button hides it; every command for the bubble is taken.
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_dwType = 0;
};
