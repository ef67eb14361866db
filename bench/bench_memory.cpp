// The kernel memory manager's New/Delete of a 1 KiB I/O block (the network's contexts)
// made on one thread and deleted on another, in bursts, beside malloc/free of the same
// bytes in the same pattern; and both on one thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "RXKernel_Memory.h"

namespace {

// Shaped like the completion-port transport's context: a virtual base, a little state,
// 1024 bytes of data.
struct Base {
  virtual ~Base() {}
};
struct IoBlock : Base {
  char overlapped[32];
  unsigned len;
  char* buf;
  char data[1024];
  unsigned op;
  IoBlock() : len(0), buf(data), op(0) { std::memset(overlapped, 0, sizeof overlapped); }
};

struct ByManager {
  static void* Make() { return RX_NEW(IoBlock, 1); }
  static void Drop(void* p) { RX_DELETE(static_cast<Base*>(p)); }
};

struct ByMalloc {
  static void* Make() {
    void* p = std::malloc(sizeof(IoBlock) + CRXKernel_Memory::HEADER_SIZE);
    if (p) std::memset(p, 0, 64);
    return p;
  }
  static void Drop(void* p) { std::free(p); }
};

// One producer, one consumer; a fixed ring of pointers.
class Ring {
public:
  bool Push(void* p) {
    const size_t head = m_Head.load(std::memory_order_relaxed);
    if (head - m_Tail.load(std::memory_order_acquire) == kSize) return false;
    m_Slots[head % kSize] = p;
    m_Head.store(head + 1, std::memory_order_release);
    return true;
  }
  void* Pop() {
    const size_t tail = m_Tail.load(std::memory_order_relaxed);
    if (tail == m_Head.load(std::memory_order_acquire)) return nullptr;
    void* p = m_Slots[tail % kSize];
    m_Tail.store(tail + 1, std::memory_order_release);
    return p;
  }
  bool Empty() const { return m_Tail.load(std::memory_order_acquire) == m_Head.load(std::memory_order_acquire); }

private:
  static const size_t kSize = 4096;
  void* m_Slots[kSize];
  alignas(64) std::atomic<size_t> m_Head{0};
  alignas(64) std::atomic<size_t> m_Tail{0};
};

// Blocks made here in bursts of state.range(0) and deleted on a second thread.
template <class Policy>
void BM_CrossThread(benchmark::State& state) {
  const size_t burst = static_cast<size_t>(state.range(0));
  Ring ring;
  std::atomic<bool> stop{false};
  std::thread consumer([&] {
    for (;;) {
      if (void* p = ring.Pop()) {
        Policy::Drop(p);
      } else if (stop.load(std::memory_order_acquire)) {
        if (ring.Empty()) return;
      } else {
        std::this_thread::yield();
      }
    }
  });
  for (auto _ : state) {
    for (size_t i = 0; i < burst; ++i) {
      void* p = Policy::Make();
      benchmark::DoNotOptimize(p);
      while (!ring.Push(p)) std::this_thread::yield();
    }
  }
  stop.store(true, std::memory_order_release);
  consumer.join();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * burst));
}

// Bursts made and deleted on this thread alone.
template <class Policy>
void BM_OneThread(benchmark::State& state) {
  const size_t burst = static_cast<size_t>(state.range(0));
  std::vector<void*> held(burst);
  for (auto _ : state) {
    for (size_t i = 0; i < burst; ++i) held[i] = Policy::Make();
    benchmark::DoNotOptimize(held.data());
    for (size_t i = 0; i < burst; ++i) Policy::Drop(held[i]);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * burst));
}

void BM_New_CrossThread(benchmark::State& state) { BM_CrossThread<ByManager>(state); }
void BM_Malloc_CrossThread(benchmark::State& state) { BM_CrossThread<ByMalloc>(state); }
void BM_New_OneThread(benchmark::State& state) { BM_OneThread<ByManager>(state); }
void BM_Malloc_OneThread(benchmark::State& state) { BM_OneThread<ByMalloc>(state); }

BENCHMARK(BM_New_CrossThread)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(BM_Malloc_CrossThread)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(BM_New_OneThread)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(BM_Malloc_OneThread)->Arg(64)->Arg(1024)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
