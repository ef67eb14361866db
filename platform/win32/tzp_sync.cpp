// Critical sections, events, waits, threads and interlocked operations.
//
// Every waitable object keeps its state under one process-wide lock; events are set and
// reset without it, and a wait for any object looks at the manual-reset events that lead
// its list without it.
// Each waiting thread sleeps on its own futex word, listed once per object it
// waits for, in a shard chosen by the object: an event that becomes signalled wakes only
// the threads that wait for it (a reset, or a set of an event that is set already, wakes
// nobody); any other change of state wakes every waiter, which then checks its own
// objects again.
//
// Threads follow the CreateThread contract: the thread runs on its own, its handle may be
// closed at any time, and the handle is signalled when the thread function returns.
// A handle closed after the thread has ended joins it; a handle closed while the thread
// still runs detaches it, and the thread's state is freed by the thread itself when it
// ends. This is the one place where a detached OS thread is allowed: it is what the
// emulated interface promises. A thread created suspended whose handle is closed before
// it was resumed never runs its function.
#include "tzp_sync.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tzp {
namespace {

struct Waiter;

// One object of a waiting thread's wait, listed in the shard of that object.
// Set by Add for the objects of the wait (a wait's links are not cleared before: most of
// them stay unused).
struct WaitLink {
  Waiter* waiter;
  const WaitableObject* object;
  WaitLink* next;  // the shard's, under its lock
  WaitLink* prev;
};

// A thread inside WaitForMultipleObjects, listed while it waits: one link per object, each
// in the shard of its object. It sleeps on its own word, never under the wait lock, so
// that a set of an event reaches it without that lock.
struct Waiter {
  std::atomic<int> woken{0};  // the word it sleeps on (a futex): 1 once woken
  WaitableObject* const* objects = nullptr;
  DWORD count = 0;
  WaitLink links[MAXIMUM_WAIT_OBJECTS];

  // Called under the lock of a shard the waiter is listed in, so it cannot leave (and end
  // its word) meanwhile. No lock of its own: the woken thread goes on at once.
  void Wake() {
    woken.store(1);
    syscall(SYS_futex, reinterpret_cast<int*>(&woken), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
  // Sleeps until woken or until the time (steady_clock is CLOCK_MONOTONIC, the clock of
  // FUTEX_WAIT_BITSET); true when woken, which is used up.
  bool Sleep(const std::chrono::steady_clock::time_point* until) {
    timespec at{};
    if (until != nullptr) {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until->time_since_epoch()).count();
      at.tv_sec = static_cast<time_t>(ns / 1000000000);
      at.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    while (woken.load() == 0) {
      if (until != nullptr && std::chrono::steady_clock::now() >= *until) {
        break;
      }
      syscall(SYS_futex, reinterpret_cast<int*>(&woken), FUTEX_WAIT_BITSET_PRIVATE, 0, until != nullptr ? &at : nullptr,
              nullptr, FUTEX_BITSET_MATCH_ANY);
    }
    return woken.exchange(0) != 0;
  }
};

// The waiting threads, listed by object in shards, so that threads waiting for different
// objects, and the sets of those objects, do not meet on one lock.
struct WaitShard {
  std::mutex mutex;
  WaitLink* links = nullptr;
};

struct WaitState {
  static const size_t kShards = 64;

  std::mutex mutex;                 // the objects' state
  std::condition_variable changed;  // threads created suspended wait on it
  WaitShard shards[kShards];        // taken without the state lock

  WaitShard& ShardOf(const WaitableObject* object) {
    const uintptr_t key = reinterpret_cast<uintptr_t>(object);
    return shards[(key >> 4 ^ key >> 10) % kShards];
  }
  // A waiter leaves (and ends its word) only after taking the lock of each
  // of its shards. A waiter listed in several shards may be woken more than once.
  void WakeAll() {
    for (WaitShard& shard : shards) {
      std::lock_guard<std::mutex> lock(shard.mutex);
      for (WaitLink* link = shard.links; link != nullptr; link = link->next) {
        link->waiter->Wake();
      }
    }
  }
  void WakeFor(const WaitableObject* object) {
    WaitShard& shard = ShardOf(object);
    std::lock_guard<std::mutex> lock(shard.mutex);
    for (WaitLink* link = shard.links; link != nullptr; link = link->next) {
      if (link->object == object) {
        link->waiter->Wake();
      }
    }
  }
  void Add(Waiter* w) {
    for (DWORD i = 0; i < w->count; ++i) {
      WaitLink& link = w->links[i];
      link.waiter = w;
      link.object = w->objects[i];
      WaitShard& shard = ShardOf(link.object);
      std::lock_guard<std::mutex> lock(shard.mutex);
      w->objects[i]->m_Waiting.fetch_add(1);
      link.prev = nullptr;
      link.next = shard.links;
      if (shard.links != nullptr) {
        shard.links->prev = &link;
      }
      shard.links = &link;
    }
  }
  void Remove(Waiter* w) {
    for (DWORD i = 0; i < w->count; ++i) {
      WaitLink& link = w->links[i];
      WaitShard& shard = ShardOf(link.object);
      std::lock_guard<std::mutex> lock(shard.mutex);
      w->objects[i]->m_Waiting.fetch_sub(1);
      if (link.prev != nullptr) {
        link.prev->next = link.next;
      } else {
        shard.links = link.next;
      }
      if (link.next != nullptr) {
        link.next->prev = link.prev;
      }
    }
  }
};

WaitState& Waits() {
  // Never destroyed: threads still running at exit may signal their handles.
  static WaitState* state = new WaitState;
  return *state;
}

class EventObject final : public WaitableObject {
public:
  EventObject(bool manualReset, bool signalled) : m_Manual(manualReset), m_Signalled(signalled) {}
  bool Signalled() const override { return m_Signalled.load(); }
  // A manual-reset event is not changed by the wait that it ends, so its state may be
  // read without the wait lock.
  bool Manual() const { return m_Manual; }
  void Acquire() override {
    if (!m_Manual) {
      m_Signalled.store(false);
    }
  }
  // True when the event was set already.
  bool Set() { return m_Signalled.exchange(true); }
  void Reset() {
    if (m_Signalled.load()) {
      m_Signalled.store(false);
    }
  }

private:
  bool m_Manual;
  std::atomic<bool> m_Signalled;
};

std::atomic<DWORD> g_NextThreadId{4};
thread_local DWORD t_ThreadId = 0;

// Shared between a thread and its handle; the fields below the routine are guarded by
// the wait lock.
struct ThreadState {
  LPTHREAD_START_ROUTINE start = nullptr;
  LPVOID parameter = nullptr;
  DWORD id = 0;
  DWORD suspendCount = 0;
  bool cancelled = false;
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
};

void ThreadMain(std::shared_ptr<ThreadState> state) {
  t_ThreadId = state->id;
  {
    WaitState& waits = Waits();
    std::unique_lock<std::mutex> lock(waits.mutex);
    waits.changed.wait(lock, [&] { return state->suspendCount == 0 || state->cancelled; });
    if (state->cancelled) {
      state->finished = true;
      state->exitCode = 0;
      lock.unlock();
      waits.WakeAll();
      waits.changed.notify_all();
      return;
    }
  }
  DWORD code = state->start(state->parameter);
  ChangeWaitState([&] {
    state->exitCode = code;
    state->finished = true;
  });
}

class ThreadObject : public WaitableObject {
public:
  explicit ThreadObject(std::shared_ptr<ThreadState> state) : m_State(std::move(state)) {}
  ~ThreadObject() override {
    bool finished = false;
    ChangeWaitState([&] {
      if (m_State->suspendCount > 0) {
        m_State->cancelled = true;
      }
      finished = m_State->finished || m_State->cancelled;
    });
    if (!m_Thread.joinable()) {
      return;
    }
    if (m_Thread.get_id() != std::this_thread::get_id() && finished) {
      m_Thread.join();
    } else {
      m_Thread.detach();
    }
  }
  bool Signalled() const override { return m_State->finished; }
  void Start() { m_Thread = std::thread(ThreadMain, m_State); }
  ThreadState& State() { return *m_State; }

private:
  std::shared_ptr<ThreadState> m_State;
  std::thread m_Thread;
};

HANDLE StartThread(LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, DWORD* threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto state = std::make_shared<ThreadState>();
  state->start = start;
  state->parameter = parameter;
  state->id = g_NextThreadId.fetch_add(4);
  state->suspendCount = (flags & CREATE_SUSPENDED) != 0 ? 1 : 0;
  auto* object = new ThreadObject(state);
  try {
    object->Start();
  } catch (const std::system_error&) {
    delete object;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId != nullptr) {
    *threadId = state->id;
  }
  return RegisterHandle(object);
}

struct BeginThreadArgs {
  unsigned(__stdcall* start)(void*);
  void* arg;
};

DWORD WINAPI BeginThreadTrampoline(LPVOID parameter) {
  std::unique_ptr<BeginThreadArgs> args(static_cast<BeginThreadArgs*>(parameter));
  return args->start(args->arg);
}

}  // namespace

void ChangeWaitState(const std::function<void()>& change) {
  WaitState& waits = Waits();
  {
    std::lock_guard<std::mutex> lock(waits.mutex);
    change();
  }
  waits.WakeAll();
  waits.changed.notify_all();
}

}  // namespace tzp

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&cs->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  cs->initialised = true;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_lock(&cs->mutex); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return pthread_mutex_trylock(&cs->mutex) == 0 ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_unlock(&cs->mutex); }

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs->initialised) {
    pthread_mutex_destroy(&cs->mutex);
    cs->initialised = false;
  }
}

// Named events are not shared between processes here: the name is ignored.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR) {
  return tzp::RegisterHandle(new tzp::EventObject(manualReset != FALSE, initialState != FALSE));
}

namespace {

BOOL SetEventState(HANDLE event, bool signalled) {
  tzp::HandleRef ref = tzp::LookupHandle(event);
  auto* object = dynamic_cast<tzp::EventObject*>(ref.object);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Only an event that becomes signalled can end a wait, and only a wait for it. A waiter
  // lists itself on the event before its last look, and the set is seen before the list
  // is read: either the waiter sees the event set or the set sees the waiter.
  if (!signalled) {
    object->Reset();
    return TRUE;
  }
  if (object->Set() || object->m_Waiting.load() == 0) {
    return TRUE;
  }
  tzp::Waits().WakeFor(object);
  return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  tzp::HandleRef refs[MAXIMUM_WAIT_OBJECTS];
  tzp::WaitableObject* objects[MAXIMUM_WAIT_OBJECTS];
  for (DWORD i = 0; i < count; ++i) {
    refs[i] = tzp::LookupHandle(handles[i]);
    objects[i] = refs[i] && refs[i].object->Waitable() ? dynamic_cast<tzp::WaitableObject*>(refs[i].object) : nullptr;
    if (objects[i] == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  // Manual-reset events are not changed by the wait they end: in a wait for any object,
  // the leading run of them is looked at without the wait lock (a wait for such events
  // alone never takes it), first of all before the wait is set up.
  DWORD manualLead = 0;
  while (waitAll == FALSE && manualLead < count) {
    auto* event = dynamic_cast<tzp::EventObject*>(objects[manualLead]);
    if (event == nullptr || !event->Manual()) {
      break;
    }
    ++manualLead;
  }
  auto lookWithoutLock = [&]() -> DWORD {
    for (DWORD i = 0; i < manualLead; ++i) {
      if (objects[i]->Signalled()) {
        return WAIT_OBJECT_0 + i;
      }
    }
    return WAIT_TIMEOUT;
  };
  const DWORD early = lookWithoutLock();
  if (early != WAIT_TIMEOUT || (manualLead == count && milliseconds == 0)) {
    return early;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  tzp::WaitState& waits = tzp::Waits();
  tzp::Waiter self;
  self.objects = objects;
  self.count = count;
  bool listed = false;
  struct Unlist {
    tzp::WaitState& waits;
    tzp::Waiter& self;
    bool& listed;
    ~Unlist() {
      if (listed) {
        waits.Remove(&self);
      }
    }
  } unlist{waits, self, listed};
  for (;;) {
    const DWORD found = lookWithoutLock();
    if (found != WAIT_TIMEOUT) {
      return found;
    }
    if (manualLead < count) {
      std::lock_guard<std::mutex> lock(waits.mutex);
      if (waitAll != FALSE) {
        bool all = true;
        for (DWORD i = 0; i < count; ++i) {
          all = all && objects[i]->Signalled();
        }
        if (all) {
          for (DWORD i = 0; i < count; ++i) {
            objects[i]->Acquire();
          }
          return WAIT_OBJECT_0;
        }
      } else {
        for (DWORD i = manualLead; i < count; ++i) {
          if (objects[i]->Signalled()) {
            objects[i]->Acquire();
            return WAIT_OBJECT_0 + i;
          }
        }
      }
    }
    if (milliseconds == 0) {
      return WAIT_TIMEOUT;
    }
    if (!listed) {
      // Listed before the next look: a change after that look wakes this thread.
      waits.Add(&self);
      listed = true;
      continue;
    }
    if (!self.Sleep(milliseconds == INFINITE ? nullptr : &deadline)) {
      milliseconds = 0;  // one last look: a change that came with the timeout still counts
    }
  }
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId) {
  return tzp::StartThread(start, parameter, flags, threadId);
}

uintptr_t _beginthreadex(void*, unsigned, unsigned(__stdcall* start)(void*), void* arg, unsigned flags,
                         unsigned* threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto* args = new tzp::BeginThreadArgs{start, arg};
  DWORD id = 0;
  HANDLE thread = tzp::StartThread(tzp::BeginThreadTrampoline, args, flags, &id);
  if (thread == nullptr) {
    delete args;
    return 0;
  }
  if (threadId != nullptr) {
    *threadId = id;
  }
  return reinterpret_cast<uintptr_t>(thread);
}

DWORD ResumeThread(HANDLE thread) {
  tzp::HandleRef ref = tzp::LookupHandle(thread);
  auto* object = dynamic_cast<tzp::ThreadObject*>(ref.object);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  DWORD previous = 0;
  tzp::ChangeWaitState([&] {
    previous = object->State().suspendCount;
    if (previous > 0) {
      --object->State().suspendCount;
    }
  });
  return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  if (exitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (thread == GetCurrentThread()) {
    *exitCode = STILL_ACTIVE;
    return TRUE;
  }
  tzp::HandleRef ref = tzp::LookupHandle(thread);
  auto* object = dynamic_cast<tzp::ThreadObject*>(ref.object);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  tzp::ChangeWaitState([&] { *exitCode = object->State().exitCode; });
  return TRUE;
}

DWORD GetCurrentThreadId() {
  if (tzp::t_ThreadId == 0) {
    tzp::t_ThreadId = tzp::g_NextThreadId.fetch_add(4);
  }
  return tzp::t_ThreadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// Pseudo handles: constants that name the caller, never entries of the handle table.
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

LONG InterlockedIncrement(LONG volatile* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedDecrement(LONG volatile* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

void* InterlockedExchangePointer(void* volatile* target, void* value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange, void* comparand) {
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
