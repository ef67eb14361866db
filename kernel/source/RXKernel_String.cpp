#include "RXKernel_String.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Source lengths beyond what the conversion calls take are cut; such texts do not occur.
int ClampLength(size_t length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

// Gives back most of the worst-case room of a long text.
template <class S>
void Trim(S& text) {
  if (text.capacity() > 4096 && text.capacity() > 2 * text.size()) text.shrink_to_fit();
}

// The outputs are sized for the worst case up front, so the text is converted in one pass
// (a size query first would convert it twice): every wide character takes at least one
// input byte, and no character takes more than four bytes in CP936 or UTF-8.
void ToWide(UINT codePage, const char* src, std::wstring& dst) {
  dst.clear();
  if (!src || !*src) return;
  const int length = ClampLength(std::strlen(src));
  dst.resize(static_cast<size_t>(length));
  const int written = MultiByteToWideChar(codePage, 0, src, length, &dst[0], length);
  dst.resize(written > 0 ? static_cast<size_t>(written) : 0);
  Trim(dst);
}

// UTF-8 as WideCharToMultiByte writes it (a value that is no Unicode scalar becomes U+FFFD),
// straight into the room; the number of bytes written.
size_t EncodeUtf8(const wchar_t* src, size_t length, char* out) {
  unsigned char* p = reinterpret_cast<unsigned char*>(out);
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(src[i]);
    if (c < 0x80) {
      *p++ = static_cast<unsigned char>(c);
      continue;
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x800) {
      *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *p++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    }
    *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  return static_cast<size_t>(p - reinterpret_cast<unsigned char*>(out));
}

void FromWide(UINT codePage, const wchar_t* src, std::string& dst) {
  dst.clear();
  if (!src || !*src) return;
  const int length = ClampLength(std::wcslen(src));
  const int room = length > INT_MAX / 4 ? INT_MAX : length * 4;
  dst.resize(static_cast<size_t>(room));
  // UTF-8 is encoded here, in one pass over the text (four bytes a character always fit).
  if (codePage == CP_UTF8 && length <= INT_MAX / 4) {
    dst.resize(EncodeUtf8(src, static_cast<size_t>(length), &dst[0]));
    Trim(dst);
    return;
  }
  const int written = WideCharToMultiByte(codePage, 0, src, length, &dst[0], room, nullptr, nullptr);
  dst.resize(written > 0 ? static_cast<size_t>(written) : 0);
  Trim(dst);
}

template <class C>
unsigned long CopyUnits(C* dst, const C* src, unsigned long capacity) {
  if (!dst || capacity == 0) return 0;
  unsigned long n = 0;
  if (src)
    while (n + 1 < capacity && src[n]) {
      dst[n] = src[n];
      ++n;
    }
  dst[n] = 0;
  return n + 1;
}

}  // namespace

unsigned long CRXKernel_String::StrCpy(wchar_t* dst, const wchar_t* src, unsigned long capacity) {
  return CopyUnits(dst, src, capacity);
}

unsigned long CRXKernel_String::StrCpy(char* dst, const char* src, unsigned long capacity) {
  return CopyUnits(dst, src, capacity);
}

unsigned long CRXKernel_String::StrCpy(WCHAR* dst, const wchar_t* src, unsigned long capacity) {
  if (!dst || capacity == 0) return 0;
  unsigned long n = 0;
  for (; src && *src; ++src) {
    const uint32_t c = static_cast<uint32_t>(*src);
    if (c > 0xFFFF && c <= 0x10FFFF) {
      if (n + 2 >= capacity) break;
      const uint32_t v = c - 0x10000;
      dst[n++] = static_cast<WCHAR>(0xD800 + (v >> 10));
      dst[n++] = static_cast<WCHAR>(0xDC00 + (v & 0x3FF));
    } else if (IsHigh(c) && IsLow(static_cast<uint32_t>(src[1]))) {
      // Wide text that already carries a pair: kept as it is.
      if (n + 2 >= capacity) break;
      dst[n++] = static_cast<WCHAR>(c);
      dst[n++] = static_cast<WCHAR>(*++src);
    } else {
      if (n + 1 >= capacity) break;
      dst[n++] = (c > 0x10FFFF || IsHigh(c) || IsLow(c)) ? static_cast<WCHAR>(kReplacement) : static_cast<WCHAR>(c);
    }
  }
  dst[n] = 0;
  return n + 1;
}

unsigned long CRXKernel_String::StrCpy(WCHAR* dst, const WCHAR* src, unsigned long capacity) {
  if (!dst || capacity == 0) return 0;
  unsigned long n = 0;
  if (src)
    while (n + 1 < capacity && src[n]) {
      // A high surrogate whose low half would not fit is left out with it.
      if (IsHigh(src[n]) && IsLow(src[n + 1]) && n + 2 >= capacity) break;
      dst[n] = src[n];
      ++n;
    }
  dst[n] = 0;
  return n + 1;
}

unsigned long CRXKernel_String::StrCpy(wchar_t* dst, const WCHAR* src, unsigned long capacity) {
  if (!dst || capacity == 0) return 0;
  unsigned long n = 0;
  for (; src && *src && n + 1 < capacity; ++src) {
    const uint32_t u = *src;
    if (IsHigh(u) && IsLow(src[1])) {
      dst[n++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (static_cast<uint32_t>(src[1]) - 0xDC00));
      ++src;
    } else {
      dst[n++] = (IsHigh(u) || IsLow(u)) ? kReplacement : static_cast<wchar_t>(u);
    }
  }
  dst[n] = 0;
  return n + 1;
}

void CRXKernel_String::Ansi2Unicode(const char* src, std::wstring& dst) { ToWide(CP_ACP, src, dst); }
void CRXKernel_String::Ansi2Unicode(const char* src, std::wstring* dst) {
  if (dst) ToWide(CP_ACP, src, *dst);
}
void CRXKernel_String::Unicode2Ansi(const wchar_t* src, std::string& dst) { FromWide(CP_ACP, src, dst); }
void CRXKernel_String::Unicode2Ansi(const wchar_t* src, std::string* dst) {
  if (dst) FromWide(CP_ACP, src, *dst);
}
void CRXKernel_String::UTF82Unicode(const char* src, std::wstring& dst) { ToWide(CP_UTF8, src, dst); }
void CRXKernel_String::UTF82Unicode(const char* src, std::wstring* dst) {
  if (dst) ToWide(CP_UTF8, src, *dst);
}
void CRXKernel_String::Unicode2UTF8(const wchar_t* src, std::string& dst) { FromWide(CP_UTF8, src, dst); }
void CRXKernel_String::Unicode2UTF8(const wchar_t* src, std::string* dst) {
  if (dst) FromWide(CP_UTF8, src, *dst);
}
