/*
 * Keeps one connection's identity, state and set-up, and builds the control datagrams that the
 * data transfer relies on. A socket starts closed; Init gives it a peer, an id and a first state,
 * OnAlive turns connecting into established, and SetState(S_CLOSE) ends it and wakes whoever is
 * blocked. What is sent leaves through SendTo. The state, the silence and the buffered count are
 * interlocked, while the peer's address and the connect event each have a lock.
 */
#include "RXNetwork_U_Socket.h"

#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_U.h"

CRXNetwork_U_Socket::CRXNetwork_U_Socket()
    : m_pOwner(nullptr),
      m_dwID(0),
      m_lState(S_CLOSE),
      m_dwSendData(0),
      m_dwRecvData(0),
      m_dConnecting(0.0),
      m_dwAttempts(0),
      m_hConnect(nullptr),
      m_lReleased(0),
      m_lUsedByIS(0),
      m_OSNotify(this),
      m_dwSendNext(0),
      m_dwRecvNext(0),
      m_dwLastAck(0),
      m_dwRepeat(0),
      m_dwRecvWnd(RECV_WINDOW),
      m_lBuffered(0),
      m_dwTaken(0),
      m_dKeepAlive(0.0),
      m_lSilence(0),
      m_dwAckCount(0),
      m_bRData(false) {
  std::memset(&m_Addr, 0, sizeof m_Addr);
}

CRXNetwork_U_Socket::~CRXNetwork_U_Socket() {
  if (m_pOwner != nullptr) m_pOwner->Close(this);
  while (CRXNetwork_U_Dg* dg = m_SendQueue.Head()) {
    m_SendQueue.Remove(dg);
    RX_DELETE(dg);
  }
  while (CRXNetwork_U_Dg* dg = m_Flight.Head()) {
    m_Flight.Remove(dg);
    RX_DELETE(dg);
  }
  for (auto& entry : m_Early) RX_DELETE(entry.second);
  m_Early.clear();
  CRXKernel_Vector<CRXNetwork_U_Dg*>* waiting = m_Recvs.Swap();
  for (DWORD i = 0; i < waiting->Size(); ++i) RX_DELETE((*waiting)[i]);
  SetConnectEvent(nullptr);
}

// Resets the counters but leaves the datagram lists, the early store and m_Flux as they are.
void CRXNetwork_U_Socket::Init(sockaddr_in* addr, DWORD id, CRXNetwork_U* endpoint) {
  m_pOwner = endpoint;
  if (addr != nullptr) m_Addr = *addr;
  if (id != 0) {
    m_dwID = id;
    m_lState = CRXNetwork_U::IDType(id) == CRXNetwork_U::IDTYPE_FIXED ? S_CONNECTING : S_ESTABLISHED;
  } else {
    // The id is drawn from m_Addr, so the address has to be copied first.
    m_dwID = endpoint->ID(&m_Addr);
    m_lState = S_CONNECTING;
  }
  m_dwSendData = 0;
  m_dwRecvData = 0;
  m_bRData = false;
  m_dConnecting = 0.0;
  m_dwAttempts = 0;
  m_lReleased = 0;
  m_lUsedByIS = 0;
  m_dwSendNext = 0;
  m_dwRecvNext = 0;
  m_dwLastAck = 0;
  m_dwRepeat = 0;
  m_lBuffered = 0;
  m_dwTaken = 0;
  m_dKeepAlive = 0.0;
  m_lSilence = 0;
  m_dwAckCount = 0;
  m_dwRecvWnd = RECV_WINDOW;
}

CRXNetwork_U_Socket::STATE CRXNetwork_U_Socket::State() {
  return static_cast<STATE>(InterlockedExchangeAdd(&m_lState, 0));
}

void CRXNetwork_U_Socket::SetState(STATE state) {
  // Stored before anyone is woken: Send and Recv end by testing State(), and would otherwise
  // report a live connection.
  InterlockedExchange(&m_lState, state);
  if (state != S_CLOSE) return;
  m_Flux.Stop();
  m_Recvs.Quit();
  // A Connect that waits learns the outcome at once, whoever closed the connection.
  CRXKernel_MutexGuard guard(&m_EventMutex);
  if (m_hConnect != nullptr) SetEvent(m_hConnect);
}

sockaddr_in* CRXNetwork_U_Socket::RAddr() { return &m_Addr; }

void CRXNetwork_U_Socket::SetRAddr(const sockaddr_in* addr) {
  CRXKernel_MutexGuard guard(&m_AddrMutex);
  m_Addr = *addr;
}

std::pair<char*, DWORD> CRXNetwork_U_Socket::RData() {
  return std::make_pair(m_dwRecvData > 0 ? m_RecvData.Data() : nullptr, m_dwRecvData);
}

void CRXNetwork_U_Socket::SetRData(const char* bytes, DWORD len) {
  // Only non-empty data sets the flag, so an empty first DG_CONNECT does not keep later data out.
  if (m_bRData || len == 0) return;
  if (len > CRXNetwork_U_Dg::MAX_PAYLOAD) len = CRXNetwork_U_Dg::MAX_PAYLOAD;
  m_RecvData.Resize(len);
  std::memcpy(m_RecvData.Data(), bytes, len);
  m_dwRecvData = len;
  m_bRData = true;
}

// Shares m_EventMutex with SetState and OnAlive, so a handle cannot be closed between their test
// and their SetEvent. A non-null event replaces the old handle without closing it.
void CRXNetwork_U_Socket::SetConnectEvent(HANDLE event) {
  CRXKernel_MutexGuard guard(&m_EventMutex);
  if (event == nullptr && m_hConnect != nullptr) CloseHandle(m_hConnect);
  m_hConnect = event;
}

void CRXNetwork_U_Socket::SendTo(CRXNetwork_U_Dg* dg) {
  if (m_pOwner == nullptr || dg == nullptr) return;
  dg->SetID(m_dwID);
  sockaddr_in to;
  {
    // Copied under the lock so that a concurrent SetRAddr cannot leave a half-changed address; the
    // lock is free again before sendto.
    CRXKernel_MutexGuard guard(&m_AddrMutex);
    to = m_Addr;
  }
  // The result is ignored: a failed send counts as a lost datagram, which the resend timer makes
  // good for data in flight.
  sendto(m_pOwner->m_Socket, dg->m_Buffer, static_cast<int>(dg->m_lLength), 0, reinterpret_cast<sockaddr*>(&to),
         sizeof to);
}

void CRXNetwork_U_Socket::OnAlive() {
  // Silence first: a Connect that wakes sees the connection as heard just now.
  InterlockedExchange(&m_lSilence, 0);
  // The compare-exchange moves only S_CONNECTING, so a late datagram cannot reopen a closed
  // connection and the event is signalled just on the transition.
  if (InterlockedCompareExchange(&m_lState, S_ESTABLISHED, S_CONNECTING) == S_CONNECTING) {
    CRXKernel_MutexGuard guard(&m_EventMutex);
    if (m_hConnect != nullptr) SetEvent(m_hConnect);
  }
}

void CRXNetwork_U_Socket::OnTimer_Connecting(double dt) {
  m_dConnecting += dt;
  if (m_dConnecting < 1.0) return;
  ++m_dwAttempts;
  // With a limit of 10, ticks 1 to 9 each send another DG_CONNECT and tick 10 closes.
  if (m_dwAttempts < CONNECT_ATTEMPTS)
    SendConnect();
  else
    SetState(S_CLOSE);
  // Set to zero, not reduced by one: a dt of 3.5 counts as a single attempt.
  m_dConnecting = 0.0;
}

void CRXNetwork_U_Socket::SetUsedByIS(int on) { InterlockedExchange(&m_lUsedByIS, on ? 1 : 0); }

void CRXNetwork_U_Socket::SendConnect() {
  CRXNetwork_U_Dg dg;
  dg.SetNumber(0);
  dg.SetType(CRXNetwork_U_Dg::DG_CONNECT, Window());
  // Relies on m_dwSendData fitting the payload of one datagram.
  if (m_dwSendData > 0) std::memcpy(dg.Data(), m_SendData.Data(), m_dwSendData);
  dg.m_lLength = static_cast<LONG>(CRXNetwork_U_Dg::HEADER_SIZE + m_dwSendData);
  SendTo(&dg);
}

void CRXNetwork_U_Socket::SendWindow() { SendControl(CRXNetwork_U_Dg::DG_WINDOW, RecvNext(), Window()); }

void CRXNetwork_U_Socket::SendControl(DWORD type, DWORD number, DWORD value, DWORD ackNumber) {
  CRXNetwork_U_Dg dg;
  dg.SetNumber(number);
  dg.SetType(type, value);
  if (type == CRXNetwork_U_Dg::DG_ACK) dg.SetAckNumber(ackNumber);
  SendTo(&dg);
}

// In-order data is accepted without a room check, so the buffered count can pass the window; the
// comparison keeps the subtraction from wrapping. With a window of 65535, 60000 buffered bytes
// leave 5535 and 70000 leave 0.
DWORD CRXNetwork_U_Socket::Window() {
  const LONG buffered = InterlockedExchangeAdd(&m_lBuffered, 0);
  if (buffered <= 0) return m_dwRecvWnd;
  return static_cast<DWORD>(buffered) >= m_dwRecvWnd ? 0 : m_dwRecvWnd - static_cast<DWORD>(buffered);
}

// An atomic read, because the timer and Recv also send windows while the input thread moves the
// number.
DWORD CRXNetwork_U_Socket::RecvNext() {
  return static_cast<DWORD>(InterlockedExchangeAdd(reinterpret_cast<LONG volatile*>(&m_dwRecvNext), 0));
}
