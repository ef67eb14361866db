// Code-page conversion: UTF-8 and UTF-16 by hand, CP936 and other code pages through iconv.
// iconv descriptors are not thread-safe: each thread keeps its own, closed when it ends.
#include "tzp_text.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsScalar(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf8(uint32_t c, std::string& out) {
  if (!IsScalar(c)) {
    c = kReplacement;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes UTF-8; an invalid or cut sequence (its longest valid start) becomes one U+FFFD,
// or fails the whole conversion when strict.
bool DecodeUtf8(const unsigned char* s, size_t n, bool strict, std::wstring& out) {
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    size_t need = 0;
    uint32_t c = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    ++i;
    bool ok = need > 0;
    for (size_t k = 0; ok && k < need; ++k) {
      if (i >= n) {
        ok = false;
        break;
      }
      const unsigned char t = s[i];
      const unsigned char tlo = k == 0 ? lo : 0x80;
      const unsigned char thi = k == 0 ? hi : 0xBF;
      if (t < tlo || t > thi) {
        ok = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
      ++i;
    }
    if (!ok) {
      if (strict) {
        return false;
      }
      out += static_cast<wchar_t>(kReplacement);
      continue;
    }
    out += static_cast<wchar_t>(c);
  }
  return true;
}

// An iconv descriptor for a code page and direction, or (iconv_t)-1 when iconv does not
// know the code page. The wide side is glibc's "WCHAR_T" (its own UCS-4 in host order,
// exactly our wchar_t): a single conversion step, several times faster than going through
// "UTF-32LE".
iconv_t OpenDescriptor(UINT codePage, bool toWide) {
  const std::string name = "CP" + std::to_string(codePage);
  return toWide ? iconv_open("WCHAR_T", name.c_str()) : iconv_open(name.c_str(), "WCHAR_T");
}

// Set once the calling thread's cache below is destroyed. A plain flag, readable until the
// thread's very end: the program's static destructors run on the main thread after its
// thread objects are gone, and they still convert text (log lines at shutdown).
thread_local bool t_CacheGone = false;

// One descriptor per code page and direction, per thread.
class IconvCache {
public:
  ~IconvCache() {
    t_CacheGone = true;
    for (auto& entry : m_Descriptors) {
      iconv_close(entry.second);
    }
  }
  iconv_t Get(UINT codePage, bool toWide) {
    const uint64_t key = (static_cast<uint64_t>(codePage) << 1) | (toWide ? 1 : 0);
    auto it = m_Descriptors.find(key);
    if (it != m_Descriptors.end()) {
      iconv(it->second, nullptr, nullptr, nullptr, nullptr);
      return it->second;
    }
    iconv_t cd = OpenDescriptor(codePage, toWide);
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      m_Descriptors.emplace(key, cd);
    }
    return cd;
  }

private:
  std::map<uint64_t, iconv_t> m_Descriptors;
};

// The descriptor of one conversion: the thread's cached one, or, once the thread's cache
// is gone, one of its own that is closed after the conversion.
class Descriptor {
public:
  Descriptor(UINT codePage, bool toWide) {
    if (!t_CacheGone) {
      thread_local IconvCache cache;
      m_Cd = cache.Get(codePage, toWide);
    } else {
      m_Cd = OpenDescriptor(codePage, toWide);
      m_Owned = m_Cd != reinterpret_cast<iconv_t>(-1);
    }
  }
  ~Descriptor() {
    if (m_Owned && m_Cd != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(m_Cd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  iconv_t Get() const { return m_Cd; }

private:
  iconv_t m_Cd;
  bool m_Owned = false;
};

UINT RealCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP ? CP_GBK : codePage; }

enum class Result { Ok, BadCodePage, Invalid };

// Output of a bulk iconv run, written straight into a string's storage: `used` elements
// are final, the rest is room. Grows when iconv runs out of room (E2BIG) or a substitute
// does not fit.
template <typename Ch>
class IconvOutput {
public:
  IconvOutput(std::basic_string<Ch>& out, size_t room) : m_Out(out), m_Base(out.size()) {
    m_Out.resize(m_Base + room);
    m_Next = Begin();
    m_Left = room * sizeof(Ch);
  }
  ~IconvOutput() { m_Out.resize(m_Base + Used()); }
  char** Next() { return &m_Next; }
  size_t* Left() { return &m_Left; }
  void Reserve(size_t bytes) {
    if (m_Left >= bytes) {
      return;
    }
    const size_t used = Used();
    const size_t room = m_Out.size() - m_Base;
    const size_t grown = room + (room > bytes ? room : bytes) + 16;
    m_Out.resize(m_Base + grown);
    m_Next = Begin() + used * sizeof(Ch);
    m_Left = (grown - used) * sizeof(Ch);
  }
  void Append(const void* bytes, size_t size) {
    Reserve(size);
    std::memcpy(m_Next, bytes, size);
    m_Next += size;
    m_Left -= size;
  }

private:
  char* Begin() { return reinterpret_cast<char*>(&m_Out[m_Base]); }
  size_t Used() const { return (m_Out.size() - m_Base) - m_Left / sizeof(Ch); }

  std::basic_string<Ch>& m_Out;
  size_t m_Base;
  char* m_Next = nullptr;
  size_t m_Left = 0;
};

Result DecodeCodePage(UINT codePage, const char* src, size_t n, bool strict, std::wstring& out) {
  codePage = RealCodePage(codePage);
  if (codePage == CP_UTF8) {
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(src), n, strict, out) ? Result::Ok : Result::Invalid;
  }
  const Descriptor descriptor(codePage, true);
  iconv_t cd = descriptor.Get();
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return Result::BadCodePage;
  }
  static_assert(sizeof(wchar_t) == 4, "wide text in memory is UTF-32");
  // Every character takes at least one byte in the code pages iconv knows; room grows if not.
  IconvOutput<wchar_t> output(out, n + 1);
  char* in = const_cast<char*>(src);
  size_t inLeft = n;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, output.Next(), output.Left()) != static_cast<size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) {
      output.Reserve(inLeft * sizeof(wchar_t) + 16);
      continue;
    }
    // A byte sequence the code page does not define, or one cut at the end: one U+FFFD for
    // its first byte, then on in bulk.
    if (strict) {
      return Result::Invalid;
    }
    const wchar_t replacement = static_cast<wchar_t>(kReplacement);
    output.Append(&replacement, sizeof replacement);
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return Result::Ok;
}

Result EncodeCodePage(UINT codePage, const wchar_t* src, size_t n, const char* defaultChar, bool* usedDefault,
                      std::string& out) {
  codePage = RealCodePage(codePage);
  if (codePage == CP_UTF8) {
    for (size_t i = 0; i < n; ++i) {
      AppendUtf8(static_cast<uint32_t>(src[i]), out);
    }
    return Result::Ok;
  }
  const Descriptor descriptor(codePage, false);
  iconv_t cd = descriptor.Get();
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return Result::BadCodePage;
  }
  const char* fallback = defaultChar != nullptr && defaultChar[0] != '\0' ? defaultChar : "?";
  const size_t fallbackSize = strnlen(fallback, 2);
  // Two bytes a character covers CP936 and the other double-byte code pages; room grows if not.
  IconvOutput<char> output(out, n * 2 + 16);
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(src));
  size_t inLeft = n * sizeof(wchar_t);
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, output.Next(), output.Left()) != static_cast<size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) {
      output.Reserve(inLeft + 16);
      continue;
    }
    // A character the code page lacks: its default character, then on in bulk.
    output.Append(fallback, fallbackSize);
    *usedDefault = true;
    const size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return Result::Ok;
}

template <typename Ch>
int Deliver(const std::basic_string<Ch>& result, Ch* dst, int size) {
  if (result.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const int needed = static_cast<int>(result.size());
  if (size == 0) {
    return needed;
  }
  if (needed > size) {
    // As Windows does, the buffer holds what fitted; the call still fails.
    std::memcpy(dst, result.data(), static_cast<size_t>(size) * sizeof(Ch));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, result.data(), result.size() * sizeof(Ch));
  return needed;
}

// The wide text of a multibyte source, or false with the last error set.
bool MultiByteToWide(UINT codePage, DWORD flags, const char* src, int cb, const void* dst, int cch,
                     std::wstring& wide) {
  if (src == nullptr || cb == 0 || cb < -1 || cch < 0 || (dst == nullptr && cch > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const size_t n = cb == -1 ? strlen(src) + 1 : static_cast<size_t>(cb);
  switch (DecodeCodePage(codePage, src, n, (flags & MB_ERR_INVALID_CHARS) != 0, wide)) {
    case Result::Ok:
      return true;
    case Result::BadCodePage:
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    case Result::Invalid:
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return false;
  }
  return false;
}

int WideToMultiByte(UINT codePage, const wchar_t* src, size_t n, char* dst, int cb, const char* defaultChar,
                    BOOL* usedDefaultChar) {
  std::string bytes;
  bool used = false;
  if (EncodeCodePage(codePage, src, n, defaultChar, &used, bytes) != Result::Ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (usedDefaultChar != nullptr) {
    *usedDefaultChar = used ? TRUE : FALSE;
  }
  return Deliver(bytes, dst, cb);
}

bool WideArgumentsValid(const void* src, int cch, const char* dst, int cb) {
  if (src == nullptr || cch == 0 || cch < -1 || cb < 0 || (dst == nullptr && cb > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte, wchar_t* dst,
                        int cchWideChar) {
  std::wstring wide;
  if (!MultiByteToWide(codePage, flags, src, cbMultiByte, dst, cchWideChar, wide)) {
    return 0;
  }
  return Deliver(wide, dst, cchWideChar);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte, WCHAR* dst, int cchWideChar) {
  std::wstring wide;
  if (!MultiByteToWide(codePage, flags, src, cbMultiByte, dst, cchWideChar, wide)) {
    return 0;
  }
  return Deliver(tzp::WideToUtf16(wide), dst, cchWideChar);
}

int WideCharToMultiByte(UINT codePage, DWORD, const wchar_t* src, int cchWideChar, char* dst, int cbMultiByte,
                        const char* defaultChar, BOOL* usedDefaultChar) {
  if (!WideArgumentsValid(src, cchWideChar, dst, cbMultiByte)) {
    return 0;
  }
  const size_t n = cchWideChar == -1 ? wcslen(src) + 1 : static_cast<size_t>(cchWideChar);
  return WideToMultiByte(codePage, src, n, dst, cbMultiByte, defaultChar, usedDefaultChar);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* src, int cchWideChar, char* dst, int cbMultiByte,
                        const char* defaultChar, BOOL* usedDefaultChar) {
  if (!WideArgumentsValid(src, cchWideChar, dst, cbMultiByte)) {
    return 0;
  }
  const size_t n = cchWideChar == -1 ? tzp::Utf16StrLen(src) + 1 : static_cast<size_t>(cchWideChar);
  const std::wstring wide = tzp::Utf16ToWide(src, n);
  return WideToMultiByte(codePage, wide.data(), wide.size(), dst, cbMultiByte, defaultChar, usedDefaultChar);
}

namespace tzp {

std::wstring Utf16ToWide(const WCHAR* src, size_t units) {
  std::wstring out;
  if (src == nullptr) {
    return out;
  }
  // At most one character a unit: written into the room, which is then cut to what was made.
  out.resize(units);
  wchar_t* dst = units != 0 ? &out[0] : nullptr;
  size_t n = 0;
  for (size_t i = 0; i < units; ++i) {
    const uint32_t u = src[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
      dst[n++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (static_cast<uint32_t>(src[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      dst[n++] = static_cast<wchar_t>(kReplacement);
    } else {
      dst[n++] = static_cast<wchar_t>(u);
    }
  }
  out.resize(n);
  return out;
}

std::wstring Utf16ToWide(const std::u16string& src) { return Utf16ToWide(src.data(), src.size()); }

std::u16string WideToUtf16(const wchar_t* src, size_t count) {
  std::u16string out;
  if (src == nullptr) {
    return out;
  }
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = static_cast<uint32_t>(src[i]);
    if (!IsScalar(c)) {
      c = kReplacement;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::u16string WideToUtf16(const std::wstring& src) { return WideToUtf16(src.data(), src.size()); }

size_t Utf16Length(const wchar_t* src, size_t count) {
  size_t units = 0;
  for (size_t i = 0; src != nullptr && i < count; ++i) {
    const uint32_t c = static_cast<uint32_t>(src[i]);
    units += (c >= 0x10000 && c <= 0x10FFFF) ? 2 : 1;
  }
  return units;
}

size_t Utf16StrLen(const WCHAR* src) {
  size_t n = 0;
  while (src != nullptr && src[n] != 0) {
    ++n;
  }
  return n;
}

std::string WideToUtf8(const std::wstring& src) {
  std::string out;
  out.reserve(src.size());
  for (wchar_t c : src) {
    AppendUtf8(static_cast<uint32_t>(c), out);
  }
  return out;
}

std::wstring Utf8ToWide(const std::string& src) {
  std::wstring out;
  DecodeUtf8(reinterpret_cast<const unsigned char*>(src.data()), src.size(), false, out);
  return out;
}

}  // namespace tzp
