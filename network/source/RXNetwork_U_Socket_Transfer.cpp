// The data transfer of an established reliable-UDP connection: sending, numbering,
// acknowledging, retransmitting, receiving and the timers.
#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Socket.h"

namespace {

typedef CRXNetwork_U_Dg Dg;

// Serial-number arithmetic: a is before b when the signed difference is negative.
LONG Diff(DWORD a, DWORD b) { return static_cast<LONG>(a - b); }

LONG volatile* Interlocked(DWORD* value) { return reinterpret_cast<LONG volatile*>(value); }

// The smallest datagram of data; bounds how many early datagrams a window can hold.
const DWORD kMinData = Dg::HEADER_SIZE + 1;

}  // namespace

int CRXNetwork_U_Socket::Send(char* data, DWORD len, int wait) {
  if (len == 0) return State() != S_CLOSE;
  if (data == nullptr) return 0;
  // Rounds up: 2500 bytes make 3 datagrams of 1012, 1012 and 476. All are built before any is
  // queued, so a failed allocation queues nothing.
  const DWORD count = (len + Dg::MAX_PAYLOAD - 1) / Dg::MAX_PAYLOAD;
  CRXKernel_List<Dg> made;
  for (DWORD i = 0, at = 0; i < count; ++i) {
    Dg* dg = RX_NEW(Dg, 1);
    if (dg == nullptr) {
      while (Dg* undo = made.Head()) {
        made.Remove(undo);
        RX_DELETE(undo);
      }
      return 0;
    }
    const DWORD n = len - at < Dg::MAX_PAYLOAD ? len - at : Dg::MAX_PAYLOAD;
    dg->SetType(Dg::DG_DATA, 0);
    std::memcpy(dg->Data(), data + at, n);
    dg->m_lLength = static_cast<LONG>(Dg::HEADER_SIZE + n);
    at += n;
    made.PushTail(dg);
  }
  // Headers are counted too, because Take and Ack work with whole datagram lengths.
  CRXNetwork_U_Flux_Notify* notify = m_Flux.Queue(len + Dg::HEADER_SIZE * count, wait);
  {
    // The whole batch moves under one lock, so datagrams of concurrent Sends do not interleave;
    // Output numbers them in queue order.
    CRXKernel_MutexGuard guard(&m_SendMutex);
    while (Dg* dg = made.Head()) {
      made.Remove(dg);
      m_SendQueue.PushTail(dg);
    }
  }
  NotifyOS();
  if (notify != nullptr) {
    // The one-second limit lets the loop notice a stopped m_Flux even if the event is not set. The
    // data is queued by now, so a 0 returned below does not mean that nothing was sent.
    while (WaitForSingleObject(notify->m_hEvent, 1000) != WAIT_OBJECT_0 && !m_Flux.Stopped()) {
    }
  }
  return State() != S_CLOSE;
}

// Does nothing while the first datagram does not fit; OnACK and OnWnd call again when the window
// may have changed.
void CRXNetwork_U_Socket::NotifyOS() {
  CRXKernel_MutexGuard guard(&m_SendMutex);
  Dg* first = m_SendQueue.Head();
  if (first != nullptr && m_pOwner != nullptr && m_Flux.Fits(static_cast<DWORD>(first->m_lLength)))
    m_pOwner->m_OS.Notify(&m_OSNotify);
}

void CRXNetwork_U_Socket::Output() {
  CRXKernel_MutexGuard guard(&m_SendMutex);
  while (Dg* dg = m_SendQueue.Head()) {
    // Stops at the first datagram that does not fit; a smaller one behind it must not overtake.
    if (!m_Flux.Take(static_cast<DWORD>(dg->m_lLength))) break;
    m_SendQueue.Remove(dg);
    // The increment returns the new value: with m_dwSendNext at 7 the datagram gets 7 and 8 is
    // next.
    dg->SetNumber(static_cast<DWORD>(InterlockedIncrement(Interlocked(&m_dwSendNext))) - 1);
    dg->m_dTimer = 0.0;
    // Held through SendTo: once the datagram is in m_Flight, OnACK could otherwise delete it while
    // it is being sent.
    CRXKernel_MutexGuard flight(&m_FlightMutex);
    m_Flight.PushTail(dg);
    SendTo(dg);
  }
  m_pOwner->m_OS.Leave(&m_OSNotify);
}

void CRXNetwork_U_Socket::OnSEQ(Dg* dg) {
  // Read up front: the datagram may be deleted below, or taken by Recv on another thread, before
  // the DG_ACK names it.
  const DWORD number = dg->Number();
  const DWORD expected = RecvNext();
  // The signed difference survives the wrap: number 1 with 0xFFFFFFFE expected gives 3, so it is
  // early, not old.
  const LONG diff = Diff(number, expected);
  bool now = false;
  if (diff < 0) {
    RX_DELETE(dg);  // delivered already
    now = true;
  } else if (diff > 0) {
    // Early: kept while the receive window holds it. Beyond that no sender that keeps to
    // the advertised window could have sent it; it comes again once there is room.
    const LONG buffered = InterlockedExchangeAdd(&m_lBuffered, 0);
    const bool room = static_cast<DWORD>(diff) < m_dwRecvWnd / kMinData &&
                      static_cast<long long>(buffered) + dg->m_lLength <= static_cast<long long>(m_dwRecvWnd);
    if (room && m_Early.find(number) == m_Early.end()) {
      InterlockedExchangeAdd(&m_lBuffered, dg->m_lLength);
      m_Early[number] = dg;
    } else {
      RX_DELETE(dg);
    }
    now = true;
  } else {
    // Counted before the push, since Recv subtracts it again. Early datagrams were counted when
    // they were stored and are not added twice.
    InterlockedExchangeAdd(&m_lBuffered, dg->m_lLength);
    CRXKernel_List<Dg> ready;
    ready.PushTail(dg);
    DWORD next = expected + 1;
    // Closes the gap as far as it goes: with 5 arriving and 6, 7 and 9 stored, 5 to 7 are
    // delivered, 8 is expected next and 9 stays.
    for (auto it = m_Early.find(next); it != m_Early.end(); it = m_Early.find(next)) {
      ready.PushTail(it->second);
      m_Early.erase(it);
      ++next;
      now = true;
    }
    // The number expected moves before the data is handed on, so that whatever the owner
    // sends after taking it names this number or a later one.
    InterlockedExchange(Interlocked(&m_dwRecvNext), static_cast<LONG>(next));
    while (Dg* d = ready.Head()) {
      // Unlinked before the push, after which another thread may already own it.
      ready.Remove(d);
      m_Recvs.Push(d);
    }
  }
  ++m_dwAckCount;
  if (m_dwAckCount >= 3 || now) {
    SendControl(Dg::DG_ACK, RecvNext(), Window(), number);
    m_dwAckCount = 0;
  }
}

int CRXNetwork_U_Socket::Recv(CRXNetwork_Stuff* stuff, int wait) {
  if (stuff == nullptr) return 0;
  stuff->Release();
  std::unique_lock<std::mutex> lock(m_RecvMutex, std::defer_lock);
  if (wait) {
    // Held while waiting and until the batch is emptied, so no other Recv swaps the buffers under
    // the loop.
    lock.lock();
    m_Recvs.Wait();
  } else if (!lock.try_lock()) {
    return 1;
  }
  CRXKernel_Vector<Dg*>* batch = m_Recvs.Swap();
  LONG bytes = 0;
  for (DWORD i = 0; i < batch->Size(); ++i) {
    Dg* dg = (*batch)[i];
    bytes += dg->m_lLength;
    stuff->Push(dg);
  }
  m_dwTaken += stuff->m_dwTotal;
  bool update = false;
  if (m_dwTaken >= WINDOW_UPDATE) {
    // The remainder carries over: 30000 taken before and 5000 now send one DG_WINDOW and leave
    // 2232.
    m_dwTaken -= WINDOW_UPDATE;
    update = true;
  }
  lock.unlock();
  // Lowered before SendWindow, so that the advertised window includes the room just made. Whole
  // datagram lengths are subtracted, as they were added.
  InterlockedExchangeAdd(&m_lBuffered, -bytes);
  if (update) SendWindow();
  return State() != S_CLOSE;
}

void CRXNetwork_U_Socket::OnACK(Dg* dg) {
  const DWORD a = dg->Number();
  const DWORD next = static_cast<DWORD>(InterlockedExchangeAdd(Interlocked(&m_dwSendNext), 0));
  const bool isAck = dg->Type() == Dg::DG_ACK;
  DWORD acked = 0;
  {
    CRXKernel_MutexGuard guard(&m_FlightMutex);
    // Stale (before the last seen), impossible (past what was sent) or empty news.
    if (Diff(a, m_dwLastAck) < 0 || Diff(a, next) > 0 || (a == m_dwLastAck && a == next)) return;
    // Only a DG_ACK counts as a repeat or moves m_dwLastAck; the regular DG_WINDOW keep-alives
    // would otherwise look like losses.
    if (isAck) {
      if (a == m_dwLastAck) {
        // Equality fires once per stall: later repeats resend nothing until m_dwLastAck moves. The
        // head is the oldest datagram in flight, and its timer restarts so that the timer thread
        // does not resend it straight away.
        if (++m_dwRepeat == 4) {
          if (Dg* first = m_Flight.Head()) {
            first->m_dTimer = 0.0;
            SendTo(first);
          }
          m_Flux.CutFast();
        }
      } else {
        m_dwLastAck = a;
        m_dwRepeat = 0;
      }
    }
    const DWORD selective = isAck ? dg->AckNumber() : 0;
    for (Dg* p = m_Flight.Head(); p != nullptr;) {
      Dg* following = m_Flight.Next(p);
      // Everything before a is done, plus the one datagram the DG_ACK names. With 3 to 9 in
      // flight, a = 5 and selective = 8, this removes 3, 4 and 8. The list is in number order, so
      // the loop can end there.
      if (Diff(p->Number(), a) < 0) {
        acked += static_cast<DWORD>(p->m_lLength);
        m_Flux.Grow();
        m_Flight.Remove(p);
        RX_DELETE(p);
      } else if (isAck && p->Number() == selective) {
        acked += static_cast<DWORD>(p->m_lLength);
        m_Flight.Remove(p);
        RX_DELETE(p);
        break;
      }
      p = following;
    }
  }
  m_Flux.Ack(acked, dg->Value());
  // Called after the in-flight lock is released: NotifyOS takes the send-queue lock, which Output
  // holds while it takes the in-flight lock, so nesting them here could deadlock.
  NotifyOS();
}

void CRXNetwork_U_Socket::OnWnd(Dg* dg) {
  m_Flux.Ack(0, dg->Value());
  NotifyOS();
}

void CRXNetwork_U_Socket::OnTimer_Established(double dt) {
  {
    CRXKernel_MutexGuard guard(&m_FlightMutex);
    bool resent = false;
    for (Dg* p = m_Flight.Head(); p != nullptr; p = m_Flight.Next(p)) {
      p->m_dTimer += dt;
      if (p->m_dTimer >= 1.0) {
        // Keeps the remainder: after a dt of 2.5 the datagram is resent once and 1.5 stays for the
        // next tick.
        p->m_dTimer -= 1.0;
        SendTo(p);
        resent = true;
      }
    }
    if (resent) m_Flux.CutTimeout();
  }
  double ms = dt * 1000.0;
  // Keeps the cast to LONG in range.
  if (ms > 1e8) ms = 1e8;
  if (ms < 0.0) ms = 0.0;
  // Returns the value before the addition, so the limit takes effect a tick later: 29990 plus 20
  // still passes, and the next tick closes unless OnAlive has reset the count.
  const LONG before = InterlockedExchangeAdd(&m_lSilence, static_cast<LONG>(ms));
  if (before < SILENCE_LIMIT) {
    m_dKeepAlive += dt;
    if (m_dKeepAlive >= 0.5) {
      m_dKeepAlive -= 0.5;
      SendWindow();
    }
  } else {
    SetState(S_CLOSE);
  }
}
