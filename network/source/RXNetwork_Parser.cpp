/*
 * Cuts a received byte stream into messages without copying them out. Parser moves the unconsumed
 * bytes to the front of m_Buffer, appends the new payloads and then steps over each whole message,
 * storing a pointer into the buffer in m_Msgs. Break steps back over messages by moving the same
 * offset and count.
 */
#include "RXNetwork_Parser.h"

#include <cstring>

#include "RXNetwork_Dg.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"

CRXNetwork_Parser::CRXNetwork_Parser() : m_dwRemain(0), m_dwOffset(0) {}

CRXNetwork_Parser::~CRXNetwork_Parser() { Release(); }

bool CRXNetwork_Parser::Parser(CRXNetwork_Stuff* stuff, CRXNetwork_Parser_Signer* signer, WORD* type,
                               WORD* length) {
  if (m_dwOffset > 0) {
    // The two ranges may overlap, hence memmove. From here on the pointers of the previous call no
    // longer fit the buffer.
    if (m_dwRemain > 0) std::memmove(m_Buffer.Data(), m_Buffer.Data() + m_dwOffset, m_dwRemain);
    m_dwOffset = 0;
  }
  if (stuff != nullptr) {
    const DWORD count = stuff->m_Dgs.Size();
    for (DWORD i = 0; i < count; ++i) {
      CRXNetwork_Dg* dg = stuff->m_Dgs[i];
      if (dg == nullptr) continue;
      const DWORD len = dg->DataLen();
      if (len == 0) continue;
      m_Buffer.Resize(m_dwRemain + len);
      std::memcpy(m_Buffer.Data() + m_dwRemain, dg->Data(), len);
      m_dwRemain += len;
    }
  }
  // Messages are cut only after all payloads are in, because growing the buffer may move it and
  // would leave earlier pointers dangling.
  m_Msgs.Resize(0);

  const DWORD signs = signer != nullptr ? static_cast<DWORD>(signer->m_Signs.size()) : 0;
  while (m_dwRemain >= sizeof(CRXNetwork_Parser_Msg)) {
    CRXNetwork_Parser_Msg* h = reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Buffer.Data() + m_dwOffset);
    const WORD wType = h->m_wType;
    const WORD wLength = h->m_wLength;
    // Without a signer signs is 0, so every type fails.
    bool bad = wType == 0 || wType >= signs;
    if (!bad) {
      const CRXNetwork_Parser_Signer::SIGN& sign = signer->m_Signs[wType];
      // A length below the header itself could never be cut (a 0 would never advance),
      // whatever bounds the table holds for the type.
      bad = wLength < sign.dwMin || wLength > sign.dwMax || wLength < sizeof(CRXNetwork_Parser_Msg);
    }
    if (bad) {
      if (type != nullptr) *type = wType;
      if (length != nullptr) *length = wLength;
      return false;
    }
    // A header that announces 12 bytes with 10 present stays unconsumed until a later call brings
    // the rest.
    if (m_dwRemain < wLength) break;
    m_Msgs.Append() = h;
    m_dwRemain -= wLength;
    m_dwOffset += wLength;
  }
  return true;
}

// After messages of 8, 12 and 20 bytes with nothing left over, the offset is 40; Break(1) makes it
// 8, with 32 bytes remaining.
void CRXNetwork_Parser::Break(DWORD index) {
  const DWORD count = m_Msgs.Size();
  for (DWORD i = index; i < count; ++i) {
    // The length is read from the message in the buffer, so its header must still be unchanged
    // when Break is called.
    const DWORD len = m_Msgs[i]->m_wLength;
    if (len > m_dwOffset) break;  // a repeated Break hands nothing back twice
    m_dwRemain += len;
    m_dwOffset -= len;
  }
}

void CRXNetwork_Parser::Release() {
  m_dwRemain = 0;
  m_Buffer.Clear();
  m_dwOffset = 0;
  m_Msgs.Clear();
}
