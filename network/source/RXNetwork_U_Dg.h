#pragma once
// One datagram of the reliable-UDP transport: a 12-byte header and up to 1012 payload
// bytes, contiguous, so that it is sent from and received into its header.
//
// Header (little-endian): u32 connection id (the sender's own id), u32 number (sequence
// number of DG_DATA; the next number expected for DG_ACK and DG_WINDOW; 0 otherwise), u32
// type in bits 29..31 and value in bits 0..28 (the sender's receive window for DG_CONNECT,
// DG_ACK and DG_WINDOW, 0 otherwise). A DG_ACK carries one u32 of payload: the number of
// the DG_DATA that caused it.
#include <windows.h>

#include "RXKernel_List.h"
#include "RXNetwork_Dg.h"

class CRXNetwork_U_Dg : public CRXNetwork_Dg, public CRXKernel_List_Node<CRXNetwork_U_Dg> {
public:
  enum DGTYPE {
    DG_CONNECT = 0,  // request to connect (payload: the connect data); repeated once a second
    DG_CLOSE = 1,    // the sender closed the connection
    DG_DATA = 2,     // numbered data, 1 to 1012 bytes
    DG_ACK = 3,      // acknowledgement (payload: u32 number of the DG_DATA acknowledged)
    DG_WINDOW = 4,   // acknowledgement with window; answer to DG_CONNECT; keep-alive
  };
  static const DWORD HEADER_SIZE = 12;
  static const DWORD MAX_SIZE = 1024;
  static const DWORD MAX_PAYLOAD = MAX_SIZE - HEADER_SIZE;
  static const DWORD VALUE_MASK = 0x1FFFFFFF;

  // Length 12 (an empty header), timer 0.
  CRXNetwork_U_Dg();
  ~CRXNetwork_U_Dg() override;

  // The payload: length - 12 bytes from the byte after the header.
  DWORD DataLen() override;
  char* Data() override;

  DWORD ID() const { return Word(0); }
  void SetID(DWORD id) { SetWord(0, id); }
  DWORD Number() const { return Word(4); }
  void SetNumber(DWORD number) { SetWord(4, number); }
  DWORD Type() const { return Word(8) >> 29; }
  DWORD Value() const { return Word(8) & VALUE_MASK; }
  // Stores value | type << 29 (value cut to 29 bits); DG_ACK also adds 4 to the length,
  // the room of its payload word.
  void SetType(DWORD type, DWORD value);
  // The payload word of a DG_ACK (the caller checks that the length holds it).
  DWORD AckNumber() const { return Word(HEADER_SIZE); }
  void SetAckNumber(DWORD number) { SetWord(HEADER_SIZE, number); }

  LONG m_lLength;              // bytes of the datagram, header included
  char m_Buffer[MAX_SIZE];     // header, then payload
  double m_dTimer;             // seconds since the datagram was last sent

private:
  DWORD Word(DWORD at) const;
  void SetWord(DWORD at, DWORD value);
};
