#pragma once
#include "VLMClient_GUI_StandIn.h"

// The souls window: the soul it shows (-1 none) and that soul's worn slots.
class CVLMClient_GUI_AvatarSouls : public CVLMClient_GUI_StandIn {
public:
  void SetItem(BYTE bySlot, DWORD dwTypeID) { Note("SetItem " + std::to_string(bySlot) + " " + std::to_string(dwTypeID)); }
  // The active soul's nine attributes are shown anew.
  void RefreshAttributes() { Note("RefreshAttributes"); }
  int m_nShownSoul = -1;
};
