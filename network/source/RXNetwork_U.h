#pragma once
// The reliable-UDP endpoint: a connection-oriented, reliable and ordered transport over
// one UDP socket.
//
// An endpoint owns the socket, the registry of its connections (CRXNetwork_U_Socket) by
// connection id, and three threads: the input thread receives every datagram and hands it
// to its connection, the output thread sends queued data as far as the windows allow, and
// the timer thread steps every connection's timers five times a second and gives back
// closed connections. The two ends of a connection use ids that differ only in bit 30.
// Bit 31 is the id's kind: clear for a fixed id chosen by the program that connects (found
// by the id alone; the peer may change address), set for an address id drawn at random
// (found by id together with the peer's address and port).
//
// Nothing here throws or logs; failures show as 0, null or a socket in S_CLOSE. Datagrams
// that are short, oversized, of an unknown type or of no registered connection are dropped.
// Callers keep every thread of theirs out of Connect, Send and Recv before they call Quit.
#include <winsock2.h>

#include <map>
#include <mutex>
#include <shared_mutex>

#include "RXKernel_Double.h"
#include "RXKernel_List.h"
#include "RXNetwork_U_IS.h"
#include "RXNetwork_U_OS.h"

class CRXNetwork_U_Socket;

class CRXNetwork_U {
public:
  enum IDTYPE {
    IDTYPE_FIXED = 0,  // bit 31 clear: chosen by the program that connects
    IDTYPE_ADDR = 1,   // bit 31 set: drawn by ID, tied to the peer's address
  };
  static const DWORD ID_SWAP = 0x40000000;
  static const DWORD ID_ADDR = 0x80000000;
  static constexpr double TIMER_PERIOD = 0.2;

  // Not running, empty registry.
  CRXNetwork_U();
  // Quit.
  virtual ~CRXNetwork_U();
  CRXNetwork_U(const CRXNetwork_U&) = delete;
  CRXNetwork_U& operator=(const CRXNetwork_U&) = delete;

  // Binds a UDP socket to addr and starts the three threads. 1 when running; 0 on any
  // failure (nothing is left running) or while running already.
  int Init(sockaddr_in* addr);
  // While on, a DG_CONNECT of an unregistered connection makes an accepted socket.
  void Listen(int on);
  // A registered socket that connects to addr, sending len bytes of connect data (at most
  // 1012) with every DG_CONNECT. id 0 draws an address id; a non-zero id must be fixed
  // (bit 31 clear) and not in use. With wait non-zero, blocks until the connection is
  // established or given up (about ten seconds). Null for connect data that does not fit,
  // an address id, a fixed id in use, or when not running; otherwise the socket, whose
  // state tells the outcome.
  CRXNetwork_U_Socket* Connect(sockaddr_in* addr, char* data, DWORD len, DWORD id, int wait);
  // The sockets accepted since the last call; the caller owns them (Close each). Valid
  // until the next call.
  CRXKernel_Vector<CRXNetwork_U_Socket*>* Accepts();
  // The owner's release: sends DG_CLOSE and sets S_CLOSE; the timer thread gives the
  // socket back later. Nothing for null or a socket released already.
  void Close(CRXNetwork_U_Socket* socket);
  // Stops the three threads, closes and gives back every socket and closes the UDP socket.
  // Nothing when not running.
  void Quit();

  // The registered socket after prev (the first for null), null at the end.
  CRXNetwork_U_Socket* GetSocket(CRXNetwork_U_Socket* prev);
  // The registered socket of id (and of addr for an address id), or null. A fixed-id socket
  // found takes addr as its peer address; with mark non-zero the socket found is marked in
  // use by the input thread.
  CRXNetwork_U_Socket* QuerySocket(sockaddr_in* addr, DWORD id, int mark);
  // A fresh address id for addr: 31 random bits with bit 31 set, not in use for addr.
  DWORD ID(sockaddr_in* addr);
  // Registers the socket; false (nothing changed) when its id is in use already.
  bool PushSocket(CRXNetwork_U_Socket* socket);
  // Unregisters the socket; returns the registered socket that followed it.
  CRXNetwork_U_Socket* PopSocket(CRXNetwork_U_Socket* socket);
  static IDTYPE IDType(DWORD id) { return (id & ID_ADDR) != 0 ? IDTYPE_ADDR : IDTYPE_FIXED; }
  static DWORD SwapID(DWORD id) { return id ^ ID_SWAP; }

  // The timer thread.
  static DWORD WINAPI Thread(LPVOID param);
  void Thread_Process();

  // How the timer thread keeps time. By default its frame limiter steps the timers every
  // 0.2 s of real time. ManualClock(1) before Init makes it step only when Tick hands it a
  // step of dt seconds (a host with its own clock, or a test that runs the one-second,
  // ten-second and thirty-second rules at once). Tick returns once the step has run: 1, or
  // 0 when not running with the manual clock.
  void ManualClock(int on);
  int Tick(double dt);

  SOCKET m_Socket;
  LONG m_lListen;
  LONG m_lQuit;
  HANDLE m_hThread;
  CRXNetwork_U_IS m_IS;
  CRXNetwork_U_OS m_OS;
  std::map<__int64, std::map<DWORD, CRXNetwork_U_Socket*>> m_IDs;
  CRXKernel_List<CRXNetwork_U_Socket> m_Sockets;
  std::shared_mutex m_Lock;
  CRXKernel_List<CRXNetwork_U_Socket> m_Closed;
  CRXKernel_Double<CRXNetwork_U_Socket*> m_Accepts;

private:
  // One pass of the timers over dt seconds, then the closed sockets that can go are given back.
  void Process(double dt);
  // Whether no thread of the endpoint or of the owner holds the closed socket any more.
  bool Disposable(CRXNetwork_U_Socket* socket);
  __int64 Key(DWORD id, sockaddr_in* addr);

  LONG m_lManual;
  HANDLE m_hTick[2];  // step asked (auto-reset), step done (auto-reset)
  double m_dTick;
  std::mutex m_TickMutex;
};
