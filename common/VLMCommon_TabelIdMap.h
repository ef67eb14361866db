#pragma once
// A table's rows by 32-bit id: the entries lie in one array in the order they were added,
// found through an open-addressed index of the array's places, so that a table of
// thousands of rows costs a few allocations instead of a node per row. The part of the
// standard maps' interface that the tables use: find, operator[], count, iteration over
// (id, row) pairs, size, clear. An iterator, a pointer or a reference to an entry stays
// valid until the next id is added or the map is cleared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The entries and the index are plain values kept in blocks of the C allocator and grown
// with realloc: a large block grows in place or is moved by its pages (no copy, and none of
// the pages already written is touched again), so a map of tens of thousands of rows costs
// its final size in fresh memory rather than the sum of every size it grew through.
template <class T>
class CVLMCommon_TabelIdMap {
  static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                "CVLMCommon_TabelIdMap holds rows by pointer or as plain values");

public:
  struct value_type {
    uint32_t first;
    T second;
  };
  typedef value_type* iterator;
  typedef const value_type* const_iterator;

  CVLMCommon_TabelIdMap() = default;
  CVLMCommon_TabelIdMap(const CVLMCommon_TabelIdMap&) = delete;
  CVLMCommon_TabelIdMap& operator=(const CVLMCommon_TabelIdMap&) = delete;
  ~CVLMCommon_TabelIdMap() { clear(); }

  iterator begin() { return m_pEntries; }
  iterator end() { return m_pEntries + m_Size; }
  const_iterator begin() const { return m_pEntries; }
  const_iterator end() const { return m_pEntries + m_Size; }
  size_t size() const { return m_Size; }
  bool empty() const { return m_Size == 0; }

  iterator find(uint32_t id) { return m_pEntries + Place(id); }
  const_iterator find(uint32_t id) const { return m_pEntries + Place(id); }
  size_t count(uint32_t id) const { return Place(id) < m_Size ? 1 : 0; }
  // The row of id, added (value-initialised) when the map has none.
  T& operator[](uint32_t id) {
    const size_t at = Place(id);
    if (at < m_Size) return m_pEntries[at].second;
    if (2 * (m_Size + 1) > m_Slots) Rehash(m_Slots == 0 ? 64 : 2 * m_Slots);
    if (m_Size == m_Capacity) {
      const size_t capacity = m_Capacity == 0 ? 1 : 2 * m_Capacity;
      m_pEntries = static_cast<value_type*>(Resize(m_pEntries, capacity * sizeof(value_type)));
      m_Capacity = capacity;
    }
    value_type& entry = m_pEntries[m_Size++];
    entry.first = id;
    entry.second = T();
    Insert(id, static_cast<uint32_t>(m_Size));
    return entry.second;
  }
  void clear() {
    std::free(m_pEntries);
    std::free(m_pIndex);
    m_pEntries = nullptr;
    m_pIndex = nullptr;
    m_Size = m_Capacity = m_Slots = 0;
  }

private:
  // The block at p (or a new one) resized to bytes; throws std::bad_alloc, p kept, when the
  // allocator has no room.
  static void* Resize(void* p, size_t bytes) {
    void* const grown = std::realloc(p, bytes);
    if (grown == nullptr) throw std::bad_alloc();
    return grown;
  }
  // The index's slot of an id's search start (the index's size is a power of two).
  size_t Start(uint32_t id) const {
    return static_cast<size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & (m_Slots - 1);
  }
  // The place of id in the entries, or size() when it has none.
  size_t Place(uint32_t id) const {
    if (m_Slots == 0) return m_Size;
    const size_t mask = m_Slots - 1;
    for (size_t slot = Start(id);; slot = (slot + 1) & mask) {
      const uint32_t held = m_pIndex[slot];
      if (held == 0) return m_Size;
      if (m_pEntries[held - 1].first == id) return held - 1;
    }
  }
  // Enters place + 1 (0 marks a free slot) for an id the index does not hold.
  void Insert(uint32_t id, uint32_t placePlusOne) {
    const size_t mask = m_Slots - 1;
    size_t slot = Start(id);
    while (m_pIndex[slot] != 0) slot = (slot + 1) & mask;
    m_pIndex[slot] = placePlusOne;
  }
  void Rehash(size_t slots) {
    m_pIndex = static_cast<uint32_t*>(Resize(m_pIndex, slots * sizeof(uint32_t)));
    m_Slots = slots;
    std::memset(m_pIndex, 0, slots * sizeof(uint32_t));
    for (size_t i = 0; i < m_Size; ++i) Insert(m_pEntries[i].first, static_cast<uint32_t>(i + 1));
  }

  value_type* m_pEntries = nullptr;  // in the order they were added
  uint32_t* m_pIndex = nullptr;      // place + 1 of an entry, 0 for a free slot; at most half full
  size_t m_Size = 0;
  size_t m_Capacity = 0;  // entries
  size_t m_Slots = 0;     // of the index, a power of two
};
