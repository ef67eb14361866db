#pragma once
// Stand-ins of the hero's feature state objects whose features come later: each holds only
// what the hero and the hero-state handlers use now (most hold nothing yet). The hero keeps
// one of each as a value member; each feature replaces its class here with the real one.
#include <windows.h>

#include <vector>

#include "VLMClient_Chat.h"
#include "VLMClient_Friend.h"
#include "VLMClient_AutoFight.h"
#include "VLMClient_AutoWalk.h"
#include "VLMClient_Item.h"
#include "VLMClient_Master.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMClient_RookieJoin.h"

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

class CVLMClient_Trade {
public:
  CVLMClient_HeroItemSlots<20> m_Offer;  // the hero's own offer
};
// A goods entry of the hero's booth (its price and the like, with the booth feature).
struct CVLMClient_BoothGoods;
// The hero's own booth: per booth slot the bag slot it sells (255 none) and its goods entry.
class CVLMClient_Booth {
public:
  static constexpr BYTE msc_bySlots = 28;
  struct CSlot {
    BYTE byBagSlot = 255;
    const CVLMClient_BoothGoods* pGoods = nullptr;
  };
  CSlot m_Slots[msc_bySlots];
};
class CVLMClient_Vendor {
public:
  CVLMClient_HeroItemSlots<28> m_Stock;
};
// The quests: the accepted quests' entries (id, state, step index) and the path links'
// transfer timer (seconds since the last transfer reply, up to 2.0).
class CVLMClient_TaskMgr {
public:
  struct CTask {
    DWORD m_dwID = 0;
    BYTE m_byState = 1;  // 1 running, 2 done
    DWORD m_dwStep = 0;
  };
  const CTask* GetTask(DWORD dwID) const {
    for (const CTask& task : m_vecTasks) {
      if (task.m_dwID == dwID) return &task;
    }
    return nullptr;
  }
  std::vector<CTask> m_vecTasks;
  double m_dTransferTime = 2.0;
};
class CVLMClient_Storage {
public:
  static constexpr BYTE msc_byOpenMax = 84;
  CVLMClient_HeroItemSlots<256> m_Items;
  BYTE m_byOpenSlots = 0;  // opened warehouse slots (84 at most)
};
class CVLMClient_Shop {};
class CVLMClient_BaoShiHeCheng {};
class CVLMClient_EquipGaiZao {};
class CVLMClient_EquipChange {};
class CVLMClient_EquipHun {};
class CVLMClient_BillBoard {};
class CVLMClient_Mail {};
class CVLMClient_CuoHe {};
class CVLMClient_DrawCard {};
class CVLMClient_EquipJianDing {};
class CVLMClient_EquipBack {};
class CVLMClient_ZuoQiQiangHua {};
class CVLMClient_4In1 {};
class CVLMClient_8In1 {};
class CVLMClient_MingGe {
public:
  BYTE m_byBagCount = 0;  // stars in the fate-star bag (20 places)
};
class CVLMClient_ChuangGuan {};
class CVLMClient_DaySign {};
class CVLMClient_EquipQiangHuaMove {};
class CVLMClient_EquipTL3TOTL4 {};
class CVLMClient_ItemGetBack {};
class CVLMClient_JingMai {};
class CVLMClient_YuanShenQH {};
class CVLMClient_Couple {};
class CVLMClient_MSYBS {};
class CVLMClient_Six {};
class CVLMClient_FengLing {
public:
  static constexpr DWORD msc_dwBagSlots = 16, msc_dwEntryBytes = 14;
  // The spirit bag and every soul's spirit grid emptied (a role's set-up).
  void Reset() {
    ++m_dwResets;
    for (auto& entry : m_byBag)
      for (BYTE& b : entry) b = 0;
  }
  // The entry of bag slot 0-15 (u16 spirit id first, 0 when empty; the last byte at 13);
  // null above 15.
  BYTE* GetBagSlot(DWORD dwSlot) { return dwSlot < msc_dwBagSlots ? m_byBag[dwSlot] : nullptr; }
  DWORD m_dwResets = 0;
  BYTE m_byBag[msc_dwBagSlots][msc_dwEntryBytes] = {};
};
class CVLMClient_RookieAward {};
