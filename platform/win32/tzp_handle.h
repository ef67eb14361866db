#pragma once
// Kernel objects behind HANDLE values. Every HANDLE that the platform hands out points to
// a live tzp::HandleObject registered in one process-wide table, so CloseHandle and the
// waits can reject a stale or foreign handle with ERROR_INVALID_HANDLE instead of
// touching freed memory. Other platform parts (completion ports, sockets) derive from
// HandleObject and register their objects the same way.
#include "tzp_types.h"

namespace tzp {

class HandleObject {
public:
  virtual ~HandleObject() = default;
  // Waitable objects (events, threads) answer true; CloseHandle works on every kind.
  virtual bool Waitable() const { return false; }
};

// Registers an object and returns its handle; the table owns it from then on.
HANDLE RegisterHandle(HandleObject* object);
// The live object of a handle, or null for a null, invalid or closed handle.
// The object stays alive while the returned reference is held.
struct HandleRef {
  HandleObject* object = nullptr;
  void* token = nullptr;  // keeps the object alive; released by the destructor
  HandleRef() = default;
  HandleRef(HandleRef&& other) noexcept;
  HandleRef& operator=(HandleRef&& other) noexcept;
  HandleRef(const HandleRef&) = delete;
  HandleRef& operator=(const HandleRef&) = delete;
  ~HandleRef();
  explicit operator bool() const { return object != nullptr; }
};
HandleRef LookupHandle(HANDLE handle);
// Removes the handle from the table; the object is destroyed when the last HandleRef
// taken on it goes away. False for an unknown handle.
bool CloseHandleObject(HANDLE handle);

}  // namespace tzp

BOOL CloseHandle(HANDLE handle);
