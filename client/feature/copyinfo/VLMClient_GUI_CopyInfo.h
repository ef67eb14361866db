#pragma once
#include <string>

#include "VLMClient_GUI_StandIn.h"

// The dungeon info panel: its five colour texts (title, first, second, third, others) and
// the rich text of the running activities' status lines.
class CVLMClient_GUI_CopyInfo : public CVLMClient_GUI_StandIn {
public:
  void SetInfoText(const std::wstring& strText) {
    m_strInfoText = strText;
    Note("SetInfoText");
  }
  std::wstring m_strColor[5];
  std::wstring m_strInfoText;
};
