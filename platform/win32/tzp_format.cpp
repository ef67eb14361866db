// printf-style formatting with the Windows C library's rules, and the number conversions.
// The format is parsed here; each numeric conversion is handed to snprintf with a rebuilt
// narrow spec, so widths, precisions and flags behave as the C library's.
#include "tzp_format.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>

#include "tzp_text.h"

namespace {

// The argument size named by a spec's prefix. Default stands for no prefix; Int32 is read the same
// way as Default, as a plain int.
enum class Size { Default, Char, Short, Long, LongLong, Int32, Int64, Pointer, LongDouble, Wide };

// One parsed conversion. A width or precision of -1 means none was given, which keeps "%.0f"
// (precision 0) apart from "%f".
template <typename Ch>
struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::Default;
  Ch conversion = 0;
};

// Narrow text in a wide format is in the ANSI code page; wide text in a narrow format goes
// to it. Invalid bytes and unmappable characters become replacements, never an error.
std::wstring AnsiToWide(const char* text, size_t n) {
  std::wstring out;
  if (n == 0) {
    return out;
  }
  // The first call only asks for the length, the second fills the string. When the length comes
  // back as 0 or less the result is empty text.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), static_cast<wchar_t*>(nullptr), 0);
  if (needed > 0) {
    out.resize(static_cast<size_t>(needed));
    MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), &out[0], needed);
  }
  return out;
}

std::string WideToAnsi(const wchar_t* text, size_t n) {
  std::string out;
  if (n == 0) {
    return out;
  }
  // One wide character can take more than one byte, so the length is asked for rather than taken
  // from n.
  const int needed = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), static_cast<char*>(nullptr), 0,
                                         nullptr, nullptr);
  if (needed > 0) {
    out.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), &out[0], needed, nullptr, nullptr);
  }
  return out;
}

template <typename Ch>
void AppendText(std::basic_string<Ch>& out, const std::string& ascii) {
  // Each byte becomes one character with no code page conversion, which suits the number text that
  // RunSnprintf returns.
  out.append(ascii.begin(), ascii.end());
}

// Puts a string argument into the output with width and precision (precision counts the
// characters of the output form).
template <typename Ch>
void AppendPadded(std::basic_string<Ch>& out, std::basic_string<Ch> text, const Spec<Ch>& spec) {
  // The cut comes before the padding: "hello" with width 6 and precision 3 gives three spaces and
  // "hel", or "hel" and three spaces with the '-' flag. Padding is spaces even when the '0' flag
  // is set.
  if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) {
    text.resize(static_cast<size_t>(spec.precision));
  }
  const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  const size_t pad = text.size() < width ? width - text.size() : 0;
  const bool left = spec.flags.find('-') != std::string::npos;
  if (!left) {
    out.append(pad, static_cast<Ch>(' '));
  }
  out += text;
  if (left) {
    out.append(pad, static_cast<Ch>(' '));
  }
}

std::string RunSnprintf(const char* spec, ...) {
  va_list args;
  va_start(args, spec);
  va_list again;
  // The first vsnprintf uses up args, so the copy for a second pass must be made before it.
  va_copy(again, args);
  char small[128];
  const int n = vsnprintf(small, sizeof small, spec, args);
  va_end(args);
  std::string result;
  if (n < 0) {
    va_end(again);
    return result;
  }
  if (static_cast<size_t>(n) < sizeof small) {
    result.assign(small, static_cast<size_t>(n));
  } else {
    // vsnprintf writes a terminator as well, so the string gets one character more for the call
    // and loses it again afterwards.
    result.resize(static_cast<size_t>(n) + 1);
    vsnprintf(&result[0], result.size(), spec, again);
    result.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return result;
}

template <typename Ch>
std::string NarrowSpec(const Spec<Ch>& spec, const char* length, char conversion) {
  // Flags "-0", width 8, precision 3, length "ll" and conversion 'x' become "%-08.3llx". The
  // caller picks the length to match the type it passes, whatever size prefix the original format
  // had.
  std::string s = "%" + spec.flags;
  if (spec.width >= 0) {
    s += std::to_string(spec.width);
  }
  if (spec.precision >= 0) {
    s += "." + std::to_string(spec.precision);
  }
  s += length;
  s += conversion;
  return s;
}

// Takes one argument and moves the caller's list on, hence the pointer. char and short arrive
// promoted to int and are cut back here: 70000 read as Short gives 4464.
long long ReadSigned(Size size, va_list* args) {
  switch (size) {
    case Size::Char:
      return static_cast<signed char>(va_arg(*args, int));
    case Size::Short:
      return static_cast<short>(va_arg(*args, int));
    case Size::Long:
      // A Windows long is 32 bits: the low half of whatever was passed.
      return static_cast<int32_t>(va_arg(*args, long));
    case Size::LongLong:
    case Size::Int64:
      return va_arg(*args, long long);
    case Size::Pointer:
      return static_cast<long long>(va_arg(*args, intptr_t));
    default:
      return va_arg(*args, int);
  }
}

// Reading at the argument's own width before widening keeps stray high bits out: an int of -1
// under "%x" becomes 4294967295 and prints as ffffffff, not as sixteen digits. 300 read as Char
// gives 44.
unsigned long long ReadUnsigned(Size size, va_list* args) {
  switch (size) {
    case Size::Char:
      return static_cast<unsigned char>(va_arg(*args, unsigned));
    case Size::Short:
      return static_cast<unsigned short>(va_arg(*args, unsigned));
    case Size::Long:
      return static_cast<uint32_t>(va_arg(*args, unsigned long));
    case Size::LongLong:
    case Size::Int64:
      return va_arg(*args, unsigned long long);
    case Size::Pointer:
      return static_cast<unsigned long long>(va_arg(*args, uintptr_t));
    default:
      return va_arg(*args, unsigned);
  }
}

template <typename Ch>
bool IsDigit(Ch c) {
  // Just the ASCII digits count, so a digit of another script ends a number.
  return c >= '0' && c <= '9';
}

// Formats into out; false for a null format.
template <typename Ch>
bool Format(std::basic_string<Ch>& out, const Ch* format, va_list* args) {
  if (format == nullptr) {
    return false;
  }
  // Known at compile time, this decides whether plain %s and %c take wide or narrow arguments and
  // which conversion branches are compiled.
  constexpr bool kWide = sizeof(Ch) != 1;
  const Ch* p = format;
  while (*p != 0) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    // start stays on the '%' so that a cut or unknown spec can be copied out whole.
    const Ch* start = p++;
    if (*p == '%') {
      out += *p++;
      continue;
    }
    Spec<Ch> spec;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
      // A repeated flag is kept once, so a long run of flags cannot lengthen the rebuilt spec.
      if (spec.flags.find(static_cast<char>(*p)) == std::string::npos) {
        spec.flags += static_cast<char>(*p);
      }
      ++p;
    }
    if (*p == '*') {
      // Arguments are taken in the order the format names them: star width, star precision, then
      // the value. A negative width means left alignment, so "%*d" with -5 and 42 gives "42" and
      // three spaces. INT_MIN has no positive counterpart in int and becomes INT_MAX.
      spec.width = va_arg(*args, int);
      if (spec.width < 0) {
        spec.flags += '-';
        spec.width = spec.width == INT_MIN ? INT_MAX : -spec.width;
      }
      ++p;
    } else {
      while (IsDigit(*p)) {
        spec.width = (spec.width < 0 ? 0 : spec.width) * 10 + (*p++ - '0');
        // Checking after each digit keeps the sum within int: at most 100000000 * 10 + 9 is
        // reached before the spec is refused. The callers turn the false into EINVAL.
        if (spec.width > 100000000) {
          return false;
        }
      }
    }
    if (*p == '.') {
      ++p;
      // A dot without digits means precision 0, so "%.s" prints nothing.
      spec.precision = 0;
      if (*p == '*') {
        spec.precision = va_arg(*args, int);
        // A negative star precision counts as no precision at all.
        if (spec.precision < 0) {
          spec.precision = -1;
        }
        ++p;
      } else {
        while (IsDigit(*p)) {
          spec.precision = spec.precision * 10 + (*p++ - '0');
          if (spec.precision > 100000000) {
            return false;
          }
        }
      }
    }
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      spec.size = Size::Int64;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      spec.size = Size::Int32;
      p += 3;
    } else if (p[0] == 'I') {
      spec.size = Size::Pointer;
      p += 1;
    } else if (p[0] == 'h' && p[1] == 'h') {
      spec.size = Size::Char;
      p += 2;
    } else if (p[0] == 'h') {
      spec.size = Size::Short;
      p += 1;
    } else if (p[0] == 'l' && p[1] == 'l') {
      spec.size = Size::LongLong;
      p += 2;
    } else if (p[0] == 'l') {
      spec.size = Size::Long;
      p += 1;
    } else if (p[0] == 'w') {
      spec.size = Size::Wide;
      p += 1;
    } else if (p[0] == 'L') {
      spec.size = Size::LongDouble;
      p += 1;
    } else if (p[0] == 'j' || p[0] == 'q') {
      spec.size = Size::Int64;
      p += 1;
    } else if (p[0] == 'z' || p[0] == 't') {
      spec.size = Size::Pointer;
      p += 1;
    }
    spec.conversion = *p;
    if (spec.conversion == 0) {
      // A cut spec at the end is printed as it stands.
      out.append(start, p);
      break;
    }
    // p now stands behind the conversion letter, so start to p covers the whole spec when the
    // default case prints it.
    ++p;
    switch (spec.conversion) {
      case 'd':
      case 'i': {
        // ReadSigned has already widened the value to 64 bits, which is why the rebuilt spec says
        // "ll" for every size.
        const long long value = ReadSigned(spec.size, args);
        AppendText(out, RunSnprintf(NarrowSpec(spec, "ll", 'd').c_str(), value));
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const unsigned long long value = ReadUnsigned(spec.size, args);
        AppendText(out, RunSnprintf(NarrowSpec(spec, "ll", static_cast<char>(spec.conversion)).c_str(), value));
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        const char conversion = static_cast<char>(spec.conversion);
        // The type read must be the one passed, as a wrong one would also shift every argument
        // after it.
        if (spec.size == Size::LongDouble) {
          const long double value = va_arg(*args, long double);
          AppendText(out, RunSnprintf(NarrowSpec(spec, "L", conversion).c_str(), value));
        } else {
          const double value = va_arg(*args, double);
          AppendText(out, RunSnprintf(NarrowSpec(spec, "", conversion).c_str(), value));
        }
        break;
      }
      case 'p': {
        // Windows prints a pointer as all its hex digits, upper case, no prefix.
        const uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(*args, void*));
        // The precision fills up with zeros: with 8-byte pointers, 0x1A prints as
        // 000000000000001A. '#' has to go because it would put 0X in front.
        Spec<Ch> hex = spec;
        hex.precision = static_cast<int>(2 * sizeof(void*));
        hex.flags.erase(std::remove(hex.flags.begin(), hex.flags.end(), '#'), hex.flags.end());
        AppendText(out, RunSnprintf(NarrowSpec(hex, "ll", 'X').c_str(), static_cast<unsigned long long>(value)));
        break;
      }
      case 'c':
      case 'C': {
        // In a wide format %c is wide and %C / %hc narrow; in a narrow one the reverse.
        bool wideArg = kWide ? spec.conversion == 'c' : spec.conversion == 'C';
        // An explicit size overrides the default of either format kind: h makes the argument
        // narrow, l and w make it wide.
        if (spec.size == Size::Short) wideArg = false;
        if (spec.size == Size::Long || spec.size == Size::Wide) wideArg = true;
        std::basic_string<Ch> text;
        if (wideArg) {
          // A wide character passed through "..." is read as wint_t, its promoted type.
          const wchar_t c = static_cast<wchar_t>(va_arg(*args, wint_t));
          if constexpr (kWide) {
            text.assign(1, static_cast<Ch>(c));
          } else {
            text = WideToAnsi(&c, 1);
          }
        } else {
          const char c = static_cast<char>(va_arg(*args, int));
          if constexpr (kWide) {
            text = AnsiToWide(&c, 1);
          } else {
            text.assign(1, c);
          }
        }
        // The precision is dropped so that AppendPadded cannot cut the character away: "%.0c"
        // still prints it.
        Spec<Ch> whole = spec;
        whole.precision = -1;
        AppendPadded(out, text, whole);
        break;
      }
      case 's':
      case 'S': {
        bool wideArg = kWide ? spec.conversion == 's' : spec.conversion == 'S';
        if (spec.size == Size::Short) wideArg = false;
        if (spec.size == Size::Long || spec.size == Size::Wide) wideArg = true;
        // With a precision the argument need not be terminated: no more than the
        // precision is read of it.
        const size_t most = spec.precision >= 0 ? static_cast<size_t>(spec.precision) : SIZE_MAX;
        std::basic_string<Ch> text;
        if (wideArg) {
          const wchar_t* s = va_arg(*args, const wchar_t*);
          if (s == nullptr) s = L"(null)";
          const size_t n = wcsnlen(s, most);
          if constexpr (kWide) {
            text.assign(s, n);
          } else {
            text = WideToAnsi(s, n);
          }
        } else {
          const char* s = va_arg(*args, const char*);
          if (s == nullptr) s = "(null)";
          const size_t n = strnlen(s, most);
          if constexpr (kWide) {
            text = AnsiToWide(s, n);
          } else {
            text.assign(s, n);
          }
        }
        // The precision counts twice: above it limited what was read of the argument, here it
        // limits the converted text, which can be longer than its source.
        AppendPadded(out, text, spec);
        break;
      }
      case 'n':
        // Writing through %n is not supported: the argument is taken and nothing written.
        (void)va_arg(*args, void*);
        break;
      default:
        // An unknown conversion is printed as it stands.
        out.append(start, p);
        break;
    }
  }
  return true;
}

// Formats the whole text in memory, then copies what fits. With count 4, "abc" returns 3 and is
// terminated, "abcd" returns 4 without a terminator, and "abcde" returns -1 with "abcd" in the
// buffer, also unterminated. Callers that need a terminator must allow for the last two.
template <typename Ch>
int FormatBounded(Ch* buffer, size_t count, const Ch* format, va_list args) {
  std::basic_string<Ch> out;
  va_list copy;
  // va_list is an array type on some platforms and turns into a pointer as a parameter, so &args
  // would have the wrong type. The local copy has an address that Format can take.
  va_copy(copy, args);
  const bool ok = Format(out, format, &copy);
  va_end(copy);
  // The length is returned as an int, so a longer text is refused rather than reported with a
  // wrapped number.
  if (!ok || out.size() > static_cast<size_t>(INT_MAX)) {
    errno = EINVAL;
    return -1;
  }
  if (buffer == nullptr) {
    // A null buffer of size 0 asks for the length.
    if (count == 0) {
      return static_cast<int>(out.size());
    }
    errno = EINVAL;
    return -1;
  }
  const size_t copied = out.size() < count ? out.size() : count;
  std::char_traits<Ch>::copy(buffer, out.data(), copied);
  if (out.size() > count) {
    return -1;
  }
  if (out.size() < count) {
    buffer[out.size()] = 0;
  }
  return static_cast<int>(out.size());
}

// Builds the full text just to measure it. The count leaves out the terminator, so a buffer for
// the text needs one character more.
template <typename Ch>
int FormatCount(const Ch* format, va_list args) {
  std::basic_string<Ch> out;
  va_list copy;
  va_copy(copy, args);
  const bool ok = Format(out, format, &copy);
  va_end(copy);
  if (!ok || out.size() > static_cast<size_t>(INT_MAX)) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(out.size());
}

// ---- Number conversions -------------------------------------------------------------

template <typename Ch>
bool IsBlank(Ch c) {
  // A fixed ASCII set, so the number parsers skip the same characters under any locale.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Leading blanks, a sign, decimal digits; stops at the first non-digit; clamps at the
// limits of the result type.
// The limits are template arguments, so that the bounds below are constants.
template <typename Ch, long long minimum, long long maximum>
long long ParseInteger(const Ch* text) {
  if (text == nullptr) {
    return 0;
  }
  while (IsBlank(*text)) {
    ++text;
  }
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  unsigned long long value = 0;
  // The largest magnitude the sign allows: for 32 bits 2147483648 when negative and 2147483647
  // otherwise. Adding 1 before the negation avoids negating the minimum, which would overflow.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(-(minimum + 1)) + 1 : static_cast<unsigned long long>(maximum);
  // value * 10 + digit stays within limit while value < limit / 10, or equals it with a
  // digit up to limit % 10 (one division for the whole number).
  const unsigned long long tenth = limit / 10;
  // For 2147483647 the tenth is 214748364 and the last digit 7, so "2147483648" is caught at its
  // final 8, before the multiplication.
  const unsigned lastDigit = static_cast<unsigned>(limit % 10);
  bool overflow = false;
  for (; IsDigit(*text); ++text) {
    const unsigned digit = static_cast<unsigned>(*text - '0');
    // Once set, overflow stays set and value is no longer touched; the remaining digits are just
    // passed over.
    if (!overflow && (value > tenth || (value == tenth && digit > lastDigit))) {
      overflow = true;
    }
    if (!overflow) {
      value = value * 10 + digit;
    }
  }
  if (overflow) {
    errno = ERANGE;
    return negative ? minimum : maximum;
  }
  if (negative) {
    // Negating value - 1 and then taking 1 away reaches the minimum without a step outside long
    // long. Zero is handled apart because value - 1 would wrap.
    return value == 0 ? 0 : -static_cast<long long>(value - 1) - 1;
  }
  return static_cast<long long>(value);
}

locale_t CLocale() {
  // Made on the first call, which C++ guards against concurrent callers, and then kept for the
  // life of the process.
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// No buffer size is passed, so the caller must provide enough room: 64-bit values in base 2 need
// up to 64 digits and a terminator, 32-bit ones 32 and a terminator.
template <typename Ch>
Ch* ToText(long long value, bool asUnsigned32, Ch* buffer, int radix) {
  if (buffer == nullptr) {
    return buffer;
  }
  // A radix outside 2 to 36 gives an empty string, as there are no digits for it.
  if (radix < 2 || radix > 36) {
    buffer[0] = 0;
    return buffer;
  }
  // Only base ten shows a sign; other bases show the two's-complement bits.
  bool negative = false;
  unsigned long long magnitude;
  if (radix == 10 && value < 0) {
    negative = true;
    magnitude = static_cast<unsigned long long>(-(value + 1)) + 1;
  } else if (asUnsigned32) {
    magnitude = static_cast<uint32_t>(value);
  } else {
    magnitude = static_cast<unsigned long long>(value);
  }
  Ch digits[72];
  size_t n = 0;
  // Digits come out lowest first and are turned round below. The loop runs at least once, so 0
  // gives "0".
  do {
    const unsigned d = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
    digits[n++] = static_cast<Ch>(d < 10 ? '0' + d : 'a' + (d - 10));
    magnitude /= static_cast<unsigned>(radix);
  } while (magnitude != 0);
  size_t i = 0;
  if (negative) {
    buffer[i++] = '-';
  }
  while (n > 0) {
    buffer[i++] = digits[--n];
  }
  buffer[i] = 0;
  return buffer;
}

template <typename Ch>
Ch FoldAscii(Ch c) {
  // Letters outside A to Z are left alone, so they compare with regard to case.
  return (c >= 'A' && c <= 'Z') ? static_cast<Ch>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned char, as the Windows C library does (GBK lead bytes sort
// after ASCII).
inline long long CodeOf(char c) { return static_cast<unsigned char>(c); }
inline long long CodeOf(wchar_t c) { return static_cast<long long>(c); }

template <typename Ch>
int CompareNoCase(const Ch* a, const Ch* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Folding goes to lower case, which settles where the characters between 'Z' and 'a' sort: '_'
    // (95) comes before any letter, since 'A' counts as 97.
    const long long ca = CodeOf(FoldAscii(a[i]));
    const long long cb = CodeOf(FoldAscii(b[i]));
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
    // The two codes are equal here, so a zero means both strings ended together. Strings of
    // different length have already differed at the shorter one's terminator.
    if (ca == 0) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  return FormatBounded(buffer, count, format, args);
}

int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatBounded(buffer, count, format, args);
  va_end(args);
  return n;
}

// Measures without writing; the result is -1 for a null format.
int _vscwprintf(const wchar_t* format, va_list args) { return FormatCount(format, args); }

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) {
  return FormatBounded(buffer, count, format, args);
}

int _snprintf(char* buffer, size_t count, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatBounded(buffer, count, format, args);
  va_end(args);
  return n;
}

int _vscprintf(const char* format, va_list args) { return FormatCount(format, args); }

int tzp_vswprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  if (buffer == nullptr || count == 0) {
    errno = EINVAL;
    return -1;
  }
  const int n = FormatBounded(buffer, count, format, args);
  // A text of exactly count characters comes back from FormatBounded as count, with no room for
  // its terminator, and is treated as cut: count 4 with "abcd" leaves "abc" and returns -1.
  if (n < 0 || static_cast<size_t>(n) >= count) {
    // Cut and terminated.
    buffer[count - 1] = 0;
    // With a null format nothing was copied, so the start of the buffer is cleared to leave an
    // empty string.
    if (format == nullptr) {
      buffer[0] = 0;
    }
    return -1;
  }
  return n;
}

int tzp_swprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = tzp_vswprintf(buffer, count, format, args);
  va_end(args);
  return n;
}

// "  -12abc" gives -12, and "3000000000" gives 2147483647 with errno set to ERANGE.
int _wtoi(const wchar_t* text) { return static_cast<int>(ParseInteger<wchar_t, INT32_MIN, INT32_MAX>(text)); }

// Clamps at 32 bits even where long is wider, as a Windows long has 32.
long _wtol(const wchar_t* text) { return static_cast<long>(ParseInteger<wchar_t, INT32_MIN, INT32_MAX>(text)); }

__int64 _wtoi64(const wchar_t* text) { return ParseInteger<wchar_t, INT64_MIN, INT64_MAX>(text); }

__int64 _atoi64(const char* text) { return ParseInteger<char, INT64_MIN, INT64_MAX>(text); }

// Collects the number's characters in a narrow string, then converts them by a quick exact
// division where that is possible and by strtod_l otherwise.
double _wtof(const wchar_t* text) {
  if (text == nullptr) {
    return 0.0;
  }
  while (IsBlank(*text)) {
    ++text;
  }
  // The longest prefix of the form [sign] digits [. digits] [e [sign] digits], read in
  // the C locale whatever the process locale is.
  std::string number;
  const wchar_t* p = text;
  if (*p == '+' || *p == '-') {
    number += static_cast<char>(*p++);
  }
  // One digit on either side of the point is enough: ".5" and "5." are numbers, while "-" and "."
  // give 0.0.
  bool digits = false;
  while (IsDigit(*p)) {
    number += static_cast<char>(*p++);
    digits = true;
  }
  if (*p == '.') {
    number += static_cast<char>(*p++);
    while (IsDigit(*p)) {
      number += static_cast<char>(*p++);
      digits = true;
    }
  }
  if (!digits) {
    return 0.0;
  }
  // Without an exponent, up to 15 significant digits and 22 decimals: the digits as a whole
  // number and the power of ten are exact doubles, so one division rounds as the full
  // conversion does.
  const bool exponentFollows = *p == 'e' || *p == 'E';
  // 17 characters are 15 digits, a sign and a point. The limit also keeps whole far below the
  // 64-bit maximum, even if all 17 are digits.
  if (!exponentFollows && number.size() <= 17) {
    static const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    unsigned long long whole = 0;
    size_t significant = 0;
    size_t decimals = 0;
    bool point = false;
    bool negative = false;
    for (const char c : number) {
      if (c == '-') {
        negative = true;
      } else if (c == '.') {
        point = true;
      } else if (c >= '0' && c <= '9') {
        // Leading zeros are not significant: "0.001" has one significant digit and three decimals
        // and becomes 1 / 1000.
        if (whole != 0 || c != '0') {
          ++significant;
        }
        whole = whole * 10 + static_cast<unsigned>(c - '0');
        decimals += point ? 1 : 0;
      }
    }
    if (significant <= 15 && decimals < sizeof(kTens) / sizeof(kTens[0])) {
      const double value = static_cast<double>(whole) / kTens[decimals];
      // The sign is applied last, so "-0" gives a negative zero.
      return negative ? -value : value;
    }
  }
  if (exponentFollows) {
    std::string exponent = "e";
    const wchar_t* q = p + 1;
    if (*q == '+' || *q == '-') {
      exponent += static_cast<char>(*q++);
    }
    // An 'e' counts only with a digit behind it and its optional sign: "1.5e+" is read as 1.5.
    if (IsDigit(*q)) {
      while (IsDigit(*q)) {
        exponent += static_cast<char>(*q++);
      }
      number += exponent;
    }
  }
  return strtod_l(number.c_str(), nullptr, CLocale());
}

// The true selects the 32-bit view of negative values in bases other than ten.
wchar_t* _itow(int value, wchar_t* buffer, int radix) { return ToText(value, true, buffer, radix); }

wchar_t* _i64tow(__int64 value, wchar_t* buffer, int radix) { return ToText(value, false, buffer, radix); }

char* _itoa(int value, char* buffer, int radix) { return ToText(value, true, buffer, radix); }

// SIZE_MAX leaves the terminator as the only stop, so both strings must be terminated, and neither
// may be null.
int _wcsicmp(const wchar_t* a, const wchar_t* b) { return CompareNoCase(a, b, SIZE_MAX); }

// A count of 0 compares equal without reading either string.
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) { return CompareNoCase(a, b, count); }

int _stricmp(const char* a, const char* b) { return CompareNoCase(a, b, SIZE_MAX); }

int _strnicmp(const char* a, const char* b, size_t count) { return CompareNoCase(a, b, count); }

// Changes the text in place and returns the same pointer; null is passed through.
wchar_t* _wcslwr(wchar_t* text) {
  for (wchar_t* p = text; p != nullptr && *p != 0; ++p) {
    *p = FoldAscii(*p);
  }
  return text;
}

wchar_t* _wcsupr(wchar_t* text) {
  for (wchar_t* p = text; p != nullptr && *p != 0; ++p) {
    // The ASCII range alone is raised, which mirrors FoldAscii in the other direction.
    if (*p >= 'a' && *p <= 'z') {
      *p = static_cast<wchar_t>(*p - 'a' + 'A');
    }
  }
  return text;
}
