// Completion ports: a handle object that owns a packet queue. Waiters hold the queue, not
// the handle, so CloseHandle destroys the port object at once and its destructor closes
// the queue, which wakes them.
#include "tzp_iocp.h"

#include <chrono>

#include "tzp_winsock_local.h"

namespace tzp {
namespace winsock {

bool PortQueue::Push(const Packet& packet) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Closed) {
      return false;
    }
    m_Packets.push_back(packet);
  }
  m_Ready.notify_one();
  return true;
}

DWORD PortQueue::Pop(Packet* packet, DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  auto ready = [this] { return m_Closed || !m_Packets.empty(); };
  ++m_Waiters;
  bool got = true;
  if (milliseconds == INFINITE) {
    m_Ready.wait(lock, ready);
  } else {
    got = m_Ready.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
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
    m_Packets.clear();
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
  HandleRef ref = LookupHandle(port);
  auto* object = dynamic_cast<CompletionPort*>(ref.object);
  return object != nullptr ? object->Queue() : nullptr;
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
