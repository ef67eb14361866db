#pragma once
// The input service of a reliable-UDP endpoint: one thread that receives every datagram
// on the endpoint's socket and hands it to its connection.
#include <windows.h>

class CRXNetwork_U;

class CRXNetwork_U_IS {
public:
  CRXNetwork_U_IS();
  // Stop.
  virtual ~CRXNetwork_U_IS();
  CRXNetwork_U_IS(const CRXNetwork_U_IS&) = delete;
  CRXNetwork_U_IS& operator=(const CRXNetwork_U_IS&) = delete;

  // Starts the thread for endpoint; false when it cannot be started.
  bool Start(CRXNetwork_U* endpoint);
  // Sets the stop flag, wakes the receive and joins the thread. Nothing when none runs.
  void Stop();

  // The thread: receives until the stop flag is set or a receive fails for good.
  static DWORD WINAPI Thread(LPVOID param);

  LONG m_lStop;
  HANDLE m_hThread;
  CRXNetwork_U* m_pOwner;
};
