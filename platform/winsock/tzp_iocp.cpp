// Completion ports: a handle object that owns a packet queue. Waiters hold the queue, not
// the handle, so CloseHandle destroys the port object at once and its destructor closes
// the queue, which wakes them.
#include "tzp_iocp.h"

#include <algorithm>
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

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

// A thread counted as running on a queue, until it comes back to that queue's Pop. Only
// compared, never followed.
thread_local const PortQueue* t_RunningOn = nullptr;

PortQueue::PortQueue(DWORD concurrency) {
  DWORD limit = concurrency;
  if (limit == 0) {
    limit = std::max(1u, std::thread::hardware_concurrency());
  }
  m_Limit = static_cast<int>(std::min<DWORD>(limit, 1u << 16));
}

void PortQueue::Dispatch() {
  while (m_Packets.size() > static_cast<size_t>(m_Watching) && !m_Sleepers.empty() && MayRun()) {
    Sleeper* sleeper = m_Sleepers.back();  // the last to wait goes first
    m_Sleepers.pop_back();
    sleeper->packet = m_Packets.front();
    m_Packets.pop_front();
    m_Count.store(m_Packets.size(), std::memory_order_release);
    sleeper->handed = true;
    ++m_Running;
    // Under the lock: the sleeper cannot leave Pop (and end its condition variable)
    // before this returns.
    sleeper->wake.notify_one();
  }
}

void PortQueue::Nudge() {
  if (!m_Packets.empty() && !MayRun() && !m_Sleepers.empty()) {
    m_Sleepers.back()->wake.notify_one();
  }
}

bool PortQueue::Push(const Packet& packet) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (m_Closed) {
    return false;
  }
  m_Packets.push_back(packet);
  m_Count.store(m_Packets.size(), std::memory_order_release);
  // A watching thread takes a packet without being woken; the others go to sleepers.
  Dispatch();
  Nudge();
  return true;
}

DWORD PortQueue::Pop(Packet* packet, DWORD milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> lock(m_Mutex);
  if (t_RunningOn == this) {
    --m_Running;  // back from its last packet
    t_RunningOn = nullptr;
  }
  ++m_Waiters;
  auto take = [&](bool beyondLimit) {
    if (m_Closed || m_Packets.empty() || (!beyondLimit && !MayRun())) {
      return false;
    }
    *packet = m_Packets.front();
    m_Packets.pop_front();
    m_Count.store(m_Packets.size(), std::memory_order_release);
    return true;
  };
  auto finish = [&](DWORD result) {
    --m_Waiters;
    if (result == ERROR_SUCCESS) {
      ++m_Running;
      t_RunningOn = this;
    } else {
      Dispatch();  // this thread's place may free a held packet for a sleeper
    }
    return result;
  };
  if (m_Closed) {
    return finish(ERROR_ABANDONED_WAIT_0);
  }
  if (take(false)) {
    return finish(ERROR_SUCCESS);
  }
  if (milliseconds == 0) {
    return finish(WAIT_TIMEOUT);
  }
  if (m_Watching == 0 && MayRun()) {
    ++m_Watching;
    lock.unlock();
    auto until = start + kWatch;
    if (milliseconds != INFINITE) {
      until = std::min(until, deadline);
    }
    for (unsigned i = 1; m_Count.load(std::memory_order_acquire) == 0 && !Closed(); ++i) {
      if (i % 32 == 0 && std::chrono::steady_clock::now() >= until) {
        break;
      }
      Relax();
    }
    lock.lock();
    --m_Watching;
    if (m_Closed) {
      return finish(ERROR_ABANDONED_WAIT_0);
    }
    if (take(false)) {
      return finish(ERROR_SUCCESS);
    }
  }
  Sleeper self;
  m_Sleepers.push_back(&self);
  for (;;) {
    if (self.handed) {
      *packet = self.packet;
      --m_Running;  // counted by Push; counted again below
      return finish(ERROR_SUCCESS);
    }
    if (m_Closed) {
      break;
    }
    // Packets held back by the limit: wait a stall's time for a running thread to come
    // back, then take one anyway.
    const bool held = !m_Packets.empty();
    auto until = milliseconds == INFINITE ? std::chrono::steady_clock::time_point::max() : deadline;
    if (held) {
      until = std::min(until, std::chrono::steady_clock::now() + kStall);
    }
    const bool timed = until != std::chrono::steady_clock::time_point::max();
    std::cv_status status = std::cv_status::no_timeout;
    if (timed) {
      status = self.wake.wait_until(lock, until);
    } else {
      self.wake.wait(lock);
    }
    if (self.handed || m_Closed) {
      continue;
    }
    if (take(false) || (status == std::cv_status::timeout && held && take(true))) {
      m_Sleepers.erase(std::find(m_Sleepers.begin(), m_Sleepers.end(), &self));
      Nudge();  // the next sleeper watches what is still held
      return finish(ERROR_SUCCESS);
    }
    if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) {
      m_Sleepers.erase(std::find(m_Sleepers.begin(), m_Sleepers.end(), &self));
      return finish(WAIT_TIMEOUT);
    }
  }
  m_Sleepers.erase(std::find(m_Sleepers.begin(), m_Sleepers.end(), &self));
  return finish(ERROR_ABANDONED_WAIT_0);
}

int PortQueue::Waiters() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Waiters;
}

int PortQueue::Running() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Running;
}

void PortQueue::Close() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Closed = true;
  m_ClosedFlag.store(true, std::memory_order_release);
  m_Packets.clear();
  m_Count.store(0, std::memory_order_release);
  // Notified under the lock: a sleeper leaves Pop only after taking the lock again, so
  // its condition variable outlives the notification.
  for (Sleeper* sleeper : m_Sleepers) {
    sleeper->wake.notify_one();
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
