// The HDR table.
#include "VLMClient_Table_MapHDR.h"

#include "VLMClient_Table_Reader.h"
#include "VLMClient_Table_Xml.h"

// Fills a table of two factors per map from XML and looks them up by map id. Init clears before
// reading, so a failed reload leaves no old factors behind, while Parse called directly adds to
// what the caller passes.
bool CVLMClient_Table_MapHDR::Init() {
  Clear();
  std::string bytes;
  if (!VLMClient_Table::ReadFile(msc_pszPath, bytes)) return false;
  return Parse(bytes, m_mapFactors);
}

int CVLMClient_Table_MapHDR::Query(int nMapID, float& fFactor1, float& fFactor2) const {
  const auto it = m_mapFactors.find(nMapID);
  if (it == m_mapFactors.end()) return 0;
  fFactor1 = it->second.first;
  fFactor2 = it->second.second;
  return 1;
}

bool CVLMClient_Table_MapHDR::Parse(const std::string& bytes, FACTORS& factors) {
  TiXmlDocument doc;
  if (!VLMClient_Table::ParseXml(bytes, doc)) return false;
  // A missing attribute reads as an empty number (0).
  auto text = [](const TiXmlElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";
  };
  for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (!VLMClient_Table::IsName(e, "HDR")) continue;
    // Parsed as 64 bits and cut to the low 32: 4294967301 becomes 5, and -1 stays -1. An element
    // without Type lands under id 0.
    const int id = static_cast<int>(static_cast<uint32_t>(_atoi64(text(e, "Type"))));
    factors.emplace(id, std::make_pair(static_cast<float>(VLMClient_Table::AtoF(text(e, "factor1"))),
                                       static_cast<float>(VLMClient_Table::AtoF(text(e, "factor2")))));
  }
  return true;
}
