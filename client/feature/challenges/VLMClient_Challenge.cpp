/*
 * Holds the hero's duel standing as server messages change it, and replays a decided fight as a
 * state machine stepped once per frame. OnOpponentLook must come before OnFightResult, because a
 * fight without opponent items is not replayed. OnFightResult turns the server's HP figures into
 * two lists of percentage hits, EnterScene places the two models, and Process then alternates
 * jumps and hits until it hands the game back to F_GAME. Attacker() follows m_bHeroAttacks, so
 * that flag decides whose turn the jump and hit steps play. Log lines made during a replay wait
 * until FlushLog.
 */
#include "VLMClient_Challenge.h"

#include <algorithm>
#include <cmath>

#include "RXKernel.h"
#include "RXKernel_Memory.h"
#include "RXKernel_Random.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_FlyFontEffectMgr.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Challenge.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_SceneEffect.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_MapNPC.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "VLMClient_Table_Actions.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The fighters move along x at a fixed z. The centre is midway between the two home points, (26 +
// 37) / 2 = 31.5, and a far point lies one unit short of the other fighter's home: 27 against 26,
// and 36 against 37.
constexpr float kArenaX = 31.5f;
constexpr float kArenaZ = 37.5f;
constexpr float kHeroHome = 37.0f;
constexpr float kHeroFar = 27.0f;
constexpr float kOppHome = 26.0f;
constexpr float kOppFar = 36.0f;
// Values of CVLMCommon_Animal::STATE as SetModelState casts them. The jump state is not set here
// but compared against: Attacker's Jump has to bring it about, or MoveAttacker treats the jump as
// finished.
constexpr DWORD kStateJump = 15;
constexpr DWORD kStateHitting = 5;
constexpr DWORD kStateWin = 10;
constexpr DWORD kStateDead = 3;
constexpr double kDefaultJump = 0.6;

// Null while the window does not exist, so callers test it before use.
CVLMClient_GUI_Challenge* Window() { return g_Global.m_GUI_Mgr.m_Chain.m_pChallenge; }

float Ground(float x, float z) { return g_Global.m_Map2.GetGroundHeight(x, z); }

void SetModelState(CVLMClient_Player* p, DWORD dwState) {
  if (p != nullptr) p->SetState(static_cast<CVLMCommon_Animal::STATE>(dwState));
}

// A missing model reports 0, which matches neither the jump nor the hitting state, so the replay
// does not wait for it.
DWORD ModelState(const CVLMClient_Player* p) { return p != nullptr ? static_cast<DWORD>(p->m_eState) : 0; }

// Takes the pointer by reference and clears it, so releasing twice does nothing the second time.
void FreeModel(CVLMClient_Player*& p) {
  if (p != nullptr) RX_DELETE(p);
  p = nullptr;
}

void Place(CVLMClient_Player* p, float x, float fDir) {
  if (p == nullptr) return;
  const D3DXVECTOR3 pos(x, Ground(x, kArenaZ), kArenaZ);
  p->SetPos(&pos);
  p->SetDir(fDir);
}

// The jump animation's length: its frames at 30 a second (a default without an action row).
double JumpSeconds(CVLMClient_Player* p) {
  if (p == nullptr) return kDefaultJump;
  const CVLMClient_Table_PlayerAction* row = g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(p->m_dwTypeID));
  if (row == nullptr) return kDefaultJump;
  const auto& frames = row->m_Frames[10];
  const double d = static_cast<double>(frames.second - frames.first) / 30.0;
  // A row with no length also falls back to the default, since MoveAttacker divides by this time.
  // Frames 12 to 30 give 18 / 30 = 0.6 seconds.
  return d > 0.0 ? d : kDefaultJump;
}

}  // namespace

// Both HP values are percentages, hence 100 whatever the real maximum is, and the hero's side has
// the first turn.
CVLMClient_Challenge::CVLMClient_Challenge()
    : m_dwRank(0),
      m_nFreeChallenges(0),
      m_dCooldown(0.0),
      m_dwTriesLeft(0),
      m_dwStreak(0),
      m_dwReplayState(0),
      m_nHeroHP(100),
      m_nOpponentHP(100),
      m_byWon(0),
      m_bHeroAttacks(1),
      m_dStepClock(0.0),
      m_pHeroCopy(nullptr),
      m_pOpponent(nullptr),
      m_dJumpTime(0.0),
      m_dJumpTimer(0.0),
      m_pSkillPlay(nullptr),
      m_pResultEffect(new CVLMClient_GUIEffect()),
      m_bTitleLoaded(false) {}

CVLMClient_Challenge::~CVLMClient_Challenge() {
  ReleaseModels();
  delete m_pResultEffect;
}

// The result effect object itself survives and only releases what it holds; it is deleted in the
// destructor. ReleaseModels also empties the opponent's items, so a new look is needed before the
// next replay.
void CVLMClient_Challenge::Reset() {
  ReleaseModels();
  m_dwRank = 0;
  m_nFreeChallenges = 0;
  m_vecList.clear();
  m_dCooldown = 0.0;
  m_dwTriesLeft = 0;
  m_dwStreak = 0;
  m_dwReplayState = 0;
  m_vecHeroHits.clear();
  m_vecOpponentHits.clear();
  m_nHeroHP = 100;
  m_nOpponentHP = 100;
  m_byWon = 0;
  m_bHeroAttacks = 1;
  m_dStepClock = 0.0;
  m_strOpponentName.clear();
  m_vecPendingLog.clear();
  m_dJumpTime = 0.0;
  m_dJumpTimer = 0.0;
  m_vecDealt[0].clear();
  m_vecDealt[1].clear();
  if (m_pResultEffect != nullptr) m_pResultEffect->Release();
}

D3DXVECTOR3 CVLMClient_Challenge::GetArenaCenter() const {
  return D3DXVECTOR3(kArenaX, Ground(kArenaX, kArenaZ), kArenaZ);
}

// The ids are the ones the models were created with, and DoHit uses the same two to name the side
// that is hit.
CVLMClient_Player* CVLMClient_Challenge::FindModel(DWORD dwID) const {
  if (dwID == static_cast<DWORD>(-1)) return m_pHeroCopy;
  if (dwID == static_cast<DWORD>(-2)) return m_pOpponent;
  return nullptr;
}

// The map is keyed by item id, so the slot has to be searched for; OnOpponentLook stored it in
// m_byPlaceKind. If two items share a slot, the one with the lower id is returned.
CVLMClient_Item* CVLMClient_Challenge::GetOpponentItem(BYTE bySlot) const {
  for (const auto& entry : m_mapOpponentItems) {
    if (entry.second != nullptr && entry.second->m_byPlaceKind == bySlot) return entry.second;
  }
  return nullptr;
}

// Kinds 0 and 1 are the hero's own win and loss from OnFightResult, 2 and 3 the outcome of being
// challenged from OnChallenged. The value is used by kinds 0 and 2; an unknown kind adds nothing.
void CVLMClient_Challenge::AddLog(const std::wstring& strName, DWORD dwValue, BYTE byKind) {
  // The name is a player's: it enters the record's markup escaped.
  const std::wstring name = vlm_markup::MarkupText(strName);
  const std::wstring value = std::to_wstring(dwValue);
  std::wstring line;
  switch (byKind) {
    case 0: line = vlm_plug_text::FormatText(4313, {name, value}); break;
    case 1: line = vlm_plug_text::FormatText(4314, {name}); break;
    case 2: line = vlm_plug_text::FormatText(4312, {name, value}); break;
    case 3: line = vlm_plug_text::FormatText(4311, {name}); break;
    default: return;
  }
  if (line.empty()) return;
  // While a replay is on, the line is held back, otherwise the record would tell the result before
  // the fight has been shown.
  if (m_dwReplayState != 0) {
    m_vecPendingLog.push_back(line);
  } else if (CVLMClient_GUI_Challenge* wnd = Window()) {
    wnd->AddRecord(line);
  }
}

// Writes to the window whatever the replay state is, so it can run before the state is set back to
// 0. The list is emptied even when there is no window to take the lines.
void CVLMClient_Challenge::FlushLog() {
  if (CVLMClient_GUI_Challenge* wnd = Window()) {
    for (const std::wstring& line : m_vecPendingLog) wnd->AddRecord(line);
  }
  m_vecPendingLog.clear();
}

// Frees what the replay owns: the opponent's items, both fighters and the spectators. The
// containers are cleared along with their contents so that no freed pointer stays reachable.
void CVLMClient_Challenge::ReleaseModels() {
  for (auto& entry : m_mapOpponentItems) CVLMClient_Core_Global::DeleteClientItem(entry.second);
  m_mapOpponentItems.clear();
  FreeModel(m_pHeroCopy);
  FreeModel(m_pOpponent);
  for (CVLMClient_NPC*& npc : m_vecSpectators) {
    if (npc != nullptr) RX_DELETE(npc);
  }
  m_vecSpectators.clear();
}

// The pointer leads into m_vecList and is good only until OnList replaces that list.
const CVLMClient_Challenge::CEntry* CVLMClient_Challenge::FindEntry(DWORD dwPlayerID) const {
  for (const CEntry& e : m_vecList)
    if (e.dwPlayerID == dwPlayerID) return &e;
  return nullptr;
}

// An index out of range, negative included, gives 0, which callers take as no player.
DWORD CVLMClient_Challenge::EntryPlayerID(int n) const {
  return n >= 0 && static_cast<size_t>(n) < m_vecList.size() ? m_vecList[static_cast<size_t>(n)].dwPlayerID : 0;
}

// Ends a replay at whatever point it stands. The turn goes back to the hero for the next fight,
// held log lines are written out, and a loading screen still up is finished, as Process will no
// longer do it.
void CVLMClient_Challenge::Leave() {
  m_dStepClock = 0.0;
  ReleaseModels();
  m_bHeroAttacks = 1;
  CVLMCommon_Msg_C2G_ChallengeQuery msg;
  g_Global.Send(&msg);
  FlushLog();
  CVLMClient_GUI_LoadingMap& loading = g_Global.m_GUI_Mgr.ChallengeLoadingMap();
  if (loading.m_nLoadState == CVLMClient_GUI_LoadingMap::S_LOADING ||
      loading.m_nLoadState == CVLMClient_GUI_LoadingMap::S_SHOWN)
    loading.Finish();
  m_dwReplayState = 0;
}

// ---- the server's messages ----

void CVLMClient_Challenge::OnStreak(DWORD dwStreak) {
  m_dwStreak = dwStreak;
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->RefreshAttempts();
}

void CVLMClient_Challenge::OnFreeResult(BYTE byCode) {
  if (byCode == 0 && m_nFreeChallenges >= 1) {
    // The count is negated, not cleared: 3 becomes -3. A second code 0 then fails the test for at
    // least 1, so the activity notice is reduced once.
    m_nFreeChallenges = -m_nFreeChallenges;
    g_Global.m_HeroCopyInfo.ReduceActivityNotice(5, 1);
  }
  DWORD text = 4316;
  if (byCode == 1) text = 4317;
  if (byCode == 2) text = 4318;
  if (byCode == 3) text = 4326;
  vlm_plug_text::ShowNotice(text);
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->RefreshInfo();
}

// Codes 0, 2 and 4 end the cooldown; any other code leaves it running. Whatever the answer, the
// buy button is enabled again.
void CVLMClient_Challenge::OnRequestAnswer(BYTE byCode) {
  DWORD text = 4322;
  if (byCode == 0) {
    text = 4321;
    // Exactly 0.0 is the resting value. The window's expiry step, with its glow, runs for a value
    // below zero and so is not triggered here.
    m_dCooldown = 0.0;
  } else if (byCode == 2 || byCode == 4) {
    m_dCooldown = 0.0;
  } else if (byCode == 3) {
    text = 4323;
  }
  vlm_plug_text::ShowNotice(text);
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->EnableBuyButton();
}

void CVLMClient_Challenge::OnRank(DWORD dwRank) { m_dwRank = dwRank; }

// Code 5, for example, gives text 4308; codes from 8 up lie outside the table and give 0.
DWORD CVLMClient_Challenge::NoticeOf570(BYTE byCode) {
  static const DWORD texts[8] = {4301, 4302, 4302, 4303, 4303, 4308, 4305, 4307};
  return byCode < 8 ? texts[byCode] : 0;
}

// The highest sort key comes first, and equal keys keep the order received. The window's slots
// index this sorted list, so slot n and m_vecList[n] have to stay the same entry.
void CVLMClient_Challenge::OnList(const std::vector<CEntry>& entries) {
  m_vecList = entries;
  std::stable_sort(m_vecList.begin(), m_vecList.end(),
                   [](const CEntry& a, const CEntry& b) { return a.dwSortKey > b.dwSortKey; });
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->SetOpponents(m_vecList);
}

void CVLMClient_Challenge::OnCooldown(DWORD dwSeconds) { m_dCooldown = static_cast<double>(dwSeconds); }

// A set flag means the rank changed and the streak is broken. Without it the hero held out: the
// rank passed in is ignored and the streak grows.
void CVLMClient_Challenge::OnChallenged(DWORD dwRank, BYTE byFlag, const std::wstring& strName) {
  if (byFlag != 0) {
    m_dwRank = dwRank;
    m_dwStreak = 0;
    AddLog(strName, dwRank, 2);
  } else {
    m_dwStreak += 1;
    AddLog(strName, 0, 3);
  }
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->RefreshInfo();
}

void CVLMClient_Challenge::OnFreeCount(DWORD dwCount) {
  // Capped at the largest int, because a bigger count would turn negative in the cast, and a
  // negative count has its own meaning after OnFreeResult.
  m_nFreeChallenges = static_cast<int>(std::min<DWORD>(dwCount, 0x7FFFFFFF));
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->RefreshInfo();
  if (m_nFreeChallenges < 1)
    g_Global.m_HeroCopyInfo.ReduceActivityNotice(5, 1);
  else
    g_Global.m_HeroCopyInfo.SetActivityNotice(5, 1, 0);
}

void CVLMClient_Challenge::OnTries(DWORD dwTries) {
  m_dwTriesLeft = dwTries;
  if (CVLMClient_GUI_Challenge* wnd = Window()) wnd->RefreshAttempts();
}

// The message carries only an id and items, so type and name come from the ranking list; an id not
// on the list is ignored and the previous opponent stays.
void CVLMClient_Challenge::OnOpponentLook(DWORD dwOpponentID, const std::vector<std::vector<BYTE>>& items) {
  const CEntry* entry = FindEntry(dwOpponentID);
  if (entry == nullptr) return;
  // The earlier opponent's model and items go first, otherwise the old pointer would be lost and
  // two players' items would mix.
  FreeModel(m_pOpponent);
  for (auto& held : m_mapOpponentItems) CVLMClient_Core_Global::DeleteClientItem(held.second);
  m_mapOpponentItems.clear();
  m_pOpponent = RX_NEW(CVLMClient_Player, 1);
  if (m_pOpponent != nullptr) {
    m_pOpponent->Create(entry->dwTypeID, static_cast<DWORD>(-2));
    m_pOpponent->m_strName = entry->strName;
    SetModelState(m_pOpponent, 1);
  }
  for (const std::vector<BYTE>& raw : items) {
    // Short records are skipped before the copy, which reads 43 bytes; the check also covers the
    // read of raw[25] below.
    if (raw.size() < msc_dwItemSize) continue;
    CItem2Client record;
    std::memcpy(&record, raw.data(), msc_dwItemSize);
    CVLMClient_Item* item = g_Global.NewClientItem(&record);
    if (item == nullptr) continue;
    item->m_byPlaceKind = record.m_byValue1;
    // A repeated item id replaces the earlier item, which is deleted here because the map holds
    // the pointer that owns it.
    auto old = m_mapOpponentItems.find(record.m_dwID);
    if (old != m_mapOpponentItems.end()) CVLMClient_Core_Global::DeleteClientItem(old->second);
    m_mapOpponentItems[record.m_dwID] = item;
    // Items of sort 7 are kept in the map for GetOpponentItem but do not change the model's look.
    if (m_pOpponent != nullptr && CVLMCommon_Item::Sort(record.m_dwTypeID) != 7)
      m_pOpponent->SetEquipLook(record.m_dwTypeID, record.m_byValue1, raw[25]);
  }
  // The body is built once, after the looks of the items have been set.
  if (m_pOpponent != nullptr) m_pOpponent->CreateBodyModel();
  m_nOpponentHP = 100;
}

int CVLMClient_Challenge::Percent(DWORD dwLeft, DWORD dwMax) {
  if (dwMax == 0) return 0;
  // The product is taken in 64 bits, as a 32-bit one would overflow above 42,949,672 HP.
  // 50,000,000 of 80,000,000 gives 62, the fraction being dropped.
  const unsigned long long p = static_cast<unsigned long long>(dwLeft) * 100ull / dwMax;
  return static_cast<int>(std::min<unsigned long long>(p, 100ull));
}

// Three hits with nothing kept and a jitter of 20 start from 100 / 3 = 33. Jitters of +7 and -5
// give 40 and 28, the last hit takes the remaining 32, and the sorted list is 28, 32, 40.
void CVLMClient_Challenge::GenerateHits(int n, int nKeep, int nJitter, std::vector<int>& hits,
                                        CRXKernel_Random& random) {
  hits.clear();
  if (n < 1) return;
  const int total = 100 - nKeep;
  int sum = 0;
  for (int i = 0; i < n - 1; ++i) {
    int part = 100 / n + random.Die(-nJitter, nJitter);
    // Cuts a part that would pass the total, so the remainder is never negative. With 50 kept, 35
    // and then 30 would make 65, so the second becomes 15 and the last hit 0.
    if (sum + part > total) part = total - sum;
    hits.push_back(part);
    sum += part;
  }
  // The last hit takes what is left, which makes the sum exact in spite of the jitter and the
  // rounding of 100 / n.
  hits.push_back(total - sum);
  // DoHit takes hits from the front, so the blows grow heavier as the fight goes on.
  std::sort(hits.begin(), hits.end());
}

// Copies the hero's look as it is now, so the replay does not touch the real hero. The old copy is
// freed before the hero is checked; without a hero there is no copy.
void CVLMClient_Challenge::RebuildHeroCopy() {
  FreeModel(m_pHeroCopy);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  m_nHeroHP = 100;
  if (hero == nullptr) return;
  m_pHeroCopy = RX_NEW(CVLMClient_Player, 1);
  if (m_pHeroCopy == nullptr) return;
  m_pHeroCopy->SetHairFace(hero->m_byHair, hero->m_byFace);
  m_pHeroCopy->Create(hero->m_dwTypeID, static_cast<DWORD>(-1));
  m_pHeroCopy->m_strName = hero->m_strName;
  SetModelState(m_pHeroCopy, 1);
  for (BYTE slot = 0; slot < 15; ++slot) {
    CVLMClient_Item* item = hero->m_Equip.GetItem(slot);
    // The cast gives null for an empty slot or an item that is not equipment, and the level then
    // counts as 0.
    const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(item);
    if (item != nullptr) {
      m_pHeroCopy->SetEquipLook(item->m_dwTypeID, slot, equip != nullptr ? equip->m_byReclaimLevel : 0);
    } else if (slot != 12) {
      m_pHeroCopy->SetEquipLook(0, slot, 0);
    }
  }
  m_pHeroCopy->CreateBodyModel();
}

void CVLMClient_Challenge::OnFightResult(BYTE byWon, DWORD dwCooldown, DWORD dwHeroMax, DWORD dwHeroLeft,
                                         DWORD dwOppMax, DWORD dwOppLeft) {
  // Set before AddLog is called, so that the result line is held until the replay is left.
  m_dwReplayState = 1;
  m_dCooldown = static_cast<double>(dwCooldown);
  // The count is unsigned, so taking one from 0 would wrap to a huge number of tries.
  if (m_dwTriesLeft > 0) m_dwTriesLeft -= 1;
  if (byWon != 0)
    m_dwStreak += 1;
  else
    m_dwStreak = 0;
  m_byWon = byWon != 0 ? 1 : 0;
  RebuildHeroCopy();
  AddLog(m_strOpponentName, m_dwRank, m_byWon != 0 ? 0 : 1);
  m_vecDealt[0].clear();
  m_vecDealt[1].clear();
  if (m_mapOpponentItems.empty()) {
    // No look of the opponent came: nothing is replayed.
    m_dwReplayState = 9;
    FlushLog();
    CVLMCommon_Msg_C2G_ChallengeQuery msg;
    g_Global.Send(&msg);
    FreeModel(m_pHeroCopy);
    return;
  }
  // The winner's remaining HP in percent; it sets how long and how close the replayed fight looks.
  const int p = m_byWon != 0 ? Percent(dwHeroLeft, dwHeroMax) : Percent(dwOppLeft, dwOppMax);
  int heroN, heroJ, oppN, oppJ;
  // The less HP the winner kept, the more hits are exchanged. The hero strikes first, so a winning
  // hero gets one hit more than the opponent (3 to 2, 4 to 3, 5 to 4) and a losing one the same
  // number; either way the winner's last hit comes after the loser's hits.
  if (p > 65) {
    heroN = m_byWon ? 3 : 2; heroJ = m_byWon ? 20 : 10;
    oppN = 2; oppJ = m_byWon ? 10 : 20;
  } else if (p >= 33) {
    heroN = m_byWon ? 4 : 3; heroJ = m_byWon ? 15 : 10;
    oppN = 3; oppJ = m_byWon ? 10 : 15;
  } else {
    heroN = m_byWon ? 5 : 4; heroJ = 10;
    oppN = 4; oppJ = 10;
  }
  // The loser's hits total 100 - p, the winner's 100.
  GenerateHits(heroN, m_byWon ? 0 : p, heroJ, m_vecHeroHits, CRXKernel::m_Random);
  GenerateHits(oppN, m_byWon ? p : 0, oppJ, m_vecOpponentHits, CRXKernel::m_Random);
  g_Global.SetState(F_ENTERCHALLENGE);
  g_Global.m_GUI_Mgr.ChallengeLoadingMap().Start();
  g_Global.m_FlyFontMgr[0].Clear();
  g_Global.m_FlyFontMgr[1].Clear();
}

// The scene is loaded first because Place takes its heights from that map. Loading may still be
// going on at the end, which is why the state is set to 2 and Process waits there.
void CVLMClient_Challenge::EnterScene() {
  g_Global.m_Map2.LoadScene(msc_dwArenaMap, 0);
  // The two directions differ by pi, so the fighters stand face to face along x.
  Place(m_pHeroCopy, kHeroHome, kPi / 2.0f);
  Place(m_pOpponent, kOppHome, 3.0f * kPi / 2.0f);
  for (CVLMClient_Player* p : {m_pHeroCopy, m_pOpponent}) {
    if (p == nullptr) continue;
    SetModelState(p, 1);
    p->SetHP(100);
  }
  m_nHeroHP = 100;
  m_nOpponentHP = 100;
  for (CVLMClient_NPC* npc : m_vecSpectators)
    if (npc != nullptr) RX_DELETE(npc);
  m_vecSpectators.clear();
  if (CVLMCommon_Table_MapNPC::SPAWNS* rows = CVLMCommon::m_TableMapNPCMgr.Query(msc_dwArenaMap)) {
    for (DWORD i = 0; i < rows->Size(); ++i) {
      const CVLMCommon_Table_MapNPC* row = (*rows)[i];
      if (row == nullptr) continue;
      CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
      if (npc == nullptr) continue;
      npc->Create(row->m_dwNPCTypeID, 0);
      const D3DXVECTOR3 pos(row->m_fX, Ground(row->m_fX, row->m_fZ), row->m_fZ);
      npc->SetPos(&pos);
      if (const CVLMCommon_Table_MapNPC* first = CVLMCommon::m_TableMapNPCMgr.Query(msc_dwArenaMap, row->m_dwNPCTypeID)) {
        npc->SetDir(first->m_fValue);
        npc->m_bDirectionSet = 1;
      }
      // A random start time keeps spectators of the same kind from moving in step.
      npc->m_dStateTime = CRXKernel_Random().Die(0.0, 10.0, CVLMCommon::m_Random);
      m_vecSpectators.push_back(npc);
    }
  }
  m_dwReplayState = 2;
}

// Serves both the jump forward and the jump back; MoveAttacker's flag sets the direction. The
// timer restarts and the length is read anew, as the attackers may be of different types.
void CVLMClient_Challenge::StartJump() {
  CVLMClient_Player* attacker = Attacker();
  SetModelState(attacker, 1);
  if (attacker != nullptr) attacker->Jump(0);
  m_dJumpTimer = 0.0;
  m_dJumpTime = JumpSeconds(attacker);
}

// Moves the attacker evenly along x with a sine arc on top. Halfway through the hero's forward
// jump, t = 0.5, x is 37 - 10 * 0.5 = 32 and the model is 0.8 above the ground.
bool CVLMClient_Challenge::MoveAttacker(bool bBack, double dt) {
  m_dJumpTimer += dt;
  const bool hero = m_bHeroAttacks != 0;
  const float from = hero ? (bBack ? kHeroFar : kHeroHome) : (bBack ? kOppFar : kOppHome);
  const float to = hero ? (bBack ? kHeroHome : kHeroFar) : (bBack ? kOppHome : kOppFar);
  CVLMClient_Player* attacker = Attacker();
  const double t = m_dJumpTime > 0.0 ? m_dJumpTimer / m_dJumpTime : 1.0;
  // With a model, the jump ends when the model leaves its jump state or the time runs out,
  // whichever is first; without one, the timer alone decides.
  const bool jumping = attacker != nullptr ? ModelState(attacker) == kStateJump && t < 1.0 : t < 1.0;
  if (jumping) {
    const float x = from + (to - from) * static_cast<float>(t);
    if (attacker != nullptr) {
      const D3DXVECTOR3 pos(x, Ground(x, kArenaZ) + 0.8f * std::sin(static_cast<float>(t) * kPi), kArenaZ);
      attacker->SetPos(&pos);
    }
    return false;
  }
  if (attacker != nullptr) {
    // Sets the exact end point, since the last frame rarely falls on t = 1 and the error would
    // show at the next jump.
    const D3DXVECTOR3 pos(to, Ground(to, kArenaZ), kArenaZ);
    attacker->SetPos(&pos);
    if (ModelState(attacker) == kStateJump) SetModelState(attacker, 1);
  }
  return true;
}

DWORD CVLMClient_Challenge::SkillOfSubSort(BYTE bySubSort) {
  switch (bySubSort) {
    case 0: return 1101010138;
    case 1: return 1201010123;
    case 2: return 1101010154;
    case 3: return 1201010169;
    default: return 0;
  }
}

// Plays one blow of the side whose turn it is. A side with no hits left still takes its turn with
// 0 damage, so the turns keep alternating.
void CVLMClient_Challenge::DoHit() {
  const bool hero = m_bHeroAttacks != 0;
  std::vector<int>& hits = hero ? m_vecHeroHits : m_vecOpponentHits;
  int damage = 0;
  if (!hits.empty()) {
    damage = hits.front();
    hits.erase(hits.begin());
  }
  m_vecDealt[hero ? 0 : 1].push_back(damage);
  CVLMClient_Player* attacker = Attacker();
  CVLMClient_Player* target = hero ? m_pOpponent : m_pHeroCopy;
  const DWORD attackerType = attacker != nullptr ? attacker->m_dwTypeID : 0;
  // The first argument is the id of the side that is hit. The last one picks the style: 6 for no
  // damage, 0 for the hero's hits, 1 for the opponent's.
  g_Global.m_FlyFontMgr[0].Add(hero ? -2 : -1, attackerType, damage, damage == 0 ? 6 : (hero ? 0 : 1));
  SetModelState(attacker, kStateHitting);
  int& hp = hero ? m_nOpponentHP : m_nHeroHP;
  // Held at 0, because SetHP takes an unsigned value and the dead state is set on exactly 0.
  hp = std::max(0, hp - std::max(0, damage));
  if (target != nullptr) {
    target->SetHP(static_cast<uint32_t>(hp));
    if (hp == 0) SetModelState(target, kStateDead);
  }
}

// Two empty hit lists end the fight even if both sides still have HP, otherwise turns without
// damage would go on for ever.
bool CVLMClient_Challenge::IsFightOver() const {
  return m_nHeroHP <= 0 || m_nOpponentHP <= 0 || (m_vecHeroHits.empty() && m_vecOpponentHits.empty());
}

// Steps the replay and then also advances and draws the models, so it has to run once per frame
// while the arena is shown. States 0 and 1 fall to the default and wait for EnterScene.
void CVLMClient_Challenge::Process(double dt) {
  CVLMClient_GUI_LoadingMap& loading = g_Global.m_GUI_Mgr.ChallengeLoadingMap();
  switch (m_dwReplayState) {
    case 2:
      if (g_Global.m_Map2.IsAllLoaded() != 0) {
        loading.Finish();
        m_dwReplayState = 3;
      }
      break;
    case 3:
      // The first turn waits until the loading screen is gone, so that its jump is not hidden
      // behind it.
      if (loading.m_bShow == 0 || loading.m_nLoadState == CVLMClient_GUI_LoadingMap::S_IDLE) {
        m_dStepClock = 0.0;
        m_dwReplayState = 4;
      }
      break;
    case 4:
      m_dStepClock += dt;
      if (m_dStepClock > 0.5) {
        StartJump();
        m_dStepClock = 0.0;
        m_dwReplayState = 5;
      }
      break;
    case 5:
      if (MoveAttacker(false, dt)) {
        m_dStepClock = 0.0;
        m_dwReplayState = 6;
      }
      break;
    case 6:
      // The state lasts a single frame, so one turn deals one hit.
      DoHit();
      m_dStepClock = 0.0;
      m_dwReplayState = 7;
      break;
    case 7:
      m_dStepClock += dt;
      // Waits for the hit action to end; the model loop below takes a model out of it after 0.6
      // seconds.
      if (ModelState(m_pHeroCopy) == kStateHitting || ModelState(m_pOpponent) == kStateHitting) break;
      m_dStepClock = 0.0;
      if (IsFightOver()) {
        // The winner comes from the server's verdict in m_byWon, not from the HP counted here.
        SetModelState(m_byWon != 0 ? m_pHeroCopy : m_pOpponent, kStateWin);
        m_dwReplayState = 9;
      } else {
        StartJump();
        m_dwReplayState = 8;
      }
      break;
    case 8:
      if (MoveAttacker(true, dt)) {
        // The turn passes only after the jump back, so Attacker() names the same model from the
        // jump forward to the landing.
        m_bHeroAttacks = m_bHeroAttacks != 0 ? 0 : 1;
        m_dStepClock = 0.0;
        m_dwReplayState = 4;
      }
      break;
    case 9: {
      CRXGUI_Control* control = nullptr;
      if (auto* notice = g_Global.m_GUI_Mgr.m_Chain.m_pSceneEffect) control = notice->Query(2);
      if (m_pResultEffect != nullptr) m_pResultEffect->Play(m_byWon != 0 ? 203 : 204, control, 1, 1);
      m_dwReplayState = 10;
      break;
    }
    case 10:
      m_dStepClock += dt;
      if (m_dStepClock > 2.0) {
        m_dStepClock = 0.0;
        m_dwReplayState = 11;
      }
      break;
    case 11:
      m_dStepClock += dt;
      if (m_dStepClock > 1.5) {
        g_Global.SetState(F_GAME);
        // Returns before the drawing below, since the change of game state leads to Leave, which
        // frees the models.
        return;
      }
      break;
    default:
      break;
  }
  float distance = 0.0f;
  // The jumping model's own clock runs at double speed, while MoveAttacker's timer counts plain
  // dt.
  const bool doubleStep = m_dwReplayState == 5 || m_dwReplayState == 8;
  for (CVLMClient_Player* p : {m_pHeroCopy, m_pOpponent}) {
    if (p == nullptr) continue;
    const double step = doubleStep && p == Attacker() ? 2.0 * dt : dt;
    p->Process(step, &distance);
    // A hit's action ends on the model's own clock; without one it ends at once.
    if (ModelState(p) == kStateHitting && p->m_dStateTime > 0.6) SetModelState(p, 1);
  }
  for (CVLMClient_NPC* npc : m_vecSpectators) {
    if (npc == nullptr) continue;
    npc->Process(dt, &distance);
    npc->Draw();
  }
  if (m_pHeroCopy != nullptr) m_pHeroCopy->Draw();
  if (m_pOpponent != nullptr) m_pOpponent->Draw();
  if (m_pResultEffect != nullptr) m_pResultEffect->Draw(dt);
}

void CVLMClient_Challenge::DrawTitle() {}
