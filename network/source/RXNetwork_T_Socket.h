#pragma once
// One TCP connection (outgoing, accepted, or a listener) of a completion-port endpoint.
//
// Life: the owner's reference is taken by Open; every posted operation adds one and its
// completion drops it; the object is given back once the last reference is dropped, so
// closing never frees it under a pending completion. The owner closes it only through
// CRXNetwork_T::Close.
// Threads: the owner's thread calls Send, End, Recv, Accepts, State and Close (one thread
// at a time: the blocks of one socket are posted in the order they were filled); the
// endpoint's workers handle completions. The socket's lock guards its handle, state,
// reference count and send block; it is taken before the lock of either queue, and it is
// never held across a system call: a post reads the handle under it and calls without
// it. A handle closed meanwhile fails the post, as the close would have aborted it.
// A connection whose send cannot be posted is closed at once: a stream with a hole in it
// would frame garbage at the peer.
#include <winsock2.h>

#include "RXKernel_Double.h"
#include "RXKernel_Mutex.h"

class CRXNetwork_T;
class CRXNetwork_T_Dg;
class CRXNetwork_Stuff;

class CRXNetwork_T_Socket {
public:
  enum STATE {
    S_CLOSE = 0,        // closed, or never connected
    S_CONNECTING = 1,   // connect posted
    S_ESTABLISHED = 2,  // connected; a listener is in this state too
  };

  CRXNetwork_T_Socket();
  // Closes with force the accepted sockets not yet taken, gives back the received blocks
  // not yet taken and an unposted send block.
  virtual ~CRXNetwork_T_Socket();
  CRXNetwork_T_Socket(const CRXNetwork_T_Socket&) = delete;
  CRXNetwork_T_Socket& operator=(const CRXNetwork_T_Socket&) = delete;

  // Stores the handle and the state and adds the owner's reference.
  void Open(SOCKET handle, STATE state);
  // The state, read under the socket's lock.
  STATE State();
  // Places len bytes into 1024-byte send blocks, posting each full one. 1 when all were
  // placed; 0 when the socket is not established (nothing sent) or a post failed (the
  // socket is then closed).
  int Send(char* data, DWORD len);
  // Posts the partly filled send block. 1 on success or when there is none; 0 when the
  // post failed (the socket is then closed).
  int End();
  // Releases stuff and hands it the blocks received since the last call, in arrival order.
  // Non-zero while the state is not S_CLOSE; the blocks that arrived before a close are
  // delivered by the call that reports it.
  int Recv(CRXNetwork_Stuff* stuff);
  // Listener only: the sockets accepted since the last call; the caller owns them and
  // closes each with CRXNetwork_T::Close. Valid until the next call.
  CRXKernel_Vector<CRXNetwork_T_Socket*>* Accepts();
  // Posts one accept on a listening socket. 1 posted, 0 failed.
  int AcceptEx();
  // With force, closes the handle (pending operations complete as aborted) and sets
  // S_CLOSE; then drops one reference. Non-zero when none is left. Use CRXNetwork_T::Close.
  int Close(int force);
  // Bytes posted for sending whose completion has not been handled yet.
  LONG FluxOut() const;

  CRXNetwork_T* m_pOwner;
  SOCKET m_Socket;
  DWORD m_dwLocalIP;  // host byte order, 0 until known
  WORD m_wLocalPort;
  DWORD m_dwRemoteIP;
  WORD m_wRemotePort;
  STATE m_State;
  CRXKernel_Double<CRXNetwork_T_Socket*> m_Accepts;
  CRXKernel_Double<CRXNetwork_T_Dg*> m_Recvs;
  int32_t m_nRef;
  CRXKernel_Mutex m_Mutex;
  mutable LONG m_lFluxOut;  // changed only by interlocked addition
  CRXNetwork_T_Dg* m_pSend;

private:
  friend class CRXNetwork_T;
  // Under the lock: closes the handle and sets S_CLOSE, references untouched.
  void Shut();
  // Posts ctx as a receive (length 1024); false when the post failed at once.
  bool PostRecv(CRXNetwork_T_Dg* ctx);
  // Under the lock, as a filled block is taken for posting: adds the send's reference and
  // returns the handle to post on.
  SOCKET TakeForPost();
  // Posts a filled send block on handle; its reference was added by TakeForPost, FluxOut
  // is added here first. False when the post failed: the block is given back, the socket
  // shut and the reference dropped.
  bool Post(CRXNetwork_T_Dg* block, SOCKET handle);
};
