#pragma once
#include "VLMClient_GUI_StandIn.h"

// The buff HUD: the hero's buffs by slot (0, 1, 2 ... the first list, 5, 6 ... the second).
class CVLMClient_GUI_Buffer : public CVLMClient_GUI_StandIn {
public:
  // The buff's icon in the slot, its frame shown; 1.
  int SetBuff(DWORD dwBuffID, BYTE bySlot) {
    Note("SetBuff " + std::to_string(dwBuffID) + " " + std::to_string(bySlot));
    return 1;
  }
  void RemoveBuff(BYTE bySlot) { Note("RemoveBuff " + std::to_string(bySlot)); }
  // Takes the slot's remaining time (whole seconds in the record).
  void UpdateBuffTime(double dTime, BYTE bySlot) {
    Note("UpdateBuffTime " + std::to_string(static_cast<long long>(dTime)) + " " + std::to_string(bySlot));
  }
  void PlayBuffEffect(BYTE bySlot) { Note("PlayBuffEffect " + std::to_string(bySlot)); }
};
