#pragma once
// The shape the forging features share: a small state of the hero that remembers which bag
// (or worn-equipment) slots the player has put into the feature's window. A slot holds an
// index (255: empty) and, where worn equipment is allowed, a location byte (1 worn, 2 bag).
// Items are never copied: GetSlotItem resolves the live item on every call, so an item that
// left the bag reads as an empty slot. Storing a slot locks its source (bag slot: icon
// frame 1 and button disabled; worn slot: the same on the character window), emptying it
// unlocks the source again. The helpers in vlm_forge read the item fields the features'
// rules check. Window thread only.
#include <windows.h>

#include <cstdint>
#include <string>

class CVLMClient_Item;
class CVLMCommon_Table_Item;
class CVLMCommon_Table_ItemEquip;

namespace vlm_forge {

constexpr BYTE msc_byEmpty = 255;
constexpr BYTE msc_byWorn = 1;
constexpr BYTE msc_byBag = 2;
// The bound-result question of the equipment merges.
extern const wchar_t* const msc_pszMergeBound;
// The bound-result question of the enhancement transfer.
extern const wchar_t* const msc_pszTransferBound;

// The hero's item at a location (1 worn slot 0..14, 2 bag slot); null otherwise.
CVLMClient_Item* ResolveItem(BYTE byLocation, BYTE byIndex);
// Locks (frame 1, button disabled) or unlocks (frame 0, enabled) the source of a slot.
void LockSource(BYTE byLocation, BYTE byIndex, bool bLock);
// A client text on the rolling notice in its row's colour.
void ShowNotice(DWORD dwTextID);
// The item's table row (its own or by its type id); null without one.
const CVLMCommon_Table_Item* RowOf(const CVLMClient_Item* pItem);
// The row's level; 0 without a row.
uint16_t RowLevel(const CVLMClient_Item* pItem);
// The row's quality: equipment its colour, a blueprint its quality value; 0 otherwise.
uint32_t RowQuality(const CVLMClient_Item* pItem);
bool IsEquip(const CVLMClient_Item* pItem);
// The item's equipment row; null for anything else.
const CVLMCommon_Table_ItemEquip* EquipRowOf(const CVLMClient_Item* pItem);
// The equipment's enhancement level, type level (u8 beside the record's type-level word)
// and that word; 0 for anything else.
BYTE EnhanceLevel(const CVLMClient_Item* pItem);
BYTE TypeLevel(const CVLMClient_Item* pItem);
DWORD TypeWord(const CVLMClient_Item* pItem);
// The hero's balance of a currency (0-3); 0 without a hero or for another currency.
uint32_t Balance(BYTE byCurrency);
// Whether the second password leaves items free (opens its prompt when not).
bool ItemLockAllows();
// Another player's merge of a piece of grade 3 or 4 (the texts of the two grades, each with
// the player's name and the piece's name); empty for another grade.
std::wstring MergeAnnounceText(const std::wstring& strName, DWORD dwTypeID, BYTE byGrade, DWORD dwGrade3Text,
                               DWORD dwGrade4Text);
// A text on the revolving notice; an empty one is not shown.
void AnnounceOnStrip(const std::wstring& strText);
// A window hint's body: the runs of plain text outside character elements go into their own
// "<char>" elements (a rich text lays out only characters inside them); the markup between
// them (money, images) stays as it is.
std::wstring HintBody(const std::wstring& strText);
// Levels floored to tens (59 -> 50).
inline uint32_t Tens(uint32_t n) { return n / 10 * 10; }

}  // namespace vlm_forge

template <BYTE N, bool bWorn = false>
class CVLMClient_ForgeSlots {
public:
  static constexpr BYTE msc_bySlots = N;

  CVLMClient_ForgeSlots() {
    for (BYTE i = 0; i < N; ++i) {
      m_bySlot[i] = vlm_forge::msc_byEmpty;
      m_byLocation[i] = vlm_forge::msc_byBag;
    }
  }
  virtual ~CVLMClient_ForgeSlots() = default;
  CVLMClient_ForgeSlots(const CVLMClient_ForgeSlots&) = delete;
  CVLMClient_ForgeSlots& operator=(const CVLMClient_ForgeSlots&) = delete;

  // The live item of a slot; null for an empty slot, an index out of range or an item gone.
  CVLMClient_Item* GetSlotItem(BYTE bySlot) const {
    if (bySlot >= N || m_bySlot[bySlot] == vlm_forge::msc_byEmpty) return nullptr;
    return vlm_forge::ResolveItem(m_byLocation[bySlot], m_bySlot[bySlot]);
  }
  BYTE GetIndex(BYTE bySlot) const { return bySlot < N ? m_bySlot[bySlot] : vlm_forge::msc_byEmpty; }
  BYTE GetLocation(BYTE bySlot) const { return bySlot < N ? m_byLocation[bySlot] : 0; }
  // Whether every slot from first to last (both included) holds a live item.
  bool AreFilled(BYTE byFirst, BYTE byLast) const {
    for (unsigned i = byFirst; i <= byLast && i < N; ++i)
      if (GetSlotItem(static_cast<BYTE>(i)) == nullptr) return false;
    return byFirst <= byLast && byLast < N;
  }
  // Whether no slot holds an index.
  bool AreEmpty() const {
    for (BYTE i = 0; i < N; ++i)
      if (m_bySlot[i] != vlm_forge::msc_byEmpty) return false;
    return true;
  }

protected:
  // Releases what the slot held, then stores the index and locks its source. False for a
  // slot out of range.
  bool Store(BYTE bySlot, BYTE byIndex, BYTE byLocation) {
    if (bySlot >= N) return false;
    Release(bySlot);
    m_bySlot[bySlot] = byIndex;
    m_byLocation[bySlot] = bWorn ? byLocation : vlm_forge::msc_byBag;
    vlm_forge::LockSource(m_byLocation[bySlot], byIndex, true);
    return true;
  }
  // Stores the empty mark and unlocks the source. False for a slot out of range.
  bool Release(BYTE bySlot) {
    if (bySlot >= N) return false;
    if (m_bySlot[bySlot] != vlm_forge::msc_byEmpty) vlm_forge::LockSource(m_byLocation[bySlot], m_bySlot[bySlot], false);
    m_bySlot[bySlot] = vlm_forge::msc_byEmpty;
    m_byLocation[bySlot] = vlm_forge::msc_byBag;
    return true;
  }

  BYTE m_bySlot[N];
  BYTE m_byLocation[N];
};
