#pragma once
// The fate-star exchange window (script "MingGeChange", 9960): a bag star dropped on it is
// held by the fate-star state; slot 100 shows it, slot 101 the star it becomes (the table
// row's rebirth target); button 2 asks the server (C2G 332). Esc and buttons 0 and 3 close it
// (the held star's bag button given back, the star still held); a right click on slot 100
// forgets the held star. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_MingGeChange : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_HINT = 1, C_EXCHANGE = 2, C_CLOSE2 = 3, C_SOURCE = 100, C_RESULT = 101 };

  CVLMClient_GUI_MingGeChange() {}
  ~CVLMClient_GUI_MingGeChange() override {}

  int IsShow() const { return m_bShow; }
  void ClearSlot(WORD wID);
  void Open();
  void InitText();
  void InitControls() { InitText(); }
  void SetSlot(WORD wID, WORD wType);
  // Hidden, the held star's bag button enabled.
  void Close();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_HoverID = 0;
  CVLMClient_GUIEffect m_SourceEffect;
  CVLMClient_GUIEffect m_ResultEffect;
};
