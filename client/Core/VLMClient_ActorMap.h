#pragma once
// The registry of one kind of actor by id: an ordered map (the frame and the pick walk it by
// id) with a hashed index of its entries beside it, so that a lookup by id (every skill-play
// step and draw, every message about an actor) costs a few loads however many actors are in
// view; find goes through it too. Every operation that adds or removes an entry keeps the
// index; the index holds the entry's iterator, so a value written through operator[] or an
// iterator is what Find gives. The nodes of removed entries are kept (a few) for the next ids
// added: actors leave and enter view all the time, and a kept node spares the map's
// allocation and free.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "VLMClient_IdIndex.h"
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
    const iterator* it = m_Index.Find(dwID);
    return it != nullptr ? (*it)->second : nullptr;
  }
  // The map's find, through the index (no descent of the tree).
  iterator find(DWORD dwID) {
    const iterator* it = m_Index.Find(dwID);
    return it != nullptr ? *it : Base::end();
  }
  const_iterator find(DWORD dwID) const {
    const iterator* it = m_Index.Find(dwID);
    return it != nullptr ? const_iterator(*it) : Base::end();
  }

  T*& operator[](DWORD dwID) {
    // A new entry takes a kept node when there is one.
    const auto result = m_Kept.empty() ? Base::try_emplace(dwID, nullptr)
                                       : m_Kept.Insert(*this, Base::lower_bound(dwID), dwID, nullptr);
    if (result.second) Index(dwID, result.first);
    return result.first->second;
  }
  std::pair<iterator, bool> insert(const typename Base::value_type& value) {
    const auto result = Base::insert(value);
    if (result.second) Index(value.first, result.first);
    return result;
  }
  std::pair<iterator, bool> emplace(DWORD dwID, T* pValue) { return insert(typename Base::value_type(dwID, pValue)); }
  size_type erase(DWORD dwID) {
    iterator it;
    if (!m_Index.Take(dwID, &it)) return 0;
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
    m_Index.clear();
  }

private:
  void Index(DWORD dwID, iterator it) { m_Index.Put(dwID, it); }
  void Unindex(DWORD dwID) { m_Index.Erase(dwID); }

  CVLMClient_IdIndex<iterator> m_Index;  // each entry by id (a map's iterators stay valid until erased)
  CVLMClient_KeptNodes<Base> m_Kept;  // removed entries' nodes, for new ones
};
