#pragma once
// The I/O context of one overlapped operation of the completion-port TCP transport, and
// the data block it hands upwards once it holds received bytes.
#include <winsock2.h>

#include "RXNetwork_Dg.h"

class CRXNetwork_T_Dg : public CRXNetwork_Dg {
public:
  // Operation codes of m_Op.
  enum { IO_CONNECT = 0, IO_ACCEPT = 1, IO_SEND = 2, IO_RECV = 3 };
  static const DWORD BUFFER_SIZE = 1024;

  // OVERLAPPED zeroed, length 0, m_WSABuf.buf at m_Data.
  CRXNetwork_T_Dg();
  ~CRXNetwork_T_Dg() override;

  // The bytes received into the block (or placed in it for sending).
  DWORD DataLen() override;
  char* Data() override;

  // The context that holds this OVERLAPPED.
  static CRXNetwork_T_Dg* FromOverlapped(OVERLAPPED* overlapped);

  OVERLAPPED m_Overlapped;
  // len: 0 at construction, 1024 while a receive is posted, then the bytes received; for
  // a send block the bytes placed; for an accept the handle prepared for the connection.
  WSABUF m_WSABuf;
  char m_Data[BUFFER_SIZE];
  DWORD m_Op;  // set by whoever posts the context
};
