/*
 * Refuses null before strlen can read it, parses under byte and depth limits, then checks the
 * document's own error flag and root, so callers may use RootElement unchecked.
 */
#include "RXGraphics_Xml.h"

#include <strings.h>

#include <cstring>

#include "tz_xml.h"

namespace RXGraphics_Xml {

bool Parse(const char* pText, TiXmlDocument& doc) {
  if (pText == nullptr) return false;
  tz_xml::Limits limits;
  limits.maxBytes = tz_xml::kFileBytes;
  limits.maxDepth = kMaxDepth;
  if (tz_xml::Parse(doc, pText, std::strlen(pText), limits) != tz_xml::kOk) return false;
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool IsName(const char* pName, const char* pExpected) {
  return pName != nullptr && strcasecmp(pName, pExpected) == 0;
}

}  // namespace RXGraphics_Xml
