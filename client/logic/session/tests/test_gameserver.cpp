// The scripted game server speaks the framing and the login exchange: the client's login
// request is read back with its scramble undone, scripted and demo answers come back in
// order, and hostile answers are refused by the role-list reader.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "TestGameServer.h"
#include "VLMClient_Login.h"

namespace {

// A bare blocking client that cuts the byte stream into messages. Bytes read beyond one message
// stay in m_Buffer for the next call, since one read can hold several messages or part of one.
class Client {
public:
  explicit Client(uint16_t port) {
    m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    m_Ok = ::connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { ::close(m_Fd); }
  bool Ok() const { return m_Ok; }
  // The assertion returns from this helper only. The test itself goes on, with the failure
  // recorded.
  void Send(const void* data, size_t size) { ASSERT_EQ(::send(m_Fd, data, size, MSG_NOSIGNAL), static_cast<ssize_t>(size)); }
  // One whole message, or empty on a closed connection or after 5 s.
  tzt::Bytes Next() {
    while (true) {
      if (m_Buffer.size() >= 4) {
        // Bytes 2 and 3 hold the length of the whole message including the 4 header bytes, low
        // byte first: 13 and 0 mean 13 bytes.
        const size_t length = m_Buffer[2] | m_Buffer[3] << 8;
        if (length >= 4 && m_Buffer.size() >= length) {
          tzt::Bytes msg(m_Buffer.begin(), m_Buffer.begin() + length);
          m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + length);
          return msg;
        }
      }
      pollfd fd{m_Fd, POLLIN, 0};
      // The 5 seconds start anew with each wait, so a message arriving in pieces may take longer
      // in total.
      if (::poll(&fd, 1, 5000) <= 0) return {};
      uint8_t chunk[8192];
      const ssize_t n = ::recv(m_Fd, chunk, sizeof chunk, 0);
      if (n <= 0) return {};
      m_Buffer.insert(m_Buffer.end(), chunk, chunk + n);
    }
  }

private:
  int m_Fd;
  bool m_Ok;
  tzt::Bytes m_Buffer;
};

// The result points into the byte vector, so the vector must outlive it and stay unchanged.
const CRXNetwork_Parser_Msg* AsMsg(const tzt::Bytes& m) { return reinterpret_cast<const CRXNetwork_Parser_Msg*>(m.data()); }

TEST(GameServer, ScriptedLoginAnswersInOrderThenDrops) {
  tzt::GameServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_NE(server.Port(), 0);
  // Two answers are scripted for the same type and are used up one per request in this order. The
  // last argument of the second closes the connection after it is sent.
  server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::LoginRet(12)});
  server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(9, {{5, 50, u"甲"}, {6, 60, u"乙"}})}, true);
  Client client(server.Port());
  ASSERT_TRUE(client.Ok());
  CVLMClient_Login login;
  login.SetCredentials(L"demo", L"1234");
  CVLMCommon_Msg_C2G_Login request;
  login.BuildLoginRequest(3, request);
  client.Send(&request, request.m_wLength);
  tzt::Bytes answer = client.Next();
  ASSERT_EQ(answer.size(), 13u);
  EXPECT_EQ(answer[4], 12);
  ASSERT_TRUE(server.WaitFor(tzt::GameServer::T_LOGIN));
  std::u16string account;
  std::string digest;
  uint32_t version = 0;
  ASSERT_TRUE(tzt::GameServer::DecodeLogin(server.Received()[0], account, digest, version));
  EXPECT_EQ(account, u"demo");
  // The MD5 of "1234" in upper-case hexadecimal. It can be read only if the server's decoding
  // matches the client's scramble.
  EXPECT_EQ(digest, "81DC9BDB52D04DC20036DBD8313ED055");
  EXPECT_EQ(version, 3u);
  client.Send(&request, request.m_wLength);
  answer = client.Next();
  // 107 bytes stand before the records and each record takes 2021, so two roles make 4149 bytes.
  ASSERT_EQ(answer.size(), 107u + 2 * 2021u);
  ASSERT_TRUE(login.SetPlayers(AsMsg(answer)));
  EXPECT_EQ(DWORD(login.FindPlayer(6)->m_dwLastTime), 60u);
  EXPECT_TRUE(client.Next().empty());  // dropped after the answer
}

TEST(GameServer, DemoAccountCreatesDeletesAndSelects) {
  tzt::GameServer server;
  tzt::InstallDemoAccount(server);
  ASSERT_TRUE(server.Start());
  Client client(server.Port());
  ASSERT_TRUE(client.Ok());
  CVLMClient_Login login;
  login.SetCredentials(L"demo", L"wrong");
  CVLMCommon_Msg_C2G_Login request;
  login.BuildLoginRequest(1, request);
  client.Send(&request, request.m_wLength);
  EXPECT_EQ(client.Next()[4], 9);  // refused
  login.SetCredentials(L"demo", L"right");
  login.BuildLoginRequest(1, request);
  client.Send(&request, request.m_wLength);
  tzt::Bytes roles = client.Next();
  // An account without roles is still answered with the full 107 bytes and no record.
  ASSERT_EQ(roles.size(), 107u);
  CVLMCommon_Msg_C2G_CreatePlayer create;
  create.Fill_P(1, 0, L"小明", 0, 0);
  client.Send(&create, create.m_wLength);
  tzt::Bytes created = client.Next();
  // 4 header bytes, 1 result byte and one record of 2021 make 2026.
  ASSERT_EQ(created.size(), 2026u);
  EXPECT_EQ(created[4], 0);
  uint32_t id;
  // The id begins at the odd offset 5, so it is copied out and not read through a pointer.
  std::memcpy(&id, &created[5], 4);
  EXPECT_EQ(id, 1001u);
  // The name begins 2001 bytes into the record, low byte first. The character is U+5C0F, so the
  // byte is 0x0F.
  EXPECT_EQ(created[5 + 2001], u'小' & 0xFF);
  CVLMCommon_Msg_C2G_SelectPlayer select;
  select.Fill(id);
  client.Send(&select, select.m_wLength);
  tzt::Bytes enter = client.Next();
  ASSERT_EQ(enter.size(), 32u);
  EXPECT_EQ(enter[0] | enter[1] << 8, 687);
  CVLMCommon_Msg_CG_DeletePlayer remove;
  remove.Fill(id);
  client.Send(&remove, remove.m_wLength);
  tzt::Bytes removed = client.Next();
  ASSERT_EQ(removed.size(), 9u);
  EXPECT_EQ(removed[8], 0);
}

TEST(GameServer, HostileAnswersAndRefusedConnections) {
  tzt::GameServer server;
  ASSERT_TRUE(server.Start());
  server.RefuseNext(1);
  {
    // The block closes the refused connection before the next client connects.
    Client refused(server.Port());
    EXPECT_TRUE(refused.Next().empty());
  }
  Client client(server.Port());
  ASSERT_TRUE(client.Ok());
  // connect can return before the server has accepted, and the unrequested messages below need an
  // accepted connection to go out on.
  for (int i = 0; i < 6000 && !server.Connected(); ++i) usleep(10000);  // a minute ends only a hang
  ASSERT_TRUE(server.Connected());
  // A count above the records, a message cut short of its count, an unknown type.
  server.Send(tzt::GameServer::AccountPlayers(1, {{1, 1, u"a"}}, 4));
  // The length agrees with 4 + 106 = 110 bytes, but the byte at offset 106 claims one role, which
  // would need 107 + 2021 = 2128.
  server.Send(tzt::GameServer::Claimed(515, 110, tzt::Bytes(106, 1)));
  server.Send(tzt::GameServer::Message(9999, {1, 2, 3}));
  CVLMClient_Login login;
  tzt::Bytes wrongCount = client.Next();
  EXPECT_FALSE(login.SetPlayers(AsMsg(wrongCount)));
  tzt::Bytes shortMsg = client.Next();
  EXPECT_FALSE(login.SetPlayers(AsMsg(shortMsg)));
  // The framing does not look at the type: 4 header bytes and 3 of content arrive whole as 7.
  EXPECT_EQ(client.Next().size(), 7u);
  EXPECT_EQ(login.m_PlayerCount, 0);
  server.Drop();
  EXPECT_TRUE(client.Next().empty());
  // The next connection is accepted after a drop.
  Client again(server.Port());
  ASSERT_TRUE(again.Ok());
  const tzt::Bytes hello = tzt::GameServer::Message(302, {});
  again.Send(hello.data(), hello.size());
  EXPECT_TRUE(server.WaitFor(302));
  // Checks that the message came in over the new connection and not the dropped one.
  EXPECT_EQ(server.Received().back().connection, 2);
}

}  // namespace
