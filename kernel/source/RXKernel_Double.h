#pragma once
// A double-buffered queue from producer threads to one consumer.
//   Producers Push from any thread; the one consumer Swap()s and handles the batch it gets,
//   which stays valid and unchanged until its next Swap. Wait blocks until data are ready or
//   Quit was called; data ready wins over quit, so a consumer that loops
//     while (q.Wait()) { batch = q.Swap(); ... }
//   still receives everything pushed before Quit. Quit is never reset.
//   Push, Swap and ReadSize take the queue's mutex; Wait waits outside it.
#include <windows.h>

#include <cstdint>
#include <utility>

#include "RXKernel_Mutex.h"
#include "RXKernel_Vector.h"

template <class T>
class CRXKernel_Double {
public:
  CRXKernel_Double() : m_byRead(0), m_byWrite(1) {
    m_hEvent[0] = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // data ready
    m_hEvent[1] = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // quit
  }
  virtual ~CRXKernel_Double() {
    for (HANDLE& event : m_hEvent) {
      if (event) CloseHandle(event);
      event = nullptr;
    }
  }

  CRXKernel_Double(const CRXKernel_Double&) = delete;
  CRXKernel_Double& operator=(const CRXKernel_Double&) = delete;

  // Appends the value to the producers' side and signals data ready. Only the first push
  // after a Swap sets the event: Swap resets it under the same lock, so while the write
  // side holds anything the event is set already.
  void Push(T value) {
    CRXKernel_MutexGuard guard(&m_Mutex);
    CRXKernel_Vector<T>& side = m_Side[m_byWrite];
    side.Append() = std::move(value);
    if (side.Size() == 1) SetEvent(m_hEvent[0]);
  }

  // Clears the side handed out last, hands the producers' side to the consumer and
  // returns it; data ready is reset (a later Push sets it again).
  CRXKernel_Vector<T>* Swap() {
    CRXKernel_MutexGuard guard(&m_Mutex);
    ResetEvent(m_hEvent[0]);
    m_Side[m_byRead].Clear();
    std::swap(m_byRead, m_byWrite);
    return &m_Side[m_byRead];
  }

  // Blocks until data ready or quit; true when data are ready (also after Quit), false
  // when only quit is signalled or the wait fails.
  bool Wait() {
    if (!m_hEvent[0] || !m_hEvent[1]) return false;
    return WaitForMultipleObjects(2, m_hEvent, FALSE, INFINITE) == WAIT_OBJECT_0;
  }

  // Signals quit; it stays signalled.
  void Quit() {
    if (m_hEvent[1]) SetEvent(m_hEvent[1]);
  }

  // Elements in the side handed out last.
  uint32_t ReadSize() {
    CRXKernel_MutexGuard guard(&m_Mutex);
    return m_Side[m_byRead].Size();
  }

protected:
  uint8_t m_byRead;
  uint8_t m_byWrite;
  CRXKernel_Vector<T> m_Side[2];
  HANDLE m_hEvent[2];
  CRXKernel_Mutex m_Mutex;
};
