/*
 * Moves the bytes of one connection in both directions through 2048-byte blocks. Outgoing bytes go
 * from Send into m_pSend, through End into m_Writes, and StartWrite and OnWrite then call each
 * other until the queue is empty. Incoming blocks go from Read to OnRead, which pushes them into
 * m_Recvs for Recv and reads again. OnOpen starts both chains, and an error in either sets
 * S_CLOSE.
 */
#include "RXNetwork_A_Socket.h"

#include <cstring>

#include <asio/write.hpp>

#include "RXKernel_Memory.h"
#include "RXNetwork_A.h"
#include "RXNetwork_A_Dg.h"
#include "RXNetwork_Stuff.h"

CRXNetwork_A_Socket::CRXNetwork_A_Socket(CRXNetwork_A* endpoint)
    : m_Socket(endpoint->m_IO), m_pSend(nullptr), m_lState(S_CLOSE), m_lFluxOut(0), m_bWriting(false) {}

// Every outstanding handler holds a reference, so none can be left here and the blocks are freed
// without the lock.
CRXNetwork_A_Socket::~CRXNetwork_A_Socket() {
  CRXKernel_Vector<CRXNetwork_A_Dg*>* received = m_Recvs.Swap();
  for (DWORD i = 0; i < received->Size(); ++i) RX_DELETE((*received)[i]);
  RX_DELETE(m_pSend);
  m_pSend = nullptr;
  for (CRXNetwork_A_Dg* block : m_Writes) RX_DELETE(block);
  m_Writes.clear();
}

CRXNetwork_A_Socket::STATE CRXNetwork_A_Socket::State() {
  // Adding 0 reads the value atomically while other threads may change it.
  return static_cast<STATE>(InterlockedExchangeAdd(&m_lState, 0));
}

void CRXNetwork_A_Socket::SetState(STATE state) { InterlockedExchange(&m_lState, state); }

int CRXNetwork_A_Socket::Send(char* data, DWORD len) {
  if (State() == S_CLOSE) return 0;
  if (len > 0 && data == nullptr) return 0;
  DWORD placed = 0;
  // 5000 bytes sent with no block begun queue two blocks of 2048 and leave 904 in m_pSend, which
  // wait for more data or for End.
  while (placed < len) {
    if (m_pSend == nullptr) {
      m_pSend = RX_NEW(CRXNetwork_A_Dg, 1);
      if (m_pSend == nullptr) return 0;
    }
    DWORD n = CRXNetwork_A_Dg::BUFFER_SIZE - m_pSend->m_dwLength;
    if (n > len - placed) n = len - placed;
    std::memcpy(m_pSend->m_Data + m_pSend->m_dwLength, data + placed, n);
    m_pSend->m_dwLength += n;
    placed += n;
    // A full block is handed on at once, so the next round has room and always places at least one
    // byte. When this fails, blocks queued earlier in the call are not taken back.
    if (m_pSend->m_dwLength == CRXNetwork_A_Dg::BUFFER_SIZE && !End()) return 0;
  }
  return 1;
}

int CRXNetwork_A_Socket::End() {
  CRXNetwork_A_Dg* block = m_pSend;
  if (block == nullptr) return 1;
  m_pSend = nullptr;
  if (block->m_dwLength == 0) {
    RX_DELETE(block);
    return 1;
  }
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Read under the lock that OnOpen and OnFail hold while they change the state: a block queued
  // while connecting is there for OnOpen to write or OnFail to drop.
  const STATE state = State();
  if (state == S_CLOSE) {
    RX_DELETE(block);
    return 0;
  }
  // Counted before the write can start, because OnWrite subtracts the bytes and may run on another
  // thread.
  InterlockedExchangeAdd(&m_lFluxOut, static_cast<LONG>(block->m_dwLength));
  m_Writes.push_back(block);
  // While a write is in flight the block just waits; OnWrite starts the next one.
  if (!m_bWriting && state == S_ESTABLISHED) StartWrite();
  return 1;
}

void CRXNetwork_A_Socket::StartWrite() {
  if (m_Writes.empty()) return;
  CRXNetwork_A_Dg* block = m_Writes.front();
  m_bWriting = true;
  boost::shared_ptr<CRXNetwork_A_Socket> self = shared_from_this();
  // async_write may send a block in several pieces, so a second write started meanwhile could land
  // between them. The block stays at the front of m_Writes until OnWrite removes it.
  asio::async_write(m_Socket, asio::buffer(block->m_Data, block->m_dwLength),
                    [self, block](const asio::error_code& error, std::size_t bytes) {
                      self->OnWrite(block, error, bytes);
                    });
}

void CRXNetwork_A_Socket::OnWrite(CRXNetwork_A_Dg* block, const asio::error_code& error, std::size_t bytes) {
  // A failed write takes its whole block out of the flux: those bytes will never go.
  const LONG done = static_cast<LONG>(error ? block->m_dwLength : bytes);
  // A 2048-byte block that fails after 500 bytes still takes 2048 off the count.
  InterlockedExchangeAdd(&m_lFluxOut, -done);
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Off the queue before it is deleted, or DropWrites would free it and subtract its bytes a
  // second time.
  if (!m_Writes.empty() && m_Writes.front() == block) m_Writes.pop_front();
  RX_DELETE(block);
  m_bWriting = false;
  if (error) {
    SetState(S_CLOSE);
    DropWrites();
    return;
  }
  StartWrite();
}

void CRXNetwork_A_Socket::DropWrites() {
  for (CRXNetwork_A_Dg* block : m_Writes) {
    InterlockedExchangeAdd(&m_lFluxOut, -static_cast<LONG>(block->m_dwLength));
    RX_DELETE(block);
  }
  m_Writes.clear();
}

void CRXNetwork_A_Socket::Read() {
  CRXNetwork_A_Dg* block = RX_NEW(CRXNetwork_A_Dg, 1);
  // Without a block no read can be posted, so the connection counts as closed.
  if (block == nullptr) {
    SetState(S_CLOSE);
    return;
  }
  boost::shared_ptr<CRXNetwork_A_Socket> self = shared_from_this();
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Socket.async_read_some(asio::buffer(block->m_Data, CRXNetwork_A_Dg::BUFFER_SIZE),
                           [self, block](const asio::error_code& error, std::size_t bytes) {
                             self->OnRead(block, error, bytes);
                           });
}

void CRXNetwork_A_Socket::OnRead(CRXNetwork_A_Dg* block, const asio::error_code& error, std::size_t bytes) {
  if (error || bytes == 0) {
    RX_DELETE(block);
    SetState(S_CLOSE);
    return;
  }
  // Set before the push, since the owner's thread may take the block as soon as it is in m_Recvs.
  block->m_dwLength = static_cast<DWORD>(bytes);
  m_Recvs.Push(block);
  // The next read is posted only after this block is queued, which keeps the blocks in the order
  // of arrival.
  Read();
}

void CRXNetwork_A_Socket::OnOpen() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    asio::error_code ignored;
    m_Local = m_Socket.local_endpoint(ignored);
    m_Remote = m_Socket.remote_endpoint(ignored);
    CRXNetwork_A::SetOptions(m_Socket);
    // Established before the first read, so that a read failing at once leaves S_CLOSE.
    SetState(S_ESTABLISHED);
    if (!m_bWriting) StartWrite();
  }
  // Read locks m_Mutex itself, and one thread cannot lock a std::mutex twice, so the lock above
  // has to be released first.
  Read();
}

void CRXNetwork_A_Socket::OnFail() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  SetState(S_CLOSE);
  // A block in flight belongs to its OnWrite, which removes it and drops the rest of the queue on
  // an error.
  if (!m_bWriting) DropWrites();
}

void CRXNetwork_A_Socket::Shut() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  asio::error_code ignored;
  // The state is not set here; it becomes S_CLOSE when a pending operation's handler receives the
  // error.
  m_Socket.close(ignored);
}

int CRXNetwork_A_Socket::Recv(CRXNetwork_Stuff* stuff) {
  if (stuff != nullptr) stuff->Release();
  CRXKernel_Vector<CRXNetwork_A_Dg*>* received = m_Recvs.Swap();
  for (DWORD i = 0; i < received->Size(); ++i) {
    // With a null stuff the received bytes are thrown away.
    if (stuff != nullptr)
      stuff->Push((*received)[i]);
    else
      RX_DELETE((*received)[i]);
  }
  return 1;
}

LONG CRXNetwork_A_Socket::FluxOut() { return InterlockedExchangeAdd(&m_lFluxOut, 0); }
