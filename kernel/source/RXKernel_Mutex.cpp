/*
 * Wraps one Win32 critical section for the life of each mutex, and adds a guard that holds it for
 * a scope.
 */
#include "RXKernel_Mutex.h"

CRXKernel_Mutex::CRXKernel_Mutex() {
  InitializeCriticalSection(&m_Section);
}

CRXKernel_Mutex::CRXKernel_Mutex(const CRXKernel_Mutex&) {
  InitializeCriticalSection(&m_Section);
}

CRXKernel_Mutex& CRXKernel_Mutex::operator=(const CRXKernel_Mutex&) {
  return *this;
}

CRXKernel_Mutex::~CRXKernel_Mutex() {
  DeleteCriticalSection(&m_Section);
}

void CRXKernel_Mutex::Lock() {
  EnterCriticalSection(&m_Section);
}

void CRXKernel_Mutex::Unlock() {
  LeaveCriticalSection(&m_Section);
}

CRXKernel_MutexGuard::CRXKernel_MutexGuard(CRXKernel_Mutex* mutex) : m_pMutex(mutex) {
  // With a null mutex the guard locks nothing, and its destructor skips the unlock.
  if (m_pMutex) m_pMutex->Lock();
}

CRXKernel_MutexGuard::~CRXKernel_MutexGuard() {
  if (m_pMutex) m_pMutex->Unlock();
}
