/*
 * Runs the one worker thread that gives waiting connections their turn to send. Notify links a
 * connection into m_Work and raises the work event; the thread calls Output on the head of the
 * list, and Output unlinks the connection through Leave. The list is guarded by m_Mutex, which the
 * thread releases before Output because Leave takes it again.
 */
#include "RXNetwork_U_OS.h"

#include "RXNetwork_U_Socket.h"

CRXNetwork_U_OS::CRXNetwork_U_OS() : m_hThread(nullptr) { m_hEvent[0] = m_hEvent[1] = nullptr; }

CRXNetwork_U_OS::~CRXNetwork_U_OS() { Stop(); }

bool CRXNetwork_U_OS::Start() {
  if (m_hThread != nullptr) return false;
  for (HANDLE& event : m_hEvent) {
    if (event == nullptr) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) return false;
    ResetEvent(event);
  }
  m_hThread = CreateThread(nullptr, 0, Thread, this, 0, nullptr);
  return m_hThread != nullptr;
}

void CRXNetwork_U_OS::Stop() {
  if (m_hThread != nullptr) {
    SetEvent(m_hEvent[EVENT_QUIT]);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  CRXKernel_MutexGuard guard(&m_Mutex);
  // Closed under the lock that Notify takes, so a late Notify finds null instead of a closed
  // handle.
  for (HANDLE& event : m_hEvent) {
    if (event != nullptr) CloseHandle(event);
    event = nullptr;
  }
  while (m_Work.Head() != nullptr) m_Work.Remove(m_Work.Head());
}

void CRXNetwork_U_OS::Notify(CRXNetwork_U_OS_Notify* notify) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  if (notify->List() != nullptr) return;
  const bool wasEmpty = m_Work.Head() == nullptr;
  m_Work.PushTail(notify);
  // The event is manual-reset and stays set until the thread finds the list empty, so only the
  // first link has to raise it.
  if (wasEmpty && m_hEvent[EVENT_WORK] != nullptr) SetEvent(m_hEvent[EVENT_WORK]);
}

void CRXNetwork_U_OS::Leave(CRXNetwork_U_OS_Notify* notify) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Work.Remove(notify);
}

bool CRXNetwork_U_OS::Linked(CRXNetwork_U_OS_Notify* notify) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  return notify->List() != nullptr;
}

DWORD WINAPI CRXNetwork_U_OS::Thread(LPVOID param) {
  CRXNetwork_U_OS* self = static_cast<CRXNetwork_U_OS*>(param);
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(2, self->m_hEvent, FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0 + EVENT_WORK) break;  // quit, or the wait failed
    CRXNetwork_U_Socket* socket = nullptr;
    {
      CRXKernel_MutexGuard guard(&self->m_Mutex);
      CRXNetwork_U_OS_Notify* first = self->m_Work.Head();
      if (first == nullptr) {
        // Reset under the lock that Notify links and signals under; a link added between the look
        // and the reset would otherwise lose its wake-up.
        ResetEvent(self->m_hEvent[EVENT_WORK]);
        continue;
      }
      socket = first->m_pSocket;
    }
    // Leaves the list itself, under its send-queue lock: a NotifyOS that comes after its
    // last look at the queue links it again, so no datagram that fits is left waiting.
    socket->Output();
  }
  return 0;
}
