#pragma once
// Kernel objects behind HANDLE values. Every HANDLE that the platform hands out points to
// a live tzp::HandleObject registered in one process-wide table, so CloseHandle and the
// waits can reject a stale or foreign handle with ERROR_INVALID_HANDLE instead of
// touching freed memory. Other platform parts (completion ports, sockets) derive from
// HandleObject and register their objects the same way.
#include <atomic>
#include <memory>

#include "tzp_types.h"

namespace tzp {

class HandleObject {
public:
  virtual ~HandleObject() = default;
  // Waitable objects (events, threads) answer true; CloseHandle works on every kind.
  virtual bool Waitable() const { return false; }
  // True once the handle was closed (the object may live on while references are held).
  bool HandleClosed() const { return m_HandleClosed.load(std::memory_order_acquire); }

private:
  friend bool CloseHandleObject(HANDLE handle);
  std::atomic<bool> m_HandleClosed{false};
};

// Registers an object and returns its handle; the table owns it from then on.
HANDLE RegisterHandle(HandleObject* object);
// The live object of a handle, or null for a null, invalid or closed handle.
// The object stays alive while the returned reference is held.
struct HandleRef {
  HandleObject* object = nullptr;
  std::shared_ptr<HandleObject> keep;  // keeps the object alive
  HandleRef() = default;
  HandleRef(HandleRef&& other) noexcept;
  HandleRef& operator=(HandleRef&& other) noexcept;
  HandleRef(const HandleRef&) = delete;
  HandleRef& operator=(const HandleRef&) = delete;
  ~HandleRef() = default;
  explicit operator bool() const { return object != nullptr; }
};
// Each thread remembers the handles it used recently (without keeping their objects alive),
// so that a handle used again and again (an event set for every queued item) is found
// without the table's lock.
HandleRef LookupHandle(HANDLE handle);
// Removes the handle from the table; the object is destroyed when the last HandleRef
// taken on it goes away. False for an unknown handle.
bool CloseHandleObject(HANDLE handle);

}  // namespace tzp

BOOL CloseHandle(HANDLE handle);
