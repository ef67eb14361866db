// Handles, events, waits, threads, critical sections and interlocked operations.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Checks the rules that waiting code depends on: a closed handle is no longer found though its
// object may live on by reference, a successful wait takes an auto-reset event but leaves a
// manual-reset one set, and a thread's handle becomes signalled when it ends. Waits with a zero
// timeout probe a state without blocking, but on an auto-reset event the probe itself uses up the
// signal, so the order of the checks matters. Threads work on the test's locals by reference or
// pointer, so each test joins them or waits for their last use before it returns.
constexpr DWORD kLong = 10000;  // generous: only reached when something is broken

TEST(Win32Handle, CloseUnknownHandleFails) {
  // Cleared first, so that an error left by an earlier call can't satisfy the check.
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7777770))));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  // These are pseudo handles that own nothing, so closing them succeeds and the thread and process
  // carry on.
  EXPECT_TRUE(CloseHandle(GetCurrentThread()));
  EXPECT_TRUE(CloseHandle(GetCurrentProcess()));
}

TEST(Win32Handle, LastErrorIsPerThread) {
  SetLastError(1234);
  std::thread other([] {
    // A new thread starts with 0 and doesn't inherit the 1234 of its creator; its own 5 must not
    // leak back either.
    EXPECT_EQ(GetLastError(), 0u);
    SetLastError(5);
  });
  other.join();
  EXPECT_EQ(GetLastError(), 1234u);
}

// Makes an object's lifetime visible: the counter rises on construction and falls on destruction.
// The counter belongs to the test and must outlive the object.
struct Counted : tzp::HandleObject {
  explicit Counted(std::atomic<int>* alive) : m_Alive(alive) { ++*m_Alive; }
  ~Counted() override { --*m_Alive; }
  std::atomic<int>* m_Alive;
};

TEST(Win32Handle, ReferenceKeepsClosedObjectAlive) {
  std::atomic<int> alive{0};
  // The handle takes over the object, so nothing here deletes it; it goes when the handle is
  // closed and the last reference is dropped.
  HANDLE handle = tzp::RegisterHandle(new Counted(&alive));
  {
    tzp::HandleRef ref = tzp::LookupHandle(handle);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(tzp::CloseHandleObject(handle));
    EXPECT_FALSE(tzp::LookupHandle(handle));
    EXPECT_EQ(alive.load(), 1);
    // Moving passes the one reference on without adding another. The old ref is left empty, and
    // the object dies when moved leaves the scope.
    tzp::HandleRef moved = std::move(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(alive.load(), 1);
  }
  EXPECT_EQ(alive.load(), 0);
}

// Handles used over and over by one thread: each one found is live, a closed one is never
// found again (also while another reference keeps its object), and remembering a lookup
// keeps no object alive.
TEST(Win32Handle, HandlesUsedAgainAreFoundOnlyWhileOpen) {
  std::atomic<int> alive{0};
  std::vector<HANDLE> handles;
  for (int i = 0; i < 20; ++i) handles.push_back(tzp::RegisterHandle(new Counted(&alive)));
  for (int round = 0; round < 3; ++round) {
    for (HANDLE h : handles) {
      // The second lookup directly repeats the first, and the later rounds return to each handle
      // after 19 others were used.
      for (int again = 0; again < 2; ++again) {
        tzp::HandleRef ref = tzp::LookupHandle(h);
        ASSERT_TRUE(ref) << round;
        EXPECT_NE(dynamic_cast<Counted*>(ref.object), nullptr);
      }
    }
  }
  tzp::HandleRef held = tzp::LookupHandle(handles[0]);
  // Closes the ten handles at even positions, 0 to 18. Handle 0 is among them, so its lookup must
  // fail even though held still keeps its object.
  for (size_t i = 0; i < handles.size(); i += 2) EXPECT_TRUE(CloseHandle(handles[i]));
  for (size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(static_cast<bool>(tzp::LookupHandle(handles[i])), i % 2 == 1) << i;
  EXPECT_EQ(alive.load(), 11);  // the ten still open and the one held
  // Assigning an empty reference releases the held one, which was the last for object 0.
  held = tzp::HandleRef();
  EXPECT_EQ(alive.load(), 10);
  for (size_t i = 1; i < handles.size(); i += 2) EXPECT_TRUE(CloseHandle(handles[i]));
  EXPECT_EQ(alive.load(), 0);
  // An event set, reset and waited for just before its close fails every call after it.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_TRUE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(CloseHandle(event));
  // WaitForSingleObject and SetEvent have just used this handle successfully on this thread, so
  // the failures below show that nothing remembered from then is still accepted.
  SetLastError(0);
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ResetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
}

// Set from the destructor of a thread's object that outlives the thread's own records
// of its handles (made before them, so destroyed after them).
struct SetAtThreadEnd {
  HANDLE event = nullptr;
  DWORD result = 0;
  DWORD* out = nullptr;
  ~SetAtThreadEnd() {
    // Does nothing on a thread that made the object but never gave it an event, so out may be null
    // there.
    if (event == nullptr) return;
    // Stores 1 when both the set and the wait work, otherwise 2. An outcome still 0 in the test
    // means this point was not reached.
    const BOOL set = SetEvent(event);
    *out = set && WaitForSingleObject(event, 0) == WAIT_OBJECT_0 ? 1 : 2;
  }
};
// Each thread that uses it has its own copy, destroyed as that thread ends and so before the join
// in the test returns.
thread_local SetAtThreadEnd t_SetAtEnd;

TEST(Win32Handle, HandlesWorkInDestructorsAtTheThreadsEnd) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD outcome = 0;
  std::thread worker([&] {
    t_SetAtEnd.out = &outcome;  // made first, so destroyed last
    // The thread's records of handles come after it, filled with handles closed before
    // the thread ends; the event itself is first used by the destructor.
    for (int i = 0; i < 200; ++i) {
      HANDLE other = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      EXPECT_TRUE(SetEvent(other));
      EXPECT_TRUE(CloseHandle(other));
    }
    // Arms the destructor: while event is null it returns at once.
    t_SetAtEnd.event = event;
  });
  worker.join();
  EXPECT_EQ(outcome, 1u);
  // The event is manual-reset, so the destructor's own wait left it set and it can be seen from
  // here.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  CloseHandle(event);
}

TEST(Win32Event, AutoResetReleasesOneWaitManualStays) {
  // The second argument chooses manual reset and the third the initial state, so both events start
  // set and differ only in how they reset.
  HANDLE autoEvent = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  HANDLE manual = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // A live handle of the wrong kind must be refused, not only an unknown one.
  EXPECT_FALSE(SetEvent(GetCurrentThread()));
  CloseHandle(autoEvent);
  CloseHandle(manual);
}

TEST(Win32Event, TimeoutWaitsAtLeastItsTime) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(event, 30), static_cast<DWORD>(WAIT_TIMEOUT));
  // Accepts one millisecond less than asked for, as slack for the granularity of the clock.
  EXPECT_GE(GetTickCount64() - start, 29u);
  CloseHandle(event);
}

TEST(Win32Wait, AnyReturnsLowestSignalledAndTakesOnlyIt) {
  HANDLE events[3];
  for (auto& e : events) e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Set in the reverse of list order, so the results 1 and then 2 show that position decides, not
  // which event was set first.
  SetEvent(events[2]);
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // An empty list is an error, not a timeout.
  EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
  for (auto& e : events) CloseHandle(e);
}

TEST(Win32Wait, ManualEventFirstInTheListIsReportedAndStaysSet) {
  HANDLE events[2] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, FALSE, TRUE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0 + 1);  // takes the auto-reset one
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(events[1]);
  SetEvent(events[0]);
  // Both events are set, but only the first in the list is reported. Being manual-reset it stays
  // set, so the next wait gives the same answer.
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, kLong), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);  // left untaken by the waits above
  ResetEvent(events[0]);
  // The set may come before or during the wait; a manual-reset event ends the wait in both cases.
  std::thread setter([&] { SetEvent(events[0]); });
  EXPECT_EQ(WaitForSingleObject(events[0], kLong), WAIT_OBJECT_0);
  setter.join();
  for (auto& e : events) CloseHandle(e);
}

TEST(Win32Wait, AllTakesEverythingAtOnceOrNothing) {
  HANDLE events[2] = {CreateEventW(nullptr, FALSE, TRUE, nullptr), CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  // Only the first event is set. A wait for all must not take it while the second is missing.
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  // The first event was not taken by the failed wait.
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0);
  SetEvent(events[0]);
  std::thread setter([&] { SetEvent(events[1]); });
  // Can end only after the setter has run, and then takes both events together, as the two
  // timeouts below show.
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, kLong), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForSingleObject(events[0], 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(events[1], 0), static_cast<DWORD>(WAIT_TIMEOUT));
  for (auto& e : events) CloseHandle(e);
}

TEST(Win32Wait, AutoResetEventWakesExactlyOneOfManyWaiters) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      // The event to be counted stands first, so a result of WAIT_OBJECT_0 means that this thread
      // took it; a thread released by done gets 1 and isn't counted.
      HANDLE both[2] = {event, done};
      if (WaitForMultipleObjects(2, both, FALSE, kLong) == WAIT_OBJECT_0) ++woken;
    });
  }
  SetEvent(event);
  // Wait until one waiter took the event, then let the rest go.
  while (woken.load() == 0) std::this_thread::yield();
  // One set of this manual-reset event frees all the remaining waiters, including any that have
  // not begun to wait yet.
  SetEvent(done);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woken.load(), 1);
  CloseHandle(event);
  CloseHandle(done);
}

// Many threads, each waiting for its own manual-reset event and for one event of all the
// waits (a full list of 64 for the last thread): each set ends exactly the waits for it.
TEST(Win32Wait, EachSetEndsOnlyTheWaitsForItsEvent) {
  const int kThreads = 24;
  std::vector<HANDLE> own(kThreads);
  for (HANDLE& event : own) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE common = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto-reset: one waiter takes it
  std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS);
  for (HANDLE& event : many) event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Sized once for all threads, since atomics can't be moved to a larger buffer. Each thread
  // stores into its own slot, and the extra last slot belongs to the thread with the full list.
  std::vector<std::atomic<int>> result(kThreads + 1);
  for (auto& r : result) r = -1;
  std::vector<std::thread> waiters;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop changes i while the threads are starting.
    waiters.emplace_back([&, i] {
      HANDLE both[2] = {own[static_cast<size_t>(i)], common};
      result[static_cast<size_t>(i)] = static_cast<int>(WaitForMultipleObjects(2, both, FALSE, kLong));
    });
  }
  waiters.emplace_back([&] {
    result[kThreads] = static_cast<int>(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many.data(), FALSE, kLong));
  });
  // Every second thread by its own event; the last by the last of its 64.
  for (int i = 0; i < kThreads; i += 2) SetEvent(own[static_cast<size_t>(i)]);
  // The last position matters: the expected result is 63, the highest index a list of 64 can
  // report.
  SetEvent(many.back());
  for (int i = 0; i < kThreads; i += 2) {
    waiters[static_cast<size_t>(i)].join();
    EXPECT_EQ(result[static_cast<size_t>(i)].load(), static_cast<int>(WAIT_OBJECT_0)) << i;
  }
  waiters.back().join();
  EXPECT_EQ(result[kThreads].load(), static_cast<int>(WAIT_OBJECT_0 + MAXIMUM_WAIT_OBJECTS - 1));
  // The twelve odd threads must still be waiting, so their slots keep the initial -1.
  for (int i = 1; i < kThreads; i += 2) EXPECT_EQ(result[static_cast<size_t>(i)].load(), -1) << i;
  // The others, one at a time by the auto-reset event they share.
  for (int n = 0; n < kThreads / 2; ++n) {
    // Set again only after the previous set was seen to end a wait: setting an auto-reset event
    // that is still set adds nothing, and a waiter would be left without its signal.
    SetEvent(common);
    int ended = 0;
    const DWORD start = GetTickCount();
    // Polls until n + 1 waits have ended or kLong has passed. For n = 0 it runs until the count is
    // 1. The unsigned subtraction stays right when the tick count wraps.
    while (ended <= n && GetTickCount() - start < kLong) {
      ended = 0;
      // Recounted from zero on each pass; a result of 1 is the position of common in the thread's
      // list.
      for (int i = 1; i < kThreads; i += 2) ended += result[static_cast<size_t>(i)].load() == static_cast<int>(WAIT_OBJECT_0 + 1);
      std::this_thread::yield();
    }
    EXPECT_EQ(ended, n + 1);
  }
  // Only the odd threads are left, as the even ones were joined above and a thread can't be joined
  // twice.
  for (int i = 1; i < kThreads; i += 2) waiters[static_cast<size_t>(i)].join();
  for (HANDLE event : own) CloseHandle(event);
  for (HANDLE event : many) CloseHandle(event);
  CloseHandle(common);
}

DWORD WINAPI ReturnParameter(LPVOID parameter) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)); }

DWORD WINAPI WaitForEvent(LPVOID parameter) {
  // The exit code carries the outcome: 7 for a signalled event, 8 for a timeout or a failure.
  return WaitForSingleObject(static_cast<HANDLE>(parameter), kLong) == WAIT_OBJECT_0 ? 7 : 8;
}

TEST(Win32Thread, HandleSignalledWithExitCode) {
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(42), 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(WaitForSingleObject(thread, kLong), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  // A thread handle stays signalled.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(Win32Thread, SuspendedRunsOnlyAfterResume) {
  // Already set, so only the suspension can keep the thread from finishing within the 20 ms wait
  // below.
  HANDLE go = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WaitForEvent, go, CREATE_SUSPENDED, nullptr);
  DWORD code = 0;
  EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // Returns the suspend count from before the call, so 1 means that this call let the thread run.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, kLong), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(thread);
  // Closed before it was ever resumed: it never runs and nothing leaks.
  CloseHandle(CreateThread(nullptr, 0, WaitForEvent, go, CREATE_SUSPENDED, nullptr));
  CloseHandle(go);
}

TEST(Win32Thread, HandleClosedWhileRunning) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Lives on the test's stack and is read by the thread. The wait for ended keeps it in place
  // until the thread has made its last use of it.
  struct Args {
    HANDLE go, ended;
  } args{go, ended};
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* a = static_cast<Args*>(p);
        WaitForSingleObject(a->go, kLong);
        SetEvent(a->ended);
        return 0;
      },
      &args, 0, nullptr);
  // Closing gives up the handle only; the thread goes on and must still answer go through ended.
  EXPECT_TRUE(CloseHandle(thread));
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(ended, kLong), WAIT_OBJECT_0);
  CloseHandle(go);
  CloseHandle(ended);
}

unsigned __stdcall CountTo(void* parameter) {
  auto* counter = static_cast<LONG volatile*>(parameter);
  // Four threads do this on one counter, and the total of 40000 is reached only if no increment is
  // lost.
  for (int i = 0; i < 10000; ++i) InterlockedIncrement(counter);
  return 3;
}

TEST(Win32Thread, BeginThreadExAndInterlocked) {
  LONG volatile counter = 0;
  HANDLE threads[4];
  for (auto& t : threads) {
    // _beginthreadex returns the handle as an integer, hence the cast; a null handle here would
    // mean that the thread wasn't started.
    t = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, CountTo, const_cast<LONG*>(&counter), 0, nullptr));
    ASSERT_NE(t, nullptr);
  }
  EXPECT_EQ(WaitForMultipleObjects(4, threads, TRUE, kLong), WAIT_OBJECT_0);
  EXPECT_EQ(counter, 40000);
  DWORD code = 0;
  GetExitCodeThread(threads[0], &code);
  EXPECT_EQ(code, 3u);
  for (auto& t : threads) CloseHandle(t);

  LONG value = 5;
  // Exchange and compare-exchange return the old value: 5 + 3 stores 8, comparing with 7 changes
  // nothing, comparing with 8 stores 1, and the exchange stores 9. The decrement returns the new
  // value, 8.
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 5);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 8);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 8);
  EXPECT_EQ(InterlockedExchange(&value, 9), 1);
  EXPECT_EQ(InterlockedDecrement(&value), 8);
  int a = 0, b = 0;
  void* volatile pointer = &a;
  // The new value comes before the expected one; the pointer held &a, so it now becomes &b.
  EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, &a), &a);
  EXPECT_EQ(InterlockedExchangePointer(&pointer, nullptr), &b);
}

TEST(Win32CriticalSection, RecursiveAndExclusive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  // The owner may enter again, but each successful entry needs its own leave, hence the two leaves
  // below.
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  // Starts as true, so the false checked below must have come from the thread.
  bool otherGot = true;
  std::thread other([&] { otherGot = TryEnterCriticalSection(&cs) != FALSE; });
  other.join();
  EXPECT_FALSE(otherGot);
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  // Tried from another thread, because the former owner could enter even if one leave were
  // missing. It must also leave again before the section is deleted.
  std::thread again([&] {
    otherGot = TryEnterCriticalSection(&cs) != FALSE;
    if (otherGot) LeaveCriticalSection(&cs);
  });
  again.join();
  EXPECT_TRUE(otherGot);
  DeleteCriticalSection(&cs);
}

TEST(Win32Time, ClocksAgree) {
  LARGE_INTEGER frequency, before, after;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // The counter runs in nanoseconds, so the 14000000 below is 14 ms, one less than the sleep.
  EXPECT_EQ(frequency.QuadPart, 1000000000ll);
  QueryPerformanceCounter(&before);
  const DWORD t0 = timeGetTime();
  Sleep(15);
  QueryPerformanceCounter(&after);
  EXPECT_GE(after.QuadPart - before.QuadPart, 14000000ll);
  EXPECT_GE(static_cast<DWORD>(timeGetTime() - t0), 14u);
}

TEST(Win32Time, LocalTimeHonoursTimeZone) {
  const char* old = getenv("TZ");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old != nullptr ? old : "";
  SYSTEMTIME utc, local;
  // POSIX reverses the sign: UTC-8 is eight hours ahead of UTC, so 20:00 UTC reads as (20 + 8) %
  // 24 = 4 local.
  setenv("TZ", "UTC-8", 1);
  // Read twice around the minute edge so both readings share a minute.
  do {
    GetSystemTime(&utc);
    GetLocalTime(&local);
  } while (utc.wSecond == 59 && utc.wMilliseconds > 900);
  EXPECT_EQ(local.wHour, (utc.wHour + 8) % 24);
  EXPECT_EQ(local.wMinute, utc.wMinute);
  EXPECT_GE(local.wYear, 2020);
  // Puts back the earlier state for later tests, keeping an unset variable apart from an empty
  // one.
  if (old != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

}  // namespace
