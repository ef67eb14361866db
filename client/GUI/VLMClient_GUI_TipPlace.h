#pragma once
// Text tooltips beside a control. On event 1001 a window fills the shared tooltip window
// (the in-game chain's) with its markup, places it beside the hovered control (the window's
// x + the control's x + the control's width, the window's y + the control's y; the tooltip
// goes to the control's left where the screen has no room on its right and is held inside
// the screen) and keeps the control's id as its hovered id; on event 1002 of that control
// it hides the tooltip and the item tips and clears the id.
#include <windows.h>

#include <string>

class CRXGUI_Control;

class CVLMClient_GUI_TipPlace {
public:
  // The point beside the control: (window x + control x + control width, window y + control y).
  static POINT Beside(CRXGUI_Control& window, CRXGUI_Control& control);
  // Shows the markup at the width beside the control; the id to keep as hovered (0 and
  // nothing shown without a tooltip window).
  static WORD Show(CRXGUI_Control& window, CRXGUI_Control& control, const std::wstring& strMarkup, DWORD dwWidth);
  // Event 1002 of a control: when it is the hovered one, the tooltip and the item tips are
  // hidden and the id cleared.
  static void Leave(WORD& wHovered, WORD wControl);
};
