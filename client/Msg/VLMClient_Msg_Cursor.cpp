/*
 * The fixed-width reads go through Bytes, and Bytes, Skip and SText ask Take before they copy
 * message data or advance. Only Take and Seek clear m_bOk and nothing here sets it again, so one
 * failure sticks. Both constructors settle the size before Seek checks the start against it.
 */
#include "VLMClient_Msg_Cursor.h"

#include <cstring>

#include "RXKernel_String.h"

CVLMClient_MsgCursor::CVLMClient_MsgCursor(const void* pData, DWORD dwSize, DWORD dwPos)
    : m_pData(static_cast<const BYTE*>(pData)), m_dwSize(pData ? dwSize : 0), m_dwPos(0), m_bOk(true) {
  Seek(dwPos);
}

CVLMClient_MsgCursor::CVLMClient_MsgCursor(const CRXNetwork_Parser_Msg* pMsg, DWORD dwPos)
    : m_pData(reinterpret_cast<const BYTE*>(pMsg)), m_dwSize(0), m_dwPos(0), m_bOk(true) {
  if (pMsg != nullptr) {
    WORD wLength;
    std::memcpy(&wLength, m_pData + 2, sizeof wLength);
    if (wLength >= sizeof(CRXNetwork_Parser_Msg)) m_dwSize = wLength;
  }
  Seek(dwPos);
}

bool CVLMClient_MsgCursor::Take(DWORD dwLen) {
  // Subtracting cannot wrap because m_dwPos stays at or below m_dwSize: at 8 of 10, a length of
  // 0xFFFFFFFF is compared with 2 and refused.
  if (!m_bOk || dwLen > m_dwSize - m_dwPos) {
    m_bOk = false;
    return false;
  }
  return true;
}

bool CVLMClient_MsgCursor::Bytes(void* pDst, DWORD dwLen) {
  if (!Take(dwLen)) {
    if (pDst != nullptr && dwLen != 0) std::memset(pDst, 0, dwLen);
    return false;
  }
  if (dwLen != 0) std::memcpy(pDst, m_pData + m_dwPos, dwLen);
  m_dwPos += dwLen;
  return true;
}

bool CVLMClient_MsgCursor::U8(BYTE& by) { return Bytes(&by, 1); }
bool CVLMClient_MsgCursor::U16(WORD& w) { return Bytes(&w, 2); }
bool CVLMClient_MsgCursor::U32(DWORD& dw) { return Bytes(&dw, 4); }

bool CVLMClient_MsgCursor::Skip(DWORD dwLen) {
  if (!Take(dwLen)) return false;
  m_dwPos += dwLen;
  return true;
}

bool CVLMClient_MsgCursor::SText(wchar_t* pszDst, DWORD dwCap) {
  if (pszDst != nullptr && dwCap != 0) pszDst[0] = 0;
  BYTE byCount = 0;
  if (!U8(byCount)) return false;
  const DWORD dwBytes = 2u * byCount;
  if (!Take(dwBytes)) return false;
  if (pszDst != nullptr && dwCap != 0) {
    WCHAR units[256];
    // A count of 5 with dwCap 4 keeps 3 units, yet the position advances 10 bytes. The count is at
    // most 255, so the terminator fits in units.
    const DWORD dwKeep = byCount < dwCap - 1 ? byCount : dwCap - 1;
    std::memcpy(units, m_pData + m_dwPos, 2u * dwKeep);
    units[dwKeep] = 0;
    CRXKernel_String::StrCpy(pszDst, units, dwCap);
  }
  m_dwPos += dwBytes;
  return true;
}

bool CVLMClient_MsgCursor::Seek(DWORD dwPos) {
  if (!m_bOk || dwPos > m_dwSize) {
    m_bOk = false;
    return false;
  }
  m_dwPos = dwPos;
  return true;
}
