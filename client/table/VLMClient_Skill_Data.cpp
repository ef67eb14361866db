// Skill-play descriptions.
#include "VLMClient_Skill_Data.h"

#include <algorithm>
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

void ReadInt(const TiXmlElement* e, const std::string& name, int& value) { e->QueryIntAttribute(name.c_str(), &value); }

// A count attribute, kept within 0 .. msc_nMaxList.
int ReadCount(const TiXmlElement* e, const char* name) {
  int n = 0;
  e->QueryIntAttribute(name, &n);
  return std::clamp(n, 0, CVLMClient_Skill_Data::msc_nMaxList);
}

void ReadWindows(const TiXmlElement* e, const char* count, const char* start, const char* end,
                 std::vector<CVLMClient_Skill_TrackInfo::WINDOW>& windows) {
  const int n = ReadCount(e, count);
  for (int i = 1; i <= n; ++i) {
    CVLMClient_Skill_TrackInfo::WINDOW w(0, 0);
    ReadInt(e, start + std::to_string(i), w.first);
    ReadInt(e, end + std::to_string(i), w.second);
    windows.push_back(w);
  }
}

CVLMClient_Skill_TrackInfo ReadTrack(const TiXmlElement* e) {
  CVLMClient_Skill_TrackInfo t;
  ReadInt(e, "Type", t.m_nType);
  ReadInt(e, "Dir", t.m_nDir);
  e->QueryDoubleAttribute("Delay", &t.m_dDelay);
  const int params = ReadCount(e, "ParamCount");
  for (int i = 1; i <= params; ++i) t.m_vecParams.push_back(WideAttr(e, "Param" + std::to_string(i)));
  switch (t.m_nType) {
    case 0:
    case 2:
    case 6:
      ReadInt(e, "Bind", t.m_nActionBind);
      ReadInt(e, "Match", t.m_nMatch);
      ReadInt(e, "MatchSex", t.m_nMatchSex);
      ReadInt(e, "Priority", t.m_nPriority);
      ReadWindows(e, "Repeat", "Start", "End", t.m_vecRepeat);
      ReadWindows(e, "RepeatW", "StartW", "EndW", t.m_vecRepeatW);
      break;
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
      ReadInt(e, "Bind", t.m_nEffectBind);
      e->QueryFloatAttribute("OffsetY", &t.m_fOffsetY);
      t.m_wstrPath = WideAttr(e, "Path");
      ReadInt(e, "Plug", t.m_nPlug);
      t.m_wstrBonename = WideAttr(e, "Bonename");
      // The scale counts only when it is the element's last attribute.
      const TiXmlAttribute* last = e->LastAttribute();
      if (last && last->Name() && std::strcmp(last->Name(), "Scale") == 0) {
        double scale = t.m_fScale;
        if (last->QueryDoubleValue(&scale) == TIXML_SUCCESS) t.m_fScale = static_cast<float>(scale);
      }
      break;
    }
    default:
      break;
  }
  return t;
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
    n->QueryIntAttribute("PreNode", &node.m_nPreNode);
    n->QueryIntAttribute("TYPE", &node.m_nType);
    for (const TiXmlElement* c = n->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (VLMClient_Table::IsName(c, "Trackinfo")) {
        node.m_vecTracks.push_back(ReadTrack(c));
      } else if (VLMClient_Table::IsName(c, "FlyFontinfo")) {
        int ms = 0;
        c->QueryIntAttribute("StartMS", &ms);
        node.m_vecFlyFont.push_back(ms);
      }
    }
    m_vecNodes.push_back(std::move(node));
  }
  return true;
}
