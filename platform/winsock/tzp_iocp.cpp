// Completion ports: a handle object that owns a packet queue. Waiters hold the queue, not
// the handle, so CloseHandle destroys the port object at once and its destructor closes
// the queue, which wakes them.
#include "tzp_iocp.h"

#include <linux/futex.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <thread>

#include "tzp_winsock_local.h"

namespace tzp {
namespace winsock {

namespace {

// How long a thread in Pop watches an empty queue before it sleeps.
const std::chrono::microseconds kWatch(50);
// How long a running thread may stay away before it counts as blocked.
const std::chrono::milliseconds kStall(1);
// Queued packets a thread that watches the queue, or runs and is expected back, is left
// to take before a sleeper is woken for them. A wake-up (a system call for the waker, a
// context switch, and one more when the woken thread finds the queue drained and sleeps
// again) costs several times what a short handler does: a batch of completions (a
// gathered send's blocks) goes to a few threads, not to one woken thread per packet. A
// thread that does not come back within kStall no longer counts (see CheckStalls).
const size_t kShare = 8;

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Takes a port's lock. It is held for a few instructions at a time, so a short spin
// usually gets it without a futex wait (and spares the holder a futex wake).
void Acquire(std::unique_lock<std::mutex>& lock) {
  for (int i = 0; i < 64; ++i) {
    if (lock.try_lock()) {
      return;
    }
    Relax();
  }
  lock.lock();
}

// The wake-ups a thread decides on under a port's lock (sleepers' words, the watching
// thread's descriptor), made once it has left the lock: the system calls then keep
// neither the threads that wait for the lock waiting nor the woken thread, which would
// come for the lock at once. Beyond kMost of either kind a wake-up is made at once.
struct DeferredWakes {
  static const int kMost = 8;
  int* words[kMost];
  int fds[kMost];
  int wordCount = 0;
  int fdCount = 0;
};
// Initial-exec: reached on every hold of a port's lock, without a call to find it.
thread_local DeferredWakes t_Wakes __attribute__((tls_model("initial-exec")));

void WakeWord(int* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }

void WakeDescriptor(int fd) {
  const uint64_t one = 1;
  ssize_t written = ::write(fd, &one, sizeof one);
  (void)written;
}

void DeferWord(int* word) {
  DeferredWakes& wakes = t_Wakes;
  if (wakes.wordCount < DeferredWakes::kMost) {
    wakes.words[wakes.wordCount++] = word;
  } else {
    WakeWord(word);
  }
}

void DeferDescriptor(int fd) {
  DeferredWakes& wakes = t_Wakes;
  if (wakes.fdCount < DeferredWakes::kMost) {
    wakes.fds[wakes.fdCount++] = fd;
  } else {
    WakeDescriptor(fd);
  }
}

// Makes the wake-ups put off; called once the port's lock is left, while the port lives
// (its descriptor is still open).
void FlushWakes() {
  DeferredWakes& wakes = t_Wakes;
  for (int i = 0; i < wakes.wordCount; ++i) {
    WakeWord(wakes.words[i]);
  }
  for (int i = 0; i < wakes.fdCount; ++i) {
    WakeDescriptor(wakes.fds[i]);
  }
  wakes.wordCount = 0;
  wakes.fdCount = 0;
}

// A port's lock, taken as Acquire does; each time it is left, the wake-ups decided under
// it are made.
class PortLock {
public:
  explicit PortLock(std::mutex& mutex) : m_Lock(mutex, std::defer_lock) { Acquire(m_Lock); }
  ~PortLock() {
    if (m_Lock.owns_lock()) {
      m_Lock.unlock();
    }
    FlushWakes();
  }
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;
  void lock() { Acquire(m_Lock); }
  void unlock() {
    m_Lock.unlock();
    FlushWakes();
  }

private:
  std::unique_lock<std::mutex> m_Lock;
};

}  // namespace

thread_local PortQueue::Current PortQueue::t_Current;

void PortQueue::Sleeper::Signal(bool hand) {
  word.fetch_or(hand ? kSignalled | kHanded : kSignalled);
  DeferWord(reinterpret_cast<int*>(&word));
}

bool PortQueue::Sleeper::Sleep(std::chrono::steady_clock::time_point until) {
  const bool limited = until != std::chrono::steady_clock::time_point::max();
  timespec at{};
  if (limited) {
    // steady_clock is CLOCK_MONOTONIC, the clock of FUTEX_WAIT_BITSET.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    at.tv_sec = static_cast<time_t>(ns / 1000000000);
    at.tv_nsec = static_cast<long>(ns % 1000000000);
  }
  for (;;) {
    const int seen = word.load();
    if ((seen & kSignalled) != 0) {
      word.fetch_and(~kSignalled);
      return true;
    }
    if (limited && std::chrono::steady_clock::now() >= until) {
      return false;
    }
    // Sleeps only while the word is still as seen: a signal after the look ends it at once.
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_BITSET_PRIVATE, seen, limited ? &at : nullptr,
            nullptr, FUTEX_BITSET_MATCH_ANY);
  }
}

namespace {
std::atomic<uint64_t> g_Serials{0};
}  // namespace

PortQueue::PortQueue(DWORD concurrency) : m_Serial(++g_Serials) {
  DWORD limit = concurrency;
  if (limit == 0) {
    limit = std::max(1u, std::thread::hardware_concurrency());
  }
  m_Limit = static_cast<int>(std::min<DWORD>(limit, 1u << 16));
  // The port's own epoll set and wake-up descriptor (see WaitForSockets); without them its
  // watching thread sleeps as the others do.
  const int pollFd = epoll_create1(EPOLL_CLOEXEC);
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = 1;
  if (pollFd >= 0 && wakeFd >= 0 && epoll_ctl(pollFd, EPOLL_CTL_ADD, wakeFd, &event) == 0) {
    m_PollFd = pollFd;
    m_WakeFd = wakeFd;
  } else {
    if (pollFd >= 0) {
      ::close(pollFd);
    }
    if (wakeFd >= 0) {
      ::close(wakeFd);
    }
  }
}

PortQueue::~PortQueue() {
  if (m_PollFd >= 0) {
    ::close(m_PollFd);
  }
  if (m_WakeFd >= 0) {
    ::close(m_WakeFd);
  }
}

void PortQueue::WakePoller(bool locked) {
  // Against the waiting thread's look at the queue after it said it waits: either it sees
  // what was just queued (or the close), or this sees it waiting.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (m_PollerWaits.load(std::memory_order_seq_cst) && !m_PollerWoken.exchange(true)) {
    if (locked) {
      DeferDescriptor(m_WakeFd);
    } else {
      WakeDescriptor(m_WakeFd);
    }
  }
}

bool PortQueue::WaitForSockets(std::chrono::steady_clock::time_point until, bool limited) {
  // Only the watching thread comes here, one at a time.
  if (m_PollFd < 0 || !WatchSockets(m_PollFd, &m_PollGeneration)) {
    return false;
  }
  // Rounds that served nothing (another thread served the same readiness first): after a
  // run of them the thread sleeps as the others do, and the reactor serves.
  int idle = 0;
  for (;;) {
    m_PollerTimed.store(false, std::memory_order_seq_cst);
    m_PollerWaits.store(true, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_Count.load(std::memory_order_seq_cst) != 0 || Closed()) {
      break;
    }
    // A packet kept by a running thread is looked after as a sleeper on duty does: if the
    // wait of a stall passes with packets still kept, this thread goes to sleep on duty.
    // A thread that keeps one while this waits without a limit wakes it (PushOwn).
    const bool kept = m_Kept.load(std::memory_order_seq_cst) > 0;
    if (kept) {
      m_PollerTimed.store(true, std::memory_order_seq_cst);
    }
    int timeout = kept ? static_cast<int>(kStall.count()) : -1;
    if (limited) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= until) {
        break;
      }
      const int left = static_cast<int>(std::min<int64_t>(
          INT_MAX, std::chrono::duration_cast<std::chrono::microseconds>(until - now).count() / 1000 + 1));
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    epoll_event events[2];
    g_PollActivity.fetch_add(1, std::memory_order_relaxed);
    g_PollersWaiting.fetch_add(1);
    const auto entered = std::chrono::steady_clock::now();
    const int n = epoll_wait(m_PollFd, events, 2, timeout);
    g_PollersWaiting.fetch_sub(1);
    if (std::chrono::steady_clock::now() - entered > kStall) {
      CallReactor();  // it may have stood aside for long
    }
    m_PollerWaits.store(false, std::memory_order_seq_cst);
    if ((n < 0 && errno != EINTR) || (n == 0 && kept && m_Kept.load() > 0)) {
      break;
    }
    bool sockets = false;
    for (int i = 0; i < n; ++i) {
      if (events[i].data.u64 == kPollSockets) {
        sockets = true;
      } else {
        uint64_t count = 0;
        ssize_t got = ::read(m_WakeFd, &count, sizeof count);
        (void)got;
        m_PollerWoken.store(false);
      }
    }
    if (sockets) {
      idle = PollSockets(m_Count, true) ? 0 : idle + 1;
      if (idle > 16) {
        break;
      }
    }
  }
  m_PollerWaits.store(false, std::memory_order_seq_cst);
  return true;
}

size_t PortQueue::FreshRunners(size_t most) const {
  size_t fresh = 0;
  for (const Runner* runner : m_Active) {
    if (fresh >= most) {
      break;
    }
    const bool stalled = runner->stalled && runner->visits.load(std::memory_order_relaxed) == runner->seen;
    if (!stalled && runner->state.load(std::memory_order_acquire) != Runner::kKept) {
      ++fresh;
    }
  }
  return fresh;
}

bool PortQueue::Unclaimed() const {
  // Each thread that watches, or runs and is expected back, takes up to kShare of the
  // queued packets before a sleeper is woken for more: the threads needed beyond the
  // watching ones are the packets beyond their share, kShare a thread, rounded up.
  const size_t packets = m_Packets.size();
  const size_t watched = static_cast<size_t>(m_Watching) * kShare;
  if (packets <= watched) {
    return false;
  }
  const size_t needed = (packets - watched + kShare - 1) / kShare;
  return FreshRunners(needed) < needed;
}

PortQueue::Runner* PortQueue::AddRunner() {
  Runner* runner;
  if (!m_Free.empty()) {
    runner = m_Free.back();
    m_Free.pop_back();
  } else {
    m_Runners.emplace_back(new Runner);
    runner = m_Runners.back().get();
  }
  runner->stamped = false;
  runner->stalled = false;
  runner->index = m_Active.size();
  m_Active.push_back(runner);
  return runner;
}

void PortQueue::RemoveRunner(Runner* runner) {
  Runner* last = m_Active.back();
  m_Active[runner->index] = last;
  last->index = runner->index;
  m_Active.pop_back();
  m_Free.push_back(runner);
}

void PortQueue::CheckStalls() {
  if (m_Active.empty()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  for (Runner* runner : m_Active) {
    const uint32_t visits = runner->visits.load(std::memory_order_relaxed);
    if (!runner->stamped || visits != runner->seen) {
      runner->stamped = true;
      runner->stalled = false;
      runner->seen = visits;
      runner->since = now;
      continue;
    }
    if (now - runner->since < kStall) {
      continue;
    }
    runner->stalled = true;
    int kept = Runner::kKept;
    if (runner->state.compare_exchange_strong(kept, Runner::kTaking)) {
      m_Packets.push_front(runner->packet);
      runner->state.store(Runner::kEmpty, std::memory_order_release);
      m_Kept.fetch_sub(1);
      m_Count.store(m_Packets.size(), std::memory_order_release);
    }
  }
}

void PortQueue::SetDuty(Sleeper* sleeper) {
  m_Duty = sleeper;
  m_DutyOn.store(sleeper != nullptr);
}

void PortQueue::Dispatch() {
  while (!m_Sleepers.empty() && MayRun() && Unclaimed()) {
    Sleeper* sleeper = m_Sleepers.back();  // the last to wait goes first
    m_Sleepers.pop_back();
    SleepersChanged();
    if (m_Duty == sleeper) {
      SetDuty(nullptr);
    }
    sleeper->packet = m_Packets.front();
    m_Packets.pop_front();
    m_Count.store(m_Packets.size(), std::memory_order_release);
    ++m_Running;
    sleeper->runner = AddRunner();
    --m_Waiters;  // it waits no more: it leaves Pop without this lock
    // The last touch of the sleeper: it may leave Pop as soon as its word is set.
    sleeper->Signal(true);
  }
  if (!m_Packets.empty()) {
    WakePoller(true);  // a packet left to the watching thread
  }
  EnsureDuty();
}

void PortQueue::EnsureDuty() {
  // Packets left to a watching thread need no duty: that thread is not blocked. Read after
  // a duty was cleared or a sleeper came, the kept count cannot miss a packet kept
  // meanwhile (PushOwn counts it before it looks at both).
  if (m_Duty != nullptr || m_Sleepers.empty()) {
    return;
  }
  const bool waiting = !m_Packets.empty() && (!MayRun() || FreshRunners(1) > 0);
  if (waiting || m_Kept.load() > 0) {
    SetDuty(m_Sleepers.back());
    m_Duty->Signal(false);
  }
}

bool PortQueue::Take(Packet* packet, bool beyondLimit) {
  if (m_Closed || m_Packets.empty() || (!beyondLimit && !MayRun())) {
    return false;
  }
  *packet = m_Packets.front();
  m_Packets.pop_front();
  m_Count.store(m_Packets.size(), std::memory_order_release);
  return true;
}

void PortQueue::Leave(Sleeper* self) {
  auto it = std::find(m_Sleepers.begin(), m_Sleepers.end(), self);
  if (it != m_Sleepers.end()) {
    m_Sleepers.erase(it);
    SleepersChanged();
  }
  if (m_Duty == self) {
    SetDuty(nullptr);
  }
}

bool PortQueue::Push(const Packet& packet) { return Push(&packet, 1); }

bool PortQueue::Push(const Packet* packets, size_t count) {
  PortLock lock(m_Mutex);
  if (m_Closed) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    m_Packets.push_back(packets[i]);
  }
  m_Count.store(m_Packets.size(), std::memory_order_release);
  // A watching thread or one coming back takes a packet without being woken; the others
  // go to sleepers.
  Dispatch();
  return true;
}

bool PortQueue::PushOwn(const Packet& packet) {
  Runner* self = t_Current.serial == m_Serial ? t_Current.runner : nullptr;
  if (self == nullptr || self->state.load(std::memory_order_acquire) != Runner::kEmpty ||
      m_Count.load(std::memory_order_acquire) != 0) {
    return Push(packet);
  }
  // Counted before the sleepers and the duty are looked at: a sleeper that comes, or a
  // duty that ends, after this look sees the count (all four are sequentially consistent).
  m_Kept.fetch_add(1);
  if (m_SleeperCount.load() > 0 && !m_DutyOn.load()) {
    m_Kept.fetch_sub(1);
    return Push(packet);  // sets a duty
  }
  self->packet = packet;
  self->state.store(Runner::kKept);
  if (m_PollerWaits.load() && !m_PollerTimed.load()) {
    WakePoller(false);  // the watching thread waits without a limit: it looks after the packet
  }
  if (Closed()) {
    // Closed meanwhile: dropped, unless the close took it already.
    int kept = Runner::kKept;
    if (self->state.compare_exchange_strong(kept, Runner::kEmpty)) {
      m_Kept.fetch_sub(1);
    }
    return false;
  }
  return true;
}

DWORD PortQueue::Pop(Packet* packet, DWORD milliseconds) {
  if (t_Current.serial == m_Serial) {
    // Back for the packet it kept: it goes on running, without the lock.
    Runner* self = t_Current.runner;
    int kept = Runner::kKept;
    if (self->state.load(std::memory_order_relaxed) == Runner::kKept &&
        self->state.compare_exchange_strong(kept, Runner::kEmpty)) {
      *packet = self->packet;
      m_Kept.fetch_sub(1);
      self->visits.fetch_add(1, std::memory_order_relaxed);
      if (!Closed()) {
        return ERROR_SUCCESS;
      }
      // The port closed meanwhile: the packet goes as the close drops the others.
    }
  }
  // The clock is read only for a wait with a limit, or once for a watch.
  const bool limited = milliseconds != INFINITE && milliseconds != 0;
  const auto start = limited ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  const auto deadline = start + std::chrono::milliseconds(limited ? milliseconds : 0);
  PortLock lock(m_Mutex);
  if (t_Current.serial == m_Serial) {
    --m_Running;  // back from its last packet
    RemoveRunner(t_Current.runner);
    t_Current = Current();
  }
  ++m_Waiters;
  auto finish = [&](DWORD result, Runner* runner) {
    if (runner == nullptr) {
      --m_Waiters;  // a handed packet's sleeper was counted out by Dispatch
    }
    if (result == ERROR_SUCCESS) {
      if (runner == nullptr) {
        ++m_Running;
        runner = AddRunner();
      }
      t_Current.serial = m_Serial;
      t_Current.runner = runner;
    }
    // This thread's place may free a packet for a sleeper.
    Dispatch();
    return result;
  };
  if (m_Closed) {
    return finish(ERROR_ABANDONED_WAIT_0, nullptr);
  }
  // A thread coming back takes any packet: it runs already.
  if (Take(packet, false)) {
    return finish(ERROR_SUCCESS, nullptr);
  }
  if (milliseconds == 0) {
    return finish(WAIT_TIMEOUT, nullptr);
  }
  if (m_Watching == 0 && MayRun()) {
    ++m_Watching;
    lock.unlock();
    auto until = (limited ? start : std::chrono::steady_clock::now()) + kWatch;
    if (limited) {
      until = std::min(until, deadline);
    }
    const bool poll = m_Sockets.load(std::memory_order_relaxed);
    for (unsigned i = 1; m_Count.load(std::memory_order_acquire) == 0 && !Closed(); ++i) {
      if (i % 32 == 0) {
        if (std::chrono::steady_clock::now() >= until) {
          break;
        }
        if (poll) {
          // Sends that wait for room too while other threads sleep: this one's time is
          // spare then. What it completes for this port shows in the count.
          PollSockets(m_Count, m_SleeperCount.load(std::memory_order_relaxed) > 0);
        }
      }
      Relax();
    }
    bool waited = false;
    if (poll && m_Count.load(std::memory_order_acquire) == 0 && !Closed()) {
      waited = WaitForSockets(deadline, limited);
    }
    lock.lock();
    --m_Watching;
    if (m_Closed) {
      return finish(ERROR_ABANDONED_WAIT_0, nullptr);
    }
    if (Take(packet, false)) {
      return finish(ERROR_SUCCESS, nullptr);
    }
    if (waited && limited && std::chrono::steady_clock::now() >= deadline) {
      return finish(WAIT_TIMEOUT, nullptr);
    }
  }
  Sleeper self;
  m_Sleepers.push_back(&self);
  SleepersChanged();
  Dispatch();  // a packet the watch saw but could not take goes to a sleeper, maybe this one
  for (;;) {
    if (self.Handed()) {
      *packet = self.packet;
      return finish(ERROR_SUCCESS, self.runner);  // counted as running by Dispatch
    }
    if (m_Closed) {
      break;
    }
    auto until = milliseconds == INFINITE ? std::chrono::steady_clock::time_point::max() : deadline;
    if (m_Duty == &self) {
      until = std::min(until, std::chrono::steady_clock::now() + kStall);
    }
    // The sleeper sleeps on its own word, so that one handed a packet goes on at once
    // instead of waiting for the port's lock, which the handing thread holds.
    lock.unlock();
    const bool signalled = self.Sleep(until);
    if (self.Handed()) {
      // Counted as running and no longer waiting by Dispatch, which took it off the list.
      *packet = self.packet;
      t_Current.serial = m_Serial;
      t_Current.runner = self.runner;
      return ERROR_SUCCESS;
    }
    lock.lock();
    const std::cv_status status = signalled ? std::cv_status::no_timeout : std::cv_status::timeout;
    if (self.Handed() || m_Closed) {
      continue;
    }
    // A sleeper leaves to the running threads the packets they will take when they come
    // back, and once its duty's stall has passed it takes one beyond the limit.
    const bool stalled = status == std::cv_status::timeout && m_Duty == &self;
    if (stalled) {
      CheckStalls();
    }
    if ((Unclaimed() && Take(packet, false)) || (stalled && !MayRun() && Take(packet, true))) {
      Leave(&self);
      return finish(ERROR_SUCCESS, nullptr);
    }
    if (stalled && m_Packets.empty()) {
      SetDuty(nullptr);  // nothing waits: sleep without a limit again
      EnsureDuty();      // unless a running thread keeps a packet
    }
    if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) {
      Leave(&self);
      return finish(WAIT_TIMEOUT, nullptr);
    }
  }
  Leave(&self);
  return finish(ERROR_ABANDONED_WAIT_0, nullptr);
}

int PortQueue::Waiters() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Waiters;
}

int PortQueue::Sleepers() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return static_cast<int>(m_Sleepers.size());
}

int PortQueue::Running() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Running;
}

void PortQueue::Close() {
  PortLock lock(m_Mutex);
  m_Closed = true;
  m_ClosedFlag.store(true);
  m_Packets.clear();
  m_Count.store(0, std::memory_order_release);
  // Kept packets go as the queued ones do. A thread that took its own first had it
  // before the close.
  for (Runner* runner : m_Active) {
    int kept = Runner::kKept;
    if (runner->state.compare_exchange_strong(kept, Runner::kTaking)) {
      runner->state.store(Runner::kEmpty, std::memory_order_release);
      m_Kept.fetch_sub(1);
    }
  }
  WakePoller(true);
  // Signalled under the lock and woken once it is left: a sleeper not handed a packet
  // leaves Pop only after taking the lock again, and a wake-up that reaches its word after
  // it has left only makes a spurious wake-up for whoever uses the word next.
  for (Sleeper* sleeper : m_Sleepers) {
    sleeper->Signal(false);
  }
}

namespace {

class CompletionPort : public HandleObject {
public:
  explicit CompletionPort(DWORD concurrency) : m_Queue(std::make_shared<PortQueue>(concurrency)) {}
  ~CompletionPort() override { m_Queue->Close(); }
  const std::shared_ptr<PortQueue>& Queue() const { return m_Queue; }

private:
  std::shared_ptr<PortQueue> m_Queue;
};

}  // namespace

std::shared_ptr<PortQueue> FindPort(HANDLE port) {
  // Each thread remembers the last port it looked up, so that a worker's calls skip the
  // handle table. A queue is closed exactly when its port is destroyed: while it is open,
  // the handle still names that port (a handle value is not given out again while in use).
  struct Last {
    HANDLE handle = nullptr;
    std::weak_ptr<PortQueue> queue;
  };
  thread_local Last last;
  if (port != nullptr && port == last.handle) {
    std::shared_ptr<PortQueue> queue = last.queue.lock();
    if (queue && !queue->Closed()) {
      return queue;
    }
    last.handle = nullptr;
    last.queue.reset();
  }
  HandleRef ref = LookupHandle(port);
  auto* object = dynamic_cast<CompletionPort*>(ref.object);
  if (object == nullptr) {
    return nullptr;
  }
  last.handle = port;
  last.queue = object->Queue();
  return object->Queue();
}

HANDLE NewPort(std::shared_ptr<PortQueue>* queue, DWORD concurrency) {
  auto* port = new CompletionPort(concurrency);
  if (queue != nullptr) {
    *queue = port->Queue();
  }
  return RegisterHandle(port);
}

}  // namespace winsock
}  // namespace tzp

using tzp::winsock::Packet;
using tzp::winsock::PortQueue;

HANDLE CreateIoCompletionPort(HANDLE FileHandle, HANDLE ExistingCompletionPort, ULONG_PTR CompletionKey,
                              DWORD NumberOfConcurrentThreads) {
  if (FileHandle == INVALID_HANDLE_VALUE) {
    if (ExistingCompletionPort != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return tzp::winsock::NewPort(nullptr, NumberOfConcurrentThreads);
  }
  std::shared_ptr<PortQueue> queue;
  HANDLE port = ExistingCompletionPort;
  bool made = false;
  if (port == nullptr) {
    port = tzp::winsock::NewPort(&queue, NumberOfConcurrentThreads);
    made = true;
  } else {
    queue = tzp::winsock::FindPort(port);
    if (!queue) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  DWORD error = tzp::winsock::AssociateSocket(FileHandle, queue, CompletionKey);
  if (error != ERROR_SUCCESS) {
    if (made) {
      CloseHandle(port);
    }
    SetLastError(error);
    return nullptr;
  }
  return port;
}

BOOL GetQueuedCompletionStatus(HANDLE CompletionPort, LPDWORD lpNumberOfBytesTransferred,
                               PULONG_PTR lpCompletionKey, LPOVERLAPPED* lpOverlapped, DWORD dwMilliseconds) {
  if (lpOverlapped != nullptr) {
    *lpOverlapped = nullptr;
  }
  if (lpNumberOfBytesTransferred == nullptr || lpCompletionKey == nullptr || lpOverlapped == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpNumberOfBytesTransferred = 0;
  *lpCompletionKey = 0;
  std::shared_ptr<PortQueue> queue = tzp::winsock::FindPort(CompletionPort);
  if (!queue) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Packet packet;
  DWORD result = queue->Pop(&packet, dwMilliseconds);
  if (result != ERROR_SUCCESS) {
    SetLastError(result);
    return FALSE;
  }
  *lpNumberOfBytesTransferred = packet.bytes;
  *lpCompletionKey = packet.key;
  *lpOverlapped = packet.overlapped;
  if (packet.error != 0) {
    SetLastError(packet.error);
    return FALSE;
  }
  return TRUE;
}

BOOL PostQueuedCompletionStatus(HANDLE CompletionPort, DWORD dwNumberOfBytesTransferred, ULONG_PTR dwCompletionKey,
                                LPOVERLAPPED lpOverlapped) {
  std::shared_ptr<PortQueue> queue = tzp::winsock::FindPort(CompletionPort);
  if (!queue) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Packet packet;
  packet.bytes = dwNumberOfBytesTransferred;
  packet.key = dwCompletionKey;
  packet.overlapped = lpOverlapped;
  if (!queue->Push(packet)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
