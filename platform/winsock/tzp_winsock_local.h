#pragma once
// Private declarations shared by the completion ports and the socket layer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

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
// woken. For the same reason a push wakes a sleeper only for the packets that outnumber
// the threads running on the port (each takes one when it comes back) and the watching
// one: a busy port hands its packets over without waking anybody.
// A running thread that does not come back within kStall is taken as blocked: it no longer
// counts as coming back, and once the limit is reached a waiting thread takes a packet
// beyond it, so a worker that blocks on another packet never stalls the port. One sleeper
// stays on duty (waking every kStall) while packets wait for running threads; that is one
// wake-up per stall, not one per packet.
class PortQueue {
public:
  explicit PortQueue(DWORD concurrency = 0);
  // False when the port is closed (the packet is dropped).
  bool Push(const Packet& packet);
  // Pushes count packets in order, under one lock and with one hand-over; false when the
  // port is closed (they are dropped).
  bool Push(const Packet* packets, size_t count);
  // ERROR_SUCCESS with a packet, WAIT_TIMEOUT, or ERROR_ABANDONED_WAIT_0 once closed.
  DWORD Pop(Packet* packet, DWORD milliseconds);
  void Close();
  bool Closed() const { return m_ClosedFlag.load(std::memory_order_acquire); }
  // Threads waiting in Pop now (lets tests wait until a waiter is in place).
  int Waiters();
  // Threads asleep in Pop now (past their watch), newest last.
  int Sleepers();
  // Threads counted as running on the port's packets now.
  int Running();

private:
  struct Sleeper {
    std::condition_variable wake;
    bool handed = false;
    Packet packet;
    const void* thread = nullptr;  // names the waiting thread among the runners
  };
  // A thread running on a packet, and since when (see above).
  struct Runner {
    const void* thread;
    std::chrono::steady_clock::time_point since;
  };
  // Under the lock: a sleeper may be given a packet now.
  bool MayRun() const { return m_Running < m_Limit; }
  // Under the lock: forgets the runners that took their packet a stall ago or longer; the
  // number left, who are expected back.
  size_t FreshRunners();
  // Under the lock: notes that thread runs on a packet from now.
  void AddRunner(const void* thread);
  // Under the lock: queued packets beyond those the watching and running threads take.
  bool Unclaimed() { return m_Packets.size() > static_cast<size_t>(m_Watching) + FreshRunners(); }
  // Under the lock: hands unclaimed packets to the newest sleepers while the limit allows.
  void Dispatch();
  // Under the lock: while packets wait for running threads (expected back, or holding the
  // limit), puts the newest sleeper on duty (one wake-up), so that it takes them once
  // those threads count as stalled.
  void EnsureDuty();
  // Under the lock: takes the oldest packet; beyondLimit ignores the concurrency value.
  bool Take(Packet* packet, bool beyondLimit);
  // Under the lock: self leaves the sleepers.
  void Leave(Sleeper* self);

  std::mutex m_Mutex;
  std::deque<Packet> m_Packets;
  std::deque<Sleeper*> m_Sleepers;  // newest at the back
  std::vector<Runner> m_Runners;
  Sleeper* m_Duty = nullptr;       // the sleeper that waits timed while packets wait
  std::atomic<size_t> m_Count{0};  // m_Packets.size(), read by a watching thread unlocked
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
