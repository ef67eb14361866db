#pragma once
#include <windows.h>

#include <string>
#include <vector>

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
  // The trade request to a named player; the stand-in only records the names asked.
  void RequestTradeByName(const std::wstring& strName) { m_vecAskedByName.push_back(strName); }
  CVLMClient_HeroItemSlots<20> m_Offer;  // the hero's own offer
  std::vector<std::wstring> m_vecAskedByName;  // the hero's own offer
};
