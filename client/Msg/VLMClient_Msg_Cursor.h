#pragma once
// A bounded read position over one received message. Every read checks the bytes left: a
// read that does not fit yields zeros, leaves the position where it was and marks the
// cursor failed, and every later read fails too, so a reader checks Ok() once at the end.
// Nothing before the start or at or past the end is ever touched.
#include <windows.h>

#include "RXNetwork_Parser_Msg.h"

class CVLMClient_MsgCursor {
public:
  // dwSize bytes at pData; reading starts at dwPos.
  CVLMClient_MsgCursor(const void* pData, DWORD dwSize, DWORD dwPos);
  // A received message, bounded by its length field (the parser hands out exactly that
  // many bytes); null or a length below the header reads nothing.
  CVLMClient_MsgCursor(const CRXNetwork_Parser_Msg* pMsg, DWORD dwPos);

  bool U8(BYTE& by);
  bool U16(WORD& w);
  bool U32(DWORD& dw);
  bool Bytes(void* pDst, DWORD dwLen);
  bool Skip(DWORD dwLen);
  // A short text: a u8 count n and n UTF-16 units. At most dwCap - 1 units are kept (as
  // wide characters, a surrogate pair as one) and the copy is terminated; the position
  // moves past all n units. Fails when the n units are not all in the message.
  bool SText(wchar_t* pszDst, DWORD dwCap);
  // Moves to an absolute offset at or before the end.
  bool Seek(DWORD dwPos);

  DWORD Pos() const { return m_dwPos; }
  DWORD Size() const { return m_dwSize; }
  DWORD Left() const { return m_dwSize - m_dwPos; }
  bool Ok() const { return m_bOk; }

private:
  bool Take(DWORD dwLen);

  const BYTE* m_pData;
  DWORD m_dwSize;
  DWORD m_dwPos;
  bool m_bOk;
};

// One field at an absolute offset of a received message; 0 when it lies beyond the message.
inline BYTE MsgU8At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  CVLMClient_MsgCursor cur(pMsg, 0);
  BYTE by = 0;
  if (cur.Seek(dwOffset)) cur.U8(by);
  return by;
}
inline WORD MsgU16At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  CVLMClient_MsgCursor cur(pMsg, 0);
  WORD w = 0;
  if (cur.Seek(dwOffset)) cur.U16(w);
  return w;
}
inline DWORD MsgU32At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  CVLMClient_MsgCursor cur(pMsg, 0);
  DWORD dw = 0;
  if (cur.Seek(dwOffset)) cur.U32(dw);
  return dw;
}
