#pragma once
// The updater's lock: one critical section, created with the object and freed with it;
// CClient_MutexGuard holds it for the lifetime of a block.
#include <windows.h>

class CClient_Mutex {
public:
  CClient_Mutex() { InitializeCriticalSection(&m_Section); }
  ~CClient_Mutex() { DeleteCriticalSection(&m_Section); }
  CClient_Mutex(const CClient_Mutex&) = delete;
  CClient_Mutex& operator=(const CClient_Mutex&) = delete;
  void Lock() { EnterCriticalSection(&m_Section); }
  void Unlock() { LeaveCriticalSection(&m_Section); }

private:
  CRITICAL_SECTION m_Section;
};

class CClient_MutexGuard {
public:
  explicit CClient_MutexGuard(CClient_Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
  ~CClient_MutexGuard() { m_Mutex.Unlock(); }
  CClient_MutexGuard(const CClient_MutexGuard&) = delete;
  CClient_MutexGuard& operator=(const CClient_MutexGuard&) = delete;

private:
  CClient_Mutex& m_Mutex;
};
