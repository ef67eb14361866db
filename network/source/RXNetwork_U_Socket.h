#pragma once
// One connection of a reliable-UDP endpoint (CRXNetwork_U).
//
// Set-up: Connect (or a DG_CONNECT while listening) registers the socket; it becomes
// S_ESTABLISHED when the peer is heard, or S_CLOSE after ten unanswered DG_CONNECT about a
// second apart. Transfer: Send cuts data into DG_DATA of at most 1012 bytes, which the
// endpoint's output thread numbers and sends as far as the peer's window and the
// congestion window allow; unacknowledged data is resent after a second and after the
// fourth repeated acknowledgement; the receiver delivers in order, keeps early datagrams
// (as many as its receive window holds) and acknowledges every third datagram in order
// and anything else at once. Thirty seconds without a word from the peer close the
// connection. Numbers are u32 serial numbers compared by signed difference.
//
// Life: the owner (whoever called Connect, or took the socket from Accepts) releases it
// with CRXNetwork_U::Close and uses it no more; the endpoint's timer thread gives it back
// once it is closed, released and no thread of the endpoint holds it.
// Threads: Send and Recv run on the owner's threads and may block; OnSEQ, OnACK and OnWnd
// on the input thread; the timers on the timer thread. Locks: send queue, then in-flight
// list, then flux; send queue, then the output thread's work list.
#include <winsock2.h>

#include <map>
#include <mutex>
#include <utility>

#include "RXKernel_Double.h"
#include "RXKernel_List.h"
#include "RXKernel_Mutex.h"
#include "RXKernel_Vector.h"
#include "RXNetwork_U_Dg.h"
#include "RXNetwork_U_Flux.h"
#include "RXNetwork_U_OS.h"

class CRXNetwork_U;
class CRXNetwork_Stuff;

class CRXNetwork_U_Socket : public CRXKernel_List_Node<CRXNetwork_U_Socket> {
public:
  enum STATE {
    S_CLOSE = 0,
    S_CONNECTING = 1,
    S_ESTABLISHED = 2,
  };
  static const DWORD RECV_WINDOW = 0xFFFF;
  static const DWORD WINDOW_UPDATE = 32768;  // payload bytes taken between two DG_WINDOW
  static const LONG SILENCE_LIMIT = 30000;   // milliseconds without the peer before S_CLOSE
  static const DWORD CONNECT_ATTEMPTS = 10;

  CRXNetwork_U_Socket();
  // The owner's Close (a DG_CLOSE unless released already); gives back every datagram it
  // still holds.
  virtual ~CRXNetwork_U_Socket();
  CRXNetwork_U_Socket(const CRXNetwork_U_Socket&) = delete;
  CRXNetwork_U_Socket& operator=(const CRXNetwork_U_Socket&) = delete;

  // The peer is addr. A non-zero id is taken as it is: a fixed id (bit 31 clear) starts
  // S_CONNECTING, an address id (bit 31 set) S_ESTABLISHED; id 0 draws a fresh address id
  // for addr and starts S_CONNECTING.
  void Init(sockaddr_in* addr, DWORD id, CRXNetwork_U* endpoint);
  STATE State();
  // S_CLOSE also releases blocked senders, a waiting Recv and a waiting Connect.
  void SetState(STATE state);
  // The peer's address; for a fixed id it follows the source of the latest datagram.
  sockaddr_in* RAddr();
  // A fixed-id connection follows its peer: addr becomes the peer's address.
  void SetRAddr(const sockaddr_in* addr);
  // The connect data received from the peer and its length.
  std::pair<char*, DWORD> RData();
  // Writes this socket's id into the header and sends the datagram to the peer.
  void SendTo(CRXNetwork_U_Dg* dg);
  // The peer was heard: S_CONNECTING becomes S_ESTABLISHED; the silence restarts.
  void OnAlive();
  // Once a second another DG_CONNECT; the tenth tick gives up (S_CLOSE).
  void OnTimer_Connecting(double dt);
  void SetUsedByIS(int on);

  // Queues len bytes as DG_DATA of at most 1012 bytes (0 bytes queue nothing). With wait
  // non-zero the caller blocks while more than 65535 bytes are queued, until enough of
  // them are acknowledged or the connection closes. Non-zero while not S_CLOSE; 0 also for
  // null data with len > 0.
  int Send(char* data, DWORD len, int wait);
  // Releases stuff and hands it the data delivered since the last call, in order. With wait
  // non-zero blocks until there is some or the connection closed; with wait 0 returns 1 at
  // once, stuff empty, when another thread is receiving. Non-zero while not S_CLOSE.
  int Recv(CRXNetwork_Stuff* stuff, int wait);
  // A DG_DATA from the peer; takes the datagram over.
  void OnSEQ(CRXNetwork_U_Dg* dg);
  // A DG_ACK (at least 16 bytes) or DG_WINDOW from the peer.
  void OnACK(CRXNetwork_U_Dg* dg);
  // The peer's window from a DG_CONNECT or DG_WINDOW.
  void OnWnd(CRXNetwork_U_Dg* dg);
  // Puts the socket on the output thread's work list when its first queued datagram fits.
  void NotifyOS();
  // Retransmission after a second, the half-second keep-alive and the silence close.
  void OnTimer_Established(double dt);

  // The output thread's turn: numbers and sends queued datagrams while they fit, then
  // leaves the work list.
  void Output();
  // Sends DG_CONNECT with the connect data and the current window.
  void SendConnect();
  // Sends DG_WINDOW: the next number expected and the current window.
  void SendWindow();
  // The received connect data becomes bytes (a repeat of the peer's DG_CONNECT carries the
  // same data: the first is kept, so that the owner may read it at any time).
  void SetRData(const char* bytes, DWORD len);
  // Connect's wait: installs (or, with null, closes and forgets) the connect event.
  void SetConnectEvent(HANDLE event);

  CRXNetwork_U* m_pOwner;
  DWORD m_dwID;
  LONG m_lState;
  sockaddr_in m_Addr;
  CRXKernel_Vector<char> m_SendData;
  DWORD m_dwSendData;
  CRXKernel_Vector<char> m_RecvData;
  DWORD m_dwRecvData;
  double m_dConnecting;
  DWORD m_dwAttempts;
  HANDLE m_hConnect;
  LONG m_lReleased;
  LONG m_lUsedByIS;
  CRXNetwork_U_OS_Notify m_OSNotify;
  CRXNetwork_U_Flux m_Flux;
  DWORD m_dwSendNext;  // next number to send (output thread, interlocked)
  DWORD m_dwRecvNext;  // next number expected (input thread, interlocked exchange)
  DWORD m_dwLastAck;   // last acknowledged number seen in a DG_ACK
  DWORD m_dwRepeat;    // repeats of it
  CRXKernel_List<CRXNetwork_U_Dg> m_SendQueue;
  CRXKernel_Mutex m_SendMutex;
  CRXKernel_List<CRXNetwork_U_Dg> m_Flight;
  CRXKernel_Mutex m_FlightMutex;
  std::map<DWORD, CRXNetwork_U_Dg*> m_Early;  // out-of-order store (input thread)
  CRXKernel_Double<CRXNetwork_U_Dg*> m_Recvs;
  DWORD m_dwRecvWnd;
  LONG m_lBuffered;  // bytes received and not yet taken by Recv (interlocked)
  std::mutex m_RecvMutex;
  DWORD m_dwTaken;     // payload bytes taken since the last window update
  double m_dKeepAlive;
  LONG m_lSilence;     // milliseconds (interlocked)
  DWORD m_dwAckCount;  // DG_DATA since the last DG_ACK

private:
  // The window to advertise: the receive window less what is buffered, never below 0.
  DWORD Window();
  // Sends a header-only datagram (DG_ACK: with its payload word).
  void SendControl(DWORD type, DWORD number, DWORD value, DWORD ackNumber = 0);
  DWORD RecvNext();

  CRXKernel_Mutex m_AddrMutex;   // m_Addr, which the input thread may move
  CRXKernel_Mutex m_EventMutex;  // m_hConnect
  bool m_bRData;                 // connect data received
};
