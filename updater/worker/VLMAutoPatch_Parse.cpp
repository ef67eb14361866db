/*
 * Decodes the updater's outside input and checks it before a result is handed on. The decoders do
 * not depend on each other, except that the version list takes its numbers from
 * VLMAutoPatch_LeadingNumber. Text input is refused by returning false, while the pack walk has no
 * failure result: it returns the offset up to which the segments were whole. That walk also moves
 * the read position of the file it is given.
 */
#include "VLMAutoPatch_Parse.h"

#include <tinyxml.h>

#include <cinttypes>
#include <cstring>

#include <windows.h>

#include "tz_xml.h"

namespace {

// Only ASCII letters are folded. The loop ends at the shorter name, so the last comparison is true
// only when both ended together.
bool SameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return *a == *b;
}

bool ReadExact(FILE* f, void* out, size_t n) { return std::fread(out, 1, n, f) == n; }

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

uint32_t VLMAutoPatch_LeadingNumber(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  uint64_t v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    v = v * 10 + uint64_t(*text - '0');
    // Testing after each digit means v is at most 0xFFFFFFFF before the next multiplication, so
    // the 64-bit sum cannot wrap however long the text is.
    if (v > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(v);
}

bool VLMAutoPatch_ParseVersionList(const std::string& body, uint32_t& ver, uint32_t& subVer) {
  ver = 0;
  subVer = 0;
  TiXmlDocument doc;
  tz_xml::Limits limits;
  limits.maxBytes = tz_xml::kListBytes;
  limits.condenseWhiteSpace = true;  // TinyXML's default, which the updater has always read with
  if (tz_xml::Parse(doc, body, limits, TIXML_ENCODING_UNKNOWN) != tz_xml::kOk) return false;
  if (doc.Error()) return false;
  const TiXmlElement* root = doc.FirstChildElement();
  if (!root) return false;
  bool haveVer = false, haveSub = false;
  // The first element of each name counts; later duplicates are ignored.
  for (const TiXmlElement* e = root->FirstChildElement(); e && !(haveVer && haveSub); e = e->NextSiblingElement()) {
    if (!haveVer && SameNoCase(e->Value(), "Ver")) {
      ver = VLMAutoPatch_LeadingNumber(e->GetText());
      haveVer = true;
    } else if (!haveSub && SameNoCase(e->Value(), "SubVer")) {
      subVer = VLMAutoPatch_LeadingNumber(e->GetText());
      haveSub = true;
    }
  }
  // A list without SubVer is still accepted, with subVer 0. Without Ver both results are cleared,
  // so a SubVer already read does not leak out.
  if (!haveVer) {
    ver = subVer = 0;
    return false;
  }
  return true;
}

bool VLMAutoPatch_EntryPath(const std::string& raw, bool utf8, std::string& path, VLMAutoPatch_EntryKind& kind) {
  if (raw.empty() || raw.size() > 4096 || raw.find('\0') != std::string::npos) return false;
  std::wstring wide;
  if (utf8) {
    wide = tzp::Utf8ToWide(raw);
    // A name that does not survive the round trip was not UTF-8.
    if (tzp::WideToUtf8(wide) != raw) return false;
  } else {
    // The first call only measures the length in wide characters; the second fills the buffer.
    const int n = MultiByteToWideChar(936, 0, raw.data(), static_cast<int>(raw.size()), static_cast<wchar_t*>(nullptr), 0);
    if (n <= 0) return false;
    wide.resize(static_cast<size_t>(n));
    MultiByteToWideChar(936, 0, raw.data(), static_cast<int>(raw.size()), &wide[0], n);
  }
  // This must come before the checks below, which look only for '/' and a lower-case ".pak":
  // "Data\UI.PAK" becomes "data/ui.pak" and is a pack.
  for (wchar_t& c : wide) {
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    else if (c == L'\\') c = L'/';
    if (c < 0x20 || c == 0x7F || c == L':' || c == 0xFFFD) return false;
  }
  if (wide[0] == L'/') return false;
  // Components: none may be "..", and a folder entry is the only one ending in '/'.
  size_t start = 0;
  bool any = false;
  while (start < wide.size()) {
    size_t end = wide.find(L'/', start);
    if (end == std::wstring::npos) end = wide.size();
    const std::wstring part = wide.substr(start, end - start);
    // Only a whole component is compared, so "a..b" passes and "a/../b" does not.
    if (part == L"..") return false;
    if (!part.empty() && part != L".") any = true;
    start = end + 1;
  }
  // A name made only of dots and slashes, such as "./", names nothing to write.
  if (!any) return false;
  path = tzp::WideToUtf8(wide);
  if (path.back() == '/') kind = ENTRY_FOLDER;
  else if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".pak") == 0) kind = ENTRY_PACK;
  else kind = ENTRY_FILE;
  return true;
}

bool VLMAutoPatch_ParseVersionIni(const std::string& text, uint32_t& version, int64_t& endOffset) {
  int v = 0;
  long long offset = 0;
  version = 0;
  endOffset = 0;
  const std::string copy = text.substr(0, 4096);
  int read = std::sscanf(copy.c_str(), "%d", &v);
  if (read != 1) return false;
  const size_t nl = copy.find('\n');
  if (nl != std::string::npos && std::sscanf(copy.c_str() + nl + 1, "%lld", &offset) == 1 && offset > 0)
    endOffset = offset;
  version = static_cast<uint32_t>(v);
  return true;
}

std::string VLMAutoPatch_FormatVersionIni(uint32_t version, int64_t endOffset) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%d\n%" PRId64 "\n", static_cast<int>(version), endOffset);
  return buf;
}

// A segment is a 12-byte head with the data length at byte 4, the data, a count of 40-byte
// records, those records, a count of names and the names. A name takes 4 + 2 * length + 24 bytes.
// With 100 data bytes, 2 records and one name of length 5 that is 12 + 100 + 4 + 80 + 4 + 38 =
// 238.
uint64_t VLMAutoPatch_CompleteSegmentsEnd(FILE* pack, uint64_t size) {
  uint64_t end = 0;
  while (end < size) {
    uint64_t pos = end;
    unsigned char head[12];
    if (size - pos < 12 || fseeko(pack, static_cast<off_t>(pos), SEEK_SET) != 0 || !ReadExact(pack, head, 12)) break;
    const uint64_t dataLen = uint64_t(U32(head + 4)) | (uint64_t(U32(head + 8)) << 32);
    pos += 12;
    // Lengths are compared with the room left, because pos + dataLen could wrap for a huge length.
    // pos never exceeds size, so the subtraction cannot.
    if (dataLen > size - pos) break;
    pos += dataLen;
    unsigned char n4[4];
    if (size - pos < 4 || fseeko(pack, static_cast<off_t>(pos), SEEK_SET) != 0 || !ReadExact(pack, n4, 4)) break;
    pos += 4;
    const uint64_t keyBytes = uint64_t(U32(n4)) * 40;
    if (keyBytes > size - pos) break;
    pos += keyBytes;
    if (size - pos < 4 || fseeko(pack, static_cast<off_t>(pos), SEEK_SET) != 0 || !ReadExact(pack, n4, 4)) break;
    pos += 4;
    const uint32_t names = U32(n4);
    bool whole = true;
    for (uint32_t i = 0; i < names && whole; ++i) {
      // No seek is needed: the read of the count, or the seek past the previous name, has left the
      // file at pos.
      if (size - pos < 4 || !ReadExact(pack, n4, 4)) {
        whole = false;
        break;
      }
      pos += 4;
      const uint64_t entry = uint64_t(U32(n4)) * 2 + 24;
      if (entry > size - pos || fseeko(pack, static_cast<off_t>(pos + entry), SEEK_SET) != 0) whole = false;
      else pos += entry;
    }
    if (!whole) break;
    end = pos;
  }
  return end;
}
