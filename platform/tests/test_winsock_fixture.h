/*
 * Each test gets a freshly started socket layer and its own port from SetUp, and TearDown undoes
 * both. Sockets join the port through Associate with a key, and Wait takes one packet off it and
 * returns all that the call reported, so a test can check key, byte count and OVERLAPPED together.
 * ConnectPair combines these helpers and expects the port to hold no packets but its own two.
 * Sockets are not tracked, so a test closes those it makes.
 */
#pragma once
// Loopback helpers shared by the socket-layer tests: a started layer, one completion
// port, and connected pairs made through ConnectEx / AcceptEx.
#include <gtest/gtest.h>

#include <mstcpip.h>
#include <mswsock.h>
#include <windows.h>
#include <winsock2.h>

#include <cstring>

namespace tzt_winsock {

struct Completion {
  BOOL ok = FALSE;
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED overlapped = nullptr;
  DWORD error = 0;
};

class WinsockTest : public ::testing::Test {
protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
    m_Port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 2);
    ASSERT_NE(nullptr, m_Port);
  }
  // A test that closes the port itself must set m_Port to null afterwards, or the handle would be
  // closed twice here.
  void TearDown() override {
    if (m_Port != nullptr) {
      CloseHandle(m_Port);
    }
    WSACleanup();
  }

  static SOCKET NewTcp() { return WSASocket(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED); }

  static sockaddr_in Loopback(u_short port) {
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = inet_addr("127.0.0.1");
    addr.sin_port = htons(port);
    return addr;
  }

  static sockaddr_in LocalAddr(SOCKET s) {
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    int length = sizeof(addr);
    EXPECT_EQ(0, getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length));
    return addr;
  }

  // A listening socket on 127.0.0.1 with a free port; *addr gets its address.
  static SOCKET Listener(sockaddr_in* addr) {
    SOCKET s = NewTcp();
    EXPECT_NE(INVALID_SOCKET, s);
    sockaddr_in any = Loopback(0);
    EXPECT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
    EXPECT_EQ(0, listen(s, SOMAXCONN));
    *addr = LocalAddr(s);
    return s;
  }

  void Associate(SOCKET s, ULONG_PTR key) {
    EXPECT_EQ(m_Port, CreateIoCompletionPort(reinterpret_cast<HANDLE>(s), m_Port, key, 0));
  }

  Completion Wait(DWORD milliseconds = 10000) {
    Completion c;
    c.ok = GetQueuedCompletionStatus(m_Port, &c.bytes, &c.key, &c.overlapped, milliseconds);
    // Read at once, before another call can replace it. A failure with a null overlapped means no
    // packet was taken, as on a time-out; with one set, the operation itself failed.
    c.error = c.ok ? 0 : GetLastError();
    return c;
  }

  // A connected pair: *client made with ConnectEx (key 1), *server with AcceptEx on a
  // listener (key 2; the accepted socket is tied with key 3). Both packets are taken.
  void ConnectPair(SOCKET* client, SOCKET* server) {
    sockaddr_in addr;
    SOCKET listener = Listener(&addr);
    Associate(listener, 2);
    *server = NewTcp();
    // AcceptEx wants 16 bytes beyond the address size for each of the local and remote addresses:
    // 2 * (16 + 16) = 64. The receive length of 0 lets the accept complete without waiting for
    // data.
    char buffer[2 * (sizeof(sockaddr_in) + 16)];
    OVERLAPPED acceptOv{};
    DWORD received = 0;
    BOOL accepted = AcceptEx(listener, *server, buffer, 0, sizeof(sockaddr_in) + 16, sizeof(sockaddr_in) + 16,
                             &received, &acceptOv);
    ASSERT_TRUE(accepted || WSAGetLastError() == WSA_IO_PENDING) << WSAGetLastError();

    *client = NewTcp();
    sockaddr_in any = Loopback(0);
    // ConnectEx, unlike connect, refuses an unbound socket.
    ASSERT_EQ(0, bind(*client, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
    Associate(*client, 1);
    OVERLAPPED connectOv{};
    DWORD sent = 0;
    BOOL connected = ConnectEx(*client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr), nullptr, 0, &sent,
                               &connectOv);
    ASSERT_TRUE(connected || WSAGetLastError() == WSA_IO_PENDING) << WSAGetLastError();
    // The two completions may come in either order, so each is matched by its OVERLAPPED. Both
    // must be taken before returning, because the structures and the buffer live in this stack
    // frame.
    for (int i = 0; i < 2; ++i) {
      Completion c = Wait();
      ASSERT_TRUE(c.ok) << c.error;
      ASSERT_TRUE(c.overlapped == &acceptOv || c.overlapped == &connectOv);
      EXPECT_EQ(c.overlapped == &acceptOv ? 2u : 1u, c.key);
    }
    EXPECT_EQ(0, setsockopt(*client, SOL_SOCKET, SO_UPDATE_CONNECT_CONTEXT, nullptr, 0));
    Associate(*server, 3);
    EXPECT_EQ(0, closesocket(listener));
  }

  HANDLE m_Port = nullptr;
};

}  // namespace tzt_winsock
