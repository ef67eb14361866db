#pragma once
// Private declarations shared by the completion ports and the socket layer.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "tzp_iocp.h"

namespace tzp {
namespace winsock {

struct Packet {
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED overlapped = nullptr;
  DWORD error = 0;  // Win32 error of a failed operation, 0 for a success
};

// The queue of one port. It outlives the port's handle while a socket or a waiting
// thread still holds it; once closed it drops what is pushed and wakes every waiter.
//
// Like a kernel completion port it lets at most its concurrency value of threads run on
// its packets: a thread runs from the packet it takes until it comes back to Pop. A packet
// goes to the thread that waited last (the one whose stack and cache are warmest), handed
// over directly, so one push wakes at most one thread. A thread that finds the queue empty
// first watches it for a few microseconds before it sleeps (one such thread at a time): a
// worker that has just finished a packet is back long before a sleeping one could be
// woken. A running thread that does not come back within kStall is taken as blocked, and a
// waiting thread then takes a packet beyond the limit, so a worker that blocks on another
// packet never stalls the port.
class PortQueue {
public:
  explicit PortQueue(DWORD concurrency = 0);
  // False when the port is closed (the packet is dropped).
  bool Push(const Packet& packet);
  // ERROR_SUCCESS with a packet, WAIT_TIMEOUT, or ERROR_ABANDONED_WAIT_0 once closed.
  DWORD Pop(Packet* packet, DWORD milliseconds);
  void Close();
  bool Closed() const { return m_ClosedFlag.load(std::memory_order_acquire); }
  // Threads waiting in Pop now (lets tests wait until a waiter is in place).
  int Waiters();
  // Threads counted as running on the port's packets now.
  int Running();

private:
  struct Sleeper {
    std::condition_variable wake;
    bool handed = false;
    Packet packet;
  };
  // Under the lock: a sleeper may be given a packet now.
  bool MayRun() const { return m_Running < m_Limit; }
  // Under the lock: hands queued packets to the newest sleepers while the limit allows.
  void Dispatch();
  // Under the lock: wakes the newest sleeper (without a packet) to watch packets held back
  // by the limit, so that it takes one when the running threads stall.
  void Nudge();

  std::mutex m_Mutex;
  std::deque<Packet> m_Packets;
  std::deque<Sleeper*> m_Sleepers;  // newest at the back
  std::atomic<size_t> m_Count{0};   // m_Packets.size(), read by a watching thread unlocked
  int m_Limit;
  int m_Running = 0;
  int m_Waiters = 0;
  int m_Watching = 0;  // threads in Pop that watch the queue instead of sleeping
  bool m_Closed = false;
  std::atomic<bool> m_ClosedFlag{false};  // m_Closed, for Closed()
};

// The queue of a port handle, or null when the handle is no port.
std::shared_ptr<PortQueue> FindPort(HANDLE port);
// Makes a new port handle (concurrency 0: as many threads as processors); its queue is
// returned through queue when asked for.
HANDLE NewPort(std::shared_ptr<PortQueue>* queue, DWORD concurrency = 0);

// Ties a socket (the HANDLE value of a SOCKET) to a port queue. ERROR_SUCCESS,
// ERROR_INVALID_HANDLE (no socket) or ERROR_INVALID_PARAMETER (tied already).
DWORD AssociateSocket(HANDLE socket, const std::shared_ptr<PortQueue>& queue, ULONG_PTR key);

}  // namespace winsock
}  // namespace tzp
