/*
 * Counts a connection's bytes to decide when a datagram may leave and when a sender must wait.
 * Queue adds what is handed over, Take adds what goes into flight, and Ack lowers both and
 * releases waiters. Grow and the two cuts move only the congestion side, while Ack stores the
 * peer's window.
 */
#include "RXNetwork_U_Flux.h"

#include "RXKernel_Memory.h"

namespace {

DWORD Less(DWORD a, DWORD k) { return a > k ? a - k : 0; }

}  // namespace

CRXNetwork_U_Flux_Notify::CRXNetwork_U_Flux_Notify()
    : m_hEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)), m_dwRemain(0) {}

CRXNetwork_U_Flux_Notify::~CRXNetwork_U_Flux_Notify() {
  if (m_hEvent != nullptr) CloseHandle(m_hEvent);
  m_hEvent = nullptr;
}

CRXNetwork_U_Flux::CRXNetwork_U_Flux()
    : m_lStop(0),
      m_dwLimit(QUEUE_LIMIT),
      m_dwQueued(0),
      m_dwPeerWnd(0),
      m_dwFlight(0),
      m_dwCongWnd(MIN_WINDOW),
      m_dwThreshold(65535) {}

CRXNetwork_U_Flux::~CRXNetwork_U_Flux() {
  for (auto& entry : m_Notifies) RX_DELETE(entry.second);
  m_Notifies.clear();
}

bool CRXNetwork_U_Flux::Fits(DWORD n) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  const DWORD window = m_dwPeerWnd < m_dwCongWnd ? m_dwPeerWnd : m_dwCongWnd;
  return static_cast<unsigned long long>(m_dwFlight) + n <= window;
}

bool CRXNetwork_U_Flux::Take(DWORD n) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  // Fits locks m_Mutex again, so the mutex must let its holder re-enter. Holding it across test
  // and addition keeps two callers from taking the same room.
  if (!Fits(n)) return false;
  m_dwFlight += n;
  return true;
}

CRXNetwork_U_Flux_Notify* CRXNetwork_U_Flux::Queue(DWORD n, int wait) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_dwQueued += n;
  if (!wait || m_dwQueued <= m_dwLimit) return nullptr;
  CRXNetwork_U_Flux_Notify*& notify = m_Notifies[GetCurrentThreadId()];
  if (notify == nullptr) notify = RX_NEW(CRXNetwork_U_Flux_Notify, 1);
  if (notify == nullptr || notify->m_hEvent == nullptr) return nullptr;
  ResetEvent(notify->m_hEvent);  // a release left over from a stop is not this wait's
  // With 70000 bytes queued the excess is 4465: an Ack of 3000 leaves 1465, and a further one of
  // 2000 releases the thread.
  notify->m_dwRemain = m_dwQueued - m_dwLimit;
  return notify;
}

void CRXNetwork_U_Flux::Ack(DWORD k, DWORD w) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_dwQueued = Less(m_dwQueued, k);
  m_dwFlight = Less(m_dwFlight, k);
  m_dwPeerWnd = w;
  for (auto& entry : m_Notifies) {
    CRXNetwork_U_Flux_Notify* notify = entry.second;
    if (notify->m_dwRemain == 0) continue;
    if (k >= notify->m_dwRemain) {
      notify->m_dwRemain = 0;
      SetEvent(notify->m_hEvent);
    } else {
      notify->m_dwRemain -= k;
    }
  }
}

void CRXNetwork_U_Flux::Grow() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  // From 3072, 61 steps of 1024 reach 65536, past the initial threshold; the next step adds only
  // 1048576 / 65536 = 16.
  if (m_dwCongWnd < m_dwThreshold)
    m_dwCongWnd += 1024;
  else
    m_dwCongWnd += 1048576 / m_dwCongWnd;
}

void CRXNetwork_U_Flux::CutTimeout() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  // 10000 bytes in flight give a threshold of 5000; 4000 give 2000, which is raised to 3072.
  const DWORD half = m_dwFlight / 2;
  m_dwThreshold = half > MIN_WINDOW ? half : MIN_WINDOW;
  m_dwCongWnd = MIN_WINDOW;
}

void CRXNetwork_U_Flux::CutFast() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  const DWORD half = m_dwFlight / 2;
  m_dwThreshold = half > MIN_WINDOW ? half : MIN_WINDOW;
  m_dwCongWnd = m_dwThreshold;
}

void CRXNetwork_U_Flux::Stop() {
  CRXKernel_MutexGuard guard(&m_Mutex);
  // Set before the events, so a released thread that asks Stopped finds it true.
  InterlockedExchange(&m_lStop, 1);
  for (auto& entry : m_Notifies) {
    if (entry.second->m_dwRemain == 0) continue;
    entry.second->m_dwRemain = 0;
    SetEvent(entry.second->m_hEvent);
  }
}

bool CRXNetwork_U_Flux::Stopped() { return InterlockedExchangeAdd(&m_lStop, 0) != 0; }
