#pragma once
// Helpers of the client's request structures: the zero start of a structure and the
// bounded copies into its text fields. A field of a packed structure may lie at any
// address, so a copy goes through an aligned buffer on the stack and the field is written
// byte-wise.
#include <windows.h>

#include <cstring>
#include <type_traits>

#include "RXKernel_String.h"

namespace vlm_client_msg {

// Every byte of the structure 0, the header included.
template <class T>
inline void Zero(T* p) {
  static_assert(std::is_trivially_copyable<T>::value, "a plain byte image");
  std::memset(static_cast<void*>(p), 0, sizeof(T));
}

// Wide text into a UTF-16 field of room dwCap units (at most 1024): the field is cleared,
// then at most dwCap - 1 units and a terminator are written (a null text is empty).
// Returns the units written, the terminator included (1 to dwCap).
inline unsigned long CopyText(void* pField, const wchar_t* pszText, unsigned long dwCap) {
  WCHAR text[1024];
  if (dwCap > 1024) dwCap = 1024;
  if (dwCap == 0) return 0;
  std::memset(static_cast<void*>(text), 0, dwCap * sizeof(WCHAR));
  const unsigned long units = CRXKernel_String::StrCpy(text, pszText ? pszText : L"", dwCap);
  std::memcpy(pField, text, dwCap * sizeof(WCHAR));
  return units;
}

// 8-bit text into a field of room dwCap bytes: cleared, then at most dwCap - 1 bytes and
// a terminator. Returns the bytes written, the terminator included.
template <size_t N>
inline unsigned long CopyText(char (&field)[N], const char* pszText, unsigned long dwCap) {
  if (dwCap > N) dwCap = N;
  std::memset(field, 0, N);
  return CRXKernel_String::StrCpy(field, pszText ? pszText : "", dwCap);
}

}  // namespace vlm_client_msg
