/*
 * Packs and unpacks message fields at a running position that each call moves on for the next.
 * Fields have to be read in the order they were written, with the same sizes and capacities. The
 * Push helpers trust the caller for room, while the Pop helpers check against size and report a
 * short field. Text is converted between wchar_t and UTF-16 on the way.
 */
#include "RXNetwork_Parser_Msg.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

const DWORD kMaxStringCap = 256;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

}  // namespace

void CRXNetwork_Parser_Msg::PushData(const void* src, DWORD len, BYTE* buf, DWORD& pos) {
  if (len > 0) std::memcpy(buf + pos, src, len);
  pos += len;
}

bool CRXNetwork_Parser_Msg::PopData(const BYTE* buf, DWORD& pos, void* dst, DWORD len, DWORD size) {
  // Subtracting instead of adding pos and len avoids a wrapped sum. With size 10, pos 8 and len 4,
  // only 2 bytes are left, so the read fails and pos becomes 10.
  if (pos > size || size - pos < len) {
    if (len > 0) std::memset(dst, 0, len);
    pos = size;
    return false;
  }
  if (len > 0) std::memcpy(dst, buf + pos, len);
  pos += len;
  return true;
}

void CRXNetwork_Parser_Msg::PushStringLess256(const wchar_t* str, BYTE* buf, DWORD& pos, DWORD cap) {
  // The count's byte is skipped now and filled in once the number of units is known.
  const DWORD countAt = pos;
  ++pos;
  if (str == nullptr) {
    buf[countAt] = 0;
    return;
  }
  // At most 255 units remain beside the terminator, which is the largest count one byte holds.
  if (cap > kMaxStringCap) cap = kMaxStringCap;
  if (cap == 0) cap = 1;
  const std::u16string units = tzp::WideToUtf16(str, std::wcslen(str));
  size_t k = units.size() < cap - 1 ? units.size() : cap - 1;
  // With cap 16 a text of 20 units is cut to 15, or to 14 when the 15th is the first half of a
  // surrogate pair.
  if (k > 0 && k < units.size() && IsHighSurrogate(units[k - 1])) --k;
  BYTE* out = buf + pos;
  for (size_t i = 0; i < k; ++i) {
    // Low byte first by explicit shifts, so the result does not depend on the machine's byte
    // order.
    out[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
    out[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
  }
  out[2 * k] = 0;
  out[2 * k + 1] = 0;
  const BYTE count = static_cast<BYTE>(k & 0xFF);
  buf[countAt] = count;
  pos += 2u * count;
}

bool CRXNetwork_Parser_Msg::PopStringLess256(const BYTE* buf, DWORD& pos, wchar_t* dst, DWORD cap, DWORD size) {
  if (cap == 0) return false;
  if (pos >= size) {
    dst[0] = 0;
    pos = size;
    return false;
  }
  const DWORD n = buf[pos];
  DWORD k = n < cap - 1 ? n : cap - 1;
  ++pos;
  bool whole = true;
  // Only whole units count: a field that claims 5 units with 7 bytes left yields 3, and the odd
  // byte is skipped as pos moves to size.
  const DWORD present = (size - pos) / 2;
  if (k > present) {
    k = present;
    whole = false;
  }
  // A text without surrogates is its units as they are (the conversion's result); only
  // one with surrogates goes through the conversion.
  bool plain = true;
  // Units are written to dst while they are checked; if a surrogate turns up, the conversion below
  // starts over from the first unit and overwrites them.
  for (DWORD i = 0; i < k; ++i) {
    const char16_t u = static_cast<char16_t>(buf[pos + 2 * i] | (buf[pos + 2 * i + 1] << 8));
    if (u >= 0xD800 && u <= 0xDFFF) {
      plain = false;
      break;
    }
    dst[i] = static_cast<wchar_t>(u);
  }
  if (plain) {
    dst[k] = 0;
  } else {
    std::u16string units(k, u'\0');
    for (DWORD i = 0; i < k; ++i)
      units[i] = static_cast<char16_t>(buf[pos + 2 * i] | (buf[pos + 2 * i + 1] << 8));
    // Surrogate pairs fold into one wide character, so the text never outgrows k.
    const std::wstring text = tzp::Utf16ToWide(units);
    const size_t len = text.size() < k ? text.size() : k;
    if (len > 0) std::wmemcpy(dst, text.data(), len);
    dst[len] = 0;
  }
  if (whole)
    pos += 2 * k;
  else
    pos = size;
  return whole;
}

void CRXNetwork_Parser_Msg::PadNT() {
  // A length of 0 would put the write one byte before the message.
  if (m_wLength < 1) return;
  reinterpret_cast<BYTE*>(this)[m_wLength - 1] = 0;
}

void CRXNetwork_Parser_Msg::WPadNT() {
  if (m_wLength < 2) return;
  BYTE* bytes = reinterpret_cast<BYTE*>(this);
  // Overwrites the last two bytes in place and leaves the length alone, so text that fills the
  // message loses its last unit.
  bytes[m_wLength - 2] = 0;
  bytes[m_wLength - 1] = 0;
}
