#pragma once
// The registry of one kind of actor by id: an ordered map (the frame and the pick walk it by
// id) with a hashed index of its entries beside it, so that a lookup by id (every skill-play
// step and draw, every message about an actor) costs a few loads however many actors are in
// view. Every operation that adds or removes an entry keeps the index; the index holds the
// address of the entry's value, so a value written through operator[] or an iterator is what
// Find gives. The nodes of removed entries are kept (a few) for the next ids added: actors
// leave and enter view all the time, and a kept node spares the map's allocation and free.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "VLMClient_KeptNodes.h"

template <class T>
class CVLMClient_ActorMap : public std::map<DWORD, T*> {
  using Base = std::map<DWORD, T*>;

public:
  using iterator = typename Base::iterator;
  using const_iterator = typename Base::const_iterator;
  using size_type = typename Base::size_type;

  CVLMClient_ActorMap() = default;
  CVLMClient_ActorMap(const CVLMClient_ActorMap&) = delete;
  CVLMClient_ActorMap& operator=(const CVLMClient_ActorMap&) = delete;

  // The value under the id; nullptr when there is no entry.
  T* Find(DWORD dwID) const {
    const Slot* slot = Lookup(dwID);
    return slot != nullptr ? *slot->pValue : nullptr;
  }

  T*& operator[](DWORD dwID) {
    // A new entry takes a kept node when there is one.
    const auto result = m_Kept.empty() ? Base::try_emplace(dwID, nullptr)
                                       : m_Kept.Insert(*this, Base::lower_bound(dwID), dwID, nullptr);
    if (result.second) Index(dwID, &result.first->second);
    return result.first->second;
  }
  std::pair<iterator, bool> insert(const typename Base::value_type& value) {
    const auto result = Base::insert(value);
    if (result.second) Index(value.first, &result.first->second);
    return result;
  }
  std::pair<iterator, bool> emplace(DWORD dwID, T* pValue) { return insert(typename Base::value_type(dwID, pValue)); }
  size_type erase(DWORD dwID) {
    const iterator it = Base::find(dwID);
    if (it == Base::end()) return 0;
    Unindex(dwID);
    m_Kept.Remove(*this, it);
    return 1;
  }
  iterator erase(iterator it) {
    Unindex(it->first);
    return m_Kept.Remove(*this, it);
  }
  iterator erase(const_iterator it) {
    Unindex(it->first);
    return m_Kept.Remove(*this, it);
  }
  // The removed entries' nodes kept now (for the tests).
  size_t KeptNodes() const { return m_Kept.size(); }

  // At most this many removed entries' nodes are kept.
  static constexpr size_t msc_nKeep = CVLMClient_KeptNodes<Base>::msc_nKeep;
  void clear() {
    Base::clear();
    m_Slots.clear();
    m_nUsed = 0;
  }

private:
  struct Slot {
    DWORD dwKey;
    T** pValue;  // nullptr: the slot is free
  };

  static size_t Home(DWORD dwID, size_t mask) {
    const uint32_t h = dwID * 2654435769u;
    return static_cast<size_t>(h ^ (h >> 15)) & mask;
  }
  const Slot* Lookup(DWORD dwID) const {
    if (m_Slots.empty()) return nullptr;
    const size_t mask = m_Slots.size() - 1;
    for (size_t i = Home(dwID, mask);; i = (i + 1) & mask) {
      const Slot& slot = m_Slots[i];
      if (slot.pValue == nullptr) return nullptr;
      if (slot.dwKey == dwID) return &slot;
    }
  }
  void Place(DWORD dwID, T** pValue) {
    const size_t mask = m_Slots.size() - 1;
    size_t i = Home(dwID, mask);
    while (m_Slots[i].pValue != nullptr) i = (i + 1) & mask;
    m_Slots[i] = Slot{dwID, pValue};
  }
  // A new entry: the table stays at most half full (rebuilt from the map when it grows).
  void Index(DWORD dwID, T** pValue) {
    if ((m_nUsed + 1) * 2 > m_Slots.size()) {
      size_t size = m_Slots.empty() ? 64 : m_Slots.size();
      while ((m_nUsed + 1) * 2 > size) size *= 2;
      m_Slots.assign(size, Slot{0, nullptr});
      m_nUsed = 0;
      for (auto& entry : static_cast<Base&>(*this)) {
        if (entry.first == dwID) continue;
        Place(entry.first, &entry.second);
        ++m_nUsed;
      }
    }
    Place(dwID, pValue);
    ++m_nUsed;
  }
  // A removed entry; the entries after it in its run move back so that no probe stops early.
  void Unindex(DWORD dwID) {
    const Slot* found = Lookup(dwID);
    if (found == nullptr) return;
    const size_t mask = m_Slots.size() - 1;
    size_t hole = static_cast<size_t>(found - m_Slots.data());
    m_Slots[hole].pValue = nullptr;
    --m_nUsed;
    for (size_t j = (hole + 1) & mask; m_Slots[j].pValue != nullptr; j = (j + 1) & mask) {
      const size_t home = Home(m_Slots[j].dwKey, mask);
      // The entry stays when its home lies cyclically in (hole, j].
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      m_Slots[hole] = m_Slots[j];
      m_Slots[j].pValue = nullptr;
      hole = j;
    }
  }

  std::vector<Slot> m_Slots;
  size_t m_nUsed = 0;
  CVLMClient_KeptNodes<Base> m_Kept;  // removed entries' nodes, for new ones
};
