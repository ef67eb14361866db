#pragma once
// The flow and congestion state of one reliable-UDP connection: the peer's window, the
// congestion window with slow start and congestion avoidance, the bytes in flight and
// queued, and the senders blocked because too much is queued. Every byte count includes
// the 12-byte datagram headers. Every operation takes the flux's own lock, which comes
// after the connection's send-queue and in-flight locks.
#include <windows.h>

#include <map>

#include "RXKernel_Mutex.h"

// The wait object of one thread that blocks in Send.
class CRXNetwork_U_Flux_Notify {
public:
  // An auto-reset event, nothing remaining.
  CRXNetwork_U_Flux_Notify();
  // Closes the event.
  virtual ~CRXNetwork_U_Flux_Notify();
  CRXNetwork_U_Flux_Notify(const CRXNetwork_U_Flux_Notify&) = delete;
  CRXNetwork_U_Flux_Notify& operator=(const CRXNetwork_U_Flux_Notify&) = delete;

  HANDLE m_hEvent;
  DWORD m_dwRemain;  // bytes still to be acknowledged before the waiter goes on; 0: nobody waits
};

class CRXNetwork_U_Flux {
public:
  static const DWORD MIN_WINDOW = 3072;
  static const DWORD QUEUE_LIMIT = 65535;

  CRXNetwork_U_Flux();
  // Gives back the wait objects.
  virtual ~CRXNetwork_U_Flux();
  CRXNetwork_U_Flux(const CRXNetwork_U_Flux&) = delete;
  CRXNetwork_U_Flux& operator=(const CRXNetwork_U_Flux&) = delete;

  // Whether n more bytes in flight stay within the smaller of the peer and congestion windows.
  bool Fits(DWORD n);
  // When n fits, counts it as in flight and answers true.
  bool Take(DWORD n);
  // Counts n bytes as queued. With wait non-zero and more than the queue limit queued, the
  // calling thread's wait object, made on its first use, is armed with the excess and
  // returned; the caller waits on its event. Otherwise null.
  CRXNetwork_U_Flux_Notify* Queue(DWORD n, int wait);
  // k bytes were acknowledged and the peer's window is now w: queued and in flight fall
  // by k, and every armed waiter falls by k or, once k covers it, is released.
  void Ack(DWORD k, DWORD w);
  // One datagram acknowledged cumulatively: slow start below the threshold (+1024),
  // congestion avoidance above it (+1048576 / window).
  void Grow();
  // A retransmission after the time-out: threshold to half the bytes in flight (at least
  // 3072), congestion window to 3072.
  void CutTimeout();
  // A fast retransmission: threshold as for the time-out, congestion window to it.
  void CutFast();
  // The connection closed: the stop flag is set and every waiter is released at once.
  void Stop();
  bool Stopped();

  LONG m_lStop;
  DWORD m_dwLimit;      // queued bytes above which a waiting Send blocks
  DWORD m_dwQueued;     // handed to Send and not yet acknowledged
  DWORD m_dwPeerWnd;    // the peer's latest advertised window
  DWORD m_dwFlight;     // sent and not yet acknowledged
  DWORD m_dwCongWnd;    // congestion window
  DWORD m_dwThreshold;  // slow-start threshold
  std::map<DWORD, CRXNetwork_U_Flux_Notify*> m_Notifies;  // by thread id
  CRXKernel_Mutex m_Mutex;
};
