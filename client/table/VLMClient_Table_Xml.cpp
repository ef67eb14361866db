// XML helpers of the client tables.
#include "VLMClient_Table_Xml.h"

#include <strings.h>

#include "tz_xml.h"

namespace VLMClient_Table {

// Parses XML text within fixed size and depth limits and compares element names for the table
// readers.
bool ParseXml(const std::string& bytes, TiXmlDocument& doc) {
  tz_xml::Limits limits;
  limits.maxBytes = tz_xml::kFileBytes;
  limits.maxDepth = kXmlMaxDepth;
  if (tz_xml::Parse(doc, bytes, limits) != tz_xml::kOk) return false;
  return !doc.Error() && doc.RootElement() != nullptr;
}

bool IsName(const TiXmlElement* element, const char* pszName) {
  // A null element or name gives false, so a caller can pass a child lookup's result unchecked.
  return element && element->Value() && strcasecmp(element->Value(), pszName) == 0;
}

}  // namespace VLMClient_Table
