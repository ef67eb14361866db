#pragma once
// A growable array with storage from the C heap.
//   Every one of the m_dwCapacity slots holds a constructed T; the slots from m_dwSize on
//   hold default objects or objects left from earlier use. Growth takes the larger of the
//   needed size and one and a half times the old capacity (1, 2, 3, 4, 6, 9, 13, ...) and
//   moves the existing objects into the new storage. operator[] past the end grows the
//   vector, so any index is valid. No locks: a vector shared between threads is guarded by
//   its owner. When storage cannot be had (or a size of 2^32 is asked for), growth throws
//   std::bad_alloc and leaves the vector as it was.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

template <class T>
class CRXKernel_Vector {
public:
  CRXKernel_Vector() : m_pData(nullptr), m_dwSize(0), m_dwCapacity(0) {}
  virtual ~CRXKernel_Vector() { Clear(); }

  CRXKernel_Vector(const CRXKernel_Vector&) = delete;
  CRXKernel_Vector& operator=(const CRXKernel_Vector&) = delete;

  // The slot at index, after growing to index + 1 when index is past the end.
  T& operator[](uint32_t index) {
    if (index >= m_dwSize) Resize(Past(index));
    return m_pData[index];
  }

  // Sets the size; grows the storage when n exceeds the capacity. Shrinking keeps the
  // storage and the objects in the dropped slots.
  void Resize(uint32_t n) {
    if (n > m_dwCapacity) Grow(n);
    m_dwSize = n;
  }

  // The slot at the old size after growing by one; the caller assigns the new element.
  T& Append() {
    Resize(Past(m_dwSize));
    return m_pData[m_dwSize - 1];
  }

  // Grows the size by n, cut so that the sum cannot pass 2^32 - 1.
  void Expand(uint32_t n) {
    const uint32_t room = UINT32_MAX - m_dwSize;
    Resize(m_dwSize + (n > room ? room : n));
  }

  uint32_t Size() const { return m_dwSize; }
  T* Data() { return m_pData; }
  const T* Data() const { return m_pData; }

  // Destroys the objects of all slots and frees the storage.
  void Clear() {
    if (m_pData) {
      for (uint32_t i = 0; i < m_dwCapacity; ++i) m_pData[i].~T();
      std::free(m_pData);
    }
    m_pData = nullptr;
    m_dwSize = 0;
    m_dwCapacity = 0;
  }

protected:
  T* m_pData;
  uint32_t m_dwSize;
  uint32_t m_dwCapacity;

private:
  // index + 1; a size of 2^32 cannot be held.
  static uint32_t Past(uint32_t index) {
    if (index == UINT32_MAX) throw std::bad_alloc();
    return index + 1;
  }

  void Grow(uint32_t n) {
    const uint64_t grown = static_cast<uint64_t>(m_dwCapacity) + m_dwCapacity / 2;
    uint32_t capacity = grown > UINT32_MAX ? 0 : static_cast<uint32_t>(grown);
    if (capacity < n) capacity = n;
    T* data = static_cast<T*>(std::malloc(static_cast<size_t>(capacity) * sizeof(T)));
    if (!data) throw std::bad_alloc();
    uint32_t built = 0;
    try {
      for (; built < m_dwCapacity; ++built) new (data + built) T(std::move(m_pData[built]));
      for (; built < capacity; ++built) new (data + built) T();
    } catch (...) {
      while (built > 0) data[--built].~T();
      std::free(data);
      throw;
    }
    for (uint32_t i = 0; i < m_dwCapacity; ++i) m_pData[i].~T();
    std::free(m_pData);
    m_pData = data;
    m_dwCapacity = capacity;
  }
};
