#pragma once
#include "VLMClient_GUI_StandIn.h"

// The dungeon window: its five colour texts (title, first, second, third, others).
class CVLMClient_GUI_CopyInfo : public CVLMClient_GUI_StandIn {
public:
  std::wstring m_strColor[5];
};
