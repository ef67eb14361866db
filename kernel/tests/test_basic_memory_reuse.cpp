// Reuse of freed New blocks across threads: what a block made again looks like, that no
// block is ever handed out twice, that other sizes are left alone, and that what is kept
// stays bounded and goes back when a thread ends.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "RXKernel_Memory.h"

namespace {

typedef CRXKernel_Memory Mem;

template <class F>
void OnThread(F f) {
  std::thread t(f);
  t.join();
}

std::mutex g_BlockEventsLock;
std::vector<int> g_BlockEvents;  // +id constructed, -id destroyed

// An I/O block in the network's manner: a virtual base, a payload of about a kilobyte,
// deleted through the base.
struct Block {
  virtual ~Block() {}
};
struct Context : Block {
  static std::atomic<int> s_Live;
  alignas(16) double head[2];
  char data[1060];
  Context() : head{0.0, 0.0} {
    std::memset(data, 0, sizeof data);
    ++s_Live;
  }
  ~Context() override { --s_Live; }
};
std::atomic<int> Context::s_Live{0};
static_assert(sizeof(Context) + Mem::HEADER_SIZE > Mem::RECYCLE_MIN_BLOCK, "a recycled size");
static_assert(sizeof(Context) + Mem::HEADER_SIZE <= Mem::RECYCLE_MIN_BLOCK + 256, "same class as Pair");

// Two of these make a block of the same size class as one Context.
struct alignas(16) Half {
  static int s_Next;
  int id;
  char bytes[580];
  Half() : id(++s_Next) {
    std::lock_guard<std::mutex> guard(g_BlockEventsLock);
    g_BlockEvents.push_back(id);
  }
  ~Half() {
    std::lock_guard<std::mutex> guard(g_BlockEventsLock);
    g_BlockEvents.push_back(-id);
  }
};
int Half::s_Next = 0;
static_assert(2 * sizeof(Half) + Mem::HEADER_SIZE > Mem::RECYCLE_MIN_BLOCK, "a recycled size");
static_assert(2 * sizeof(Half) + Mem::HEADER_SIZE <= Mem::RECYCLE_MIN_BLOCK + 256, "same class as Context");

const size_t kBatch = Mem::RECYCLE_THREAD_BLOCKS / 2;

// Whether the shared store surely has room for more blocks (earlier tests in the same
// process may have filled it); no kept block counts more than the largest kept size.
bool StoreHasRoomFor(size_t more) {
  return (Mem::SharedBlocks() + more) * Mem::RECYCLE_MAX_BLOCK <= Mem::RECYCLE_SHARED_BYTES;
}

TEST(KernelMemoryReuse, BlockFreedOnOneThreadIsMadeAgainOnAnotherWithItsAlignmentAndCount) {
  // A worker makes the blocks, the owner deletes them through their base, a third thread
  // makes blocks of the same class again, holding two objects each.
  std::vector<Block*> made;
  OnThread([&] {
    for (size_t i = 0; i < 3 * kBatch; ++i) made.push_back(RX_NEW(Context, 1));
  });
  std::set<uintptr_t> freed;
  for (Block* b : made) {
    ASSERT_NE(b, nullptr);
    freed.insert(reinterpret_cast<uintptr_t>(b));
  }
  const size_t sharedBefore = Mem::SharedBlocks();
  const bool room = Mem::Recycling() && StoreHasRoomFor(made.size());
  OnThread([&] {
    for (Block* b : made) RX_DELETE(b);
    EXPECT_EQ(Context::s_Live.load(), 0);  // the derived destructors ran
    if (!Mem::Recycling()) return;
    // The deleting thread keeps two lists and passes the third on; the rest goes when it ends.
    EXPECT_EQ(Mem::CachedBlocks(), Mem::RECYCLE_THREAD_BLOCKS);
    if (room) {
      EXPECT_EQ(Mem::SharedBlocks(), sharedBefore + kBatch);
    }
  });
  if (room) {
    EXPECT_EQ(Mem::SharedBlocks(), sharedBefore + made.size());
  }

  g_BlockEvents.clear();
  Half::s_Next = 0;
  size_t reused = 0;
  OnThread([&] {
    std::vector<Half*> pairs;
    for (size_t i = 0; i < kBatch; ++i) {
      Half* pair = RX_NEW(Half, 2);
      ASSERT_NE(pair, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(pair) % 16, 0u);
      reused += freed.count(reinterpret_cast<uintptr_t>(pair));  // same place as a Context
      pair[1].bytes[sizeof pair[1].bytes - 1] = 'x';
      EXPECT_EQ(pair[1].id, pair[0].id + 1);
      pairs.push_back(pair);
    }
    for (Half* pair : pairs) {
      const int first = pair[0].id;
      g_BlockEvents.clear();
      RX_DELETE(pair);
      EXPECT_EQ(g_BlockEvents, (std::vector<int>{-(first + 1), -first}));  // both, last first
    }
  });
  if (room) {
    EXPECT_EQ(reused, kBatch);
  }
  if (!Mem::Recycling()) {
    EXPECT_EQ(Mem::CachedBlocks(), 0u);
    EXPECT_EQ(Mem::SharedBlocks(), 0u);
  }
}

TEST(KernelMemoryReuse, ManyThreadsMakeAndDeleteConcurrentlyAndNoBlockIsHandedOutTwice) {
  // Each thread makes blocks, stamps them, and either deletes them itself or hands them
  // to a queue from which any thread takes, checks and deletes them.
  struct Stamped {
    uint32_t thread;
    uint32_t seq;
    char fill[1100];
  };
  const int kThreads = 8;
  const uint32_t kRounds = 3000;
  std::mutex lock;
  std::set<const void*> live;
  std::deque<Stamped*> handed;
  std::atomic<int> twice{0}, damaged{0}, nulls{0};

  auto check = [&](Stamped* s) {
    bool ok = true;
    for (char c : s->fill) ok = ok && c == static_cast<char>(s->thread * 31 + s->seq);
    if (!ok) ++damaged;
  };
  auto give = [&](Stamped* s) {
    check(s);
    {
      std::lock_guard<std::mutex> guard(lock);
      live.erase(s);
    }
    RX_DELETE(s);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Stamped*> mine;
      for (uint32_t seq = 0; seq < kRounds; ++seq) {
        // 1 to 3 objects a block: two size classes, and plain blocks.
        const unsigned count = 1 + seq % 3;
        Stamped* s = RX_NEW(Stamped, count);
        if (!s) {
          ++nulls;
          continue;
        }
        {
          std::lock_guard<std::mutex> guard(lock);
          if (!live.insert(s).second) ++twice;
        }
        s->thread = static_cast<uint32_t>(t);
        s->seq = seq;
        std::memset(s->fill, static_cast<char>(s->thread * 31 + seq), sizeof s->fill);
        if (seq % 2 == 0) {
          std::lock_guard<std::mutex> guard(lock);
          handed.push_back(s);
        } else {
          mine.push_back(s);
        }
        if (seq % 5 == 0 && !mine.empty()) {
          give(mine.back());
          mine.pop_back();
        }
        Stamped* other = nullptr;
        {
          std::lock_guard<std::mutex> guard(lock);
          if (handed.size() > 16) {
            other = handed.front();
            handed.pop_front();
          }
        }
        if (other) give(other);
      }
      for (Stamped* s : mine) give(s);
    });
  }
  for (std::thread& t : threads) t.join();
  for (Stamped* s : handed) give(s);
  EXPECT_EQ(twice.load(), 0);
  EXPECT_EQ(damaged.load(), 0);
  EXPECT_EQ(nulls.load(), 0);
  EXPECT_TRUE(live.empty());
}

template <size_t N>
struct Sized {
  char b[N];
};

struct SizeCase {
  const char* what;
  size_t total;  // bytes of the block, header included
  bool recycled;
  void* (*make)();
  void (*check)(void*);
  void (*drop)(void*);
};

template <class T, unsigned Count>
SizeCase Case(const char* what) {
  SizeCase c;
  c.what = what;
  c.total = Count * sizeof(T) + Mem::HEADER_SIZE;
  c.recycled = c.total > Mem::RECYCLE_MIN_BLOCK && c.total <= Mem::RECYCLE_MAX_BLOCK;
  c.make = [] { return static_cast<void*>(CRXKernel_Memory::Instance().New<T>(__FILE__, __LINE__, Count)); };
  c.check = [](void* p) {
    T* objects = static_cast<T*>(p);
    for (unsigned i = 0; i < Count; ++i) std::memset(&objects[i], 0x5a, sizeof(T));
  };
  c.drop = [](void* p) { CRXKernel_Memory::Instance().Delete(static_cast<T*>(p)); };
  return c;
}

TEST(KernelMemoryReuse, OtherSizesKeepTheirCountsAndTypes) {
  const SizeCase cases[] = {
      Case<char, 1>("smallest"),
      Case<Sized<1008>, 1>("exactly the lower bound, not kept"),
      Case<Sized<1009>, 1>("one above the lower bound"),
      Case<Sized<504>, 2>("two objects, 1024 bytes, not kept"),
      Case<Sized<2288>, 1>("exactly the upper bound"),
      Case<Sized<2289>, 1>("one above the upper bound, not kept"),
      Case<Sized<1000>, 7>("several kilobytes"),
      Case<Sized<1 << 20>, 1>("a megabyte"),
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    OnThread([&] {
      void* p = c.make();
      ASSERT_NE(p, nullptr);
      const size_t cached = Mem::CachedBlocks();
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
      c.check(p);  // every byte asked for is there
      c.drop(p);
      EXPECT_EQ(Mem::CachedBlocks() - cached, c.recycled && Mem::Recycling() ? 1u : 0u);
    });
  }

  // Counts of ordinary objects are kept whatever blocks came before.
  OnThread([] {
    Context* warm = RX_NEW(Context, 1);
    RX_DELETE(warm);
    g_BlockEvents.clear();
    Half::s_Next = 0;
    Half* three = RX_NEW(Half, 3);  // 1792 bytes: another class
    ASSERT_NE(three, nullptr);
    Half* one = RX_NEW(Half, 1);  // plain
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(g_BlockEvents, (std::vector<int>{1, 2, 3, 4}));
    g_BlockEvents.clear();
    RX_DELETE(three);
    RX_DELETE(one);
    EXPECT_EQ(g_BlockEvents, (std::vector<int>{-3, -2, -1, -4}));
  });
}

TEST(KernelMemoryReuse, ThreadExitGivesItsCacheBack) {
  const size_t kKept = 10;
  if (Mem::Recycling() && !StoreHasRoomFor(Mem::RECYCLE_THREAD_BLOCKS)) GTEST_SKIP() << "the store is full";
  std::set<uintptr_t> freed;
  size_t cachedAtEnd = 0, sharedAtEnd = 0;
  OnThread([&] {
    std::vector<Context*> made;
    for (size_t i = 0; i < kKept; ++i) made.push_back(RX_NEW(Context, 1));
    for (Context* c : made) {
      freed.insert(reinterpret_cast<uintptr_t>(c));
      RX_DELETE(c);
    }
    // What the thread holds: its ten, and what is left of a list it may have taken.
    cachedAtEnd = Mem::CachedBlocks();
    sharedAtEnd = Mem::SharedBlocks();
  });
  if (!Mem::Recycling()) {
    EXPECT_EQ(cachedAtEnd, 0u);
    EXPECT_EQ(Mem::SharedBlocks(), 0u);
    return;
  }
  ASSERT_GE(cachedAtEnd, kKept);
  ASSERT_LE(cachedAtEnd, Mem::RECYCLE_THREAD_BLOCKS);
  ASSERT_EQ(Mem::SharedBlocks(), sharedAtEnd + cachedAtEnd);
  // The lists it gave back lie on top of the store: the next thread gets them first.
  size_t reused = 0;
  OnThread([&] {
    std::vector<Context*> made;
    for (size_t i = 0; i < cachedAtEnd; ++i) made.push_back(RX_NEW(Context, 1));
    for (Context* c : made) {
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 16, 0u);
      reused += freed.count(reinterpret_cast<uintptr_t>(c));
      RX_DELETE(c);
    }
  });
  EXPECT_EQ(reused, kKept);
}

TEST(KernelMemoryReuse, WhatIsKeptStaysBounded) {
  // Several threads each free far more blocks than they may keep, and end.
  const size_t kEach = 3000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      std::vector<Context*> made;
      for (size_t i = 0; i < kEach; ++i) made.push_back(RX_NEW(Context, 1));
      for (Context* c : made) RX_DELETE(c);
      EXPECT_LE(Mem::CachedBlocks(), Mem::RECYCLE_THREAD_BLOCKS);
      EXPECT_LE(Mem::SharedBlocks(), Mem::RECYCLE_SHARED_BYTES / (Mem::RECYCLE_MIN_BLOCK + 1));
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_LE(Mem::SharedBlocks(), Mem::RECYCLE_SHARED_BYTES / (Mem::RECYCLE_MIN_BLOCK + 1));
  EXPECT_EQ(Context::s_Live.load(), 0);
}

struct alignas(16) HalfThrower {
  static int s_Built;
  char bytes[600];
  HalfThrower() {
    if (s_Built == 1) throw std::runtime_error("second fails");
    ++s_Built;
  }
  ~HalfThrower() { --s_Built; }
};
int HalfThrower::s_Built = 0;

TEST(KernelMemoryReuse, ThrowingConstructorGivesTheKeptBlockBack) {
  OnThread([] {
    RX_DELETE(RX_NEW(Context, 1));  // one block of the class is now kept here
    const size_t cached = Mem::CachedBlocks();
    HalfThrower::s_Built = 0;
    EXPECT_THROW(RX_NEW(HalfThrower, 2), std::runtime_error);
    EXPECT_EQ(HalfThrower::s_Built, 0);
    EXPECT_EQ(Mem::CachedBlocks(), cached);  // taken from the cache and given back
    // The block is good for the next request of its class.
    Context* next = RX_NEW(Context, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Mem::CachedBlocks(), Mem::Recycling() ? cached - 1 : 0u);
    RX_DELETE(next);
  });
}

}  // namespace
