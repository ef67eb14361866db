#pragma once
// The output service of a reliable-UDP endpoint: one thread that numbers and sends the
// queued data of the connections on its work list as far as their windows allow.
// Lock order: a connection's send-queue lock before the work list's lock.
#include <windows.h>

#include "RXKernel_List.h"
#include "RXKernel_Mutex.h"

class CRXNetwork_U_Socket;

// A connection's link into the work list.
class CRXNetwork_U_OS_Notify : public CRXKernel_List_Node<CRXNetwork_U_OS_Notify> {
public:
  explicit CRXNetwork_U_OS_Notify(CRXNetwork_U_Socket* socket) : m_pSocket(socket) {}
  virtual ~CRXNetwork_U_OS_Notify() = default;

  CRXNetwork_U_Socket* m_pSocket;
};

class CRXNetwork_U_OS {
public:
  enum { EVENT_QUIT = 0, EVENT_WORK = 1 };

  CRXNetwork_U_OS();
  // Stop.
  virtual ~CRXNetwork_U_OS();
  CRXNetwork_U_OS(const CRXNetwork_U_OS&) = delete;
  CRXNetwork_U_OS& operator=(const CRXNetwork_U_OS&) = delete;

  // Makes the two manual-reset events and starts the thread; false on failure.
  bool Start();
  // Sets the quit event, joins the thread, closes the events and empties the work list.
  // Again after the last NotifyOS: empties the list of what came since.
  void Stop();
  // Appends the link unless it is linked already; sets the work event when the list was empty.
  void Notify(CRXNetwork_U_OS_Notify* notify);
  // Takes the link off the work list (the connection's send-queue lock is held).
  void Leave(CRXNetwork_U_OS_Notify* notify);
  // Whether the link is on the work list.
  bool Linked(CRXNetwork_U_OS_Notify* notify);

  // The thread: serves the work list until the quit event.
  static DWORD WINAPI Thread(LPVOID param);

  HANDLE m_hThread;
  HANDLE m_hEvent[2];
  CRXKernel_List<CRXNetwork_U_OS_Notify> m_Work;
  CRXKernel_Mutex m_Mutex;
};
