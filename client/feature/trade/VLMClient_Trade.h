#pragma once
#include <windows.h>

#include "VLMClient_HeroItemSlots.h"

class CVLMClient_Item;

class CVLMClient_Trade {
public:
  // Whether the item may be offered (the stand-in: every item) and whether the offer has a
  // free place.
  bool CanTradeItem(const CVLMClient_Item*) const { return true; }
  bool HasFreeSlot() const {
    for (int i = 0; i < 20; ++i)
      if (m_Offer.Get(static_cast<BYTE>(i)) == nullptr) return true;
    return false;
  }
  CVLMClient_HeroItemSlots<20> m_Offer;  // the hero's own offer
};
