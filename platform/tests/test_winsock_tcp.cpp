// Overlapped TCP through a completion port, loopback only.
#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "test_winsock_fixture.h"

namespace {

using tzt_winsock::Completion;
using tzt_winsock::WinsockTest;

// Counts the entries of /proc/self/fd, one for each open descriptor, plus ".", ".." and the
// descriptor opendir itself holds. These extras are the same in each call, so only the difference
// between two results means anything. A directory that can't be opened gives 0.
int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) {
      ++count;
    }
    closedir(dir);
  }
  return count;
}

// Gives each byte a value that depends on its position, so that lost, repeated or swapped blocks
// show up. Block starts differ: byte 0 is 0, and byte 1024 is (7168 + 1) % 251 = 141. The pattern
// repeats only after 251 blocks of 1024 bytes.
char PatternByte(size_t i) { return static_cast<char>((i * 7 + i / 1024) % 251); }

// Posts the accept before the connect, then takes both completions from the one port. The listener
// has key 2 and the client key 1; the accepted socket is never associated, so the accept is
// reported under the listener's key.
TEST_F(WinsockTest, ConnectExAndAcceptExTellBothAddresses) {
  sockaddr_in listenAddr;
  SOCKET listener = Listener(&listenAddr);
  Associate(listener, 2);
  SOCKET server = NewTcp();
  // Room for two addresses, each with the 16 extra bytes AcceptEx asks for: 2 * (16 + 16) = 64.
  // This matches the two lengths of 32 passed below. The receive length of 0 lets the accept
  // complete on the connection alone, without waiting for data.
  char buffer[2 * (sizeof(sockaddr_in) + 16)];
  OVERLAPPED acceptOv{};
  BOOL accepted = AcceptEx(listener, server, buffer, 0, 32, 32, nullptr, &acceptOv);
  ASSERT_TRUE(accepted || WSAGetLastError() == WSA_IO_PENDING);

  SOCKET client = NewTcp();
  OVERLAPPED connectOv{};
  // Windows insists on a bound socket.
  EXPECT_FALSE(ConnectEx(client, reinterpret_cast<sockaddr*>(&listenAddr), sizeof(listenAddr), nullptr, 0, nullptr,
                         &connectOv));
  // The refused call must leave no packet behind: connectOv is used again below, and the loop
  // takes exactly two completions, both of which must succeed.
  EXPECT_EQ(WSAEINVAL, WSAGetLastError());
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(0, bind(client, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
  Associate(client, 1);
  BOOL connected =
      ConnectEx(client, reinterpret_cast<sockaddr*>(&listenAddr), sizeof(listenAddr), nullptr, 0, nullptr, &connectOv);
  ASSERT_TRUE(connected || WSAGetLastError() == WSA_IO_PENDING);

  bool sawAccept = false;
  bool sawConnect = false;
  // The two completions may come in either order, so each is told apart by its OVERLAPPED address
  // and then checked against the key of its socket.
  for (int i = 0; i < 2; ++i) {
    Completion c = Wait();
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(0u, c.bytes);
    if (c.overlapped == &acceptOv) {
      EXPECT_EQ(2u, c.key);
      sawAccept = true;
    } else {
      EXPECT_EQ(&connectOv, c.overlapped);
      EXPECT_EQ(1u, c.key);
      sawConnect = true;
    }
  }
  EXPECT_TRUE(sawAccept && sawConnect);

  sockaddr* local = nullptr;
  sockaddr* remote = nullptr;
  int localLength = 0;
  int remoteLength = 0;
  // The lengths must be the ones given to AcceptEx, because the addresses are found by their
  // offsets in the buffer. The pointers returned point into buffer and own nothing.
  GetAcceptExSockaddrs(buffer, 0, 32, 32, &local, &localLength, &remote, &remoteLength);
  ASSERT_NE(nullptr, local);
  ASSERT_NE(nullptr, remote);
  EXPECT_EQ(static_cast<int>(sizeof(sockaddr_in)), localLength);
  EXPECT_EQ(static_cast<int>(sizeof(sockaddr_in)), remoteLength);
  const auto* localIn = reinterpret_cast<const sockaddr_in*>(local);
  const auto* remoteIn = reinterpret_cast<const sockaddr_in*>(remote);
  sockaddr_in clientAddr = LocalAddr(client);
  EXPECT_EQ(listenAddr.sin_port, localIn->sin_port);
  EXPECT_EQ(listenAddr.sin_addr.s_addr, localIn->sin_addr.s_addr);
  EXPECT_EQ(clientAddr.sin_port, remoteIn->sin_port);
  EXPECT_EQ(clientAddr.sin_addr.s_addr, remoteIn->sin_addr.s_addr);

  sockaddr_in peer;
  int peerLength = sizeof(peer);
  // Asked before SO_UPDATE_ACCEPT_CONTEXT is set, so the accepted socket has to know its peer
  // without that step.
  ASSERT_EQ(0, getpeername(server, reinterpret_cast<sockaddr*>(&peer), &peerLength));
  EXPECT_EQ(clientAddr.sin_port, peer.sin_port);
  EXPECT_EQ(0, setsockopt(server, SOL_SOCKET, SO_UPDATE_ACCEPT_CONTEXT, reinterpret_cast<char*>(&listener),
                          sizeof(listener)));

  for (SOCKET s : {client, server, listener}) {
    EXPECT_EQ(0, closesocket(s));
  }
}

// The listener has no accept posted: the connection is made through its backlog, and accept takes
// it only after the client's completion has already reported the five bytes as sent.
TEST_F(WinsockTest, ConnectExSendsItsDataBeforeCompleting) {
  sockaddr_in addr;
  SOCKET listener = Listener(&addr);
  SOCKET client = NewTcp();
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(0, bind(client, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
  Associate(client, 1);
  char hello[] = "hello";
  OVERLAPPED ov{};
  DWORD sent = 0;
  // The length of 5 leaves out the terminating null of hello, so the completion must count 5 bytes
  // and not 6.
  BOOL connected = ConnectEx(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr), hello, 5, &sent, &ov);
  ASSERT_TRUE(connected || WSAGetLastError() == WSA_IO_PENDING);
  Completion c = Wait();
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(&ov, c.overlapped);
  EXPECT_EQ(5u, c.bytes);
  SOCKET server = accept(listener, nullptr, nullptr);
  ASSERT_NE(INVALID_SOCKET, server);
  // Zero-filled, so that the five bytes received end in a null for the string comparison.
  char buffer[8] = {};
  EXPECT_EQ(5, recv(server, buffer, sizeof(buffer), 0));
  EXPECT_STREQ("hello", buffer);
  for (SOCKET s : {client, server, listener}) {
    EXPECT_EQ(0, closesocket(s));
  }
}

// Neither socket is associated with the port, so the result must show in the event and in the
// OVERLAPPED itself, and the port must stay empty.
TEST_F(WinsockTest, WithoutAPortTheEventTellsTheCompletion) {
  sockaddr_in addr;
  SOCKET listener = Listener(&addr);
  SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(0, connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
  SOCKET server = accept(listener, nullptr, nullptr);
  ASSERT_NE(INVALID_SOCKET, server);
  char buffer[16];
  WSABUF buf{sizeof(buffer), buffer};
  OVERLAPPED ov{};
  // Manual reset and not signalled at first: the wait below can succeed only if the completion
  // sets the event.
  ov.hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD flags = 0;
  ASSERT_EQ(SOCKET_ERROR, WSARecv(server, &buf, 1, nullptr, &flags, &ov, nullptr));
  ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
  // Internal holds the status and InternalHigh the byte count. The status goes from STATUS_PENDING
  // to 0 once the three bytes have arrived, which is why the send comes only after this check.
  EXPECT_EQ(static_cast<ULONG_PTR>(STATUS_PENDING), ov.Internal);
  ASSERT_EQ(3, send(client, "abc", 3, 0));
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ov.hEvent, 10000));
  EXPECT_EQ(0u, ov.Internal);
  EXPECT_EQ(3u, ov.InternalHigh);
  EXPECT_FALSE(Wait(0).overlapped);
  CloseHandle(ov.hEvent);
  for (SOCKET s : {client, server, listener}) {
    EXPECT_EQ(0, closesocket(s));
  }
}

TEST_F(WinsockTest, RefusedConnectExFailsWithConnectionRefused) {
  sockaddr_in addr;
  // Opening a listener and closing it again yields a loopback address on which nothing listens any
  // more, so the connect is refused instead of timing out.
  SOCKET gone = Listener(&addr);
  ASSERT_EQ(0, closesocket(gone));
  SOCKET client = NewTcp();
  sockaddr_in any = Loopback(0);
  ASSERT_EQ(0, bind(client, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
  Associate(client, 1);
  OVERLAPPED ov{};
  // The refusal may come in two ways: at once, as WSAECONNREFUSED from the call, or later, as a
  // failed packet with ERROR_CONNECTION_REFUSED. The error codes differ, so each way has its own
  // check.
  if (ConnectEx(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr), nullptr, 0, nullptr, &ov)) {
    FAIL() << "connected to a closed port";
  } else if (WSAGetLastError() == WSA_IO_PENDING) {
    Completion c = Wait();
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(&ov, c.overlapped);
    EXPECT_EQ(static_cast<DWORD>(ERROR_CONNECTION_REFUSED), c.error);
  } else {
    EXPECT_EQ(WSAECONNREFUSED, WSAGetLastError());
  }
  EXPECT_EQ(0, closesocket(client));
}

TEST_F(WinsockTest, AcceptedAndAtOnceResetConnectsThenFailsTheRecvAfterItsBytes) {
  // The reset may come before or after the layer looks at the connect: either way the
  // connect completed, the bytes sent before the reset arrive, and then the reset.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    sockaddr_in addr;
    SOCKET listener = Listener(&addr);
    SOCKET client = NewTcp();
    sockaddr_in any = Loopback(0);
    ASSERT_EQ(0, bind(client, reinterpret_cast<sockaddr*>(&any), sizeof(any)));
    Associate(client, 1);
    OVERLAPPED connectOv{};
    BOOL connected = ConnectEx(client, reinterpret_cast<sockaddr*>(&addr), sizeof(addr), nullptr, 0, nullptr, &connectOv);
    ASSERT_TRUE(connected || WSAGetLastError() == WSA_IO_PENDING) << WSAGetLastError();
    SOCKET server = accept(listener, nullptr, nullptr);
    ASSERT_NE(INVALID_SOCKET, server);
    ASSERT_EQ(3, send(server, "abc", 3, 0));
    // Linger switched on with a time of 0 turns the close into a reset instead of an orderly end
    // of the stream.
    linger abortive = {1, 0};
    ASSERT_EQ(0, setsockopt(server, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&abortive), sizeof(abortive)));
    ASSERT_EQ(0, closesocket(server));
    // The connect's packet is taken only now, after the peer has sent, reset and gone. It must
    // still report success.
    Completion c = Wait();
    EXPECT_EQ(&connectOv, c.overlapped);
    EXPECT_TRUE(c.ok) << c.error;
    char buffer[16] = {};
    WSABUF buf{sizeof(buffer), buffer};
    OVERLAPPED ov{};
    DWORD flags = 0;
    // A return of 0 still queues a packet, so the Wait below is right for both accepted outcomes.
    int posted = WSARecv(client, &buf, 1, nullptr, &flags, &ov, nullptr);
    ASSERT_TRUE(posted == 0 || WSAGetLastError() == WSA_IO_PENDING) << WSAGetLastError();
    c = Wait();
    EXPECT_TRUE(c.ok) << c.error;
    EXPECT_EQ(3u, c.bytes);
    EXPECT_EQ(std::string("abc"), std::string(buffer, 3));
    // ov and buf can be used again because the packet of the first receive has been taken. With
    // the three bytes read, only the reset is left to report.
    posted = WSARecv(client, &buf, 1, nullptr, &flags, &ov, nullptr);
    // A reset already known when the receive is posted fails the call with WSAECONNRESET and
    // queues no packet. One found later comes through the port as ERROR_NETNAME_DELETED.
    if (posted == SOCKET_ERROR && WSAGetLastError() != WSA_IO_PENDING) {
      EXPECT_EQ(WSAECONNRESET, WSAGetLastError());
    } else {
      c = Wait();
      EXPECT_FALSE(c.ok);
      EXPECT_EQ(static_cast<DWORD>(ERROR_NETNAME_DELETED), c.error);
    }
    EXPECT_EQ(0, closesocket(client));
    EXPECT_EQ(0, closesocket(listener));
  }
}

// Every thread of the process on one processor while it lives (the first the process may
// use), so that one thread is often stopped between two steps while another runs: the
// meetings that timing makes rare on many processors become common.
class OneProcessor {
public:
  OneProcessor() {
    if (sched_getaffinity(0, sizeof m_Before, &m_Before) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the lowest processor in the current mask and not simply processor 0, which the process
    // may not be allowed to use. A mask of {2, 3} gives {2}.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &m_Before)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    // Threads started later need no call of their own: on Linux a new thread inherits the mask of
    // the thread that creates it.
    SetAll(one);
  }
  ~OneProcessor() { SetAll(m_Before); }
  // A copy would restore the old mask at its own end, while the first object is still meant to
  // hold the threads together.
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;

private:
  // sched_setaffinity changes a single thread, so this walks /proc/self/task, where each thread of
  // the process has an entry named by its id.
  static void SetAll(const cpu_set_t& set) {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return;
    while (dirent* entry = readdir(tasks)) {
      const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
      // The entries "." and ".." become 0 through atoi and are skipped; an id of 0 would mean the
      // calling thread.
      if (tid > 0) sched_setaffinity(tid, sizeof set, &set);
    }
    closedir(tasks);
  }
  cpu_set_t m_Before;
};

TEST_F(WinsockTest, SendsPostedBackToBackGoOutBeforeAShutdownOrClose) {
  // Lives until the end of the test, so all rounds run with the threads sharing one processor.
  const OneProcessor one;
  // Sends posted one right after another may wait to leave together; a shutdown of the
  // send direction, or a close, that follows them still comes after their bytes. Their
  // completions come in order, also where the reactor sends some and the posting thread
  // the next one itself (many rounds: that meeting depends on timing).
  for (int round = 0; round < 100; ++round) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(std::string(closing ? "closesocket" : "shutdown") + " round " + std::to_string(round));
    SOCKET client;
    SOCKET server;
    ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
    const size_t kBlock = 1024;
    const size_t kBlocks = 16;
    std::vector<char> data(kBlock * kBlocks);
    for (size_t i = 0; i < data.size(); ++i) {
      data[i] = PatternByte(i);
    }
    // Sized once and not resized while sends are pending: the layer holds the addresses of these
    // OVERLAPPEDs and of the bytes in data, and the completions are matched by address.
    std::vector<OVERLAPPED> ovs(kBlocks);
    std::vector<WSABUF> bufs(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
      bufs[i].buf = &data[i * kBlock];
      bufs[i].len = kBlock;
      // A send that is done at once and one left pending are both fine here; each of them owes a
      // packet, so the loop below waits for all 16.
      if (WSASend(client, &bufs[i], 1, nullptr, 0, &ovs[i], nullptr) == SOCKET_ERROR) {
        ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
      }
    }
    if (closing) {
      ASSERT_EQ(0, closesocket(client));
    } else {
      ASSERT_EQ(0, shutdown(client, SD_SEND));
    }
    // The sends must succeed even after closesocket, unlike pending receives, which a close
    // aborts. The i-th packet must belong to the i-th send.
    for (size_t i = 0; i < kBlocks; ++i) {
      Completion c = Wait();
      ASSERT_TRUE(c.ok) << "send " << i << ": " << c.error;
      ASSERT_EQ(&ovs[i], c.overlapped) << "send " << i;
      EXPECT_EQ(kBlock, c.bytes);
    }
    // Nothing has been read up to here, so the completions above rely on the socket buffers taking
    // all 16 KiB without a reader.
    std::vector<char> received;
    char piece[4096];
    for (;;) {
      const int n = recv(server, piece, sizeof(piece), 0);
      ASSERT_GE(n, 0) << WSAGetLastError();
      if (n == 0) {
        break;  // the end of the stream, after every byte
      }
      received.insert(received.end(), piece, piece + n);
    }
    // Compared as a bool so that a failure prints the size received and not thousands of bytes.
    ASSERT_TRUE(data == received) << received.size() << " bytes";
    if (!closing) {
      EXPECT_EQ(0, closesocket(client));
    }
    EXPECT_EQ(0, closesocket(server));
  }
  }
}

TEST_F(WinsockTest, PostedSendsCompleteWholeAndInOrder) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  // 64 KiB on each side against 4 MiB of data: the buffers fill long before the last send, which
  // forces the layer to queue sends.
  int small = 65536;
  int on = 1;
  ASSERT_EQ(0, setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&on), sizeof(on)));
  ASSERT_EQ(0, setsockopt(client, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&small), sizeof(small)));
  ASSERT_EQ(0, setsockopt(server, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&small), sizeof(small)));

  const size_t kBlock = 1024;
  const size_t kBlocks = 4096;  // 4 MiB
  std::vector<char> data(kBlock * kBlocks);
  for (size_t i = 0; i < data.size(); ++i) {
    data[i] = PatternByte(i);
  }
  std::vector<OVERLAPPED> ovs(kBlocks);
  std::vector<WSABUF> bufs(kBlocks);
  // Counts the sends that could not finish in the call. Without at least one, the order of queued
  // sends would not be tested at all.
  size_t pending = 0;
  for (size_t i = 0; i < kBlocks; ++i) {
    bufs[i].buf = &data[i * kBlock];
    bufs[i].len = kBlock;
    if (WSASend(client, &bufs[i], 1, nullptr, 0, &ovs[i], nullptr) == SOCKET_ERROR) {
      ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
      ++pending;
    }
  }
  EXPECT_GT(pending, 0u);  // the peer does not read yet, so the kernel buffer is full

  // The peer reads in small pieces while the packets are checked.
  std::vector<char> received;
  received.reserve(data.size());
  // Until the join only this thread touches received, so it needs no lock. An error or an early
  // end of the stream leaves the loop, and the size check after the join reports it.
  std::thread reader([&] {
    // 700 does not divide 1024, so reads cut across the blocks: a full second piece covers bytes
    // 700 to 1399 and so parts of blocks 0 and 1.
    char piece[700];
    while (received.size() < data.size()) {
      int n = recv(server, piece, sizeof(piece), 0);
      if (n <= 0) {
        break;
      }
      received.insert(received.end(), piece, piece + n);
    }
  });
  for (size_t i = 0; i < kBlocks; ++i) {
    Completion c = Wait();
    ASSERT_TRUE(c.ok) << c.error;
    // Each address must match in turn, so order is checked along with success. The byte count that
    // follows makes sure that a send the kernel took only in part is not reported before its whole
    // block is out.
    ASSERT_EQ(&ovs[i], c.overlapped) << "send " << i << " completed out of order";
    ASSERT_EQ(kBlock, c.bytes);
    ASSERT_EQ(1u, c.key);
  }
  // Must come before received is read here: the completions tell that the bytes were sent, not
  // that the reader has them all.
  reader.join();
  ASSERT_EQ(data.size(), received.size());
  EXPECT_TRUE(data == received);
  EXPECT_EQ(0, closesocket(client));
  EXPECT_EQ(0, closesocket(server));
}

// Takes one receive through three cases: posted before the data, posted after it, and ended by the
// peer's close. The same OVERLAPPED serves all three, which is allowed only because each packet is
// taken before the next post.
TEST_F(WinsockTest, RecvGetsDataThenZeroBytesAtThePeersClose) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  char buffer[1024];
  WSABUF buf{sizeof(buffer), buffer};
  OVERLAPPED ov{};
  DWORD flags = 0;
  int posted = WSARecv(server, &buf, 1, nullptr, &flags, &ov, nullptr);
  ASSERT_TRUE(posted == 0 || WSAGetLastError() == WSA_IO_PENDING);
  ASSERT_EQ(5, send(client, "hello", 5, 0));
  Completion c = Wait();
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(&ov, c.overlapped);
  EXPECT_EQ(3u, c.key);
  ASSERT_EQ(5u, c.bytes);
  EXPECT_EQ(0, std::memcmp(buffer, "hello", 5));

  // A receive posted when the data is already there completes at once, with a packet.
  ASSERT_EQ(3, send(client, "abc", 3, 0));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  u_long available = 0;
  // A send on one socket does not mean the bytes are readable on the other yet. FIONREAD is asked
  // until all three are there, for 10 seconds at most, so that the next receive really finds its
  // data waiting.
  while (available < 3 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(0, ioctlsocket(server, FIONREAD, &available));
  }
  DWORD got = 0;
  EXPECT_EQ(0, WSARecv(server, &buf, 1, &got, &flags, &ov, nullptr));
  // The count comes back twice, from the call itself and again in the packet. Code that handles
  // only packets therefore needs no special case for a receive that finished at once.
  EXPECT_EQ(3u, got);
  c = Wait();
  EXPECT_TRUE(c.ok);
  EXPECT_EQ(3u, c.bytes);

  posted = WSARecv(server, &buf, 1, nullptr, &flags, &ov, nullptr);
  ASSERT_TRUE(posted == 0 || WSAGetLastError() == WSA_IO_PENDING);
  ASSERT_EQ(0, closesocket(client));
  Completion closed = Wait();
  // Key 1 packets would be the client's; it had nothing pending.
  EXPECT_TRUE(closed.ok) << closed.error;
  EXPECT_EQ(&ov, closed.overlapped);
  // An orderly close is a success with 0 bytes, and that is how a reader tells the end of the
  // stream from a reset.
  EXPECT_EQ(0u, closed.bytes);
  EXPECT_EQ(0, closesocket(server));
  EXPECT_FALSE(Wait(0).overlapped);
}

TEST_F(WinsockTest, ResetByThePeerFailsThePendingRecv) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  char buffer[64];
  WSABUF buf{sizeof(buffer), buffer};
  OVERLAPPED ov{};
  DWORD flags = 0;
  // Nothing has been sent, so the receive has to stay pending; the reset then meets a waiting
  // operation.
  ASSERT_EQ(SOCKET_ERROR, WSARecv(server, &buf, 1, nullptr, &flags, &ov, nullptr));
  ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
  linger abortive = {1, 0};
  ASSERT_EQ(0, setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&abortive), sizeof(abortive)));
  ASSERT_EQ(0, closesocket(client));
  Completion c = Wait();
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(&ov, c.overlapped);
  // In a packet the reset is ERROR_NETNAME_DELETED; WSAECONNRESET is the form a direct call
  // returns.
  EXPECT_EQ(static_cast<DWORD>(ERROR_NETNAME_DELETED), c.error);
  EXPECT_EQ(0, closesocket(server));
}

// Closes the socket on which the receives wait, not its peer, so they end as aborted and not as an
// end of the stream.
TEST_F(WinsockTest, ClosesocketAbortsEveryPendingOperation) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  char buffer[2][64];
  WSABUF bufs[2] = {{64, buffer[0]}, {64, buffer[1]}};
  OVERLAPPED ovs[2] = {};
  DWORD flags = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(SOCKET_ERROR, WSARecv(server, &bufs[i], 1, nullptr, &flags, &ovs[i], nullptr));
    ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
  }
  ASSERT_EQ(0, closesocket(server));
  for (int i = 0; i < 2; ++i) {
    Completion c = Wait();
    EXPECT_FALSE(c.ok);
    // The aborted receives are reported in the order in which they were posted.
    EXPECT_EQ(&ovs[i], c.overlapped);
    EXPECT_EQ(3u, c.key);
    EXPECT_EQ(static_cast<DWORD>(ERROR_OPERATION_ABORTED), c.error);
  }
  EXPECT_FALSE(Wait(0).overlapped);  // exactly one packet each
  // The handle is stale now, and stays so.
  EXPECT_EQ(SOCKET_ERROR, closesocket(server));
  EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
  EXPECT_EQ(SOCKET_ERROR, WSARecv(server, &bufs[0], 1, nullptr, &flags, &ovs[0], nullptr));
  EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
  SOCKET next = NewTcp();
  // A new socket must not get the value of the handle just closed, or code still holding the old
  // handle would reach the new socket.
  EXPECT_NE(server, next);
  EXPECT_EQ(0, closesocket(next));
  EXPECT_EQ(0, closesocket(client));
}

// A thread that posted on a socket before finds it closed once another thread closed it,
// and a socket made after it is found as itself.
TEST_F(WinsockTest, APosterSeesASocketClosedByAnotherThread) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  char out[16] = "abc";
  WSABUF sendBuf{3, out};
  OVERLAPPED sendOvs[3] = {};
  // Hands the turn between the threads: 1 means the first send is posted, 2 that this thread has
  // closed the socket, 3 that the second send was tried. The order makes the poster use the handle
  // once before the close and once after it.
  std::atomic<int> step{0};
  std::atomic<int> firstResult{0};
  std::atomic<int> secondError{0};
  std::thread poster([&] {
    DWORD sent = 0;
    const int first = WSASend(client, &sendBuf, 1, &sent, 0, &sendOvs[0], nullptr);
    // The outcome is worked out inside the poster because WSAGetLastError belongs to the calling
    // thread.
    firstResult = first == 0 || WSAGetLastError() == WSA_IO_PENDING ? 1 : -1;
    step = 1;
    while (step.load() != 2) std::this_thread::yield();
    secondError = WSASend(client, &sendBuf, 1, &sent, 0, &sendOvs[1], nullptr) == SOCKET_ERROR ? WSAGetLastError() : 0;
    step = 3;
  });
  while (step.load() != 1) std::this_thread::yield();
  EXPECT_EQ(1, firstResult.load());
  // The first packet is taken before the close, so any packet found after the join could only come
  // from the second post.
  Completion sentOne = Wait();
  EXPECT_TRUE(sentOne.ok);
  EXPECT_EQ(&sendOvs[0], sentOne.overlapped);
  ASSERT_EQ(0, closesocket(client));
  step = 2;
  poster.join();
  EXPECT_EQ(WSAENOTSOCK, secondError.load());
  EXPECT_FALSE(Wait(0).overlapped);  // the refused post made no packet
  // A new socket is itself, for this thread as for any other.
  SOCKET next = NewTcp();
  ASSERT_NE(INVALID_SOCKET, next);
  EXPECT_NE(client, next);
  DWORD sent = 0;
  // The socket was never connected. WSAENOTCONN instead of WSAENOTSOCK shows that the new handle
  // is recognised as a live socket.
  EXPECT_EQ(SOCKET_ERROR, WSASend(next, &sendBuf, 1, &sent, 0, &sendOvs[2], nullptr));
  EXPECT_EQ(WSAENOTCONN, WSAGetLastError());
  EXPECT_EQ(0, closesocket(next));
  EXPECT_EQ(0, closesocket(server));
}

TEST_F(WinsockTest, ClosingAListenerAbortsItsAccept) {
  sockaddr_in addr;
  SOCKET listener = Listener(&addr);
  Associate(listener, 2);
  SOCKET prepared = NewTcp();
  char buffer[64];
  OVERLAPPED ov{};
  // Nobody connects, so the accept can only be pending when the listener is closed.
  ASSERT_FALSE(AcceptEx(listener, prepared, buffer, 0, 32, 32, nullptr, &ov));
  ASSERT_EQ(WSA_IO_PENDING, WSAGetLastError());
  ASSERT_EQ(0, closesocket(listener));
  Completion c = Wait();
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(&ov, c.overlapped);
  EXPECT_EQ(2u, c.key);
  EXPECT_EQ(static_cast<DWORD>(ERROR_OPERATION_ABORTED), c.error);
  // The abort leaves the socket prepared for the accept open; it still has to be closed on its
  // own.
  EXPECT_EQ(0, closesocket(prepared));
}

TEST_F(WinsockTest, LingeringCloseReturnsAtOnceWithUnsentData) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  // Linger on, with a time of ten seconds. It is set once in the host's layout and once in the
  // Windows one, and each form must read back as it was written.
  linger lingering = {1, 10};
  ASSERT_EQ(0, setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&lingering), sizeof(lingering)));
  linger back{};
  int length = sizeof(back);
  ASSERT_EQ(0, getsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&back), &length));
  EXPECT_EQ(1, back.l_onoff);
  EXPECT_EQ(10, back.l_linger);
  // The Windows layout: two u16 fields.
  uint16_t windowsLinger[2] = {1, 10};
  // The length is what tells the two layouts apart: 4 bytes here, against sizeof(linger), which is
  // 8 with the two int fields Linux uses.
  ASSERT_EQ(0, setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(windowsLinger), 4));
  uint16_t windowsBack[2] = {};
  // Set again because getsockopt writes the size it used back into length.
  length = 4;
  ASSERT_EQ(0, getsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(windowsBack), &length));
  EXPECT_EQ(1, windowsBack[0]);
  EXPECT_EQ(10, windowsBack[1]);

  // Fill both kernel buffers: the peer reads nothing, so data stays unsent.
  u_long on = 1;
  // Non-blocking, so that the fill loop ends with WSAEWOULDBLOCK once the buffers are full. A
  // blocking send would never return, since the peer reads nothing.
  ASSERT_EQ(0, ioctlsocket(client, FIONBIO, &on));
  std::vector<char> chunk(65536, 'x');
  int total = 0;
  for (;;) {
    int n = send(client, chunk.data(), static_cast<int>(chunk.size()), 0);
    if (n == SOCKET_ERROR) {
      ASSERT_EQ(WSAEWOULDBLOCK, WSAGetLastError());
      break;
    }
    // A send may take only part of the chunk, so the sum is of what was accepted; the peer must
    // later receive exactly that many bytes.
    total += n;
  }
  ASSERT_GT(total, 0);
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(0, closesocket(client));
  // The peer never reads, so a close that waited for the data would wait for ever.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // The kernel still delivers every byte, then the end of the stream.
  int received = 0;
  // chunk now serves as the read buffer; its contents no longer matter, only the count.
  for (;;) {
    int n = recv(server, chunk.data(), static_cast<int>(chunk.size()), 0);
    ASSERT_GE(n, 0) << WSAGetLastError();
    if (n == 0) {
      break;
    }
    received += n;
  }
  EXPECT_EQ(total, received);
  EXPECT_EQ(0, closesocket(server));
}

TEST_F(WinsockTest, ConnectCloseCyclesLeaveNothingBehind) {
  // Taken after the fixture's set-up, so whatever that holds open is in both counts and cancels
  // out.
  int before = OpenDescriptors();
  for (int i = 0; i < 200; ++i) {
    SOCKET client;
    SOCKET server;
    ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
    char buffer[2][32];
    WSABUF bufs[2] = {{32, buffer[0]}, {32, buffer[1]}};
    OVERLAPPED ovs[2] = {};
    DWORD flags = 0;
    // The results are left unchecked because the outcome depends on timing: the server's receive
    // may see the client's close first or be aborted by its own. What counts is that each cycle
    // yields two packets, both for its own OVERLAPPEDs.
    WSARecv(client, &bufs[0], 1, nullptr, &flags, &ovs[0], nullptr);
    WSARecv(server, &bufs[1], 1, nullptr, &flags, &ovs[1], nullptr);
    ASSERT_EQ(0, closesocket(client));
    ASSERT_EQ(0, closesocket(server));
    for (int k = 0; k < 2; ++k) {
      Completion c = Wait();
      ASSERT_TRUE(c.overlapped == &ovs[0] || c.overlapped == &ovs[1]);
    }
  }
  // The port is emptied first, so that both sockets' operations are over when the descriptors are
  // counted.
  EXPECT_FALSE(Wait(0).overlapped);
  EXPECT_EQ(before, OpenDescriptors());
}

TEST_F(WinsockTest, CleanupClosesOpenSocketsAndAbortsTheirOperations) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  char buffer[32];
  WSABUF buf{32, buffer};
  OVERLAPPED ov{};
  DWORD flags = 0;
  ASSERT_EQ(SOCKET_ERROR, WSARecv(server, &buf, 1, nullptr, &flags, &ov, nullptr));
  ASSERT_EQ(0, WSACleanup());
  // The packet is taken after WSACleanup, so the port has to go on working when the sockets are
  // gone.
  Completion c = Wait();
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(&ov, c.overlapped);
  EXPECT_EQ(static_cast<DWORD>(ERROR_OPERATION_ABORTED), c.error);
  EXPECT_EQ(SOCKET_ERROR, closesocket(client));
  // Between the cleanup and the next start the error is WSANOTINITIALISED, whatever the handle.
  // After the restart the old handle gives WSAENOTSOCK, so starting again brings no socket back.
  EXPECT_EQ(WSANOTINITIALISED, WSAGetLastError());
  WSADATA data;
  ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));  // for TearDown's WSACleanup
  EXPECT_EQ(SOCKET_ERROR, closesocket(server));
  EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
}

TEST_F(WinsockTest, BlockingRecvReturnsWhenAnotherThreadClosesTheSocket) {
  SOCKET client;
  SOCKET server;
  ASSERT_NO_FATAL_FAILURE(ConnectPair(&client, &server));
  std::atomic<int> result{0};
  std::atomic<int> error{0};
  // Result and error are stored by the reader itself, as the last error is kept per thread.
  std::thread reader([&] {
    char buffer[16];
    result = recv(server, buffer, sizeof(buffer), 0);
    error = WSAGetLastError();
  });
  // Nothing makes sure that the reader is already inside recv, so the close may come before or
  // during it. If the close failed to wake a waiting recv, the join would hang.
  ASSERT_EQ(0, closesocket(server));
  reader.join();
  EXPECT_EQ(SOCKET_ERROR, result.load());
  // WSAEINTR when the recv was already waiting, WSAENOTSOCK when it came too late.
  EXPECT_TRUE(error == WSAEINTR || error == WSAENOTSOCK) << error;
  EXPECT_EQ(0, closesocket(client));
}

// A socket closed by another thread while its sends go out: each posted send completes
// exactly once, and only after the layer is done with its buffer (the buffer is freed as
// its packet is taken, as a completion handler would).
TEST_F(WinsockTest, CloseWhileSendsGoOutCompletesEachOnceAfterItsBufferIsRead) {
  struct Block {
    // Must stay the first member: the completion loop casts the OVERLAPPED pointer straight back
    // to Block to free it.
    OVERLAPPED ov{};
    char data[1024];
  };
  for (int round = 0; round < 150; ++round) {
    SOCKET client = INVALID_SOCKET;
    SOCKET server = INVALID_SOCKET;
    ConnectPair(&client, &server);
    std::atomic<int> posted{0};
    std::atomic<bool> stopped{false};
    std::thread sender([&] {
      // At most 2000 blocks of 1024 bytes. The server never reads, so the sends come to wait for
      // room unless the close stops the loop first.
      for (int i = 0; i < 2000; ++i) {
        Block* block = new Block;
        std::memset(block->data, i & 0xFF, sizeof block->data);
        // This WSABUF is gone at the end of the pass, while the bytes it points to live on in the
        // block until the packet is taken.
        WSABUF buf{sizeof block->data, block->data};
        DWORD sent = 0;
        if (WSASend(client, &buf, 1, &sent, 0, &block->ov, nullptr) != 0 && WSAGetLastError() != WSA_IO_PENDING) {
          // A refused send makes no packet, so the block still belongs to this thread. Once a send
          // is accepted, the completion loop owns the block and may free it before WSASend has
          // even returned.
          delete block;
          break;
        }
        ++posted;
      }
      // Set after the last increment of posted, so a reader that sees stopped as true also sees
      // the final count.
      stopped = true;
    });
    int completed = 0;
    // Moves the close through the stream of sends: round 0 closes after 1 completion, round 39
    // after 40, and round 40 after 1 again.
    const int closeAfter = 1 + round % 40;
    bool closed = false;
    // While the sender runs, posted may lag behind completed, because it is raised only after
    // WSASend returns. The comparison therefore decides only once stopped is set.
    while (!stopped || completed < posted) {
      // Only a long wait that found nothing means a lost completion: the sender may stop
      // during a short one.
      const bool waitedLong = stopped;
      // The short wait of 5 ms lets the loop notice a stalled stream and close the socket; the
      // long one gives a late completion ten seconds before it counts as lost.
      Completion c = Wait(waitedLong ? 10000 : 5);
      if (c.overlapped == nullptr) {
        if (!closed) {
          closed = true;  // the sends wait for room: close with them queued
          EXPECT_EQ(0, closesocket(client));
          continue;
        }
        if (waitedLong && completed < posted) {
          ADD_FAILURE() << "a send never completed: " << completed << " of " << posted;
          break;
        }
        continue;
      }
      EXPECT_EQ(1u, c.key);
      // Freed as soon as its packet is taken, so any later use of the buffer by the layer would
      // touch freed memory, and a second packet would free the block twice.
      delete reinterpret_cast<Block*>(c.overlapped);
      if (++completed == closeAfter && !closed) {
        closed = true;
        EXPECT_EQ(0, closesocket(client));
      }
    }
    // posted is final only after the join, and the comparison below needs the final count.
    sender.join();
    if (!closed) {
      EXPECT_EQ(0, closesocket(client));
    }
    EXPECT_EQ(posted.load(), completed) << round;
    EXPECT_EQ(0, closesocket(server));
    Completion extra = Wait(0);
    EXPECT_EQ(nullptr, extra.overlapped) << round;  // nothing completed twice
  }
}

}  // namespace
