// Two reliable-UDP endpoints on 127.0.0.1 with a lossy relay between them: set-up, the
// acknowledgement rhythm, both retransmissions, flow control and delivery in order under
// loss, reordering and duplication. Timers move only by Tick.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "LossyUdp.h"
#include "UdpTestSupport.h"

namespace {

using namespace tznt;
// Joins two endpoints, A and B, through a relay that can drop, reorder and repeat datagrams and
// keeps a log of them. A test makes a connection with Connect, sets what the relay does, sends on
// one end, and checks both the bytes that arrive and the datagrams the relay saw. Direction 0 is
// from A to B and 1 is from B to A. Time moves either by Tick calls in the test or by the ticker
// thread, which uses both endpoints and the relay and so must be stopped before they are
// destroyed.
typedef tzt::LossyUdp Shim;
typedef Shim::Seen Seen;

bool IsData(const Seen& s) { return s.dir == 0 && s.type == UDg::DG_DATA; }

// Everything handed to Send has been acknowledged.
bool AllAcknowledged(USock* s) {
  // The queued count shrinks as acknowledgements come in on another thread, so it is read under
  // the flux mutex.
  CRXKernel_MutexGuard guard(&s->m_Flux.m_Mutex);
  return s->m_Flux.m_dwQueued == 0;
}

class UdpLossy : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Winsock.ok);
    m_pA = MakeEndpoint();
    m_pB = MakeEndpoint();
    ASSERT_TRUE(m_pA && m_pB);
    m_pB->Listen(1);
    // The relay needs B's bound address, so it can be made only after B.
    m_pShim.reset(new Shim(AddrOf(*m_pB)));
    ASSERT_TRUE(m_pShim->Ok());
  }
  void TearDown() override {
    // The ticker uses all three objects below and has to be joined before the first of them goes.
    StopTicker();
    m_pA.reset();
    m_pB.reset();
    m_pShim.reset();
  }

  // A connection from A to B through the relay; b is B's end of it.
  USock* Connect(DWORD id, USock** b, const char* data = "") {
    // A is given the relay's address and never B's own, so that all traffic passes the relay.
    // Connect waits on the calling thread: if the relay may lose the handshake, the ticker must
    // already run, or nothing would repeat it. On a timeout b stays null, which the callers check.
    sockaddr_in to = m_pShim->Addr();
    // The length leaves out the terminating zero: "hi" travels as 2 bytes.
    USock* a = m_pA->Connect(&to, const_cast<char*>(data), static_cast<DWORD>(std::strlen(data)), id, 1);
    *b = nullptr;
    WaitUntil([&] {
      CRXKernel_Vector<USock*>* accepted = m_pB->Accepts();
      if (accepted->Size() > 0) *b = (*accepted)[0];
      return *b != nullptr;
    });
    return a;
  }
  // Steps both endpoints' timers by 0.2 s whenever the relay has been quiet for a moment:
  // retransmissions and keep-alives come only when nothing else moves.
  void StartTicker() {
    // Set before the thread starts, as its loop would otherwise end at once.
    m_bTick = true;
    m_Ticker = std::thread([this] {
      while (m_bTick) {
        // The clock stands still while datagrams flow. A slow machine therefore takes longer but
        // does not run into timeouts that the test did not mean to cause.
        const uint64_t before = m_pShim->Forwarded();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        if (m_pShim->Forwarded() != before) continue;
        m_pA->Tick(0.2);
        m_pB->Tick(0.2);
      }
    });
  }
  void StopTicker() {
    m_bTick = false;
    // The joinable check lets a test stop the ticker itself and TearDown call this again, or call
    // it when no ticker was started.
    if (m_Ticker.joinable()) m_Ticker.join();
  }

  WinsockScope m_Winsock;
  std::unique_ptr<CRXNetwork_U> m_pA;
  std::unique_ptr<CRXNetwork_U> m_pB;
  std::unique_ptr<Shim> m_pShim;
  std::atomic<bool> m_bTick{false};
  // Must be joined before the fixture is destroyed, since destroying a joinable std::thread ends
  // the program.
  std::thread m_Ticker;
};

TEST_F(UdpLossy, ConnectWithAddressAndFixedIds) {
  USock* b = nullptr;
  USock* a = Connect(0, &b, "hi");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->State(), USock::S_ESTABLISHED);
  EXPECT_EQ(b->State(), USock::S_ESTABLISHED);
  EXPECT_EQ(CRXNetwork_U::IDType(a->m_dwID), CRXNetwork_U::IDTYPE_ADDR);
  // SwapID gives the id the other end uses, as with 5 and 0x40000005 below.
  EXPECT_EQ(b->m_dwID, CRXNetwork_U::SwapID(a->m_dwID));
  EXPECT_EQ(std::string(b->RData().first, b->RData().second), "hi");

  USock* bf = nullptr;
  USock* af = Connect(5, &bf);
  ASSERT_NE(af, nullptr);
  ASSERT_NE(bf, nullptr);
  EXPECT_EQ(af->m_dwID, 5u);
  EXPECT_EQ(bf->m_dwID, 0x40000005u);
  EXPECT_EQ(af->State(), USock::S_ESTABLISHED) << "by B's answer";
  EXPECT_EQ(bf->State(), USock::S_CONNECTING) << "a fixed id: B connects too";
  EXPECT_EQ(m_pB->Tick(1.0), 1);  // B's own DG_CONNECT, which A answers
  EXPECT_TRUE(m_pShim->WaitCount([](const Seen& s) { return s.dir == 1 && s.type == UDg::DG_CONNECT; }, 1));
  EXPECT_TRUE(WaitUntil([&] { return bf->State() == USock::S_ESTABLISHED; }));
  for (USock* s : {a, af}) m_pA->Close(s);
  for (USock* s : {b, bf}) m_pB->Close(s);
}

TEST_F(UdpLossy, PeerThatDoesNotListenGetsTenAttempts) {
  m_pB->Listen(0);
  sockaddr_in to = m_pShim->Addr();
  USock* a = nullptr;
  std::thread connecting([&] { a = m_pA->Connect(&to, nullptr, 0, 0, 1); });
  auto connects = [](const Seen& s) { return s.dir == 0 && s.type == UDg::DG_CONNECT; };
  // Waiting for the nth DG_CONNECT before stepping keeps clock and datagrams in step. Ticks 1 to 9
  // each bring the next one, and the tenth gives up without sending.
  for (size_t n = 1; n <= 10; ++n) {
    ASSERT_TRUE(m_pShim->WaitCount(connects, n)) << n;
    EXPECT_EQ(m_pA->Tick(1.0), 1);
  }
  connecting.join();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->State(), USock::S_CLOSE);
  EXPECT_EQ(m_pShim->Count(connects), 10u);
  EXPECT_EQ(m_pShim->Count([](const Seen& s) { return s.dir == 1; }), 0u) << "B never answered";
  EXPECT_EQ(m_pB->m_Sockets.Count(), 0u);
  m_pA->Close(a);

  // The same two endpoints connect normally afterwards, so the failed attempt has left nothing in
  // the way.
  m_pB->Listen(1);
  USock* b = nullptr;
  a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->State(), USock::S_ESTABLISHED);
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, EveryThirdDatagramIsAcknowledged) {
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  std::string all;
  for (int i = 0; i < 9; ++i) {
    std::string piece = Pattern(100, static_cast<unsigned>(i));
    ASSERT_EQ(a->Send(&piece[0], 100, 0), 1);
    all += piece;
  }
  EXPECT_EQ(RecvAll(b, all.size()), all);
  auto acks = [](const Seen& s) { return s.dir == 1 && s.type == UDg::DG_ACK; };
  ASSERT_TRUE(m_pShim->WaitCount(acks, 3));
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  for (const Seen& s : m_pShim->Log())
    if (acks(s)) seen.emplace_back(s.number, s.ack);
  // Each pair is the next number expected and the number of the datagram that set off the
  // acknowledgement. Datagrams 0 to 2 give {3, 2}, and nine datagrams give three pairs.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{3, 2}, {6, 5}, {9, 8}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(WaitUntil([&] { return AllAcknowledged(a); }));
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, LossIsMendedByTheFourthRepeatedAcknowledgement) {
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  std::atomic<bool> dropped{false};
  m_pShim->SetPolicy([&](const Seen& s) {
    // The exchange returns the old value, so only the first copy of datagram 1 is dropped and its
    // repeat passes.
    if (IsData(s) && s.number == 1 && !dropped.exchange(true)) return Shim::DROP;
    return Shim::PASS;
  });
  std::string all;
  for (int i = 0; i < 7; ++i) {  // 2 to 6 each repeat the acknowledgement of 1
    std::string piece = Pattern(100, static_cast<unsigned>(i));
    ASSERT_EQ(a->Send(&piece[0], 100, 0), 1);
    all += piece;
  }
  EXPECT_EQ(RecvAll(b, all.size()), all) << "no timer ran: only the fast retransmission resends";
  // The log also counts dropped datagrams: one lost and one resent make 2. The fifth repeated
  // acknowledgement must not cause a third.
  EXPECT_EQ(m_pShim->Count([](const Seen& s) { return IsData(s) && s.number == 1; }), 2u);
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, LossIsMendedAfterOneSecondAndTheWindowCut) {
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  std::atomic<bool> dropped{false};
  m_pShim->SetPolicy([&](const Seen& s) {
    if (IsData(s) && s.number == 3 && !dropped.exchange(true)) return Shim::DROP;
    return Shim::PASS;
  });
  std::string all;
  // Three datagrams, because the third draws an acknowledgement at once. All are then settled
  // without a timer, and the window can be read before the loss.
  for (int i = 0; i < 3; ++i) {
    std::string piece = Pattern(100, static_cast<unsigned>(i));
    ASSERT_EQ(a->Send(&piece[0], 100, 0), 1);
    all += piece;
  }
  ASSERT_TRUE(WaitUntil([&] { return AllAcknowledged(a); }));
  EXPECT_EQ(a->m_Flux.m_dwCongWnd, 6144u);
  std::string last = Pattern(100, 9);
  // This is datagram 3, the one the policy drops. Nothing follows it, so there are no repeated
  // acknowledgements and only the timer can mend the loss.
  ASSERT_EQ(a->Send(&last[0], 100, 0), 1);
  all += last;
  auto data3 = [](const Seen& s) { return IsData(s) && s.number == 3; };
  ASSERT_TRUE(m_pShim->WaitCount(data3, 1));
  EXPECT_EQ(m_pA->Tick(0.5), 1);
  // A's DG_WINDOW shows that the half-second step has reached the relay. Only then does a count of
  // 1 prove that the data was not resent.
  ASSERT_TRUE(m_pShim->WaitCount([](const Seen& s) { return s.dir == 0 && s.type == UDg::DG_WINDOW; }, 1));
  EXPECT_EQ(m_pShim->Count(data3), 1u) << "half a second: not yet";
  EXPECT_EQ(m_pA->Tick(0.5), 1);
  EXPECT_EQ(RecvAll(b, all.size()), all);
  EXPECT_EQ(m_pShim->Count(data3), 2u);
  // The timeout halves the congestion window: 6144 becomes 3072.
  EXPECT_EQ(a->m_Flux.m_dwCongWnd, 3072u);
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, SenderBlocksUntilTheReceiverTakesData) {
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  std::string data = Pattern(200000, 5);
  std::atomic<int> sent{-1};
  // With 1 as the last argument Send blocks, so it runs on its own thread. The -1 in sent means
  // that it has not returned yet.
  std::thread sender([&] { sent = a->Send(&data[0], static_cast<DWORD>(data.size()), 1); });
  // B takes nothing: its window fills and A's sender waits with everything beyond 65535 queued.
  ASSERT_TRUE(WaitUntil([&] { return InterlockedExchangeAdd(&b->m_lBuffered, 0) > 60000; }));
  EXPECT_GT(a->m_Flux.m_dwQueued, 65535u);
  EXPECT_EQ(sent.load(), -1);
  // Started only after the checks above, so that the stall is seen with the clock at rest.
  StartTicker();
  EXPECT_EQ(RecvAll(b, data.size(), 60000) == data, true);
  sender.join();
  EXPECT_EQ(sent.load(), 1);
  EXPECT_GE(m_pShim->Count([](const Seen& s) { return s.dir == 1 && s.type == UDg::DG_WINDOW; }), 1u);
  StopTicker();
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, DeliveryInOrderUnderLossReorderingAndDuplication) {
  m_pShim->SetRandom(0.10, 0.05, 0.10, 12345);
  m_pShim->SetLogging(false);
  // Runs before Connect because the relay may already lose the DG_CONNECT or its answer, and only
  // a timer repeats them.
  StartTicker();
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(a->State(), USock::S_ESTABLISHED);
  const std::string ab = Pattern(120000, 1);
  const std::string ba = Pattern(80000, 2);
  std::atomic<int> sentAB{-1};
  std::atomic<int> sentBA{-1};
  std::thread toB([&] {
    int ok = 1;
    // 120000 bytes make 39 pieces of 3001 and a last one of 2961, which std::min cuts to size. The
    // flag ok stays 1 only if each Send returned 1.
    for (size_t at = 0; at < ab.size(); at += 3001)  // pieces that do not fill whole datagrams
      ok &= a->Send(const_cast<char*>(ab.data()) + at, static_cast<DWORD>(std::min<size_t>(3001, ab.size() - at)), 1);
    sentAB = ok;
  });
  std::thread toA([&] { sentBA = b->Send(const_cast<char*>(ba.data()), static_cast<DWORD>(ba.size()), 1); });
  std::string gotA;
  // Both directions need a reader at the same time: a blocking Send returns only as its receiver
  // takes data, so the senders are joined after both reads.
  std::thread readA([&] { gotA = RecvAll(a, ba.size(), 60000); });
  const std::string gotB = RecvAll(b, ab.size(), 60000);
  readA.join();
  toB.join();
  toA.join();
  EXPECT_TRUE(gotB == ab) << "B got " << gotB.size() << " bytes";
  EXPECT_TRUE(gotA == ba) << "A got " << gotA.size() << " bytes";
  EXPECT_EQ(sentAB.load(), 1);
  EXPECT_EQ(sentBA.load(), 1);
  EXPECT_EQ(a->State(), USock::S_ESTABLISHED);
  StopTicker();
  m_pA->Close(a);
  m_pB->Close(b);
}

TEST_F(UdpLossy, ThirtySecondsWithoutAWordCloseBothEnds) {
  USock* b = nullptr;
  USock* a = Connect(0, &b);
  ASSERT_NE(b, nullptr);
  // Drops both directions, a DG_CLOSE included, so neither end can learn of the other's closing.
  // Each has to reach S_CLOSE by its own clock, which is why the loop steps both.
  m_pShim->SetPolicy([](const Seen&) { return Shim::DROP; });
  for (CRXNetwork_U* u : {m_pA.get(), m_pB.get()}) {
    EXPECT_EQ(u->Tick(30.0), 1);
    EXPECT_EQ(u->Tick(0.2), 1);
  }
  EXPECT_EQ(a->State(), USock::S_CLOSE);
  EXPECT_EQ(b->State(), USock::S_CLOSE);
  m_pA->Close(a);
  m_pB->Close(b);
}

}  // namespace
