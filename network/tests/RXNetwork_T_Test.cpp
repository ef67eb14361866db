#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackSupport.h"
#include "NetTestSupport.h"
#include "RXNetwork.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Dg.h"
#include "RXNetwork_T_Socket.h"

namespace {

using tznt::Pattern;
using tznt::PeerListener;
using tznt::RecvExactly;
using tznt::SendAll;
using tznt::WaitUntil;
typedef CRXNetwork_T_Socket Sock;

LONG Live(CRXNetwork_T* t) { return InterlockedExchangeAdd(&t->m_lSockets, 0); }

// One endpoint for the suite (its Quit takes a second); each test leaves no socket alive.
class LoopbackT : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(CRXNetwork::Init(), 1);
    ms_pT = new CRXNetwork_T;
    ASSERT_EQ(ms_pT->Init(4, 4), 1);
  }
  static void TearDownTestSuite() {
    delete ms_pT;
    ms_pT = nullptr;
    CRXNetwork::Quit();
  }
  void SetUp() override {
    ASSERT_NE(ms_pT, nullptr);
    m_lBase = Live(ms_pT);
    signer.Init(10);
    signer.Sign(1, 4000, 4);
    signer.Sign(2, 64000, 8);
  }
  void TearDown() override {
    EXPECT_TRUE(WaitUntil([&] { return Live(ms_pT) == m_lBase; })) << "live sockets " << Live(ms_pT);
  }

  // An established outgoing socket and the peer's end of it.
  Sock* ConnectTo(PeerListener& peer, SOCKET* accepted) {
    sockaddr_in addr = peer.Addr();
    Sock* s = ms_pT->Connect(&addr);
    if (s == nullptr) return nullptr;
    *accepted = peer.Accept();
    EXPECT_NE(*accepted, INVALID_SOCKET);
    EXPECT_TRUE(WaitUntil([&] { return s->State() == Sock::S_ESTABLISHED; }));
    return s;
  }

  // Receives and cuts until count messages came or Recv reported the close (*open 0).
  std::vector<std::string> Messages(Sock* s, size_t count, int* open = nullptr) {
    std::vector<std::string> got;
    int r = 1;
    WaitUntil([&] {
      r = s->Recv(&stuff);
      EXPECT_TRUE(parser.Parser(&stuff, &signer, nullptr, nullptr));
      for (DWORD i = 0; i < parser.m_Msgs.Size(); ++i)
        got.emplace_back(reinterpret_cast<char*>(parser.m_Msgs[i]), static_cast<size_t>(parser.m_Msgs[i]->m_wLength));
      return r == 0 || (open == nullptr && got.size() >= count);
    });
    if (open != nullptr) *open = r;
    return got;
  }

  static CRXNetwork_T* ms_pT;
  LONG m_lBase = 0;
  CRXNetwork_Parser_Signer signer;
  CRXNetwork_Parser parser;
  CRXNetwork_Stuff stuff;
};
CRXNetwork_T* LoopbackT::ms_pT = nullptr;

TEST_F(LoopbackT, SendOnASocketNotEstablished) {
  for (Sock::STATE state : {Sock::S_CONNECTING, Sock::S_CLOSE}) {
    Sock* s = ms_pT->NewSocket();
    s->Open(INVALID_SOCKET, state);
    char bytes[100] = {};
    EXPECT_EQ(s->Send(bytes, sizeof bytes), 0);
    EXPECT_EQ(s->m_pSend, nullptr);
    EXPECT_EQ(s->End(), 1);  // nothing to post
    EXPECT_EQ(s->FluxOut(), 0);
    ms_pT->Close(&s, 0);
    EXPECT_EQ(s, nullptr);
  }
}

TEST_F(LoopbackT, ConnectSendsInBlocks) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  SOCKET other = INVALID_SOCKET;
  Sock* s = ConnectTo(peer, &other);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_dwRemoteIP, 0x7F000001u);
  EXPECT_EQ(s->m_wRemotePort, peer.m_wPort);
  EXPECT_EQ(s->m_dwLocalIP, 0x7F000001u);
  EXPECT_NE(s->m_wLocalPort, 0);

  // 100 bytes and End: one send of 100 bytes.
  std::string a = Pattern(100, 1);
  ASSERT_EQ(s->Send(&a[0], 100), 1);
  EXPECT_EQ(s->FluxOut(), 0);
  ASSERT_NE(s->m_pSend, nullptr);
  EXPECT_EQ(s->m_pSend->m_WSABuf.len, 100u);
  ASSERT_EQ(s->End(), 1);
  EXPECT_EQ(s->m_pSend, nullptr);
  const LONG flux = s->FluxOut();
  EXPECT_TRUE(flux == 100 || flux == 0) << flux;
  EXPECT_EQ(RecvExactly(other, 100), a);
  EXPECT_TRUE(WaitUntil([&] { return s->FluxOut() == 0; }));

  // 1500 bytes: one full block posted at once, 476 waiting for End.
  std::string b = Pattern(1500, 2);
  ASSERT_EQ(s->Send(&b[0], 1500), 1);
  ASSERT_NE(s->m_pSend, nullptr);
  EXPECT_EQ(s->m_pSend->m_WSABuf.len, 476u);
  EXPECT_EQ(RecvExactly(other, 1024), b.substr(0, 1024));
  ASSERT_EQ(s->End(), 1);
  EXPECT_EQ(RecvExactly(other, 476), b.substr(1024));

  // Two sends of 300 and one End: one send of 600.
  EXPECT_TRUE(WaitUntil([&] { return s->FluxOut() == 0; }));
  std::string c = Pattern(300, 3), d = Pattern(300, 4);
  ASSERT_EQ(s->Send(&c[0], 300), 1);
  ASSERT_EQ(s->Send(&d[0], 300), 1);
  EXPECT_EQ(s->m_pSend->m_WSABuf.len, 600u);
  EXPECT_EQ(s->FluxOut(), 0);
  ASSERT_EQ(s->End(), 1);
  const LONG flux600 = s->FluxOut();
  EXPECT_TRUE(flux600 == 600 || flux600 == 0) << flux600;
  EXPECT_EQ(RecvExactly(other, 600), c + d);

  // End with no pending block posts nothing.
  EXPECT_EQ(s->End(), 1);
  EXPECT_TRUE(WaitUntil([&] { return s->FluxOut() == 0; }));

  closesocket(other);
  ms_pT->Close(&s, 1);
  EXPECT_EQ(s, nullptr);
}

TEST_F(LoopbackT, ReceiveIntoStuffAndCut) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  SOCKET other = INVALID_SOCKET;
  Sock* s = ConnectTo(peer, &other);
  ASSERT_NE(s, nullptr);

  std::vector<std::string> sent;
  std::string stream;
  for (int i = 0; i < 40; ++i) {
    sent.push_back(i % 7 == 0 ? tznt::Msg(2, static_cast<uint16_t>(3000 + 97 * i), static_cast<uint8_t>(i))
                              : tznt::Msg(1, static_cast<uint16_t>(4 + 13 * i), static_cast<uint8_t>(i)));
    stream += sent.back();
  }
  ASSERT_TRUE(SendAll(other, stream));
  EXPECT_EQ(Messages(s, sent.size()), sent);
  // Every block the stuff held came from the socket and is at most 1024 bytes.
  for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i) EXPECT_LE(stuff.m_Dgs[i]->DataLen(), 1024u);

  closesocket(other);
  ms_pT->Close(&s, 1);
}

TEST_F(LoopbackT, PeerCloseDeliversTheLastBlocksThenReportsIt) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  SOCKET other = INVALID_SOCKET;
  Sock* s = ConnectTo(peer, &other);
  ASSERT_NE(s, nullptr);

  const std::vector<std::string> sent = {tznt::Msg(1, 1000, 1), tznt::Msg(2, 2500, 2), tznt::Msg(1, 7, 3)};
  ASSERT_TRUE(SendAll(other, sent[0] + sent[1] + sent[2]));
  closesocket(other);
  int open = 1;
  EXPECT_EQ(Messages(s, 0, &open), sent);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(s->State(), Sock::S_CLOSE);
  char byte = 0;
  EXPECT_EQ(s->Send(&byte, 1), 0);
  EXPECT_EQ(s->Recv(&stuff), 0);
  ms_pT->Close(&s, 0);
}

TEST_F(LoopbackT, CloseWithIoOutstandingReturnsAtOnce) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  SOCKET other = INVALID_SOCKET;
  Sock* s = ConnectTo(peer, &other);
  ASSERT_NE(s, nullptr);

  // The peer reads nothing: sends pile up behind the full socket buffers, the receive is
  // outstanding, and the linger of 10 s would apply to a blocking close.
  std::string chunk = Pattern(64 * 1024, 5);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(s->Send(&chunk[0], static_cast<DWORD>(chunk.size())), 1);
  ASSERT_EQ(s->End(), 1);
  EXPECT_TRUE(WaitUntil([&] { return s->FluxOut() > 0; }));
  const LONG before = Live(ms_pT);

  const auto start = std::chrono::steady_clock::now();
  ms_pT->Close(&s, 1);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(s, nullptr);
  EXPECT_LT(took, std::chrono::seconds(9));  // not the linger's 10 s (the close itself is at once)
  // The object lives on until its aborted operations have been handled.
  EXPECT_LE(Live(ms_pT), before);
  EXPECT_TRUE(WaitUntil([&] { return Live(ms_pT) == m_lBase; }));
  closesocket(other);
}

TEST_F(LoopbackT, ClosedObjectLivesUntilItsReceiveIsHandled) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  SOCKET other = INVALID_SOCKET;
  Sock* s = ConnectTo(peer, &other);
  ASSERT_NE(s, nullptr);
  const LONG before = Live(ms_pT);
  // While this thread holds the socket's lock, the worker that handles the aborted
  // receive cannot drop its reference.
  Sock* held = s;
  held->m_Mutex.Lock();
  ms_pT->Close(&s, 1);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(held->State(), Sock::S_CLOSE);
  EXPECT_EQ(held->m_nRef, 1);
  EXPECT_EQ(Live(ms_pT), before);
  held->m_Mutex.Unlock();  // held may be gone from here on
  EXPECT_TRUE(WaitUntil([&] { return Live(ms_pT) == before - 1; }));
  closesocket(other);
}

TEST_F(LoopbackT, SendThatCannotBePostedClosesTheSocket) {
  // An unconnected handle in S_ESTABLISHED: every post fails at once.
  for (DWORD len : {100u, 1500u}) {
    Sock* s = ms_pT->NewSocket();
    s->Open(WSASocket(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED), Sock::S_ESTABLISHED);
    std::string bytes = Pattern(len, 6);
    if (len < 1024) {
      ASSERT_EQ(s->Send(&bytes[0], len), 1);
      EXPECT_EQ(s->End(), 0);
    } else {
      EXPECT_EQ(s->Send(&bytes[0], len), 0);  // the first full block fails
    }
    EXPECT_EQ(s->State(), Sock::S_CLOSE) << len;
    EXPECT_EQ(s->m_Socket, INVALID_SOCKET) << len;
    EXPECT_EQ(s->m_pSend, nullptr) << len;
    EXPECT_EQ(s->FluxOut(), 0) << len;
    EXPECT_EQ(s->Send(&bytes[0], 10), 0) << len;
    ms_pT->Close(&s, 0);
  }
}

TEST_F(LoopbackT, ConnectRefusedEndsClosed) {
  u_short port = 0;
  {
    PeerListener gone;
    ASSERT_TRUE(gone.Ok());
    port = gone.m_wPort;
  }
  sockaddr_in addr = tznt::Loopback(port);
  Sock* s = ms_pT->Connect(&addr);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return s->State() == Sock::S_CLOSE; }));
  EXPECT_EQ(s->Recv(&stuff), 0);
  ms_pT->Close(&s, 1);
}

TEST_F(LoopbackT, AcceptPath) {
  sockaddr_in any = tznt::Loopback(0);
  Sock* listener = ms_pT->Listen(&any);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->State(), Sock::S_ESTABLISHED);
  ASSERT_NE(listener->m_wLocalPort, 0);

  sockaddr_in addr = tznt::Loopback(listener->m_wLocalPort);
  std::vector<Sock*> clients;
  for (int i = 0; i < 3; ++i) clients.push_back(ms_pT->Connect(&addr));
  std::vector<Sock*> accepted;
  EXPECT_TRUE(WaitUntil([&] {
    CRXKernel_Vector<Sock*>* batch = listener->Accepts();
    for (DWORD i = 0; i < batch->Size(); ++i) accepted.push_back((*batch)[i]);
    return accepted.size() == clients.size();
  }));
  ASSERT_EQ(accepted.size(), clients.size());
  for (Sock* c : clients) ASSERT_TRUE(WaitUntil([&] { return c->State() == Sock::S_ESTABLISHED; }));

  for (Sock* a : accepted) {
    EXPECT_EQ(a->State(), Sock::S_ESTABLISHED);
    EXPECT_EQ(a->m_dwRemoteIP, 0x7F000001u);
    EXPECT_EQ(a->m_wLocalPort, listener->m_wLocalPort);
    // Find its client by port and talk both ways.
    Sock* c = nullptr;
    for (Sock* candidate : clients)
      if (candidate->m_wLocalPort == a->m_wRemotePort) c = candidate;
    ASSERT_NE(c, nullptr);
    std::string up = tznt::Msg(1, 1500 % 4000, 9);
    ASSERT_EQ(c->Send(&up[0], static_cast<DWORD>(up.size())), 1);
    ASSERT_EQ(c->End(), 1);
    parser.Release();
    EXPECT_EQ(Messages(a, 1), std::vector<std::string>{up});
    std::string down = tznt::Msg(2, 3000, 4);
    ASSERT_EQ(a->Send(&down[0], static_cast<DWORD>(down.size())), 1);
    ASSERT_EQ(a->End(), 1);
    parser.Release();
    EXPECT_EQ(Messages(c, 1), std::vector<std::string>{down});
  }

  // One more client left waiting in the listener: closing the listener closes it too.
  Sock* late = ms_pT->Connect(&addr);
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return late->State() == Sock::S_ESTABLISHED; }));
  ms_pT->Close(&listener, 1);
  EXPECT_EQ(listener, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return late->State() == Sock::S_CLOSE; }));
  ms_pT->Close(&late, 1);
  for (Sock*& a : accepted) ms_pT->Close(&a, 1);
  for (Sock*& c : clients) ms_pT->Close(&c, 1);
}

// The peer reads a little and closes (a reset: its unread bytes are dropped) while this
// side keeps sending: the close aborts sends whose bytes may be in a send call just then.
// Each block is handled once and only after the platform is done with it.
TEST_F(LoopbackT, PeerClosingWhileBlocksAreSentAbortsThemSafely) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  const std::string chunk = Pattern(16 * 1024, 7);
  for (int round = 0; round < 600; ++round) {
    SOCKET other = INVALID_SOCKET;
    Sock* s = ConnectTo(peer, &other);
    ASSERT_NE(s, nullptr) << round;
    std::thread closer([&] {
      char buf[256];
      recv(other, buf, 1 + round % static_cast<int>(sizeof buf), 0);
      closesocket(other);
    });
    // Sends until the close is noticed (a bound keeps a lost close from looping on).
    for (int i = 0; i < 4096 && s->Send(const_cast<char*>(chunk.data()), static_cast<DWORD>(chunk.size())) == 1; ++i) {
    }
    s->End();
    closer.join();
    EXPECT_TRUE(WaitUntil([&] { return s->State() == Sock::S_CLOSE; })) << round;
    ms_pT->Close(&s, 1);
  }
}

TEST_F(LoopbackT, ThousandConnectCloseCycles) {
  PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  sockaddr_in addr = peer.Addr();
  for (int i = 0; i < 1000; ++i) {
    Sock* s = ms_pT->Connect(&addr);
    ASSERT_NE(s, nullptr) << i;
    SOCKET other = peer.Accept();
    ASSERT_NE(other, INVALID_SOCKET) << i;
    // Every other cycle closes at once, with the connect or the first receive in flight.
    if (i % 2 == 0) {
      ASSERT_TRUE(WaitUntil([&] { return s->State() == Sock::S_ESTABLISHED; })) << i;
    }
    closesocket(other);
    ms_pT->Close(&s, 1);
  }
}

}  // namespace
