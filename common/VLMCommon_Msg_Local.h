#pragma once
// Private to the message files: the catalogues' registration rows and the loop that signs
// them, and the two packings of a ground point (x, z) into a u32.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include <cstring>

#include "RXKernel_String.h"
#include "RXNetwork_Parser_Signer.h"
#include "VLMCommon_Map.h"

namespace vlm_msg {

// One registered type: its number and its accepted total lengths, header included.
struct MsgBounds {
  WORD wType;
  WORD wMin;
  WORD wMax;
};

// Signs every row; a refused registration is reported by the signer and the next one is
// made.
template <size_t N>
void SignAll(CRXNetwork_Parser_Signer& signer, const MsgBounds (&rows)[N]) {
  for (const MsgBounds& row : rows) signer.Sign(row.wType, row.wMax, row.wMin);
}

// Copies wide text into a UTF-16 field of a packed structure, which may lie at any
// address: at most dwCap - 1 units and a terminator, as CRXKernel_String::StrCpy does (its
// result is returned: the units written, terminator included). dwCap is at most 513.
inline unsigned long CopyText(void* pField, const wchar_t* pszText, unsigned long dwCap) {
  WCHAR text[513];
  if (dwCap > 513) dwCap = 513;
  const unsigned long units = CRXKernel_String::StrCpy(text, pszText, dwCap);
  std::memcpy(pField, text, units * sizeof(WCHAR));
  return units;
}

// v truncated toward zero to a 32-bit integer; NaN and values out of range give
// INT32_MIN, as the processor's conversion does.
inline int32_t TruncInt32(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Client packing: the map's own conversions (hundredths of a unit, v x 100 in double
// precision truncated, low 16 bits kept).
inline WORD Float2WORD(float v) { return CVLMCommon_Map::Float2WORD(v); }
inline float WORD2Float(WORD w) { return CVLMCommon_Map::WORD2Float(w); }
inline DWORD Point2DWORD(float x, float z) { return CVLMCommon_Map::Point2DWORD(x, z); }
inline void DWORD2Point(DWORD value, float& x, float& z) { CVLMCommon_Map::DWORD2Point(value, x, z); }

// Server packing: X x 100000 + Z (wrapping), X and Z the hundredths rounded to a float
// first and then truncated. Decodes to the same point while z < 1000 and x < 429.5.
inline DWORD ServerPoint2DWORD(float x, float z) {
  const float fX = x * 100.0f;
  const float fZ = z * 100.0f;
  return static_cast<uint32_t>(TruncInt32(fX)) * 100000u + static_cast<uint32_t>(TruncInt32(fZ));
}
inline void ServerDWORD2Point(DWORD value, float& x, float& z) {
  x = static_cast<float>(value / 100000u) / 100.0f;
  z = static_cast<float>(value % 100000u) / 100.0f;
}

}  // namespace vlm_msg
