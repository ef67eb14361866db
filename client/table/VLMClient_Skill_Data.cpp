// Skill-play descriptions.
#include "VLMClient_Skill_Data.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "RXKernel_String.h"
#include "VLMClient_Table_Reader.h"
#include "VLMClient_Table_Xml.h"

namespace {

// Texts of the ANSI code page; plain ASCII is widened directly.
std::wstring Wide(const char* text) {
  std::wstring out;
  if (text == nullptr) return out;
  const char* p = text;
  while (*p != '\0' && static_cast<unsigned char>(*p) < 0x80) ++p;
  if (*p == '\0') return std::wstring(text, p);
  CRXKernel_String::Ansi2Unicode(text, out);
  return out;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A whole-number attribute: absent (null) leaves the value; present it must be a 32-bit
// integer (blanks around it allowed) or the file is refused.
bool ReadInt(const char* text, int& value) {
  if (text == nullptr) return true;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  while (Blank(*end)) ++end;
  if (*end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// A plain decimal ("-12.5"): at most 15 digits, so that digits / 10^k is the nearest
// double, as strtod gives it; false for any other form.
bool PlainDecimal(const char* text, double& value, const char*& end) {
  static const double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  uint64_t digits = 0;
  int count = 0, fraction = 0;
  bool point = false;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      fraction += point ? 1 : 0;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // No digits, an exponent or a hexadecimal number: strtod's.
  if (count == 0 || (*p | 0x20) == 'e' || (*p | 0x20) == 'x') return false;
  const double v = static_cast<double>(digits) / kTens[fraction];
  value = negative ? -v : v;
  end = p;
  return true;
}

// A real attribute: absent leaves the value; present it must be a finite number.
bool ReadReal(const char* text, double& value) {
  if (text == nullptr) return true;
  char* end = nullptr;
  double v = 0.0;
  const char* plainEnd = nullptr;
  if (PlainDecimal(text, v, plainEnd)) {
    end = const_cast<char*>(plainEnd);
  } else {
    v = std::strtod(text, &end);
  }
  if (end == text || !std::isfinite(v)) return false;
  while (Blank(*end)) ++end;
  if (*end != '\0') return false;
  value = v;
  return true;
}

bool ReadFloat(const char* text, float& value) {
  double v = value;
  if (!ReadReal(text, v) || std::fabs(v) > 3.0e38) return false;
  value = static_cast<float>(v);
  return true;
}

// A count attribute: 0 when absent, else 0 .. msc_nMaxList (anything else refuses the file).
bool ReadCount(const char* text, int& n) {
  n = 0;
  return ReadInt(text, n) && n >= 0 && n <= CVLMClient_Skill_Data::msc_nMaxList;
}

// The number behind a name's prefix ("Param12" -> 12): digits only, no leading zero, at
// most the list limit; 0 when the name is not the prefix and such a number.
int Numbered(const char* name, const char* prefix, size_t length) {
  if (std::strncmp(name, prefix, length) != 0) return 0;
  const char* p = name + length;
  if (*p < '1' || *p > '9') return 0;
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > CVLMClient_Skill_Data::msc_nMaxList) return 0;
  }
  return *p == '\0' ? n : 0;
}

// The attributes of one "Trackinfo", gathered in one pass over the element (TinyXML has
// already refused an element that repeats a name). The numbered ones keep their number.
struct TrackAttrs {
  enum NAMED { TYPE, DIR, DELAY, PARAMCOUNT, BIND, MATCH, MATCHSEX, PRIORITY, REPEAT, REPEATW, OFFSETY, PATH, PLUG,
               BONENAME, NAMEDS };
  enum LIST { PARAM, START, END, STARTW, ENDW, LISTS };
  typedef std::vector<std::pair<int, const char*>> NUMBERED;

  void Gather(const TiXmlElement* e) {
    for (const char*& v : named) v = nullptr;
    for (NUMBERED& l : lists) l.clear();
    for (const TiXmlAttribute* a = e->FirstAttribute(); a != nullptr; a = a->Next()) {
      const char* name = a->Name();
      const int i = Named(name);
      if (i >= 0) {
        named[i] = a->Value();
        continue;
      }
      for (int l = 0; l < LISTS; ++l) {
        if (const int n = Numbered(name, kLists[l].first, kLists[l].second)) {
          lists[l].emplace_back(n, a->Value());
          break;
        }
      }
    }
  }
  // The index of a named attribute, or -1: the candidates are those of the name's first
  // letter.
  static int Named(const char* name) {
    static const char* const kNames[NAMEDS] = {"Type",   "Dir",      "Delay",    "ParamCount", "Bind",
                                               "Match",  "MatchSex", "Priority", "Repeat",     "RepeatW",
                                               "OffsetY", "Path",    "Plug",     "Bonename"};
    static const signed char kByLetter[][4] = {
        {'T', TYPE, -1, -1},       {'D', DIR, DELAY, -1},        {'P', PARAMCOUNT, PRIORITY, PATH},
        {'B', BIND, BONENAME, -1}, {'M', MATCH, MATCHSEX, -1},   {'R', REPEAT, REPEATW, -1},
        {'O', OFFSETY, -1, -1},    {'P', PLUG, -1, -1}};
    for (const auto& row : kByLetter) {
      if (row[0] != name[0]) continue;
      for (int k = 1; k < 4 && row[k] >= 0; ++k)
        if (std::strcmp(name, kNames[row[k]]) == 0) return row[k];
    }
    return -1;
  }
  // The value of a numbered attribute, or null.
  const char* Item(LIST list, int n) const {
    for (const auto& item : lists[list])
      if (item.first == n) return item.second;
    return nullptr;
  }

  static constexpr std::pair<const char*, size_t> kLists[LISTS] = {{"Param", 5}, {"Start", 5}, {"End", 3},
                                                                     {"StartW", 6}, {"EndW", 4}};
  const char* named[NAMEDS];
  NUMBERED lists[LISTS];
};

bool ReadWindows(const TrackAttrs& a, TrackAttrs::NAMED count, TrackAttrs::LIST start, TrackAttrs::LIST end,
                 std::vector<CVLMClient_Skill_TrackInfo::WINDOW>& windows) {
  int n = 0;
  if (!ReadCount(a.named[count], n)) return false;
  windows.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    CVLMClient_Skill_TrackInfo::WINDOW w(0, 0);  // a missing start or end reads 0
    if (!ReadInt(a.Item(start, i), w.first) || !ReadInt(a.Item(end, i), w.second)) return false;
    windows.push_back(w);
  }
  return true;
}

// One track description; false when an attribute it reads is malformed or a required one
// (a parameter up to the count, the file of an effect-group track) is missing.
bool ReadTrack(const TiXmlElement* e, TrackAttrs& a, CVLMClient_Skill_TrackInfo& t) {
  typedef TrackAttrs A;
  a.Gather(e);
  int params = 0;
  if (!ReadInt(a.named[A::TYPE], t.m_nType) || !ReadInt(a.named[A::DIR], t.m_nDir) ||
      !ReadReal(a.named[A::DELAY], t.m_dDelay) || !ReadCount(a.named[A::PARAMCOUNT], params))
    return false;
  t.m_vecParams.reserve(static_cast<size_t>(params));
  for (int i = 1; i <= params; ++i) {
    const char* value = a.Item(A::PARAM, i);
    if (value == nullptr) return false;
    t.m_vecParams.push_back(Wide(value));
  }
  switch (t.m_nType) {
    case 0:
    case 2:
    case 6:
      return ReadInt(a.named[A::BIND], t.m_nActionBind) && ReadInt(a.named[A::MATCH], t.m_nMatch) &&
             ReadInt(a.named[A::MATCHSEX], t.m_nMatchSex) && ReadInt(a.named[A::PRIORITY], t.m_nPriority) &&
             ReadWindows(a, A::REPEAT, A::START, A::END, t.m_vecRepeat) &&
             ReadWindows(a, A::REPEATW, A::STARTW, A::ENDW, t.m_vecRepeatW);
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
      if (!ReadInt(a.named[A::BIND], t.m_nEffectBind) || !ReadFloat(a.named[A::OFFSETY], t.m_fOffsetY) ||
          !ReadInt(a.named[A::PLUG], t.m_nPlug) || a.named[A::PATH] == nullptr)
        return false;
      t.m_wstrPath = Wide(a.named[A::PATH]);
      t.m_wstrBonename = Wide(a.named[A::BONENAME]);
      // The scale counts only when it is the element's last attribute.
      const TiXmlAttribute* last = e->LastAttribute();
      if (last && last->Name() && std::strcmp(last->Name(), "Scale") == 0 && !ReadFloat(last->Value(), t.m_fScale))
        return false;
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

bool CVLMClient_Skill_Data::Load(const std::wstring& wstrFile) {
  m_vecNodes.clear();
  std::string bytes;
  if (!VLMClient_Table::ReadFile(wstrFile.c_str(), bytes)) return false;
  return Parse(bytes);
}

bool CVLMClient_Skill_Data::Parse(const std::string& bytes) {
  m_vecNodes.clear();
  TiXmlDocument doc;
  if (!VLMClient_Table::ParseXml(bytes, doc)) return false;
  TrackAttrs attrs;
  for (const TiXmlElement* n = doc.RootElement()->FirstChildElement(); n; n = n->NextSiblingElement()) {
    if (!VLMClient_Table::IsName(n, "Node")) continue;
    CVLMClient_Skill_NodeInfo node;
    bool ok = ReadInt(n->Attribute("PreNode"), node.m_nPreNode) && ReadInt(n->Attribute("TYPE"), node.m_nType);
    for (const TiXmlElement* c = n->FirstChildElement(); ok && c; c = c->NextSiblingElement()) {
      if (VLMClient_Table::IsName(c, "Trackinfo")) {
        if (node.m_vecTracks.size() >= static_cast<size_t>(msc_nMaxList)) ok = false;
        CVLMClient_Skill_TrackInfo t;
        ok = ok && ReadTrack(c, attrs, t);
        if (ok) node.m_vecTracks.push_back(std::move(t));
      } else if (VLMClient_Table::IsName(c, "FlyFontinfo")) {
        int ms = 0;
        ok = ReadInt(c->Attribute("StartMS"), ms) && node.m_vecFlyFont.size() < static_cast<size_t>(msc_nMaxList);
        if (ok) node.m_vecFlyFont.push_back(ms);
      }
    }
    if (!ok || m_vecNodes.size() >= static_cast<size_t>(msc_nMaxList)) {
      m_vecNodes.clear();  // a refused file leaves no half description
      return false;
    }
    m_vecNodes.push_back(std::move(node));
  }
  return true;
}
