#pragma once
// The framer: collects the payloads of received data blocks in one contiguous buffer and
// cuts whole messages off its front by the length in each header, checking every header
// against a length table as soon as its 4 bytes are present. One framer belongs to one
// connection and one thread; release it whenever the connection is dropped or replaced.
#include <windows.h>

#include "RXKernel_Vector.h"

class CRXNetwork_Parser_Msg;
class CRXNetwork_Parser_Signer;
class CRXNetwork_Stuff;

class CRXNetwork_Parser {
public:
  CRXNetwork_Parser();
  virtual ~CRXNetwork_Parser();
  CRXNetwork_Parser(const CRXNetwork_Parser&) = delete;
  CRXNetwork_Parser& operator=(const CRXNetwork_Parser&) = delete;

  // Appends the payloads of stuff's blocks (pass each stuff once) and cuts messages into
  // m_Msgs. True: every complete message was cut, the rest waits for more data. False: a
  // header failed the table (type 0 or beyond it, a length outside the type's bounds, or
  // a length below the 4 header bytes); its type and length are written through the
  // pointers that are not null. The messages cut before it stay in m_Msgs, and every
  // later call fails at the same header until Release.
  bool Parser(CRXNetwork_Stuff* stuff, CRXNetwork_Parser_Signer* signer, WORD* type, WORD* length);
  // Makes the messages of m_Msgs from index on unconsumed again: the next Parser cuts
  // them again, in the same order, before any newly received bytes.
  void Break(DWORD index);
  // Forgets every byte and message.
  void Release();

  DWORD m_dwRemain;                          // received bytes not yet consumed
  CRXKernel_Vector<char> m_Buffer;           // unconsumed bytes at m_dwOffset..+m_dwRemain
  DWORD m_dwOffset;                          // index of the first unconsumed byte
  CRXKernel_Vector<CRXNetwork_Parser_Msg*> m_Msgs;  // cut by the last Parser, valid until
                                                    // the next Parser or Release
};
