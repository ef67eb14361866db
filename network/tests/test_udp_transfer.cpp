// The transfer of an established reliable-UDP connection against a raw peer that numbers,
// acknowledges and advertises windows by hand. The endpoint's timers move only by Tick.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"
#include "UdpTestSupport.h"

namespace {

using namespace tznt;

const uint32_t kPeerId = 0x80000100;

class UdpTransfer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Winsock.ok);
    m_pU = MakeEndpoint();
    ASSERT_NE(m_pU, nullptr);
    m_pU->Listen(1);
    m_To = AddrOf(*m_pU);
  }
  void TearDown() override { m_pU.reset(); }

  // A connection from the raw peer, with the peer's window.
  USock* Open(uint32_t window, uint32_t peerId = kPeerId) {
    USock* s = AcceptFrom(*m_pU, m_Peer, peerId, window);
    EXPECT_NE(s, nullptr);
    if (s != nullptr) {
      EXPECT_EQ(s->m_dwID, CRXNetwork_U::SwapID(peerId));
    }
    return s;
  }
  // Once this returns, the endpoint has handled everything the peer sent before: a repeat of
  // delivered data is acknowledged at once. Data 0 must have been delivered.
  void Sync(uint32_t peerId = kPeerId) {
    m_Peer.Send(m_To, Data(peerId, 0, "s"));
    Raw ack;
    ASSERT_TRUE(m_Peer.Recv(&ack));
    ASSERT_EQ(ack.type, static_cast<uint32_t>(UDg::DG_ACK)) << "expected nothing but the sync's answer";
    ASSERT_EQ(ack.Ack(), 0u);
  }
  // Gives the endpoint's first datagram to the peer and delivers data 0 so that Sync works.
  void PrimeSync(USock* s) {
    m_Peer.Send(m_To, Data(kPeerId, 0, "p"));  // the first of three: not acknowledged yet
    EXPECT_EQ(RecvAll(s, 1), "p");
  }
  Raw Next() {
    Raw d;
    EXPECT_TRUE(m_Peer.Recv(&d));
    return d;
  }
  Raw Window(uint32_t next, uint32_t window) {
    Raw d;
    d.id = kPeerId;
    d.number = next;
    d.type = UDg::DG_WINDOW;
    d.value = window;
    return d;
  }

  WinsockScope m_Winsock;
  std::unique_ptr<CRXNetwork_U> m_pU;
  RawPeer m_Peer;
  sockaddr_in m_To{};
};

TEST_F(UdpTransfer, SendCutsDataIntoNumberedDatagrams) {
  USock* s = Open(65535);
  std::string data = Pattern(2500, 3);
  EXPECT_EQ(s->Send(&data[0], 2500, 0), 1);
  EXPECT_EQ(s->m_Flux.m_dwQueued, 2536u);
  const size_t sizes[] = {1012, 1012, 476};
  std::string got;
  for (uint32_t i = 0; i < 3; ++i) {
    Raw d = Next();
    EXPECT_EQ(d.type, static_cast<uint32_t>(UDg::DG_DATA));
    EXPECT_EQ(d.id, s->m_dwID);
    EXPECT_EQ(d.number, i);
    EXPECT_EQ(d.value, 0u);
    EXPECT_EQ(d.payload.size(), sizes[i]);
    got += d.payload;
  }
  EXPECT_EQ(got, data);
  EXPECT_EQ(s->Send(&data[0], 0, 1), 1) << "0 bytes queue nothing";
  EXPECT_EQ(s->m_Flux.m_dwQueued, 2536u);
  EXPECT_EQ(s->m_Flux.m_dwFlight, 2536u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, ReceiverAcknowledgesEveryThirdInOrderAndTheRestAtOnce) {
  struct Step {
    uint32_t number;
    bool ack;             // answered at once (or as the third)
    uint32_t ackNext;     // the acknowledgement's number
    const char* delivered;  // what Recv has given so far, once the acknowledgement came
  };
  const std::vector<std::vector<Step>> cases = {
      {{0, false, 0, ""}, {1, false, 0, ""}, {2, true, 3, "abc"}},
      {{0, false, 0, ""}, {2, true, 1, "a"}, {1, true, 3, "abc"}},
      {{0, false, 0, ""}, {0, true, 1, "a"}, {1, false, 0, ""}, {1, true, 2, "ab"}},
      {{2, true, 0, ""}, {1, true, 0, ""}, {0, true, 3, "abc"}},
  };
  uint32_t peerId = kPeerId;
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    ++peerId;
    USock* s = Open(65535, peerId);
    ASSERT_NE(s, nullptr);
    std::string delivered;
    for (const Step& step : cases[c]) {
      m_Peer.Send(m_To, Data(peerId, step.number, std::string(1, static_cast<char>('a' + step.number))));
      if (!step.ack) continue;
      Raw ack = Next();
      EXPECT_EQ(ack.type, static_cast<uint32_t>(UDg::DG_ACK));
      EXPECT_EQ(ack.number, step.ackNext);
      EXPECT_EQ(ack.Ack(), step.number) << "the acknowledgement names the datagram that caused it";
      delivered += RecvAll(s, std::string(step.delivered).size() - delivered.size(), 2000);
      EXPECT_EQ(delivered, step.delivered);
    }
    // No acknowledgement beyond the expected ones: the next one answers this repeat.
    m_Peer.Send(m_To, Data(peerId, 0, "a"));
    Raw last = Next();
    EXPECT_EQ(last.Ack(), 0u);
    EXPECT_EQ(s->m_Early.size(), 0u);
    m_pU->Close(s);
  }
}

TEST_F(UdpTransfer, ReorderStoreHoldsNoMoreThanTheReceiveWindow) {
  USock* s = Open(65535);
  const std::string full(1012, 'f');
  // Far beyond anything the window could hold: dropped, the window stays whole.
  m_Peer.Send(m_To, Data(kPeerId, 6000, full));
  Raw ack = Next();
  EXPECT_EQ(ack.number, 0u);
  EXPECT_EQ(ack.value, 65535u);
  // 63 early datagrams of 1024 bytes fit 65535, the 64th does not.
  for (uint32_t n = 1; n <= 64; ++n) {
    m_Peer.Send(m_To, Data(kPeerId, n, full));
    ack = Next();
    EXPECT_EQ(ack.number, 0u);
    const uint32_t held = (n <= 63 ? n : 63) * 1024;
    EXPECT_EQ(ack.value, 65535u - held) << "datagram " << n;
  }
  EXPECT_EQ(s->m_Early.size(), 63u);
  m_Peer.Send(m_To, Data(kPeerId, 0, full));
  ack = Next();
  EXPECT_EQ(ack.number, 64u) << "0 to 63 delivered; 64 is missing";
  m_Peer.Send(m_To, Data(kPeerId, 64, full));  // its resend, now in order
  EXPECT_EQ(RecvAll(s, 65 * 1012).size(), 65u * 1012u);
  EXPECT_EQ(s->m_dwRecvNext, 65u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, NumbersAreSerialAcrossTheWrap) {
  USock* s = Open(65535);
  // Receiving: 0 comes right after 0xFFFFFFFF.
  s->m_dwRecvNext = 0xFFFFFFFF;
  m_Peer.Send(m_To, Data(kPeerId, 0, "b"));
  Raw ack = Next();
  EXPECT_EQ(ack.number, 0xFFFFFFFFu) << "0 is early";
  m_Peer.Send(m_To, Data(kPeerId, 0xFFFFFFFF, "a"));
  ack = Next();
  EXPECT_EQ(ack.number, 1u);
  EXPECT_EQ(RecvAll(s, 2), "ab");

  // Sending: numbers 0xFFFFFFFE, 0xFFFFFFFF, 0, 1 in flight.
  s->m_dwSendNext = 0xFFFFFFFE;
  s->m_dwLastAck = 0xFFFFFFFE;
  for (int i = 0; i < 4; ++i) {
    std::string data(100, static_cast<char>('k' + i));
    ASSERT_EQ(s->Send(&data[0], 100, 0), 1);
  }
  for (uint32_t expected : {0xFFFFFFFEu, 0xFFFFFFFFu, 0u, 1u}) EXPECT_EQ(Next().number, expected);
  struct Case {
    uint32_t next;
    uint32_t inFlight;
  } cases[] = {
      {0xFFFFFFFD, 4},  // before the last acknowledgement seen: stale
      {3, 4},           // past the next number to send: impossible
      {0, 2},           // 0xFFFFFFFE and 0xFFFFFFFF
      {2, 0},           // the rest
  };
  for (const Case& c : cases) {
    m_Peer.Send(m_To, Ack(kPeerId, c.next, 65535, 0x12345678));
    Sync();
    EXPECT_EQ(s->m_Flight.Count(), c.inFlight) << "acknowledged up to " << c.next;
    EXPECT_EQ(s->m_Flux.m_dwFlight, c.inFlight * 112u);
  }
  EXPECT_EQ(s->m_Flux.m_dwQueued, 0u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, FourthRepeatedAcknowledgementResendsTheFirstUnacknowledged) {
  USock* s = Open(65535);
  PrimeSync(s);
  for (int i = 0; i < 6; ++i) {
    std::string data(100, static_cast<char>('0' + i));
    ASSERT_EQ(s->Send(&data[0], 100, 0), 1);
  }
  for (uint32_t n = 0; n < 6; ++n) EXPECT_EQ(Next().number, n);
  // 1 is lost: the peer acknowledges 0 and then 2 to 5 one by one, each with number 1.
  const uint32_t selective[] = {2, 3, 4, 5, 5};
  for (uint32_t sel : selective) m_Peer.Send(m_To, Ack(kPeerId, 1, 65535, sel));
  Raw resent = Next();
  EXPECT_EQ(resent.type, static_cast<uint32_t>(UDg::DG_DATA)) << "no Tick ran: this is the fast retransmission";
  EXPECT_EQ(resent.number, 1u);
  EXPECT_EQ(resent.payload, std::string(100, '1'));
  Sync();
  EXPECT_EQ(s->m_Flight.Count(), 1u);
  EXPECT_EQ(s->m_Flux.m_dwThreshold, 3072u);
  EXPECT_EQ(s->m_Flux.m_dwCongWnd, 3072u);
  // A fifth repeat resends nothing more: the next datagram is the sync's answer.
  m_Peer.Send(m_To, Ack(kPeerId, 1, 65535, 5));
  Sync();
  m_Peer.Send(m_To, Ack(kPeerId, 2, 65535, 0x12345678));
  Sync();
  EXPECT_EQ(s->m_Flight.Count(), 0u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, UnacknowledgedForOneSecondIsResentAndTheWindowCut) {
  USock* s = Open(65535);
  PrimeSync(s);
  std::string data(100, 'w');
  for (int i = 0; i < 3; ++i) ASSERT_EQ(s->Send(&data[0], 100, 0), 1);
  for (uint32_t n = 0; n < 3; ++n) EXPECT_EQ(Next().number, n);
  m_Peer.Send(m_To, Window(3, 65535));
  Sync();
  EXPECT_EQ(s->m_Flux.m_dwCongWnd, 3072u + 3u * 1024u) << "slow start: one step per datagram";

  ASSERT_EQ(s->Send(&data[0], 100, 0), 1);
  EXPECT_EQ(Next().number, 3u);
  EXPECT_EQ(m_pU->Tick(0.5), 1);
  Raw d = Next();
  EXPECT_EQ(d.type, static_cast<uint32_t>(UDg::DG_WINDOW)) << "half a second: only the keep-alive";
  EXPECT_EQ(d.number, 1u);
  EXPECT_EQ(s->m_Flux.m_dwCongWnd, 6144u);
  EXPECT_EQ(m_pU->Tick(0.5), 1);
  ASSERT_TRUE(m_Peer.RecvType(UDg::DG_DATA, &d));
  EXPECT_EQ(d.number, 3u);
  EXPECT_EQ(d.payload, data);
  EXPECT_EQ(s->m_Flux.m_dwCongWnd, 3072u);
  EXPECT_EQ(s->m_Flux.m_dwThreshold, 3072u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, WaitingSenderBlocksAboveTheQueueLimit) {
  USock* s = Open(3072);
  PrimeSync(s);
  std::string data = Pattern(69172, 1);  // 69 datagrams: 70000 bytes queued
  std::atomic<int> result{-1};
  std::thread sender([&] { result = s->Send(&data[0], 69172, 1); });
  auto remaining = [&] {  // of the one sender that waits
    CRXKernel_MutexGuard guard(&s->m_Flux.m_Mutex);
    DWORD most = 0;
    for (auto& entry : s->m_Flux.m_Notifies)
      if (entry.second->m_dwRemain > most) most = entry.second->m_dwRemain;
    return most;
  };
  ASSERT_TRUE(WaitUntil([&] { return remaining() == 4465u; }));
  for (uint32_t n = 0; n < 3; ++n) EXPECT_EQ(Next().number, n) << "the peer's window holds three";
  m_Peer.Send(m_To, Window(3, 3072));
  for (uint32_t n = 3; n < 6; ++n) EXPECT_EQ(Next().number, n);
  Sync();
  EXPECT_EQ(remaining(), 4465u - 3072u);
  m_Peer.Send(m_To, Window(4, 3072));
  EXPECT_EQ(Next().number, 6u);
  Sync();
  EXPECT_EQ(remaining(), 369u);
  EXPECT_EQ(result.load(), -1) << "still 369 bytes short";
  m_Peer.Send(m_To, Window(5, 3072));
  sender.join();
  EXPECT_EQ(result.load(), 1);

  // A close releases a sender that waits.
  result = -1;
  std::thread closed([&] { result = s->Send(&data[0], 69172, 1); });
  ASSERT_TRUE(WaitUntil([&] { return remaining() > 0; }));
  Raw close;
  close.id = kPeerId;
  close.type = UDg::DG_CLOSE;
  m_Peer.Send(m_To, close);
  closed.join();
  EXPECT_EQ(result.load(), 0);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, WindowUpdateAfter32768BytesTaken) {
  USock* s = Open(65535);
  const std::string block(1000, 'u');
  for (uint32_t n = 0; n < 32; ++n) m_Peer.Send(m_To, Data(kPeerId, n, block));
  EXPECT_EQ(RecvAll(s, 32000).size(), 32000u);
  m_Peer.Send(m_To, Data(kPeerId, 32, block));
  EXPECT_EQ(RecvAll(s, 1000).size(), 1000u);
  // Eleven acknowledgements (every third of 33) and one window update, which the 33rd
  // datagram's delivery caused: after the tenth acknowledgement, beside the eleventh.
  int updateAt = 0;
  uint32_t acks = 0;
  for (int i = 1; i <= 12; ++i) {
    Raw d = Next();
    if (d.type == UDg::DG_WINDOW) {
      EXPECT_EQ(updateAt, 0) << "one update only";
      updateAt = i;
      EXPECT_EQ(d.number, 33u);
      EXPECT_EQ(d.value, 65535u);
      continue;
    }
    ASSERT_EQ(d.type, static_cast<uint32_t>(UDg::DG_ACK));
    EXPECT_EQ(d.number, 3 * ++acks);
  }
  EXPECT_GE(updateAt, 11) << "32000 bytes taken sent no update";
  EXPECT_EQ(acks, 11u);
  EXPECT_EQ(s->m_dwTaken, 33000u - 32768u);
  m_pU->Close(s);
}

TEST_F(UdpTransfer, RecvWithoutWaitWhileAnotherThreadReceives) {
  USock* s = Open(65535);
  CRXNetwork_Stuff waited;
  int waitedResult = -1;
  std::thread receiver([&] { waitedResult = s->Recv(&waited, 1); });
  ASSERT_TRUE(WaitUntil([&] {
    if (!s->m_RecvMutex.try_lock()) return true;
    s->m_RecvMutex.unlock();
    return false;
  }));
  CRXNetwork_Stuff other;
  tznt::Fill(other, {"stale"});
  EXPECT_EQ(s->Recv(&other, 0), 1);
  EXPECT_EQ(other.m_Dgs.Size(), 0u);
  EXPECT_EQ(other.m_dwTotal, 0u);
  m_Peer.Send(m_To, Data(kPeerId, 0, "x"));
  receiver.join();
  EXPECT_EQ(waitedResult, 1);
  ASSERT_EQ(waited.m_Dgs.Size(), 1u);
  EXPECT_EQ(std::string(waited.m_Dgs[0]->Data(), waited.m_Dgs[0]->DataLen()), "x");
  m_pU->Close(s);
}

TEST_F(UdpTransfer, ThirtySecondsOfSilenceClose) {
  USock* s = Open(65535);
  EXPECT_EQ(m_pU->Tick(20.0), 1);
  EXPECT_EQ(s->m_lSilence, 20000);
  m_Peer.Send(m_To, Window(0, 65535));  // the peer is heard: silence starts again
  ASSERT_TRUE(WaitUntil([&] { return InterlockedExchangeAdd(&s->m_lSilence, 0) == 0; }));
  EXPECT_EQ(m_pU->Tick(20.0), 1);
  EXPECT_EQ(m_pU->Tick(10.0), 1);
  EXPECT_EQ(s->State(), USock::S_ESTABLISHED) << "30 s reached, not yet passed a step";
  EXPECT_EQ(m_pU->Tick(0.2), 1);
  EXPECT_EQ(s->State(), USock::S_CLOSE);
  m_pU->Close(s);
}

}  // namespace
