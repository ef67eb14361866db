/*
 * Checks that the mutex is recursive, that it excludes other threads, and that copying or
 * assigning it does not carry over a held lock. A second thread contends for the lock in each
 * case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "RXKernel_Mutex.h"

namespace {

using namespace std::chrono_literals;

TEST(KernelMutex, RecursiveLockingNeedsEveryUnlock) {
  CRXKernel_Mutex mutex;
  mutex.Lock();
  mutex.Lock();  // the holder may lock again
  std::atomic<bool> taken{false};
  std::thread other([&] {
    CRXKernel_MutexGuard guard(&mutex);
    taken = true;
  });
  mutex.Unlock();
  // One level is still held: the other thread must not get in.
  const auto until = std::chrono::steady_clock::now() + 50ms;
  while (std::chrono::steady_clock::now() < until) EXPECT_FALSE(taken.load());
  mutex.Unlock();
  other.join();
  EXPECT_TRUE(taken.load());
}

TEST(KernelMutex, GuardSerialisesWriters) {
  CRXKernel_Mutex mutex;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        CRXKernel_MutexGuard outer(&mutex);
        CRXKernel_MutexGuard inner(&mutex);
        // A plain long, so two writers inside at once could lose increments and miss 4 * 20000 =
        // 80000.
        ++counter;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
}

TEST(KernelMutex, CopyHasItsOwnUnlockedLock) {
  CRXKernel_Mutex original;
  original.Lock();
  CRXKernel_Mutex copy(original);
  CRXKernel_Mutex assigned;
  assigned = original;
  auto done = std::async(std::launch::async, [&] {
    copy.Lock();
    copy.Unlock();
    assigned.Lock();
    assigned.Unlock();
  });
  const bool finished = done.wait_for(10s) == std::future_status::ready;
  // Released before the future goes out of scope: its destructor waits for the task, so a copy
  // sharing the held lock would otherwise hang instead of failing.
  original.Unlock();
  EXPECT_TRUE(finished);
}

}  // namespace
