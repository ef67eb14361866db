#pragma once
#include <windows.h>

class CVLMClient_Item;

// A stand-in until the feature comes: every item is accepted in any window slot (the server
// refuses what it must).
class CVLMClient_EquipChange {
public:
  bool CanPutItem(const CVLMClient_Item*, BYTE) const { return true; }
};
