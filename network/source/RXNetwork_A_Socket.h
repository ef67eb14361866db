#pragma once
// One connection of the asio TCP transport (CRXNetwork_A), held by a boost::shared_ptr
// that its outstanding handlers hold too: it lives while its owner or a handler needs it.
//
// Sending: Send gathers bytes into 2048-byte blocks and hands each full one to End; End
// queues the partly filled block. One write is in flight per connection, the queued blocks
// follow it in order, so the bytes of two blocks never interleave; blocks queued while the
// connection is being made go out once it is established. Receiving: one read of up to
// 2048 bytes is outstanding while established; Recv takes the blocks read since its last
// call. A failed connect, read or write, or the peer's close, makes the state S_CLOSE.
//
// Threads: Send, End, Recv and State run on the owner's thread (one thread sends on a
// socket); handlers run on the endpoint's threads. Every call on the asio socket, and the
// write queue, are under the socket's lock.
#include <windows.h>

#include <deque>
#include <mutex>

#include <asio/ip/tcp.hpp>
#include <boost/enable_shared_from_this.hpp>

#include "RXKernel_Double.h"

class CRXNetwork_A;
class CRXNetwork_A_Dg;
class CRXNetwork_Stuff;

class CRXNetwork_A_Socket : public boost::enable_shared_from_this<CRXNetwork_A_Socket> {
public:
  enum STATE {
    S_CLOSE = 0,
    S_CONNECTING = 1,
    S_ESTABLISHED = 2,
  };

  // A socket on the endpoint's io_context; empty queues, no send block, state S_CLOSE.
  explicit CRXNetwork_A_Socket(CRXNetwork_A* endpoint);
  // Gives back every block it still holds.
  virtual ~CRXNetwork_A_Socket();
  CRXNetwork_A_Socket(const CRXNetwork_A_Socket&) = delete;
  CRXNetwork_A_Socket& operator=(const CRXNetwork_A_Socket&) = delete;

  STATE State();
  // Appends len bytes to the send block, handing each block that reaches 2048 bytes to
  // End. 1 when all were taken; 0 on a closed socket (nothing is sent) or when End failed.
  int Send(char* data, DWORD len);
  // Queues the send block for writing. 1 when there is none or it was queued; 0 on a closed
  // socket (the block is dropped).
  int End();
  // Releases stuff and hands it the blocks read since the last call, in order. Always 1:
  // the state tells a close.
  int Recv(CRXNetwork_Stuff* stuff);
  // Bytes handed to End and not yet written.
  LONG FluxOut();

  // Handlers and their starters (the endpoint's threads).
  void OnWrite(CRXNetwork_A_Dg* block, const asio::error_code& error, std::size_t bytes);
  void Read();
  void OnRead(CRXNetwork_A_Dg* block, const asio::error_code& error, std::size_t bytes);
  // The connection is made: endpoints stored, options applied, state S_ESTABLISHED, the
  // first read started and the queued blocks written.
  void OnOpen();
  // The connection failed before it was made: S_CLOSE and the queued blocks dropped.
  void OnFail();
  void SetState(STATE state);
  // Closes the asio socket; outstanding operations end with errors.
  void Shut();

  asio::ip::tcp::socket m_Socket;
  CRXKernel_Double<CRXNetwork_A_Dg*> m_Recvs;
  CRXNetwork_A_Dg* m_pSend;
  LONG m_lState;
  asio::ip::tcp::endpoint m_Local;
  asio::ip::tcp::endpoint m_Remote;
  LONG m_lFluxOut;
  std::mutex m_Mutex;

private:
  // Under the lock: writes the first queued block.
  void StartWrite();
  // Under the lock: drops the queued blocks, taking their bytes out of the flux.
  void DropWrites();

  std::deque<CRXNetwork_A_Dg*> m_Writes;  // the first is in flight while m_bWriting
  bool m_bWriting;
};
