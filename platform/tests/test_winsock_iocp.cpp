// Completion ports on their own: posted packets, time-outs, closing a port under a waiter.
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "test_winsock_fixture.h"
#include "tzp_winsock_local.h"

namespace {

using tzt_winsock::Completion;
using tzt_winsock::WinsockTest;

TEST_F(WinsockTest, PostedPacketsComeBackInOrderWithTheirValues) {
  OVERLAPPED first{};
  OVERLAPPED second{};
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 7, 42, &first));
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 0, 0, nullptr));
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 1024, 43, &second));

  Completion a = Wait();
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(7u, a.bytes);
  EXPECT_EQ(42u, a.key);
  EXPECT_EQ(&first, a.overlapped);
  Completion empty = Wait();
  EXPECT_TRUE(empty.ok);  // the empty packet a pool's Quit posts to stop a worker
  EXPECT_EQ(0u, empty.key);
  EXPECT_EQ(nullptr, empty.overlapped);
  Completion b = Wait();
  EXPECT_EQ(&second, b.overlapped);
  EXPECT_EQ(1024u, b.bytes);
}

TEST_F(WinsockTest, WaitTimesOutWithNullOverlapped) {
  for (DWORD milliseconds : {0u, 30u}) {
    auto start = std::chrono::steady_clock::now();
    DWORD bytes = 99;
    ULONG_PTR key = 99;
    OVERLAPPED dummy{};
    LPOVERLAPPED overlapped = &dummy;
    EXPECT_FALSE(GetQueuedCompletionStatus(m_Port, &bytes, &key, &overlapped, milliseconds));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), GetLastError());
    EXPECT_EQ(nullptr, overlapped);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(milliseconds));
  }
}

TEST_F(WinsockTest, ClosingThePortWakesItsWaiters) {
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(m_Port);
  ASSERT_TRUE(queue);
  Completion results[2];
  std::thread waiters[2];
  for (int i = 0; i < 2; ++i) {
    waiters[i] = std::thread([this, &results, i] {
      Completion& c = results[i];
      c.ok = GetQueuedCompletionStatus(m_Port, &c.bytes, &c.key, &c.overlapped, INFINITE);
      c.error = GetLastError();
    });
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (queue->Waiters() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  ASSERT_EQ(2, queue->Waiters());
  ASSERT_TRUE(CloseHandle(m_Port));
  for (int i = 0; i < 2; ++i) {
    waiters[i].join();
    EXPECT_FALSE(results[i].ok);
    EXPECT_EQ(static_cast<DWORD>(ERROR_ABANDONED_WAIT_0), results[i].error);
    EXPECT_EQ(nullptr, results[i].overlapped);
  }
  // The handle is gone: the next call is told so instead of waiting.
  Completion after = Wait(0);
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), after.error);
  EXPECT_FALSE(PostQueuedCompletionStatus(m_Port, 0, 0, nullptr));
  m_Port = nullptr;
}

TEST_F(WinsockTest, PacketsPostedTogetherReachEveryWaiter) {
  // Each waiter keeps its packet until every waiter has one, so no waiter can take a second:
  // all of them must be woken, whether they watch the queue or sleep on it.
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(m_Port);
  ASSERT_TRUE(queue);
  const int kWaiters = 4;
  std::atomic<int> taken{0};
  std::vector<Completion> results(kWaiters);
  std::vector<std::thread> waiters;
  for (int round = 0; round < 20; ++round) {
    const auto roundStart = std::chrono::steady_clock::now();
    taken = 0;
    waiters.clear();
    for (int i = 0; i < kWaiters; ++i) {
      waiters.emplace_back([this, &results, &taken, i] {
        Completion& c = results[i];
        c.ok = GetQueuedCompletionStatus(m_Port, &c.bytes, &c.key, &c.overlapped, 120000);
        ++taken;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (taken < kWaiters && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::yield();
        }
      });
    }
    // Even rounds post to settled waiters, odd ones while they are still arriving.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (round % 2 == 0 && queue->Waiters() < kWaiters && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    for (int i = 0; i < kWaiters; ++i) {
      if (round % 4 == 3) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));  // spread the posts
      }
      ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, static_cast<DWORD>(i), 1, nullptr));
    }
    for (std::thread& waiter : waiters) {
      waiter.join();
    }
    ASSERT_EQ(kWaiters, taken.load());
    // A waiter left asleep would only find its packet when its 120 s wait runs out (a round
    // takes a moment even on a loaded machine).
    ASSERT_LT(std::chrono::steady_clock::now() - roundStart, std::chrono::seconds(60)) << "round " << round;
    DWORD seen = 0;
    for (const Completion& c : results) {
      EXPECT_TRUE(c.ok);
      seen |= 1u << c.bytes;
    }
    EXPECT_EQ((1u << kWaiters) - 1, seen);
  }
}

// Sends three bytes from client and waits until server has them, so that a receive posted
// on server completes inside WSARecv.
void ThreeBytesWaiting(SOCKET client, SOCKET server) {
  ASSERT_EQ(3, send(client, "abc", 3, 0));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  u_long waiting = 0;
  while (waiting < 3 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(0, ioctlsocket(server, FIONREAD, &waiting));
    std::this_thread::yield();
  }
  ASSERT_EQ(3u, waiting);
}

// A receive that completes inside WSARecv; true when it did.
bool RecvAtOnce(SOCKET s, char* buffer, ULONG length, OVERLAPPED* ov) {
  WSABUF buf{length, buffer};
  DWORD received = 0;
  DWORD flags = 0;
  return WSARecv(s, &buf, 1, &received, &flags, ov, nullptr) == 0 && received == 3;
}

TEST_F(WinsockTest, AnOperationARunningThreadCompletesComesBackOnceBeforeLaterPackets) {
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(m_Port);
  ASSERT_TRUE(queue);
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  ASSERT_NO_FATAL_FAILURE(ThreeBytesWaiting(client, server));
  // This thread takes a packet, so it runs on the port until it comes back.
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 1, 5, nullptr));
  ASSERT_EQ(5u, Wait().key);
  char buffer[16] = {};
  OVERLAPPED ov{};
  ASSERT_TRUE(RecvAtOnce(server, buffer, sizeof(buffer), &ov));
  EXPECT_EQ(1, queue->Kept());  // kept for this thread, not queued
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 9, 6, nullptr));

  Completion own = Wait();
  EXPECT_TRUE(own.ok);
  EXPECT_EQ(&ov, own.overlapped);
  EXPECT_EQ(3u, own.bytes);
  EXPECT_EQ(3u, own.key);
  EXPECT_EQ(0, std::memcmp(buffer, "abc", 3));
  Completion later = Wait();
  EXPECT_EQ(6u, later.key);
  EXPECT_EQ(9u, later.bytes);
  Completion none = Wait(0);  // each packet once
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), none.error);
  EXPECT_EQ(0, queue->Kept());
  EXPECT_EQ(0, closesocket(client));
  EXPECT_EQ(0, closesocket(server));
}

TEST_F(WinsockTest, APacketKeptByAThreadThatDoesNotComeBackGoesToAnotherWaiter) {
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(m_Port);
  ASSERT_TRUE(queue);
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  ASSERT_NO_FATAL_FAILURE(ThreeBytesWaiting(client, server));
  char buffer[16] = {};
  OVERLAPPED ov{};
  std::atomic<int> step{0};  // 1: the receive completed and was kept; 2: may go on
  Completion after;
  bool completed = false;
  std::thread blocked([&] {
    Completion first = Wait();
    completed = first.key == 5 && RecvAtOnce(server, buffer, sizeof(buffer), &ov);
    step = 1;
    // Busy elsewhere, as a worker blocked in a handler.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (step.load() != 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    after = Wait(0);
  });
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 1, 5, nullptr));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (step.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  const auto start = std::chrono::steady_clock::now();
  Completion taken = Wait(120000);
  const auto waited = std::chrono::steady_clock::now() - start;
  step = 2;
  blocked.join();
  ASSERT_TRUE(completed);
  EXPECT_TRUE(taken.ok);
  EXPECT_EQ(&ov, taken.overlapped);
  EXPECT_EQ(3u, taken.bytes);
  EXPECT_LT(waited, std::chrono::seconds(60));  // not the 120 s wait running out
  // The thread back finds nothing: the packet went once.
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), after.error);
  EXPECT_EQ(nullptr, after.overlapped);
  EXPECT_EQ(0, queue->Kept());
  EXPECT_EQ(0, closesocket(client));
  EXPECT_EQ(0, closesocket(server));
}

TEST_F(WinsockTest, ClosingThePortDropsKeptPacketsAsQueuedOnes) {
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(m_Port);
  ASSERT_TRUE(queue);
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  ASSERT_NO_FATAL_FAILURE(ThreeBytesWaiting(client, server));
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 1, 5, nullptr));
  ASSERT_EQ(5u, Wait().key);
  char buffer[16] = {};
  OVERLAPPED ov{};
  ASSERT_TRUE(RecvAtOnce(server, buffer, sizeof(buffer), &ov));
  ASSERT_TRUE(PostQueuedCompletionStatus(m_Port, 2, 7, nullptr));
  ASSERT_EQ(1, queue->Kept());
  ASSERT_TRUE(CloseHandle(m_Port));
  m_Port = nullptr;
  EXPECT_EQ(0, queue->Kept());
  // Neither the kept nor the queued packet comes back from the closed queue.
  tzp::winsock::Packet packet;
  EXPECT_EQ(static_cast<DWORD>(ERROR_ABANDONED_WAIT_0), queue->Pop(&packet, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ABANDONED_WAIT_0), queue->Pop(&packet, 0));
  EXPECT_EQ(0u, ov.Internal);  // the operation itself completed
  EXPECT_EQ(3u, ov.InternalHigh);
  EXPECT_EQ(0, closesocket(client));
  EXPECT_EQ(0, closesocket(server));
}

TEST_F(WinsockTest, OnlySocketsCanBeTiedToAPort) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(nullptr, CreateIoCompletionPort(event, m_Port, 1, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  // A port handle where a port is expected, and nothing else.
  SOCKET s = NewTcp();
  EXPECT_EQ(nullptr, CreateIoCompletionPort(reinterpret_cast<HANDLE>(s), event, 1, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  Associate(s, 1);
  EXPECT_EQ(nullptr, CreateIoCompletionPort(reinterpret_cast<HANDLE>(s), m_Port, 2, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(0, closesocket(s));
  CloseHandle(event);
}

}  // namespace

TEST(CompletionPort, TheLastThreadToWaitIsWokenFirstAndTheLimitCountsRunningThreads) {
  WSADATA data;
  ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  ASSERT_NE(nullptr, port);
  std::shared_ptr<tzp::winsock::PortQueue> queue = tzp::winsock::FindPort(port);
  ASSERT_TRUE(queue);
  std::atomic<int> order{0};
  int firstTook = -1, secondTook = -1;
  auto waiter = [&](int* took) {
    Completion c;
    c.ok = GetQueuedCompletionStatus(port, &c.bytes, &c.key, &c.overlapped, 10000);
    *took = ++order;
    // Runs on (and so holds the port's only place) until the thread ends.
  };
  // Each waiter asleep (past its watch) before the next one comes: a preempted watch must
  // not let the second thread fall asleep first.
  std::thread first(waiter, &firstTook);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (queue->Sleepers() < 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  std::thread second(waiter, &secondTook);
  while (queue->Sleepers() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 1, 1, nullptr));
  second.join();
  EXPECT_EQ(1, secondTook);  // the newest waiter got the packet
  EXPECT_EQ(1, queue->Running());
  // The second packet is held back by the limit until the running thread counts as
  // stalled; then the waiting thread takes it.
  ASSERT_TRUE(PostQueuedCompletionStatus(port, 2, 1, nullptr));
  first.join();
  EXPECT_EQ(2, firstTook);
  EXPECT_EQ(0, queue->Waiters());
  EXPECT_TRUE(CloseHandle(port));
  WSACleanup();
}
