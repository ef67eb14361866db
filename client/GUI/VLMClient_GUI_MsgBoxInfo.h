#pragma once
// The confirm and info box of the game: a text and the buttons of its type (2 OK, 3 waiting
// notice, ...). It remembers the type for the answer. The modal chain builds four of them
// from "gui/script/MsgInfor.lua"; the answers of the box types come with the box's feature,
// until then a refusal only closes it.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_Dialogs.h"

class CVLMClient_GUI_MsgBoxInfo : public CVLMClient_GUI_StandIn {
public:
  void ShowMsg(const std::wstring& strText, int nType);
  // A client text with the OK button (box type 2).
  void ShowTextByID(DWORD dwTextID);
  // The refusal of the box's question: the box closes.
  void Cancel();

  std::wstring m_strText;
  int m_nType = 0;
  // How many boxes were opened, for the frame's report of a malformed message.
  DWORD m_dwShown = 0;
};
