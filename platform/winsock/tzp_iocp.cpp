// Completion ports: a handle object that owns a packet queue. Waiters hold the queue, not
// the handle, so CloseHandle destroys the port object at once and its destructor closes
// the queue, which wakes them.
#include "tzp_iocp.h"

#include <algorithm>
#include <chrono>

#include "tzp_winsock_local.h"

namespace tzp {
namespace winsock {

namespace {

// How long a thread in Pop watches an empty queue before it sleeps.
const std::chrono::microseconds kWatch(50);

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

bool PortQueue::Push(const Packet& packet) {
  bool wake;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Closed) {
      return false;
    }
    m_Packets.push_back(packet);
    m_Count.store(m_Packets.size(), std::memory_order_release);
    // Every packet beyond the watching threads needs a sleeper woken for it; a watcher
    // takes its packet under this lock before it would sleep.
    wake = m_Packets.size() > static_cast<size_t>(m_Watching);
  }
  if (wake) {
    m_Ready.notify_one();
  }
  return true;
}

DWORD PortQueue::Pop(Packet* packet, DWORD milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(m_Mutex);
  auto ready = [this] { return m_Closed || !m_Packets.empty(); };
  ++m_Waiters;
  if (!ready() && milliseconds != 0 && m_Watching == 0) {
    ++m_Watching;
    lock.unlock();
    auto until = start + kWatch;
    if (milliseconds != INFINITE) {
      until = std::min(until, start + std::chrono::milliseconds(milliseconds));
    }
    for (unsigned i = 1; m_Count.load(std::memory_order_acquire) == 0; ++i) {
      if (i % 32 == 0 && std::chrono::steady_clock::now() >= until) {
        break;
      }
      Relax();
    }
    lock.lock();
    --m_Watching;
  }
  bool got = true;
  if (milliseconds == INFINITE) {
    m_Ready.wait(lock, ready);
  } else {
    got = m_Ready.wait_until(lock, start + std::chrono::milliseconds(milliseconds), ready);
  }
  --m_Waiters;
  if (!got) {
    return WAIT_TIMEOUT;
  }
  if (m_Closed) {
    return ERROR_ABANDONED_WAIT_0;
  }
  *packet = m_Packets.front();
  m_Packets.pop_front();
  m_Count.store(m_Packets.size(), std::memory_order_release);
  return ERROR_SUCCESS;
}

int PortQueue::Waiters() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Waiters;
}

void PortQueue::Close() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Closed = true;
    m_ClosedFlag.store(true, std::memory_order_release);
    m_Packets.clear();
    m_Count.store(0, std::memory_order_release);
  }
  m_Ready.notify_all();
}

namespace {

class CompletionPort : public HandleObject {
public:
  CompletionPort() : m_Queue(std::make_shared<PortQueue>()) {}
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

HANDLE NewPort(std::shared_ptr<PortQueue>* queue) {
  auto* port = new CompletionPort;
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
                              DWORD /*NumberOfConcurrentThreads*/) {
  if (FileHandle == INVALID_HANDLE_VALUE) {
    if (ExistingCompletionPort != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return tzp::winsock::NewPort(nullptr);
  }
  std::shared_ptr<PortQueue> queue;
  HANDLE port = ExistingCompletionPort;
  bool made = false;
  if (port == nullptr) {
    port = tzp::winsock::NewPort(&queue);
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
