/*
 * Exercises a double-buffered queue: Push adds to one side, and Swap hands over everything pushed
 * so far as a batch while clearing the batch handed out before it. Wait returns true when pushed
 * data is pending and false once Quit has been called and nothing is left. The early tests drive
 * these calls step by step, and the last two run producer threads against one consumer that loops
 * over Wait and Swap. A batch keeps its contents only until the next Swap, so the consumer must
 * finish with it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RXKernel_Double.h"

namespace {

using namespace std::chrono_literals;

TEST(KernelDouble, PushSwapBatches) {
  CRXKernel_Double<std::wstring> queue;
  EXPECT_EQ(queue.ReadSize(), 0u);
  queue.Push(L"一");
  CRXKernel_Vector<std::wstring>* batch = queue.Swap();
  ASSERT_EQ(batch->Size(), 1u);
  EXPECT_EQ((*batch)[0], L"一");
  // ReadSize counts the batch that the last Swap handed out, not what is waiting: it was 0 before
  // the swap and is 1 after it.
  EXPECT_EQ(queue.ReadSize(), 1u);
  CRXKernel_Vector<std::wstring>* second = queue.Swap();
  EXPECT_EQ(second->Size(), 0u);
  EXPECT_EQ(batch->Size(), 0u);  // the first batch was cleared
  EXPECT_EQ(queue.ReadSize(), 0u);
}

TEST(KernelDouble, WaitAfterQuit) {
  CRXKernel_Double<int> queue;
  queue.Quit();
  EXPECT_FALSE(queue.Wait());
  queue.Push(1);
  EXPECT_TRUE(queue.Wait());  // data ready wins over quit
  EXPECT_EQ(queue.Swap()->Size(), 1u);
  // The swap took the only item and reset the data-ready event, while the quit signal remains, so
  // the wait ends with false again.
  EXPECT_FALSE(queue.Wait());
}

TEST(KernelDouble, PushAfterSwapSignalsAgain) {
  CRXKernel_Double<int> queue;
  queue.Push(1);
  queue.Swap();
  queue.Push(2);
  // The push of 2 happens before this wait begins, so the wait returns only if the signal is kept
  // until someone looks at it.
  auto waited = std::async(std::launch::async, [&] { return queue.Wait(); });
  ASSERT_EQ(waited.wait_for(10s), std::future_status::ready);
  EXPECT_TRUE(waited.get());
}

// The data-ready event as a producer leaves it: set from the first push after a swap on,
// reset by the swap, set again by the next push.
struct ReadyProbe : CRXKernel_Double<int> {
  // A zero timeout polls the event without blocking, so the state can be checked after each step.
  bool Ready() { return WaitForSingleObject(m_hEvent[0], 0) == WAIT_OBJECT_0; }
};

TEST(KernelDouble, DataReadyStaysSetUntilTheSwapAndComesBackWithThePushAfterIt) {
  ReadyProbe queue;
  EXPECT_FALSE(queue.Ready());
  for (int i = 0; i < 3; ++i) {
    queue.Push(i);
    EXPECT_TRUE(queue.Ready()) << i;
  }
  EXPECT_EQ(queue.Swap()->Size(), 3u);
  EXPECT_FALSE(queue.Ready());
  EXPECT_EQ(queue.Swap()->Size(), 0u);  // nothing pushed: still not ready
  EXPECT_FALSE(queue.Ready());
  queue.Push(3);
  EXPECT_TRUE(queue.Ready());
  queue.Push(4);
  EXPECT_TRUE(queue.Ready());
  CRXKernel_Vector<int>* batch = queue.Swap();
  ASSERT_EQ(batch->Size(), 2u);
  EXPECT_EQ((*batch)[0], 3);
  EXPECT_EQ((*batch)[1], 4);
  EXPECT_FALSE(queue.Ready());
  queue.Quit();
  EXPECT_FALSE(queue.Wait());
}

// A consumer that sleeps on the event between swaps misses nothing that producers push
// while it handles a batch.
TEST(KernelDouble, ConsumerWaitingBetweenSwapsSeesEveryPush) {
  CRXKernel_Double<int> queue;
  const int kCount = 20000;
  long long sum = 0;
  int got = 0;
  std::thread consumer([&] {
    while (got < kCount && queue.Wait()) {
      CRXKernel_Vector<int>* batch = queue.Swap();
      // The batch is read without a lock because producers fill the other side until the next
      // Swap.
      for (uint32_t i = 0; i < batch->Size(); ++i) sum += (*batch)[i];
      got += static_cast<int>(batch->Size());
    }
  });
  std::thread producer([&] {
    for (int i = 1; i <= kCount; ++i) {
      queue.Push(i);
      if (i % 64 == 0) std::this_thread::yield();
    }
  });
  producer.join();
  consumer.join();
  EXPECT_EQ(got, kCount);
  // The count alone would miss one value lost and another delivered twice; the sum, 200010000 for
  // 1 to 20000, would differ.
  EXPECT_EQ(sum, static_cast<long long>(kCount) * (kCount + 1) / 2);
}

TEST(KernelDouble, SeveralProducersOneConsumerAndQuit) {
  typedef std::pair<std::string, std::u16string> Request;  // the shape of a download request
  CRXKernel_Double<Request> queue;
  const int kProducers = 4, kEach = 2000;
  std::map<std::string, std::vector<int>> received;
  int batches = 0;
  std::thread consumer([&] {
    while (queue.Wait()) {
      CRXKernel_Vector<Request>* batch = queue.Swap();
      ++batches;
      for (uint32_t i = 0; i < batch->Size(); ++i) {
        const Request& r = (*batch)[i];
        received[r.first].push_back(std::stoi(std::string(r.second.begin(), r.second.end())));
      }
    }
  });
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        const std::string n = std::to_string(i);
        queue.Push(Request("http://host/" + std::to_string(p), std::u16string(n.begin(), n.end())));
      }
    });
  for (std::thread& t : producers) t.join();
  // Quit comes after all producers have joined, so every request is already queued. Pending data
  // wins over quit in Wait, and the consumer therefore drains the rest before its loop ends.
  queue.Quit();
  consumer.join();
  ASSERT_EQ(received.size(), static_cast<size_t>(kProducers));
  for (const auto& entry : received) {
    ASSERT_EQ(entry.second.size(), static_cast<size_t>(kEach)) << entry.first;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(entry.second[i], i) << entry.first;  // each producer's order kept
  }
  EXPECT_GE(batches, 1);
}

}  // namespace
