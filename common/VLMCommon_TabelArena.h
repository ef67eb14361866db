#pragma once
// The storage of a table's rows: objects placed one after another in large blocks, given
// back all at once. A table that keeps thousands of rows for as long as it is loaded takes
// them from its arena instead of one heap block each, so the load costs a handful of
// allocations and its rows lie together (the reader's memory: blocks of 1 MiB and more are
// mapped and ask for large pages, so their first touch faults a few times instead of once a
// page). An object in the arena keeps its address until the arena is cleared; it is
// destroyed by its owner (Destroy), never freed alone.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

class CVLMCommon_TabelArena {
public:
  static constexpr size_t msc_Block = size_t(2) << 20;  // bytes of a block

  CVLMCommon_TabelArena() = default;
  ~CVLMCommon_TabelArena() { Clear(); }
  CVLMCommon_TabelArena(const CVLMCommon_TabelArena&) = delete;
  CVLMCommon_TabelArena& operator=(const CVLMCommon_TabelArena&) = delete;

  // Room for bytes at the given alignment (a power of two, at most 16); throws
  // std::bad_alloc when no block can be had.
  void* Take(size_t bytes, size_t align) {
    uintptr_t at = (reinterpret_cast<uintptr_t>(m_pNext) + (align - 1)) & ~uintptr_t(align - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_pEnd);
    if (m_pNext == nullptr || at > end || bytes > end - at) {
      Grow(bytes);
      at = reinterpret_cast<uintptr_t>(m_pNext);
    }
    m_pNext = reinterpret_cast<char*>(at + bytes);
    return reinterpret_cast<void*>(at);
  }
  // A T made in the arena from args; null when no block can be had.
  template <class T, class... ARGS>
  T* New(ARGS&&... args) {
    static_assert(alignof(T) <= 16, "CVLMCommon_TabelArena: over-aligned type");
    void* p = nullptr;
    try {
      p = Take(sizeof(T), alignof(T));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    return new (p) T(std::forward<ARGS>(args)...);
  }
  // Destroys an object made by New; its room stays taken until Clear.
  template <class T>
  static void Destroy(T* p) {
    if (p) p->~T();
  }
  // Gives every block back; the objects in them must have been destroyed.
  void Clear();
  // Whether p lies in one of the arena's blocks (a row of a table whose map may also hold
  // rows made elsewhere is destroyed by the one that made it).
  bool Owns(const void* p) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    for (const BLOCK& block : m_Blocks) {
      const uintptr_t begin = reinterpret_cast<uintptr_t>(block.at);
      if (at >= begin && at - begin < block.bytes) return true;
    }
    return false;
  }
  // Bytes of the blocks held.
  size_t Capacity() const;

private:
  struct BLOCK {
    void* at;
    size_t bytes;
  };
  void Grow(size_t bytes);

  std::vector<BLOCK> m_Blocks;
  char* m_pNext = nullptr;
  char* m_pEnd = nullptr;
};
