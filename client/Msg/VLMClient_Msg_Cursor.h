#pragma once
// A bounded read position over one received message. Every read checks the bytes left: a
// read that does not fit yields zeros, leaves the position where it was and marks the
// cursor failed, and every later read fails too, so a reader checks Ok() once at the end.
// Nothing before the start or at or past the end is ever touched.
#include <windows.h>

#include <cstring>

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

// The bytes a received message holds as the cursor bounds it: its length field, 0 for null
// or a length below the header.
inline DWORD MsgSize(const CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return 0;
  WORD wLength;
  std::memcpy(&wLength, reinterpret_cast<const BYTE*>(pMsg) + 2, sizeof wLength);
  return wLength >= sizeof(CRXNetwork_Parser_Msg) ? wLength : 0;
}

// The fixed fields of a received message at their offsets, read in place: a handler checks
// once that the last field it needs lies within the message (Has, bounded as the cursor
// bounds a read: nothing at or past the end), then reads the fields, which are then all
// there. For the fields' reads of the hot handlers, where a cursor call a field would cost
// more than the handler's own work.
class CVLMClient_MsgFields {
public:
  explicit CVLMClient_MsgFields(const CRXNetwork_Parser_Msg* pMsg)
      : m_pData(reinterpret_cast<const BYTE*>(pMsg)), m_dwSize(MsgSize(pMsg)) {}
  // Whether dwLen bytes from dwOffset lie within the message.
  bool Has(DWORD dwOffset, DWORD dwLen) const { return dwOffset <= m_dwSize && dwLen <= m_dwSize - dwOffset; }
  DWORD Size() const { return m_dwSize; }
  // The fields, only within what Has accepted.
  BYTE U8(DWORD dwOffset) const { return m_pData[dwOffset]; }
  WORD U16(DWORD dwOffset) const {
    WORD w;
    std::memcpy(&w, m_pData + dwOffset, sizeof w);
    return w;
  }
  DWORD U32(DWORD dwOffset) const {
    DWORD dw;
    std::memcpy(&dw, m_pData + dwOffset, sizeof dw);
    return dw;
  }
  const BYTE* At(DWORD dwOffset) const { return m_pData + dwOffset; }

private:
  const BYTE* m_pData;
  DWORD m_dwSize;
};

// One field at an absolute offset of a received message; 0 when it lies beyond the message
// (the cursor's answer, read in place).
inline BYTE MsgU8At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  const CVLMClient_MsgFields f(pMsg);
  return f.Has(dwOffset, 1) ? f.U8(dwOffset) : 0;
}
inline WORD MsgU16At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  const CVLMClient_MsgFields f(pMsg);
  return f.Has(dwOffset, 2) ? f.U16(dwOffset) : 0;
}
inline DWORD MsgU32At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  const CVLMClient_MsgFields f(pMsg);
  return f.Has(dwOffset, 4) ? f.U32(dwOffset) : 0;
}
