#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Horn : public CVLMClient_GUI_StandIn {
public:
  // A horn line (its kind and its markup) stacked above the chat panes; the lines placed anew.
  void AddHorn(DWORD dwKind, const std::wstring& strMarkup) {
    m_strLine = strMarkup;
    Note("AddHorn " + std::to_string(dwKind));
  }
  void Arrange() { Note("Arrange"); }
  std::wstring m_strLine;
};
