// Socket options, extension pointers, UDP, names and start-up rules.
#include <ws2tcpip.h>

#include <string>
#include <thread>

#include "test_winsock_fixture.h"

namespace {

using tzt_winsock::WinsockTest;

// A plain TEST, because the fixture would have started the layer already. The refused 0.9 request
// must not count: two good starts make the count 2, the first WSACleanup leaves 1 and sockets
// still work, the second leaves 0 and socket fails again.
TEST(WinsockStartup, CallsNeedStartupAndCleanupIsCounted) {
  EXPECT_EQ(INVALID_SOCKET, WSASocket(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED));
  EXPECT_EQ(WSANOTINITIALISED, WSAGetLastError());
  EXPECT_EQ(SOCKET_ERROR, WSACleanup());
  WSADATA data;
  EXPECT_EQ(WSAVERNOTSUPPORTED, WSAStartup(MAKEWORD(0, 9), &data));
  ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
  EXPECT_EQ(MAKEWORD(2, 2), data.wVersion);
  ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
  EXPECT_EQ(0, WSACleanup());
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);  // still started once
  EXPECT_NE(INVALID_SOCKET, s);
  EXPECT_EQ(0, closesocket(s));
  EXPECT_EQ(0, WSACleanup());
  EXPECT_EQ(INVALID_SOCKET, socket(AF_INET, SOCK_STREAM, 0));
}

// SIO_KEEPALIVE_VALS takes milliseconds, while the options read back here are in seconds. Rounding
// down would turn 999 into 0, so 1500 must give 2 and 999 must give 1.
TEST_F(WinsockTest, KeepAliveValuesBecomeWholeSeconds) {
  struct Case {
    ULONG time;
    ULONG interval;
    int idle;
    int intvl;
  };
  const Case cases[] = {
      {1000, 5000, 1, 5},  // what the TCP transport sets
      {1500, 999, 2, 1},   // rounded up
      {0, 0, 1, 1},        // at least one second
      {60000, 1, 60, 1},
  };
  for (const Case& c : cases) {
    SOCKET s = NewTcp();
    tcp_keepalive values = {1, c.time, c.interval};
    DWORD returned = 99;
    ASSERT_EQ(0, WSAIoctl(s, SIO_KEEPALIVE_VALS, &values, sizeof(values), nullptr, 0, &returned, nullptr, nullptr));
    int value = 0;
    int length = sizeof(value);
    ASSERT_EQ(0, getsockopt(s, IPPROTO_TCP, TCP_KEEPIDLE, reinterpret_cast<char*>(&value), &length));
    EXPECT_EQ(c.idle, value) << c.time;
    ASSERT_EQ(0, getsockopt(s, IPPROTO_TCP, TCP_KEEPINTVL, reinterpret_cast<char*>(&value), &length));
    EXPECT_EQ(c.intvl, value) << c.interval;
    // No setsockopt turned this on: the leading 1 in the tcp_keepalive values did.
    ASSERT_EQ(0, getsockopt(s, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char*>(&value), &length));
    EXPECT_EQ(1, value);
    EXPECT_EQ(0, closesocket(s));
  }
}

TEST_F(WinsockTest, TransportSocketOptionsAreAccepted) {
  SOCKET s = NewTcp();
  int on = 1;
  EXPECT_EQ(0, setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char*>(&on), sizeof(on)));
  EXPECT_EQ(0, setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<char*>(&on), sizeof(on)));
  EXPECT_EQ(0, setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&on), sizeof(on)));
  int value = 0;
  int length = sizeof(value);
  ASSERT_EQ(0, getsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&value), &length));
  // Only non-zero is promised for a flag that is on, so the test does not insist on 1.
  EXPECT_NE(0, value);
  EXPECT_EQ(0, setsockopt(s, SOL_SOCKET, SO_UPDATE_CONNECT_CONTEXT, nullptr, 0));
  EXPECT_EQ(0, closesocket(s));
  // The same call succeeded above; only the closed handle makes it fail now.
  EXPECT_EQ(SOCKET_ERROR, setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char*>(&on), sizeof(on)));
  EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
}

// A caller that fetches the pointers at run time must reach the same functions as one that links
// to them, so the addresses themselves are compared.
TEST_F(WinsockTest, ExtensionPointersAreTheLayersFunctions) {
  SOCKET s = NewTcp();
  GUID connectId = WSAID_CONNECTEX;
  GUID acceptId = WSAID_ACCEPTEX;
  GUID addrsId = WSAID_GETACCEPTEXSOCKADDRS;
  LPFN_CONNECTEX connectEx = nullptr;
  LPFN_ACCEPTEX acceptEx = nullptr;
  LPFN_GETACCEPTEXSOCKADDRS addrs = nullptr;
  DWORD returned = 0;
  ASSERT_EQ(0, WSAIoctl(s, SIO_GET_EXTENSION_FUNCTION_POINTER, &connectId, sizeof(connectId), &connectEx,
                        sizeof(connectEx), &returned, nullptr, nullptr));
  EXPECT_EQ(sizeof(void*), returned);
  ASSERT_EQ(0, WSAIoctl(s, SIO_GET_EXTENSION_FUNCTION_POINTER, &acceptId, sizeof(acceptId), &acceptEx,
                        sizeof(acceptEx), &returned, nullptr, nullptr));
  ASSERT_EQ(0, WSAIoctl(s, SIO_GET_EXTENSION_FUNCTION_POINTER, &addrsId, sizeof(addrsId), &addrs, sizeof(addrs),
                        &returned, nullptr, nullptr));
  EXPECT_EQ(&ConnectEx, connectEx);
  EXPECT_EQ(&AcceptEx, acceptEx);
  EXPECT_EQ(&GetAcceptExSockaddrs, addrs);
  // An identifier that matches none of the extensions must be refused rather than answered with a
  // pointer.
  GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  void* nothing = nullptr;
  EXPECT_EQ(SOCKET_ERROR, WSAIoctl(s, SIO_GET_EXTENSION_FUNCTION_POINTER, &unknown, sizeof(unknown), &nothing,
                                   sizeof(nothing), &returned, nullptr, nullptr));
  EXPECT_EQ(WSAEINVAL, WSAGetLastError());
  EXPECT_EQ(0, closesocket(s));
}

TEST_F(WinsockTest, UdpDatagramsTimeOutsAndTruncation) {
  SOCKET a = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  SOCKET b = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  ASSERT_NE(INVALID_SOCKET, a);
  ASSERT_NE(INVALID_SOCKET, b);
  // Port 0 asks for a free port at each bind, so one address serves both sockets and they still
  // get different ports.
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(0, bind(a, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
  ASSERT_EQ(0, bind(b, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
  // The time-out is a DWORD in milliseconds, as Winsock defines it. It keeps the receive on the
  // empty socket short and stays in force for the later ones.
  DWORD timeout = 50;
  ASSERT_EQ(0, setsockopt(b, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&timeout), sizeof(timeout)));
  // As a signed int this is -1, yet a request for the largest possible buffer must be accepted.
  DWORD huge = 0xFFFFFFFF;
  EXPECT_EQ(0, setsockopt(b, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&huge), sizeof(huge)));
  EXPECT_EQ(0, setsockopt(b, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&huge), sizeof(huge)));

  char buffer[16];
  sockaddr_in from;
  int fromLength = sizeof(from);
  EXPECT_EQ(SOCKET_ERROR, recvfrom(b, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength));
  EXPECT_EQ(WSAETIMEDOUT, WSAGetLastError());

  sockaddr_in to = LocalAddr(b);
  ASSERT_EQ(5, sendto(a, "hello", 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)));
  // The length is both input and output, so it is set again before each receive.
  fromLength = sizeof(from);
  ASSERT_EQ(5, recvfrom(b, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength));
  EXPECT_EQ(0, std::memcmp(buffer, "hello", 5));
  EXPECT_EQ(LocalAddr(a).sin_port, from.sin_port);

  // 40 bytes meet a 16-byte buffer: the call fails, but the first 16 bytes are delivered. The
  // earlier "hello" filled only indexes 0 to 4, so a 'z' at index 15 shows that this datagram
  // filled the buffer to its end.
  std::string big(40, 'z');
  ASSERT_EQ(40, sendto(a, big.data(), 40, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)));
  fromLength = sizeof(from);
  EXPECT_EQ(SOCKET_ERROR, recvfrom(b, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength));
  EXPECT_EQ(WSAEMSGSIZE, WSAGetLastError());
  EXPECT_EQ('z', buffer[15]);

  EXPECT_EQ(SOCKET_ERROR, shutdown(a, SD_BOTH));  // not connected, as on Windows
  EXPECT_EQ(WSAENOTCONN, WSAGetLastError());
  EXPECT_EQ(0, closesocket(a));
  EXPECT_EQ(0, closesocket(b));
}

TEST_F(WinsockTest, NonBlockingCallsSayWouldBlock) {
  sockaddr_in addr;
  SOCKET listener = Listener(&addr);
  u_long on = 1;
  ASSERT_EQ(0, ioctlsocket(listener, FIONBIO, &on));
  EXPECT_EQ(INVALID_SOCKET, accept(listener, nullptr, nullptr));
  EXPECT_EQ(WSAEWOULDBLOCK, WSAGetLastError());

  SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // This returns before accept is called, because the listener's backlog completes the connection.
  ASSERT_EQ(0, connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));  // blocking
  // Back to blocking, so that the accept below waits for the connection if it is not ready yet.
  on = 0;
  ASSERT_EQ(0, ioctlsocket(listener, FIONBIO, &on));
  sockaddr_in peer;
  int peerLength = sizeof(peer);
  SOCKET server = accept(listener, reinterpret_cast<sockaddr*>(&peer), &peerLength);
  ASSERT_NE(INVALID_SOCKET, server);
  EXPECT_EQ(LocalAddr(client).sin_port, peer.sin_port);
  // The accepted socket is switched explicitly. Nothing is sent to it, so the recv has no data to
  // return.
  on = 1;
  ASSERT_EQ(0, ioctlsocket(server, FIONBIO, &on));
  char buffer[8];
  EXPECT_EQ(SOCKET_ERROR, recv(server, buffer, sizeof(buffer), 0));
  EXPECT_EQ(WSAEWOULDBLOCK, WSAGetLastError());
  for (SOCKET s : {client, server, listener}) {
    EXPECT_EQ(0, closesocket(s));
  }
}

// The hostent belongs to the layer, not to the caller. A dotted address gives exactly one entry,
// and a null pointer ends the list.
TEST_F(WinsockTest, GethostbynameAnswersPerThread) {
  char dotted[] = "127.0.0.1";
  hostent* own = gethostbyname(dotted);
  ASSERT_NE(nullptr, own);
  EXPECT_EQ(AF_INET, own->h_addrtype);
  EXPECT_EQ(4, own->h_length);
  ASSERT_NE(nullptr, own->h_addr_list[0]);
  EXPECT_EQ(nullptr, own->h_addr_list[1]);
  EXPECT_EQ(inet_addr("127.0.0.1"), reinterpret_cast<in_addr*>(own->h_addr_list[0])->s_addr);

  hostent* other = nullptr;
  std::string otherText;
  std::thread([&] {
    char name[] = "127.0.0.2";
    other = gethostbyname(name);
    if (other != nullptr) {
      // The text is copied while the thread still runs, since its answer may not outlive it. After
      // the join only the pointer's value is compared.
      otherText = inet_ntoa(*reinterpret_cast<in_addr*>(other->h_addr_list[0]));
    }
  }).join();
  ASSERT_NE(nullptr, other);
  EXPECT_NE(own, other);  // each thread has its own answer
  EXPECT_EQ("127.0.0.2", otherText);
  EXPECT_EQ(inet_addr("127.0.0.1"), reinterpret_cast<in_addr*>(own->h_addr_list[0])->s_addr);
}

// Needs no started layer, as these calls only convert text. The pointer from the ended thread is
// compared but not read.
TEST(WinsockText, InetNtoaUsesABufferPerThread) {
  in_addr first;
  first.s_addr = inet_addr("1.2.3.4");
  const char* mine = inet_ntoa(first);
  const char* theirs = nullptr;
  std::thread([&] {
    in_addr second;
    second.s_addr = inet_addr("5.6.7.8");
    theirs = inet_ntoa(second);
  }).join();
  EXPECT_NE(mine, theirs);
  EXPECT_STREQ("1.2.3.4", mine);
  // INADDR_NONE has all bits set, so a caller cannot tell this failure from the address
  // 255.255.255.255.
  EXPECT_EQ(INADDR_NONE, inet_addr("not an address"));
}

}  // namespace
