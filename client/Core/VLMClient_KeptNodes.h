#pragma once
// A few removed entries' nodes of a std::map, kept for the next entries added: where entries
// come and go all the time (actors leaving and entering view), a kept node spares the map's
// allocation and free. None are kept where the kernel allocator keeps no freed blocks either
// (the sanitizer builds), so that an entry used after its removal is still caught there.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "RXKernel_Memory.h"

template <class Map, size_t N = 16>
class CVLMClient_KeptNodes {
public:
  // At most this many nodes are kept.
  static constexpr size_t msc_nKeep = N;

  size_t size() const { return m_vecNodes.size(); }
  bool empty() const { return m_vecNodes.empty(); }

  // Puts key and value into the map in a kept node (one must be kept), looking at hint first.
  // The key's entry, and whether it is new: an entry already there keeps its value, and the
  // node stays kept.
  std::pair<typename Map::iterator, bool> Insert(Map& map, typename Map::const_iterator hint,
                                                 const typename Map::key_type& key,
                                                 const typename Map::mapped_type& value) {
    typename Map::node_type node = std::move(m_vecNodes.back());
    m_vecNodes.pop_back();
    node.key() = key;
    node.mapped() = value;
    const typename Map::iterator it = map.insert(hint, std::move(node));
    if (node.empty()) return {it, true};
    m_vecNodes.push_back(std::move(node));  // not inserted: the node is still ours
    return {it, false};
  }

  // Takes the entry out of the map, keeping its node when there is room; the entry after it.
  typename Map::iterator Remove(Map& map, typename Map::const_iterator it) {
    if (m_vecNodes.size() >= msc_nKeep || !CRXKernel_Memory::Recycling()) return map.erase(it);
    const typename Map::const_iterator next = std::next(it);
    if (m_vecNodes.capacity() == 0) m_vecNodes.reserve(msc_nKeep);
    m_vecNodes.push_back(map.extract(it));
    return map.erase(next, next);  // next as an iterator: an empty range erases nothing
  }

private:
  std::vector<typename Map::node_type> m_vecNodes;
};
