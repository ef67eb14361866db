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
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  // TinyXML steps over the end after an incomplete UTF-8 sequence there: give it none.
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back)
    if (TiXmlBase::utf8ByteTable[static_cast<unsigned char>(text[text.size() - back])] > static_cast<int>(back)) {
      text.resize(text.size() - back);
      break;
    }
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
