/*
 * Keeps the state of the hero's guild and applies the server's guild messages to it. A handler
 * checks the size, reads its fields from byte 4 on, updates the stored data and then refreshes
 * windows, name boards or notices. Part of the data is held twice, here and in the hero's player
 * fields, and both have to change together. The windows read the lists kept here (members,
 * applications, listed and challenge guilds) and draw nothing of their own. Time-based state needs
 * ProcessCountdown to be called regularly with the elapsed seconds.
 */
#include "VLMClient_Guild.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Guild.h"
#include "VLMClient_GUI_GuildChallenge.h"
#include "VLMClient_GUI_GuildQuery.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MapMgr.h"

namespace {

// The invitation box's answer forgets the invitation.
[[maybe_unused]] const bool kGuildSeamsFilled = (BoxSeams().Guild_ClearInvitation.Fill([] {
  // Both callbacks are registered while statics are initialised, when no hero need exist. The hero
  // is therefore looked up at the time of the call.
  if (CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero()) pGuild->ClearInvitation();
}), BoxSeams().Guild_CooldownCheck.Fill([] {
  if (const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero()) pGuild->CooldownCheck();
}), true);

constexpr DWORD kMemberNameUnits = 10;
constexpr DWORD kApplicationNameUnits = 10;
constexpr DWORD kListedNameUnits = 12;
constexpr DWORD kLeaderNameUnits = 10;
constexpr DWORD kFounderUnits = 10;
constexpr DWORD kTextRoom = 256;  // a name or bulletin at the end of a message
// The least size of one record: time, two name counts of one byte for empty names, two numbers and
// the kind, 15 bytes in all.
constexpr DWORD kChallengeEntryMin = 4 + 1 + 1 + 4 + 4 + 1;

CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }
CVLMClient_Hero* Hero() { return g_Global.m_pHero; }

// The server's last reported time moved on by the seconds elapsed since, for comparison with times
// that came from the server.
DWORD ServerNow() { return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed); }

// The guild timer's and the guild activity's configured durations (seconds).
DWORD TimerDuration() { return CVLMCommon::m_TableConfig.m_dwValue116[0]; }
// Given to the copy record when an activity starts; message 652 brings its own number of seconds
// instead.
DWORD ActivityDuration() { return CVLMCommon::m_TableConfig.m_dwValue116[1]; }

// Client text n in its row's colour, copied to chat; nothing without a row.
void GuildText(DWORD dwTextID) { vlm_plug_text::ShowNotice(dwTextID); }
// Client text n as a format, filled in order (texts escaped by the caller), in its row's
// colour, copied to chat.
void GuildText(DWORD dwTextID, const std::vector<std::wstring>& values) {
  // Looked up directly rather than through ShowNotice, because the values have to be filled in
  // before the text is added.
  const CVLMClient_Table_ShowInfo* pRow = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pRow == nullptr || pRolling == nullptr) return;
  CVLMClient_TextFormat format(pRow->m_wstrText);
  for (const std::wstring& v : values) format % v;
  pRolling->AddText(format.Str(), static_cast<BYTE>(pRow->m_nKind), 1);
}
std::wstring Num(DWORD dw) { return std::to_wstring(dw); }
// A line built from a literal format: colour 0, copied to chat.
void Say(const std::wstring& strText) {
  if (CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) pRolling->AddText(strText, 0, 1);
}

// A member record of 52 bytes from the cursor; false (nothing kept) when it is not whole.
bool ReadMember(CVLMClient_MsgCursor& cur, CVLMClient_Guild::CMember& m) {
  // The fields add up to 28 bytes of numbers, 10 * 2 of name, one of position and three skipped:
  // 52. Comparing the distance read with msc_dwMemberSize catches a change to this list that no
  // longer fits the record.
  const DWORD dwStart = cur.Pos();
  WORD wUnused = 0;
  cur.U32(m.dwID);
  cur.U32(m.dwTypeID);
  cur.U16(m.wLevel);
  cur.U16(wUnused);
  cur.U32(m.dwMapID);
  cur.U32(m.dwOffline);
  cur.U32(m.dwUnused);
  cur.U32(m.dwContribution);
  vlm_plug_text::FixedText(cur, kMemberNameUnits, m.strName, CVLMClient_Guild::msc_dwNameKeep);
  cur.U8(m.byPosition);
  cur.Skip(3);
  return cur.Ok() && cur.Pos() - dwStart == CVLMClient_Guild::msc_dwMemberSize;
}

// A packed name: a u8 count and that many units, at most 11 characters kept.
bool Packed(CVLMClient_MsgCursor& cur, std::wstring& strName) {
  // One unit more than is kept, and zeroed, so the text always ends with a terminator.
  wchar_t units[CVLMClient_Guild::msc_dwPackedKeep + 1] = {};
  // A name that cannot be read becomes empty. Callers that read several names in a row test
  // cur.Ok() at the end instead of each result.
  if (!cur.SText(units, CVLMClient_Guild::msc_dwPackedKeep + 1)) {
    strName.clear();
    return false;
  }
  strName = units;
  return true;
}

// Takes the text that fills the rest of a message from dwAt on; such text has no count in front.
std::wstring Tail(const CRXNetwork_Parser_Msg* pMsg, DWORD dwAt, DWORD dwRoom = kTextRoom) {
  CVLMClient_MsgCursor cur(pMsg, dwAt);
  return vlm_plug_text::TailText(cur, dwRoom, dwRoom);
}

void RefreshBoard(CVLMClient_Player* pActor) {
  if (pActor != nullptr) pActor->m_Board.Refresh();
}

CVLMClient_Player* Actor(DWORD dwID) {
  CVLMClient_Hero* pHero = Hero();
  // The hero is compared first, so this works whether or not the hero is in m_Players as well.
  // Callers compare the result with Hero() to tell the two cases apart.
  if (pHero != nullptr && pHero->m_dwID == dwID) return pHero;
  return g_Global.m_Players.Find(dwID);
}

}  // namespace

CVLMClient_Guild::CVLMClient_Guild() {
  // By their use below, m_byOwner0 is the guild level, m_dwOwner0[1] the activity, m_dwOwner1 the
  // leader's id, m_dwOwner2 the creation time and m_dwOwner3 the timer.
  m_dwID = 0;
  m_byOwner0 = 0;
  m_dwOwner0[0] = m_dwOwner0[1] = 0;
  m_dwOwner1 = m_dwOwner2 = m_dwOwner3 = m_dwOwner4 = 0;
  m_byOwner1 = 0;
}

// The guild object is part of the hero, so the pointer is good just as long as the hero lives and
// should be fetched anew for each use.
CVLMClient_Guild* CVLMClient_Guild::OfHero() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Guild : nullptr; }

// ---- queries ----

DWORD CVLMClient_Guild::GetGuildID() const { return Hero() != nullptr ? Hero()->m_dwGuildID : 0; }

// A position without a guild is stale, so it reads as 0.
BYTE CVLMClient_Guild::GetPosition() const {
  return Hero() != nullptr && Hero()->m_dwGuildID != 0 ? Hero()->m_byGuildPosition : 0;
}

const CVLMClient_Guild::CMember* CVLMClient_Guild::GetMember(DWORD dwID) const {
  auto it = m_mapMembers.find(dwID);
  return it != m_mapMembers.end() ? &it->second : nullptr;
}

// dwOffline is 0 for a member who is online; message 551 sets it and 624 resets it.
DWORD CVLMClient_Guild::CountOnline() const {
  DWORD n = 0;
  for (const auto& entry : m_mapMembers)
    if (entry.second.dwOffline == 0) ++n;
  return n;
}

DWORD CVLMClient_Guild::GetMaxMembers() const {
  // The configuration holds the limit by guild level (levels 0 to G); a limit by the leader's
  // level has no table of its own, so the same table is read at the leader's level. A leader
  // level beyond the table sets no limit of its own (a leader of level 30 over a table of two
  // guild levels would otherwise leave room for nobody): the guild level's limit holds alone.
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  const BYTE byLevel = Hero() != nullptr ? Hero()->m_byGuildLevel : m_byOwner0;
  const DWORD dwTable = sizeof config.m_dwFactionMemberMax / sizeof config.m_dwFactionMemberMax[0];
  // A level has to fit both the array and the configured highest level, since the array may have
  // more places than levels in use.
  const auto inTable = [&](DWORD dwLevel) { return dwLevel < dwTable && dwLevel <= config.m_dwFactionLevel; };
  const DWORD dwByGuild = inTable(byLevel) ? config.m_dwFactionMemberMax[byLevel] : 0;
  const CMember* pLeader = GetMember(m_dwOwner1);
  if (pLeader == nullptr || !inTable(pLeader->wLevel)) return dwByGuild;
  // The lower limit holds: if the table gives 40 for the guild's level and 30 for the leader's,
  // the guild has room for 30.
  return std::min(config.m_dwFactionMemberMax[pLeader->wLevel], dwByGuild);
}

DWORD CVLMClient_Guild::GetGuildGrade(const std::wstring& strName) const {
  // Ranks are matched by name because OnRanked brings names and no ids. A guild outside the first
  // three has grade 1.
  if (strName == m_strRanked[0]) return 3;
  if (strName == m_strRanked[1] || strName == m_strRanked[2]) return 2;
  return 1;
}

std::wstring CVLMClient_Guild::GetTerritoryLevelText(DWORD dwGrade) {
  return dwGrade == 3 ? L"三级" : dwGrade == 2 ? L"二级" : L"一级";
}

std::wstring CVLMClient_Guild::GetPositionText(BYTE byPosition, bool bFull) {
  const auto e = static_cast<E_FACTION_POSITION>(byPosition);
  return bFull ? GetPositionStr(e) : Get0PositionStr(e);
}

const CVLMClient_Guild::CApplication* CVLMClient_Guild::GetApplication(DWORD dwID) const {
  for (const CApplication& a : m_vecApplications)
    if (a.dwID == dwID) return &a;
  return nullptr;
}

const CVLMClient_Guild::CApplication* CVLMClient_Guild::GetApplicant(DWORD dwIndex) const {
  // Null past the end, so a caller can pass a row number without knowing how many applications
  // there are.
  return dwIndex < m_vecApplications.size() ? &m_vecApplications[dwIndex] : nullptr;
}

// The pointer leads into the vector, so it must not be kept over a call that adds to or clears
// m_vecListed.
CVLMClient_Guild::CListedGuild* CVLMClient_Guild::FindListedGuild(DWORD dwID) {
  for (CListedGuild& g : m_vecListed)
    if (g.dwID == dwID) return &g;
  return nullptr;
}

bool CVLMClient_Guild::UpdateListedGuild(DWORD dwID, BYTE byLevel, DWORD dwValueA, DWORD dwActivity, DWORD dwCreated,
                                         DWORD dwTimer, const std::wstring& strFounder, const std::wstring& strBulletin) {
  CListedGuild* pListed = FindListedGuild(dwID);
  // False tells OnGuildInfo that the guild is not listed, and it then leaves the window alone.
  if (pListed == nullptr) return false;
  pListed->byLevel = byLevel;
  pListed->dwValueA = dwValueA;
  pListed->dwActivity = dwActivity;
  pListed->dwCreated = dwCreated;
  pListed->dwTimer = dwTimer;
  pListed->strFounder = strFounder;
  pListed->strBulletin = strBulletin;
  return true;
}

void CVLMClient_Guild::CopyOwnInfoToListed(DWORD dwIndex) {
  if (dwIndex >= m_vecListed.size()) return;
  CListedGuild& g = m_vecListed[dwIndex];
  // The guild list window treats a creation time of 0 as details still missing, so copying this
  // value is what keeps it from querying the server.
  g.dwCreated = m_dwOwner2;
  g.strFounder = m_wstrCreatePlayerName;
  g.strBulletin = m_wstrBulletin;
  g.dwValueA = m_dwOwner0[0];
  g.dwActivity = m_dwOwner0[1];
  // Emptied first because the same entry can be filled again at each selection, which would
  // otherwise double the allies.
  g.vecAllies.clear();
  for (const auto& ally : m_mapAllies) g.vecAllies.push_back(ally.second);
}

DWORD CVLMClient_Guild::CountGuildMatesNear(float fRange) const {
  const CVLMClient_Hero* pHero = Hero();
  if (pHero == nullptr || pHero->m_dwGuildID == 0) return 0;
  const D3DXVECTOR3& me = pHero->GetPos();
  DWORD n = 0;
  for (const auto& entry : g_Global.m_Players) {
    const CVLMClient_Player* p = entry.second;
    // The hero can be among the players and would be at distance 0, so he is skipped.
    if (p == nullptr || p == pHero || p->m_dwGuildID != pHero->m_dwGuildID) continue;
    const float dx = p->GetPos().x - me.x, dz = p->GetPos().z - me.z;
    // Distance on the ground plane, height left out, and the range itself is outside: with dx 3
    // and dz 4 the distance is 5, which does not count for a range of 5.
    if (std::sqrt(dx * dx + dz * dz) < fRange) ++n;
  }
  return n;
}

// With bTell the reason is shown as a notice, otherwise the test is silent. Having a guild is
// tested first, so its text wins when the level is too low as well.
bool CVLMClient_Guild::CanJoinGuild(bool bTell) const {
  if (GetGuildID() != 0) {
    if (bTell) GuildText(3403);
    return false;
  }
  const WORD wMin = CVLMCommon::m_TableConfig.m_wFactionJoinLevel;
  if (Hero() == nullptr || Hero()->m_wLevel < wMin) {
    if (bTell) GuildText(3409, {Num(wMin)});
    return false;
  }
  return true;
}

bool CVLMClient_Guild::HeroLeads() const {
  // Compares with the leader id taken from the member list or an appointment, not with the hero's
  // own position value.
  return Hero() != nullptr && GetGuildID() != 0 && m_dwOwner1 == Hero()->m_dwID;
}

// ---- changes ----

void CVLMClient_Guild::RefreshMembers() const {
  if (CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild) pWnd->RefreshMembers();
}
void CVLMClient_Guild::RefreshInfo() const {
  if (CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild) pWnd->RefreshInfo();
}
void CVLMClient_Guild::RefreshIcon(DWORD dwIcon) const {
  CVLMClient_GUI_Tip* pTip = Chain().m_pTip;
  // Any other icon returns here. The tip is shown or hidden by m_nSummonCountdown, so callers have
  // to set the countdown before they call.
  if (pTip == nullptr || dwIcon != msc_dwSummonIcon) return;
  if (m_nSummonCountdown >= 0) {
    pTip->ShowGuildTip();
  } else {
    pTip->HideGuildTip();
  }
}
void CVLMClient_Guild::RefreshSkills() const {
  if (CVLMClient_GUI_Skill* pSkill = Chain().m_SkillHelper.m_pSkill) pSkill->RefreshFactionSkills();
}

void CVLMClient_Guild::SetActorGuild(CVLMClient_Player* pActor, DWORD dwGuildID, BYTE byPosition, BYTE byLevel,
                                     const std::wstring& strName) const {
  // A null actor is accepted, so callers can pass a lookup result directly. Just the fields change
  // here; redrawing the name board is left to the caller.
  if (pActor == nullptr) return;
  pActor->m_dwGuildID = dwGuildID;
  pActor->m_byGuildPosition = byPosition;
  pActor->m_byGuildLevel = byLevel;
  pActor->m_strGuildName = strName;
}

void CVLMClient_Guild::ClearInvitation() {
  m_strInviteGuild.clear();
  // The inviter and the guild name form one invitation and are dropped together.
  m_dwInviterID = 0;
  RefreshIcon(msc_dwInviteIcon);
}

void CVLMClient_Guild::SortMembers() {
  // m_vecOrder holds ids and is rebuilt from the map. It has to be rebuilt after a member is added
  // or removed and after a sort key changes, or the displayed order goes stale.
  m_vecOrder.clear();
  for (const auto& entry : m_mapMembers) m_vecOrder.push_back(entry.first);
  std::sort(m_vecOrder.begin(), m_vecOrder.end(), [this](DWORD a, DWORD b) {
    const CMember& x = m_mapMembers.at(a);
    const CMember& y = m_mapMembers.at(b);
    const bool bOnX = x.dwOffline == 0, bOnY = y.dwOffline == 0;
    // Online members come first, then the smaller position value, which is the higher rank, then
    // the larger contribution. An online member of low rank therefore stands above an offline
    // leader.
    if (bOnX != bOnY) return bOnX;
    if (x.byPosition != y.byPosition) return x.byPosition < y.byPosition;
    return x.dwContribution > y.dwContribution;
  });
}

void CVLMClient_Guild::ProcessCountdown(double dSeconds) {
  // -1 means that no summons is running. 0 is still running, with its last second to go.
  if (m_nSummonCountdown == -1) return;
  // Zero, negative and non-finite steps are ignored, since a single NaN would spoil the sum for
  // good.
  if (std::isfinite(dSeconds) && dSeconds > 0.0) m_dSummonTime += dSeconds;
  if (m_dSummonTime <= 1.0) return;
  // A countdown of 2 goes 2, 1, 0 and then -1, which takes the tip away, so it lasts one step
  // longer than its number.
  if (m_nSummonCountdown > 0) {
    --m_nSummonCountdown;
  } else {
    m_nSummonCountdown = -1;
    RefreshIcon(msc_dwSummonIcon);
  }
  // Reset, not reduced by one, so a long frame of 3.5 seconds counts as a single step and the
  // remainder is dropped.
  m_dSummonTime = 0.0;
}

// Replaces a member with the same id, so a repeated record updates it instead of adding a second
// one. Sorting is left to the caller, who may add many at once.
void CVLMClient_Guild::PutMember(const CMember& member) { m_mapMembers[member.dwID] = member; }

// Builds the state of a newly founded guild from the hero alone. It copies the guild's id, level
// and name from the hero, so OnActorJoined has to call SetActorGuild before it.
void CVLMClient_Guild::AddSelfAsLeader() {
  CVLMClient_Hero* pHero = Hero();
  if (pHero == nullptr) return;
  CMember m;
  m.dwID = pHero->m_dwID;
  m.dwTypeID = pHero->GetTypeID();
  m.wLevel = pHero->m_wLevel;
  m.dwMapID = g_Global.m_Map.m_dwMapTypeID;
  m.strName = pHero->m_strName.substr(0, msc_dwNameKeep);
  m.byPosition = EFP_ZUZHANG;
  PutMember(m);
  SortMembers();
  m_dwOwner1 = pHero->m_dwID;
  // The founding time is taken from the client's view of the server clock until a guild info
  // message replaces it.
  m_dwOwner2 = ServerNow();
  m_wstrCreatePlayerName = pHero->m_strName;
  m_dwID = pHero->m_dwGuildID;
  m_byOwner0 = pHero->m_byGuildLevel;
  m_wstrName = pHero->m_strGuildName;
  m_wstrBulletin.clear();
  RefreshMembers();
  RefreshIcon(msc_dwGuildIcon);
}

void CVLMClient_Guild::ClearActivity() {
  m_strActivityName.clear();
  m_dwActivityID = 0;
  m_dwActivityCounter[0] = m_dwActivityCounter[1] = 0;
  // The copy record holds the activity's remaining time, so it has to go together with the name
  // and counters.
  g_Global.m_HeroCopyInfo.m_mapRecords.erase(msc_dwActivity);
}

// Run when the hero leaves or is expelled. It invalidates iterators and pointers into the member
// and ally maps, so callers take what they need for their notice beforehand.
void CVLMClient_Guild::Clear() {
  m_mapMembers.clear();
  m_vecApplications.clear();
  m_vecOrder.clear();
  m_mapAllies.clear();
  m_dwOwner3 = 0;
  m_dwDissolveRequestTime = 0;
  if (CVLMClient_Hero* pHero = Hero()) {
    // These are the hero's own attributes 0 and 1, not the guild's.
    pHero->Set_Attr(0, 0);
    pHero->Set_Attr(1, 0);
  }
  ClearActivity();
  if (CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild) pWnd->Show(0);
}

// The answer given without asking the player, used by OnLockPrompt when the item lock guard
// refuses.
void CVLMClient_Guild::SendLockReply() {
  CVLMCommon_Msg_CG_GuildLockReply msg;
  vlm_request::SendBuilt(&msg);
}

// ---- own guild data ----

void CVLMClient_Guild::OnGuildInfo(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0, dwValueA = 0, dwActivity = 0, dwCreated = 0, dwTimer = 0;
  BYTE byLevel = 0;
  std::wstring strFounder;
  DWORD dwAttr[msc_dwAttrCount] = {};
  cur.U32(dwID);
  cur.U8(byLevel);
  cur.U32(dwValueA);
  cur.U32(dwActivity);
  cur.U32(dwCreated);
  cur.U32(dwTimer);
  vlm_plug_text::FixedText(cur, kFounderUnits, strFounder, kFounderUnits);
  for (DWORD& a : dwAttr) cur.U32(a);
  // Everything of fixed size is read into locals first, so a short message changes nothing. The
  // bulletin takes the rest and is read after this check.
  if (!cur.Ok()) return;
  const std::wstring strBulletin = vlm_plug_text::TailText(cur, kTextRoom, kTextRoom);
  // The same message serves two purposes: the own guild updates the state here, and another guild
  // updates its entry in the guild list further down.
  if (dwID != 0 && dwID == GetGuildID()) {
    m_dwID = dwID;
    m_byOwner0 = byLevel;
    m_dwOwner0[0] = dwValueA;
    m_dwOwner0[1] = dwActivity;
    m_dwOwner2 = dwCreated;
    m_dwOwner3 = dwTimer;
    m_dwDissolveRequestTime = dwTimer;
    m_wstrCreatePlayerName = strFounder;
    m_wstrBulletin = strBulletin;
    // GetGuildID gave a nonzero id, which it does only with a hero present, so no null test is
    // needed.
    Hero()->m_byGuildLevel = byLevel;
    g_Global.RefreshPlayerBoards();
    g_Global.m_Buffer.RefreshBuffMarks();
    if (dwTimer != 0 && static_cast<unsigned long long>(ServerNow()) <
                            static_cast<unsigned long long>(dwTimer) + TimerDuration())
      g_Global.m_SpecialTask.ShowHint(msc_nHint, -1, Chain().m_pBase);
    // The attributes have to be in place before the skill window is refreshed from them.
    Load_Attr(dwAttr);
    RefreshSkills();
    if (dwTimer != 0) g_Global.m_SpecialTask.ShowHint(msc_nHint, -1, Chain().m_pBase);
    RefreshInfo();
    return;
  }
  if (!UpdateListedGuild(dwID, byLevel, dwValueA, dwActivity, dwCreated, dwTimer, strFounder, strBulletin)) return;
  if (CVLMClient_GUI_GuildQuery* pWnd = Chain().m_pGuildQuery) pWnd->ShowSelectedDetails();
}

void CVLMClient_Guild::OnHeroGuild(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byLevel = 0, byPosition = 0;
  cur.U32(dwID);
  cur.U8(byLevel);
  cur.U8(byPosition);
  if (!cur.Ok()) return;
  const std::wstring strName = vlm_plug_text::TailText(cur, kTextRoom, kTextRoom);
  // The id on the hero decides what GetGuildID returns, so later messages for the own guild are
  // recognised by this value.
  SetActorGuild(Hero(), dwID, byPosition, byLevel, strName);
  m_dwID = dwID;
  m_byOwner0 = byLevel;
  m_wstrName = strName;
}

void CVLMClient_Guild::OnValue(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dw = MsgU32At(pMsg, 4);
  // Message 397 carries the first value; the other message sharing this handler carries the
  // activity.
  if (pMsg->m_wType == 397)
    m_dwOwner0[0] = dw;
  else
    m_dwOwner0[1] = dw;
  RefreshInfo();
}

void CVLMClient_Guild::OnText(const CRXNetwork_Parser_Msg* pMsg) {
  const std::wstring strText = Tail(pMsg, 4);
  // Message 29 carries the bulletin. The other message carries the founder's name, which is
  // dropped while the hero has no guild.
  if (pMsg->m_wType == 29) {
    m_wstrBulletin = strText;
  } else {
    if (GetGuildID() == 0) return;
    m_wstrCreatePlayerName = strText;
  }
  RefreshInfo();
}

void CVLMClient_Guild::OnLevel(const CRXNetwork_Parser_Msg* pMsg) {
  // Nine bytes: the 4-byte header, the id and one byte of level.
  if (MsgSize(pMsg) < 9) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  const BYTE byLevel = MsgU8At(pMsg, 8);
  // The test for 0 matters because a hero without a guild also has id 0 and would otherwise match.
  if (dwID == 0 || dwID != GetGuildID()) return;
  m_byOwner0 = byLevel;
  Hero()->m_byGuildLevel = byLevel;
  GuildText(3439, {Num(byLevel)});
  RefreshMembers();
}

void CVLMClient_Guild::OnRename(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  const std::wstring strName = Tail(pMsg, 8);
  // Id 0 stands for players without a guild, and all of them would get the name.
  if (dwID == 0) return;
  CVLMClient_Hero* pHero = Hero();
  // The own guild needs more than the board: the window and its buttons are brought up to date and
  // a notice is shown.
  if (dwID == GetGuildID()) {
    pHero->m_strGuildName = strName;
    m_wstrName = strName;
    RefreshBoard(pHero);
    RefreshInfo();
    if (CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild) pWnd->UpdateButtons();
    GuildText(2152);
  }
  for (auto& entry : g_Global.m_Players) {
    CVLMClient_Player* p = entry.second;
    // The hero was handled above, so he is skipped if he is in the player table too.
    if (p == nullptr || p == pHero || p->m_dwGuildID != dwID) continue;
    p->m_strGuildName = strName;
    RefreshBoard(p);
  }
}

void CVLMClient_Guild::OnAttribute(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 13) return;
  const DWORD dwMember = MsgU32At(pMsg, 4);
  const BYTE byIndex = MsgU8At(pMsg, 8);
  const DWORD dwAmount = MsgU32At(pMsg, 9);
  // Six attributes: an index past them drops the message.
  if (byIndex >= msc_dwAttrCount) return;
  // Message 284 takes away, the other one adds. The amount first passes through CanDec_Attr or
  // CanInc_Attr, and their result is what is applied.
  if (pMsg->m_wType == 284) {
    Set_Attr(byIndex, Get_Attr(byIndex) - CanDec_Attr(byIndex, dwAmount));
  } else {
    // Attribute 0 is also credited to the member who contributed it. This happens with the full
    // amount, not with the part that CanInc_Attr admits.
    if (byIndex == 0) {
      auto it = m_mapMembers.find(dwMember);
      if (it != m_mapMembers.end()) {
        DWORD& c = it->second.dwContribution;
        // Stops at the largest value instead of wrapping: with c at 0xFFFFFFF0, adding 0x20
        // exceeds the 0x0F left and gives 0xFFFFFFFF.
        c = dwAmount > 0xFFFFFFFFu - c ? 0xFFFFFFFFu : c + dwAmount;
        SortMembers();
      }
    }
    Set_Attr(byIndex, Get_Attr(byIndex) + CanInc_Attr(byIndex, dwAmount));
  }
  RefreshMembers();
  RefreshSkills();
}

void CVLMClient_Guild::OnSkillResult(const CRXNetwork_Parser_Msg* pMsg) {
  const bool b282 = pMsg->m_wType == 282;
  // The code stands at byte 5 in message 282 and at byte 6 in the other. Code 2 gives text 21112
  // for the first and 21102 for the second.
  const DWORD dwAt = b282 ? 5 : 6;
  if (MsgSize(pMsg) < dwAt + 1) return;
  const BYTE byCode = MsgU8At(pMsg, dwAt);
  const std::wstring strText = vlm_plug_text::QueryText((b282 ? 21110u : 21100u) + byCode);
  // Green for code 0, red for the others. A code without a text shows nothing, but the skills are
  // still refreshed.
  if (!strText.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(strText, byCode == 0 ? L"ff00ff00" : L"ffff0000");
  RefreshSkills();
}

void CVLMClient_Guild::OnTimer(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  m_dwOwner3 = MsgU32At(pMsg, 4);
  // GetDissolveStage reads this copy, so both have to follow the message.
  m_dwDissolveRequestTime = m_dwOwner3;
  CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild;
  // A visible window is redrawn on its current tab; a hidden one is left alone.
  if (pWnd != nullptr && pWnd->IsShow()) pWnd->SwitchTab();
  // A nonzero time starts the dissolution and shows the hint, 0 cancels it. Just the leader gets
  // the notice.
  if (m_dwOwner3 != 0) {
    g_Global.m_SpecialTask.ShowHint(msc_nHint, -1, Chain().m_pBase);
    if (HeroLeads()) GuildText(3483);
  } else {
    g_Global.m_SpecialTask.HideHint(msc_nHint);
    if (HeroLeads()) GuildText(3484);
  }
}

// ---- members ----

void CVLMClient_Guild::OnMembers(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount)) return;
  // Members are merged into the map, since a guild may come in several messages. The first broken
  // record ends the loop, and those read before it stay.
  for (BYTE i = 0; i < byCount; ++i) {
    CMember m;
    if (!ReadMember(cur, m)) break;
    // The leader's id has no field of its own in this message; it follows from the member with the
    // leader's position.
    if (m.byPosition == EFP_ZUZHANG) m_dwOwner1 = m.dwID;
    PutMember(m);
  }
  SortMembers();
  RefreshMembers();
  RefreshIcon(msc_dwGuildIcon);
}

void CVLMClient_Guild::OnMemberAdded(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  CMember m;
  if (!ReadMember(cur, m)) return;
  PutMember(m);
  SortMembers();
  RefreshMembers();
  GuildText(3438, {m.strName});
}

void CVLMClient_Guild::OnMemberChange(const CRXNetwork_Parser_Msg* pMsg) {
  const WORD wType = pMsg->m_wType;
  // Message 624 has just the id (8 bytes), 567 adds a 16-bit level (10), and 551 and 632 add a
  // 32-bit value (12).
  const DWORD dwNeed = wType == 624 ? 8 : wType == 567 ? 10 : 12;
  if (MsgSize(pMsg) < dwNeed) return;
  auto it = m_mapMembers.find(MsgU32At(pMsg, 4));
  if (it == m_mapMembers.end()) return;
  CMember& m = it->second;
  switch (wType) {
    // Being online is a sort key, so this change and the next one sort again. Level and map are
    // not, so they leave the order alone.
    case 551: m.dwOffline = MsgU32At(pMsg, 8); SortMembers(); break;
    case 624: m.dwOffline = 0; SortMembers(); break;
    case 567: m.wLevel = MsgU16At(pMsg, 8); break;
    default: m.dwMapID = MsgU32At(pMsg, 8); break;  // 632
  }
  RefreshMembers();
}

void CVLMClient_Guild::OnAppoint(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 9) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  const BYTE byPosition = MsgU8At(pMsg, 8);
  auto it = m_mapMembers.find(dwID);
  if (it != m_mapMembers.end() && it->second.byPosition != byPosition) {
    CMember& m = it->second;
    // Smaller values are higher ranks: from 2 to 4 is worded as a demotion, from 4 to 2 as an
    // appointment. The old position is needed for this, so it is overwritten afterwards.
    const wchar_t* pszFormat = m.byPosition < byPosition ? L"%s被降职为%s" : L"%s被任命为%s";
    Say((CVLMClient_TextFormat(pszFormat) % m.strName % GetPositionStr(static_cast<E_FACTION_POSITION>(byPosition)))
            .Str());
    if (byPosition == EFP_ZUZHANG) m_dwOwner1 = dwID;
    m.byPosition = byPosition;
    SortMembers();
  }
  // Done even when the member is not in the map or already has the position, since the player in
  // view keeps its own copy.
  if (CVLMClient_Player* pActor = Actor(dwID)) {
    pActor->m_byGuildPosition = byPosition;
    RefreshBoard(pActor);
  }
  RefreshMembers();
  RefreshIcon(msc_dwGuildIcon);
}

void CVLMClient_Guild::OnMemberGone(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  const bool bExpelled = pMsg->m_wType == 40;
  CVLMClient_Hero* pHero = Hero();
  auto it = m_mapMembers.find(dwID);
  if (it != m_mapMembers.end()) {
    const std::wstring strGuild = pHero->m_strGuildName;
    if (dwID == pHero->m_dwID) {
      // Clear empties the member map, so the iterator is dead from here on. The guild name was
      // copied before for the notice.
      Clear();
      if (bExpelled)
        GuildText(3416, {strGuild});
      else
        GuildText(3418);
    } else {
      // The notice has to come before the erase, because the member's name is read from the entry
      // that is removed.
      GuildText(bExpelled ? 3414 : 3417, {it->second.strName, strGuild});
      m_mapMembers.erase(it);
      SortMembers();
      RefreshMembers();
    }
  }
  if (CVLMClient_Player* pActor = Actor(dwID)) {
    SetActorGuild(pActor, 0, 0, pActor->m_byGuildLevel, L"");
    // Losing the guild changes how the hero stands to other players, so their boards are refreshed
    // too; for somebody else one board is enough.
    if (pActor == pHero)
      g_Global.RefreshPlayerBoards();
    else
      RefreshBoard(pActor);
  }
  g_Global.m_Buffer.RefreshBuffMarks();
  RefreshIcon(msc_dwGuildIcon);
}

void CVLMClient_Guild::OnActorLeft(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  CVLMClient_Player* pActor = Actor(dwID);
  // The null test is needed because without a hero both sides could be null and compare equal.
  const bool bHero = pActor != nullptr && pActor == Hero();
  if (bHero) {
    // The hero's departure drops the whole guild state. For other players just their own fields
    // and board change.
    Clear();
    GuildText(3421);
  }
  if (pActor != nullptr) {
    pActor->m_dwGuildID = 0;
    pActor->m_byGuildPosition = 0;
    pActor->m_byGuildLevel = 0;
    if (bHero)
      g_Global.RefreshPlayerBoards();
    else
      RefreshBoard(pActor);
  }
  g_Global.m_Buffer.RefreshBuffMarks();
  RefreshIcon(msc_dwGuildIcon);
}

void CVLMClient_Guild::OnActorJoined(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwActor = 0, dwGuild = 0;
  BYTE byLevel = 0;
  cur.U32(dwActor);
  cur.U32(dwGuild);
  cur.U8(byLevel);
  if (!cur.Ok()) return;
  const std::wstring strName = vlm_plug_text::TailText(cur, kTextRoom, kTextRoom);
  const bool bFounded = pMsg->m_wType == 715;
  CVLMClient_Player* pActor = Actor(dwActor);
  if (pActor == nullptr) return;
  // Message 715 reports a founding and gives the leader's position; any other joining gives that
  // of a plain member.
  SetActorGuild(pActor, dwGuild, bFounded ? EFP_ZUZHANG : EFP_ZUYUAN, byLevel, strName);
  if (pActor == Hero()) {
    // The guild object and the hero now carry the same id, level and name. AddSelfAsLeader copies
    // them from the hero and depends on SetActorGuild having run above.
    m_dwID = dwGuild;
    m_byOwner0 = byLevel;
    m_wstrName = strName;
    g_Global.RefreshPlayerBoards();
    if (bFounded) {
      AddSelfAsLeader();
      GuildText(3420, {strName});
    } else {
      // A hero who joins gets no member list here; it arrives through OnMembers.
      GuildText(3437, {strName});
    }
  } else {
    RefreshBoard(pActor);
  }
}

// ---- applications, invitations ----

void CVLMClient_Guild::OnApplications(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount)) return;
  for (BYTE i = 0; i < byCount; ++i) {
    CApplication a;
    cur.U32(a.dwID);
    for (DWORD& v : a.dwValue) cur.U32(v);
    vlm_plug_text::FixedText(cur, kApplicationNameUnits, a.strName, msc_dwNameKeep);
    if (!cur.Ok()) break;
    // Appended to what is there, so several messages build up one list.
    m_vecApplications.push_back(a);
  }
  CVLMClient_GUI_Guild* pWnd = Chain().m_pGuild;
  // The flag tells the base window whether the guild window is open at the moment the button
  // starts flashing.
  if (CVLMClient_GUI_Base* pBase = Chain().m_pBase) pBase->FlashButton(20, pWnd != nullptr && pWnd->IsShow() ? 1 : 0);
  m_bButtonFlashing = true;
  RefreshMembers();
}

void CVLMClient_Guild::OnApplicationGone(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  // Removes all entries with this id, so an applicant listed twice disappears completely.
  m_vecApplications.erase(std::remove_if(m_vecApplications.begin(), m_vecApplications.end(),
                                         [dwID](const CApplication& a) { return a.dwID == dwID; }),
                          m_vecApplications.end());
  RefreshMembers();
}

void CVLMClient_Guild::OnApplicationAnswer(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 9) return;
  const CApplication* pApp = GetApplication(MsgU32At(pMsg, 4));
  const BYTE byCode = MsgU8At(pMsg, 8);
  // The message has just an id, so the name comes from the stored application. The answer must
  // therefore arrive before OnApplicationGone removes it.
  if (pApp == nullptr) return;
  const std::wstring strName = pApp->strName;
  switch (byCode) {
    case 1: GuildText(3410, {strName}); break;
    case 2: GuildText(3411, {strName, L"家族"}); break;
    case 3: GuildText(3433, {strName}); break;
    default: break;
  }
}

void CVLMClient_Guild::OnInvite(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  // A new invitation replaces the one before; there is room for one at a time.
  m_dwInviterID = MsgU32At(pMsg, 4);
  m_strInviteGuild = Tail(pMsg, 8);
  RefreshIcon(msc_dwInviteIcon);
}

void CVLMClient_Guild::OnInviteWithdrawn(const CRXNetwork_Parser_Msg*) {
  g_Global.m_HeroCopyInfo.m_mapRecords.erase(msc_dwActivity);
  ClearInvitation();
  GuildText(3467);
}

// ---- allies, ranking, summons, markers ----

void CVLMClient_Guild::OnAlly(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  // Adds the ally or overwrites its name if the id is already known.
  m_mapAllies[MsgU32At(pMsg, 4)] = Tail(pMsg, 8);
  RefreshMembers();
  g_Global.RefreshPlayerBoards();
}

void CVLMClient_Guild::OnAllyEnded(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  const DWORD dwID = MsgU32At(pMsg, 4);
  auto it = m_mapAllies.find(dwID);
  // The own id means that all alliances have ended; any other id ends just that one.
  if (dwID != 0 && dwID == GetGuildID()) {
    m_mapAllies.clear();
    GuildText(3440);
  } else if (it != m_mapAllies.end()) {
    // The name is read from the entry before it is erased.
    GuildText(3441, {it->second});
    m_mapAllies.erase(it);
  }
  RefreshMembers();
  g_Global.RefreshPlayerBoards();
}

void CVLMClient_Guild::OnRanked(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  std::wstring names[3];
  for (std::wstring& n : names) Packed(cur, n);
  // The names go to locals first, so a broken message leaves the old ranking whole instead of
  // mixing two.
  if (!cur.Ok()) return;
  for (int i = 0; i < 3; ++i) m_strRanked[i] = names[i];
  g_Global.RefreshPlayerBoards();
}

void CVLMClient_Guild::OnTerritory(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  std::wstring a, b, c, d;
  Packed(cur, a);
  Packed(cur, b);
  Packed(cur, c);
  Packed(cur, d);
  if (!cur.Ok()) return;
  const std::wstring strPair = vlm_plug_text::QueryText(3479);
  std::wstring strLines;
  // The four names form two pairs, the first with the third and the second with the fourth. A pair
  // whose first name is empty gets no line.
  if (!a.empty()) strLines += (CVLMClient_TextFormat(strPair) % a % c).Str();
  if (!b.empty()) strLines += (CVLMClient_TextFormat(strPair) % b % d).Str();
  m_strTerritoryText = CVLMClient_TextFormat::Fill(vlm_plug_text::QueryText(3480), strLines);
  if (CVLMClient_GUI_NpcDlg* pDlg = Chain().m_pNpcDlg) pDlg->ShowText(m_strTerritoryText);
}

void CVLMClient_Guild::OnSummons(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 13) return;
  const DWORD dwMap = MsgU32At(pMsg, 4);
  const WORD wX = MsgU16At(pMsg, 8), wZ = MsgU16At(pMsg, 10);
  // Set before RefreshIcon, which shows the tip because the countdown is now 0 or more. The part
  // of a second collected so far is reset, so the first step has its full length.
  m_nSummonCountdown = MsgU8At(pMsg, 12);
  m_dSummonTime = 0.0;
  const CVLMCommon_Table_Map* pMap = CVLMCommon::m_TableMapMgr.Query(dwMap);
  // An unknown map gives an empty name, and the coordinates are still shown.
  m_strSummonText = (CVLMClient_TextFormat(vlm_plug_text::QueryText(3446)) % (pMap != nullptr ? pMap->m_wstrName : L"") %
                     static_cast<DWORD>(wX) % static_cast<DWORD>(wZ))
                        .Str();
  RefreshIcon(msc_dwSummonIcon);
}

void CVLMClient_Guild::OnMarker(const CRXNetwork_Parser_Msg* pMsg) {
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 12)) return;
  m_dwMarkerMap = f.U32(4);
  // The coordinates are floats in the raw bytes; copying the bits avoids a conversion from integer
  // and any demand on alignment.
  std::memcpy(&m_fMarkerX, f.At(8), 4);
  std::memcpy(&m_fMarkerZ, f.At(12), 4);
  // The marker is the own guild's escort cart of the mini map and the radar.
  if (CVLMClient_GUI_MiniMap* mini = Chain().m_pMiniMap) mini->SetOwnCart(m_dwMarkerMap, m_fMarkerX, m_fMarkerZ);
}

// ---- the guild list and the challenges ----

void CVLMClient_Guild::OnListOpen(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 5) return;
  const BYTE byFlag = MsgU8At(pMsg, 4);
  if (CVLMClient_GUI_GuildQuery* pWnd = Chain().m_pGuildQuery)
    pWnd->ShowList(true, false, byFlag != 0);
  else
    m_vecListed.clear();
}

void CVLMClient_Guild::OnListClose(const CRXNetwork_Parser_Msg*) {
  // Notifying is off because the server itself closed the list.
  if (CVLMClient_GUI_GuildQuery* pWnd = Chain().m_pGuildQuery) pWnd->ShowList(false, false, false);
}

namespace {

// The entries of a guild list (575, 582) or of the challenge list: id, level, name, leader and
// member count each; only whole entries are taken.
template <class Entry>
void ReadGuildEntries(CVLMClient_MsgCursor& cur, BYTE byCount, std::vector<Entry>& entries) {
  for (BYTE i = 0; i < byCount; ++i) {
    Entry g;
    cur.U32(g.dwID);
    cur.U8(g.byLevel);
    vlm_plug_text::FixedText(cur, kListedNameUnits, g.strName, kListedNameUnits);
    vlm_plug_text::FixedText(cur, kLeaderNameUnits, g.strLeader, kLeaderNameUnits);
    cur.U32(g.dwMembers);
    // An entry has a fixed size of 4 + 1 + 24 + 20 + 4 = 53 bytes. The first one that is cut off
    // ends the loop, and the earlier ones stay.
    if (!cur.Ok()) break;
    entries.push_back(g);
  }
}

}  // namespace

void CVLMClient_Guild::OnListed(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount)) return;
  // Has to be noted before reading, since the list is no longer empty afterwards.
  const bool bWasEmpty = m_vecListed.empty();
  ReadGuildEntries(cur, byCount, m_vecListed);
  CVLMClient_GUI_GuildQuery* pWnd = Chain().m_pGuildQuery;
  if (pWnd == nullptr) return;
  // The first batch shows on the first page (paging on from an empty list would ask for the
  // next batch and leave the rows empty); a later batch refreshes the rows.
  if (bWasEmpty) pWnd->m_dwPage = 0;
  pWnd->ShowPage();
}

void CVLMClient_Guild::OnListedMember(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 8) return;
  CListedGuild* pListed = FindListedGuild(MsgU32At(pMsg, 4));
  if (pListed == nullptr) return;
  // The name is the rest of the message, limited to ten units, and one message adds one name.
  pListed->vecMemberNames.push_back(Tail(pMsg, 8, kMemberNameUnits));
  if (CVLMClient_GUI_GuildQuery* pWnd = Chain().m_pGuildQuery) pWnd->ShowSelectedDetails();
}

void CVLMClient_Guild::OnChallengeList(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount)) return;
  const bool bWasEmpty = m_vecChallenge.empty();
  ReadGuildEntries(cur, byCount, m_vecChallenge);
  CVLMClient_GUI_GuildChallenge* pWnd = Chain().m_pGuildChallenge;
  if (pWnd == nullptr) return;
  // Without the test for an empty list the page formula would go below zero and end up at 255.
  if (bWasEmpty && !m_vecChallenge.empty())
    pWnd->m_byPage = static_cast<BYTE>(std::min<size_t>((m_vecChallenge.size() + 9) / 10 - 1, 255));
  pWnd->ShowPage();
  pWnd->Show(1);
}

void CVLMClient_Guild::OnChallengeRecords(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  DWORD dwValue = 0;
  cur.U8(byCount);
  cur.U32(dwValue);
  if (!cur.Ok()) return;
  // Kept for the challenge window, which sends it back when it asks for the next batch.
  m_dwChallengeValue = dwValue;
  CVLMClient_GUI_GuildChallenge* pWnd = Chain().m_pGuildChallenge;
  // Names vary in length, so the remaining bytes are compared with the smallest possible record
  // before one is begun.
  for (BYTE i = 0; i < byCount && cur.Left() >= kChallengeEntryMin; ++i) {
    CChallengeRecord r;
    cur.U32(r.dwTime);
    Packed(cur, r.strNameA);
    Packed(cur, r.strNameB);
    cur.U32(r.dwNumber1);
    cur.U32(r.dwNumber2);
    cur.U8(r.byKind);
    if (!cur.Ok()) break;
    // The first record replaces the log and the others are appended, so a message without records
    // leaves the log untouched.
    if (pWnd != nullptr) pWnd->AddRecord(r, i != 0);
  }
}

void CVLMClient_Guild::OnChallengeResult(const CRXNetwork_Parser_Msg* pMsg) {
  if (MsgSize(pMsg) < 13) return;
  const CListedGuild* pListed = FindListedGuild(MsgU32At(pMsg, 4));
  const BYTE byCode = MsgU8At(pMsg, 8);
  const DWORD dwSeconds = MsgU32At(pMsg, 9);
  static const DWORD kTexts[7] = {3404, 3405, 3406, 3407, 3408, 3432, 3477};
  // The name comes from the guild list window's entries, so a guild that is not in m_vecListed
  // gives no notice. Codes above 6 have no place in the table.
  if (pListed == nullptr || byCode > 6) return;
  // Codes 5 and 6 show a duration, the lower ones the guild's name. Code 5 gives text 3432 with
  // dwSeconds as a time.
  if (byCode >= 5)
    GuildText(kTexts[byCode], {g_Global.FormatHourMinSec(dwSeconds)});
  else
    GuildText(kTexts[byCode], {pListed->strName});
}

void CVLMClient_Guild::OnRevolving(const CRXNetwork_Parser_Msg* pMsg) {
  const bool b400 = pMsg->m_wType == 400;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byFlag = 0;
  WORD w5 = 0, w7 = 0;
  // Message 400 has five more bytes ahead of the names; without them both names start at byte 4.
  if (b400) {
    cur.U8(byFlag);
    cur.U16(w5);
    cur.U16(w7);
  }
  std::wstring a, b;
  Packed(cur, a);
  Packed(cur, b);
  if (!cur.Ok()) return;
  CVLMClient_TextFormat format(vlm_plug_text::QueryText(b400 ? (byFlag != 0 ? 3464u : 3465u) : 3463u));
  format % a % b;
  // The format expects the two numbers in the opposite order to the message, so the later one goes
  // in first.
  if (b400) format % static_cast<DWORD>(w7) % static_cast<DWORD>(w5);
  if (CVLMClient_GUI_RevolvingTip* pTip = Chain().m_pRevolvingTip) pTip->AddText(format.Str(), 0);
}

void CVLMClient_Guild::OnActivity(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_CopyInfo& copy = g_Global.m_HeroCopyInfo;
  switch (pMsg->m_wType) {
    case 437:
    case 539: {
      if (MsgSize(pMsg) < 8) return;
      m_dwActivityID = MsgU32At(pMsg, 4);
      m_strActivityName = Tail(pMsg, 8);
      m_dwActivityCounter[0] = m_dwActivityCounter[1] = 0;
      // A starting activity gets the configured duration, and its counters begin at 0.
      copy.m_mapRecords[msc_dwActivity].dwCounter[0] = ActivityDuration();
      break;
    }
    case 652: {
      if (MsgSize(pMsg) < 14) return;
      m_dwActivityID = MsgU32At(pMsg, 4);
      const WORD wSeconds = MsgU16At(pMsg, 8);
      m_dwActivityCounter[0] = MsgU16At(pMsg, 10);
      m_dwActivityCounter[1] = MsgU16At(pMsg, 12);
      m_strActivityName = Tail(pMsg, 15);
      // This message describes an activity already under way, so its time and both counters come
      // from the server.
      copy.m_mapRecords[msc_dwActivity].dwCounter[0] = wSeconds;
      break;
    }
    // Messages 712 and 677 raise one counter each by one and carry nothing that is read here.
    case 712: ++m_dwActivityCounter[0]; break;
    case 677: ++m_dwActivityCounter[1]; break;
    default: ClearActivity(); break;  // 604, 208
  }
}

void CVLMClient_Guild::OnLockPrompt(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_MsgBoxInput* pInput = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  if (pMsg->m_wType == 82) {
    // Type 10 is the box opened below. The test keeps message 82 from closing the same box while
    // it asks for something else.
    if (pInput != nullptr && pInput->IsShow() && pInput->m_nType == 10) pInput->Show(0);
    return;
  }
  if (vlm_request::Guards(vlm_request::R_ITEM_LOCK)) {
    if (pInput != nullptr) pInput->Open(pMsg->m_wType == 557 ? 1 : 0, 0, 10);
  } else {
    // The server gets an answer at once, since no box is opened when the guard refuses.
    SendLockReply();
  }
}

void CVLMClient_Guild::OnResult(const CRXNetwork_Parser_Msg* pMsg) {
  const WORD wType = pMsg->m_wType;
  if (wType == 473) return GuildText(3462);
  if (wType == 203) return GuildText(3468);
  if (wType == 533) {
    if (MsgSize(pMsg) < 10) return;
    // The position stands at byte 8 and the result at byte 9. Just result 0 gives a notice, which
    // names the position.
    if (MsgU8At(pMsg, 9) == 0)
      GuildText(3422, {GetPositionStr(static_cast<E_FACTION_POSITION>(MsgU8At(pMsg, 8)))});
    return;
  }
  if (MsgSize(pMsg) < 5) return;
  const BYTE byCode = MsgU8At(pMsg, 4);
  switch (wType) {
    case 523:
      if (byCode == 0) GuildText(3402);
      break;
    case 602:
      // Codes 0 to 3 give the texts 3447 to 3450; codes 4 and 5 share 3451.
      if (byCode <= 3) GuildText(3447 + byCode);
      // Brings the tip back in line with a countdown that is still running.
      if (byCode == 3 && m_nSummonCountdown >= 0) RefreshIcon(msc_dwSummonIcon);
      if (byCode == 4 || byCode == 5) GuildText(3451);
      break;
    case 413:
      GuildText(byCode == 1 ? 2154 : byCode == 2 ? 2156 : byCode == 3 || byCode == 4 ? 2157 : 2153);
      break;
    case 559:
      if (byCode <= 1) GuildText(3460 + byCode);
      break;
    case 645:
      // Seven texts in a row: code 0 gives 3453 and code 6 gives 3459.
      if (byCode <= 6) GuildText(3453 + byCode);
      break;
    case 258:
      if (byCode == 0) GuildText(3445);
      if (byCode == 1 || byCode == 2) GuildText(3442);
      if (byCode == 3 || byCode == 4) GuildText(3444);
      if (byCode == 5) GuildText(3452);
      break;
    default: break;
  }
}

// ---- dissolution ----

CVLMClient_Guild::EDissolveStage CVLMClient_Guild::GetDissolveStage(DWORD dwNow) const {
  // 64 bits, so that adding a delay to a late time cannot wrap around and make the stage jump.
  const unsigned long long r = m_dwDissolveRequestTime;
  if (r == 0) return DISSOLVE_NONE;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  const unsigned long long now = dwNow;
  if (now < r + config.m_dwValue15[0]) return DISSOLVE_WAITING;
  if (now < r + config.m_dwValue15[1]) return DISSOLVE_CONFIRMABLE;
  return DISSOLVE_EXPIRED;
}

DWORD CVLMClient_Guild::DissolveWaitLeft(DWORD dwNow) const {
  const unsigned long long end = static_cast<unsigned long long>(m_dwDissolveRequestTime) + CVLMCommon::m_TableConfig.m_dwValue15[0];
  // 0 once the waiting time is over. Comparing before subtracting keeps the unsigned difference
  // from going below zero.
  return end > dwNow ? static_cast<DWORD>(std::min<unsigned long long>(end - dwNow, 0xFFFFFFFFull)) : 0;
}

DWORD CVLMClient_Guild::DissolveTextBase() { return CVLMCommon::m_TableConfig.m_dwValue16; }

void CVLMClient_Guild::CooldownCheck() const {
  switch (GetDissolveStage(ServerNow())) {
    case DISSOLVE_NONE: g_Global.ShowInfoText(DissolveTextBase() + 3); return;
    case DISSOLVE_EXPIRED: g_Global.ShowInfoText(DissolveTextBase() + 2); return;
    // Waiting and confirmable requests can both be withdrawn. Without a request, or with an
    // expired one, the player gets a text and nothing is sent.
    default: {
      CVLMCommon_Msg_C2G_GuildDissolve msg;
      msg.m_byFixed = 1;  // withdraw the request
      g_Global.Send(&msg);
      return;
    }
  }
}
