#pragma once
// The soul activation window (9953, "gui/script/ActivationSoul.lua"): the class of the second
// soul, chosen by radios 1-4 (portraits 10-13, description text 6), to activate it (mode 0,
// box 78) or to change it (mode 1, box 79); the confirm button 5 asks the box and stays
// disabled from a sent request until the server answers. Pictures 7 (second soul) and 8
// (third). Button 0 and Esc close it. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUI_ControlHelpers.h"

class CVLMClient_GUI_ActivationSoul : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_ActivationSoul() = default;
  ~CVLMClient_GUI_ActivationSoul() override = default;

  // Binds the radios to the choice (1 checked), the portraits of the hero's class choices,
  // the description.
  void InitChoices();
  void InitControls() { InitChoices(); }
  // The portraits 10-13 of the four class choices of the hero's body (none without a hero).
  void ShowPortraits();
  // Text 6: text 16000 + choice, when it exists.
  void ShowDescription();
  // Soul 1 (the second) or 2 (the third): its picture; activation mode; shown.
  void ShowForSoul(BYTE bySoul);
  // ShowForSoul(mode), then the mode given (1: change the second soul's class).
  void ShowWithMode(int nMode);
  // 1 disables the confirm button, 0 enables it.
  void LockConfirm(int nLock);
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }
  // The confirmation text of a choice (1-4) in activation mode.
  static std::wstring ConfirmText(DWORD dwChoice);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  const std::wstring& TextOf(WORD wID) const;

  DWORD m_dwChoice = 1;
  DWORD m_dwMode = 0;

private:
  vlm_gui_controls::MarkupMap m_Texts;
};
