// TCP over asio on 127.0.0.1: connect, accept, send in blocks, receive, close, and Quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackSupport.h"
#include "RXNetwork.h"
#include "RXNetwork_A.h"
#include "RXNetwork_A_Dg.h"
#include "RXNetwork_A_Socket.h"
#include "RXNetwork_Stuff.h"

namespace {

using tznt::Loopback;
using tznt::Pattern;
using tznt::WaitUntil;
typedef CRXNetwork_A_Socket ASock;
typedef CRXNetwork_A::SocketPtr Ptr;

// Receives on s until want bytes came or the time ran out.
std::string RecvSocket(const Ptr& s, size_t want, int ms = 20000) {
  std::string got;
  CRXNetwork_Stuff stuff;
  WaitUntil(
      [&] {
        s->Recv(&stuff);
        for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i) got.append(stuff.m_Dgs[i]->Data(), stuff.m_Dgs[i]->DataLen());
        return got.size() >= want;
      },
      ms);
  return got;
}

class AsioTcp : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(m_A.Init(0, 4), 1);
    sockaddr_in any = Loopback(0);
    m_A.Listen(&any);
    m_Addr = Loopback(m_A.m_Acceptor.local_endpoint().port());
  }
  // The next accepted connection, or null.
  Ptr Accepted() {
    Ptr s;
    WaitUntil([&] {
      CRXKernel_Vector<Ptr>* batch = m_A.m_Accepts.Swap();
      if (batch->Size() > 0) s = (*batch)[0];
      return s != nullptr;
    });
    return s;
  }
  void Pair(Ptr* client, Ptr* server) {
    *client = m_A.Connect(&m_Addr);
    ASSERT_TRUE(*client);
    *server = Accepted();
    ASSERT_TRUE(*server);
    ASSERT_TRUE(WaitUntil([&] { return (*client)->State() == ASock::S_ESTABLISHED; }));
  }

  CRXNetwork_A m_A;
  sockaddr_in m_Addr{};
};

TEST_F(AsioTcp, ConnectAcceptSendReceiveClose) {
  Ptr client = m_A.Connect(&m_Addr);
  ASSERT_TRUE(client);
  // Whether or not the connect has completed, what is sent now goes out once it has.
  char hello[] = "hello";
  EXPECT_EQ(client->Send(hello, 5), 1);
  EXPECT_EQ(client->End(), 1);
  Ptr server = Accepted();
  ASSERT_TRUE(server);
  EXPECT_EQ(server->State(), ASock::S_ESTABLISHED);
  ASSERT_TRUE(WaitUntil([&] { return client->State() == ASock::S_ESTABLISHED; }));
  EXPECT_EQ(RecvSocket(server, 5), "hello");
  EXPECT_EQ(server->m_Remote.port(), client->m_Local.port());
  EXPECT_EQ(client->m_Remote.port(), ntohs(m_Addr.sin_port));

  // 3000 bytes: one full block written at once, 952 bytes wait for End.
  std::string big = Pattern(3000, 7);
  EXPECT_EQ(server->Send(&big[0], 3000), 1);
  ASSERT_NE(server->m_pSend, nullptr);
  EXPECT_EQ(server->m_pSend->m_dwLength, 952u);
  EXPECT_EQ(RecvSocket(client, 2048), big.substr(0, 2048));
  EXPECT_EQ(server->End(), 1);
  EXPECT_EQ(server->m_pSend, nullptr);
  EXPECT_EQ(RecvSocket(client, 952), big.substr(2048));
  EXPECT_TRUE(WaitUntil([&] { return server->FluxOut() == 0; }));

  // The client's last words, then its close: the server still gets the words.
  char bye[] = "bye";
  EXPECT_EQ(client->Send(bye, 3), 1);
  EXPECT_EQ(client->End(), 1);
  ASSERT_TRUE(WaitUntil([&] { return client->FluxOut() == 0; }));
  EXPECT_EQ(client->Send(bye, 1), 1);  // left in the send block
  m_A.Close(client);
  ASSERT_TRUE(WaitUntil([&] { return server->State() == ASock::S_CLOSE; }));
  CRXNetwork_Stuff stuff;
  EXPECT_EQ(server->Recv(&stuff), 1) << "a close shows in the state only";
  std::string last;
  for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i) last.append(stuff.m_Dgs[i]->Data(), stuff.m_Dgs[i]->DataLen());
  EXPECT_EQ(last, "bye");
  ASSERT_TRUE(WaitUntil([&] { return client->State() == ASock::S_CLOSE; }));

  // A closed socket refuses to send.
  EXPECT_EQ(server->Send(bye, 3), 0);
  EXPECT_EQ(server->m_pSend, nullptr);
  EXPECT_EQ(client->End(), 0) << "the block is dropped";
  EXPECT_EQ(client->End(), 1) << "nothing left to send";
  m_A.Close(server);
}

TEST_F(AsioTcp, BlocksAreWrittenWholeAndInOrder) {
  // A peer that reads only once everything is queued: the socket buffers fill, writes go
  // out a little at a time, and each block still follows the one before it whole.
  ASSERT_EQ(CRXNetwork::Init(), 1);  // the plain peer is a Winsock socket
  struct Cleanup {
    ~Cleanup() { CRXNetwork::Quit(); }
  } cleanup;
  tznt::PeerListener peer;
  ASSERT_TRUE(peer.Ok());
  sockaddr_in addr = peer.Addr();
  Ptr client = m_A.Connect(&addr);
  ASSERT_TRUE(client);
  SOCKET far = peer.Accept();
  ASSERT_NE(far, INVALID_SOCKET);
  ASSERT_TRUE(WaitUntil([&] { return client->State() == ASock::S_ESTABLISHED; }));
  std::string all;
  for (unsigned i = 0; all.size() < (8u << 20); ++i) {
    std::string piece = Pattern(1 + (i * 977) % 6000, i);
    ASSERT_EQ(client->Send(&piece[0], static_cast<DWORD>(piece.size())), 1);
    ASSERT_EQ(client->End(), 1);
    all += piece;
  }
  EXPECT_GT(client->FluxOut(), 0);
  const std::string got = tznt::RecvExactly(far, all.size());
  EXPECT_EQ(got.size(), all.size());
  EXPECT_TRUE(got == all) << "bytes of two writes interleaved or went missing";
  EXPECT_TRUE(WaitUntil([&] { return client->FluxOut() == 0; }));
  m_A.Close(client);
  closesocket(far);
}

TEST_F(AsioTcp, ConnectThatFailsCloses) {
  // A port that was free a moment ago and has no listener.
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  sockaddr_in nobody = Loopback(probe.local_endpoint().port());
  probe.close();
  Ptr s = m_A.Connect(&nobody);
  ASSERT_TRUE(s);
  std::string data = Pattern(5000, 1);
  s->Send(&data[0], 5000);  // queued, or refused if the failure came first
  s->End();
  ASSERT_TRUE(WaitUntil([&] { return s->State() == ASock::S_CLOSE; }));
  EXPECT_TRUE(WaitUntil([&] { return s->FluxOut() == 0; })) << "queued blocks are dropped with the connection";
  EXPECT_EQ(s->Send(&data[0], 10), 0);
}

TEST_F(AsioTcp, ListenFailureLeavesAsAnException) {
  CRXNetwork_A other;
  ASSERT_EQ(other.Init(0, 1), 1);
  EXPECT_THROW(other.Listen(&m_Addr), asio::system_error) << "the port is taken";
  EXPECT_THROW(m_A.Listen(&m_Addr), asio::system_error) << "listening already";
  Ptr client = m_A.Connect(&m_Addr);  // the first listener still accepts
  Ptr server = Accepted();
  ASSERT_TRUE(server);
  ASSERT_TRUE(WaitUntil([&] { return client->State() == ASock::S_ESTABLISHED; }));
  m_A.Close(client);
  m_A.Close(server);
}

TEST_F(AsioTcp, QuitWaitsForEveryHandler) {
  Ptr client = m_A.Connect(&m_Addr);
  ASSERT_TRUE(WaitUntil([&] { return client->State() == ASock::S_ESTABLISHED; }));
  // The accepted end is never taken; its pending read must not keep Quit waiting.
  m_A.Close(client);
  m_A.Quit();
  EXPECT_EQ(m_A.m_Threads.Size(), 0u);
  EXPECT_EQ(client.use_count(), 1) << "no handler holds the socket any more";
  EXPECT_FALSE(m_A.m_Acceptor.is_open());
}

}  // namespace
