#pragma once
// The guild dissolution window (dialog 9939, script "GuildDissolution", made through the
// constructor registered with the script host), opened by a guild NPC: an explanation (rich
// text 200) and the confirmation (300) that dissolves the hero's guild (request 409); 100,
// 400 and Esc cancel.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GuildDissolution : public CRXGUI_Dialog {
public:
  enum CONTROL : WORD { C_CANCEL = 100, C_TEXT = 200, C_CONFIRM = 300, C_CANCEL2 = 400 };

  CVLMClient_GUI_GuildDissolution() {}
  ~CVLMClient_GUI_GuildDissolution() override {}

  int IsShow() const { return m_bShow; }
  void Open();
  void Close() { Show(0); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
