// The process-wide handle table. Handle values are counted up (never the address of the
// object), so a handle closed and then used again is found stale instead of naming a
// newer object that happens to sit at the same address.
#include "tzp_handle.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "tzp_console.h"
#include "tzp_sync.h"

namespace tzp {
namespace {

using ObjectPtr = std::shared_ptr<HandleObject>;

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HANDLE, ObjectPtr> objects;
  // Values step by 4 from 0x1000, as Windows handles do; far below the pseudo handles
  // (small negative values) and never null.
  uintptr_t next = 0x1000;
};

HandleTable& Table() {
  // Never destroyed: handles closed by static destructors of other libraries still work.
  static HandleTable* table = new HandleTable;
  return *table;
}

bool IsPseudoHandle(HANDLE handle) {
  return handle == GetCurrentProcess() || handle == GetCurrentThread() || handle == GetStdHandle(STD_INPUT_HANDLE) ||
         handle == GetStdHandle(STD_OUTPUT_HANDLE) || handle == GetStdHandle(STD_ERROR_HANDLE);
}

}  // namespace

HANDLE RegisterHandle(HandleObject* object) {
  if (object == nullptr) {
    return nullptr;
  }
  ObjectPtr owned(object);
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  HANDLE handle;
  do {
    handle = reinterpret_cast<HANDLE>(table.next);
    table.next += 4;
    if (table.next >= (UINTPTR_MAX >> 1)) {
      table.next = 0x1000;
    }
  } while (table.objects.count(handle) != 0);
  table.objects.emplace(handle, std::move(owned));
  return handle;
}

HandleRef::HandleRef(HandleRef&& other) noexcept : object(other.object), token(other.token) {
  other.object = nullptr;
  other.token = nullptr;
}

HandleRef& HandleRef::operator=(HandleRef&& other) noexcept {
  if (this != &other) {
    delete static_cast<ObjectPtr*>(token);
    object = other.object;
    token = other.token;
    other.object = nullptr;
    other.token = nullptr;
  }
  return *this;
}

HandleRef::~HandleRef() { delete static_cast<ObjectPtr*>(token); }

HandleRef LookupHandle(HANDLE handle) {
  HandleRef ref;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return ref;
  }
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  if (it != table.objects.end()) {
    ref.token = new ObjectPtr(it->second);
    ref.object = it->second.get();
  }
  return ref;
}

bool CloseHandleObject(HANDLE handle) {
  ObjectPtr released;
  {
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.objects.find(handle);
    if (it == table.objects.end()) {
      return false;
    }
    released = std::move(it->second);
    table.objects.erase(it);
  }
  // The object's destructor runs here, outside the table lock, when no wait holds it:
  // it may itself close or look up handles.
  released.reset();
  return true;
}

}  // namespace tzp

BOOL CloseHandle(HANDLE handle) {
  if (tzp::IsPseudoHandle(handle)) {
    return TRUE;
  }
  if (!tzp::CloseHandleObject(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
