/*
 * Parses the server list XML, completes each server from its game-server row and builds a display
 * order, then holds the account, digests and role records used around login. LoadServerList fills
 * m_Servers and m_ServerOrder; the order stores raw pointers into the map, so entries must not be
 * erased while it is in use. SetCredentials has to come before BuildLoginRequest, which reads the
 * account and digest it stored. The role records in m_Players are shared by the role list message,
 * the lookups, UpdateCurPlayer and OnRename. The surroundings are reached through callbacks that
 * may be unset, so each one is tested before it is called.
 */
#include "VLMClient_Login.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "RXKernel_String.h"
#include "tz_xml.h"
#include "VLMClient_PWD2.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Received.h"

namespace {

// Parsing stops at the first character that is not a digit, so "12abc" gives 12, while missing or
// non-numeric text gives 0. Callers narrow the result to their field's type without a range check.
long long Number(const TiXmlElement* element) {
  const char* text = element->GetText();
  return text != nullptr ? std::strtoll(text, nullptr, 10) : 0;
}

std::wstring Text(const TiXmlElement* element) {
  std::wstring result;
  const char* text = element->GetText();
  if (text != nullptr) CRXKernel_String::Ansi2Unicode(text, result);
  return result;
}

std::string Narrow(const TiXmlElement* element) {
  const char* text = element->GetText();
  return text != nullptr ? std::string(text) : std::string();
}

// Values from 4 up fall back to 0, so 3 stays 3 and 4 becomes 0. Negative values pass through: a
// server row that writes -1 still counts as unset and inherits the type of its game server.
int ShowTypeOf(long long value) {
  const int v = static_cast<int>(value);
  return v >= 4 ? 0 : v;
}

void Wipe(std::string& text) {
  // The volatile pointer keeps the compiler from dropping writes that nothing reads later. The
  // zeroing has to come before clear(), which would reset the size the loop runs on.
  volatile char* p = text.empty() ? nullptr : &text[0];
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

}  // namespace

CVLMClient_Login::CVLMClient_Login()
    : m_hOwner(nullptr),
      m_pPlayerBases(nullptr),
      m_pCreateModels(nullptr),
      m_PlayerCount(0),
      m_EnterWebStart(0),
      m_EnterWebEnd(0),
      m_LoginTextID(2105),
      m_AccountID(0),
      m_LoginWait(0),
      m_CurPlayerID(0),
      m_LoginTimes{0, 0},
      m_LoginServer(0),
      m_AwardSession(0) {}

CVLMClient_Login::~CVLMClient_Login() { ClearSecrets(); }

// Returns false so that a loading step can report and leave in a single statement. The box is
// modal, so the load does not return until it is dismissed.
bool CVLMClient_Login::Fail(const wchar_t* pszText) {
  MessageBoxW(m_hOwner, pszText, L"Error", MB_OK);
  return false;
}

// Without a callback no game server is restricted.
bool CVLMClient_Login::IsRestricted(DWORD dwGSID) const { return m_fnIsRestricted && m_fnIsRestricted(dwGSID); }

// Works in passes: the web window, the game-server rows, the server rows, the merge of both and
// finally the display order. Elements may therefore stand in any order in the file. Neither
// m_Servers nor m_ServerOrder is emptied here, so both are expected to be empty on entry.
bool CVLMClient_Login::LoadServerList(const wchar_t* pszPath) {
  TiXmlDocument doc;
  tz_xml::Limits limits;
  limits.maxBytes = tz_xml::kListBytes;
  if (!tz_xml::LoadFile(doc, pszPath, limits)) return Fail(L"Not Found sl.dat Failure");
  const TiXmlElement* root = doc.RootElement();
  if (root == nullptr) return Fail(L"Load sl.dat Failure");

  for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Value(), "EnterWeb") != 0) continue;
    for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      if (std::strcmp(c->Value(), "StartTime") == 0) m_EnterWebStart = static_cast<DWORD>(Number(c));
      if (std::strcmp(c->Value(), "EndTime") == 0) m_EnterWebEnd = static_cast<DWORD>(Number(c));
    }
  }

  // Game-server rows live only for this call; what the servers need is copied out of them in the
  // merge. The key is the row's ID, not its GSID.
  std::map<int, CGS> gss;
  for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Value(), "LoginTip") == 0) {
      m_LoginTip = Text(e);
      continue;
    }
    if (std::strcmp(e->Value(), "GS") != 0) continue;
    CGS gs;
    for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      const std::string name = c->Value();
      if (name == "ID") gs.ID = static_cast<int>(Number(c));
      else if (name == "GSID") gs.GSID = static_cast<int>(Number(c));
      else if (name == "IP") gs.Address[0].IP = Narrow(c);
      else if (name == "IP_dx") gs.Address[1].IP = Narrow(c);
      else if (name == "IP_wt") gs.Address[2].IP = Narrow(c);
      else if (name == "Port") gs.Address[0].Port = static_cast<WORD>(Number(c));
      else if (name == "Port_dx") gs.Address[1].Port = static_cast<WORD>(Number(c));
      else if (name == "Port_wt") gs.Address[2].Port = static_cast<WORD>(Number(c));
      else if (name == "FuncServer") gs.FuncServer = Text(c);
      else if (name == "WebPort") gs.WebPort = static_cast<WORD>(Number(c));
      else if (name == "State") gs.State = static_cast<int>(Number(c));
      else if (name == "ShowType") gs.ShowType = ShowTypeOf(Number(c));
      else if (name == "Type") gs.Type = static_cast<BYTE>(Number(c));
      else if (name == "ShowInfo") gs.ShowInfo = Text(c);
      else if (name == "Weight") gs.Weight = static_cast<int>(Number(c));
    }
    // -1 is the default that marks a missing element. An ID element without text reads as 0 and
    // passes this check.
    if (gs.ID == -1) return Fail(L"Load sl.dat Failure GS ID未填写");
    if (gs.GSID == -1) return Fail(L"Load sl.dat Failure GS GSID未填写");
    // Checked before the assignment below, because operator[] would silently replace the earlier
    // row.
    if (gss.count(gs.ID) != 0) return Fail(L"Load sl.dat Failure 有重复GS配置");
    gss[gs.ID] = gs;
  }

  for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Value(), "Server") != 0) continue;
    CServer server;
    for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      const std::string name = c->Value();
      if (name == "ID") server.ID = static_cast<int>(Number(c));
      else if (name == "Name") server.Name = Text(c);
      else if (name == "GS") server.GS = static_cast<short>(Number(c));
      else if (name == "State") server.State = static_cast<int>(Number(c));
      else if (name == "ShowType") server.ShowType = ShowTypeOf(Number(c));
      else if (name == "Type") server.Type = static_cast<BYTE>(Number(c));
      else if (name == "ShowInfo") server.ShowInfo = Text(c);
      else if (name == "Weight") server.Weight = static_cast<int>(Number(c));
    }
    if (server.ID == -1) return Fail(L"Load sl.dat Failure ServerID未填写");
    if (m_Servers.count(server.ID) != 0) return Fail(L"Load sl.dat Failure 有重复Server");
    m_Servers[server.ID] = server;
  }

  // The merge waits until both kinds of rows are read, so a server may refer to a game server that
  // appears later in the file.
  for (auto& entry : m_Servers) {
    CServer& server = entry.second;
    auto it = gss.find(server.GS);
    if (it == gss.end()) return Fail(L"Load sl.dat Failure Server对应的GS配置未找到");
    const CGS& gs = it->second;
    // The field changes meaning here: until now it held the row ID used for the lookup, from now
    // on the GSID. A server with GS 3 pointing at a row with ID 3 and GSID 1001 ends up with 1001.
    // Running the merge twice over one server would look up the wrong key.
    server.GS = gs.GSID;
    // Addresses, function server and web port belong to the game server and are taken over
    // unconditionally. The fields after them are inherited only where the server left its default.
    for (int line = 0; line < 3; ++line) server.Address[line] = gs.Address[line];
    server.FuncServer = gs.FuncServer;
    server.WebPort = gs.WebPort;
    // An omitted State is still -1 and takes the game server's value, while a written 0 is kept.
    // Type is a byte, so 255 plays the part of -1 there.
    if (server.State == -1) server.State = gs.State;
    if (server.ShowType == -1) server.ShowType = gs.ShowType;
    if (server.Weight == -1) server.Weight = gs.Weight;
    if (server.Type == 255) server.Type = gs.Type;
    if (server.ShowInfo.empty()) server.ShowInfo = gs.ShowInfo;
  }

  // The map sorts the groups by ascending weight. Restricted servers are left out of the order but
  // stay in m_Servers, so lookups by ID still find them. The restriction test needs the GSID,
  // hence its place after the merge.
  std::map<int, std::vector<CServer*>> groups;
  for (auto& entry : m_Servers)
    if (!IsRestricted(static_cast<DWORD>(entry.second.GS))) groups[entry.second.Weight].push_back(&entry.second);
  for (auto& group : groups) {
    std::vector<CServer*>& members = group.second;
    // A Fisher-Yates shuffle inside one weight group: with three members, the last place first
    // draws from indexes 0 to 2, then the middle one from 0 to 1. The result follows the
    // process-wide std::rand seed.
    for (size_t i = members.size(); i > 1; --i) std::swap(members[i - 1], members[std::rand() % i]);
    // Groups are appended lightest first: weights 5, 1, 5 give the server of weight 1, then the
    // other two in random order. The stored pointers survive later inserts, since std::map does
    // not move its elements.
    m_ServerOrder.insert(m_ServerOrder.end(), members.begin(), members.end());
  }
  if (m_fnRefreshList) m_fnRefreshList();
  return true;
}

// The pointer refers to the entry inside the map and lasts only as long as that entry. An unknown
// ID gives null.
CVLMClient_Login::CServer* CVLMClient_Login::FindServer(int nID) {
  auto it = m_Servers.find(nID);
  return it == m_Servers.end() ? nullptr : &it->second;
}

std::wstring CVLMClient_Login::GetServerName(int nID) const {
  auto it = m_Servers.find(nID);
  return it == m_Servers.end() ? std::wstring() : it->second.Name;
}

// Gives 0 when no server is chosen or the chosen ID is not in the list. The value is a GSID only
// because the load replaced the row ID.
DWORD CVLMClient_Login::GetCurGSID() const {
  if (!m_fnLoginServerID) return 0;
  auto it = m_Servers.find(m_fnLoginServerID());
  return it == m_Servers.end() ? 0 : static_cast<DWORD>(it->second.GS);
}

bool CVLMClient_Login::IsSingleLine(int nID) const {
  auto it = m_Servers.find(nID);
  if (it == m_Servers.end()) return true;
  // Only the ports decide; an alternative line with an IP but port 0 does not count. An unknown
  // server is treated as having a single line.
  return it->second.Address[1].Port == 0 && it->second.Address[2].Port == 0;
}

bool CVLMClient_Login::HasServerType(BYTE byType) const {
  for (const auto& entry : m_Servers)
    if (entry.second.Type == byType) return true;
  return false;
}

// Both ends are inclusive. While both bounds are still 0, only t = 0 lies inside.
bool CVLMClient_Login::IsInEnterWeb(DWORD t) const { return m_EnterWebStart <= t && t <= m_EnterWebEnd; }

CPlayer2Client* CVLMClient_Login::GetPlayerByIndex(int n) {
  // A negative index would never count down to 0, so it is refused first. The list has no random
  // access: n drops by one per record and the match is where it was 0, so index 0 is the first
  // record.
  if (n < 0) return nullptr;
  for (CPlayer2Client& player : m_Players)
    if (n-- == 0) return &player;
  return nullptr;
}

CPlayer2Client* CVLMClient_Login::FindPlayer(DWORD dwID) {
  for (CPlayer2Client& player : m_Players)
    if (player.m_dwID == dwID) return &player;
  return nullptr;
}

bool CVLMClient_Login::SetPlayers(const CRXNetwork_Parser_Msg* pMsg) {
  // Byte 106 holds the record count and the records follow from byte 107, so a shorter message has
  // no readable count.
  if (pMsg == nullptr || pMsg->m_wLength < 107) return false;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(pMsg);
  const DWORD count = bytes[106];
  if (count > CVLMCommon_Msg_G2C_AccountPlayers::msc_dwCountMax) return false;
  // Every check comes before the first write, so a refused message leaves the list as it was. The
  // count limit above also keeps this product small enough not to overflow.
  if (pMsg->m_wLength < 107 + count * msc_dwRecordSize) return false;
  // The count is replaced while the records below are appended, so the two agree only if m_Players
  // was empty. Call ClearPlayers before taking a new list.
  m_PlayerCount = static_cast<BYTE>(count);
  for (DWORD i = 0; i < count; ++i) {
    CPlayer2Client record;
    // Copied bytewise because records start at odd offsets such as 107 and may not be aligned for
    // direct access. This ties the layout of CPlayer2Client to the message format.
    std::memcpy(&record, bytes + 107 + i * msc_dwRecordSize, msc_dwRecordSize);
    // The name comes from the network and may fill its array; the forced terminator keeps later
    // string reads inside it.
    record.m_wszName[CPlayer2Client::msc_dwNameMax - 1] = 0;
    m_Players.push_back(record);
  }
  return true;
}

void CVLMClient_Login::AddPlayer(const CPlayer2Client& player) {
  m_Players.push_back(player);
  m_Players.back().m_wszName[CPlayer2Client::msc_dwNameMax - 1] = 0;
  ++m_PlayerCount;
}

void CVLMClient_Login::ClearPlayers() {
  m_Players.clear();
  m_PlayerCount = 0;
}

void CVLMClient_Login::RemovePlayer(DWORD dwID) {
  for (auto it = m_Players.begin(); it != m_Players.end(); ++it) {
    if (it->m_dwID == dwID) {
      m_Players.erase(it);
      // The test keeps the byte counter from wrapping from 0 to 255. The return that follows
      // matters too, because the iterator is invalid after erase.
      if (m_PlayerCount != 0) --m_PlayerCount;
      return;
    }
  }
}

CPlayer2Client* CVLMClient_Login::FindRenamePlayer() {
  // On a restricted game server no role is reported, whatever its flag says. With no server chosen
  // the test is made for GSID 0.
  if (IsRestricted(GetCurGSID())) return nullptr;
  for (CPlayer2Client& player : m_Players)
    if (player.m_byRename != 0) return &player;
  return nullptr;
}

CPlayer2Client* CVLMClient_Login::FindLongNamePlayer() {
  if (IsRestricted(GetCurGSID())) return nullptr;
  for (CPlayer2Client& player : m_Players) {
    DWORD n = 0;
    while (n < CPlayer2Client::msc_dwNameMax && player.m_wszName[n] != 0) ++n;
    // Six units are still accepted, seven are reported. The count above stops at the array size,
    // so a name without terminator is not overrun.
    if (n > 6) return &player;
  }
  return nullptr;
}

void CVLMClient_Login::SaveServerVersion(DWORD dwVersion, const wchar_t* pszPath) {
  // Binary mode replaces the old file with the bare decimal digits, without a line end. If it
  // cannot be opened, nothing is written and the caller is not told.
  FILE* file = _wfopen(pszPath, L"wb");
  if (file == nullptr) return;
  fprintf(file, "%u", static_cast<unsigned>(dwVersion));
  fclose(file);
}

std::string CVLMClient_Login::DigestOf(const std::wstring& password) { return CVLMClient_PWD2::HashPassword(password); }

void CVLMClient_Login::SetCredentials(const std::wstring& account, const std::wstring& password) {
  // Wiping first matters: assigning a longer value may free the old buffer with its characters
  // still in it.
  ClearSecrets();
  m_Account = account;
  m_PasswordMD5 = DigestOf(password);
  CRXKernel_String::Unicode2Ansi(password.c_str(), m_Password);
}

void CVLMClient_Login::ClearPassword() { Wipe(m_Password); }

void CVLMClient_Login::ClearSecrets() {
  Wipe(m_Password);
  Wipe(m_PasswordMD5);
}

void CVLMClient_Login::ScrambleLogin(CRXNetwork_Parser_Msg* pMsg) {
  // With eight bytes or fewer nothing follows the version, so there is nothing to scramble.
  if (pMsg == nullptr || pMsg->m_wLength <= 8) return;
  BYTE* bytes = reinterpret_cast<BYTE*>(pMsg);
  DWORD version;
  std::memcpy(&version, bytes + 4, 4);
  // The version in bytes 4 to 7 stays readable, so the same key can be computed again to undo the
  // step. Length 100 with version 258 gives 358, or 0x166: byte 8 is XORed with 0x66, byte 9 with
  // 0x01, bytes 10 and 11 with 0, and byte 12 with 0x66 again.
  const DWORD key = pMsg->m_wLength + version;
  for (DWORD i = 8; i < pMsg->m_wLength; ++i) bytes[i] ^= static_cast<BYTE>(key >> (8 * (i % 4)));
}

void CVLMClient_Login::BuildLoginRequest(DWORD dwVersion, CVLMCommon_Msg_C2G_Login& msg) const {
  msg.Fill(dwVersion, m_Account.c_str(), m_PasswordMD5.c_str());
  // Has to come after Fill, since the key uses the version and the fields must already be in
  // place.
  ScrambleLogin(&msg);
}

// ---- the role screen's return, the role-creation scene and renames ----

namespace {

// Game states the rename looks at: the role screen and the world.
constexpr int kStateRoles = 5;
constexpr int kStateWorld = 6;

struct CCreateSlot {
  float fPos[3];
  int nDir;  // degrees
  CVLMClient_Login::CCreateCamera camera;
};

// Pi / 180. The camera angles in the table become radians, so -9 is stored as about -0.157, while
// nDir stays in degrees.
constexpr float kDegree = 0.017453292f;

const CCreateSlot kCreateSlots[CVLMClient_Login::msc_dwCreateSlots] = {
    {{100.8f, 1.55f, 185.6f}, 170, {1.2f, 5.2f, -9.0f * kDegree, 0.0f * kDegree}},
    {{102.0f, 1.65f, 188.3f}, 170, {1.0f, 4.0f, -22.0f * kDegree, 0.5f * kDegree}},
    {{98.5f, 1.65f, 185.0f}, 190, {1.1f, 4.3f, 7.0f * kDegree, 0.0f * kDegree}},
    {{99.8f, 1.65f, 187.0f}, 180, {1.1f, 4.2f, -4.5f * kDegree, 2.5f * kDegree}},
    {{104.5f, 1.5f, 183.8f}, 140, {1.2f, 4.9f, -24.0f * kDegree, 8.5f * kDegree}},
    {{106.4f, 1.62f, 185.3f}, 150, {1.1f, 5.5f, -390.5f * kDegree, 0.0f * kDegree}},
    {{102.5f, 1.65f, 184.5f}, 140, {1.0f, 4.2f, -24.5f * kDegree, 3.0f * kDegree}},
    {{103.7f, 1.65f, 187.8f}, 140, {0.9f, 3.9f, -17.5f * kDegree, 2.0f * kDegree}},
};

}  // namespace

// Prepare takes this array by reference, which before C++17 needs a definition outside the class
// to link.
constexpr float CVLMClient_Login::msc_fCreateModelPos[3];

void CVLMClient_Login::UpdateCurPlayer() {
  CHeroState hero;
  if (!m_fnHeroState || !m_fnHeroState(hero)) return;
  const DWORD now = m_fnNow ? m_fnNow() : static_cast<DWORD>(time(nullptr));
  for (CPlayer2Client& record : m_Players) {
    if (record.m_dwID != hero.dwID) continue;
    // The soul index comes from the server: one outside the three entries names none.
    if (hero.bHasLevel && record.m_byYuanShenIndex < CPlayer2Client::msc_dwYuanShenCount) {
      // Only the level of the soul currently selected in the record is updated; the other entries
      // keep theirs.
      record.m_YuanShen[record.m_byYuanShenIndex].m_wLevel = hero.wLevel;
    }
    record.m_dwLastTime = now;
    // Called last, so the callback receives the record with its new level and time.
    if (m_fnPackSouls) m_fnPackSouls(record);
  }
}

void CVLMClient_Login::BuildCreateScene() {
  // The layout is constant, so it is copied only once; the three vectors run parallel, one entry
  // per slot. The models and bases below are rebuilt on each call.
  if (m_CreatePos.empty()) {
    for (const CCreateSlot& slot : kCreateSlots) {
      m_CreatePos.push_back({slot.fPos[0], slot.fPos[1], slot.fPos[2]});
      m_CreateDir.push_back(slot.nDir);
      m_CreateCamera.push_back(slot.camera);
    }
  }
  // Drops the pointers only; nothing is deleted here.
  m_CreateModels.clear();
  m_CreateBases.clear();
  if (m_pPlayerBases == nullptr) return;
  const CVLMClient_Table_PlayerBaseMgr::ROWS& rows = m_pPlayerBases->Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int key = static_cast<int>(i);
    if (m_pCreateModels != nullptr && rows[i] != nullptr) {
      m_pCreateModels->Request(key, *rows[i]);
      if (CVLMClient_Modal* model = m_pCreateModels->Find(key)) {
        m_pCreateModels->Prepare(model, msc_fCreateModelPos, 0.0f, msc_nCreateModelState);
        // Only models that were found are stored, while m_CreateBases gets an entry for each row,
        // even a null one. For rows A, null, B the bases have three entries and the models at most
        // two, so a model's position is not its row index.
        m_CreateModels.push_back(model);
      }
    }
    m_CreateBases.push_back(rows[i]);
  }
}

bool CVLMClient_Login::IsCreateSceneLoaded() {
  // Without a table or models there is nothing to wait for, so the scene counts as loaded.
  if (m_pPlayerBases == nullptr || m_pCreateModels == nullptr) return true;
  const size_t count = m_pPlayerBases->Rows().size();
  for (size_t i = 0; i < count; ++i) {
    CVLMClient_Modal* model = m_pCreateModels->Find(static_cast<int>(i));
    // A missing model, or one without a main model, is skipped so that it cannot hold up the scene
    // forever. The key is the row index used by BuildCreateScene.
    if (model == nullptr || !m_pCreateModels->HasMainModel(model)) continue;
    if (!m_pCreateModels->IsMainModelLoaded(model) || !m_pCreateModels->ArePartsLoaded(model)) return false;
  }
  return true;
}

void CVLMClient_Login::OnRename(const CRXNetwork_Parser_Msg* pMsg) {
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_PlayerRenamed> msg(pMsg);
  // Without the id and at least one unit of the name there is nothing to rename.
  if (msg.Size() < 10) return;
  // An unset callback gives state 0, so the rename is ignored.
  const int state = m_fnGameState ? m_fnGameState() : 0;
  if (state != kStateRoles && state != kStateWorld) return;
  const DWORD id = msg->m_dwPlayerID;
  // The units that arrived, up to the terminator; a record keeps at most ten.
  const DWORD units = (msg.Size() - 8) / 2;
  std::wstring name;
  // The name starts at byte 8, so a size of 15 gives (15 - 8) / 2 = 3 whole units and the odd byte
  // is dropped. The second bound holds the copy to the record's capacity.
  for (DWORD i = 0; i < units && i < CPlayer2Client::msc_dwNameMax; ++i) {
    const WCHAR c = msg->m_wszName[i];
    if (c == 0) break;
    name.push_back(static_cast<wchar_t>(c));
  }
  // Writes the full array and zeroes the tail, so a shorter name leaves nothing of the old one
  // behind.
  auto rename = [&](CPlayer2Client& record) {
    for (DWORD i = 0; i < CPlayer2Client::msc_dwNameMax; ++i) {
      record.m_wszName[i] = i < name.size() ? static_cast<WCHAR>(name[i]) : 0;
    }
  };
  if (state == kStateRoles) {
    if (m_fnRollingText) m_fnRollingText(2149);
    CPlayer2Client* record = FindPlayer(id);
    if (record == nullptr) return;
    rename(*record);
    // Without this FindRenamePlayer would go on reporting the role.
    record->m_byRename = 0;
    if (m_fnRefreshRoles) m_fnRefreshRoles();
    return;
  }
  const DWORD heroID = m_fnHeroID ? m_fnHeroID() : 0;
  // Id 0 means no hero, so a message carrying id 0 must not match it.
  const bool hero = heroID != 0 && heroID == id;
  if (hero) {
    if (m_fnRollingText) m_fnRollingText(2149);
    if (CPlayer2Client* record = FindPlayer(id)) rename(*record);
  }
  // Runs for every renamed player, not just the hero; the flag tells the callback which case it
  // is.
  if (m_fnRenameInWorld) m_fnRenameInWorld(id, name, hero);
}
