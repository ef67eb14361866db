#pragma once
// The mouse cursor of the game: one mode at a time (0 normal, 2 pick up, 3 attack, 4 talk,
// 5 collect, 9 GM teleport, 101 and above ground-target skill).
#include <windows.h>

class CVLMClient_GUI_Cursor {
public:
  CVLMClient_GUI_Cursor() : m_nMode(0) {}
  virtual ~CVLMClient_GUI_Cursor() {}
  // Sets and applies the mode; without force the modes 1, 6, 9 and 101 are kept.
  void SetMode(int nMode, int bForce);
  int GetMode() const { return m_nMode; }
  // Sets the system cursor of the current mode (WM_SETCURSOR).
  void Apply();
  // Draws the icon of the dragged item; the drag icons come with drag and drop.
  void DrawDragIcon() {}
  int m_nMode;
};
