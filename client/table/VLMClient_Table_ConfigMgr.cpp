// The mini-map marker table.
#include "VLMClient_Table_ConfigMgr.h"

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstring>
#include <sstream>

#include "VLMClient_Table_Reader.h"
#include "tzp_text.h"

// Turns the marker file into lists of sprites per map and answers lookups by map id. Init passes
// the raw bytes to Parse, which checks the byte-order mark, builds the property tree and gathers
// the markers aside before adding them to the member map. Since Parse appends, a second Init
// without Clear repeats the markers already held.
bool CVLMClient_Table_ConfigMgr::Init() {
  std::string bytes;
  if (!VLMClient_Table::ReadFile(msc_pszPath, bytes)) {
    VLMClient_Table::PrintLine(L" 失败");
    return false;
  }
  return Parse(bytes.data(), bytes.size(), m_mapTransports);
}

const CVLMClient_Table_ConfigMgr::TRANSPORTS* CVLMClient_Table_ConfigMgr::Query(int nMapID) const {
  const auto it = m_mapTransports.find(nMapID);
  return it == m_mapTransports.end() ? nullptr : &it->second;
}

bool CVLMClient_Table_ConfigMgr::Parse(const char* pData, size_t nSize, MAPS& maps) {
  if (nSize < 2 || static_cast<BYTE>(pData[0]) != 0xFF || static_cast<BYTE>(pData[1]) != 0xFE) {
    VLMClient_Table::PrintLine(L"不是unicode编码");
    return false;
  }
  // The mark takes one unit: 10 bytes give 10 / 2 - 1 = 4 units of text, and the division drops an
  // odd last byte.
  const size_t units = nSize / 2 - 1;
  std::vector<WCHAR> raw(units);
  if (units) std::memcpy(raw.data(), pData + 2, units * 2);
  std::wistringstream in(tzp::Utf16ToWide(raw.data(), raw.size()));
  // Markers collect here first, so a throw at a later child leaves maps untouched.
  MAPS found;
  try {
    boost::property_tree::wptree tree;
    boost::property_tree::info_parser::read_info(in, tree);
    for (const auto& child : tree.get_child(L"MinimapTransports")) {
      const boost::property_tree::wptree& mark = child.second;
      CMinimapTransport t;
      // get without a default throws on a missing or non-integer key, so one bad marker rejects
      // the whole file.
      const int id = mark.get<int>(L"ID");
      t.m_nSrcX = mark.get<int>(L"SrcX");
      t.m_nSrcY = mark.get<int>(L"SrcY");
      t.m_nDesX = mark.get<int>(L"DesX");
      t.m_nDesY = mark.get<int>(L"DesY");
      t.m_nWidth = mark.get<int>(L"Width");
      t.m_nHeight = mark.get<int>(L"Height");
      found[id].push_back(t);
    }
  } catch (const std::exception& e) {
    std::wstring what;
    for (const char* p = e.what(); *p; ++p) what += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    VLMClient_Table::PrintLine(L"Config.txt: " + what);
    return false;
  }
  for (auto& entry : found) {
    TRANSPORTS& list = maps[entry.first];
    list.insert(list.end(), entry.second.begin(), entry.second.end());
  }
  return true;
}
