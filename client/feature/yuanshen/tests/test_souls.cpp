// The hero's avatar souls: switch requests and the soul plug's answers from byte fixtures,
// hostile indices and counts, the watched player's soul answer and its fight power.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "ActorTest_Player.h"
#include "VLMClient_Plugs.h"
#include "RXNetwork_Parser_Msg.h"
#include "TableGen_All.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_PlugYuanShen.h"
#include "VLMClient_WatchSoul.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_BoxSeams.h"

using namespace actor_player_test;

namespace {

// A copy of a packed record's field, for the comparisons that bind references.
template <class T>
T Value(T v) {
  return v;
}

// A message of the type with the body bytes; its length is what it holds.
class RawMsg {
public:
  // Builds a four-byte header ahead of the body: type in bytes 0-1, total length in bytes 2-3. The
  // length counts the header too, so an empty body gives 4 and a one-byte soul index gives 5.
  RawMsg(WORD wType, const std::vector<BYTE>& body) : m_Bytes(4 + body.size()) {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &wType, 2);
    std::memcpy(&m_Bytes[2], &wLength, 2);
    // An empty body leaves the vector at four bytes, so indexing element 4 would already be out of
    // range.
    if (!body.empty()) std::memcpy(&m_Bytes[4], body.data(), body.size());
  }
  // The pointer reaches into this object's own buffer and is valid only while the RawMsg lives.
  CRXNetwork_Parser_Msg* Get() { return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

// Appends values back to back with no padding, which lets a test place a field at any offset or
// stop in the middle of one. Each call returns the body itself, so a whole message can be written
// as one chained expression.
class Body {
public:
  Body& U8(BYTE v) { return Put(&v, 1); }
  Body& U16(WORD v) { return Put(&v, 2); }
  Body& U32(DWORD v) { return Put(&v, 4); }
  Body& Zeros(size_t n) {
    m_Bytes.insert(m_Bytes.end(), n, 0);
    return *this;
  }
  std::vector<BYTE> m_Bytes;

private:
  // Copies the value's bytes in the machine's own order, the same way RawMsg writes its header.
  Body& Put(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
};

// Gives each test a hero with id 77 and a login role of the same id that owns two souls, the first
// one active. Tests reach the plug through Offer and the hero's own soul data through Store, then
// compare the notices by text id.
class Souls : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The hero has to exist and be published in g_Global before the role and soul set-up below,
    // which works on the hero's m_YuanShen.
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    m_pHero->SetHP(100);
    g_Global.m_pHero = m_pHero.get();
    CPlayer2Client role;
    role.m_dwID = 77;
    // The count of 2 is what later tests lean on: index 2 still has a soul object in the store but
    // lies beyond the souls the role owns.
    role.m_byYuanShenCount = 2;
    role.m_byYuanShenIndex = 0;
    role.m_YuanShen[0].m_dwTypeID = kPlayerType;
    role.m_YuanShen[1].m_dwTypeID = kPlayerType;
    g_Global.m_Login.ClearPlayers();
    g_Global.m_Login.AddPlayer(role);
    m_pHero->m_YuanShen.SetCurrent(m_pHero->m_YuanShen.GetSoulInfo(0), 0);
    // The soul texts: "T<id>".
    std::vector<std::vector<std::wstring>> texts;
    // Covers all the text ids these tests expect, 16005 to 16039. Since the text carries its id,
    // an expected L"T16007" names the exact notice that was shown.
    for (int id = 16005; id <= 16039; ++id) texts.push_back({N(id), L"T" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Notice.reset(new TestNotice);
    g_Global.m_bSoulSwitching = 0;
  }
  // g_Global outlives the test, so whatever was put there is taken out again. The hero pointer is
  // nulled before the hero is destroyed, which keeps g_Global from pointing at a dead object.
  void TearDown() override {
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    g_Global.m_Login.ClearPlayers();
    m_Notice.reset();
    g_Global.m_bSoulSwitching = 0;
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }
  // Wraps the body in a message and hands it straight to the plug. The result is 0 for a type the
  // plug takes and 2 for one it leaves alone, as the type test below checks.
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(WORD wType, const Body& body) {
    RawMsg msg(wType, body.m_Bytes);
    return g_Global.m_PlugYuanShen.ProcessMsg(msg.Get());
  }
  CVLMClient_YuanShen& Store() { return m_pHero->m_YuanShen; }
  std::vector<std::wstring> Notices() const { return m_Notice->Texts(); }
  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<TestNotice> m_Notice;
};

// Drives RequestSwitchSoul through its refusals and its one success, checking four things per
// case: the return value, the notices, the message sent and the switching flag.
TEST_F(Souls, SwitchRequestsShowTheirRefusalsAndSendOnlyWhenAllowed) {
  struct Case {
    const char* name;
    double dCD;
    DWORD dwIndex;
    bool bSent;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {"the active soul", 0.0, 0, false, {L"T16009"}},  // its text, nothing sent
      {"cooldown first", 5.0, 0, false, {L"T16007"}},   // the cooldown's text comes before the active check
      {"cooldown", 5.0, 1, false, {L"T16007"}},
      {"beyond the count", 0.0, 2, false, {}},          // silently refused
      {"far beyond", 0.0, 200, false, {}},
      {"another soul", 0.0, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages, notices, flag and cooldown are all set anew per case; otherwise a request or text
    // from one row would be counted in the next.
    Sent().clear();
    m_Notice->Clear();
    g_Global.m_bSoulSwitching = 0;
    Store().m_dSwitchCD = c.dCD;
    EXPECT_EQ(Store().RequestSwitchSoul(c.dwIndex), c.bSent);
    EXPECT_EQ(Notices(), c.texts);
    // 277 is the switch request. A refused case must leave none of them, and the flag must then
    // stay 0.
    const std::vector<std::string> sent = SentOfType(277);
    ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u);
    EXPECT_EQ(g_Global.m_bSoulSwitching, c.bSent ? 1 : 0);
    if (c.bSent) {
      // Four header bytes plus one byte for the soul index, which therefore sits at offset 4.
      EXPECT_EQ(sent[0].size(), 5u);
      EXPECT_EQ(At<BYTE>(sent[0], 4), c.dwIndex);
    }
  }
}

// Follows a switch from the server's side: which types the plug claims, then the cooldown length,
// a refusal, and a completed switch. The steps build on each other, so their order matters.
TEST_F(Souls, PlugTakesItsTypesAndTheSwitchAnswers) {
  // The bodies are empty here, so these types must be claimed even when there is nothing in them
  // to read.
  for (WORD w : {212, 264, 267, 280, 281, 355, 357, 433, 528, 716}) EXPECT_EQ(Offer(w, Body()), 0u) << w;
  for (WORD w : {211, 278, 529, 717, 0}) EXPECT_EQ(Offer(w, Body()), 2u) << w;

  // Sets the length of the cooldown, not the running cooldown; the 30 comes back below when a
  // switch succeeds.
  EXPECT_EQ(Offer(267, Body().U8(30)), 0u);
  EXPECT_DOUBLE_EQ(Store().m_dSwitchCDLen, 30.0);
  // Refused with the time left; then done: the cooldown restarts and the soul changes.
  g_Global.m_bSoulSwitching = 1;
  // Result 1 carries the time left. The 12 becomes the running cooldown and the pending flag
  // drops, so the hero may ask again.
  Offer(433, Body().U8(1).U32(12));
  EXPECT_DOUBLE_EQ(Store().m_dSwitchCD, 12.0);
  EXPECT_EQ(g_Global.m_bSoulSwitching, 0);
  // These results must not take over the time they carry: the cooldown stays 12 instead of
  // becoming 99. Together with the refusal above, four answers leave just three notices.
  for (BYTE byResult : {2, 3, 4}) Offer(433, Body().U8(byResult).U32(99));
  EXPECT_DOUBLE_EQ(Store().m_dSwitchCD, 12.0);
  EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"T16007", L"T16008", L"T16008"}));
  // Taking 20 from the remaining 12 must stop at 0 and not go to -8.
  Store().ProcessSwitchCD(20.0);
  EXPECT_DOUBLE_EQ(Store().m_dSwitchCD, 0.0);
  g_Global.m_bSoulSwitching = 1;
  // A completed switch has to move several things together: the flag, the cooldown (back to the
  // full 30), the store's current soul and the index in the role record.
  Offer(716, Body().U8(1));
  EXPECT_EQ(g_Global.m_bSoulSwitching, 0);
  EXPECT_DOUBLE_EQ(Store().m_dSwitchCD, 30.0);
  EXPECT_EQ(Store().GetCurrentSoul(), Store().GetSoul(1));
  EXPECT_EQ(Store().GetCurrentIndex(), 1u);
  EXPECT_EQ(CVLMClient_YuanShen::GetRole()->m_byYuanShenIndex, 1);
  EXPECT_EQ(Notices().back(), L"T16006");
  // A soul index beyond the hero's souls switches nothing.
  for (BYTE bySoul : {2, 3, 255}) {
    // Index 2 is the telling one: the store has an object for it, but the role owns only two
    // souls. Both copies of the current index must stay 1.
    Offer(716, Body().U8(bySoul));
    EXPECT_EQ(Store().GetCurrentIndex(), 1u);
    EXPECT_EQ(CVLMClient_YuanShen::GetRole()->m_byYuanShenIndex, 1);
  }
}

// Sends values that would index outside the soul arrays, or bodies that end too early, and checks
// that the neighbouring data keeps what it had.
TEST_F(Souls, HostileIndicesAndCutMessagesChangeNothing) {
  CVLMClient_YuanShen::CSoul* pSoul = Store().GetSoul(1);
  // The three messages to soul 1, slot 2 leave 10, which is 7 + 5 - 2.
  Offer(280, Body().U8(1).U8(2).U32(7));
  Offer(280, Body().U8(1).U8(2).U32(5));
  Offer(281, Body().U8(1).U8(2).U32(2));
  EXPECT_EQ(pSoul->m_dwFactionSkill[2], 10u);
  Offer(280, Body().U8(1).U8(5).U32(9));    // slot beyond 4
  Offer(280, Body().U8(3).U8(0).U32(9));    // soul beyond 2
  Offer(280, Body().U8(1).U8(0).U16(9));    // cut short
  // Looks at all fifteen values, five for each of three souls, so a bad index that landed in some
  // other slot would show up too.
  for (DWORD s = 0; s < 3; ++s)
    for (DWORD k = 0; k < 5; ++k)
      EXPECT_EQ(Store().GetSoul(static_cast<int>(s))->m_dwFactionSkill[k], s == 1 && k == 2 ? 10u : 0u) << s << k;

  // Soul records: five class-skill values, attributes, fight power; a fourth record is read
  // past and dropped, a record cut short stops the reading.
  Body records;
  // Claims four records and does send four, while the store keeps three; the fourth must not be
  // written past the end.
  records.U8(4);
  for (DWORD i = 0; i < 4; ++i) {
    // A record is 48 bytes: five 4-byte skill values, two 4-byte attributes, seven 2-byte
    // attributes, two filler bytes and the 4-byte fight power. Every value depends on i, so a
    // record read at a wrong offset gives a wrong number.
    for (DWORD k = 0; k < 5; ++k) records.U32(100 * i + k);
    records.U32(1000 + i).U32(2000 + i);
    for (DWORD a = 0; a < 7; ++a) records.U16(static_cast<WORD>(10 * i + a));
    records.Zeros(2).U32(5000 + i);
  }
  Offer(528, records);
  for (DWORD i = 0; i < 3; ++i) {
    const CVLMClient_YuanShen::CSoul* p = Store().GetSoul(static_cast<int>(i));
    EXPECT_EQ(p->m_dwFightPower, 5000 + i);
    EXPECT_EQ(p->m_dwFactionSkill[4], 100 * i + 4);
    // The two 4-byte attributes fill m_dwAttr[0] and [1] and the seven 2-byte ones follow in [2]
    // to [8]. For record 2 that makes [1] 2002 and [8] 26.
    EXPECT_EQ(p->m_dwAttr[1], 2000 + i);
    EXPECT_EQ(p->m_dwAttr[8], 10 * i + 6);
  }
  Body cut;
  // One record is claimed but only 4 of its 48 bytes follow, so soul 0 must keep the fight power
  // of 5000 from the message before.
  cut.U8(1).U32(9);
  Offer(528, cut);
  EXPECT_EQ(Store().GetSoul(0)->m_dwFightPower, 5000u);

  // The nine bytes of each soul up to the soul count (2); a message cut short keeps what came.
  Body extra;
  // 27 bytes are enough for three souls, but the role owns two: soul 0 takes 1 to 9, soul 1 takes
  // 10 to 18, and soul 2 must stay untouched.
  for (BYTE b = 1; b <= 27; ++b) extra.U8(b);
  Offer(355, extra);
  EXPECT_EQ(Store().GetSoul(0)->m_byExtra[0], 1);
  EXPECT_EQ(Store().GetSoul(1)->m_byExtra[8], 18);
  EXPECT_EQ(Store().GetSoul(2)->m_byExtra[0], 0);

  // Pill levels: attribute 0-4, grade 1-6; grade 0 and attribute 5 index nothing.
  EXPECT_FALSE(Store().SetAddAttrLevel(0, 0, 9));
  EXPECT_FALSE(Store().SetAddAttrLevel(5, 1, 9));
  EXPECT_FALSE(Store().SetAddAttrLevel(0, 7, 9));
  // The highest valid pair of the 5 x 6 table; it lands in the last of 30 entries, index 29, as
  // checked below.
  EXPECT_TRUE(Store().SetAddAttrLevel(4, 6, 9));
  EXPECT_EQ(Store().GetAddAttrLevel(4, 6), 9);
  EXPECT_EQ(Store().GetAddAttrLevel(0, 0), 0);
  EXPECT_EQ(Store().GetSoul(0)->m_byAddAttr[29], 9);

  // The soul-switch notice of a player neither in view nor in the team changes nothing; a
  // count beyond the entries that came drops it.
  EXPECT_EQ(Offer(212, Body().U32(999).U32(kPlayerType).U16(5).U8(0).U8(0).U8(0).U8(3).U32(1)), 0u);
  // Message 264 with the role already holding three souls adds none.
  CVLMClient_YuanShen::GetRole()->m_byYuanShenCount = 3;
  // The role has room for three soul records, so accepting a fourth would write beyond them.
  Offer(264, Body().U32(kPlayerType));
  EXPECT_EQ(CVLMClient_YuanShen::GetRole()->m_byYuanShenCount, 3);
}

// A player standing in g_Global.m_Players gets the new look applied directly. The second pass
// repeats this with a copy record present, which changes only the expected fashion mode.
TEST_F(Souls, AnotherPlayerInViewTakesTheSoulsLook) {
  for (bool bHostile : {false, true}) {
    SCOPED_TRACE(bHostile ? "hostile" : "friendly");
    CVLMClient_Player player;
    player.Create(kPlayerType, 600);
    player.SetHP(100);
    // Set beforehand to prove that changing the player's type keeps its status bits.
    player.m_StatusBits.Set(5);
    g_Global.m_Players[600] = &player;
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
    // The subscript alone inserts a default record under key 4, and its presence is what makes
    // this pass the hostile one.
    if (bHostile) g_Global.m_HeroCopyInfo.m_mapRecords[4];
    // Slot 13 (grade 9), slot 14 (the fashion 1234 of grade 3), a weapon in slot 0 and an
    // entry naming slot 20, which is ignored.
    auto packed = [](DWORD slot, DWORD grade, DWORD type) { return (slot << 27) | (grade << 20) | type; };
    Body body;
    // In order: player id, new type, level 44, fashion mode, wing kind 2, wings enabled, and the
    // number of packed entries that follow.
    body.U32(600).U32(kFemaleType).U16(44).U8(CVLMClient_Player::FASHION_FIXED).U8(2).U8(1).U8(4);
    body.U32(packed(13, 9, 7001)).U32(packed(14, 3, 1234)).U32(packed(0, 1, 5001)).U32(packed(20, 5, 99));
    EXPECT_EQ(Offer(212, body), 0u);
    EXPECT_EQ(player.GetTypeID(), kFemaleType);
    EXPECT_EQ(player.GetLevel(), 44);
    EXPECT_TRUE(player.m_StatusBits.Test(5));
    // The grade comes out of the slot 13 entry; the other three entries carry grades 3, 1 and 5,
    // so a mix-up would be visible.
    EXPECT_EQ(player.m_byMountGrade, 9);
    EXPECT_EQ(player.m_dwFashionMode, bHostile ? DWORD(CVLMClient_Player::FASHION_HIDDEN) : DWORD(CVLMClient_Player::FASHION_FIXED));
    EXPECT_EQ(player.m_byWingKind, 2);
    EXPECT_EQ(player.m_bWingsEnabled, 1);
    // The map holds the address of a player local to this loop pass, so it must be emptied before
    // that player goes out of scope.
    g_Global.m_Players.clear();
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
  }
  // All bits set shows the width of each part: 5 bits of slot (31), 7 bits of grade (127) and 20
  // bits of type, 32 together.
  EXPECT_EQ(CVLMClient_PlugYuanShen::PackedSlot(0xFFFFFFFFu), 31);
  EXPECT_EQ(CVLMClient_PlugYuanShen::PackedGrade(0xFFFFFFFFu), 127);
  EXPECT_EQ(CVLMClient_PlugYuanShen::PackedTypeID(0xFFFFFFFFu), 0xFFFFFu);
}

// The same message for a team member who has no player object must restyle the existing preview
// model and must not create a player.
TEST_F(Souls, ATeammateOutOfViewGetsOnlyItsPreviewModel) {
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  m_pHero->m_Team.PutMember(600);
  // The model starts with the old type, so the female type found afterwards can only come from the
  // message.
  models.AddModel(kPlayerType, 600, 0, 0);
  Body body;
  body.U32(600).U32(kFemaleType).U16(44).U8(CVLMClient_Player::FASHION_OWN).U8(1).U8(1).U8(1).U32((13u << 27) | (4u << 20) | 7001);
  EXPECT_EQ(Offer(212, body), 0u);
  CVLMClient_Modal* pModel = models.FindModel(600);
  ASSERT_NE(pModel, nullptr);
  EXPECT_EQ(pModel->GetTypeID(), kFemaleType);
  EXPECT_EQ(pModel->m_byMountGrade, 4);
  EXPECT_EQ(pModel->m_dwFashionMode, DWORD(CVLMClient_Player::FASHION_OWN));
  EXPECT_EQ(pModel->m_byWingKind, 1);
  EXPECT_TRUE(g_Global.m_Players.empty());
  m_pHero->m_Team.FreeMembers();
}

// Covers gaining a third soul through message 264 and changing the type of a soul already owned
// through 357.
TEST_F(Souls, NewSoulAndChangedType) {
  // The configured level for a new soul, which must turn up in the record added below.
  CVLMCommon::m_TableConfig.m_dwParam[13] = 25;
  Offer(264, Body().U32(kFemaleType));
  CPlayer2Client* pRole = CVLMClient_YuanShen::GetRole();
  // Stops the test here if no record was added, since the checks below read index 2.
  ASSERT_EQ(pRole->m_byYuanShenCount, 3);
  EXPECT_EQ(Value(pRole->m_YuanShen[2].m_dwTypeID), kFemaleType);
  EXPECT_EQ(Value(pRole->m_YuanShen[2].m_wLevel), 25);
  EXPECT_EQ(pRole->m_YuanShen[2].m_byFlags[0], 1);
  EXPECT_EQ(pRole->m_YuanShen[2].m_byFlags[1], 1);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T16005"});
  EXPECT_EQ(CVLMClient_YuanShen::GetSoulCount(), 3u);

  // Plants a cooldown and a shortcut in slot 7 so that the type change has something to wipe; both
  // belong to the soul's former class.
  Store().GetSoul(1)->mapSkillCD[5] = 1.0;
  Store().SetShortcut(1, 2, 7, 555);
  Offer(357, Body().U8(1).U32(kPlayerType + 1000));
  EXPECT_EQ(Value(pRole->m_YuanShen[1].m_dwTypeID), kPlayerType + 1000);
  EXPECT_TRUE(Store().GetSoul(1)->mapSkillCD.empty());
  const DWORD dwShortcut = Store().GetSoul(1)->m_Shortcuts[7].m_dwID;  // a packed field: read by value
  EXPECT_EQ(dwShortcut, 0u);
  EXPECT_EQ(Notices().back(), L"T16030");
  // A soul index beyond the records, and a message cut short, change nothing.
  const size_t texts = Notices().size();
  // With three souls owned, index 3 is the first invalid one. The next message ends after two of
  // the four type bytes, and soul 0 must keep its type.
  Offer(357, Body().U8(3).U32(kPlayerType));
  Offer(357, Body().U8(0).U16(1));
  EXPECT_EQ(Value(pRole->m_YuanShen[0].m_dwTypeID), kPlayerType);
  EXPECT_EQ(Notices().size(), texts);
}

// The confirm boxes 78 and 79 reach the hero's souls through their seams: a new soul of the
// class choice sends 387 with its type; a change to the soul's own type is refused with 16039.
TEST_F(Souls, TheActivationBoxesAskTheHerosSouls) {
  // The request goes by class choice, the message by type id; this is the id that choice 0 stands
  // for and that both messages must carry.
  const DWORD dwChoice = CVLMClient_YuanShen::ChoiceTypeID(0);
  ASSERT_NE(dwChoice, 0u);
  Sent().clear();
  BoxSeams().YuanShen_RequestActivateSoul(0);
  const std::vector<std::string> activate = SentOfType(387);
  ASSERT_EQ(activate.size(), 1u);
  EXPECT_EQ(At<DWORD>(activate[0], 4), dwChoice);

  // Gives soul 1 the very type the box will ask for, so the change is pointless and must be
  // refused with a text and no message.
  CVLMClient_YuanShen::GetRole()->m_YuanShen[1].m_dwTypeID = dwChoice;
  m_Notice->Clear();
  BoxSeams().YuanShen_RequestChangeSoul(1, 0);
  EXPECT_TRUE(SentOfType(273).empty());
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T16039"});
  // Any other type makes the same request valid, which shows that the equal type alone caused the
  // refusal.
  CVLMClient_YuanShen::GetRole()->m_YuanShen[1].m_dwTypeID = dwChoice + 1;
  BoxSeams().YuanShen_RequestChangeSoul(1, 0);
  const std::vector<std::string> change = SentOfType(273);
  ASSERT_EQ(change.size(), 1u);
  // The soul index takes one byte at offset 4 and the type follows unaligned at offset 5.
  EXPECT_EQ(At<BYTE>(change[0], 4), 1u);
  EXPECT_EQ(At<DWORD>(change[0], 5), dwChoice);
  // Without a hero the boxes ask nothing.
  Sent().clear();
  g_Global.m_pHero = nullptr;
  BoxSeams().YuanShen_RequestActivateSoul(0);
  g_Global.m_pHero = m_pHero.get();
  EXPECT_TRUE(SentOfType(387).empty());
}

TEST_F(Souls, UnlockOnlyTheSecondSoulAtTheLevel) {
  // Sets the unlock level to 30, so 29 is the last level that must still be refused.
  CVLMCommon::m_TableConfig.m_dwParam[12] = 30;
  CVLMClient_YuanShen::GetRole()->m_byYuanShenCount = 1;
  m_pHero->SetLevel(29);
  EXPECT_FALSE(Store().CanActivateSoul(1));
  m_pHero->SetLevel(90);
  EXPECT_TRUE(Store().CanActivateSoul(1));
  // Level 90 is well past the limit, so these refusals come from the soul index and not from the
  // level.
  EXPECT_FALSE(Store().CanActivateSoul(2));
  EXPECT_FALSE(Store().CanActivateSoul(0));
  CVLMClient_YuanShen::GetRole()->m_byYuanShenCount = 2;
  // Once the role owns two souls, soul 1 is already there and cannot be activated again.
  EXPECT_FALSE(Store().CanActivateSoul(1));
}

TEST_F(Souls, PackedExpiryBecomesTimeLeft) {
  struct Case {
    DWORD dwExpiry, dwNow, dwLeft;
  };
  // The last row guards the unsigned subtraction: 5 - 0xFFFFFFFF would wrap to 6, though the time
  // has long run out. In the row before it, the all-ones result is a plain difference and not the
  // no-limit value.
  const Case cases[] = {
      {0, 1000, 0xFFFFFFFFu},  // no limit
      {1500, 1000, 500},
      {1000, 1000, 0},
      {999, 1000, 0},          // expired
      {0xFFFFFFFFu, 0, 0xFFFFFFFFu},
      {5, 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVLMClient_YuanShen::TimeLeft(c.dwExpiry, c.dwNow), c.dwLeft) << c.dwExpiry << " at " << c.dwNow;
}

// Adds a loaded skill table to the hero, with every row brought to the same plain state so that a
// test sets only what it is about.
class SoulSkills : public Souls {
protected:
  void SetUp() override {
    Souls::SetUp();
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
    // Drops rows that may still be loaded, so that Init reads the tables just written.
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
    for (const auto& entry : CVLMCommon::m_TableSkillMgr.Rows()) m_Ids.push_back(entry.first);
    // Sorting makes m_Ids[0], m_Ids[1] and so on the same skills in every run, whatever order
    // Rows() gives.
    std::sort(m_Ids.begin(), m_Ids.end());
    ASSERT_GE(m_Ids.size(), 4u);
    for (DWORD id : m_Ids) {
      CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(id);
      // Type 2 counts as active, family 7 is not the basic attack of class 0, and without groups
      // no common cooldown starts.
      row->m_nSkillType = 2;
      row->m_Index = static_cast<CVLMCommon_Skill::INDEX>(7);
      row->m_setCommonCDGroup.clear();
    }
  }
  void TearDown() override {
    CVLMCommon::m_TableSkillMgr.Quit();
    Souls::TearDown();
  }
  // Points at the live table row, so a change made through it is what the soul code reads next.
  CVLMCommon_Table_Skill* Row(size_t i) { return CVLMCommon::m_TableSkillMgr.Query(m_Ids[i]); }
  std::vector<DWORD> m_Ids;
};

TEST_F(SoulSkills, PassivePointsBasicAttackAndCooldowns) {
  // Passive skills (row kind 1) count their levels less 6; an active skill counts nothing.
  struct Case {
    DWORD dwLevels[3];
    DWORD dwPoints;
  };
  // The sum matters, not the single levels: 3+3+0 is 6 and gives 0, 3+3+1 gives 1, 9+9+9 gives 21.
  // A sum of 5 must give 0 and not wrap below it.
  const Case cases[] = {{{0, 0, 0}, 0}, {{1, 2, 2}, 0}, {{3, 2, 0}, 0}, {{3, 3, 0}, 0}, {{3, 3, 1}, 1}, {{9, 9, 9}, 21}};
  for (const Case& c : cases) {
    // mapSkillCD doubles as the list of skills the soul knows, so clearing it makes the soul
    // forget the skills of the case before.
    Store().GetCurrentSoul()->mapSkillCD.clear();
    for (size_t i = 0; i < 3; ++i) {
      Row(i)->m_nSkillType = 1;
      Row(i)->m_dwLevel = c.dwLevels[i];
      Store().AddSkill(m_Ids[i], 0.0);
    }
    Row(3)->m_nSkillType = 2;
    // A high level on an active skill; were it counted, the points would be off by 50.
    Row(3)->m_dwLevel = 50;
    Store().AddSkill(m_Ids[3], 0.0);
    EXPECT_EQ(Store().GetPassiveSkillPoints(), c.dwPoints) << c.dwLevels[0] << c.dwLevels[1] << c.dwLevels[2];
  }
  // Class 0's basic attack is family 38.
  EXPECT_EQ(Store().GetDefaultAttackSkill(), 0u);
  // No known skill had the right family until now, hence the 0 before. The lookup goes by the
  // row's family and returns the skill's id.
  Row(2)->m_Index = static_cast<CVLMCommon_Skill::INDEX>(38);
  EXPECT_EQ(Store().GetDefaultAttackSkill(), m_Ids[2]);
  // The row's cooldown and its groups' common cooldowns; a skill the soul lacks starts none.
  CVLMCommon::m_TableConfig.m_dSkillGroupCD[1] = 1.5;
  Row(1)->m_dCD = 4.0;
  Row(1)->m_setCommonCDGroup = {1, 9};
  EXPECT_TRUE(Store().StartSkillCD(m_Ids[1]));
  EXPECT_DOUBLE_EQ(Store().QuerySkill(m_Ids[1]), 4.0);
  EXPECT_DOUBLE_EQ(m_pHero->m_dSkillCommonCD[1], 1.5);
  // After removal the query answers -1, which tells an unknown skill from a known one that is
  // ready at 0.
  Store().RemoveSkill(m_Ids[1]);
  EXPECT_FALSE(Store().StartSkillCD(m_Ids[1]));
  EXPECT_DOUBLE_EQ(Store().QuerySkill(m_Ids[1]), -1.0);
  // Every soul up to the count cools down, not below 0.
  Store().GetSoul(1)->mapSkillCD[m_Ids[0]] = 1.0;
  Store().GetSoul(2)->mapSkillCD[m_Ids[0]] = 1.0;  // beyond the soul count (2)
  // After two seconds the current soul has 3 - 2 = 1 left and soul 1 stops at 0 instead of -1.
  // Soul 2 is not owned and keeps its 1, and index 3 reads as 0.
  Store().SetSkillCD(m_Ids[0], 3.0, 7);
  Store().ProcessSkillCD(2.0);
  EXPECT_DOUBLE_EQ(Store().GetSkillCD(0, m_Ids[0]), 1.0);
  EXPECT_DOUBLE_EQ(Store().GetSkillCD(1, m_Ids[0]), 0.0);
  EXPECT_DOUBLE_EQ(Store().GetSkillCD(2, m_Ids[0]), 1.0);
  EXPECT_DOUBLE_EQ(Store().GetSkillCD(3, m_Ids[0]), 0.0);
}

// A soul answer with the blocks of the powers (type ids 0 leave a record empty).
std::vector<BYTE> SoulAnswer(DWORD dwPlayerID, BYTE byCount, BYTE byCurrent, const std::vector<std::pair<DWORD, DWORD>>& souls) {
  Body b;
  // The fixed part is 50 bytes. byCount is only what the message claims; the number of blocks
  // really sent comes from the list, so a case can make the two disagree.
  b.U32(dwPlayerID).Zeros(40).U16(0x1234).Zeros(1).U8(7).U8(byCount).U8(byCurrent);
  for (const auto& soul : souls) {
    // The leading 1 is the wing kind checked later, followed by type and fight power: 9 bytes,
    // with the rest of the block zero.
    b.U8(1).U32(soul.first).U32(soul.second);
    b.Zeros(CVLMClient_WatchSoul::msc_dwBlockSize - 9);
  }
  return b.m_Bytes;
}

TEST_F(Souls, WatchAnswersGiveRecordsAndFightPower) {
  struct Case {
    const char* name;
    BYTE byCount;
    BYTE byCurrent;
    std::vector<std::pair<DWORD, DWORD>> souls;
    bool bTaken;
    bool bSoul1;
    bool bCurrent;
    DWORD dwPower;
  };
  // Soul 0 counts in full and each other soul a fifth, cut separately: 1000 + 199 + 100 = 1299,
  // where a fifth of the sum would give 1300. Which soul is active makes no difference. A claimed
  // count of 200 is held to three records, but two claimed with one block sent refuses the whole
  // answer.
  const Case cases[] = {
      {"one soul", 1, 0, {{kPlayerType, 800}}, true, false, true, 800},
      {"three souls", 3, 2, {{kPlayerType, 1000}, {kPlayerType, 999}, {kPlayerType, 501}}, true, true, true, 1299},
      {"active record empty", 2, 2, {{kPlayerType, 10}, {kPlayerType, 20}}, true, true, false, 14},
      {"count above three", 200, 0, {{kPlayerType, 5}, {kPlayerType, 10}, {kPlayerType, 15}}, true, true, true, 10},
      {"blocks cut short", 2, 0, {{kPlayerType, 5}}, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMClient_WatchSoul watch;
    RawMsg msg(246, SoulAnswer(4242, c.byCount, c.byCurrent, c.souls));
    ASSERT_EQ(watch.SetData(msg.Get()), c.bTaken);
    EXPECT_EQ(watch.GetSoul(1) != nullptr, c.bSoul1);
    EXPECT_EQ(watch.GetCurrentSoul() != nullptr, c.bCurrent);
    EXPECT_EQ(watch.GetFightPower(), c.dwPower);
    // There are three records at most, so index 3 gives null in every case.
    EXPECT_EQ(watch.GetSoul(3), nullptr);
    if (c.bTaken) {
      // Each soul's dressed preview under (player, record index).
      CVLMClient_Modal* pModel = g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(4242, 0);
      ASSERT_NE(pModel, nullptr);
      EXPECT_EQ(pModel->m_byWingKind, 1);
      EXPECT_EQ(g_Global.m_GUI_Mgr.m_ModelMgr.FindModelByKind(4242, 1) != nullptr, c.bSoul1);
      EXPECT_EQ(watch.m_dwPlayerID, 4242u);
      EXPECT_EQ(watch.m_wValue, 0x1234);
      EXPECT_EQ(watch.m_byValue, 7);
      EXPECT_EQ(watch.GetSoul(0)->m_byWingKind, 1);
    }
    // All cases use player 4242, so a model left behind would be found by the next case that
    // expects none.
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
  }
  // Too short for the header.
  CVLMClient_WatchSoul watch;
  // 20 bytes of body are fewer than the 50 of the fixed part.
  RawMsg cut(246, std::vector<BYTE>(20, 0));
  EXPECT_FALSE(watch.SetData(cut.Get()));
}

}  // namespace
