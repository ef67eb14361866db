#pragma once
#include <windows.h>

// A goods entry of the hero's booth (its price and the like, with the booth feature).
struct CVLMClient_BoothGoods;

// The hero's own booth: per booth slot the bag slot it sells (255 none) and its goods entry.
class CVLMClient_Item;

class CVLMClient_Booth {
public:
  // Whether the item may be put on the stall; the stand-in accepts every item.
  bool CanPutItem(const CVLMClient_Item*) const { return true; }
  static constexpr BYTE msc_bySlots = 28;
  struct CSlot {
    BYTE byBagSlot = 255;
    const CVLMClient_BoothGoods* pGoods = nullptr;
  };
  CSlot m_Slots[msc_bySlots];
};
