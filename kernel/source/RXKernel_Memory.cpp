#include "RXKernel_Memory.h"

#include <cstdio>
#include <mutex>

// Reuse of New blocks.
//   Blocks of RECYCLE_MIN_BLOCK + 1 .. RECYCLE_MAX_BLOCK bytes fall into size classes of
//   kStep bytes; each block of a class is taken from the C heap at the class's full size,
//   so any free block of a class serves any request of it. The class is written into the
//   block's header, so Delete finds it whatever type the pointer has (blocks are often
//   deleted through a base class).
//   A thread keeps up to two lists of kBatch free blocks per class: it frees into the
//   current list; a full current list becomes the spare one, and a spare list already
//   there goes to the shared store. It takes from the current list, then the spare one,
//   then one list from the store, and only then from the C heap. So blocks made on the
//   network's worker threads and freed on the owner's thread (or the other way round)
//   come back to whoever needs them in lists, one short lock per kBatch blocks.
//   The store holds at most RECYCLE_SHARED_BYTES; lists beyond that go back to the heap.
//   A thread's lists go to the store when the thread ends; at process exit the store is
//   emptied and from then on every block goes straight back to the heap.
namespace {

#if defined(TZ_SANITIZE) || defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr size_t kMin = CRXKernel_Memory::RECYCLE_MIN_BLOCK;
constexpr size_t kMax = CRXKernel_Memory::RECYCLE_MAX_BLOCK;
constexpr size_t kStep = 256;
constexpr unsigned kClasses = static_cast<unsigned>((kMax - kMin) / kStep);
constexpr uint32_t kBatch = static_cast<uint32_t>(CRXKernel_Memory::RECYCLE_THREAD_BLOCKS / 2);
static_assert((kMax - kMin) % kStep == 0, "size classes must tile the recycled range");
static_assert(kBatch > 0, "a thread must be able to keep blocks");

constexpr size_t ClassBytes(unsigned c) { return kMin + kStep * (c + 1); }

// A free block. The first block of a list in the store also links the next list of its
// class and knows its list's length.
struct FreeNode {
  FreeNode* next;
  FreeNode* nextList;
  uint32_t count;
};
static_assert(sizeof(FreeNode) <= kMin, "a free block must hold its links");

void FreeList(FreeNode* list) {
  while (list) {
    FreeNode* next = list->next;
    std::free(list);
    list = next;
  }
}

struct Store {
  std::mutex lock;
  FreeNode* lists[kClasses] = {};
  size_t blocks[kClasses] = {};
  size_t bytes = 0;
  bool closed = false;  // process exit has emptied the store
};

// Never destroyed: threads may still give their lists back while the process exits.
Store& TheStore() {
  static Store* const s_pStore = new Store();
  return *s_pStore;
}

// Gives a list of count blocks of class c to the store, or back to the heap when the
// store is full or closed.
void PutShared(unsigned c, FreeNode* list, uint32_t count) {
  if (!list) return;
  Store& store = TheStore();
  const size_t bytes = count * ClassBytes(c);
  {
    std::lock_guard<std::mutex> guard(store.lock);
    if (!store.closed && store.bytes + bytes <= CRXKernel_Memory::RECYCLE_SHARED_BYTES) {
      list->nextList = store.lists[c];
      list->count = count;
      store.lists[c] = list;
      store.blocks[c] += count;
      store.bytes += bytes;
      return;
    }
  }
  FreeList(list);
}

// One list of class c from the store (its length in *count), or null.
FreeNode* TakeShared(unsigned c, uint32_t* count) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  FreeNode* list = store.lists[c];
  if (!list) return nullptr;
  store.lists[c] = list->nextList;
  *count = list->count;
  store.blocks[c] -= list->count;
  store.bytes -= list->count * ClassBytes(c);
  return list;
}

struct ClassCache {
  FreeNode* cur;
  FreeNode* spare;  // null or a full list of kBatch blocks
  uint32_t curCount;
  uint32_t spareCount;
};

enum : uint8_t { kFresh = 0, kLive = 1, kGone = 2 };

// Plain data, so that reaching it costs no initialisation check; the owner below, made
// when a thread first uses its cache, gives the lists back when the thread ends.
struct ThreadCache {
  ClassCache classes[kClasses];
  uint8_t state;
};
// In the threads' static block (the library is loaded with the program): reached without a call.
thread_local ThreadCache t_Cache __attribute__((tls_model("initial-exec")));

void FlushCache(ThreadCache& cache) {
  for (unsigned c = 0; c < kClasses; ++c) {
    ClassCache& cc = cache.classes[c];
    PutShared(c, cc.cur, cc.curCount);
    PutShared(c, cc.spare, cc.spareCount);
    cc = ClassCache();
  }
}

struct ThreadCacheOwner {
  ThreadCacheOwner() { t_Cache.state = kLive; }
  ~ThreadCacheOwner() {
    FlushCache(t_Cache);
    t_Cache.state = kGone;  // blocks freed later in this thread's exit go to the heap
  }
};

__attribute__((noinline)) bool StartCache() {
  if (t_Cache.state == kGone) return false;
  static thread_local ThreadCacheOwner s_Owner;
  (void)s_Owner;
  return t_Cache.state == kLive;
}

inline bool CacheUsable(ThreadCache& cache) { return cache.state == kLive || StartCache(); }

// Empties the store at process exit (after the exiting thread's own cache went into it).
struct StoreCloser {
  ~StoreCloser() {
    if (!kRecycle) return;
    Store& store = TheStore();
    FreeNode* lists[kClasses];
    {
      std::lock_guard<std::mutex> guard(store.lock);
      store.closed = true;
      for (unsigned c = 0; c < kClasses; ++c) {
        lists[c] = store.lists[c];
        store.lists[c] = nullptr;
        store.blocks[c] = 0;
      }
      store.bytes = 0;
    }
    for (FreeNode* list : lists) {
      while (list) {
        FreeNode* next = list->nextList;
        FreeList(list);
        list = next;
      }
    }
  }
} s_StoreCloser;

}  // namespace

CRXKernel_Memory::~CRXKernel_Memory() = default;

CRXKernel_Memory& CRXKernel_Memory::Instance() {
  // Never destroyed: the managers of other libraries free their rows through it while
  // their own statics are torn down, which may come after this library's.
  static CRXKernel_Memory* const s_pInstance = new CRXKernel_Memory();
  return *s_pInstance;
}

void* CRXKernel_Memory::Alloc(const char* file, int line, unsigned size) {
  (void)file;
  (void)line;
  return std::malloc(size);
}

void CRXKernel_Memory::Free(void* p) {
  std::free(p);
}

void* CRXKernel_Memory::AllocBlock(size_t bytes) {
  uint32_t kind = 0;
  void* block = nullptr;
  if (kRecycle && bytes > kMin && bytes <= kMax) {
    const unsigned c = static_cast<unsigned>((bytes - kMin - 1) / kStep);
    kind = c + 1;
    ThreadCache& cache = t_Cache;
    if (CacheUsable(cache)) {
      ClassCache& cc = cache.classes[c];
      if (!cc.cur) {
        if (cc.spare) {
          cc.cur = cc.spare;
          cc.curCount = cc.spareCount;
          cc.spare = nullptr;
          cc.spareCount = 0;
        } else {
          cc.cur = TakeShared(c, &cc.curCount);
        }
      }
      if (FreeNode* node = cc.cur) {
        cc.cur = node->next;
        --cc.curCount;
        block = node;
        // The next free block was last written by the thread that freed it; start
        // bringing it here before it is asked for.
        if (cc.cur) __builtin_prefetch(cc.cur, 1);
      }
    }
    if (!block) block = std::malloc(ClassBytes(c));
  } else {
    block = std::malloc(bytes);
  }
  if (!block) return nullptr;
  new (block) Header{0, kind, {0, 0}};
  return block;
}

void CRXKernel_Memory::FreeBlock(void* block) {
  const uint32_t kind = static_cast<Header*>(block)->kind;
  if (kind == 0 || kind > kClasses) {
    std::free(block);
    return;
  }
  const unsigned c = kind - 1;
  ThreadCache& cache = t_Cache;
  if (!CacheUsable(cache)) {
    std::free(block);
    return;
  }
  ClassCache& cc = cache.classes[c];
  if (cc.curCount == kBatch) {
    PutShared(c, cc.spare, cc.spareCount);
    cc.spare = cc.cur;
    cc.spareCount = cc.curCount;
    cc.cur = nullptr;
    cc.curCount = 0;
  }
  cc.cur = new (block) FreeNode{cc.cur, nullptr, 0};
  ++cc.curCount;
}

bool CRXKernel_Memory::Recycling() {
  return kRecycle;
}

size_t CRXKernel_Memory::CachedBlocks() {
  const ThreadCache& cache = t_Cache;
  size_t n = 0;
  for (const ClassCache& cc : cache.classes) n += cc.curCount + cc.spareCount;
  return n;
}

size_t CRXKernel_Memory::SharedBlocks() {
  if (!kRecycle) return 0;
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  size_t n = 0;
  for (size_t blocks : store.blocks) n += blocks;
  return n;
}

CRXKernel_Memory_Dump::CRXKernel_Memory_Dump() : m_bDump(0) {
  if (FILE* f = std::fopen("dumpswitcher.ini", "rb")) {
    m_bDump = 1;
    std::fclose(f);
  }
}

CRXKernel_Memory_Dump& CRXKernel_Memory_Dump::Instance() {
  static CRXKernel_Memory_Dump instance;
  return instance;
}
