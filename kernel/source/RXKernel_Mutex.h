#pragma once
// The engine's lock: one recursive critical section. The thread that holds it may lock it
// again; every Lock needs its Unlock. Copying an object that holds a mutex gives the copy a
// new, unlocked mutex of its own.
#include <windows.h>

class CRXKernel_Mutex {
public:
  CRXKernel_Mutex();
  // A new, unlocked lock; nothing of the other's state is taken.
  CRXKernel_Mutex(const CRXKernel_Mutex& other);
  // Keeps this object's own lock.
  CRXKernel_Mutex& operator=(const CRXKernel_Mutex& other);
  // The lock must not be held by then.
  virtual ~CRXKernel_Mutex();

  // Waits for the lock and takes it (again, when the calling thread holds it already).
  void Lock();
  // Releases one level of the lock.
  void Unlock();

private:
  CRITICAL_SECTION m_Section;
};

// Scoped locking: the constructor locks the mutex, the destructor unlocks it.
class CRXKernel_MutexGuard {
public:
  explicit CRXKernel_MutexGuard(CRXKernel_Mutex* mutex);
  virtual ~CRXKernel_MutexGuard();

  CRXKernel_MutexGuard(const CRXKernel_MutexGuard&) = delete;
  CRXKernel_MutexGuard& operator=(const CRXKernel_MutexGuard&) = delete;

private:
  CRXKernel_Mutex* m_pMutex;
};
