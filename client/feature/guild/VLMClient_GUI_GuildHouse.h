#pragma once
// The guild house window (dialog 9948, script "GuildHouse", made through the constructor
// registered with the script host), opened by a guild NPC: the three ranked guilds with the
// grade of their house (texts 20 to 22) and a button each (10 to 12) that asks, through the
// text-input box of type 23, to go there. Esc and control 0 hide it.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GuildHouse : public CRXGUI_Dialog {
public:
  enum CONTROL : WORD { C_HIDE = 0, C_GO = 10, C_TEXT = 20 };

  CVLMClient_GUI_GuildHouse() {}
  ~CVLMClient_GUI_GuildHouse() override {}

  int IsShow() const { return m_bShow; }
  void Open();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  std::wstring m_strTexts[3];
};
