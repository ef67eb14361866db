#include "RXGraphics_Xml.h"

#include <strings.h>

#include <cstring>

namespace RXGraphics_Xml {

namespace {

// The element nesting of a text, counted from its tags without parsing it (comments,
// declarations and CDATA sections are passed over whole); stops once the limit is passed.
bool NestsWithin(const char* p, const char* end, int limit) {
  int depth = 0;
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
    if (p == nullptr) return true;
    ++p;
    if (p >= end) return true;
    auto skipPast = [&](const char* close) {
      const size_t n = std::strlen(close);
      while (p < end && (static_cast<size_t>(end - p) < n || std::memcmp(p, close, n) != 0)) ++p;
      p = p < end ? p + n : end;
    };
    if (*p == '!') {
      if (end - p >= 3 && p[1] == '-' && p[2] == '-') {
        skipPast("-->");
      } else if (end - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0) {
        skipPast("]]>");
      } else {
        skipPast(">");
      }
      continue;
    }
    if (*p == '?') {
      skipPast("?>");
      continue;
    }
    if (*p == '/') {
      if (depth > 0) --depth;
      skipPast(">");
      continue;
    }
    char quote = 0;  // quoted attribute values may hold '>'
    while (p < end && (quote != 0 || *p != '>')) {
      if (quote != 0 && *p == quote) {
        quote = 0;
      } else if (quote == 0 && (*p == '"' || *p == '\'')) {
        quote = *p;
      }
      ++p;
    }
    const bool empty = p < end && p[-1] == '/';
    if (p < end) ++p;
    if (!empty && ++depth > limit) return false;
  }
  return true;
}

}  // namespace

bool Parse(const char* pText, TiXmlDocument& doc) {
  if (pText == nullptr) return false;
  if (!NestsWithin(pText, pText + std::strlen(pText), kMaxDepth)) return false;
  TiXmlBase::SetCondenseWhiteSpace(false);
  doc.Parse(pText, nullptr, TIXML_DEFAULT_ENCODING);
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool IsName(const char* pName, const char* pExpected) {
  return pName != nullptr && strcasecmp(pName, pExpected) == 0;
}

}  // namespace RXGraphics_Xml
