#pragma once
#include <windows.h>

class CVLMClient_Item;

// A stand-in until the feature comes: every item is accepted (the server refuses what it must).
class CVLMClient_EquipGaiZao {
public:
  bool CanPutItem(const CVLMClient_Item*) const { return true; }
};
