#pragma once
// Threads, critical sections, events, waits and interlocked operations.
// Waits follow the Windows rules: WAIT_OBJECT_0 + i names the signalled object (the lowest
// index when several are), WAIT_TIMEOUT when the time ran out, WAIT_FAILED for a bad
// handle. An auto-reset event releases one waiter and resets; a manual-reset event stays
// signalled until ResetEvent. A thread handle is signalled once its thread has ended.
#include <pthread.h>

#include <atomic>
#include <functional>

#include "tzp_handle.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259
#define CREATE_SUSPENDED 0x00000004

namespace tzp {

// Base of the objects the waits accept (events, threads; later processes). Their state
// is read and changed under the one process-wide wait lock: Signalled and Acquire are
// called with it held, and a change of state goes through ChangeWaitState, which takes
// the lock, runs the change and wakes every waiting thread. Events alone are set and
// reset without the lock, and a set wakes only the threads that wait for the event.
class WaitableObject : public HandleObject {
public:
  bool Waitable() const override { return true; }
  virtual bool Signalled() const = 0;
  // A wait that this object satisfied takes it (an auto-reset event resets).
  virtual void Acquire() {}
  // Threads listed as waiting for this object.
  std::atomic<int> m_Waiting{0};
};
void ChangeWaitState(const std::function<void()>& change);

}  // namespace tzp

// A recursive lock. The storage is a pthread recursive mutex.
typedef struct _CRITICAL_SECTION {
  pthread_mutex_t mutex;
  bool initialised;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION cs);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
#define CreateEvent CreateEventW
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);
// The thread runs start(parameter); its handle is signalled when it ends, and the
// thread's resources go when the thread has ended and its handle is closed (a handle
// closed while the thread runs lets the thread go on alone; components that must join
// their threads wait on the handle before closing it). A thread created suspended whose
// handle is closed before ResumeThread never runs. Thread ids are small numbers counted
// by the platform, the same for CreateThread's result and GetCurrentThreadId.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*), void* arg,
                         unsigned flags, unsigned* threadId);
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();

LONG InterlockedIncrement(LONG volatile* value);
LONG InterlockedDecrement(LONG volatile* value);
LONG InterlockedExchange(LONG volatile* target, LONG value);
LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);
void* InterlockedExchangePointer(void* volatile* target, void* value);
void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange, void* comparand);
