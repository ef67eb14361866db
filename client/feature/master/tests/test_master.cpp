// The master and apprentice state and its plug: relations set and ended through the
// messages, names only for friends, the requests of the NPC commands and boxes 73-76 as
// bytes, and the result codes' texts.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Master.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_PlugMaster.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kMasterHeroID = 7101;

// Builds a message byte by byte: a header of type and length, then the fields in the order of the
// calls. The length stays zero until Get, which has to come last.
class MasterMsg {
public:
  explicit MasterMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  MasterMsg& U8(BYTE v) { return Raw(&v, 1); }
  MasterMsg& U32(DWORD v) { return Raw(&v, 4); }
  // Two bytes per unit and no terminator, so the text runs to the end of the message. Using
  // char16_t keeps that size whatever the width of wchar_t.
  MasterMsg& Units(const std::u16string& s) {
    for (char16_t c : s) Raw(&c, 2);
    return *this;
  }
  CRXNetwork_Parser_Msg* Get() {
    // The length counts the header too: type 657 with one U32 is 8 bytes. The returned pointer
    // leads into this object's vector, so it holds only while the builder lives and nothing more
    // is appended.
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  MasterMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// Puts a level 40 hero and a message box of its own into the globals, so that messages, requests
// and boxes run through the real code while notices and sent bytes are collected for comparison.
class Master : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text repeats its own id, and the rows that take a name or number end in a placeholder.
    // "M13013:师傅" thus proves both the row and the argument.
    for (int id = 13000; id <= 13048; ++id) {
      std::wstring text = L"M" + N(id);
      if (id == 13002 || id == 13013 || id == 13014 || id == 13015 || id == 13016 || id == 13017 || id == 13044 ||
          id == 13048)
        text += L":%s";
      if (id == 13004) text += L":%d";
      texts.push_back({N(id), text, L"1"});
    }
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, kMasterHeroID);
    m_Hero.m_strName = L"英雄";
    m_Hero.m_wLevel = 40;
    g_Global.m_pHero = &m_Hero;
    m_pOldBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
    g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo = &m_Box;
    // The hero's 40 passes this limit; a test that wants a refusal lowers the hero's level, not
    // the limit.
    CVLMCommon::m_TableConfig.m_wShouTuLevel = 30;
  }
  void TearDown() override {
    // The global pointer must not outlive m_Box, which is destroyed with the fixture.
    g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo = m_pOldBox;
    g_Global.m_TableShowInfoMgr.Quit();
    m_Hero.m_Team.FreeMembers();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  void AddFriend(DWORD id, const std::wstring& name) {
    CVLMClient_Friend::CFriend rec = {};
    rec.m_dwID = id;
    rec.m_dwTypeID = kPlayerType;
    // Copying stops after nine units, so a longer test name would arrive cut.
    for (size_t i = 0; i < name.size() && i < 9; ++i) rec.m_wszName[i] = static_cast<WCHAR>(name[i]);
    m_Hero.m_Friend.AddFriend(rec);
  }
  // The message is taken by value, so the bytes behind Get stay alive for the whole call. Each fed
  // message must also be reported as handled, even when it changes nothing.
  void Feed(MasterMsg m) { EXPECT_EQ(g_Global.m_PlugMaster.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  void Member(DWORD id, const std::wstring& name, BYTE leader) {
    CVLMClient_Team::CMember* rec = m_Hero.m_Team.PutMember(id);
    rec->strName = name;
    rec->byLeader = leader;
  }
  CVLMClient_Master& M() { return m_Hero.m_Master; }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_MsgBoxInfo m_Box;
  CVLMClient_GUI_MsgBoxInfo* m_pOldBox = nullptr;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Master, TheMasterIsSetNamedAndEndedByTheServer) {
  // The friend record has to come first, since the notice finds the name at the moment the message
  // arrives.
  AddFriend(55, L"师傅");
  Feed(MasterMsg(657).U32(55));
  EXPECT_TRUE(M().IsMaster(55));
  EXPECT_TRUE(M().HasRelation());
  EXPECT_EQ(M().GetMasterName(), L"师傅");
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13013:师傅"}));
  m_Notice.Clear();
  Feed(MasterMsg(368));
  EXPECT_EQ(M().m_dwMasterID, 0u);
  EXPECT_FALSE(M().HasRelation());
  // The name in this text shows that it was read before the id was cleared.
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13016:师傅"}));
}

// Apprentice 31 is followed through the list alone, as he has no friend record. Apprentice 32 is a
// friend and leaves by 455, which gives text 13044 instead of the 13015 of an ordinary removal.
TEST_F(Master, AnApprenticeWhoIsNoFriendIsAddedAndRemovedWithoutText) {
  Feed(MasterMsg(250).U32(31));
  EXPECT_TRUE(M().IsApprentice(31));
  Feed(MasterMsg(561).U32(31));
  EXPECT_FALSE(M().IsApprentice(31));
  EXPECT_TRUE(m_Notice.Texts().empty());
  AddFriend(32, L"徒弟");
  Feed(MasterMsg(250).U32(32));
  Feed(MasterMsg(455).U32(32));
  EXPECT_FALSE(M().IsApprentice(32));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13014:徒弟", L"M13044:徒弟"}));
}

TEST_F(Master, DissolvingTheHerosOwnRelationClearsTheMaster) {
  // Set directly, so no notice of a new master gets into the list compared below.
  M().m_dwMasterID = 55;
  Feed(MasterMsg(455).U32(kMasterHeroID));
  EXPECT_EQ(M().m_dwMasterID, 0u);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13043"}));
}

TEST_F(Master, AProposalOpensBox73OnlyInATeamLedByAnotherPlayer) {
  // Three stages: no team, a team without a leader record, then a team led by another player. Type
  // 0 means that the box has not been opened.
  Feed(MasterMsg(637).U32(9));
  EXPECT_EQ(m_Box.m_nType, 0);
  m_Hero.m_StatusBits.Set(0);
  Member(kMasterHeroID + 1, L"路人", 0);
  Feed(MasterMsg(637).U32(9));
  EXPECT_EQ(m_Box.m_nType, 0) << "no leader record";
  // The name carries a tag on purpose, to show that a player's name cannot put markup into the
  // box.
  Member(kMasterHeroID + 2, L"队长<b>", 1);
  Feed(MasterMsg(637).U32(9));
  EXPECT_EQ(m_Box.m_nType, 73);
  // The value from the message travels with the box as its parameter, to be sent back with the
  // answer.
  EXPECT_EQ(m_Box.m_nParam1, 9);
  EXPECT_NE(m_Box.m_strText.find(L"队长&lt;b&gt;"), std::wstring::npos) << "the name is escaped";
}

// Each call gets one check further than the last, so the order of the four notices proves the
// order of the checks.
TEST_F(Master, RequestRelationChecksLevelLeadAndTeamInOrder) {
  m_Hero.m_wLevel = 10;
  EXPECT_EQ(M().RequestRelation(), 0);
  m_Hero.m_wLevel = 40;
  // The level now passes with 40 against 30, and the request stops at status bit 1, which is still
  // clear.
  EXPECT_EQ(M().RequestRelation(), 0);
  m_Hero.m_StatusBits.Set(0);
  m_Hero.m_StatusBits.Set(1);
  EXPECT_EQ(M().RequestRelation(), 0);
  // Two members besides the hero are too many: the request needs exactly one.
  Member(301, L"甲", 0);
  Member(302, L"乙", 0);
  EXPECT_EQ(M().RequestRelation(), 0);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13028", L"M13000", L"M13001", L"M13026"}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(m_Box.m_nType, 0);
  // Emptied and filled again with a single member, the only team size that opens the box.
  m_Hero.m_Team.FreeMembers();
  Member(301, L"甲", 0);
  EXPECT_EQ(M().RequestRelation(), 1);
  EXPECT_EQ(m_Box.m_nType, 74);
  EXPECT_NE(m_Box.m_strText.find(L"M13048:甲"), std::wstring::npos);
  m_Box.Confirm();
  ASSERT_EQ(SentOfType(301).size(), 1u);
  // Four bytes are the bare header: the request names no partner.
  EXPECT_EQ(SentOfType(301)[0].size(), 4u);
}

TEST_F(Master, TheRequestsAndBoxesSendTheirBytes) {
  EXPECT_EQ(M().RequestCommand141(), 1);
  EXPECT_EQ(M().RequestCommand140(), 1);
  ASSERT_EQ(SentOfType(324).size(), 1u);
  ASSERT_EQ(SentOfType(363).size(), 1u);
  EXPECT_EQ(SentOfType(324)[0].size(), 4u);
  AddFriend(55, L"师傅");
  AddFriend(31, L"徒弟");
  M().m_dwMasterID = 55;
  // Apprentice 40 is there to show that dismissing 31 leaves the others alone.
  M().m_vecApprentices = {31, 40};
  // Called through the seams, as the boxes do it, so this also shows that the static initializer
  // has filled them.
  BoxSeams().Master_ConfirmRequest();  // box 75
  EXPECT_EQ(M().m_dwMasterID, 0u);
  ASSERT_EQ(SentOfType(331).size(), 1u);
  BoxSeams().Master_ConfirmAbout(31);  // box 76
  const std::vector<std::string> dismiss = SentOfType(358);
  ASSERT_EQ(dismiss.size(), 1u);
  EXPECT_EQ(dismiss[0].size(), 8u);
  // The apprentice's id follows the 4 header bytes, which makes 8 in all.
  EXPECT_EQ(At<DWORD>(dismiss[0], 4), 31u);
  EXPECT_EQ(M().m_vecApprentices, std::vector<DWORD>{40});
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13017:师傅", L"M13015:徒弟"}));
  m_Box.ShowConfirm(L"x", 73, 11);
  m_Box.Cancel();
  const std::vector<std::string> answer = SentOfType(391);
  ASSERT_EQ(answer.size(), 1u);
  // Header 4, the proposal's value 4 and the answer 1 make 9 bytes. Cancel answers with 0 and
  // still sends back the value 11, so the server hears of a refusal.
  EXPECT_EQ(answer[0].size(), 9u);
  EXPECT_EQ(At<DWORD>(answer[0], 4), 11u);
  EXPECT_EQ(At<BYTE>(answer[0], 8), 0u);
}

TEST_F(Master, ResultCodesShowTheirTexts) {
  // The cases sit on the edges of each table: the first and last code with a text, and the codes
  // just outside. Type 538 has no silent code, as its outside codes show the number.
  struct Case {
    WORD type;
    BYTE code;
    const wchar_t* text;  // null: nothing
  } cases[] = {
      {234, 0, L"M13024"}, {234, 3, L"M13026"}, {234, 15, L"M13010"}, {234, 16, nullptr},
      {538, 0, L"M13004:0"}, {538, 1, L"M13004:1"}, {538, 2, L"M13005"}, {538, 9, L"M13012"}, {538, 200, L"M13004:200"},
      {530, 0, nullptr}, {530, 1, L"M13036"}, {530, 8, L"M13045"}, {530, 9, nullptr},
      {500, 0, L"M13019"}, {500, 4, L"M13023"}, {500, 5, nullptr},
      {592, 0, nullptr}, {592, 1, L"M13033"}, {592, 3, L"M13035"}, {592, 4, nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a text left from the case before cannot pass for this one.
    m_Notice.Clear();
    Feed(MasterMsg(c.type).U8(c.code));
    const std::vector<std::wstring> want = c.text != nullptr ? std::vector<std::wstring>{c.text} : std::vector<std::wstring>{};
    EXPECT_EQ(m_Notice.Texts(), want) << c.type << " code " << int(c.code);
  }
  m_Notice.Clear();
  Feed(MasterMsg(629));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"M13003"}));
}

TEST_F(Master, PlayersMasterNamesFollowTheServer) {
  RecPlayer other;
  other.Create(kPlayerType, 900);
  // The map holds a pointer to a local object, so it is emptied again before the test ends.
  g_Global.m_Players[900] = &other;
  Feed(MasterMsg(446).U32(900).Units(u"老师"));
  EXPECT_EQ(other.m_strMasterName, L"老师");
  Feed(MasterMsg(595).U32(900));
  EXPECT_TRUE(other.m_strMasterName.empty());
  // An id that is not in the player map has to be accepted without effect.
  Feed(MasterMsg(446).U32(901).Units(u"老师"));  // absent: nothing
  g_Global.m_Players.clear();
  other.ReleaseModels();
}

TEST_F(Master, TheSummonPointNeedsTheCircleTheRelationTheMapAndTheRadius) {
  // A radius of 6 gives a reach of 5. Everything below starts from a circle that fulfils each
  // condition, and then one condition at a time is broken.
  CVLMCommon::m_TableConfig.m_fValue20[0] = 6.0f;
  M().m_dwMasterID = 55;
  M().m_Summon.dwAreaKey = 8;
  M().m_Summon.dwPlayerID = 55;
  M().m_Summon.dwInstanceID = g_Global.m_Map.m_dwValue;
  M().m_Summon.vPos = m_Hero.GetPos();
  EXPECT_TRUE(M().IsAtSummonPoint());
  M().m_Summon.vPos.x += 5.5f;
  EXPECT_FALSE(M().IsAtSummonPoint()) << "beyond the radius less 1";
  // Now 4.5 away on x, back inside the reach of 5.
  M().m_Summon.vPos.x -= 1.0f;
  EXPECT_TRUE(M().IsAtSummonPoint());
  M().m_Summon.dwPlayerID = 77;
  EXPECT_FALSE(M().IsAtSummonPoint()) << "another caster";
  // The hero's own circle counts as well as his master's.
  M().m_Summon.dwPlayerID = kMasterHeroID;
  EXPECT_TRUE(M().IsAtSummonPoint());
  M().m_Summon.dwInstanceID = g_Global.m_Map.m_dwValue + 1;
  EXPECT_FALSE(M().IsAtSummonPoint()) << "another map";
  // Put back so that the last check fails for the missing relation alone: the caster is still the
  // hero, which needs no master id to match.
  M().m_Summon.dwInstanceID = g_Global.m_Map.m_dwValue;
  M().m_dwMasterID = 0;
  EXPECT_FALSE(M().IsAtSummonPoint()) << "no relation";
}
