#pragma once
// The group-name window (script "FriendSetting"): the names of the three friend groups in
// edits 5-7; save asks the server to rename each changed group (the names change when it
// answers), reset and close load the current names again. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_FriendSetting : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_SAVE = 1;
  static constexpr WORD C_RESET = 2;
  static constexpr WORD C_NAME_FIRST = 5;  // edits 5, 6, 7: groups 0, 1, 2

  CVLMClient_GUI_FriendSetting() {}
  ~CVLMClient_GUI_FriendSetting() override {}

  int IsShow() const { return m_bShow; }
  // The chain's set-up call: nothing to set up.
  void Init() {}
  void InitControls() { Init(); }
  // The current names loaded, then shown.
  void Open();
  // The current names loaded, then hidden.
  void Close();
  // Each edit 5 + group the group's current name, its input off.
  void LoadNames();
  // RenameGroup for each group with its edit's text; the number of requests sent.
  int Save();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
