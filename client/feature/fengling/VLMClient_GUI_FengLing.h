#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_FengLing : public CVLMClient_GUI_StandIn {
public:
  // A spirit as a chat link carries it: id, four byte values, four 16-bit values.
  struct CSpirit {
    WORD wID = 0;
    BYTE byValue[4] = {};
    WORD wValue[4] = {};
  };
  // The tip text of a spirit (empty until the window's tips exist) and the link of one
  // inserted into the chat input.
  std::wstring GetFengLingTipText(const CSpirit& spirit) {
    Note("GetFengLingTipText " + std::to_string(spirit.wID));
    return std::wstring();
  }
  void InsertFengLingLink(const CSpirit& spirit) { Note("InsertFengLingLink " + std::to_string(spirit.wID)); }
  // Drag and pick: a slot given back: icon id + 100 to frame 0, button id enabled.
  void EnableSlot(WORD wID);
};
