#pragma once
#include <windows.h>

#include "VLMClient_Item.h"

// A slot store of client items that owns what it holds (the storage, the vendor stock, the
// trade offer until their features hold their own). Put returns what the slot held before.
template <DWORD N>
class CVLMClient_HeroItemSlots {
public:
  static constexpr DWORD msc_dwSlots = N;
  CVLMClient_HeroItemSlots() {
    for (CVLMClient_Item*& p : m_pItems) p = nullptr;
  }
  ~CVLMClient_HeroItemSlots() { Clear(); }
  CVLMClient_HeroItemSlots(const CVLMClient_HeroItemSlots&) = delete;
  CVLMClient_HeroItemSlots& operator=(const CVLMClient_HeroItemSlots&) = delete;
  // The item in the slot, or null (also for a slot past the store).
  CVLMClient_Item* Get(DWORD dwSlot) const { return dwSlot < N ? m_pItems[dwSlot] : nullptr; }
  // The item goes into the slot; the item it held before is handed back (the caller frees
  // it). A slot past the store takes nothing: the item itself is handed back.
  CVLMClient_Item* Put(DWORD dwSlot, CVLMClient_Item* pItem) {
    if (dwSlot >= N) return pItem;
    CVLMClient_Item* pOld = m_pItems[dwSlot];
    m_pItems[dwSlot] = pItem;
    return pOld;
  }
  // Frees every item held.
  void Clear();
  DWORD Count() const {
    DWORD n = 0;
    for (CVLMClient_Item* p : m_pItems) n += p != nullptr ? 1 : 0;
    return n;
  }

private:
  CVLMClient_Item* m_pItems[N];
};

// Frees a client item held by the hero (the core's deleter; defined with the hero).
void VLMClient_HeroFreeItem(CVLMClient_Item* pItem);

template <DWORD N>
void CVLMClient_HeroItemSlots<N>::Clear() {
  for (CVLMClient_Item*& p : m_pItems) {
    if (p != nullptr) VLMClient_HeroFreeItem(p);
    p = nullptr;
  }
}
