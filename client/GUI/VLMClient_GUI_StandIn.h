#pragma once
// The base of the stand-in dialogs (VLMClient_GUI_Dialogs.h): a plain dialog whose
// operations record what was asked of them (m_strLast, m_nCalls, m_Calls).
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_StandIn : public CRXGUI_Dialog {
public:
  // Shown when hidden, hidden when shown.
  void Toggle() {
    Note("Toggle");
    Show(m_bShow != 0 ? 0 : 1);
  }
  int IsShow() const { return m_bShow; }
  // The set-up the in-game chain runs after a script built the dialog (tab radio buttons,
  // list columns, fixed texts): only recorded here.
  void InitControls() { Note("InitControls"); }
  void Note(const std::string& strCall) {
    m_strLast = strCall;
    ++m_nCalls;
    m_Calls.push_back(strCall);
    if (m_Calls.size() > 256) m_Calls.erase(m_Calls.begin());
  }
  std::string m_strLast;
  // The last calls, oldest first (at most 256).
  std::vector<std::string> m_Calls;
  int m_nCalls = 0;
};
