// The buffs on actors from message-453 byte fixtures: adding, refreshing, removing and
// renumbering with the buff HUD's calls, the side effects of the buff types, the two look
// buffs, the questions other features ask, and hostile counts and records.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_Plugs.h"
#include "RXNetwork_Parser_Msg.h"
#include "TableGen_Client.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_PlugBuffer.h"
#include "VLMClient_Skill_Play.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_GUI_Buffer.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_GUI_Target.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kHeroID = 77;
constexpr DWORD kOtherID = 600;
constexpr DWORD kNpcID = 601;
constexpr DWORD kNpcType = 202001;

// Buff ids: the effect digit (id / 10^7) chooses the list, the type digits (id / 1000) % 100
// the side effect.
constexpr DWORD kFirstA = 20000001;  // first list, no side effect
constexpr DWORD kFirstB = 20000002;
constexpr DWORD kFirstC = 20000003;
constexpr DWORD kSecond = 10000001;  // second list
constexpr DWORD kStun = 10002001;    // type 2
constexpr DWORD kSkillLock = 10006001;
constexpr DWORD kMoveLock = 10015001;
constexpr DWORD kBoard = 10022001;
constexpr DWORD kNoRow = 10006999;   // type 6 without a display row
constexpr DWORD kWithPlay = 10000005;

struct Rec {
  DWORD id;
  double time;
  BYTE kind = 0;
  DWORD p1 = 0, p2 = 0;
  float x = 0.0f, z = 0.0f;
};

// Message 453 for an actor with the records, its count byte as given (the records' count by
// default) and its bytes cut to nCut when that is not negative.
std::vector<BYTE> Msg453(DWORD dwID, DWORD dwType, const std::vector<Rec>& recs, int nCount = -1, int nCut = -1) {
  std::vector<BYTE> b(4);
  auto put = [&b](const void* p, size_t n) { b.insert(b.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); };
  put(&dwID, 4);
  put(&dwType, 4);
  const BYTE n = static_cast<BYTE>(nCount < 0 ? recs.size() : static_cast<size_t>(nCount));
  put(&n, 1);
  for (const Rec& r : recs) {
    put(&r.id, 4);
    put(&r.time, 8);
    put(&r.kind, 1);
    put(&r.p1, 4);
    put(&r.p2, 4);
    put(&r.x, 4);
    put(&r.z, 4);
  }
  if (nCut >= 0) b.resize(static_cast<size_t>(nCut));
  const WORD wType = 453, wLength = static_cast<WORD>(b.size());
  std::memcpy(&b[0], &wType, 2);
  std::memcpy(&b[2], &wLength, 2);
  return b;
}

// The buff window, recording the manager's calls in their order.
class BuffsRecordingHud : public CVLMClient_GUI_Buffer {
public:
  bool SetBuff(DWORD dwBuffID, BYTE bySlot) override {
    m_Calls.push_back("SetBuff " + std::to_string(dwBuffID) + " " + std::to_string(bySlot));
    return CVLMClient_GUI_Buffer::SetBuff(dwBuffID, bySlot);
  }
  void RemoveBuff(BYTE bySlot) override {
    m_Calls.push_back("RemoveBuff " + std::to_string(bySlot));
    CVLMClient_GUI_Buffer::RemoveBuff(bySlot);
  }
  void UpdateBuffTime(double dTime, BYTE bySlot) override {
    m_Calls.push_back("UpdateBuffTime " + std::to_string(static_cast<long long>(dTime)) + " " + std::to_string(bySlot));
  }
  int PlayBuffEffect(BYTE bySlot) override {
    m_Calls.push_back("PlayBuffEffect " + std::to_string(bySlot));
    return CVLMClient_GUI_Buffer::PlayBuffEffect(bySlot);
  }
  std::vector<std::string> m_Calls;
};

class Buffs : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, kHeroID);
    m_pHero->SetHP(100);
    g_Global.m_pHero = m_pHero.get();
    m_Other.Create(kPlayerType, kOtherID);
    m_Other.SetHP(100);
    g_Global.m_Players[kOtherID] = &m_Other;
    m_Npc.Create(kNpcType, kNpcID);
    m_Npc.SetHP(100);
    g_Global.m_NPCs[kNpcID] = &m_Npc;
    // Display rows: "<id>" names, descriptions with numbered places; kWithPlay has a play.
    ASSERT_TRUE(tzt::WriteFile("table/client/skillplay/BuffPlay.xml", tzt::SkillPlayXml1()));
    std::vector<std::vector<std::wstring>> rows;
    for (DWORD id : {kFirstA, kFirstB, kFirstC, kSecond, kStun, kSkillLock, kMoveLock, kBoard,
                     CVLMClient_Buffer::msc_dwGuildBanner, CVLMClient_Buffer::msc_dwLook588}) {
      rows.push_back({N(id), L"B" + N(id), L"加%1%点，%2%秒", L"buff.tga", L"1", L"."});
    }
    rows.push_back({N(kWithPlay), L"play", L"d", L"buff.tga", L"1", L"table/client/skillplay/BuffPlay.xml"});
    Write("Buffer.txt", CVLMClient_Table_Buffer::msc_dwColumns, rows);
    ASSERT_TRUE(g_Global.m_TableBufferMgr.Init());
    g_Global.m_TableSkillPlay.Quit();
    ASSERT_TRUE(g_Global.m_TableSkillPlay.Init(g_Global.m_TableBufferMgr));
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, {{L"4563", L"变身", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldHud = chain.m_pBuffer;
    m_pOldTarget = chain.m_pTarget;
    m_pOldShowText = chain.m_pShowText;
    chain.m_pBuffer = &m_Hud;
    chain.m_pTarget = &m_Target;
    chain.m_pShowText = &m_ShowText;
    g_Global.m_strCrashReason.clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pBuffer = m_pOldHud;
    chain.m_pTarget = m_pOldTarget;
    chain.m_pShowText = m_pOldShowText;
    g_Global.m_dwSelectType = 0;
    g_Global.m_dwSelectID = 0;
    g_Global.ClearSkillPlays(0);
    g_Global.m_TableSkillPlay.Quit();
    g_Global.m_TableBufferMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_strCrashReason.clear();
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    // The members' models go while the fixture's model factory is still in place.
    m_Other.ReleaseModels();
    m_Npc.ReleaseModels();
    PlayerTest::TearDown();
  }
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(const std::vector<BYTE>& bytes) {
    std::vector<BYTE> copy(bytes);
    return g_Global.m_PlugBuffer.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(copy.data()));
  }
  void ToHero(const std::vector<Rec>& recs) { Offer(Msg453(kHeroID, kPlayerType, recs)); }
  // The HUD's calls since the last look, and the slots of an actor's lists ("id@slot ...").
  std::vector<std::string> HudCalls() {
    std::vector<std::string> calls;
    calls.swap(m_Hud.m_Calls);
    return calls;
  }
  static std::string Slots(CVLMClient_Animal& a) {
    std::string s;
    for (const auto& list : a.m_listBuffs)
      for (const CVLMClient_Buffer::CBuff& b : list) s += (s.empty() ? "" : " ") + std::to_string(b.dwBuffID) + "@" + std::to_string(b.bySlot);
    return s;
  }
  static size_t Count(CVLMClient_Animal& a) { return a.m_listBuffs[0].size() + a.m_listBuffs[1].size(); }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_Player m_Other;
  CVLMClient_NPC m_Npc;
  BuffsRecordingHud m_Hud;
  CVLMClient_GUI_Target m_Target;
  CVLMClient_GUI_ShowText m_ShowText;
  CVLMClient_GUI_Buffer* m_pOldHud = nullptr;
  CVLMClient_GUI_Target* m_pOldTarget = nullptr;
  CVLMClient_GUI_ShowText* m_pOldShowText = nullptr;
  CVLMClient_Buffer& m_Buffer = g_Global.m_Buffer;
};

TEST_F(Buffs, TheHerosBuffsAreAddedRefreshedRemovedAndRenumberedInTheHud) {
  // The hero is the selected character: the target portrait shows it when a buff goes.
  g_Global.m_dwSelectType = kPlayerType;
  g_Global.m_dwSelectID = kHeroID;
  ToHero({{kFirstA, 30.0, 2, 5, 7}, {kFirstB, 20.0, 1, 5, 7}, {kFirstC, 10.0}, {kSecond, 40.0}});
  EXPECT_EQ(Slots(*m_pHero), "20000001@0 20000002@1 20000003@2 10000001@5");
  EXPECT_EQ(HudCalls(), (std::vector<std::string>{
                            "SetBuff 20000001 0", "UpdateBuffTime 30 0", "PlayBuffEffect 0",
                            "SetBuff 20000002 1", "UpdateBuffTime 20 1", "PlayBuffEffect 1",
                            "SetBuff 20000003 2", "UpdateBuffTime 10 2", "PlayBuffEffect 2",
                            "SetBuff 10000001 5", "UpdateBuffTime 40 5", "PlayBuffEffect 5"}));
  const CVLMClient_Buffer::CBuff* a = m_Buffer.FindBuff(m_pHero.get(), kFirstA);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->strName, L"B20000001");
  EXPECT_EQ(a->strDesc, L"加5点，7秒");  // kind 2: both parameters
  EXPECT_EQ(a->dwFromMsg, 1u);
  EXPECT_EQ(m_Buffer.FindBuff(m_pHero.get(), kFirstB)->strDesc, L"加5点，秒");  // kind 1: the first only, the second place empty
  EXPECT_EQ(m_Buffer.FindBuff(m_pHero.get(), kFirstC)->strDesc, L"加%1%点，%2%秒");  // kind 0: as stored
  EXPECT_EQ(m_Target.m_dwShownID, 0u);  // the hero's new buffs go to the HUD only

  // A refresh changes only the time, whatever its other fields say.
  ToHero({{kFirstB, 99.0, 2, 1, 1}});
  EXPECT_EQ(HudCalls(), std::vector<std::string>{"UpdateBuffTime 99 1"});
  EXPECT_EQ(m_Buffer.FindBuff(m_pHero.get(), kFirstB)->strDesc, L"加5点，秒");
  EXPECT_EQ(m_Buffer.FindBuff(m_pHero.get(), kFirstB)->dwParam1, 5u);

  // Slot 0 goes: the others move up, HUD slot 2 is cleared; the second list keeps its slot.
  ToHero({{kFirstA, 0.0}});
  EXPECT_EQ(Slots(*m_pHero), "20000002@0 20000003@1 10000001@5");
  EXPECT_EQ(HudCalls(), (std::vector<std::string>{"SetBuff 20000002 0", "UpdateBuffTime 99 0",
                                                  "SetBuff 20000003 1", "UpdateBuffTime 10 1", "RemoveBuff 2"}));
  EXPECT_EQ(m_Target.IsShow(), 1);
  EXPECT_EQ(m_Target.m_dwShownTypeID, kPlayerType);
  EXPECT_EQ(m_Target.m_dwShownID, kHeroID);
  EXPECT_EQ(m_Buffer.FindBuffBySlot(m_pHero.get(), 1)->dwBuffID, kFirstC);
  EXPECT_EQ(m_Buffer.FindBuffBySlot(m_pHero.get(), 2), nullptr);

  // A buff the hero does not carry: nothing moves, the slot after the last is cleared.
  ToHero({{kSecond + 1, 0.0}});
  EXPECT_EQ(HudCalls(), std::vector<std::string>{"RemoveBuff 6"});
  // The last of the second list.
  ToHero({{kSecond, 0.0}});
  EXPECT_EQ(HudCalls(), std::vector<std::string>{"RemoveBuff 5"});
  EXPECT_EQ(Slots(*m_pHero), "20000002@0 20000003@1");
}

TEST_F(Buffs, AnotherActorsBuffsRefreshTheTargetPortraitNotTheHud) {
  // Not selected: the portrait does not show the actor; selected: it does.
  Offer(Msg453(kOtherID, kPlayerType, {{kFirstA + 5, 5.0}}));
  EXPECT_EQ(m_Target.m_dwShownID, 0u);
  Offer(Msg453(kOtherID, kPlayerType, {{kFirstA + 5, 0.0}}));
  g_Global.m_dwSelectType = kPlayerType;
  g_Global.m_dwSelectID = kOtherID;
  Offer(Msg453(kOtherID, kPlayerType, {{kFirstA, 5.0}, {kSecond, 5.0}}));
  EXPECT_EQ(Slots(m_Other), "20000001@0 10000001@5");
  EXPECT_TRUE(m_Hud.m_Calls.empty());
  EXPECT_EQ(m_Target.IsShow(), 1);
  EXPECT_EQ(m_Target.m_dwShownID, kOtherID);
  // Only the hero's times are counted down, once a second, down to a rest below 0.
  ToHero({{kFirstA, 1.5}});
  HudCalls();
  for (int i = 0; i < 3; ++i) m_Buffer.CountDown();
  EXPECT_DOUBLE_EQ(m_Buffer.FindBuff(m_pHero.get(), kFirstA)->dTime, -0.5);
  EXPECT_EQ(HudCalls(), (std::vector<std::string>{"UpdateBuffTime 0 0", "UpdateBuffTime 0 0"}));
  EXPECT_DOUBLE_EQ(m_Buffer.FindBuff(&m_Other, kFirstA)->dTime, 5.0);
}

TEST_F(Buffs, TheTypesSideEffectsComeAndGoWithTheirBuffs) {
  struct Case {
    const char* name;
    CVLMClient_Animal* actor;
    DWORD id;
    std::function<void()> added;
    std::function<void()> removed;
  };
  CVLMClient_Hero& hero = *m_pHero;
  const Case cases[] = {
      {"stun places and stuns", &m_Npc, kStun,
       [this] {
         EXPECT_EQ(m_Npc.GetState(), CVLMCommon_Animal::STATE_YUN);
         EXPECT_FLOAT_EQ(m_Npc.GetPos().x, 12.0f);
         EXPECT_FLOAT_EQ(m_Npc.GetPos().z, 34.0f);
       },
       [this] { EXPECT_EQ(m_Npc.GetState(), CVLMCommon_Animal::STATE_STAND); }},
      {"skill lock on a player", &m_Other, kSkillLock, [this] { EXPECT_TRUE(m_Other.m_StatusBits.Test(5)); },
       [this] { EXPECT_FALSE(m_Other.m_StatusBits.Test(5)); }},
      {"no skill lock on an NPC", &m_Npc, kSkillLock, [this] { EXPECT_FALSE(m_Npc.m_StatusBits.Test(5)); }, [] {}},
      {"movement lock on the hero", &hero, kMoveLock,
       [&hero] {
         EXPECT_TRUE(hero.m_StatusBits.Test(4));
         EXPECT_EQ(hero.CanMove(), 0);
         EXPECT_FLOAT_EQ(hero.GetPos().x, 12.0f);
       },
       [&hero] { EXPECT_FALSE(hero.m_StatusBits.Test(4)); }},
      {"another player is only placed", &m_Other, kMoveLock,
       [this] {
         EXPECT_FALSE(m_Other.m_StatusBits.Test(4));
         EXPECT_FLOAT_EQ(m_Other.GetPos().z, 34.0f);
       },
       [] {}},
      {"the board is rebuilt", &m_Npc, kBoard, [this] { EXPECT_EQ(m_Npc.m_Board.m_nRefreshed, 1); },
       [this] { EXPECT_EQ(m_Npc.m_Board.m_nRefreshed, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.actor->m_Board.m_nRefreshed = 0;
    Offer(Msg453(c.actor->m_dwID, c.actor->GetTypeID(), {{c.id, 3.0, 0, 0, 0, 12.0f, 34.0f}}));
    c.added();
    Offer(Msg453(c.actor->m_dwID, c.actor->GetTypeID(), {{c.id, 0.0}}));
    c.removed();
    EXPECT_EQ(Count(*c.actor), 0u);
  }
  // A refresh of a stun places the actor anew and stuns it again; the board waits for a new
  // entry.
  Offer(Msg453(kNpcID, kNpcType, {{kStun, 3.0, 0, 0, 0, 1.0f, 1.0f}, {kBoard, 3.0}}));
  m_Npc.m_eState = CVLMCommon_Animal::STATE_STAND;
  const int boards = m_Npc.m_Board.m_nRefreshed;
  Offer(Msg453(kNpcID, kNpcType, {{kStun, 2.0, 0, 0, 0, 5.0f, 6.0f}, {kBoard, 2.0}}));
  EXPECT_EQ(m_Npc.GetState(), CVLMCommon_Animal::STATE_YUN);
  EXPECT_FLOAT_EQ(m_Npc.GetPos().x, 5.0f);
  EXPECT_EQ(m_Npc.m_Board.m_nRefreshed, boards);
  EXPECT_EQ(Count(m_Npc), 2u);
  // Questions of other features.
  EXPECT_EQ(m_Buffer.HasBuffType(&m_Npc, 22), 1);
  EXPECT_EQ(m_Buffer.HasBuffType(&m_Npc, 6), 0);
  EXPECT_EQ(m_Buffer.HasBuffGroup(&m_Npc, 0), 1);
  EXPECT_EQ(m_Buffer.HasBuffGroup(&m_Npc, 1), 0);
  EXPECT_EQ(m_Buffer.HasBuffType(nullptr, 22), 0);
  EXPECT_EQ(m_Buffer.FindBuff(nullptr, kStun), nullptr);
}

TEST_F(Buffs, TheLookBuffsChangeTheBodyByGuildAndShowTheirTextOnce) {
  m_pHero->m_dwGuildID = 12;
  const DWORD banner = CVLMClient_Buffer::msc_dwGuildBanner, look = CVLMClient_Buffer::msc_dwLook588;
  Offer(Msg453(kOtherID, kPlayerType, {{banner, 9.0, 0, 0, 12}}));
  EXPECT_EQ(m_Other.m_dwTransformResID, 396u);
  ToHero({{banner, 9.0, 0, 0, 13}});
  EXPECT_EQ(m_pHero->m_dwTransformResID, 399u);
  // The hero changes guild: the other players' bodies follow, the hero's own not.
  m_pHero->m_dwGuildID = 13;
  m_Buffer.RefreshBuffMarks();
  EXPECT_EQ(m_Other.m_dwTransformResID, 399u);
  EXPECT_EQ(m_pHero->m_dwTransformResID, 399u);
  m_pHero->m_dwGuildID = 12;
  m_Buffer.RefreshBuffMarks();
  EXPECT_EQ(m_Other.m_dwTransformResID, 396u);
  // Removal: the own body again.
  Offer(Msg453(kOtherID, kPlayerType, {{banner, 0.0}}));
  EXPECT_EQ(m_Other.m_dwTransformState, 0u);

  // 588 through message 453 on the hero shows text 4563 once per new entry.
  ToHero({{banner, 0.0}, {look, 9.0}});
  EXPECT_EQ(m_pHero->m_dwTransformResID, 588u);
  EXPECT_EQ(m_ShowText.m_strText, L"变身");
  m_ShowText.m_strText.clear();
  ToHero({{look, 8.0}});
  EXPECT_TRUE(m_ShowText.m_strText.empty());
  // Through the appearance data, or on another player: the body without the text.
  CVLMClient_BuffRecord rec{look, 5.0, 0, 0, 0, 0.0f, 0.0f};
  ToHero({{look, 0.0}});
  m_Buffer.AddBuff(m_pHero.get(), rec, 0);
  Offer(Msg453(kOtherID, kPlayerType, {{look, 9.0}}));
  EXPECT_TRUE(m_ShowText.m_strText.empty());
  EXPECT_EQ(m_pHero->m_dwTransformResID, 588u);
  EXPECT_EQ(m_Other.m_dwTransformResID, 588u);
  EXPECT_EQ(m_Buffer.FindBuff(m_pHero.get(), look)->dwFromMsg, 0u);
}

TEST_F(Buffs, ABuffWithAPlayStartsItForTheActorWithTheSecondParameter) {
  ASSERT_NE(g_Global.m_TableSkillPlay.GetSkillPlay(kWithPlay, 0), nullptr);
  Offer(Msg453(kOtherID, kPlayerType, {{kWithPlay, 9.0, 0, 1, 4321}}));
  ASSERT_EQ(g_Global.m_SkillPlays.size(), 1u);
  const CVLMClient_Skill_PlayParam& param = (*g_Global.m_SkillPlays.begin())->m_Param;
  EXPECT_EQ(param.dwKind, 0u);
  EXPECT_EQ(param.dwID, kWithPlay);
  EXPECT_EQ(param.dwCasterTypeID, kPlayerType);
  EXPECT_EQ(param.dwCasterID, kOtherID);
  EXPECT_EQ(param.dwGuildID, 4321u);
  // A refresh starts nothing more; a buff without a play starts none.
  Offer(Msg453(kOtherID, kPlayerType, {{kWithPlay, 8.0}, {kSecond, 8.0}}));
  EXPECT_EQ(g_Global.m_SkillPlays.size(), 1u);
}

TEST_F(Buffs, ABuffWithoutADisplayRowIsNamedAndStillKeptSoThatItsRemovalUndoesItsLock) {
  Offer(Msg453(kOtherID, kPlayerType, {{kNoRow, 9.0, 2, 1, 2}}));
  EXPECT_EQ(g_Global.m_strCrashReason, L"找不到的 BUFF TYPEID 是10006999");
  ASSERT_NE(m_Buffer.FindBuff(&m_Other, kNoRow), nullptr);
  EXPECT_TRUE(m_Buffer.FindBuff(&m_Other, kNoRow)->strName.empty());
  EXPECT_TRUE(m_Other.m_StatusBits.Test(5));
  Offer(Msg453(kOtherID, kPlayerType, {{kNoRow, 0.0}}));
  EXPECT_EQ(Count(m_Other), 0u);
  EXPECT_FALSE(m_Other.m_StatusBits.Test(5));
}

TEST_F(Buffs, HostileCountsAndRecordsReadOnlyWhatArrivedWhole) {
  const std::vector<Rec> three = {{kFirstA, 1.0}, {kFirstB, 1.0}, {kSecond, 1.0}};
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    std::string slots;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no records", Msg453(kOtherID, kPlayerType, {}), ""},
      {"a count beyond the records", Msg453(kOtherID, kPlayerType, three, 200), "20000001@0 20000002@1 10000001@5"},
      {"the last record cut short", Msg453(kOtherID, kPlayerType, three, -1, 13 + 29 * 2 + 28), "20000001@0 20000002@1"},
      {"a count below the records", Msg453(kOtherID, kPlayerType, three, 1), "20000001@0"},
      {"no count", Msg453(kOtherID, kPlayerType, three, -1, 12), ""},
      {"a time that is no number", Msg453(kOtherID, kPlayerType, {{kFirstA, nan}, {kFirstB, 1.0}}), "20000002@0"},
      {"an infinite time", Msg453(kOtherID, kPlayerType, {{kFirstA, std::numeric_limits<double>::infinity()}}), ""},
      {"a stun at no place", Msg453(kOtherID, kPlayerType, {{kStun, 1.0, 0, 0, 0, fnan, 1.0f}}), ""},
      {"another sort of actor", Msg453(kOtherID, 300001, three), ""},
      {"an actor not in view", Msg453(kOtherID + 1, kPlayerType, three), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& list : m_Other.m_listBuffs) list.clear();
    EXPECT_EQ(Offer(c.bytes), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    EXPECT_EQ(Slots(m_Other), c.slots);
    EXPECT_EQ(m_Other.GetState(), CVLMCommon_Animal::STATE_STAND);
  }
  // Every cut of a message of three records: whole records only, nothing read past the end.
  const std::vector<BYTE> full = Msg453(kOtherID, kPlayerType, three);
  for (size_t n = 4; n <= full.size(); ++n) {  // the parser hands out whole headers
    for (auto& list : m_Other.m_listBuffs) list.clear();
    Offer(Msg453(kOtherID, kPlayerType, three, -1, static_cast<int>(n)));
    EXPECT_EQ(Count(m_Other), n < 13 ? 0u : (n - 13) / 29) << n;
  }
  // Not its message.
  std::vector<BYTE> other = full;
  other[0] = 0xC6;  // 454
  EXPECT_EQ(Offer(other), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

}  // namespace
