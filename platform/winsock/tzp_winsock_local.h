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

// A FIFO of packets in one growing ring: no allocation once it has grown to the most
// packets waiting at once.
class PacketRing {
public:
  bool empty() const { return m_Size == 0; }
  size_t size() const { return m_Size; }
  const Packet& front() const { return m_Slots[m_Head]; }
  void pop_front() {
    m_Head = (m_Head + 1) & (m_Slots.size() - 1);
    --m_Size;
  }
  void push_back(const Packet& packet) {
    Grow();
    m_Slots[(m_Head + m_Size) & (m_Slots.size() - 1)] = packet;
    ++m_Size;
  }
  void push_front(const Packet& packet) {
    Grow();
    m_Head = (m_Head + m_Slots.size() - 1) & (m_Slots.size() - 1);
    m_Slots[m_Head] = packet;
    ++m_Size;
  }
  void clear() {
    m_Head = 0;
    m_Size = 0;
  }

private:
  void Grow() {
    if (m_Size < m_Slots.size()) {
      return;
    }
    std::vector<Packet> bigger(m_Slots.empty() ? 64 : 2 * m_Slots.size());  // a power of two
    for (size_t i = 0; i < m_Size; ++i) {
      bigger[i] = m_Slots[(m_Head + i) & (m_Slots.size() - 1)];
    }
    m_Slots.swap(bigger);
    m_Head = 0;
  }

  std::vector<Packet> m_Slots;
  size_t m_Head = 0;
  size_t m_Size = 0;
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
// woken. For the same reason a push wakes a sleeper only for the packets beyond a share
// (kShare) for each thread running on the port (each takes them as it comes back) and for
// the watching one: a busy port hands its packets over without waking anybody, and a
// batch of completions wakes a few threads, not one per packet. The wake-ups decided
// under the port's lock are made once it is left.
// A packet that a running thread makes itself (an operation it posts completes at once)
// while nothing is queued is kept for that thread (PushOwn): its next Pop returns it
// without the lock, before anything queued after it, so a chain of operations stays on
// one thread. Each thread keeps at most one such packet.
// A running thread that does not come back within kStall is taken as blocked: it no longer
// counts as coming back, a packet it kept goes to the queue (oldest first), and once the
// limit is reached a waiting thread takes a packet beyond it, so a worker that blocks on
// another packet never stalls the port. One sleeper stays on duty (waking every kStall)
// while packets wait for running threads or are kept by them; that is one wake-up per
// stall, not one per packet. Running threads are stamped only on a duty's check, so a
// blocked one is found within two stalls.
class PortQueue {
public:
  explicit PortQueue(DWORD concurrency = 0);
  // False when the port is closed (the packet is dropped).
  bool Push(const Packet& packet);
  // Pushes count packets in order, under one lock and with one hand-over; false when the
  // port is closed (they are dropped).
  bool Push(const Packet* packets, size_t count);
  // As Push, for a packet of an operation the calling thread has just completed: kept for
  // the thread's next Pop when it runs on this port and nothing is queued (see above).
  bool PushOwn(const Packet& packet);
  // ERROR_SUCCESS with a packet, WAIT_TIMEOUT, or ERROR_ABANDONED_WAIT_0 once closed.
  DWORD Pop(Packet* packet, DWORD milliseconds);
  // Drops the queued and kept packets and wakes every waiter.
  void Close();
  bool Closed() const { return m_ClosedFlag.load(std::memory_order_seq_cst); }
  // Threads waiting in Pop now (lets tests wait until a waiter is in place).
  int Waiters();
  // Threads asleep in Pop now (past their watch), newest last.
  int Sleepers();
  // Threads counted as running on the port's packets now.
  int Running();
  // Packets kept by running threads for their next Pop now.
  int Kept() const { return m_Kept.load(std::memory_order_seq_cst); }
  // A socket was tied to the port: from now on a thread watching its queue also serves
  // the sockets that are ready (see PollSockets).
  void TieSockets() { m_Sockets.store(true, std::memory_order_relaxed); }
  ~PortQueue();

private:
  // A thread running on the port's packets: the packet it keeps, and what the stall
  // check knows of it. Records are reused by the threads that run later.
  struct Runner {
    enum : int { kEmpty, kKept, kTaking };
    std::atomic<int> state{kEmpty};  // of packet: only its thread makes it kKept
    Packet packet;
    std::atomic<uint32_t> visits{0};  // packets it has taken while running
    // Under the lock:
    size_t index = 0;  // in m_Active
    bool stamped = false;
    bool stalled = false;
    uint32_t seen = 0;  // visits when stamped
    std::chrono::steady_clock::time_point since;
  };
  // A thread asleep in Pop. It sleeps on its own word (a futex), not under the port's
  // lock: a thread that hands it a packet (under the port's lock) sets the word and wakes
  // it once it has left that lock, and it leaves Pop without taking the port's lock again,
  // nor any other lock.
  struct Sleeper {
    enum : int { kSignalled = 1, kHanded = 2 };
    std::atomic<int> word{0};
    Packet packet;             // written under the port's lock before kHanded is set
    Runner* runner = nullptr;  // its record when handed a packet
    // Under the port's lock: read under it, or once woken.
    bool Handed() const { return (word.load() & kHanded) != 0; }
    // Under the port's lock: signals the sleeper, handing it its packet when hand is set;
    // the futex wake is made once the lock is left. Once handed it may leave at once; the
    // wake may then reach a word no longer in use, which only makes a spurious wake-up for
    // whoever uses it next.
    void Signal(bool hand);
    // Sleeps until signalled or until the time (max: no limit). True when signalled; the
    // signal is used up, the hand-over stays.
    bool Sleep(std::chrono::steady_clock::time_point until);
  };
  // The port and record the calling thread runs on (serial 0: none). The serial, unique
  // per queue, is compared before the record is followed.
  struct Current {
    uint64_t serial = 0;
    Runner* runner = nullptr;
  };
  static thread_local Current t_Current;

  // Under the lock: a sleeper may be given a packet now.
  bool MayRun() const { return m_Running < m_Limit; }
  // Under the lock: the running threads expected back for a queued packet: not stalled,
  // and keeping none of their own; counted up to most (the callers ask whether there are
  // that many, so the count stops there).
  size_t FreshRunners(size_t most) const;
  // Under the lock: a record for a thread that runs on a packet from now.
  Runner* AddRunner();
  // Under the lock: the calling thread is back; its record is free again.
  void RemoveRunner(Runner* runner);
  // Under the lock: stamps the running threads, marks those stamped a stall ago and not
  // back since as stalled, and moves the packets they keep to the queue.
  void CheckStalls();
  // Under the lock: queued packets beyond the share of the watching and running threads.
  bool Unclaimed() const;
  // Under the lock: hands unclaimed packets to the newest sleepers while the limit allows.
  void Dispatch();
  // Under the lock: while packets wait for running threads (expected back, or holding the
  // limit) or are kept by them, puts the newest sleeper on duty (one wake-up), so that it
  // takes them once those threads count as stalled.
  void EnsureDuty();
  void SetDuty(Sleeper* sleeper);
  // Under the lock: takes the oldest packet; beyondLimit ignores the concurrency value.
  bool Take(Packet* packet, bool beyondLimit);
  // Under the lock: self leaves the sleepers.
  void Leave(Sleeper* self);
  void SleepersChanged() { m_SleeperCount.store(static_cast<int>(m_Sleepers.size()), std::memory_order_seq_cst); }

  const uint64_t m_Serial;
  std::mutex m_Mutex;
  PacketRing m_Packets;
  std::deque<Sleeper*> m_Sleepers;  // newest at the back
  std::vector<std::unique_ptr<Runner>> m_Runners;  // every record made
  std::vector<Runner*> m_Active;                   // records of running threads
  std::vector<Runner*> m_Free;                     // records to reuse
  Sleeper* m_Duty = nullptr;       // the sleeper that waits timed while packets wait
  std::atomic<size_t> m_Count{0};  // m_Packets.size(), read by a watching thread unlocked
  // Read unlocked by PushOwn: a packet is kept only while no sleeper could miss it.
  std::atomic<int> m_Kept{0};          // packets kept by running threads
  std::atomic<int> m_SleeperCount{0};  // m_Sleepers.size()
  std::atomic<bool> m_DutyOn{false};   // m_Duty != nullptr
  int m_Limit;
  int m_Running = 0;
  int m_Waiters = 0;
  int m_Watching = 0;  // threads in Pop that watch the queue instead of sleeping
  bool m_Closed = false;
  std::atomic<bool> m_ClosedFlag{false};  // m_Closed, for Closed()
  std::atomic<bool> m_Sockets{false};     // a socket was tied to it
  // The watching thread of a port with sockets, once its watch has passed, waits in the
  // port's own epoll set (the layer's sockets and a wake-up descriptor) instead of on its
  // word: the input it waits for then wakes it, and it serves the socket and completes the
  // operation itself, where the reactor would wake a sleeper for it. Whatever hands the
  // queue a packet while it waits there (it counts as watching, so nobody else is woken
  // for that packet) writes the wake-up descriptor.
  bool WaitForSockets(std::chrono::steady_clock::time_point until, bool limited);
  // Wakes the thread waiting in the port's set, if any, once; locked: called under the
  // port's lock, the descriptor is written once the lock is left.
  void WakePoller(bool locked);
  int m_PollFd = -1;  // made with the port
  int m_WakeFd = -1;
  uint64_t m_PollGeneration = 0;           // of the layer's set in it; the waiting thread's
  std::atomic<bool> m_PollerWaits{false};  // a thread waits in the port's set
  std::atomic<bool> m_PollerWoken{false};  // its wake-up was written and not yet read
  std::atomic<bool> m_PollerTimed{false};  // it looks again within a stall (packets are kept)
};

// The queue of a port handle, or null when the handle is no port.
std::shared_ptr<PortQueue> FindPort(HANDLE port);
// Makes a new port handle (concurrency 0: as many threads as processors); its queue is
// returned through queue when asked for.
HANDLE NewPort(std::shared_ptr<PortQueue>* queue, DWORD concurrency = 0);

// Ties a socket (the HANDLE value of a SOCKET) to a port queue. ERROR_SUCCESS,
// ERROR_INVALID_HANDLE (no socket) or ERROR_INVALID_PARAMETER (tied already).
DWORD AssociateSocket(HANDLE socket, const std::shared_ptr<PortQueue>& queue, ULONG_PTR key);

// Serves the sockets that are ready now as the reactor does (their completions go to
// their ports), without waiting, and stops once enough is non-zero; sends that waited for
// room only when sends is set and more than one socket has such, else they stay the
// reactor's. True when it served any. A thread watching a port calls it with the port's
// count, so that an answer arriving while it watches completes on that thread, without
// waking the reactor's thread first and then a sleeper: the reactor may see the same
// readiness too, and whichever serves the socket second finds nothing left to do. Called
// without locks.
bool PollSockets(const std::atomic<size_t>& enough, bool sends);

// A port's own epoll set (see PortQueue::Pop) holds its wake-up descriptor and the
// layer's set, whose readiness it reports as kPollSockets. Puts the layer's current set
// in it when it is not there yet (generation: the start it holds, updated); false while
// the layer is not started.
const uint64_t kPollSockets = 2;
// Threads waiting in a port's set now; the reactor stands aside while there are any.
// Each such wait counts in g_PollActivity; a thread back from a long one calls the
// reactor (CallReactor), which then looks after the sockets often again.
extern std::atomic<int> g_PollersWaiting;
extern std::atomic<uint64_t> g_PollActivity;
void CallReactor();
bool WatchSockets(int pollFd, uint64_t* generation);

}  // namespace winsock
}  // namespace tzp
