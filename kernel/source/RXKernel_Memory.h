#pragma once
// The engine allocator.
//   Objects are created with New (a count of default-constructed objects in one block) and
//   given back with Delete; raw bytes come from Alloc and go back through Free. Every
//   request names the source file and line that makes it (the RX_ macros below supply
//   them). A block from New goes back only through Delete, one from Alloc only through Free.
//   A New block starts with a 16-byte header holding the 32-bit element count, so the
//   objects that follow keep the 16-byte alignment of the C heap.
//   Failures return null; nothing is thrown by the manager itself (a constructor that
//   throws undoes the block and passes its exception on to the caller).
//   New blocks of RECYCLE_MIN_BLOCK + 1 to RECYCLE_MAX_BLOCK bytes (header included; the
//   network's I/O contexts are such blocks) are kept for reuse when deleted: each thread
//   caches a few, and batches of them pass through a small shared store, so that a block
//   freed on one thread is made again on another without the C heap. What is kept is
//   bounded (see the .cpp) and given back when a thread ends and at process exit. Sanitizer
//   builds keep nothing, so that a use after Delete is still seen.
#include <cstdint>
#include <cstdlib>
#include <new>

class CRXKernel_Memory {
public:
  // Bytes in front of the first object of a New block.
  static constexpr size_t HEADER_SIZE = 16;

  virtual ~CRXKernel_Memory();

  // The one manager, created on first use and destroyed at process exit.
  static CRXKernel_Memory& Instance();

  // size raw bytes from the C heap, or null. file/line name the requesting place.
  void* Alloc(const char* file, int line, unsigned size);
  // Gives back a block from Alloc; null is ignored.
  void Free(void* p);

  // count default-constructed objects of T in one block; returns the first, or null when
  // the block cannot be had (also when count * sizeof(T) plus the header does not fit in
  // 32 bits). A count of 0 gives a valid pointer that holds no object. The fourth argument
  // is accepted for callers that pass one and is not used.
  template <class T>
  T* New(const char* file, int line, unsigned count, int reserved = 0);

  // Destroys the objects of a New block, last first, and frees the block; null is ignored.
  template <class T>
  void Delete(T* p);

  // The New blocks that are kept for reuse: total sizes, header included, above
  // RECYCLE_MIN_BLOCK and up to RECYCLE_MAX_BLOCK.
  static constexpr size_t RECYCLE_MIN_BLOCK = 1024;
  static constexpr size_t RECYCLE_MAX_BLOCK = 2304;
  // At most this many free blocks of one size class in one thread's cache.
  static constexpr size_t RECYCLE_THREAD_BLOCKS = 64;
  // At most this many bytes of free blocks in the shared store, all classes together.
  static constexpr size_t RECYCLE_SHARED_BYTES = 2u << 20;

  // Whether deleted blocks are kept at all (not in sanitizer builds).
  static bool Recycling();
  // Free blocks kept now in the calling thread's cache, and in the shared store.
  static size_t CachedBlocks();
  static size_t SharedBlocks();

private:
  struct Header {
    uint32_t count;
    uint32_t kind;  // 0: a plain heap block; else the recycling size class + 1
    uint32_t pad[2];
  };
  static_assert(sizeof(Header) == HEADER_SIZE, "New block header must stay 16 bytes");

  static Header* HeaderOf(const void* first) {
    return reinterpret_cast<Header*>(static_cast<char*>(const_cast<void*>(first)) - HEADER_SIZE);
  }

  // A block of at least bytes bytes (a header and what follows) with its kind set, or null.
  static void* AllocBlock(size_t bytes);
  // Gives back a block from AllocBlock.
  static void FreeBlock(void* block);
};

// The dump switch: m_bDump is 1 when "dumpswitcher.ini" could be opened for reading in the
// working folder when the switch was first reached, else 0. The kernel itself never reads it.
class CRXKernel_Memory_Dump {
public:
  int32_t m_bDump;

  static CRXKernel_Memory_Dump& Instance();

private:
  CRXKernel_Memory_Dump();
};

template <class T>
T* CRXKernel_Memory::New(const char* file, int line, unsigned count, int reserved) {
  static_assert(alignof(T) <= HEADER_SIZE, "CRXKernel_Memory::New: over-aligned type");
  (void)file;
  (void)line;
  (void)reserved;
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(T) + HEADER_SIZE;
  if (bytes > UINT32_MAX) return nullptr;
  void* block = AllocBlock(static_cast<size_t>(bytes));
  if (!block) return nullptr;
  Header* header = static_cast<Header*>(block);
  header->count = count;
  T* first = reinterpret_cast<T*>(static_cast<char*>(block) + HEADER_SIZE);
  unsigned built = 0;
  try {
    for (; built < count; ++built) new (first + built) T();
  } catch (...) {
    while (built > 0) first[--built].~T();
    FreeBlock(block);
    throw;
  }
  return first;
}

template <class T>
void CRXKernel_Memory::Delete(T* p) {
  if (!p) return;
  Header* header = HeaderOf(p);
  for (uint32_t i = header->count; i > 0; --i) p[i - 1].~T();
  FreeBlock(header);
}

#define RX_NEW(T, count) (CRXKernel_Memory::Instance().New<T>(__FILE__, __LINE__, (count), 0))
#define RX_DELETE(p) (CRXKernel_Memory::Instance().Delete(p))
#define RX_ALLOC(size) (CRXKernel_Memory::Instance().Alloc(__FILE__, __LINE__, (size)))
#define RX_FREE(p) (CRXKernel_Memory::Instance().Free(p))
