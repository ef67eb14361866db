#include "RXNetwork_T_Socket.h"

#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Dg.h"

CRXNetwork_T_Socket::CRXNetwork_T_Socket()
    : m_pOwner(nullptr),
      m_Socket(INVALID_SOCKET),
      m_dwLocalIP(0),
      m_wLocalPort(0),
      m_dwRemoteIP(0),
      m_wRemotePort(0),
      m_State(S_CLOSE),
      m_nRef(0),
      m_lFluxOut(0),
      m_pSend(nullptr) {}

CRXNetwork_T_Socket::~CRXNetwork_T_Socket() {
  CRXKernel_Vector<CRXNetwork_T_Socket*>* accepted = m_Accepts.Swap();
  for (DWORD i = 0; i < accepted->Size(); ++i) {
    CRXNetwork_T_Socket* socket = (*accepted)[i];
    if (m_pOwner != nullptr) m_pOwner->Close(&socket, 1);
  }
  CRXKernel_Vector<CRXNetwork_T_Dg*>* received = m_Recvs.Swap();
  for (DWORD i = 0; i < received->Size(); ++i) RX_DELETE((*received)[i]);
  RX_DELETE(m_pSend);
  m_pSend = nullptr;
  if (m_Socket != INVALID_SOCKET) closesocket(m_Socket);
  m_Socket = INVALID_SOCKET;
}

void CRXNetwork_T_Socket::Open(SOCKET handle, STATE state) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Socket = handle;
  m_State = state;
  ++m_nRef;
}

CRXNetwork_T_Socket::STATE CRXNetwork_T_Socket::State() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  return m_State;
}

int CRXNetwork_T_Socket::Send(char* data, DWORD len) {
  DWORD placed = 0;
  for (;;) {
    CRXNetwork_T_Dg* full = nullptr;
    SOCKET handle = INVALID_SOCKET;
    // The next block is made before the lock is taken, so that the workers never wait on
    // the memory manager. Only this thread sets the send block, so this look is its own.
    CRXNetwork_T_Dg* fresh = m_pSend == nullptr && placed < len ? RX_NEW(CRXNetwork_T_Dg, 1) : nullptr;
    {
      CRXKernel_MutexGuard guard(&m_Mutex);
      if (placed == 0 && m_State != S_ESTABLISHED) {
        RX_DELETE(fresh);
        return 0;
      }
      while (placed < len && full == nullptr) {
        if (m_pSend == nullptr) {
          m_pSend = fresh;
          fresh = nullptr;
          if (m_pSend == nullptr) {
            Shut();
            return 0;
          }
          m_pSend->m_Op = CRXNetwork_T_Dg::IO_SEND;
          m_pSend->m_WSABuf.len = 0;
        }
        DWORD n = CRXNetwork_T_Dg::BUFFER_SIZE - m_pSend->m_WSABuf.len;
        if (n > len - placed) n = len - placed;
        std::memcpy(m_pSend->m_Data + m_pSend->m_WSABuf.len, data + placed, n);
        m_pSend->m_WSABuf.len += n;
        placed += n;
        if (m_pSend->m_WSABuf.len == CRXNetwork_T_Dg::BUFFER_SIZE) {
          full = m_pSend;
          m_pSend = nullptr;
          handle = TakeForPost();
        }
      }
    }
    RX_DELETE(fresh);  // not needed after all
    // Posted outside the lock, so the workers never wait for the send call.
    if (full != nullptr && !Post(full, handle)) return 0;
    if (placed >= len) return 1;
  }
}

int CRXNetwork_T_Socket::End() {
  CRXNetwork_T_Dg* block;
  SOCKET handle = INVALID_SOCKET;
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    block = m_pSend;
    m_pSend = nullptr;
    if (block != nullptr && block->m_WSABuf.len != 0) handle = TakeForPost();
  }
  if (block == nullptr) return 1;
  if (block->m_WSABuf.len == 0) {
    // Nothing to send: a zero-byte send would complete as a closed connection.
    RX_DELETE(block);
    return 1;
  }
  return Post(block, handle) ? 1 : 0;
}

SOCKET CRXNetwork_T_Socket::TakeForPost() {
  // The send's reference, added before the post so that its completion cannot drop it
  // first; taken in the same hold of the lock as the block itself.
  ++m_nRef;
  return m_Socket;
}

bool CRXNetwork_T_Socket::Post(CRXNetwork_T_Dg* block, SOCKET handle) {
  const DWORD len = block->m_WSABuf.len;
  InterlockedExchangeAdd(&m_lFluxOut, static_cast<LONG>(len));
  DWORD sent = 0;
  if (WSASend(handle, &block->m_WSABuf, 1, &sent, 0, &block->m_Overlapped, nullptr) == SOCKET_ERROR &&
      WSAGetLastError() != WSA_IO_PENDING) {
    InterlockedExchangeAdd(&m_lFluxOut, -static_cast<LONG>(len));
    RX_DELETE(block);
    // The bytes of this block are lost: what follows would be cut out of place.
    CRXKernel_MutexGuard guard(&m_Mutex);
    Shut();
    --m_nRef;  // the caller's reference is still held, so this is never the last
    return false;
  }
  return true;
}

int CRXNetwork_T_Socket::Recv(CRXNetwork_Stuff* stuff) {
  // The blocks of the last call go back before the lock is taken.
  if (stuff != nullptr) stuff->Release();
  CRXKernel_Vector<CRXNetwork_T_Dg*>* received;
  STATE state;
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    state = m_State;
    received = m_Recvs.Swap();
  }
  // The side swapped out is this thread's until its next call.
  const DWORD count = received->Size();
  if (stuff != nullptr && count > 1) {
    // Room for the whole batch at once, instead of growing step by step while pushing.
    const DWORD held = stuff->m_Dgs.Size();
    stuff->m_Dgs.Resize(held + count);
    stuff->m_Dgs.Resize(held);
  }
  for (DWORD i = 0; i < count; ++i) {
    CRXNetwork_T_Dg* block = (*received)[i];
    if (stuff != nullptr)
      stuff->Push(block);
    else
      RX_DELETE(block);
  }
  // Emptied here, outside every lock: the next swap then has nothing to free while the
  // workers wait for the queue.
  received->Clear();
  return state != S_CLOSE;
}

CRXKernel_Vector<CRXNetwork_T_Socket*>* CRXNetwork_T_Socket::Accepts() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  return m_Accepts.Swap();
}

int CRXNetwork_T_Socket::AcceptEx() {
  const SOCKET fresh = WSASocket(AF_INET, SOCK_STREAM, 0, nullptr, 0, WSA_FLAG_OVERLAPPED);
  if (fresh == INVALID_SOCKET) return 0;
  CRXNetwork_T_Dg* ctx = RX_NEW(CRXNetwork_T_Dg, 1);
  if (ctx == nullptr) {
    closesocket(fresh);
    return 0;
  }
  ctx->m_Op = CRXNetwork_T_Dg::IO_ACCEPT;
  ctx->m_WSABuf.len = static_cast<ULONG>(fresh);  // handles of the platform fit in 32 bits
  SOCKET handle;
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    handle = m_Socket;
  }
  DWORD received = 0;
  if (!::AcceptEx(handle, fresh, ctx->m_Data, 0, 32, 32, &received, &ctx->m_Overlapped) &&
      WSAGetLastError() != WSA_IO_PENDING) {
    closesocket(fresh);
    RX_DELETE(ctx);
    return 0;
  }
  return 1;
}

int CRXNetwork_T_Socket::Close(int force) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  if (force) Shut();
  --m_nRef;
  return m_nRef <= 0;
}

LONG CRXNetwork_T_Socket::FluxOut() const { return InterlockedExchangeAdd(&m_lFluxOut, 0); }

void CRXNetwork_T_Socket::Shut() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  if (m_Socket != INVALID_SOCKET) {
    closesocket(m_Socket);
    m_Socket = INVALID_SOCKET;
  }
  m_State = S_CLOSE;
}

bool CRXNetwork_T_Socket::PostRecv(CRXNetwork_T_Dg* ctx) {
  SOCKET handle;
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    handle = m_Socket;
  }
  ctx->m_Op = CRXNetwork_T_Dg::IO_RECV;
  ctx->m_WSABuf.len = CRXNetwork_T_Dg::BUFFER_SIZE;
  std::memset(&ctx->m_Overlapped, 0, sizeof ctx->m_Overlapped);
  DWORD received = 0;
  DWORD flags = 0;
  // A handle closed meanwhile fails the post, as a receive aborted by the close would.
  return WSARecv(handle, &ctx->m_WSABuf, 1, &received, &flags, &ctx->m_Overlapped, nullptr) != SOCKET_ERROR ||
         WSAGetLastError() == WSA_IO_PENDING;
}
