#include "VLMClient_GUI_ServerList.h"

#include <cwchar>

#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"

namespace {

constexpr size_t kMarkImages = 30;

const wchar_t* StatePart(int nState) {
  switch (nState) {
    case 0: return L"</char><char Color = ffffffff>维护</char><char>";
    case 1: return L"</char><char Color = ff00ff00>良好</char><char>";
    case 2: return L"</char><char Color = ffffffff>正常</char><char>";
    case 3: return L"</char><char Color = ffff9600>繁忙</char><char>";
    case 4: return L"</char><char Color = ffff0000>爆满</char><char>";
    default: return L"";
  }
}

}  // namespace

bool CVLMClient_GUI_ServerList::IsListed(int nGroup, BYTE byType) {
  if (nGroup == 0 || nGroup == 1) return byType == nGroup || byType == 3;
  if (nGroup >= 2 && nGroup <= 5) return byType == nGroup;
  return nGroup == 6;
}

std::wstring CVLMClient_GUI_ServerList::MakeEntryMarkup(DWORD dwEntryID, const CVLMClient_Login::CServer& server,
                                                        int nFontSize, const std::wstring& strFont) {
  // The name comes from sl.dat: it is escaped before it becomes the attribute's value. The
  // state part is markup of our own and stays as it is.
  const std::wstring caption = vlm_markup::MarkupText(server.Name) + L"  -  " + StatePart(server.State);
  std::wstring out = L"<control Type = radio Left = 722 Top = 283 Right = 865 Bottom = 426 \t\tID = ";
  out += std::to_wstring(dwEntryID);
  out += L" Path = \"gui/image/ServerList.tga\" OffsetX = 17 Text = \"";
  out += caption;
  out += L"\" Size = " + std::to_wstring(nFontSize) + L" Font = " + vlm_markup::MarkupText(strFont);
  out += L" Algin = 2 HV = 0/>";
  out += L"<char><![CDATA[\u3000 ]]></char>";
  return out;
}

void CVLMClient_GUI_ServerList::BuildList(int nGroup, const std::vector<CVLMClient_Login::CServer*>& order) {
  m_Marks.clear();
  m_EntryMap.clear();
  std::wstring list;
  DWORD entry = msc_dwFirstEntry;
  int count = 0;
  for (const CVLMClient_Login::CServer* server : order) {
    if (server == nullptr || !IsListed(nGroup, server->Type)) continue;
    m_EntryMap[entry] = server->ID;
    list += MakeEntryMarkup(entry, *server, m_nFontSize, m_strFont);
    if (++count % 2 == 0) list += L"<br Gap = 5 />";
    if (server->ShowType >= 1 && server->ShowType <= 3 && m_Marks.size() < kMarkImages)
      m_Marks.emplace_back(entry, server->ShowType);
    ++entry;
  }
  m_strListXML = L"<Root><div Algin = Left>" + list + L"</div></Root>";
  m_dwSelectedEntry = 0;
}

DWORD CVLMClient_GUI_ServerList::ServerOfEntry(DWORD dwEntryID, int nLoginServerID) const {
  if (dwEntryID == msc_dwLastServerEntry && nLoginServerID != 0) return static_cast<DWORD>(nLoginServerID);
  const auto it = m_EntryMap.find(dwEntryID);
  return it != m_EntryMap.end() ? static_cast<DWORD>(it->second) : 0;
}

void CVLMClient_GUI_ServerList::Refresh(const CVLMClient_Login& login, int nLoginServerID) {
  m_bTabShown[0] = login.HasServerType(5);
  m_bTabShown[1] = login.HasServerType(4);
  BuildList(m_bTabShown[0] ? 5 : 4, login.m_ServerOrder);
  std::wstring name;
  if (nLoginServerID != 0) {
    const auto it = login.m_Servers.find(nLoginServerID);
    if (it != login.m_Servers.end()) name = it->second.Name;
  }
  m_strLastServerCaption = name.empty() ? std::wstring(L"无") : name;
  if (nLoginServerID != 0)
    m_dwSelectedEntry = msc_dwLastServerEntry;
  else if (m_EntryMap.count(msc_dwFirstEntry) != 0)
    m_dwSelectedEntry = msc_dwFirstEntry;
}

bool CVLMClient_GUI_ServerList::AsksForLine(const CVLMClient_Login::CServer& server) {
  return server.Address[1].Port != 0 || server.Address[2].Port != 0;
}

void CVLMClient_GUI_ServerList::Open() {
  Refresh(g_Global.m_Login, g_Global.m_Config.LoginServerID);
  m_nCheckedTab = m_bTabShown[0] ? 15 : 16;
}

int CVLMClient_GUI_ServerList::Connect(DWORD dwServerID) {
  CVLMClient_Login::CServer* server = g_Global.m_Login.FindServer(static_cast<int>(dwServerID));
  if (server == nullptr) return 0;
  if (AsksForLine(*server)) {
    // The box's choice buttons answer with ConnectLine (lines 1 and 2).
    m_dwLineQuestion = dwServerID;
    g_Global.ShowLoginText(2139, 61);
    return 0;
  }
  return ConnectLine(dwServerID, 0);
}

int CVLMClient_GUI_ServerList::ConnectLine(DWORD dwServerID, DWORD dwLine) {
  if (dwLine > 2 || g_Global.m_Login.FindServer(static_cast<int>(dwServerID)) == nullptr) return 0;
  m_dwLineQuestion = 0;
  // The connection, text 2103 until its result, the reconnection state and the web host.
  return g_Global.ChooseServer(static_cast<int>(dwServerID), static_cast<int>(dwLine));
}

int CVLMClient_GUI_ServerList::ConnectSelected() {
  if (m_dwSelectedEntry == 0) return 0;
  return Connect(ServerOfEntry(m_dwSelectedEntry, g_Global.m_Config.LoginServerID));
}
