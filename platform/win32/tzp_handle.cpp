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

HandleRef::HandleRef(HandleRef&& other) noexcept : object(other.object), keep(std::move(other.keep)) {
  other.object = nullptr;
}

HandleRef& HandleRef::operator=(HandleRef&& other) noexcept {
  if (this != &other) {
    object = other.object;
    keep = std::move(other.keep);
    other.object = nullptr;
  }
  return *this;
}

namespace {

// The calling thread's recent lookups, one slot per handle value (values step by 4, so
// the handles alive together rarely share a slot). An entry names its object weakly, and a
// hit counts only while the object lives and its handle is not closed: handle values are
// never given twice while one is live, so a closed handle is never found through here.
// The flag is plain data, so that it can still be read once the thread's objects are
// destroyed: handles used after that (by destructors at the thread's end) go to the table.
thread_local bool t_RecentGone = false;
struct RecentHandles {
  static const uintptr_t kSize = 64;
  HANDLE handles[kSize] = {};
  std::weak_ptr<HandleObject> objects[kSize];
  ~RecentHandles() { t_RecentGone = true; }
  static uintptr_t Slot(HANDLE handle) { return (reinterpret_cast<uintptr_t>(handle) >> 2) % kSize; }
};
thread_local RecentHandles t_Recent;

ObjectPtr FindInTable(HANDLE handle) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  return it != table.objects.end() ? it->second : nullptr;
}

}  // namespace

HandleRef LookupHandle(HANDLE handle) {
  HandleRef ref;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return ref;
  }
  if (t_RecentGone) {
    ref.keep = FindInTable(handle);
    ref.object = ref.keep.get();
    return ref;
  }
  RecentHandles& recent = t_Recent;
  const uintptr_t slot = RecentHandles::Slot(handle);
  if (recent.handles[slot] == handle) {
    ObjectPtr object = recent.objects[slot].lock();
    if (object && !object->HandleClosed()) {
      ref.object = object.get();
      ref.keep = std::move(object);
      return ref;
    }
  }
  ref.keep = FindInTable(handle);
  ref.object = ref.keep.get();
  if (ref.keep) {
    recent.handles[slot] = handle;
    recent.objects[slot] = ref.keep;
  } else if (recent.handles[slot] == handle) {
    recent.handles[slot] = nullptr;
    recent.objects[slot].reset();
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
    released->m_HandleClosed.store(true, std::memory_order_release);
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
