// Windows Sockets over BSD sockets. Every socket is an object in one table keyed by its
// SOCKET value; its descriptor is always non-blocking. Blocking calls wait with poll(2);
// overlapped calls try the operation at once and otherwise queue it on the socket, where
// the reactor thread (one epoll set for all sockets) carries it on.
//
// Locks: the layer's lock (table, start count) is never held while a socket's lock is
// taken; a socket's lock is held while its descriptor is used by the reactor or by a
// short call, and while packets are pushed to its port (the port's lock is a leaf). Two
// socket locks are never held together.
//
// Descriptor life: closesocket closes the descriptor under the socket's lock unless a
// call is using it (busy); then it shuts it down to wake a blocking call, and the last
// such call closes it. A sending thread's call never blocks: the close leaves it the send
// queue and the descriptor, and once back it sends what the kernel takes, aborts the rest
// and closes. So a descriptor number is never used after it was closed.
#include "winsock2.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "mstcpip.h"
#include "mswsock.h"
#include "tzp_sync.h"
#include "tzp_winsock_local.h"

namespace tzp {
namespace winsock {
namespace {

// ---- error numbers ------------------------------------------------------------------------

int WsaError(int error) {
  switch (error) {
    case 0: return 0;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case ENOTSOCK: return WSAENOTSOCK;
    case EACCES: return WSAEACCES;
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: return WSAEMFILE;
    case ENFILE: return WSAEMFILE;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EPFNOSUPPORT: return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS: return WSAENOBUFS;
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    case EHOSTDOWN: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

// The error a completion packet carries for a failed operation, as GetLastError reports
// it after GetQueuedCompletionStatus on Windows.
DWORD CompletionError(int error) {
  switch (error) {
    case ECONNRESET:
    case EPIPE:
    case ENETRESET: return ERROR_NETNAME_DELETED;
    case ECONNREFUSED: return ERROR_CONNECTION_REFUSED;
    case ETIMEDOUT: return ERROR_SEM_TIMEOUT;
    case ENETUNREACH: return ERROR_NETWORK_UNREACHABLE;
    case EHOSTUNREACH:
    case EHOSTDOWN: return ERROR_HOST_UNREACHABLE;
    case ECONNABORTED: return ERROR_CONNECTION_ABORTED;
    default: return static_cast<DWORD>(WsaError(error));
  }
}

int Fail(int wsaError) {
  WSASetLastError(wsaError);
  return SOCKET_ERROR;
}

int FailErrno(int error) { return Fail(WsaError(error)); }

// ---- sockets ------------------------------------------------------------------------------

enum class OpKind { Send, Recv, Connect, Accept };

// The buffers of an operation: the first few held in place (an operation usually has one),
// so that posting one costs no allocation beyond the operation itself.
class IoList {
public:
  size_t size() const { return m_Size; }
  iovec* data() { return m_Heap.empty() ? m_Inline : m_Heap.data(); }
  const iovec* data() const { return m_Heap.empty() ? m_Inline : m_Heap.data(); }
  iovec& operator[](size_t i) { return data()[i]; }
  const iovec* begin() const { return data(); }
  const iovec* end() const { return data() + m_Size; }
  void push_back(const iovec& v) {
    if (m_Heap.empty() && m_Size < kInline) {
      m_Inline[m_Size++] = v;
      return;
    }
    if (m_Heap.empty()) {
      m_Heap.assign(m_Inline, m_Inline + m_Size);
    }
    m_Heap.push_back(v);
    ++m_Size;
  }

private:
  static const size_t kInline = 2;
  iovec m_Inline[kInline] = {};
  std::vector<iovec> m_Heap;
  size_t m_Size = 0;
};

// Operations come and go with every overlapped call, often made on one thread (the one
// that posts) and given back on another (the one that completes them). Each thread keeps
// a few spare ones and trades them with the others in runs, so that a post and its
// completion cost no trip through the heap's locks. A sanitizer build takes every
// operation from the heap, where use after release is seen.
#if defined(__SANITIZE_ADDRESS__)
#define TZP_OP_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TZP_OP_POOL 0
#endif
#endif
#ifndef TZP_OP_POOL
#define TZP_OP_POOL 1
#endif

class OpPool {
public:
  static void* Take(size_t size);
  static void Give(void* block);

private:
  struct Spare {
    Spare* next;
  };
  // A run of spare blocks, linked through their first word.
  struct Run {
    Spare* head = nullptr;
    size_t count = 0;
  };
  static const size_t kRun = 32;
  struct Shared {
    std::mutex mutex;
    std::vector<Run> runs;  // full runs given up by threads with too many
  };
  // The calling thread's spares. Plain data, so that it stays usable while the thread's
  // other objects are destroyed; the reaper hands the spares on when the thread ends, and
  // what is given back after that goes to the heap.
  struct Local {
    Spare* head;
    size_t count;
    bool ended;
  };
  struct Reaper {
    bool armed = false;
    ~Reaper();
  };
  static Shared& Common() {
    static Shared* shared = new Shared;  // never destroyed: threads may end after exit
    return *shared;
  }
  static void Hand(Run run);
  static thread_local Local t_Local;
  static thread_local Reaper t_Reaper;
};

struct Op {
  static void* operator new(size_t size) { return OpPool::Take(size); }
  static void operator delete(void* block) { OpPool::Give(block); }

  OpKind kind;
  LPOVERLAPPED overlapped = nullptr;
  IoList iov;              // what is left to send, or where to receive
  size_t next = 0;         // first iovec not yet fully sent
  DWORD done = 0;          // bytes transferred so far
  bool zeroLength = false; // a receive into no bytes: completes when data is there
  // AcceptEx
  SOCKET acceptSocket = INVALID_SOCKET;
  char* buffer = nullptr;
  DWORD localLength = 0;
  DWORD remoteLength = 0;
};

thread_local OpPool::Local OpPool::t_Local = {nullptr, 0, false};
thread_local OpPool::Reaper OpPool::t_Reaper;

void OpPool::Hand(Run run) {
  if (run.head == nullptr) {
    return;
  }
  Shared& shared = Common();
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.runs.push_back(run);
}

void* OpPool::Take(size_t size) {
  Local& local = t_Local;
  if (!TZP_OP_POOL || size != sizeof(Op) || local.ended) {
    return ::operator new(size);
  }
  if (local.head == nullptr) {
    t_Reaper.armed = true;  // registers the thread's reaper
    Shared& shared = Common();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.runs.empty()) {
      local.head = shared.runs.back().head;
      local.count = shared.runs.back().count;
      shared.runs.pop_back();
    }
  }
  if (local.head == nullptr) {
    return ::operator new(size);
  }
  Spare* block = local.head;
  local.head = block->next;
  --local.count;
  return block;
}

void OpPool::Give(void* block) {
  if (block == nullptr) {
    return;
  }
  Local& local = t_Local;
  if (!TZP_OP_POOL || local.ended) {
    ::operator delete(block);
    return;
  }
  if (local.count >= 2 * kRun) {
    // Too many here: the older half goes to the threads that run short.
    Spare** tail = &local.head;
    for (size_t i = 0; i < kRun; ++i) {
      tail = &(*tail)->next;
    }
    Run run;
    run.head = *tail;
    run.count = local.count - kRun;
    *tail = nullptr;
    local.count = kRun;
    Hand(run);
  } else if (local.count == 0) {
    t_Reaper.armed = true;
  }
  Spare* spare = static_cast<Spare*>(block);
  spare->next = local.head;
  local.head = spare;
  ++local.count;
}

OpPool::Reaper::~Reaper() {
  Local& local = t_Local;
  local.ended = true;
  Run run;
  run.head = local.head;
  run.count = local.count;
  local.head = nullptr;
  local.count = 0;
  Hand(run);
}

struct Sock {
  SOCKET id = INVALID_SOCKET;
  int fd = -1;
  int family = AF_INET;
  int type = SOCK_STREAM;
  std::mutex mutex;
  std::atomic<bool> closed{false};
  int busy = 0;  // calls using fd outside the lock (a sending thread's among them)
  bool nonBlocking = false;
  bool bound = false;
  bool listening = false;
  bool connected = false;
  std::atomic<bool> acceptPending{false};  // named as the accept socket of a pending AcceptEx
  bool watched = false;
  uint32_t watchedEvents = 0;
  DWORD recvTimeout = 0;  // milliseconds, 0: no limit
  DWORD sendTimeout = 0;
  bool lingerOn = false;
  int lingerSeconds = 0;
  std::shared_ptr<PortQueue> port;
  ULONG_PTR key = 0;
  Op* connect = nullptr;
  std::deque<Op*> sends;
  std::deque<Op*> recvs;
  std::deque<Op*> accepts;
  // Stream bytes read ahead for overlapped receives and not handed out yet: one read per
  // readiness takes all that is there, and the receives posted after it are served from
  // here without a system call. What ended the stream follows the bytes.
  std::unique_ptr<char[]> inbox;
  size_t inboxAt = 0;      // first byte not handed out
  size_t inboxLength = 0;  // bytes held
  bool inboxEnd = false;   // the peer closed the stream after them
  int inboxError = 0;      // errno that ends the stream after them (0: none)
  int heldError = 0;       // a reset seen as the connect completed: reported after the data
  // The last read found the stream empty: the socket stays watched for input until the
  // next receive, so that posting it costs no change of the epoll set.
  bool drained = false;
  // A thread is sending the queue's bytes with the lock released; sends posted meanwhile
  // join the queue and go out with its next call.
  bool sending = false;
  // When a send last went out from the posting thread. A send posted soon after it is
  // queued for the reactor instead, so that a stream of sends leaves in few calls.
  std::chrono::steady_clock::time_point lastDirect{};
  // A shutdown of the send direction asked for while sends were queued: done once they
  // have gone out (-1: none).
  int shutdownAfterSends = -1;
  size_t Held() const { return inboxLength - inboxAt; }

  ~Sock() {
    delete connect;
    for (Op* op : sends) delete op;
    for (Op* op : recvs) delete op;
    for (Op* op : accepts) delete op;
    if (fd >= 0) {
      ::close(fd);
    }
  }
};
using SockPtr = std::shared_ptr<Sock>;

struct Layer {
  std::shared_mutex mutex;  // shared by the lookups of every call, exclusive for changes
  int started = 0;
  std::unordered_map<SOCKET, SockPtr> sockets;
  SOCKET next = 0x2000000;
  int epollFd = -1;
  int wakeFd = -1;
  uint64_t generation = 0;  // counts the starts of the epoll set
  std::thread reactor;

  ~Layer();
};

Layer& TheLayer() {
  static Layer layer;
  return layer;
}

bool Started() {
  Layer& layer = TheLayer();
  std::shared_lock<std::shared_mutex> lock(layer.mutex);
  return layer.started > 0;
}

SockPtr Find(SOCKET id) {
  Layer& layer = TheLayer();
  std::shared_lock<std::shared_mutex> lock(layer.mutex);
  auto it = layer.sockets.find(id);
  return it != layer.sockets.end() ? it->second : nullptr;
}

// Registers a descriptor as a new socket; INVALID_SOCKET (WSANOTINITIALISED) when the
// layer is not started, and the descriptor is closed then.
SOCKET AddSocket(int fd, int family, int type) {
  auto sock = std::make_shared<Sock>();
  sock->fd = fd;
  sock->family = family;
  sock->type = type;
  Layer& layer = TheLayer();
  std::lock_guard<std::shared_mutex> lock(layer.mutex);
  if (layer.started == 0) {
    sock->fd = -1;
    ::close(fd);
    WSASetLastError(WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  SOCKET id;
  do {
    id = layer.next;
    layer.next += 4;
    if (layer.next >= 0x7FFFFFF0u) {
      layer.next = 0x2000000;
    }
  } while (layer.sockets.count(id) != 0);
  sock->id = id;
  layer.sockets.emplace(id, std::move(sock));
  return id;
}

// Looks a socket up for a call: null with WSANOTINITIALISED / WSAENOTSOCK set.
SockPtr Lookup(SOCKET id) {
  Layer& layer = TheLayer();
  std::shared_lock<std::shared_mutex> lock(layer.mutex);
  if (layer.started == 0) {
    WSASetLastError(WSANOTINITIALISED);
    return nullptr;
  }
  auto it = layer.sockets.find(id);
  if (it == layer.sockets.end()) {
    WSASetLastError(WSAENOTSOCK);
    return nullptr;
  }
  return it->second;
}

// Lookup for the overlapped calls, made once per operation: each thread remembers the
// sockets it posted on recently, one slot per id (ids step by 4, so the sockets alive
// together rarely share a slot), without keeping them alive. A remembered socket counts
// only while it lives and is not closed; a closed socket is out of the table before its
// close returns, so its id is never found through here once it is closed, nor when a
// later socket is given the same id.
thread_local bool t_RecentSocksGone = false;  // plain data: readable after the thread's objects went
struct RecentSocks {
  static const SOCKET kSize = 64;
  SOCKET ids[kSize];
  std::weak_ptr<Sock> socks[kSize];
  RecentSocks() {
    for (SOCKET& id : ids) {
      id = INVALID_SOCKET;
    }
  }
  ~RecentSocks() { t_RecentSocksGone = true; }
};
thread_local RecentSocks t_RecentSocks;

SockPtr LookupPosting(SOCKET id) {
  if (t_RecentSocksGone) {
    return Lookup(id);  // a call from a destructor at the thread's end
  }
  RecentSocks& recent = t_RecentSocks;
  const SOCKET slot = (id >> 2) % RecentSocks::kSize;
  if (recent.ids[slot] == id) {
    SockPtr sock = recent.socks[slot].lock();
    if (sock && !sock->closed) {
      return sock;
    }
  }
  SockPtr sock = Lookup(id);
  if (sock) {
    recent.ids[slot] = id;
    recent.socks[slot] = sock;
  } else if (recent.ids[slot] == id) {
    recent.ids[slot] = INVALID_SOCKET;
    recent.socks[slot].reset();
  }
  return sock;
}

// ---- completions --------------------------------------------------------------------------

// The packets a thread completes while it serves a socket, handed to their port together
// (one lock and at most one wake-up for the lot) when it is done or is about to make a
// system call. Packets of one port keep their order.
struct Batch {
  std::shared_ptr<PortQueue> port;
  std::vector<Packet> packets;

  void Flush() {
    if (packets.size() == 1) {
      port->PushOwn(packets[0]);  // kept for this thread when it runs on that port
      packets.clear();
    } else if (!packets.empty()) {
      port->Push(packets.data(), packets.size());
      packets.clear();
    }
  }
};
thread_local Batch* t_Batch = nullptr;

// Collects the completions of the calling thread for as long as it lives.
class BatchScope {
public:
  BatchScope() : m_Outer(t_Batch) {
    if (m_Outer == nullptr) {
      t_Batch = &m_Batch;
    }
  }
  ~BatchScope() {
    if (m_Outer == nullptr) {
      t_Batch = nullptr;
      m_Batch.Flush();
    }
  }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

private:
  Batch* m_Outer;
  Batch m_Batch;
};

void FlushBatch() {
  if (t_Batch != nullptr) {
    t_Batch->Flush();
  }
}

void Complete(const std::shared_ptr<PortQueue>& port, ULONG_PTR key, Op* op, DWORD error) {
  if (op->kind == OpKind::Accept && error != 0) {
    if (SockPtr target = Find(op->acceptSocket)) {
      target->acceptPending = false;  // free for another AcceptEx
    }
  }
  LPOVERLAPPED overlapped = op->overlapped;
  DWORD bytes = op->done;
  delete op;
  overlapped->Internal = error;
  overlapped->InternalHigh = bytes;
  if (port) {
    Packet packet;
    packet.bytes = bytes;
    packet.key = key;
    packet.overlapped = overlapped;
    packet.error = error;
    if (Batch* batch = t_Batch) {
      if (batch->port != port) {
        batch->Flush();
        batch->port = port;
      }
      batch->packets.push_back(packet);
    } else {
      port->PushOwn(packet);
    }
  } else if (overlapped->hEvent != nullptr) {
    SetEvent(overlapped->hEvent);
  }
}

void Complete(Sock& sock, Op* op, DWORD error) { Complete(sock.port, sock.key, op, error); }

// Interest in the epoll set, from what is pending. False when epoll refused it. A stream
// found empty stays watched for input between its receives, so that posting the next one
// costs no call; input arriving then only clears drained.
bool Rewatch(Sock& sock) {
  uint32_t want = 0;
  if (!sock.recvs.empty() || !sock.accepts.empty() || (sock.drained && sock.Held() == 0)) {
    want |= EPOLLIN;
  }
  if ((!sock.sends.empty() && !sock.sending) || sock.connect != nullptr) {
    want |= EPOLLOUT;
  }
  int epollFd = TheLayer().epollFd;
  if (want == 0) {
    if (sock.watched) {
      epoll_ctl(epollFd, EPOLL_CTL_DEL, sock.fd, nullptr);
      sock.watched = false;
      sock.watchedEvents = 0;
    }
    return true;
  }
  if (sock.watched && want == sock.watchedEvents) {
    return true;
  }
  epoll_event event{};
  event.events = want;
  event.data.u64 = sock.id;
  if (epoll_ctl(epollFd, sock.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, sock.fd, &event) != 0) {
    sock.drained = false;
    return false;
  }
  sock.watched = true;
  sock.watchedEvents = want;
  return true;
}

// A stream socket connected by a non-blocking connect() is noticed here.
bool IsConnected(Sock& sock) {
  if (!sock.connected && sock.type == SOCK_STREAM) {
    sockaddr_storage peer;
    socklen_t length = sizeof(peer);
    sock.connected = getpeername(sock.fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
  }
  return sock.connected || sock.type != SOCK_STREAM;
}

// 1: every byte sent; 0: the kernel buffer is full; -1: failed (errno).
int PushSend(Sock& sock, Op* op) {
  while (op->next < op->iov.size()) {
    msghdr message{};
    message.msg_iov = &op->iov[op->next];
    message.msg_iovlen = std::min<size_t>(op->iov.size() - op->next, IOV_MAX);
    ssize_t n = ::sendmsg(sock.fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
    op->done += static_cast<DWORD>(n);
    size_t left = static_cast<size_t>(n);
    while (left > 0) {
      iovec& v = op->iov[op->next];
      size_t take = std::min(left, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + take;
      v.iov_len -= take;
      left -= take;
      if (v.iov_len == 0) {
        ++op->next;
      }
    }
  }
  return 1;
}

// Read-ahead of a stream socket's inbox (64 KiB, one receive window's worth on loopback).
const size_t kInbox = 64 * 1024;

// Copies up to length held bytes to out; the number copied.
size_t TakeHeld(Sock& sock, char* out, size_t length, bool consume) {
  const size_t n = std::min(length, sock.Held());
  if (n > 0) {
    std::memcpy(out, sock.inbox.get() + sock.inboxAt, n);
  }
  if (consume) {
    sock.inboxAt += n;
  }
  return n;
}

// Fills the empty inbox with all the stream holds now (up to its size), noting how the
// stream ended when it did.
void FillInbox(Sock& sock) {
  if (!sock.inbox) {
    sock.inbox.reset(new char[kInbox]);
  }
  sock.inboxAt = 0;
  sock.inboxLength = 0;
  while (sock.inboxLength < kInbox && !sock.inboxEnd && sock.inboxError == 0) {
    const size_t room = kInbox - sock.inboxLength;
    const ssize_t n = ::recv(sock.fd, sock.inbox.get() + sock.inboxLength, room, MSG_DONTWAIT);
    if (n > 0) {
      sock.inboxLength += static_cast<size_t>(n);
      if (static_cast<size_t>(n) < room) {
        // A short read took what there was: more input, or the end, wakes the reactor.
        sock.drained = true;
        return;
      }
    } else if (n == 0) {
      // A reset noticed while the connect completed ends the stream as an error.
      if (sock.heldError != 0) {
        sock.inboxError = sock.heldError;
      } else {
        sock.inboxEnd = true;
      }
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      sock.drained = true;
      return;
    } else {
      sock.inboxError = errno;
    }
  }
}

// A stream receive from the inbox, filled first when it is empty. As PullRecv.
int PullStream(Sock& sock, Op* op) {
  if (sock.Held() == 0 && !sock.inboxEnd && sock.inboxError == 0) {
    FillInbox(sock);
  }
  if (sock.Held() > 0) {
    op->done = 0;
    for (const iovec& v : op->iov) {
      const size_t n = TakeHeld(sock, static_cast<char*>(v.iov_base), v.iov_len, true);
      op->done += static_cast<DWORD>(n);
      if (n < v.iov_len) {
        break;
      }
    }
    return 1;  // a zero-length receive completes with the bytes still held
  }
  if (sock.inboxError != 0) {
    errno = sock.inboxError;
    return -1;
  }
  if (sock.inboxEnd) {
    op->done = 0;
    return 1;
  }
  return 0;
}

// 1: completed (op->done bytes, 0 at the peer's close); 0: nothing there; -1: failed.
int PullRecv(Sock& sock, Op* op) {
  if (sock.type == SOCK_STREAM) {
    return PullStream(sock, op);
  }
  for (;;) {
    ssize_t n;
    if (op->zeroLength) {
      char probe;
      n = ::recv(sock.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n > 0) {
        n = 0;
      }
    } else {
      msghdr message{};
      message.msg_iov = op->iov.data();
      message.msg_iovlen = std::min<size_t>(op->iov.size(), IOV_MAX);
      n = ::recvmsg(sock.fd, &message, MSG_DONTWAIT);
    }
    if (n >= 0) {
      op->done = static_cast<DWORD>(n);
      return 1;
    }
    if (errno == EINTR) {
      continue;
    }
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  }
}

// 1: connected; 0: still connecting; -1: failed (errno).
int CheckConnect(Sock& sock) {
  int error = 0;
  socklen_t length = sizeof(error);
  if (getsockopt(sock.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
    return -1;
  }
  if (error == ECONNRESET || error == EPIPE) {
    // The peer accepted and at once reset: the connect did complete. The reset ends the
    // stream after the bytes that came before it.
    sock.heldError = error;
    return 1;
  }
  if (error != 0) {
    errno = error;
    return -1;
  }
  sockaddr_storage peer;
  socklen_t peerLength = sizeof(peer);
  if (getpeername(sock.fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
    return errno == ENOTCONN ? 0 : -1;
  }
  return 1;
}

struct Accepted {
  Op* op;
  int fd;
  sockaddr_storage remote;
  socklen_t remoteLength;
};

// 1: a connection in *out; 0: none waiting; -1: failed (errno).
int TakeConnection(Sock& listener, Accepted* out) {
  for (;;) {
    out->remoteLength = sizeof(out->remote);
    int fd = accept4(listener.fd, reinterpret_cast<sockaddr*>(&out->remote), &out->remoteLength,
                     SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      out->fd = fd;
      return 1;
    }
    switch (errno) {
      case EAGAIN:
        return 0;
      // A connection that went away before it was taken, or a passing network error:
      // look for the next one.
      case EINTR:
      case ECONNABORTED:
      case EPROTO:
      case ENETDOWN:
      case ENOPROTOOPT:
      case EHOSTDOWN:
      case ENONET:
      case EHOSTUNREACH:
      case ENETUNREACH:
        continue;
      default:
        return -1;
    }
  }
}

void ApplyLinger(Sock& sock) {
  // Only an abortive close reaches the kernel; see winsock2.h.
  linger value{};
  value.l_onoff = (sock.lingerOn && sock.lingerSeconds == 0) ? 1 : 0;
  value.l_linger = 0;
  setsockopt(sock.fd, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
}

void WriteAddressBlock(char* block, DWORD blockLength, const sockaddr_storage& address, socklen_t length) {
  std::memset(block, 0, blockLength);
  size_t skip = (4 - reinterpret_cast<uintptr_t>(block) % 4) % 4;
  if (skip + length <= blockLength) {
    std::memcpy(block + skip, &address, length);
  }
}

// Moves an accepted connection onto the accept socket of its operation and completes the
// operation on the listener's port. Runs without any socket lock held.
void FinishAccept(const std::shared_ptr<PortQueue>& port, ULONG_PTR key, Accepted& accepted) {
  Op* op = accepted.op;
  SockPtr target = Find(op->acceptSocket);
  if (!target) {
    ::close(accepted.fd);
    Complete(port, key, op, ERROR_OPERATION_ABORTED);
    return;
  }
  std::lock_guard<std::mutex> lock(target->mutex);
  target->acceptPending = false;
  if (target->closed) {
    ::close(accepted.fd);
    Complete(port, key, op, ERROR_OPERATION_ABORTED);
    return;
  }
  if (target->fd >= 0) {
    ::close(target->fd);
  }
  target->fd = accepted.fd;
  target->bound = true;
  target->connected = true;
  ApplyLinger(*target);
  sockaddr_storage local{};
  socklen_t localLength = sizeof(local);
  getsockname(accepted.fd, reinterpret_cast<sockaddr*>(&local), &localLength);
  WriteAddressBlock(op->buffer, op->localLength, local, localLength);
  WriteAddressBlock(op->buffer + op->localLength, op->remoteLength, accepted.remote, accepted.remoteLength);
  Complete(port, key, op, 0);
}

void ServeAccepts(Sock& sock, std::vector<Accepted>* accepted) {
  while (!sock.accepts.empty()) {
    Accepted one{};
    int result = TakeConnection(sock, &one);
    if (result == 0) {
      return;
    }
    Op* op = sock.accepts.front();
    sock.accepts.pop_front();
    if (result < 0) {
      Complete(sock, op, CompletionError(errno));
      continue;
    }
    one.op = op;
    accepted->push_back(one);
  }
}

void ServeRecvs(Sock& sock) {
  while (!sock.recvs.empty()) {
    Op* op = sock.recvs.front();
    int result = PullRecv(sock, op);
    if (result == 0) {
      return;
    }
    sock.recvs.pop_front();
    Complete(sock, op, result > 0 ? 0 : CompletionError(errno));
  }
}

void ServeConnect(Sock& sock) {
  if (sock.connect == nullptr) {
    return;
  }
  int result = CheckConnect(sock);
  if (result == 0) {
    return;
  }
  Op* op = sock.connect;
  sock.connect = nullptr;
  if (result < 0) {
    Complete(sock, op, CompletionError(errno));
    return;
  }
  sock.connected = true;
  if (op->next < op->iov.size()) {
    sock.sends.push_front(op);  // its data goes first; the connect completes when it is sent
  } else {
    Complete(sock, op, 0);
  }
}

// Send calls gather the bytes of up to this many buffers of the queued operations.
const size_t kGather = 64;
// A stream send posted within this time of the last one that the posting thread sent
// itself waits for the reactor (see Sock::lastDirect).
const std::chrono::microseconds kCork(20);

// Moves n sent bytes through op's buffers; true when op has no byte left to send.
bool Advance(Op* op, size_t& n) {
  while (op->next < op->iov.size()) {
    iovec& v = op->iov[op->next];
    const size_t take = std::min(n, v.iov_len);
    v.iov_base = static_cast<char*>(v.iov_base) + take;
    v.iov_len -= take;
    op->done += static_cast<DWORD>(take);
    n -= take;
    if (v.iov_len > 0) {
      return false;
    }
    ++op->next;
  }
  return true;
}

void SendQueuedNow(Sock& sock);

// Sends the queued operations' bytes in order, those of several operations in one call,
// with the socket's lock released around each call; sends queued meanwhile go with the
// next call. The caller holds the lock and has set sending, which this clears. own: the
// caller's operation, when it is in the queue. 1: own completed here (*ownDone bytes);
// 0: own is pending (or there is none); -1: own failed before any byte went and was taken
// out of the queue (errno), the caller fails the call with it.
int FlushSends(Sock& sock, std::unique_lock<std::mutex>& lock, Op* own, DWORD* ownDone) {
  int result = 0;
  int failure = 0;
  for (;;) {
    while (!sock.sends.empty()) {
      Op* front = sock.sends.front();
      size_t none = 0;
      if (!Advance(front, none)) {
        break;
      }
      sock.sends.pop_front();  // nothing left to send: a zero-byte send
      if (front == own) {
        result = 1;
        *ownDone = front->done;
        own = nullptr;  // gone once completed: its address may come back for another
      }
      Complete(sock, front, 0);
    }
    if (sock.sends.empty() || sock.closed) {
      break;
    }
    iovec iov[kGather];
    size_t count = 0;
    for (Op* op : sock.sends) {
      for (size_t i = op->next; i < op->iov.size() && count < kGather; ++i) {
        iov[count++] = op->iov[i];
      }
      if (count == kGather) {
        break;
      }
    }
    const int fd = sock.fd;
    FlushBatch();  // what completed so far is not held back by the call
    ++sock.busy;  // the descriptor stays open while the lock is released
    lock.unlock();
    msghdr message{};
    message.msg_iov = iov;
    message.msg_iovlen = count;
    ssize_t n;
    do {
      n = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    const int error = errno;
    lock.lock();
    --sock.busy;
    if (sock.closed) {
      // closesocket left the queue to this thread, whose call was reading its buffers.
      // What the call sent whole completes; then, as the close does when no thread sends,
      // what the kernel takes now goes out and the rest completes as aborted.
      size_t sent = n > 0 ? static_cast<size_t>(n) : 0;
      while (!sock.sends.empty()) {
        Op* front = sock.sends.front();
        if (!Advance(front, sent)) {
          break;
        }
        sock.sends.pop_front();
        if (front == own) {
          result = 1;
          *ownDone = front->done;
        }
        Complete(sock, front, 0);
      }
      own = nullptr;  // from here on it completes like any other operation
      if (sock.busy == 0 && sock.fd >= 0) {
        SendQueuedNow(sock);
      }
      while (!sock.sends.empty()) {
        Op* front = sock.sends.front();
        sock.sends.pop_front();
        Complete(sock, front, ERROR_OPERATION_ABORTED);
      }
      if (sock.busy == 0 && sock.fd >= 0) {
        ::close(sock.fd);
        sock.fd = -1;
      }
      break;
    }
    if (n < 0) {
      if (error == EAGAIN || error == EWOULDBLOCK) {
        break;  // the reactor sends the rest once there is room
      }
      if (own != nullptr && sock.sends.front() == own && own->done == 0) {
        sock.sends.pop_front();
        result = -1;
        failure = error;
      }
      while (!sock.sends.empty()) {
        Op* op = sock.sends.front();
        sock.sends.pop_front();
        Complete(sock, op, CompletionError(error));
      }
      break;
    }
    size_t left = static_cast<size_t>(n);
    while (!sock.sends.empty()) {
      Op* front = sock.sends.front();
      if (!Advance(front, left)) {
        break;
      }
      sock.sends.pop_front();
      if (front == own) {
        result = 1;
        *ownDone = front->done;
        own = nullptr;  // gone once completed: its address may come back for another
      }
      Complete(sock, front, 0);
    }
  }
  sock.sending = false;
  if (!sock.closed && sock.sends.empty() && sock.shutdownAfterSends >= 0 && sock.fd >= 0) {
    ::shutdown(sock.fd, sock.shutdownAfterSends);
    sock.shutdownAfterSends = -1;
  }
  if (!sock.closed) {
    Rewatch(sock);
  }
  if (result == -1) {
    errno = failure;
  }
  return result;
}

// Under the lock, with no thread sending: sends what the queue holds as far as the kernel
// takes it now, without waiting; the operations sent whole complete. A short call, made
// where the lock must stay (a close, a shutdown).
void SendQueuedNow(Sock& sock) {
  while (!sock.sends.empty() && sock.fd >= 0 && sock.connect == nullptr) {
    iovec iov[kGather];
    size_t count = 0;
    for (Op* op : sock.sends) {
      for (size_t i = op->next; i < op->iov.size() && count < kGather; ++i) {
        iov[count++] = op->iov[i];
      }
      if (count == kGather) {
        break;
      }
    }
    ssize_t n = 0;
    if (count > 0) {
      msghdr message{};
      message.msg_iov = iov;
      message.msg_iovlen = count;
      do {
        n = ::sendmsg(sock.fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        return;  // no room (or failed): what is left is handled by the caller
      }
    }
    size_t left = static_cast<size_t>(n);
    while (!sock.sends.empty()) {
      Op* front = sock.sends.front();
      if (!Advance(front, left)) {
        break;
      }
      sock.sends.pop_front();
      Complete(sock, front, 0);
    }
  }
}

// The reactor's part: sends what waited for room.
void ServeSends(Sock& sock, std::unique_lock<std::mutex>& lock) {
  if (sock.sends.empty() || sock.sending || sock.connect != nullptr) {
    return;
  }
  sock.sending = true;
  FlushSends(sock, lock, nullptr, nullptr);
}

void Serve(const SockPtr& sock, uint32_t events) {
  BatchScope batch;
  std::vector<Accepted> accepted;
  std::shared_ptr<PortQueue> port;
  ULONG_PTR key;
  {
    std::unique_lock<std::mutex> lock(sock->mutex);
    if (sock->closed) {
      return;
    }
    port = sock->port;
    key = sock->key;
    if (events & (EPOLLIN | EPOLLERR | EPOLLHUP)) {
      sock->drained = false;  // there is input (or an end) to read now
      ServeAccepts(*sock, &accepted);
      ServeRecvs(*sock);
    }
    if (events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) {
      ServeConnect(*sock);
      ServeSends(*sock, lock);
    }
    if (!sock->closed) {
      Rewatch(*sock);
    }
    // Handed over before the lock is left: a thread that posts on the socket next and
    // completes at once must find these ahead of its own packet in the queue.
    FlushBatch();
  }
  for (Accepted& one : accepted) {
    FinishAccept(port, key, one);
  }
}

// After it has served something the reactor keeps looking (without sleeping) for this
// long: a stream's next bytes often come within it, and a thread woken from epoll_wait
// costs more than the look. Kept short: a longer look takes a processor from the threads
// that make the answer, and the round trip grows.
const std::chrono::microseconds kReactorWatch(10);

std::atomic<bool> g_ReactorStop{false};
std::atomic<int> g_ReactorWord{0};  // changed to call the reactor back
std::atomic<bool> g_ReactorParked{false};
const std::chrono::milliseconds kReactorPause(1);
const std::chrono::milliseconds kReactorPauseMost(128);

void ReactorLoop(int epollFd) {
  epoll_event events[64];
  auto watchUntil = std::chrono::steady_clock::time_point::min();
  std::chrono::milliseconds pause = kReactorPause;
  for (;;) {
    bool watching = std::chrono::steady_clock::now() < watchUntil;
    if (!watching && g_PollersWaiting.load() > 0) {
      // A port's thread waits on the sockets itself: it is woken by their input and serves
      // it, so the reactor stands aside and looks again a little later, in case that
      // thread then stays away (in a long handler) while others' input waits. The look
      // comes within a millisecond while ports' threads come and go, and ever later while
      // nothing happens (an idle process is not woken a thousand times a second); a thread
      // leaving a long wait wakes the reactor, which looks often again from then on.
      if (g_ReactorStop.load()) {
        return;
      }
      const uint64_t activity = g_PollActivity.load();
      const int seen = g_ReactorWord.load();
      g_ReactorParked.store(true);
      if (g_PollersWaiting.load() > 0 && !g_ReactorStop.load()) {
        const long ns = static_cast<long>(pause.count()) * 1000000L;
        timespec at{ns / 1000000000L, ns % 1000000000L};
        syscall(SYS_futex, reinterpret_cast<int*>(&g_ReactorWord), FUTEX_WAIT_PRIVATE, seen, &at, nullptr, 0);
      }
      g_ReactorParked.store(false);
      const bool called = g_ReactorWord.load() != seen;
      pause = called || g_PollActivity.load() != activity ? kReactorPause : std::min(pause * 2, kReactorPauseMost);
      continue;
    }
    int n = epoll_wait(epollFd, events, 64, watching ? 0 : -1);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    if (n == 0) {
      continue;
    }
    watchUntil = std::chrono::steady_clock::now() + kReactorWatch;
    bool stop = false;
    BatchScope batch;  // the completions of every socket served in this round
    for (int i = 0; i < n; ++i) {
      if (events[i].data.u64 == 0) {
        stop = true;
        continue;
      }
      if (SockPtr sock = Find(static_cast<SOCKET>(events[i].data.u64))) {
        Serve(sock, events[i].events);
      }
    }
    if (stop) {
      return;
    }
  }
}

// Closes a socket taken out of the table: pending operations complete as aborted.
void CloseSock(const SockPtr& sock) {
  std::lock_guard<std::mutex> lock(sock->mutex);
  if (sock->closed.exchange(true)) {
    return;
  }
  if (sock->watched) {
    epoll_ctl(TheLayer().epollFd, EPOLL_CTL_DEL, sock->fd, nullptr);
    sock->watched = false;
  }
  if (sock->connect != nullptr) {
    Op* op = sock->connect;
    sock->connect = nullptr;
    Complete(*sock, op, ERROR_OPERATION_ABORTED);
  }
  // A thread sending with the lock released reads the queued operations' buffers in its
  // call: it completes them once back (see FlushSends), so that no buffer is handed back
  // while the call may still read it.
  if (!sock->sending) {
    SendQueuedNow(*sock);
  }
  for (std::deque<Op*>* queue : {&sock->sends, &sock->recvs, &sock->accepts}) {
    if (queue == &sock->sends && sock->sending) {
      continue;
    }
    while (!queue->empty()) {
      Op* op = queue->front();
      queue->pop_front();
      Complete(*sock, op, ERROR_OPERATION_ABORTED);
    }
  }
  if (sock->fd >= 0) {
    // A sending thread's call never blocks: it closes the descriptor once back. Other
    // calls may block, and the shutdown wakes them.
    const int blocking = sock->busy - (sock->sending ? 1 : 0);
    if (blocking > 0) {
      ::shutdown(sock->fd, SHUT_RDWR);  // wakes the blocking call, which closes it
    } else if (sock->busy > 0) {
      // the sending thread closes it
    } else {
      ::close(sock->fd);
      sock->fd = -1;
    }
  }
}

bool StartLayer(Layer& layer) {
  ++layer.generation;
  layer.epollFd = epoll_create1(EPOLL_CLOEXEC);
  layer.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (layer.epollFd < 0 || layer.wakeFd < 0) {
    return false;
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = 0;
  if (epoll_ctl(layer.epollFd, EPOLL_CTL_ADD, layer.wakeFd, &event) != 0) {
    return false;
  }
  try {
    g_ReactorStop.store(false);
    layer.reactor = std::thread(ReactorLoop, layer.epollFd);
  } catch (...) {
    return false;
  }
  return true;
}

// Called with the layer's lock held and the start count at 0; releases it while sockets
// close and the reactor ends.
void StopLayer(Layer& layer, std::unique_lock<std::shared_mutex>& lock) {
  std::unordered_map<SOCKET, SockPtr> sockets;
  sockets.swap(layer.sockets);
  lock.unlock();
  for (auto& entry : sockets) {
    CloseSock(entry.second);
  }
  sockets.clear();
  if (layer.reactor.joinable()) {
    g_ReactorStop.store(true);
    g_ReactorWord.fetch_add(1);
    syscall(SYS_futex, reinterpret_cast<int*>(&g_ReactorWord), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    uint64_t one = 1;
    ssize_t written = ::write(layer.wakeFd, &one, sizeof(one));
    (void)written;
    layer.reactor.join();
  }
  lock.lock();
  if (layer.epollFd >= 0) {
    ::close(layer.epollFd);
    layer.epollFd = -1;
  }
  if (layer.wakeFd >= 0) {
    ::close(layer.wakeFd);
    layer.wakeFd = -1;
  }
}

Layer::~Layer() {
  std::unique_lock<std::shared_mutex> lock(mutex);
  if (started > 0 || reactor.joinable() || epollFd >= 0) {
    started = 0;
    StopLayer(*this, lock);
  }
}

// ---- blocking calls -----------------------------------------------------------------------

// A descriptor in use by a blocking call outside the socket's lock.
class Use {
public:
  explicit Use(SOCKET id) : m_Sock(Lookup(id)) {
    if (!m_Sock) {
      return;
    }
    std::lock_guard<std::mutex> lock(m_Sock->mutex);
    if (m_Sock->closed || m_Sock->fd < 0) {
      WSASetLastError(WSAENOTSOCK);
      m_Sock.reset();
      return;
    }
    ++m_Sock->busy;
    m_Fd = m_Sock->fd;
  }
  ~Use() {
    if (!m_Sock) {
      return;
    }
    std::lock_guard<std::mutex> lock(m_Sock->mutex);
    if (--m_Sock->busy == 0 && m_Sock->closed && m_Sock->fd >= 0) {
      ::close(m_Sock->fd);
      m_Sock->fd = -1;
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  explicit operator bool() const { return m_Sock != nullptr; }
  Sock& S() { return *m_Sock; }
  int Fd() const { return m_Fd; }
  bool Closed() const { return m_Sock->closed; }

private:
  SockPtr m_Sock;
  int m_Fd = -1;
};

// Waits until fd is ready for events. 1 ready, 0 time ran out, -1 failed (errno).
int WaitReady(int fd, short events, DWORD timeout, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int wait = -1;
    if (timeout != 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return 0;
      }
      wait = static_cast<int>(std::min<long long>(left.count() + 1, INT_MAX));
    }
    pollfd entry{fd, events, 0};
    int n = ::poll(&entry, 1, wait);
    if (n > 0) {
      return 1;
    }
    if (n < 0 && errno != EINTR) {
      return -1;
    }
  }
}

// Runs attempt (a non-blocking call answering >= 0, or -1 with errno) until it no longer
// would block; waits between tries unless the socket is non-blocking.
template <typename Attempt>
long Blocking(Use& use, short events, DWORD timeout, Attempt attempt) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    long n = attempt();
    if (use.Closed()) {
      return FailErrno(EINTR);
    }
    if (n >= 0) {
      return n;
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINPROGRESS) {
      return FailErrno(errno);
    }
    if (use.S().nonBlocking) {
      return Fail(WSAEWOULDBLOCK);
    }
    int ready = WaitReady(use.Fd(), events, timeout, deadline);
    if (use.Closed()) {
      return FailErrno(EINTR);
    }
    if (ready == 0) {
      return Fail(WSAETIMEDOUT);
    }
    if (ready < 0) {
      return FailErrno(errno);
    }
  }
}

long SendAll(Use& use, const char* data, size_t length, int flags) {
  size_t done = 0;
  do {
    long n = Blocking(use, POLLOUT, use.S().sendTimeout, [&]() -> long {
      return ::send(use.Fd(), data + done, length - done, flags | MSG_NOSIGNAL | MSG_DONTWAIT);
    });
    if (n < 0) {
      return n;
    }
    done += static_cast<size_t>(n);
  } while (done < length && !use.S().nonBlocking);
  return static_cast<long>(done);
}

int KernelFlags(int flags) { return flags & (MSG_OOB | MSG_PEEK | MSG_DONTROUTE); }

bool ValidAddress(const sockaddr* name, int namelen) {
  return name != nullptr && namelen >= static_cast<int>(sizeof(sockaddr_in));
}

// ---- names --------------------------------------------------------------------------------

struct HostAnswer {
  hostent entry{};
  std::string name;
  std::vector<in_addr> addresses;
  std::vector<char*> list;
  char* aliases[1] = {nullptr};
};

const GUID kConnectEx = WSAID_CONNECTEX;
const GUID kAcceptEx = WSAID_ACCEPTEX;
const GUID kGetAcceptExSockaddrs = WSAID_GETACCEPTEXSOCKADDRS;

}  // namespace

DWORD AssociateSocket(HANDLE socket, const std::shared_ptr<PortQueue>& queue, ULONG_PTR key) {
  SockPtr sock = Find(static_cast<SOCKET>(reinterpret_cast<uintptr_t>(socket)));
  if (!sock) {
    return ERROR_INVALID_HANDLE;
  }
  std::lock_guard<std::mutex> lock(sock->mutex);
  if (sock->closed) {
    return ERROR_INVALID_HANDLE;
  }
  if (sock->port) {
    return ERROR_INVALID_PARAMETER;
  }
  sock->port = queue;
  sock->key = key;
  queue->TieSockets();
  return ERROR_SUCCESS;
}

bool PollSockets(const std::atomic<size_t>& enough, bool sends) {
  Layer& layer = TheLayer();
  epoll_event events[16];
  int n;
  {
    // Under the layer's lock, so that the set is not closed (and its number given out
    // again) meanwhile; the sockets are served without it.
    std::shared_lock<std::shared_mutex> lock(layer.mutex);
    if (layer.started == 0 || layer.epollFd < 0) {
      return false;
    }
    n = epoll_wait(layer.epollFd, events, 16, 0);
  }
  // Sends only while the reactor has several sockets' worth waiting: one socket's it
  // sends as fast alone, and a second thread on it only meets it on its lock.
  int waiting = 0;
  for (int i = 0; i < n; ++i) {
    waiting += (events[i].events & EPOLLOUT) != 0 ? 1 : 0;
  }
  sends = sends && waiting > 1;
  bool served = false;
  for (int i = 0; i < n && enough.load(std::memory_order_acquire) == 0; ++i) {
    const uint32_t ready = sends ? events[i].events : events[i].events & ~static_cast<uint32_t>(EPOLLOUT);
    if (events[i].data.u64 == 0 || ready == 0) {
      continue;  // the reactor's stop, or sends left to it
    }
    if (SockPtr sock = Find(static_cast<SOCKET>(events[i].data.u64))) {
      BatchScope batch;  // handed over before the count is looked at again
      Serve(sock, ready);
      served = true;
    }
  }
  return served;
}

std::atomic<int> g_PollersWaiting{0};
std::atomic<uint64_t> g_PollActivity{0};

void CallReactor() {
  if (g_ReactorParked.load()) {
    g_ReactorWord.fetch_add(1);
    syscall(SYS_futex, reinterpret_cast<int*>(&g_ReactorWord), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
}

bool WatchSockets(int pollFd, uint64_t* generation) {
  Layer& layer = TheLayer();
  std::shared_lock<std::shared_mutex> lock(layer.mutex);
  if (layer.started == 0 || layer.epollFd < 0) {
    return false;
  }
  if (*generation != layer.generation) {
    // The set of an earlier start left the port's set when it was closed.
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kPollSockets;
    if (epoll_ctl(pollFd, EPOLL_CTL_ADD, layer.epollFd, &event) != 0 && errno != EEXIST) {
      return false;
    }
    *generation = layer.generation;
  }
  return true;
}

// ---- calls whose names the C library also declares -----------------------------------------

SOCKET Socket(int af, int type, int protocol) {
  return WSASocketW(af, type, protocol, nullptr, 0, 0);
}

int Bind(SOCKET s, const sockaddr* name, int namelen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (!ValidAddress(name, namelen)) {
    return Fail(WSAEFAULT);
  }
  if (::bind(use.Fd(), name, static_cast<socklen_t>(namelen)) != 0) {
    return FailErrno(errno);
  }
  std::lock_guard<std::mutex> lock(use.S().mutex);
  use.S().bound = true;
  return 0;
}

int Listen(SOCKET s, int backlog) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  {
    std::lock_guard<std::mutex> lock(use.S().mutex);
    if (!use.S().bound) {
      return Fail(WSAEINVAL);
    }
  }
  if (::listen(use.Fd(), backlog) != 0) {
    return FailErrno(errno);
  }
  std::lock_guard<std::mutex> lock(use.S().mutex);
  use.S().listening = true;
  return 0;
}

int Connect(SOCKET s, const sockaddr* name, int namelen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (!ValidAddress(name, namelen)) {
    return Fail(WSAEFAULT);
  }
  int fd = use.Fd();
  bool started = false;
  long result = Blocking(use, POLLOUT, 0, [&]() -> long {
    if (!started) {
      started = true;
      if (::connect(fd, name, static_cast<socklen_t>(namelen)) == 0) {
        return 0;
      }
      if (errno == EINPROGRESS) {
        errno = EAGAIN;  // wait for the outcome, or WSAEWOULDBLOCK when non-blocking
      }
      return -1;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
      return -1;
    }
    if (error != 0) {
      errno = error;
      return -1;
    }
    return 0;
  });
  if (result != 0) {
    return SOCKET_ERROR;
  }
  std::lock_guard<std::mutex> lock(use.S().mutex);
  use.S().bound = true;
  use.S().connected = true;
  return 0;
}

SOCKET Accept(SOCKET s, sockaddr* addr, int* addrlen) {
  Use use(s);
  if (!use) {
    return INVALID_SOCKET;
  }
  if (addr != nullptr && (addrlen == nullptr || *addrlen < static_cast<int>(sizeof(sockaddr_in)))) {
    Fail(WSAEFAULT);
    return INVALID_SOCKET;
  }
  sockaddr_storage remote{};
  socklen_t remoteLength = sizeof(remote);
  long fd = Blocking(use, POLLIN, 0, [&]() -> long {
    remoteLength = sizeof(remote);
    return accept4(use.Fd(), reinterpret_cast<sockaddr*>(&remote), &remoteLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
  });
  if (fd < 0) {
    return INVALID_SOCKET;
  }
  if (addr != nullptr) {
    size_t n = std::min<size_t>(static_cast<size_t>(*addrlen), remoteLength);
    std::memcpy(addr, &remote, n);
    *addrlen = static_cast<int>(remoteLength);
  }
  SOCKET accepted = AddSocket(static_cast<int>(fd), use.S().family, use.S().type);
  if (accepted != INVALID_SOCKET) {
    if (SockPtr sock = Find(accepted)) {
      std::lock_guard<std::mutex> lock(sock->mutex);
      sock->bound = true;
      sock->connected = true;
    }
  }
  return accepted;
}

int Shutdown(SOCKET s, int how) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (how < SD_RECEIVE || how > SD_BOTH) {
    return Fail(WSAEINVAL);
  }
  {
    // The end of the stream follows the bytes of the sends posted before it.
    Sock& sock = use.S();
    std::lock_guard<std::mutex> lock(sock.mutex);
    if (how != SD_RECEIVE && !sock.sending) {
      SendQueuedNow(sock);
    }
    if (how != SD_RECEIVE && (sock.sending || !sock.sends.empty())) {
      if (how == SD_BOTH && ::shutdown(use.Fd(), SHUT_RD) != 0) {
        return FailErrno(errno);
      }
      sock.shutdownAfterSends = SHUT_WR;
      return 0;
    }
  }
  if (::shutdown(use.Fd(), how) != 0) {
    return FailErrno(errno);
  }
  return 0;
}

int Send(SOCKET s, const char* buf, int len, int flags) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (len < 0 || (buf == nullptr && len > 0)) {
    return Fail(WSAEFAULT);
  }
  return static_cast<int>(SendAll(use, buf, static_cast<size_t>(len), KernelFlags(flags)));
}

int Recv(SOCKET s, char* buf, int len, int flags) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (len < 0 || (buf == nullptr && len > 0)) {
    return Fail(WSAEFAULT);
  }
  {
    // Bytes read ahead for overlapped receives come first.
    std::lock_guard<std::mutex> lock(use.S().mutex);
    if (use.S().Held() > 0 && len > 0) {
      return static_cast<int>(TakeHeld(use.S(), buf, static_cast<size_t>(len), (flags & MSG_PEEK) == 0));
    }
  }
  int kernelFlags = KernelFlags(flags) | MSG_DONTWAIT;
  return static_cast<int>(Blocking(use, POLLIN, use.S().recvTimeout, [&]() -> long {
    return ::recv(use.Fd(), buf, static_cast<size_t>(len), kernelFlags);
  }));
}

int SendTo(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (len < 0 || (buf == nullptr && len > 0)) {
    return Fail(WSAEFAULT);
  }
  if (to != nullptr && tolen < static_cast<int>(sizeof(sockaddr_in))) {
    return Fail(WSAEFAULT);
  }
  int kernelFlags = KernelFlags(flags) | MSG_NOSIGNAL | MSG_DONTWAIT;
  return static_cast<int>(Blocking(use, POLLOUT, use.S().sendTimeout, [&]() -> long {
    return ::sendto(use.Fd(), buf, static_cast<size_t>(len), kernelFlags, to,
                    to != nullptr ? static_cast<socklen_t>(tolen) : 0);
  }));
}

int RecvFrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (len < 0 || (buf == nullptr && len > 0) || (from != nullptr && fromlen == nullptr)) {
    return Fail(WSAEFAULT);
  }
  bool datagram = use.S().type != SOCK_STREAM;
  int kernelFlags = KernelFlags(flags) | MSG_DONTWAIT | (datagram ? MSG_TRUNC : 0);
  sockaddr_storage source{};
  socklen_t sourceLength = sizeof(source);
  long n = Blocking(use, POLLIN, use.S().recvTimeout, [&]() -> long {
    sourceLength = sizeof(source);
    return ::recvfrom(use.Fd(), buf, static_cast<size_t>(len), kernelFlags, reinterpret_cast<sockaddr*>(&source),
                      &sourceLength);
  });
  if (n < 0) {
    return SOCKET_ERROR;
  }
  if (from != nullptr) {
    size_t copy = std::min<size_t>(static_cast<size_t>(std::max(*fromlen, 0)), sourceLength);
    std::memcpy(from, &source, copy);
    *fromlen = static_cast<int>(sourceLength);
  }
  if (datagram && n > len) {
    return Fail(WSAEMSGSIZE);
  }
  return static_cast<int>(n);
}

namespace {

int NameCall(SOCKET s, sockaddr* name, int* namelen, bool peer) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (name == nullptr || namelen == nullptr || *namelen < static_cast<int>(sizeof(sockaddr_in))) {
    return Fail(WSAEFAULT);
  }
  if (!peer) {
    std::lock_guard<std::mutex> lock(use.S().mutex);
    if (!use.S().bound) {
      return Fail(WSAEINVAL);
    }
  }
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  int result = peer ? ::getpeername(use.Fd(), reinterpret_cast<sockaddr*>(&address), &length)
                    : ::getsockname(use.Fd(), reinterpret_cast<sockaddr*>(&address), &length);
  if (result != 0) {
    return FailErrno(errno);
  }
  if (static_cast<int>(length) > *namelen) {
    return Fail(WSAEFAULT);
  }
  std::memcpy(name, &address, length);
  *namelen = static_cast<int>(length);
  return 0;
}

}  // namespace

int GetSockName(SOCKET s, sockaddr* name, int* namelen) { return NameCall(s, name, namelen, false); }

int GetPeerName(SOCKET s, sockaddr* name, int* namelen) { return NameCall(s, name, namelen, true); }

int SetSockOpt(SOCKET s, int level, int optname, const char* optval, int optlen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (level == SOL_SOCKET && (optname == SO_UPDATE_ACCEPT_CONTEXT || optname == SO_UPDATE_CONNECT_CONTEXT)) {
    return 0;
  }
  if (optval == nullptr || optlen < 0) {
    return Fail(WSAEFAULT);
  }
  Sock& sock = use.S();
  if (level == SOL_SOCKET) {
    switch (optname) {
      case SO_LINGER: {
        int on;
        int seconds;
        if (optlen == 4) {  // the Windows layout: u16 l_onoff, u16 l_linger
          uint16_t fields[2];
          std::memcpy(fields, optval, sizeof(fields));
          on = fields[0];
          seconds = fields[1];
        } else if (optlen >= static_cast<int>(sizeof(linger))) {
          linger value;
          std::memcpy(&value, optval, sizeof(value));
          on = value.l_onoff;
          seconds = value.l_linger;
        } else {
          return Fail(WSAEFAULT);
        }
        std::lock_guard<std::mutex> lock(sock.mutex);
        sock.lingerOn = on != 0;
        sock.lingerSeconds = std::max(seconds, 0);
        ApplyLinger(sock);
        return 0;
      }
      case SO_RCVTIMEO:
      case SO_SNDTIMEO: {
        DWORD milliseconds;
        if (optlen == static_cast<int>(sizeof(timeval))) {
          timeval value;
          std::memcpy(&value, optval, sizeof(value));
          milliseconds = static_cast<DWORD>(value.tv_sec * 1000 + value.tv_usec / 1000);
        } else if (optlen >= static_cast<int>(sizeof(DWORD))) {
          std::memcpy(&milliseconds, optval, sizeof(milliseconds));
        } else {
          return Fail(WSAEFAULT);
        }
        std::lock_guard<std::mutex> lock(sock.mutex);
        (optname == SO_RCVTIMEO ? sock.recvTimeout : sock.sendTimeout) = milliseconds;
        return 0;
      }
      default:
        break;
    }
  }
  if (::setsockopt(use.Fd(), level, optname, optval, static_cast<socklen_t>(optlen)) != 0) {
    return FailErrno(errno);
  }
  return 0;
}

int GetSockOpt(SOCKET s, int level, int optname, char* optval, int* optlen) {
  Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (optval == nullptr || optlen == nullptr || *optlen < 0) {
    return Fail(WSAEFAULT);
  }
  Sock& sock = use.S();
  if (level == SOL_SOCKET) {
    switch (optname) {
      case SO_LINGER: {
        std::lock_guard<std::mutex> lock(sock.mutex);
        if (*optlen >= static_cast<int>(sizeof(linger))) {
          linger value;
          value.l_onoff = sock.lingerOn ? 1 : 0;
          value.l_linger = sock.lingerSeconds;
          std::memcpy(optval, &value, sizeof(value));
          *optlen = sizeof(value);
        } else if (*optlen >= 4) {
          uint16_t fields[2] = {static_cast<uint16_t>(sock.lingerOn ? 1 : 0),
                                static_cast<uint16_t>(sock.lingerSeconds)};
          std::memcpy(optval, fields, sizeof(fields));
          *optlen = sizeof(fields);
        } else {
          return Fail(WSAEFAULT);
        }
        return 0;
      }
      case SO_RCVTIMEO:
      case SO_SNDTIMEO: {
        if (*optlen < static_cast<int>(sizeof(DWORD))) {
          return Fail(WSAEFAULT);
        }
        std::lock_guard<std::mutex> lock(sock.mutex);
        DWORD value = optname == SO_RCVTIMEO ? sock.recvTimeout : sock.sendTimeout;
        std::memcpy(optval, &value, sizeof(value));
        *optlen = sizeof(value);
        return 0;
      }
      case SO_ERROR: {
        if (*optlen < static_cast<int>(sizeof(int))) {
          return Fail(WSAEFAULT);
        }
        int error = 0;
        socklen_t length = sizeof(error);
        if (::getsockopt(use.Fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
          return FailErrno(errno);
        }
        error = WsaError(error);
        std::memcpy(optval, &error, sizeof(error));
        *optlen = sizeof(error);
        return 0;
      }
      default:
        break;
    }
  }
  socklen_t length = static_cast<socklen_t>(*optlen);
  if (::getsockopt(use.Fd(), level, optname, optval, &length) != 0) {
    return FailErrno(errno);
  }
  *optlen = static_cast<int>(length);
  return 0;
}

}  // namespace winsock
}  // namespace tzp

using tzp::winsock::Op;
using tzp::winsock::OpKind;
using tzp::winsock::Sock;
using tzp::winsock::SockPtr;

// ---- errors and start-up ------------------------------------------------------------------

int WSAGetLastError() { return static_cast<int>(GetLastError()); }

void WSASetLastError(int iError) { SetLastError(static_cast<DWORD>(iError)); }

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
  if (lpWSAData == nullptr) {
    return WSAEFAULT;
  }
  BYTE major = LOBYTE(wVersionRequested);
  BYTE minor = HIBYTE(wVersionRequested);
  if (major < 1 || (major == 1 && minor < 1)) {
    return WSAVERNOTSUPPORTED;
  }
  auto& layer = tzp::winsock::TheLayer();
  std::unique_lock<std::shared_mutex> lock(layer.mutex);
  if (layer.started == 0) {
    if (!tzp::winsock::StartLayer(layer)) {
      tzp::winsock::StopLayer(layer, lock);
      return WSASYSNOTREADY;
    }
  }
  ++layer.started;
  std::memset(lpWSAData, 0, sizeof(*lpWSAData));
  lpWSAData->wVersion = (major > 2 || (major == 2 && minor >= 2)) ? MAKEWORD(2, 2) : wVersionRequested;
  lpWSAData->wHighVersion = MAKEWORD(2, 2);
  std::strncpy(lpWSAData->szDescription, "WinSock 2.0", WSADESCRIPTION_LEN);
  std::strncpy(lpWSAData->szSystemStatus, "Running", WSASYS_STATUS_LEN);
  lpWSAData->iMaxSockets = 0;
  lpWSAData->iMaxUdpDg = 0;
  return 0;
}

int WSACleanup() {
  auto& layer = tzp::winsock::TheLayer();
  std::unique_lock<std::shared_mutex> lock(layer.mutex);
  if (layer.started == 0) {
    WSASetLastError(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  if (--layer.started == 0) {
    tzp::winsock::StopLayer(layer, lock);
  }
  return 0;
}

// ---- sockets ------------------------------------------------------------------------------

SOCKET WSASocketW(int af, int type, int protocol, LPWSAPROTOCOL_INFOW lpProtocolInfo, GROUP g, DWORD /*dwFlags*/) {
  if (!tzp::winsock::Started()) {
    WSASetLastError(WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  if (lpProtocolInfo != nullptr || g != 0) {
    WSASetLastError(WSAEINVAL);
    return INVALID_SOCKET;
  }
  if (af != AF_INET && af != AF_INET6) {
    WSASetLastError(WSAEAFNOSUPPORT);
    return INVALID_SOCKET;
  }
  if ((type & ~0xF) != 0) {
    WSASetLastError(WSAESOCKTNOSUPPORT);
    return INVALID_SOCKET;
  }
  int fd = ::socket(af, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    tzp::winsock::FailErrno(errno);
    return INVALID_SOCKET;
  }
  return tzp::winsock::AddSocket(fd, af, type);
}

SOCKET WSASocketA(int af, int type, int protocol, LPWSAPROTOCOL_INFOA lpProtocolInfo, GROUP g, DWORD dwFlags) {
  if (lpProtocolInfo != nullptr) {
    WSASetLastError(WSAEINVAL);
    return INVALID_SOCKET;
  }
  return WSASocketW(af, type, protocol, nullptr, g, dwFlags);
}

int closesocket(SOCKET s) {
  if (!tzp::winsock::Started()) {
    WSASetLastError(WSANOTINITIALISED);
    return SOCKET_ERROR;
  }
  SockPtr sock;
  {
    auto& layer = tzp::winsock::TheLayer();
    std::lock_guard<std::shared_mutex> lock(layer.mutex);
    auto it = layer.sockets.find(s);
    if (it != layer.sockets.end()) {
      sock = std::move(it->second);
      layer.sockets.erase(it);
    }
  }
  if (!sock) {
    WSASetLastError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  tzp::winsock::CloseSock(sock);
  return 0;
}

int ioctlsocket(SOCKET s, long cmd, u_long* argp) {
  tzp::winsock::Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (argp == nullptr) {
    return tzp::winsock::Fail(WSAEFAULT);
  }
  if (cmd == static_cast<long>(FIONBIO)) {
    std::lock_guard<std::mutex> lock(use.S().mutex);
    use.S().nonBlocking = *argp != 0;
    return 0;
  }
  if (cmd == static_cast<long>(FIONREAD)) {
    int available = 0;
    if (::ioctl(use.Fd(), FIONREAD, &available) != 0) {
      return tzp::winsock::FailErrno(errno);
    }
    std::lock_guard<std::mutex> lock(use.S().mutex);
    *argp = static_cast<u_long>(static_cast<size_t>(available) + use.S().Held());
    return 0;
  }
  return tzp::winsock::Fail(WSAEINVAL);
}

namespace {

// Checks the common arguments of an overlapped call and builds its operation. Null with
// the error set when they are not acceptable.
Op* NewOp(OpKind kind, LPWSABUF buffers, DWORD count, LPWSAOVERLAPPED overlapped,
          LPWSAOVERLAPPED_COMPLETION_ROUTINE routine) {
  if (routine != nullptr) {
    WSASetLastError(WSAEOPNOTSUPP);
    return nullptr;
  }
  if (count > 0 && buffers == nullptr) {
    WSASetLastError(WSAEFAULT);
    return nullptr;
  }
  auto* op = new Op;
  op->kind = kind;
  op->overlapped = overlapped;
  size_t total = 0;
  for (DWORD i = 0; i < count; ++i) {
    if (buffers[i].len == 0) {
      continue;
    }
    if (buffers[i].buf == nullptr) {
      delete op;
      WSASetLastError(WSAEFAULT);
      return nullptr;
    }
    op->iov.push_back(iovec{buffers[i].buf, buffers[i].len});
    total += buffers[i].len;
  }
  op->zeroLength = total == 0;
  return op;
}

void MarkPending(LPWSAOVERLAPPED overlapped) {
  overlapped->Internal = STATUS_PENDING;
  overlapped->InternalHigh = 0;
}

// Queues op as pending (SOCKET_ERROR / WSA_IO_PENDING); when the epoll set refuses the
// socket, the operation completes at once as failed instead.
int Pend(Sock& sock, std::deque<Op*>& queue, Op* op, bool front = false) {
  if (front) {
    queue.push_front(op);
  } else {
    queue.push_back(op);
  }
  if (!tzp::winsock::Rewatch(sock)) {
    int error = errno;
    auto it = std::find(queue.begin(), queue.end(), op);
    if (it != queue.end()) {
      queue.erase(it);
    }
    tzp::winsock::Complete(sock, op, tzp::winsock::CompletionError(error));
  }
  return tzp::winsock::Fail(WSA_IO_PENDING);
}

// Blocking gather / scatter calls for WSASend / WSARecv without an OVERLAPPED.
int PlainWSASend(SOCKET s, LPWSABUF buffers, DWORD count, LPDWORD sent) {
  DWORD total = 0;
  for (DWORD i = 0; i < count; ++i) {
    int n = tzp::winsock::Send(s, buffers[i].buf, static_cast<int>(buffers[i].len), 0);
    if (n < 0) {
      return SOCKET_ERROR;
    }
    total += static_cast<DWORD>(n);
  }
  if (sent != nullptr) {
    *sent = total;
  }
  return 0;
}

int PlainWSARecv(SOCKET s, LPWSABUF buffers, DWORD count, LPDWORD received) {
  int n = count > 0 ? tzp::winsock::Recv(s, buffers[0].buf, static_cast<int>(buffers[0].len), 0) : 0;
  if (n < 0) {
    return SOCKET_ERROR;
  }
  if (received != nullptr) {
    *received = static_cast<DWORD>(n);
  }
  return 0;
}

}  // namespace

int WSASend(SOCKET s, LPWSABUF lpBuffers, DWORD dwBufferCount, LPDWORD lpNumberOfBytesSent, DWORD /*dwFlags*/,
            LPWSAOVERLAPPED lpOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine) {
  if (lpOverlapped == nullptr) {
    if (lpCompletionRoutine != nullptr) {
      return tzp::winsock::Fail(WSAEOPNOTSUPP);
    }
    return PlainWSASend(s, lpBuffers, dwBufferCount, lpNumberOfBytesSent);
  }
  SockPtr sock = tzp::winsock::LookupPosting(s);
  if (!sock) {
    return SOCKET_ERROR;
  }
  Op* op = NewOp(OpKind::Send, lpBuffers, dwBufferCount, lpOverlapped, lpCompletionRoutine);
  if (op == nullptr) {
    return SOCKET_ERROR;
  }
  tzp::winsock::BatchScope batch;  // what completes while the sends go out, handed over together
  std::unique_lock<std::mutex> lock(sock->mutex);
  if (sock->closed) {
    delete op;
    return tzp::winsock::Fail(WSAENOTSOCK);
  }
  MarkPending(lpOverlapped);
  if (sock->sending) {
    sock->sends.push_back(op);  // goes out with the sending thread's next call
    return tzp::winsock::Fail(WSA_IO_PENDING);
  }
  if (!sock->sends.empty() || sock->connect != nullptr) {
    return Pend(*sock, sock->sends, op);  // waits for room, or for the connect
  }
  if (!tzp::winsock::IsConnected(*sock)) {
    delete op;
    return tzp::winsock::Fail(WSAENOTCONN);
  }
  const auto now = std::chrono::steady_clock::now();
  if (sock->type == SOCK_STREAM && now - sock->lastDirect < tzp::winsock::kCork) {
    // Close behind the last one: the reactor sends it, with those that follow it.
    return Pend(*sock, sock->sends, op);
  }
  sock->lastDirect = now;
  sock->sends.push_back(op);
  sock->sending = true;
  DWORD done = 0;
  const int result = tzp::winsock::FlushSends(*sock, lock, op, &done);
  tzp::winsock::FlushBatch();  // in the queue in the socket's order, before its lock is left
  if (result < 0) {
    const int error = errno;
    delete op;
    return tzp::winsock::FailErrno(error);
  }
  if (result == 0) {
    return tzp::winsock::Fail(WSA_IO_PENDING);
  }
  if (lpNumberOfBytesSent != nullptr) {
    *lpNumberOfBytesSent = done;
  }
  return 0;
}

int WSARecv(SOCKET s, LPWSABUF lpBuffers, DWORD dwBufferCount, LPDWORD lpNumberOfBytesRecvd, LPDWORD /*lpFlags*/,
            LPWSAOVERLAPPED lpOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine) {
  if (lpOverlapped == nullptr) {
    if (lpCompletionRoutine != nullptr) {
      return tzp::winsock::Fail(WSAEOPNOTSUPP);
    }
    return PlainWSARecv(s, lpBuffers, dwBufferCount, lpNumberOfBytesRecvd);
  }
  SockPtr sock = tzp::winsock::LookupPosting(s);
  if (!sock) {
    return SOCKET_ERROR;
  }
  Op* op = NewOp(OpKind::Recv, lpBuffers, dwBufferCount, lpOverlapped, lpCompletionRoutine);
  if (op == nullptr) {
    return SOCKET_ERROR;
  }
  std::lock_guard<std::mutex> lock(sock->mutex);
  if (sock->closed) {
    delete op;
    return tzp::winsock::Fail(WSAENOTSOCK);
  }
  MarkPending(lpOverlapped);
  if (!sock->recvs.empty() || sock->connect != nullptr) {
    return Pend(*sock, sock->recvs, op);
  }
  int result = tzp::winsock::PullRecv(*sock, op);
  if (result < 0) {
    int error = errno;
    delete op;
    return tzp::winsock::FailErrno(error);
  }
  if (result == 0) {
    return Pend(*sock, sock->recvs, op);
  }
  if (lpNumberOfBytesRecvd != nullptr) {
    *lpNumberOfBytesRecvd = op->done;
  }
  tzp::winsock::Complete(*sock, op, 0);
  tzp::winsock::Rewatch(*sock);  // a read that emptied the stream keeps it watched
  return 0;
}

int WSAIoctl(SOCKET s, DWORD dwIoControlCode, LPVOID lpvInBuffer, DWORD cbInBuffer, LPVOID lpvOutBuffer,
             DWORD cbOutBuffer, LPDWORD lpcbBytesReturned, LPWSAOVERLAPPED lpOverlapped,
             LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine) {
  tzp::winsock::Use use(s);
  if (!use) {
    return SOCKET_ERROR;
  }
  if (lpOverlapped != nullptr || lpCompletionRoutine != nullptr) {
    return tzp::winsock::Fail(WSAEOPNOTSUPP);
  }
  if (lpcbBytesReturned != nullptr) {
    *lpcbBytesReturned = 0;
  }
  if (dwIoControlCode == SIO_KEEPALIVE_VALS) {
    if (lpvInBuffer == nullptr || cbInBuffer < sizeof(tcp_keepalive)) {
      return tzp::winsock::Fail(WSAEFAULT);
    }
    tcp_keepalive values;
    std::memcpy(&values, lpvInBuffer, sizeof(values));
    auto seconds = [](ULONG milliseconds) {
      ULONG whole = milliseconds / 1000 + (milliseconds % 1000 != 0 ? 1 : 0);
      return static_cast<int>(std::min<ULONG>(std::max<ULONG>(whole, 1), 32767));
    };
    int on = values.onoff != 0 ? 1 : 0;
    int idle = seconds(values.keepalivetime);
    int interval = seconds(values.keepaliveinterval);
    if (::setsockopt(use.Fd(), SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) != 0 ||
        ::setsockopt(use.Fd(), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle)) != 0 ||
        ::setsockopt(use.Fd(), IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof(interval)) != 0) {
      return tzp::winsock::FailErrno(errno);
    }
    return 0;
  }
  if (dwIoControlCode == SIO_GET_EXTENSION_FUNCTION_POINTER) {
    if (lpvInBuffer == nullptr || cbInBuffer < sizeof(GUID) || lpvOutBuffer == nullptr ||
        cbOutBuffer < sizeof(void*)) {
      return tzp::winsock::Fail(WSAEFAULT);
    }
    GUID id;
    std::memcpy(&id, lpvInBuffer, sizeof(id));
    void* function = nullptr;
    if (std::memcmp(&id, &tzp::winsock::kConnectEx, sizeof(GUID)) == 0) {
      LPFN_CONNECTEX pointer = &ConnectEx;
      std::memcpy(&function, &pointer, sizeof(function));
    } else if (std::memcmp(&id, &tzp::winsock::kAcceptEx, sizeof(GUID)) == 0) {
      LPFN_ACCEPTEX pointer = &AcceptEx;
      std::memcpy(&function, &pointer, sizeof(function));
    } else if (std::memcmp(&id, &tzp::winsock::kGetAcceptExSockaddrs, sizeof(GUID)) == 0) {
      LPFN_GETACCEPTEXSOCKADDRS pointer = &GetAcceptExSockaddrs;
      std::memcpy(&function, &pointer, sizeof(function));
    } else {
      return tzp::winsock::Fail(WSAEINVAL);
    }
    std::memcpy(lpvOutBuffer, &function, sizeof(function));
    if (lpcbBytesReturned != nullptr) {
      *lpcbBytesReturned = sizeof(function);
    }
    return 0;
  }
  return tzp::winsock::Fail(WSAEINVAL);
}

// ---- extension functions ------------------------------------------------------------------

BOOL AcceptEx(SOCKET sListenSocket, SOCKET sAcceptSocket, PVOID lpOutputBuffer, DWORD dwReceiveDataLength,
              DWORD dwLocalAddressLength, DWORD dwRemoteAddressLength, LPDWORD lpdwBytesReceived,
              LPOVERLAPPED lpOverlapped) {
  SockPtr listener = tzp::winsock::Lookup(sListenSocket);
  if (!listener) {
    return FALSE;
  }
  SockPtr target = tzp::winsock::Find(sAcceptSocket);
  if (!target || sAcceptSocket == sListenSocket) {
    WSASetLastError(WSAENOTSOCK);
    return FALSE;
  }
  const DWORD minimum = sizeof(sockaddr_in) + 16;
  if (lpOverlapped == nullptr || lpOutputBuffer == nullptr || dwReceiveDataLength != 0 ||
      dwLocalAddressLength < minimum || dwRemoteAddressLength < minimum) {
    WSASetLastError(lpOutputBuffer == nullptr ? WSAEFAULT : WSAEINVAL);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(target->mutex);
    if (target->closed || target->bound || target->listening || target->connected || target->acceptPending ||
        target->busy > 0) {
      WSASetLastError(WSAEINVAL);
      return FALSE;
    }
    target->acceptPending = true;
  }
  auto release = [&target]() {
    std::lock_guard<std::mutex> lock(target->mutex);
    target->acceptPending = false;
  };
  auto* op = new Op;
  op->kind = OpKind::Accept;
  op->overlapped = lpOverlapped;
  op->acceptSocket = sAcceptSocket;
  op->buffer = static_cast<char*>(lpOutputBuffer);
  op->localLength = dwLocalAddressLength;
  op->remoteLength = dwRemoteAddressLength;
  tzp::winsock::Accepted accepted{};
  std::shared_ptr<tzp::winsock::PortQueue> port;
  ULONG_PTR key;
  {
    std::lock_guard<std::mutex> lock(listener->mutex);
    if (listener->closed || !listener->listening) {
      delete op;
      release();
      WSASetLastError(listener->closed ? WSAENOTSOCK : WSAEINVAL);
      return FALSE;
    }
    MarkPending(lpOverlapped);
    if (!listener->accepts.empty()) {
      Pend(*listener, listener->accepts, op);
      return FALSE;
    }
    int result = tzp::winsock::TakeConnection(*listener, &accepted);
    if (result < 0) {
      int error = errno;
      delete op;
      release();
      tzp::winsock::FailErrno(error);
      return FALSE;
    }
    if (result == 0) {
      Pend(*listener, listener->accepts, op);
      return FALSE;
    }
    port = listener->port;
    key = listener->key;
  }
  accepted.op = op;
  if (lpdwBytesReceived != nullptr) {
    *lpdwBytesReceived = 0;
  }
  tzp::winsock::FinishAccept(port, key, accepted);
  return TRUE;
}

void GetAcceptExSockaddrs(PVOID lpOutputBuffer, DWORD dwReceiveDataLength, DWORD dwLocalAddressLength,
                          DWORD dwRemoteAddressLength, sockaddr** LocalSockaddr, LPINT LocalSockaddrLength,
                          sockaddr** RemoteSockaddr, LPINT RemoteSockaddrLength) {
  // Each block holds the address at its first 4-aligned byte; the family gives its length.
  auto read = [](char* block, DWORD blockLength, sockaddr** address, LPINT length) {
    if (address != nullptr) {
      *address = nullptr;
    }
    if (length != nullptr) {
      *length = 0;
    }
    if (block == nullptr) {
      return;
    }
    size_t skip = (4 - reinterpret_cast<uintptr_t>(block) % 4) % 4;
    if (skip + sizeof(sa_family_t) > blockLength) {
      return;
    }
    sa_family_t family;
    std::memcpy(&family, block + skip, sizeof(family));
    size_t size = family == AF_INET ? sizeof(sockaddr_in) : family == AF_INET6 ? sizeof(sockaddr_in6) : 0;
    if (size == 0 || skip + size > blockLength) {
      return;
    }
    if (address != nullptr) {
      *address = reinterpret_cast<sockaddr*>(block + skip);
    }
    if (length != nullptr) {
      *length = static_cast<int>(size);
    }
  };
  char* base = lpOutputBuffer != nullptr ? static_cast<char*>(lpOutputBuffer) + dwReceiveDataLength : nullptr;
  read(base, dwLocalAddressLength, LocalSockaddr, LocalSockaddrLength);
  read(base != nullptr ? base + dwLocalAddressLength : nullptr, dwRemoteAddressLength, RemoteSockaddr,
       RemoteSockaddrLength);
}

BOOL ConnectEx(SOCKET s, const sockaddr* name, int namelen, PVOID lpSendBuffer, DWORD dwSendDataLength,
               LPDWORD lpdwBytesSent, LPOVERLAPPED lpOverlapped) {
  SockPtr sock = tzp::winsock::Lookup(s);
  if (!sock) {
    return FALSE;
  }
  if (lpOverlapped == nullptr) {
    WSASetLastError(WSAEINVAL);
    return FALSE;
  }
  if (!tzp::winsock::ValidAddress(name, namelen) || (dwSendDataLength > 0 && lpSendBuffer == nullptr)) {
    WSASetLastError(WSAEFAULT);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(sock->mutex);
  if (sock->closed) {
    WSASetLastError(WSAENOTSOCK);
    return FALSE;
  }
  if (sock->type != SOCK_STREAM || !sock->bound || sock->listening) {
    WSASetLastError(WSAEINVAL);
    return FALSE;
  }
  if (sock->connected) {
    WSASetLastError(WSAEISCONN);
    return FALSE;
  }
  if (sock->connect != nullptr) {
    WSASetLastError(WSAEALREADY);
    return FALSE;
  }
  auto* op = new Op;
  op->kind = OpKind::Connect;
  op->overlapped = lpOverlapped;
  if (dwSendDataLength > 0) {
    op->iov.push_back(iovec{lpSendBuffer, dwSendDataLength});
  }
  MarkPending(lpOverlapped);
  if (::connect(sock->fd, name, static_cast<socklen_t>(namelen)) != 0) {
    int error = errno;
    if (error != EINPROGRESS) {
      delete op;
      tzp::winsock::FailErrno(error);
      return FALSE;
    }
    sock->connect = op;
    if (!tzp::winsock::Rewatch(*sock)) {
      sock->connect = nullptr;
      tzp::winsock::Complete(*sock, op, tzp::winsock::CompletionError(errno));
    }
    WSASetLastError(WSA_IO_PENDING);
    return FALSE;
  }
  sock->connected = true;
  int result = tzp::winsock::PushSend(*sock, op);
  if (result == 0) {
    Pend(*sock, sock->sends, op, true);
    return FALSE;
  }
  if (result < 0) {
    tzp::winsock::Complete(*sock, op, tzp::winsock::CompletionError(errno));
    WSASetLastError(WSA_IO_PENDING);
    return FALSE;
  }
  if (lpdwBytesSent != nullptr) {
    *lpdwBytesSent = op->done;
  }
  tzp::winsock::Complete(*sock, op, 0);
  return TRUE;
}

// ---- names --------------------------------------------------------------------------------

hostent* gethostbyname(char* name) {
  if (!tzp::winsock::Started()) {
    WSASetLastError(WSANOTINITIALISED);
    return nullptr;
  }
  if (name == nullptr) {
    WSASetLastError(WSAEFAULT);
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* answer = nullptr;
  int result = getaddrinfo(name, nullptr, &hints, &answer);
  if (result != 0) {
    WSASetLastError(result == EAI_AGAIN ? WSATRY_AGAIN : result == EAI_FAIL ? WSANO_RECOVERY : WSAHOST_NOT_FOUND);
    return nullptr;
  }
  thread_local tzp::winsock::HostAnswer host;
  host.addresses.clear();
  host.list.clear();
  host.name = (answer != nullptr && answer->ai_canonname != nullptr) ? answer->ai_canonname : name;
  for (addrinfo* entry = answer; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) {
      continue;
    }
    in_addr address = reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr;
    bool seen = std::any_of(host.addresses.begin(), host.addresses.end(),
                            [&](const in_addr& known) { return known.s_addr == address.s_addr; });
    if (!seen) {
      host.addresses.push_back(address);
    }
  }
  freeaddrinfo(answer);
  if (host.addresses.empty()) {
    WSASetLastError(WSANO_DATA);
    return nullptr;
  }
  for (in_addr& address : host.addresses) {
    host.list.push_back(reinterpret_cast<char*>(&address));
  }
  host.list.push_back(nullptr);
  host.entry.h_name = &host.name[0];
  host.entry.h_aliases = host.aliases;
  host.entry.h_addrtype = AF_INET;
  host.entry.h_length = sizeof(in_addr);
  host.entry.h_addr_list = host.list.data();
  return &host.entry;
}
