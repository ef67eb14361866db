#pragma once
// The gift-code window (9926, "gui/script/ActiveCodeWnd.lua", tab 11 of the award hall): edit
// 1 takes a code of 9 letters and digits, button 2 sends it (C2G 306). Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_ActiveCodeWnd : public CVLMClient_GUI_EventWnd {
public:
  static constexpr size_t msc_nCodeLength = 9;

  void InitEdit();
  void Open();
  // The code of edit 1 (or the given text) sent when it is 9 ASCII letters and digits, else
  // text 5801. True when sent.
  bool SendCode();
  bool SendCode(const std::wstring& strCode);
  void InitControls() { InitEdit(); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_nTab = 11;
};
