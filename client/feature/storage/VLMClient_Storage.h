#pragma once
#include <windows.h>

#include "VLMClient_HeroItemSlots.h"

class CVLMClient_Item;

class CVLMClient_Storage {
public:
  // Whether the item may go into the warehouse; the stand-in accepts every item (the server
  // refuses what it must).
  bool CanPutItem(const CVLMClient_Item*) const { return true; }
  static constexpr BYTE msc_byOpenMax = 84;
  CVLMClient_HeroItemSlots<256> m_Items;
  BYTE m_byOpenSlots = 0;  // opened warehouse slots (84 at most)
};
