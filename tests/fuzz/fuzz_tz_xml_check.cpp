// libFuzzer target of the bounded XML entry point against TinyXML itself. Input: a first byte
// choosing the encoding given to both (unknown or UTF-8), then the text. When the check lets
// a text through, TinyXML reading it directly must nest no deeper than the limit, and the
// checked read must give TinyXML's own answer: the same error state and, for a well-formed
// text, the same depth as the check counted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tz_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const TiXmlEncoding encoding = (data[0] & 1) != 0 ? TIXML_ENCODING_UTF8 : TIXML_DEFAULT_ENCODING;
  // TinyXML steps over the end after an incomplete UTF-8 sequence there: give it none.
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::string text(bytes, tz_xml::ReadableLength(bytes, size - 1));
  tz_xml::Limits limits;
  limits.maxDepth = 16;
  limits.maxAttributes = 8;
  const tz_xml::Scan scan = tz_xml::Check(text.data(), text.size(), limits, encoding);
  if (scan.end > text.size() || scan.depth > limits.maxDepth) __builtin_trap();
  TiXmlDocument checked;
  if (tz_xml::Parse(checked, text, limits, encoding) != scan.result) __builtin_trap();
  if (scan.result != tz_xml::kOk) return 0;
  TiXmlBase::SetCondenseWhiteSpace(false);
  TiXmlDocument direct;
  direct.Parse(text.c_str(), nullptr, encoding);
  const int depth = tz_xml::Depth(direct);
  if (depth > limits.maxDepth) __builtin_trap();
  if (checked.Error() != direct.Error()) __builtin_trap();
  if (!direct.Error() && (depth != scan.depth || tz_xml::Depth(checked) != depth)) __builtin_trap();
  return 0;
}
