#pragma once
// A table of values by 32-bit id, hashed with open addressing and linear probing: a look-up,
// an insertion and a removal cost a few loads and no allocation, however many ids it holds.
// It stays at most half full and grows by doubling (never shrinks); a removal moves the
// entries after it in their run back, so that no probe stops early. It has no order: ForEach
// visits the entries in the table's order, which follows the ids' hashes.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class V>
class CVLMClient_IdIndex {
public:
  size_t size() const { return m_nUsed; }
  bool empty() const { return m_nUsed == 0; }
  size_t count(DWORD dwID) const { return Lookup(dwID) != nullptr ? 1 : 0; }

  // The value under the id; nullptr when there is none.
  V* Find(DWORD dwID) {
    Slot* slot = Lookup(dwID);
    return slot != nullptr ? &slot->value : nullptr;
  }
  const V* Find(DWORD dwID) const {
    const Slot* slot = Lookup(dwID);
    return slot != nullptr ? &slot->value : nullptr;
  }

  // Puts the value under the id, in place of the one there; whether the id is new.
  // One walk of the id's run finds its entry or the free slot that ends the run, where a new
  // id goes unless the table must grow first.
  bool Put(DWORD dwID, const V& value) {
    if (!m_Slots.empty()) {
      const size_t mask = m_Slots.size() - 1;
      for (size_t i = Home(dwID, mask);; i = (i + 1) & mask) {
        Slot& slot = m_Slots[i];
        if (!slot.bUsed) {
          if ((m_nUsed + 1) * 2 > m_Slots.size()) break;
          slot = Slot{dwID, true, value};
          ++m_nUsed;
          return true;
        }
        if (slot.dwKey == dwID) {
          slot.value = value;
          return false;
        }
      }
    }
    Grow();
    Place(dwID, value);
    ++m_nUsed;
    return true;
  }

  // Takes the id's entry out; whether there was one.
  bool Erase(DWORD dwID) {
    Slot* found = Lookup(dwID);
    if (found == nullptr) return false;
    EraseSlot(found);
    return true;
  }
  // Takes the id's entry out, its value into *pValue, in one probe of the run; whether there
  // was one (*pValue untouched when not).
  bool Take(DWORD dwID, V* pValue) {
    Slot* found = Lookup(dwID);
    if (found == nullptr) return false;
    *pValue = found->value;
    EraseSlot(found);
    return true;
  }

  void clear() {
    m_Slots.clear();
    m_nUsed = 0;
  }

  // fn(id, value) for every entry.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& slot : m_Slots) {
      if (slot.bUsed) fn(slot.dwKey, slot.value);
    }
  }

private:
  struct Slot {
    DWORD dwKey;
    bool bUsed;
    V value;
  };

  // Frees the entry's slot, moving the entries after it in their run back.
  void EraseSlot(Slot* found) {
    const size_t mask = m_Slots.size() - 1;
    size_t hole = static_cast<size_t>(found - m_Slots.data());
    m_Slots[hole].bUsed = false;
    --m_nUsed;
    for (size_t j = (hole + 1) & mask; m_Slots[j].bUsed; j = (j + 1) & mask) {
      const size_t home = Home(m_Slots[j].dwKey, mask);
      // The entry stays when its home lies cyclically in (hole, j].
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      m_Slots[hole] = m_Slots[j];
      m_Slots[j].bUsed = false;
      hole = j;
    }
  }

  static size_t Home(DWORD dwID, size_t mask) {
    const uint32_t h = dwID * 2654435769u;
    return static_cast<size_t>(h ^ (h >> 15)) & mask;
  }
  Slot* Lookup(DWORD dwID) { return const_cast<Slot*>(static_cast<const CVLMClient_IdIndex*>(this)->Lookup(dwID)); }
  const Slot* Lookup(DWORD dwID) const {
    if (m_Slots.empty()) return nullptr;
    const size_t mask = m_Slots.size() - 1;
    for (size_t i = Home(dwID, mask);; i = (i + 1) & mask) {
      const Slot& slot = m_Slots[i];
      if (!slot.bUsed) return nullptr;
      if (slot.dwKey == dwID) return &slot;
    }
  }
  // Into the first free slot of the id's run (the table has one).
  void Place(DWORD dwID, const V& value) {
    const size_t mask = m_Slots.size() - 1;
    size_t i = Home(dwID, mask);
    while (m_Slots[i].bUsed) i = (i + 1) & mask;
    m_Slots[i] = Slot{dwID, true, value};
  }
  // Twice the room (64 slots at first), every entry placed again.
  void Grow() {
    std::vector<Slot> old(m_Slots.empty() ? 64 : m_Slots.size() * 2, Slot{0, false, V()});
    old.swap(m_Slots);
    for (const Slot& slot : old) {
      if (slot.bUsed) Place(slot.dwKey, slot.value);
    }
  }

  std::vector<Slot> m_Slots;
  size_t m_nUsed = 0;
};
