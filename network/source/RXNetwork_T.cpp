/*
 * Drives TCP connections through one completion port. Init must succeed before Connect or Listen,
 * which associate each handle with the port using the socket object as key, then post the first
 * operation. A worker gets back that key and the operation's OVERLAPPED, recovers the context from
 * it and dispatches on m_Op. Reference counts tie the two sides together: the owner holds one,
 * each outstanding operation another, and whoever drops the last one through Close deletes the
 * object. m_lSockets follows the live objects so that Quit knows when the workers can stop.
 */
#include "RXNetwork_T.h"

#include <cstring>

#include <mstcpip.h>

#include "RXKernel_FPS.h"
#include "RXKernel_Log.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_T_Dg.h"
#include "RXNetwork_T_Socket.h"

namespace {

// AcceptEx wants at least 16 bytes more than the address itself: 16 for a sockaddr_in plus 16
// makes 32. It must equal the lengths that CRXNetwork_T_Socket::AcceptEx passes.
const DWORD kAddressBlock = 32;
const CRXKernel_Log::COLOR kConsoleColour = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;  // each of AcceptEx's two address blocks

// Fetches one extension function of Winsock through WSAIoctl.
bool FetchExtension(SOCKET handle, GUID guid, void* function, DWORD size) {
  DWORD returned = 0;
  return WSAIoctl(handle, SIO_GET_EXTENSION_FUNCTION_POINTER, &guid, sizeof guid, function, size, &returned,
                  nullptr, nullptr) != SOCKET_ERROR;
}

void StoreAddress(const sockaddr_in& addr, DWORD& ip, WORD& port) {
  ip = ntohl(addr.sin_addr.s_addr);
  port = ntohs(addr.sin_port);
}

}  // namespace

CRXNetwork_T::CRXNetwork_T()
    : m_hIOCP(nullptr), m_pfnGetAcceptExSockaddrs(nullptr), m_pfnConnectEx(nullptr), m_lSockets(0) {}

CRXNetwork_T::~CRXNetwork_T() { Quit(); }

SOCKET CRXNetwork_T::MakeSocket() { return WSASocket(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED); }

void CRXNetwork_T::SetOptions(SOCKET handle) {
  const int on = 1;
  setsockopt(handle, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&on), sizeof on);
  tcp_keepalive keepAlive;
  keepAlive.onoff = 1;
  // Milliseconds: probing starts after 1 second of silence, and unanswered probes repeat every 5
  // seconds.
  keepAlive.keepalivetime = 1000;
  keepAlive.keepaliveinterval = 5000;
  DWORD returned = 0;
  WSAIoctl(handle, SIO_KEEPALIVE_VALS, &keepAlive, sizeof keepAlive, nullptr, 0, &returned, nullptr, nullptr);
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
  // The platform keeps a graceful linger for getsockopt only: closesocket never blocks on
  // it, so neither a worker nor the owner's thread stalls in Close.
  struct {
    u_short l_onoff;
    u_short l_linger;
  } linger = {1, 10};
  setsockopt(handle, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&linger), sizeof linger);
  // Turns off Nagle's delay, so a short block posted by End does not wait for earlier data to be
  // acknowledged.
  setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

int CRXNetwork_T::Init(int concurrency, DWORD threads) {
  if (m_hIOCP != nullptr) return 0;  // already running: Quit first
  // WSAIoctl needs a socket to ask for the extension functions; this one serves for nothing else.
  const SOCKET probe = MakeSocket();
  if (probe == INVALID_SOCKET) return 0;
  const bool fetched =
      FetchExtension(probe, WSAID_GETACCEPTEXSOCKADDRS, &m_pfnGetAcceptExSockaddrs, sizeof m_pfnGetAcceptExSockaddrs) &&
      FetchExtension(probe, WSAID_CONNECTEX, &m_pfnConnectEx, sizeof m_pfnConnectEx);
  closesocket(probe);
  if (!fetched) return 0;
  m_hIOCP = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, static_cast<DWORD>(concurrency));
  if (m_hIOCP == nullptr) return 0;
  for (DWORD i = 0; i < threads; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, Worker, this, 0, nullptr);
    // The port and the threads already started stay in the members, so a further Init returns 0
    // until Quit has cleaned up.
    if (thread == nullptr) return 0;
    m_Threads.Append() = thread;
  }
  return 1;
}

CRXNetwork_T_Socket* CRXNetwork_T::NewSocket() {
  CRXNetwork_T_Socket* socket = RX_NEW(CRXNetwork_T_Socket, 1);
  if (socket == nullptr) return nullptr;
  socket->m_pOwner = this;
  // Counted only once the object exists; the matching decrement is in Close, after the deletion.
  InterlockedIncrement(&m_lSockets);
  return socket;
}

CRXNetwork_T_Socket* CRXNetwork_T::Connect(sockaddr_in* addr) {
  if (addr == nullptr || m_hIOCP == nullptr || m_pfnConnectEx == nullptr) return nullptr;
  const SOCKET handle = MakeSocket();
  if (handle == INVALID_SOCKET) return nullptr;
  SetOptions(handle);
  sockaddr_in local;
  std::memset(&local, 0, sizeof local);
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  // ConnectEx requires a bound socket; port 0 lets the system choose one.
  if (bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local) == SOCKET_ERROR) {
    closesocket(handle);
    return nullptr;
  }
  CRXNetwork_T_Socket* socket = NewSocket();
  if (socket == nullptr) {
    closesocket(handle);
    return nullptr;
  }
  socket->Open(handle, CRXNetwork_T_Socket::S_CONNECTING);
  // Associated before the connect is posted, because the completion is delivered to the port with
  // this key.
  if (CreateIoCompletionPort(reinterpret_cast<HANDLE>(handle), m_hIOCP, reinterpret_cast<ULONG_PTR>(socket), 0) ==
      nullptr) {
    Close(&socket, 1);
    return nullptr;
  }
  CRXNetwork_T_Dg* ctx = RX_NEW(CRXNetwork_T_Dg, 1);
  if (ctx == nullptr) {
    Close(&socket, 1);
    return nullptr;
  }
  ctx->m_Op = CRXNetwork_T_Dg::IO_CONNECT;
  ++socket->m_nRef;  // the connect's; nobody else sees the socket yet
  DWORD sent = 0;
  // Immediate success and WSA_IO_PENDING both lead to a completion packet, so from here the
  // context belongs to a worker. Only another error leaves it with this method.
  if (!m_pfnConnectEx(handle, reinterpret_cast<const sockaddr*>(addr), sizeof(sockaddr_in), nullptr, 0, &sent,
                      &ctx->m_Overlapped) &&
      WSAGetLastError() != WSA_IO_PENDING) {
    --socket->m_nRef;
    RX_DELETE(ctx);
    Close(&socket, 1);
    return nullptr;
  }
  return socket;
}

CRXNetwork_T_Socket* CRXNetwork_T::Listen(sockaddr_in* addr) {
  if (addr == nullptr || m_hIOCP == nullptr) return nullptr;
  const SOCKET handle = MakeSocket();
  if (handle == INVALID_SOCKET) return nullptr;
  SetOptions(handle);
  CRXNetwork_T_Socket* socket = NewSocket();
  if (socket == nullptr) {
    closesocket(handle);
    return nullptr;
  }
  socket->Open(handle, CRXNetwork_T_Socket::S_ESTABLISHED);
  if (CreateIoCompletionPort(reinterpret_cast<HANDLE>(handle), m_hIOCP, reinterpret_cast<ULONG_PTR>(socket), 0) ==
          nullptr ||
      bind(handle, reinterpret_cast<const sockaddr*>(addr), sizeof(sockaddr_in)) == SOCKET_ERROR ||
      listen(handle, SOMAXCONN) == SOCKET_ERROR) {
    Close(&socket, 1);
    return nullptr;
  }
  ++socket->m_nRef;  // the accept's, passed from each accept to the next
  // Needs the handle already listening and on the port, hence its place after the chain above.
  if (!socket->AcceptEx()) {
    --socket->m_nRef;
    Close(&socket, 1);
    return nullptr;
  }
  // The listener's own port, so that one bound to port 0 can be found.
  sockaddr_in local;
  int len = sizeof local;
  if (getsockname(handle, reinterpret_cast<sockaddr*>(&local), &len) == 0)
    StoreAddress(local, socket->m_dwLocalIP, socket->m_wLocalPort);
  return socket;
}

void CRXNetwork_T::Close(CRXNetwork_T_Socket** socket, int force) {
  if (socket == nullptr || *socket == nullptr) return;
  CRXNetwork_T_Socket* s = *socket;
  *socket = nullptr;
  // The count drops under the socket's lock and reaches 0 for one caller only, which alone deletes
  // the object.
  if (s->Close(force)) {
    RX_DELETE(s);
    // Last, so that a count of 0 seen by Quit means the objects have been deleted, including
    // accepted sockets that a listener's destructor closes.
    InterlockedDecrement(&m_lSockets);
  }
}

// Does not return while a socket keeps a reference, so the owner must close its sockets first. The
// workers have to keep running during the wait, because their completions drop the remaining
// references. A repeated call finds no threads and a null port.
void CRXNetwork_T::Quit() {
  CRXKernel_FPS pace;
  pace.SetDelay(1.0);
  for (;;) {
    pace.Delay();
    // Adding 0 reads the count atomically.
    const LONG left = InterlockedExchangeAdd(&m_lSockets, 0);
    CRXKernel_Log::Printf(kConsoleColour, "left sockets: %d\n", static_cast<int>(left));
    if (left == 0) break;
  }
  // One packet per worker: each leaves its loop on the first it takes, so none is left without
  // one.
  for (DWORD i = 0; i < m_Threads.Size(); ++i) PostQueuedCompletionStatus(m_hIOCP, 0, 0, nullptr);
  for (DWORD i = 0; i < m_Threads.Size(); ++i) {
    // Joined before the port is closed, since the workers still wait on it.
    WaitForSingleObject(m_Threads[i], INFINITE);
    CloseHandle(m_Threads[i]);
  }
  m_Threads.Clear();
  if (m_hIOCP != nullptr) CloseHandle(m_hIOCP);
  m_hIOCP = nullptr;
}

DWORD WINAPI CRXNetwork_T::Worker(LPVOID param) {
  CRXNetwork_T* self = static_cast<CRXNetwork_T*>(param);
  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    // A failed operation also arrives with its OVERLAPPED set and ok false; it must reach
    // OnCompletion, which releases its context and reference.
    const BOOL ok = GetQueuedCompletionStatus(self->m_hIOCP, &bytes, &key, &overlapped, INFINITE);
    if (overlapped == nullptr) {
      if (ok && key == 0) break;                       // the empty packet of Quit
      if (!ok && GetLastError() != WAIT_TIMEOUT) break;  // the port failed: no retry mends it
      continue;
    }
    CRXNetwork_T_Dg* ctx = CRXNetwork_T_Dg::FromOverlapped(overlapped);
    CRXNetwork_T_Socket* socket = reinterpret_cast<CRXNetwork_T_Socket*>(key);
    if (ctx == nullptr || socket == nullptr) continue;
    self->OnCompletion(ok, bytes, socket, ctx);
  }
  return 0;
}

void CRXNetwork_T::OnCompletion(BOOL ok, DWORD bytes, CRXNetwork_T_Socket* socket, CRXNetwork_T_Dg* ctx) {
  switch (ctx->m_Op) {
    case CRXNetwork_T_Dg::IO_CONNECT: {
      if (!ok) {
        RX_DELETE(ctx);
        // Drops the connect's reference and sets S_CLOSE; the owner's reference remains, so the
        // owner can still read the state and close.
        Close(&socket, 1);
        return;
      }
      SOCKET handle;
      {
        CRXKernel_MutexGuard guard(&socket->m_Mutex);
        handle = socket->m_Socket;
      }
      // The calls run without the lock; a close meanwhile leaves the handle invalid and
      // the state S_CLOSE, which is kept.
      bool posted = false;
      if (handle != INVALID_SOCKET) {
        // Without this, getsockname and getpeername do not work on a socket connected by
        // ConnectEx.
        setsockopt(handle, SOL_SOCKET, SO_UPDATE_CONNECT_CONTEXT, nullptr, 0);
        sockaddr_in local;
        int localLen = sizeof local;
        const bool haveLocal = getsockname(handle, reinterpret_cast<sockaddr*>(&local), &localLen) == 0;
        sockaddr_in remote;
        int remoteLen = sizeof remote;
        const bool haveRemote = getpeername(handle, reinterpret_cast<sockaddr*>(&remote), &remoteLen) == 0;
        bool open;
        {
          CRXKernel_MutexGuard guard(&socket->m_Mutex);
          open = socket->m_Socket == handle;
          if (open) {
            if (haveLocal) StoreAddress(local, socket->m_dwLocalIP, socket->m_wLocalPort);
            if (haveRemote) StoreAddress(remote, socket->m_dwRemoteIP, socket->m_wRemotePort);
            // Set in the same hold of the lock as the addresses, so whoever reads S_ESTABLISHED
            // through State finds them stored.
            socket->m_State = CRXNetwork_T_Socket::S_ESTABLISHED;
          }
        }
        // The connect's context becomes the first receive's, and its reference passes along with
        // it.
        posted = open && socket->PostRecv(ctx);
      }
      if (!posted) {
        RX_DELETE(ctx);
        Close(&socket, 1);
      }
      return;
    }
    case CRXNetwork_T_Dg::IO_ACCEPT:
      OnAccept(ok, socket, ctx);
      return;
    case CRXNetwork_T_Dg::IO_SEND: {
      // A failed send reports no bytes: take back the whole block.
      const LONG done = static_cast<LONG>(ok ? bytes : ctx->m_WSABuf.len);
      // Before Close, which may delete the socket. A completed send of 1024 bytes takes off the
      // 1024 that Post added.
      InterlockedExchangeAdd(&socket->m_lFluxOut, -done);
      RX_DELETE(ctx);
      Close(&socket, (!ok || bytes == 0) ? 1 : 0);
      return;
    }
    case CRXNetwork_T_Dg::IO_RECV: {
      if (!ok || bytes == 0) {
        RX_DELETE(ctx);
        Close(&socket, 1);
        return;
      }
      // The length was 1024 while the receive was posted; with 300 bytes received, DataLen now
      // returns 300.
      ctx->m_WSABuf.len = bytes;
      // Queued before the next receive is posted: otherwise another worker could finish that one
      // and queue its block first. The queue now holds the block, so it is not deleted here.
      socket->m_Recvs.Push(ctx);
      CRXNetwork_T_Dg* next = RX_NEW(CRXNetwork_T_Dg, 1);
      // The reference of the finished receive carries over to the next, so it is dropped only when
      // none could be posted.
      if (next == nullptr || !socket->PostRecv(next)) {
        RX_DELETE(next);
        Close(&socket, 1);
      }
      return;
    }
    default:
      return;
  }
}

void CRXNetwork_T::OnAccept(BOOL ok, CRXNetwork_T_Socket* listener, CRXNetwork_T_Dg* ctx) {
  // The accept stored the prepared handle in the length field; it is read first because PostRecv
  // overwrites that field when the context is reused.
  const SOCKET prepared = static_cast<SOCKET>(ctx->m_WSABuf.len);
  if (!ok) {
    closesocket(prepared);
    RX_DELETE(ctx);
  } else {
    SetOptions(prepared);
    CRXNetwork_T_Socket* socket = NewSocket();
    if (socket == nullptr) {
      closesocket(prepared);
      RX_DELETE(ctx);
    } else {
      socket->Open(prepared, CRXNetwork_T_Socket::S_ESTABLISHED);
      sockaddr* local = nullptr;
      sockaddr* remote = nullptr;
      int localLen = 0;
      int remoteLen = 0;
      // Decodes the two address blocks that AcceptEx wrote to m_Data; the 0 says that no received
      // data precedes them. The results point into m_Data, so they are copied before the context
      // becomes a receive buffer.
      m_pfnGetAcceptExSockaddrs(ctx->m_Data, 0, kAddressBlock, kAddressBlock, &local, &localLen, &remote, &remoteLen);
      if (local != nullptr && remote != nullptr) {
        StoreAddress(*reinterpret_cast<sockaddr_in*>(local), socket->m_dwLocalIP, socket->m_wLocalPort);
        StoreAddress(*reinterpret_cast<sockaddr_in*>(remote), socket->m_dwRemoteIP, socket->m_wRemotePort);
      }
      bool posted = CreateIoCompletionPort(reinterpret_cast<HANDLE>(prepared), m_hIOCP,
                                           reinterpret_cast<ULONG_PTR>(socket), 0) != nullptr;
      // Added before posting, as the receive may complete at once on another worker: the count
      // goes from 2 to 1, not from 1 to 0.
      ++socket->m_nRef;  // its first receive's
      if (posted) posted = socket->PostRecv(ctx);
      // Handed over even when the post failed, since the owner's reference is still to be dropped:
      // the Close below leaves 1, and the taker's Close makes it 0.
      listener->m_Accepts.Push(socket);
      if (!posted) {
        RX_DELETE(ctx);
        Close(&socket, 1);  // whoever takes it finds it in S_CLOSE
      }
    }
  }
  // Runs after failed accepts too, so one bad connection does not stop the listener. When the
  // listener has been closed, the post fails and this drops the accept's reference.
  if (!listener->AcceptEx()) Close(&listener, 1);
}
