// The reliable-UDP endpoint against a raw peer: start and stop, connection set-up and
// release, connection ids and what the input thread drops.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "UdpTestSupport.h"

namespace {

using namespace tznt;

// Drives one endpoint through its public calls while RawPeer plays the other end by writing and
// reading single datagrams. A test sends a Raw, the endpoint's input thread handles it, and the
// outcome shows in Accepts, in a socket's state or in the next datagram the peer reads. Fixture
// endpoints use the manual clock, so repeats and timeouts come only from Tick. To show that
// something was ignored, the tests send a datagram that must be answered right after it and check
// that this answer is the first to arrive.
class UdpEndpoint : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Winsock.ok);
    m_pU = MakeEndpoint();
    ASSERT_NE(m_pU, nullptr);
  }
  // The endpoint goes while the peer's socket and Winsock are still there.
  void TearDown() override { m_pU.reset(); }

  // Has to stay the first member: the constructor of m_Peer opens a socket, which needs Winsock
  // started, and members are destroyed in reverse order.
  WinsockScope m_Winsock;
  std::unique_ptr<CRXNetwork_U> m_pU;
  RawPeer m_Peer;
};

TEST(UdpEndpointLife, InitAndQuit) {
  WinsockScope winsock;
  ASSERT_TRUE(winsock.ok);
  CRXNetwork_U idle;
  idle.Quit();  // before Init: nothing
  EXPECT_EQ(idle.m_lQuit, 1);
  EXPECT_EQ(idle.m_hThread, nullptr);
  sockaddr_in any = Loopback(0);
  EXPECT_EQ(idle.Connect(&any, nullptr, 0, 0, 0), nullptr) << "not running";

  std::unique_ptr<CRXNetwork_U> running = MakeEndpoint(false);
  ASSERT_NE(running, nullptr);
  // The address in use serves twice: for a second Init on the running endpoint and for another
  // endpoint that wants the same port.
  sockaddr_in taken = AddrOf(*running);
  EXPECT_EQ(running->Init(&taken), 0) << "running already";

  CRXNetwork_U clash;
  EXPECT_EQ(clash.Init(&taken), 0) << "port in use";
  EXPECT_EQ(clash.m_hThread, nullptr) << "a failed Init leaves nothing running";
  EXPECT_EQ(clash.m_Socket, INVALID_SOCKET);

  running->Quit();
  EXPECT_EQ(running->m_Socket, INVALID_SOCKET);
  // A second Quit finds the socket gone already and must be harmless.
  running->Quit();
}

TEST_F(UdpEndpoint, ConnectArguments) {
  sockaddr_in to = m_Peer.Addr();
  // One byte over the limit: 1012 bytes of connect data and the 12 header bytes make a datagram of
  // 1024.
  std::string data(1013, 'd');
  struct Case {
    DWORD len;
    DWORD id;
    bool made;
  } cases[] = {
      {1013, 0, false},          // connect data must fit one datagram
      {1012, 0, true},           //
      {0, 0x80000001, false},    // an address id is never given
      {0, 5, true},              // a fixed id is
      {0, 5, false},             // ... once
      {0, 0x40000005, true},     // its partner id is another connection
  };
  // The rows depend on their order. The socket made with id 5 is not closed, so the next row finds
  // that id taken, while 0x40000005 differs from it in bit 30 and is free.
  for (const Case& c : cases) {
    USock* s = m_pU->Connect(&to, &data[0], c.len, c.id, 0);
    EXPECT_EQ(s != nullptr, c.made) << "len " << c.len << " id " << std::hex << c.id;
    if (s == nullptr) continue;
    EXPECT_EQ(s->State(), USock::S_CONNECTING);
    // With id 0 the endpoint picks the id itself, so there is no fixed value to compare with.
    if (c.id != 0) {
      EXPECT_EQ(s->m_dwID, c.id);
    }
    Raw first;
    // Each connection made has sent exactly one DG_CONNECT, as no Tick runs here. Reading it now
    // keeps the peer's queue empty for the next row.
    ASSERT_TRUE(m_Peer.Recv(&first));
    EXPECT_EQ(first.type, static_cast<uint32_t>(UDg::DG_CONNECT));
    EXPECT_EQ(first.id, s->m_dwID);
    EXPECT_EQ(first.value, 0xFFFFu);
    EXPECT_EQ(first.payload, data.substr(0, c.len));
  }
}

TEST_F(UdpEndpoint, AddressIdsAreRandomWithBit31Set) {
  sockaddr_in to = m_Peer.Addr();
  std::set<DWORD> ids;
  bool rising = true;
  DWORD last = 0;
  for (int i = 0; i < 64; ++i) {
    const DWORD id = m_pU->ID(&to);
    EXPECT_EQ(CRXNetwork_U::IDType(id), CRXNetwork_U::IDTYPE_ADDR);
    // One id that is not above its predecessor is enough to clear the flag. Random ids would all
    // rise only once in 64 factorial runs.
    if (i > 0 && id <= last) rising = false;
    last = id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 64u);
  EXPECT_FALSE(rising) << "ids must not follow a clock";
}

TEST_F(UdpEndpoint, SilentPeerGetsTenConnectsThenClose) {
  sockaddr_in to = m_Peer.Addr();
  char data[] = "hello";
  USock* s = nullptr;
  // With 1 as the last argument Connect waits for the outcome, so it needs a thread of its own
  // while this one steps the clock. The result s may be read only after the join.
  std::thread connecting([&] { s = m_pU->Connect(&to, data, 5, 0, 1); });
  int connects = 0;
  Raw d;
  ASSERT_TRUE(m_Peer.Recv(&d));  // the first, sent by Connect itself
  ++connects;
  // Nine ticks of one second, each in two halves, bring nine repeats. With the first datagram that
  // makes ten.
  for (int tick = 1; tick <= 9; ++tick) {
    EXPECT_EQ(m_pU->Tick(0.5), 1);  // half a second: nothing yet
    EXPECT_EQ(m_pU->Tick(0.5), 1);
    ASSERT_TRUE(m_Peer.Recv(&d)) << "tick " << tick;
    EXPECT_EQ(d.type, static_cast<uint32_t>(UDg::DG_CONNECT));
    EXPECT_EQ(d.payload, "hello");
    ++connects;
  }
  EXPECT_EQ(m_pU->Tick(1.0), 1);  // the tenth tick gives up
  connecting.join();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->State(), USock::S_CLOSE);
  EXPECT_EQ(connects, 10);
  m_pU->Close(s);
  // The DG_CLOSE of the owner's release is the next datagram: no eleventh DG_CONNECT.
  ASSERT_TRUE(m_Peer.Recv(&d));
  EXPECT_EQ(d.type, static_cast<uint32_t>(UDg::DG_CLOSE));
  // Tick does the giving back, so it has to be called again on each try and not just once before
  // the wait.
  EXPECT_TRUE(WaitUntil([&] { return m_pU->Tick(0.2) == 1 && m_pU->m_Closed.Count() == 0; }))
      << "released and closed: given back";
  EXPECT_EQ(m_pU->m_Sockets.Count(), 0u);
}

TEST_F(UdpEndpoint, ListenFlagDecidesWhetherConnectsAreAccepted) {
  sockaddr_in to = AddrOf(*m_pU);
  m_pU->Listen(1);
  USock* first = AcceptFrom(*m_pU, m_Peer, 0x80000111, 65535);
  ASSERT_NE(first, nullptr);
  m_Peer.Send(to, Data(0x80000111, 0, "s"));  // delivered, so that a repeat is answered at once
  ASSERT_EQ(RecvAll(first, 1), "s");

  m_pU->Listen(0);
  Raw connect;
  connect.type = UDg::DG_CONNECT;
  connect.value = 4000;
  connect.id = 0x80000222;
  m_Peer.Send(to, connect);
  // Sent after the connect, this repeat marks the point where the connect has been handled. If its
  // DG_ACK is the first answer, the connect drew none.
  m_Peer.Send(to, Data(0x80000111, 0, "s"));
  Raw answer;
  ASSERT_TRUE(m_Peer.Recv(&answer));
  EXPECT_EQ(answer.type, static_cast<uint32_t>(UDg::DG_ACK)) << "the connect was not answered";
  EXPECT_EQ(m_pU->m_Sockets.Count(), 1u);
  EXPECT_EQ(m_pU->Accepts()->Size(), 0u);

  m_pU->Listen(1);
  connect.payload = "who";
  // The same id as the refused attempt: being ignored must not have left anything behind that
  // blocks it now.
  m_Peer.Send(to, connect);
  ASSERT_TRUE(m_Peer.Recv(&answer));
  EXPECT_EQ(answer.type, static_cast<uint32_t>(UDg::DG_WINDOW));
  // The two ends' ids differ in bit 30: 0x80000222 at the peer is 0xC0000222 here.
  EXPECT_EQ(answer.id, 0xC0000222u);
  EXPECT_EQ(answer.number, 0u);
  EXPECT_EQ(answer.value, 0xFFFFu);
  USock* s = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    CRXKernel_Vector<USock*>* accepted = m_pU->Accepts();
    if (accepted->Size() > 0) s = (*accepted)[0];
    return s != nullptr;
  }));
  EXPECT_EQ(s->m_dwID, 0xC0000222u);
  EXPECT_EQ(s->State(), USock::S_ESTABLISHED) << "an address id is established by its DG_CONNECT";
  EXPECT_EQ(std::string(s->RData().first, s->RData().second), "who");
  // The value field of the DG_CONNECT carries the peer's window, here the 4000 set above.
  EXPECT_EQ(s->m_Flux.m_dwPeerWnd, 4000u);

  // A repeated DG_CONNECT is answered again and makes nothing new.
  m_Peer.Send(to, connect);
  ASSERT_TRUE(m_Peer.Recv(&answer));
  EXPECT_EQ(answer.type, static_cast<uint32_t>(UDg::DG_WINDOW));
  EXPECT_EQ(m_pU->m_Sockets.Count(), 2u);
  EXPECT_EQ(m_pU->Accepts()->Size(), 0u);
  m_pU->Close(s);
  m_pU->Close(first);
}

TEST_F(UdpEndpoint, PeerCloseKeepsTheSocketUntilItsOwnerReleasesIt) {
  m_pU->Listen(1);
  USock* s = AcceptFrom(*m_pU, m_Peer, 0x80000009, 65535);
  ASSERT_NE(s, nullptr);
  Raw close;
  close.id = 0x80000009;
  close.type = UDg::DG_CLOSE;
  m_Peer.Send(AddrOf(*m_pU), close);
  ASSERT_TRUE(WaitUntil([&] { return s->State() == USock::S_CLOSE; }));
  CRXNetwork_Stuff stuff;
  EXPECT_EQ(s->Recv(&stuff, 1), 0) << "a waiting Recv returns on the close";
  // The ticks move the closed socket from m_Sockets to m_Closed, where it stays valid until Close.
  // A lookup by id no longer finds it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_pU->Tick(0.2), 1);
  EXPECT_EQ(m_pU->m_Sockets.Count(), 0u);
  EXPECT_EQ(m_pU->m_Closed.Count(), 1u) << "still the owner's";
  EXPECT_EQ(m_pU->QuerySocket(&m_Peer.m_Addr, 0xC0000009, 0), nullptr);
  m_pU->Close(s);
  // Given back at the next step in which the input thread no longer holds it.
  EXPECT_TRUE(WaitUntil([&] { return m_pU->Tick(0.2) == 1 && m_pU->m_Closed.Count() == 0; }));
}

TEST_F(UdpEndpoint, MalformedAndForeignDatagramsAreDropped) {
  m_pU->Listen(1);
  USock* s = AcceptFrom(*m_pU, m_Peer, 0x80000007, 65535);
  ASSERT_NE(s, nullptr);
  const sockaddr_in to = AddrOf(*m_pU);
  // The first two header words, id and number. Each row adds the third, whose top three bits are
  // the type and whose low 29 bits are the value.
  const std::string header = Word(0x80000007) + Word(0);
  const std::string junk[] = {
      "",                                          // empty
      std::string(11, '\0'),                       // shorter than a header
      header + Word(5u << 29),                     // types 5 to 7
      header + Word(6u << 29),                     //
      header + Word(7u << 29) + "payload",         //
      header + Word(3u << 29),                     // DG_ACK without its payload word
      header + Word(2u << 29) + std::string(1100, 'x'),  // longer than any datagram
      Word(0x80000008) + Word(0) + Word(2u << 29) + "x",  // data of no connection
      Word(0x40000000) + Word(0) + Word(0),        // a connect whose id would be 0
  };
  for (const std::string& bytes : junk) m_Peer.SendBytes(to, bytes);
  // Still receiving: the connection takes data as before (the repeat is answered at once).
  m_Peer.Send(to, Data(0x80000007, 0, "ok"));
  // The first copy is taken without an immediate answer and the second draws one. An answer to the
  // junk would have been queued before it and been read first.
  m_Peer.Send(to, Data(0x80000007, 0, "ok"));
  Raw ack;
  ASSERT_TRUE(m_Peer.Recv(&ack));
  EXPECT_EQ(ack.type, static_cast<uint32_t>(UDg::DG_ACK)) << "nothing answered the junk";
  // The number of a DG_ACK is the next one expected: after datagram 0 that is 1.
  EXPECT_EQ(ack.number, 1u);
  EXPECT_EQ(tznt::RecvAll(s, 2), "ok");
  EXPECT_EQ(m_pU->m_Sockets.Count(), 1u);
  m_pU->Close(s);
}

TEST_F(UdpEndpoint, QuitReleasesEverySocket) {
  sockaddr_in to = m_Peer.Addr();
  USock* connecting = m_pU->Connect(&to, nullptr, 0, 0, 0);
  ASSERT_NE(connecting, nullptr);
  m_pU->Listen(1);
  ASSERT_NE(AcceptFrom(*m_pU, m_Peer, 0x80000042, 65535), nullptr);
  Raw connect;
  connect.id = 0x80000043;
  connect.type = UDg::DG_CONNECT;
  m_Peer.Send(AddrOf(*m_pU), connect);  // accepted, never taken
  // The last connect is handled on the input thread, so Quit has to wait until all three sockets
  // exist: one connecting, one accepted and taken, one accepted and not taken.
  ASSERT_TRUE(WaitUntil([&] { return m_pU->m_Sockets.Count() == 3; }));
  m_pU->Quit();
  EXPECT_EQ(m_pU->m_Sockets.Count(), 0u);
  EXPECT_EQ(m_pU->Accepts()->Size(), 0u);
  // RecvType skips the DG_CONNECT and DG_WINDOW datagrams still queued at the peer. Collecting ids
  // in a set means that two closes for one connection would not count as two.
  std::set<uint32_t> closed;
  Raw d;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(m_Peer.RecvType(UDg::DG_CLOSE, &d));
    closed.insert(d.id);
  }
  EXPECT_EQ(closed.size(), 3u) << "one DG_CLOSE per connection";
}

}  // namespace
