// XML helpers of the client tables.
#include "VLMClient_Table_Xml.h"

#include <strings.h>

#include <cstring>

namespace VLMClient_Table {

namespace {

// The element nesting of a text, counted from its tags without parsing it (comments,
// declarations and CDATA sections are passed over whole). Stops as soon as the limit is
// exceeded.
bool NestsWithin(const char* p, const char* end, int limit) {
  int depth = 0;
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, '<', end - p));
    if (!p) return true;
    ++p;
    if (p >= end) return true;
    auto skipPast = [&](const char* close) {
      const size_t n = std::strlen(close);
      while (p < end && (static_cast<size_t>(end - p) < n || std::memcmp(p, close, n) != 0)) ++p;
      p = p < end ? p + n : end;
    };
    if (*p == '!') {
      if (end - p >= 3 && p[1] == '-' && p[2] == '-') skipPast("-->");
      else if (end - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0) skipPast("]]>");
      else skipPast(">");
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
    // An opening tag: quoted attribute values may hold '>'.
    char quote = 0;
    while (p < end && (quote || *p != '>')) {
      if (quote && *p == quote) quote = 0;
      else if (!quote && (*p == '"' || *p == '\'')) quote = *p;
      ++p;
    }
    const bool empty = p < end && p[-1] == '/';
    if (p < end) ++p;
    if (!empty && ++depth > limit) return false;
  }
  return true;
}

}  // namespace

bool ParseXml(const std::string& bytes, TiXmlDocument& doc) {
  const char* text = bytes.c_str();
  const size_t length = std::strlen(text);
  if (!NestsWithin(text, text + length, kXmlMaxDepth)) return false;
  TiXmlBase::SetCondenseWhiteSpace(false);
  doc.Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool IsName(const TiXmlElement* element, const char* pszName) {
  return element && element->Value() && strcasecmp(element->Value(), pszName) == 0;
}

}  // namespace VLMClient_Table
