// The pieces of the activity state that serve single activities: the three-camp battle's
// rankings, the 2v2 bracket, the shared-mount pairing, the link areas and the arena ranking.
#include "VLMClient_CopyInfo.h"

#include <algorithm>

#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_LeiTaiResult.h"
#include "VLMClient_GUI_PK2V2.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

struct CCampSlot {
  const wchar_t* pszName;
  DWORD dwColor;
};
// The order is that of the camp ids and scores in the OnCampBattle message, so slot 1 is the blue
// team. The names also serve as keys: GetOtherCamps looks the camps up by these exact strings, and
// a change here must be made there too.
constexpr CCampSlot kCopyInfoCampSlots[3] = {
    {L"红队", 0xFFFD7878},
    {L"蓝队", 0xFF0000FF},
    {L"绿队", 0xFF00FF00},
};

// Yields 0 without a hero, so callers that match ids from a message have to rule out 0 first.
DWORD CopyInfoHeroID() { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0; }
DWORD CopyInfoHeroGuildID() { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwGuildID : 0; }

// Expects a vector already sorted by SortRanking, because the rank is simply the position plus
// one. An id that is not listed ranks behind everyone, 4 in a list of three, and dwScore is then
// left as the caller set it.
void CopyInfoRank(const std::vector<CVLMClient_CopyInfo::CRankEntry>& vec, DWORD dwID, DWORD& dwRank,
                  DWORD& dwScore) {
  for (size_t i = 0; i < vec.size(); ++i) {
    if (vec[i].dwID == dwID) {
      dwRank = static_cast<DWORD>(i + 1);
      dwScore = vec[i].dwScore;
      return;
    }
  }
  dwRank = static_cast<DWORD>(vec.size() + 1);
}

// The notice is dropped silently when the text row or the rolling panel is absent. The row's kind
// goes along with the text as a BYTE.
void CopyInfoPairNotice(DWORD dwTextID, const std::wstring& strName) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row == nullptr || rolling == nullptr) return;
  rolling->AddText((CVLMClient_TextFormat(row->m_wstrText) % strName).StrChecked(), static_cast<BYTE>(row->m_nKind),
                   1);
}

// The main bar's pairing controls (their button reads by the hero's link).
void CopyInfoShowPairControls(CVLMClient_GUI_Base* base, bool bShow) {
  if (base != nullptr) base->ShowCopyControls(bShow ? 1 : 0);
}

// Adds but stops at the largest DWORD. The test subtracts first because a + b would already have
// wrapped: for a = 0xFFFFFFFE and b = 3 the limit is 0xFFFFFFFC, a is above it, and the result is
// 0xFFFFFFFF.
DWORD CopyInfoSat(DWORD a, DWORD b) { return a > 0xFFFFFFFFu - b ? 0xFFFFFFFFu : a + b; }

}  // namespace

// ---- camp battle ----

void CVLMClient_CopyInfo::SortRanking(std::vector<CRankEntry>& vec) {
  // Higher scores come first, and equal scores put the larger id first, so the order does not
  // depend on how the entries arrived.
  std::stable_sort(vec.begin(), vec.end(), [](const CRankEntry& a, const CRankEntry& b) {
    if (a.dwScore != b.dwScore) return a.dwScore > b.dwScore;
    return a.dwID > b.dwID;
  });
}

// Starts the battle's state from one message. Everything is read into locals first, and a message
// that ends early returns before the activity, the multiplier or either ranking has changed. The
// previous rankings are then replaced, not merged.
void CVLMClient_CopyInfo::OnCampBattle(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  WORD wSeconds = 0;
  BYTE byMultiplier = 0, byCount = 0;
  DWORD dwCamp[3] = {0, 0, 0}, dwScore[3] = {0, 0, 0};
  cur.U16(wSeconds);
  cur.U8(byMultiplier);
  for (DWORD& id : dwCamp) cur.U32(id);
  for (DWORD& score : dwScore) cur.U32(score);
  cur.U8(byCount);
  // The reads above ignore their results, so this one test stands for all of them.
  if (!cur.Ok()) return;
  std::vector<CRankEntry> persons;
  for (BYTE i = 0; i < byCount; ++i) {
    DWORD dwPlayer = 0;
    WORD wPoints = 0;
    if (!cur.U32(dwPlayer) || !cur.U16(wPoints)) return;
    CRankEntry entry;
    entry.dwID = dwPlayer;
    // Personal points arrive unscaled and are multiplied here, 12 points at multiplier 5 giving
    // 60, while the camp scores are taken as sent. The largest product, 65535 * 255, fits a DWORD.
    entry.dwScore = static_cast<DWORD>(wPoints) * byMultiplier;
    persons.push_back(entry);
  }
  CHuoDongInfo info;
  info.dwID = 1013;
  info.dTime = static_cast<double>(wSeconds);
  AddActivity(info);
  if (CVLMClient_GUI_ShowText* show = g_Global.m_GUI_Mgr.m_Chain.m_pShowText) {
    const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(20801);
    if (row != nullptr) show->SetText(row->m_wstrText);
  }
  // Kept because OnCampPoint later adds this amount for each point scored.
  m_byScoreMultiplier = byMultiplier;
  const CVLMClient_Guild* guild = g_Global.m_pHero != nullptr ? CVLMClient_Guild::OfHero() : nullptr;
  m_vecCampRanking.clear();
  // Id, score, name, colour and guild text belong together only through the slot index, so the
  // entries must be filled before the sort reorders them.
  for (int slot = 0; slot < 3; ++slot) {
    CRankEntry entry;
    entry.dwID = dwCamp[slot];
    entry.dwScore = dwScore[slot];
    entry.strName = kCopyInfoCampSlots[slot].pszName;
    entry.dwColor = kCopyInfoCampSlots[slot].dwColor;
    if (guild != nullptr) entry.strText = guild->m_strRanked[slot];
    m_vecCampRanking.push_back(entry);
  }
  SortRanking(m_vecCampRanking);
  m_vecPersonalRanking = persons;
  const DWORD dwHero = CopyInfoHeroID();
  bool bHero = false;
  for (const CRankEntry& e : m_vecPersonalRanking) bHero = bHero || e.dwID == dwHero;
  // The hero gets an entry even when the message does not list him, so GetOwnPersonalRank finds
  // him from the start.
  if (!bHero) {
    CRankEntry entry;
    entry.dwID = dwHero;
    m_vecPersonalRanking.push_back(entry);
  }
  SortRanking(m_vecPersonalRanking);
}

// Books one point, worth the stored multiplier, for a camp and for the player who scored it. The
// personal ranking only takes points of the hero's own camp; for other camps the method ends after
// the camp score.
void CVLMClient_CopyInfo::OnCampPoint(DWORD dwCamp, DWORD dwPlayer) {
  for (CRankEntry& e : m_vecCampRanking) {
    if (e.dwID == dwCamp) {
      e.dwScore = CopyInfoSat(e.dwScore, m_byScoreMultiplier);
      // The sort moves entries beneath the reference e, so the loop has to end right after it.
      SortRanking(m_vecCampRanking);
      break;
    }
  }
  if (dwCamp != CopyInfoHeroGuildID()) return;
  bool bFound = false;
  for (CRankEntry& e : m_vecPersonalRanking) {
    if (e.dwID == dwPlayer) {
      e.dwScore = CopyInfoSat(e.dwScore, m_byScoreMultiplier);
      bFound = true;
      break;
    }
  }
  // A player not listed yet enters with the worth of this one point, 5 at multiplier 5.
  if (!bFound) {
    CRankEntry entry;
    entry.dwID = dwPlayer;
    entry.dwScore = m_byScoreMultiplier;
    m_vecPersonalRanking.push_back(entry);
  }
  SortRanking(m_vecPersonalRanking);
}

// Unlike OnCampPoint, this adds the amount as given, without the multiplier, and leaves the
// personal ranking alone. An unknown camp id changes nothing.
void CVLMClient_CopyInfo::OnCampScore(DWORD dwCamp, DWORD dwAmount) {
  for (CRankEntry& e : m_vecCampRanking) {
    if (e.dwID == dwCamp) {
      e.dwScore = CopyInfoSat(e.dwScore, dwAmount);
      SortRanking(m_vecCampRanking);
      return;
    }
  }
}

// A camp's id is compared with the hero's guild id. When the guild is not among the camps, dwScore
// keeps the caller's value, so it should be set before the call.
void CVLMClient_CopyInfo::GetOwnCampRank(DWORD& dwRank, DWORD& dwScore) const {
  CopyInfoRank(m_vecCampRanking, CopyInfoHeroGuildID(), dwRank, dwScore);
}

void CVLMClient_CopyInfo::GetOwnPersonalRank(DWORD& dwRank, DWORD& dwScore) const {
  CopyInfoRank(m_vecPersonalRanking, CopyInfoHeroID(), dwRank, dwScore);
}

// The pointer leads into m_vecCampRanking. A later sort can put another camp in that place, and a
// new battle message empties the vector, so it should not be kept.
const CVLMClient_CopyInfo::CRankEntry* CVLMClient_CopyInfo::FindCampByName(const std::wstring& strName) const {
  for (const CRankEntry& e : m_vecCampRanking)
    if (e.strName == strName) return &e;
  return nullptr;
}

// Fills at most two places in the fixed order red, green, blue, whatever the ranking, leaving out
// the hero's camp. A camp that is found gives its guild text, a missing one its team name and
// score 0. With an empty ranking the result is therefore red and green, both at 0.
void CVLMClient_CopyInfo::GetOtherCamps(std::wstring strNames[2], DWORD dwScores[2]) const {
  const DWORD dwOwn = CopyInfoHeroGuildID();
  int n = 0;
  for (const wchar_t* pszName : {L"红队", L"绿队", L"蓝队"}) {
    // If the hero belongs to none of the three camps, none is left out, and the third would be
    // written past the two-element arrays.
    if (n == 2) break;
    const CRankEntry* camp = FindCampByName(pszName);
    if (camp == nullptr) {
      strNames[n] = pszName;
      dwScores[n] = 0;
      ++n;
    } else if (camp->dwID != dwOwn) {
      strNames[n] = camp->strText;
      dwScores[n] = camp->dwScore;
      ++n;
    }
  }
}

// An unknown id leaves both outputs untouched, so the caller provides the defaults.
void CVLMClient_CopyInfo::GetCampColourAndName(DWORD dwID, DWORD& dwColor, std::wstring& strName) const {
  for (const CRankEntry& e : m_vecCampRanking) {
    if (e.dwID == dwID) {
      dwColor = e.dwColor;
      strName = e.strName;
      return;
    }
  }
}

// Each of the two activities has a base title followed by three camp titles. In activity 34 a
// player with camp value 2 gets 247 + 2 = 249, and a player without a camp gets the base, 247.
DWORD CVLMClient_CopyInfo::GetCampTitleID(DWORD dwPlayerID, BYTE byActivity) const {
  DWORD dwFirst = 0;
  if (byActivity == 34)
    dwFirst = 247;
  else if (byActivity == 46)
    dwFirst = 243;
  else
    return 0;
  auto it = m_mapCamps.find(dwPlayerID);
  // The two ranges are adjacent, so a larger value must fall back to the base: 243 + 4 would
  // already be activity 34's title 247.
  if (it == m_mapCamps.end() || it->second > 3) return dwFirst;
  return dwFirst + it->second;
}

// ---- 2v2 bracket ----

void CVLMClient_CopyInfo::OnPK2v2Bracket(const CRXNetwork_Parser_Msg* pMsg) {
  // The message holds eight team keys, four semi-final keys, two final keys and the champion's
  // key, then the player ids, type ids and names. The old bracket is cleared only after all of it
  // has been read, so a short message leaves it standing.
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwKeys[8] = {}, dwSemi[4] = {}, dwFinal[2] = {}, dwChampion = 0;
  DWORD dwIDs[2][8] = {}, dwTypes[2][8] = {};
  for (DWORD& k : dwKeys) cur.U32(k);
  for (DWORD& k : dwSemi) cur.U32(k);
  for (DWORD& k : dwFinal) cur.U32(k);
  cur.U32(dwChampion);
  for (auto& row : dwIDs)
    for (DWORD& v : row) cur.U32(v);
  for (auto& row : dwTypes)
    for (DWORD& v : row) cur.U32(v);
  if (!cur.Ok()) return;
  wchar_t names[8][2][10] = {};
  for (int t = 0; t < 8; ++t)
    for (int m = 0; m < 2; ++m) cur.SText(names[t][m], 10);
  if (!cur.Ok()) return;
  m_mapPK2v2.clear();
  for (BYTE t = 0; t < 8; ++t) {
    CPK2v2Team team;
    team.dwKey = dwKeys[t];
    team.bySlot = t;
    for (int m = 0; m < 2; ++m) {
      team.member[m].strName = names[t][m];
      // Ids and types are sent member by member, hence [m][t], whereas the names come team by
      // team, hence [t][m].
      team.member[m].dwPlayerID = dwIDs[m][t];
      team.member[m].dwTypeID = dwTypes[m][t];
    }
    m_mapPK2v2[t] = team;
  }
  // Each stage key marks the teams of that key; a zero key marks no team.
  auto mark = [this](DWORD dwKey, BYTE byStage) {
    // Without this test a zero stage key would mark every team whose own key is zero.
    if (dwKey == 0) return;
    for (auto& slot : m_mapPK2v2)
      if (slot.second.dwKey == dwKey) slot.second.byStage = byStage;
  };
  // The marks must run from the lowest stage to the highest, because each overwrites the one
  // before: a champion listed in all three goes 1, 2, 3 and ends at 3.
  for (DWORD k : dwSemi) mark(k, 1);
  for (DWORD k : dwFinal) mark(k, 2);
  mark(dwChampion, 3);
  CVLMClient_GUI_PK2V2* panel = g_Global.m_GUI_Mgr.m_Chain.m_pPK2V2;
  if (panel != nullptr && panel->IsShow()) panel->DrawBracket();
}

// The pointer stays valid until the next bracket message clears the map.
const CVLMClient_CopyInfo::CPK2v2Team* CVLMClient_CopyInfo::GetPK2v2Team(BYTE bySlot) const {
  auto it = m_mapPK2v2.find(bySlot);
  return it != m_mapPK2v2.end() ? &it->second : nullptr;
}

// ---- pairing ----

void CVLMClient_CopyInfo::OnPairLinked(DWORD dwPassenger, DWORD dwOwner) {
  // The passenger may not be present as a player object. The link is then skipped, but the hero's
  // own controls below are still updated.
  if (CVLMClient_Player* player = g_Global.GetPlayer(dwPassenger)) player->SetLinkedPlayer(dwOwner);
  CVLMClient_GUI_Base* base = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
  const DWORD dwHero = CopyInfoHeroID();
  // Without a hero the id is 0, and a zero id in the message would otherwise pass for the hero.
  if (dwHero == 0) return;
  if (dwPassenger == dwHero) {
    CopyInfoShowPairControls(base, true);
  } else if (dwOwner == dwHero) {
    // Only the owner's side records a partner; a hero who is the passenger leaves m_dwPartner
    // alone.
    m_dwPartner = dwPassenger;
    CopyInfoShowPairControls(base, true);
  }
}

void CVLMClient_CopyInfo::OnPairUnlinked(DWORD dwPassenger, DWORD dwOwner) {
  CVLMClient_Player* player = g_Global.GetPlayer(dwPassenger);
  if (player != nullptr) player->SetLinkedPlayer(0);
  CVLMClient_GUI_Base* base = g_Global.m_GUI_Mgr.m_Chain.m_pBase;
  const DWORD dwHero = CopyInfoHeroID();
  // Both notices take the passenger's name, which is empty when that player is not present.
  const std::wstring name = player != nullptr ? player->m_strName : std::wstring();
  if (dwHero != 0 && dwPassenger == dwHero) {
    CopyInfoPairNotice(15011, name);
    CopyInfoShowPairControls(base, false);
  } else if (dwHero != 0 && dwOwner == dwHero) {
    CopyInfoPairNotice(15012, name);
    CopyInfoShowPairControls(base, false);
  }
  // The stored partner is checked apart from the owner id, so the pairing is also cleared when the
  // message names another owner.
  if (dwPassenger == m_dwPartner) {
    m_dwPartner = 0;
    CopyInfoShowPairControls(base, false);
  }
}

// ---- link areas ----

void CVLMClient_CopyInfo::AddLinkArea(DWORD dwObjectID, const CVLMClient_Skill_PlayParam& param) {
  // Both caster fields are used as player ids here and are later passed to GetPlayer. Adding an
  // object id again replaces its area.
  CLinkArea area;
  area.dwPlayerID[0] = param.dwCasterTypeID;
  area.dwPlayerID[1] = param.dwCasterID;
  // Remembers the map's current value, so that UpdateLinkAreas can tell when the hero is no longer
  // where the area was placed.
  area.dwInstanceID = g_Global.m_Map.m_dwValue;
  area.vPos = param.vTargetPos;
  m_mapLinkAreas[dwObjectID] = area;
}

void CVLMClient_CopyInfo::RemoveLinkArea(DWORD dwObjectID) {
  auto it = m_mapLinkAreas.find(dwObjectID);
  if (it == m_mapLinkAreas.end()) return;
  // The marks must be cleared before the entry goes: the ids are stored in it, and UpdateLinkAreas
  // no longer visits an erased area.
  for (DWORD dwID : it->second.dwPlayerID)
    if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwID)) pPlayer->SetMark(0);
  m_mapLinkAreas.erase(it);
}

void CVLMClient_CopyInfo::UpdateLinkAreas() {
  // The marking range is one unit shorter than the configured value, so 8 would give 7.
  const float fRange = CVLMCommon::m_TableConfig.m_fValue35 - 1.0f;
  for (const auto& entry : m_mapLinkAreas) {
    const CLinkArea& area = entry.second;
    for (DWORD dwID : area.dwPlayerID) {
      CVLMClient_Player* player = g_Global.GetPlayer(dwID);
      if (player == nullptr) continue;
      // The distance is measured only if the map value still matches; otherwise both players lose
      // the mark.
      const bool bMarked = area.dwInstanceID == g_Global.m_Map.m_dwValue && player->Dist(&area.vPos) <= fRange;
      player->SetMark(bMarked ? 1 : 0);
    }
  }
}

// ---- arena ranking ----

void CVLMClient_CopyInfo::OnArenaRanking(const CRXNetwork_Parser_Msg* pMsg) {
  // Ten scores come first, then ten names in the same order, so the index pairs them up.
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwScores[10] = {};
  for (DWORD& s : dwScores) cur.U32(s);
  if (!cur.Ok()) return;
  std::vector<CArenaRank> ranking;
  for (DWORD i = 0; i < 10; ++i) {
    wchar_t name[10] = {};
    if (!cur.SText(name, 10)) break;
    // The name has to be read before an empty place is skipped, or the following names would shift
    // to the wrong scores. Scores 500, 0, 300 give two entries.
    if (dwScores[i] == 0) continue;
    CArenaRank rank;
    rank.dwScore = dwScores[i];
    rank.strName = name;
    ranking.push_back(rank);
  }
  // Equal scores all stay, in arrival order.
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const CArenaRank& a, const CArenaRank& b) { return a.dwScore > b.dwScore; });
  m_vecArenaRanking = ranking;
  const CHuoDongInfo* info = GetActivity(54);
  CVLMClient_GUI_LeiTaiResult* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pLeiTaiResult;
  if (info != nullptr && info->dwCounter[2] != 0 && wnd != nullptr) {
    std::vector<CVLMClient_GUI_LeiTaiResult::CEntry> entries;
    for (const CArenaRank& r : m_vecArenaRanking)
      entries.push_back(CVLMClient_GUI_LeiTaiResult::CEntry{r.strName, static_cast<int>(r.dwScore)});
    // Stands in for an empty ranking, since data() of an empty vector may be null; the count
    // passed is still 0.
    const CVLMClient_GUI_LeiTaiResult::CEntry none{std::wstring(), 0};
    wnd->ShowResult(entries.empty() ? &none : entries.data(), static_cast<int>(entries.size()));
  }
}
