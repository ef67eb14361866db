#pragma once
// The modal message box of the game: a text and the buttons of its type (2 OK, 3 waiting
// notice, ...). It remembers the type for the confirmation.
#include <windows.h>

#include <string>

class CVLMClient_GUI_MsgBoxInfo {
public:
  virtual ~CVLMClient_GUI_MsgBoxInfo() {}
  void ShowMsg(const std::wstring& strText, int nType);
  // A client text with the OK button (box type 2).
  void ShowTextByID(DWORD dwTextID);
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }

  std::wstring m_strText;
  int m_nType = 0;
  int m_bShow = 0;
  // How many boxes were opened, for the frame's report of a malformed message.
  DWORD m_dwShown = 0;
};
