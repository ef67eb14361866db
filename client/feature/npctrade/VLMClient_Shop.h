#pragma once
#include <windows.h>

class CVLMClient_Item;

// The NPC shop state. A stand-in until the shops come: every item may be sold, and the shop
// is not in mystery-shop mode.
class CVLMClient_Shop {
public:
  bool CanSell(const CVLMClient_Item*) const { return true; }
  int m_MysteryMode = 0;
};
