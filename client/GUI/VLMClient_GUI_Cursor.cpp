#include "VLMClient_GUI_Cursor.h"

void CVLMClient_GUI_Cursor::SetMode(int nMode, int bForce) {
  if (bForce == 0 && (m_nMode == 1 || m_nMode == 6 || m_nMode == 9 || m_nMode == 101)) return;
  m_nMode = nMode;
  Apply();
}

void CVLMClient_GUI_Cursor::Apply() {
  // The game's own cursor pictures come with the interface; until then the system arrow
  // stands for every mode.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}
