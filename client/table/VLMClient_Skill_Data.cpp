// Skill-play descriptions.
#include "VLMClient_Skill_Data.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "RXKernel_String.h"
#include "VLMClient_Table_Reader.h"
#include "VLMClient_Table_Xml.h"

namespace {

std::wstring WideAttr(const TiXmlElement* e, const std::string& name) {
  std::wstring text;
  CRXKernel_String::Ansi2Unicode(e->Attribute(name.c_str()), text);  // null gives empty text
  return text;
}

// A whole-number attribute: absent leaves the value; present it must be a 32-bit integer
// (blanks around it allowed) or the file is refused.
bool ReadInt(const TiXmlElement* e, const std::string& name, int& value) {
  const char* text = e->Attribute(name.c_str());
  if (text == nullptr) return true;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  if (*end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// A real attribute: absent leaves the value; present it must be a finite number.
bool ReadReal(const char* text, double& value) {
  if (text == nullptr) return true;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  if (*end != '\0') return false;
  value = v;
  return true;
}

bool ReadReal(const TiXmlElement* e, const char* name, double& value) { return ReadReal(e->Attribute(name), value); }

bool ReadFloat(const TiXmlElement* e, const char* name, float& value) {
  double v = value;
  if (!ReadReal(e, name, v) || std::fabs(v) > 3.0e38) return false;
  value = static_cast<float>(v);
  return true;
}

// A count attribute: 0 when absent, else 0 .. msc_nMaxList (anything else refuses the file).
bool ReadCount(const TiXmlElement* e, const char* name, int& n) {
  n = 0;
  return ReadInt(e, name, n) && n >= 0 && n <= CVLMClient_Skill_Data::msc_nMaxList;
}

bool ReadWindows(const TiXmlElement* e, const char* count, const char* start, const char* end,
                 std::vector<CVLMClient_Skill_TrackInfo::WINDOW>& windows) {
  int n = 0;
  if (!ReadCount(e, count, n)) return false;
  for (int i = 1; i <= n; ++i) {
    CVLMClient_Skill_TrackInfo::WINDOW w(0, 0);  // a missing start or end reads 0
    if (!ReadInt(e, start + std::to_string(i), w.first) || !ReadInt(e, end + std::to_string(i), w.second)) return false;
    windows.push_back(w);
  }
  return true;
}

// One track description; false when an attribute it reads is malformed or a required one
// (a parameter up to the count, the file of an effect-group track) is missing.
bool ReadTrack(const TiXmlElement* e, CVLMClient_Skill_TrackInfo& t) {
  int params = 0;
  if (!ReadInt(e, "Type", t.m_nType) || !ReadInt(e, "Dir", t.m_nDir) || !ReadReal(e, "Delay", t.m_dDelay) ||
      !ReadCount(e, "ParamCount", params))
    return false;
  for (int i = 1; i <= params; ++i) {
    const std::string name = "Param" + std::to_string(i);
    if (e->Attribute(name.c_str()) == nullptr) return false;
    t.m_vecParams.push_back(WideAttr(e, name));
  }
  switch (t.m_nType) {
    case 0:
    case 2:
    case 6:
      return ReadInt(e, "Bind", t.m_nActionBind) && ReadInt(e, "Match", t.m_nMatch) &&
             ReadInt(e, "MatchSex", t.m_nMatchSex) && ReadInt(e, "Priority", t.m_nPriority) &&
             ReadWindows(e, "Repeat", "Start", "End", t.m_vecRepeat) &&
             ReadWindows(e, "RepeatW", "StartW", "EndW", t.m_vecRepeatW);
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
      if (!ReadInt(e, "Bind", t.m_nEffectBind) || !ReadFloat(e, "OffsetY", t.m_fOffsetY) ||
          !ReadInt(e, "Plug", t.m_nPlug) || e->Attribute("Path") == nullptr)
        return false;
      t.m_wstrPath = WideAttr(e, "Path");
      t.m_wstrBonename = WideAttr(e, "Bonename");
      // The scale counts only when it is the element's last attribute.
      const TiXmlAttribute* last = e->LastAttribute();
      if (last && last->Name() && std::strcmp(last->Name(), "Scale") == 0) {
        double scale = t.m_fScale;
        if (!ReadReal(last->Value(), scale) || std::fabs(scale) > 3.0e38) return false;
        t.m_fScale = static_cast<float>(scale);
      }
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
  for (const TiXmlElement* n = doc.RootElement()->FirstChildElement(); n; n = n->NextSiblingElement()) {
    if (!VLMClient_Table::IsName(n, "Node")) continue;
    CVLMClient_Skill_NodeInfo node;
    bool ok = ReadInt(n, "PreNode", node.m_nPreNode) && ReadInt(n, "TYPE", node.m_nType);
    for (const TiXmlElement* c = n->FirstChildElement(); ok && c; c = c->NextSiblingElement()) {
      if (VLMClient_Table::IsName(c, "Trackinfo")) {
        if (node.m_vecTracks.size() >= static_cast<size_t>(msc_nMaxList)) ok = false;
        CVLMClient_Skill_TrackInfo t;
        ok = ok && ReadTrack(c, t);
        if (ok) node.m_vecTracks.push_back(std::move(t));
      } else if (VLMClient_Table::IsName(c, "FlyFontinfo")) {
        int ms = 0;
        ok = ReadInt(c, "StartMS", ms) && node.m_vecFlyFont.size() < static_cast<size_t>(msc_nMaxList);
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
