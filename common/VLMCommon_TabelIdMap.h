#pragma once
// A table's rows by 32-bit id: the entries lie in one array in the order they were added,
// found through an open-addressed index of the array's places, so that a table of
// thousands of rows costs a few allocations instead of a node per row. The part of the
// standard maps' interface that the tables use: find, operator[], count, iteration over
// (id, row) pairs, size, clear. An iterator, a pointer or a reference to an entry stays
// valid until the next id is added or the map is cleared.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class CVLMCommon_TabelIdMap {
public:
  typedef std::pair<uint32_t, T> value_type;
  typedef value_type* iterator;
  typedef const value_type* const_iterator;

  iterator begin() { return m_Entries.data(); }
  iterator end() { return m_Entries.data() + m_Entries.size(); }
  const_iterator begin() const { return m_Entries.data(); }
  const_iterator end() const { return m_Entries.data() + m_Entries.size(); }
  size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }

  iterator find(uint32_t id) { return m_Entries.data() + Place(id); }
  const_iterator find(uint32_t id) const { return m_Entries.data() + Place(id); }
  size_t count(uint32_t id) const { return Place(id) < m_Entries.size() ? 1 : 0; }
  // The row of id, added (value-initialised) when the map has none.
  T& operator[](uint32_t id) {
    const size_t at = Place(id);
    if (at < m_Entries.size()) return m_Entries[at].second;
    if (2 * (m_Entries.size() + 1) > m_Index.size()) Rehash(m_Index.empty() ? 64 : 2 * m_Index.size());
    m_Entries.emplace_back(id, T());
    Insert(id, static_cast<uint32_t>(m_Entries.size()));
    return m_Entries.back().second;
  }
  void clear() {
    m_Entries.clear();
    m_Index.clear();
  }

private:
  // The index's slot of an id's search start (the index's size is a power of two).
  size_t Start(uint32_t id) const {
    return static_cast<size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) & (m_Index.size() - 1);
  }
  // The place of id in m_Entries, or m_Entries.size() when it has none.
  size_t Place(uint32_t id) const {
    if (m_Index.empty()) return m_Entries.size();
    const size_t mask = m_Index.size() - 1;
    for (size_t slot = Start(id);; slot = (slot + 1) & mask) {
      const uint32_t held = m_Index[slot];
      if (held == 0) return m_Entries.size();
      if (m_Entries[held - 1].first == id) return held - 1;
    }
  }
  // Enters place + 1 (0 marks a free slot) for an id the index does not hold.
  void Insert(uint32_t id, uint32_t placePlusOne) {
    const size_t mask = m_Index.size() - 1;
    size_t slot = Start(id);
    while (m_Index[slot] != 0) slot = (slot + 1) & mask;
    m_Index[slot] = placePlusOne;
  }
  void Rehash(size_t slots) {
    m_Index.assign(slots, 0);
    for (size_t i = 0; i < m_Entries.size(); ++i) Insert(m_Entries[i].first, static_cast<uint32_t>(i + 1));
  }

  std::vector<value_type> m_Entries;
  std::vector<uint32_t> m_Index;  // place + 1 of an entry, 0 for a free slot; at most half full
};
