// The hero's player rules: attacking players by PK mode and guild, the PK-mode request, money
// texts and their markup, the money tree.
#include <string>
#include <memory>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_Guild.h"
#include "VLMCommon_Table_SkillLearn.h"
#include "VLMClient_GUI_FlyTextTip.h"

using namespace actor_player_test;

namespace {

// The shared set-up for the player-rule tests: a live hero with id 77 that is also the global
// hero, a table of refusal texts, and a TestNotice that records what the rules show. A test drives
// m_pHero directly and then reads the result, the sent messages and Notices() together, so a
// refusal is checked for its answer as well as for what the player sees. SetUp builds on the base
// fixture and TearDown undoes it in reverse order.
class HeroRules : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    m_pHero->SetHP(100);
    g_Global.m_pHero = m_pHero.get();
    // The refusal texts: "T<id>" in red.
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {2504, 2521, 2522, 2523, 2524, 2525, 2526, 3901, 3902, 3903, 3904, 3905, 3906, 7704, 8000})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    // The rows go to disk before Init, which loads the table from them; a rule's refusal text has
    // to be among these ids to be found.
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Notice.reset(new TestNotice);
  }
  void TearDown() override {
    m_Notice.reset();
    g_Global.m_TableShowInfoMgr.Quit();
    // The global pointer is cleared before the hero is freed, so nothing in the base tear-down can
    // reach a dead hero through g_Global.
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }
  std::vector<std::wstring> Notices() const { return m_Notice->Texts(); }
  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<TestNotice> m_Notice;
};

// Each case runs twice, silent and shown. The answer must be the same both times; only the notice
// may differ.
TEST_F(HeroRules, AttackByModeGuildAndPK) {
  struct Case {
    const char* name;
    DWORD dwMode, dwHeroGuild;
    // dwPK is the target's PK value, not the hero's. In both guild fields 0 means no guild.
    DWORD dwTargetMode, dwTargetGuild, dwPK;
    bool bTeam, bAllied;
    int nResult;
  };
  // The teammate row uses mode 1 and PK value 9, which would otherwise allow the attack, so the
  // team protects regardless of them. In modes 2 and 3 two guilds of 0 are not the same guild:
  // both rows expect 1. In mode 5 a target in mode 1 becomes open to attack only through its PK
  // value.
  const Case cases[] = {
      {"mode 0", 0, 5, 0, 5, 0, false, false, 1},
      {"mode 1", 1, 5, 0, 5, 0, false, false, 1},
      {"teammate", 1, 0, 1, 0, 9, true, false, 0},
      {"mode 2, same guild", 2, 5, 0, 5, 0, false, false, 0},
      {"mode 2, other guild", 2, 5, 0, 6, 0, false, false, 1},
      {"mode 2, both without a guild", 2, 0, 0, 0, 0, false, false, 1},
      {"mode 3, same guild", 3, 5, 0, 5, 0, false, false, 0},
      {"mode 3, allied guild", 3, 5, 0, 6, 0, false, true, 0},
      {"mode 3, both without a guild", 3, 0, 0, 0, 0, false, false, 1},
      {"mode 4, no PK value", 4, 0, 0, 0, 0, false, false, 0},
      {"mode 4, PK value", 4, 0, 0, 0, 3, false, false, 1},
      {"mode 5 on mode 5", 5, 0, 5, 0, 0, false, false, 1},
      {"mode 5 on mode 1", 5, 0, 1, 0, 0, false, false, 0},
      {"mode 5 on mode 1 with PK value", 5, 0, 1, 0, 2, false, false, 1},
  };
  for (const Case& c : cases) {
    for (int bShow : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (bShow ? ", shown" : ", silent"));
      CVLMClient_Player target;
      target.Create(kPlayerType, 600);
      target.SetHP(100);
      target.SetFightAttackState(static_cast<CVLMCommon_Player::E_FightAttackState>(c.dwTargetMode));
      target.m_dwGuildID = c.dwTargetGuild;
      target.SetPK(c.dwPK);
      g_Global.m_Players[600] = &target;
      m_pHero->SetFightAttackState(static_cast<CVLMCommon_Player::E_FightAttackState>(c.dwMode));
      m_pHero->m_dwGuildID = c.dwHeroGuild;
      // The hero is shared by all the passes, so team and allies are emptied here; otherwise the
      // teammate row would protect target 600 in every later row.
      m_pHero->m_Team.FreeMembers();
      if (c.bTeam) m_pHero->m_Team.PutMember(600);
      m_pHero->m_Guild.m_mapAllies.clear();
      if (c.bAllied) m_pHero->m_Guild.m_mapAllies[c.dwTargetGuild] = L"";
      m_Notice->Clear();
      EXPECT_EQ(m_pHero->CanAttackPlayer(600, bShow), c.nResult);
      // A refusal gives exactly one notice, and only if asked to show it. A permitted attack gives
      // none.
      EXPECT_EQ(Notices().size(), c.nResult == 0 && bShow ? 1u : 0u);
      // The target lives on this pass's stack, so its entry must leave the registry before the
      // pass ends.
      g_Global.m_Players.clear();
    }
  }
  // No such player, and the hero itself: silently 0.
  g_Global.m_Players[77] = m_pHero.get();
  // The hero is registered under its own id, so this 0 cannot come from a failed lookup. Both
  // calls ask for a notice, so the silence is the rule's own and not the flag's.
  EXPECT_EQ(m_pHero->CanAttackPlayer(77, 1), 0);
  EXPECT_EQ(m_pHero->CanAttackPlayer(12345, 1), 0);
  EXPECT_TRUE(Notices().empty());
  g_Global.m_Players.clear();
}

TEST_F(HeroRules, FightAttackStateRequest) {
  m_pHero->SetLevel(99);
  m_pHero->SetFightAttackState(CVLMCommon_Player::EFAS_1);
  // The current mode does nothing; mode 0 and modes above 5 are refused with their text.
  for (BYTE byMode : {1, 0, 6, 200}) {
    // A BYTE would be streamed as a character, hence the cast.
    SCOPED_TRACE(static_cast<int>(byMode));
    Sent().clear();
    m_Notice->Clear();
    EXPECT_EQ(m_pHero->RequestFightAttackState(byMode), 0);
    EXPECT_TRUE(SentOfType(386).empty());
    EXPECT_EQ(Notices().size(), byMode == 1 ? 0u : 1u);
  }
  Sent().clear();
  // Sending also depends on the level rule, so this half runs only where that rule lets level 99
  // choose mode 2.
  if (CVLMCommon_Player::LevelCanSetFightAttackState(CVLMCommon_Player::EFAS_2, 99)) {
    EXPECT_EQ(m_pHero->RequestFightAttackState(2), 1);
    const std::vector<std::string> sent = SentOfType(386);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 5u);
    EXPECT_EQ(At<BYTE>(sent[0], 4), 2);
    // Pending until the server answers: no second request.
    EXPECT_EQ(m_pHero->RequestFightAttackState(3), 0);
    // Mode 3 is neither the current mode nor out of range, so only the pending request can have
    // refused it. The count stays at 1: the second request is dropped.
    EXPECT_EQ(SentOfType(386).size(), 1u);
  }
}

TEST_F(HeroRules, MoneyTexts) {
  struct Case {
    BYTE byCurrency;
    DWORD dwAmount;
    const wchar_t* pszText;
  };
  // Currencies 0 to 3 get a unit after the number; 4, 7 and 9 give the bare number. 999 and 1,000
  // lie on either side of the first separator. Read as signed, 3000000000 would come out as
  // -1294967296.
  const Case cases[] = {
      {3, 1000, L"1,000\u5143\u5b9d"},
      {0, 999, L"999\u94f6\u5e01"},
      {7, 5, L"5"},
      {1, 1234567, L"1,234,567\u94f6\u4e24"},
      {2, 100000, L"100,000\u91d1\u5e01"},
      {4, 0, L"0"},
      // Amounts above 2^31 stay positive.
      {2, 3000000000u, L"3,000,000,000\u91d1\u5e01"},
      {9, 4294967295u, L"4,294,967,295"},
  };
  for (const Case& c : cases) EXPECT_EQ(CVLMClient_Hero::FormatMoney(c.byCurrency, c.dwAmount), c.pszText) << c.dwAmount;
}

TEST_F(HeroRules, MoneyMarkup) {
  // The fragment first closes a char element and ends by opening a new one, so it only fits inside
  // an open char element. The comparison is literal, down to the eight tabs and the blank before
  // the control.
  EXPECT_EQ(CVLMClient_Hero::FormatMoneyXML(1, 1234567, L"ff00ff00", L"ff000000"),
            L"</char><char Color = ff00ff00 Stroke = ff000000>1,234,567</char>\t\t\t\t\t\t\t\t <control Type = image "
            L"ID = 10100 Left = 42 Right = 55 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12 Path = "
            L"\"gui/image/main.tga\" HV = 0/><char>");
  // Currency 4 draws icon 10300, the same id under which CurrencyIconAlignment finds currency 3's
  // icon.
  EXPECT_EQ(CVLMClient_Hero::FormatMoneyXML(4, 3000000000u, L"ff112233", L"ff445566"),
            L"</char><char Color = ff112233 Stroke = ff445566>3,000,000,000</char>\t\t\t\t\t\t\t\t <control Type = image ID = 10300 "
            L"Left = 56 Right = 69 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12 Path = "
            L"\"gui/image/main.tga\" HV = 0/><char>");
  // Currency 5 has no icon, but the closing and reopening char tags remain, so the fragment can be
  // inserted the same way.
  EXPECT_EQ(CVLMClient_Hero::FormatMoneyXML(5, 12, L"ff112233", L"ff445566"),
            L"</char><char Color = ff112233 Stroke = ff445566>12</char><char>");
  // A colour that is not one (8 hex digits) is drawn white.
  EXPECT_EQ(CVLMClient_Hero::FormatMoneyXML(5, 12, L"c", L"s"), L"</char><char Color = ffffffff Stroke = ffffffff>12</char><char>");
  // A colour text can never close the element or open another.
  const std::wstring evil = CVLMClient_Hero::FormatMoneyXML(5, 1, L"x><control Type = image", L"s");
  EXPECT_EQ(evil.find(L"<control"), std::wstring::npos);
  // Item currencies: no separators, icon 10400, their rectangles.
  EXPECT_EQ(CVLMClient_Hero::FormatItemMoneyXML(606002, 1234567),
            L"</char><char Color = ffffffff Stroke = ff221f0d>1234567</char>\t\t\t\t <control Type = image ID = 10400 "
            L"Left = 12 Right = 24 Top = 857 Bottom = 873 DestWidth = 13 DestHeight = 17 Path = "
            L"\"gui/image/main.tga\" HV = 0/><char>");
  // Any tab or blank counts here too: four tabs, and no blank before the control, unlike item
  // 606002 above.
  EXPECT_EQ(CVLMClient_Hero::FormatItemMoneyXML(1, 3000000000u),
            L"</char><char Color = ffffffff Stroke = ff221f0d>3000000000</char>\t\t\t\t<control Type = image ID = 10400 "
            L"Left = 56 Right = 69 Top = 843 Bottom = 854 DestWidth = 14 DestHeight = 12 Path = "
            L"\"gui/image/main.tga\" HV = 0/><char>");
}

// The currency icon of a price text moves by the amount's width, the flag and the currency.
TEST_F(HeroRules, CurrencyIconAlignment) {
  // nShift is added to the icon's m_nY; m_nX must not change.
  struct Case {
    BYTE byCurrency;
    DWORD dwAmount, dwFlag;
    int nShift;
  };
  // With flag 0 and an amount below 1000, currencies 0 and 2 shift by 3 while 1 and 3 stay. A
  // wider amount lowers the shift: currency 2 gets 3 for 5 but 1 for 1000. A flag lowers it too:
  // currency 0 with 999 goes from 3 to 1 under flag 1.
  const Case cases[] = {{0, 999, 0, 3},  {2, 5, 0, 3},   {1, 999, 0, 0},  {3, 5, 0, 0},  {0, 999, 1, 1},
                        {1, 999, 7, -1}, {2, 1000, 0, 1}, {3, 1000, 1, -2}, {1, 5000000, 0, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.byCurrency) << " " << c.dwAmount << " " << c.dwFlag);
    CRXGUI_Cooking text;
    CRXGUI_Cooking* pText = &text;
    pText->Create(140, 0);
    // The char element opened here is the one the money fragment closes, and the one it leaves
    // open is closed after it.
    const std::wstring markup = L"<Root><div Algin = Right><char>" +
                                CVLMClient_Hero::FormatMoneyXML(c.byCurrency, c.dwAmount, L"ffffffff", L"ff1c1c1c") +
                                L"</char></Root>";
    pText->SetXML(markup.c_str(), 0, 0, 0);
    // The icon's id follows from the currency, for example 10200 for currency 2.
    CRXGUI_Control* pIcon = pText->Query(static_cast<WORD>(10000 + 100 * c.byCurrency));
    ASSERT_NE(pIcon, nullptr);
    // The position is taken after the layout, so the test checks the shift alone and not where the
    // layout puts the icon.
    const int x = pIcon->m_nX, y = pIcon->m_nY;
    CVLMClient_Hero::AlignCurrencyIcon(c.byCurrency, c.dwAmount, pText, c.dwFlag);
    EXPECT_EQ(pIcon->m_nX, x);
    EXPECT_EQ(pIcon->m_nY, y + c.nShift);
    // Currency 4 has an icon but is never aligned; a null control is nothing.
    CVLMClient_Hero::AlignCurrencyIcon(4, c.dwAmount, pText, c.dwFlag);
    CVLMClient_Hero::AlignCurrencyIcon(c.byCurrency, c.dwAmount, nullptr, c.dwFlag);
    EXPECT_EQ(pIcon->m_nY, y + c.nShift);
    pText->Release();
  }
}

// Icon 1042 needs flag A, no award marker, and both the configured level and fight power.
TEST_F(HeroRules, PowerAwardOpens) {
  CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  // The configuration is global and outlives the test, so both entries are saved here and put back
  // at the end.
  const DWORD dwOldLevel = config.m_dwParam[41], dwOldPower = config.m_dwParam[42];
  config.m_dwParam[41] = 30;
  // A required power of 0 is met by the offline power of 0, which leaves the level to decide.
  // Raising it to 1 further down makes the power fail while the level still fits.
  config.m_dwParam[42] = 0;  // offline the fight power is 0
  m_pHero->SetLevel(30);
  m_pHero->m_bAwardFlag[0] = 1;
  g_Global.m_dwAwardMarker = 0;
  EXPECT_TRUE(m_pHero->IsPowerAwardOpen());
  m_pHero->SetLevel(29);
  EXPECT_FALSE(m_pHero->IsPowerAwardOpen());
  m_pHero->SetLevel(30);
  config.m_dwParam[42] = 1;
  EXPECT_FALSE(m_pHero->IsPowerAwardOpen());
  config.m_dwParam[42] = 0;
  g_Global.m_dwAwardMarker = 77;
  EXPECT_FALSE(m_pHero->IsPowerAwardOpen());
  m_pHero->m_bAwardFlag[1] = 1;
  // The marker 77 that has just closed the power award does not close this one.
  EXPECT_TRUE(m_pHero->IsMarkedAwardOpen());
  g_Global.m_dwAwardMarker = 0;
  // Level, power and marker are all back at values that open the award, so the missing flag alone
  // closes it.
  m_pHero->m_bAwardFlag[0] = 0;
  EXPECT_FALSE(m_pHero->IsPowerAwardOpen());
  config.m_dwParam[41] = dwOldLevel;
  config.m_dwParam[42] = dwOldPower;
}

TEST_F(HeroRules, MoneyTreeUsesLeft) {
  struct Case {
    const char* name;
    DWORD dwLimit;  // the configuration's entry; its low byte counts
    WORD wLevel;
    BYTE byUses0, byUses1;
    BYTE byLeft[4];  // kinds 0, 1, 2, 3
  };
  // Kind 0 has the limit less its uses, 10 - 3 = 7. Kind 1 does the same with its own counter, 10
  // - 4 = 6, but has 0 below the configured level. Kind 2 equals the two together, 7 + 6 = 13, and
  // is capped at 255 where 200 + 200 would not fit a byte. Uses beyond the limit, 12 of 10, give 0
  // and do not wrap. A limit of 0x105 counts as 5. Kind 3 has none.
  const Case cases[] = {
      {"below the level", 10, 20, 3, 0, {7, 0, 7, 0}},
      {"at the level", 10, 40, 3, 4, {7, 6, 13, 0}},
      {"all used", 10, 40, 10, 12, {0, 0, 0, 0}},
      {"doubling in full width", 200, 40, 0, 0, {200, 200, 255, 0}},
      {"doubling with uses", 200, 40, 100, 50, {100, 150, 250, 0}},
      {"low byte only", 0x105, 40, 1, 1, {4, 4, 8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMCommon::m_TableConfig.m_dwYaoQianShuVIP[0] = c.dwLimit;
    // The cases' levels 20 and 40 lie on either side of this 30.
    CVLMCommon::m_TableConfig.m_dwYaoQianShuLevel2 = 30;
    m_pHero->SetLevel(c.wLevel);
    m_pHero->m_byMoneyTreeUses[0] = c.byUses0;
    m_pHero->m_byMoneyTreeUses[1] = c.byUses1;
    for (BYTE kind = 0; kind < 4; ++kind) EXPECT_EQ(m_pHero->GetMoneyTreeTimesLeft(kind), c.byLeft[kind]) << int(kind);
  }
  m_pHero->m_byMoneyTreeUses[0] = 2;
  m_pHero->m_byMoneyTreeUses[1] = 3;
  // Condition 1011 adds up both use counters, 2 + 3.
  EXPECT_EQ(m_pHero->GetConditionValue(1011), 5u);
}

TEST_F(HeroRules, TimedRewardsWithoutAServerRow) {
  // Without the current server's row kind 0's state becomes 4, whichever kind was asked;
  // states 0 and 2 are not re-evaluated, and kinds above 1 change nothing.
  m_pHero->m_dwTimedRewardState[0] = 1;
  m_pHero->m_dwTimedRewardState[1] = 3;
  // The answer is kind 0's state although kind 1 was asked; kind 1's own entry stays at 3.
  EXPECT_EQ(m_pHero->UpdateQiLingState(1), 4u);
  EXPECT_EQ(m_pHero->m_dwTimedRewardState[1], 3u);
  m_pHero->m_dwTimedRewardState[0] = 2;
  m_pHero->m_dwTimedRewardState[1] = 0;
  // Kind 1's own state is 0 here, so the 2 is again kind 0's.
  EXPECT_EQ(m_pHero->UpdateQiLingState(1), 2u);
  EXPECT_EQ(m_pHero->UpdateQiLingState(0), 2u);
  EXPECT_EQ(m_pHero->UpdateQiLingState(7), 2u);
}

TEST_F(HeroRules, FightPowerIsZeroOfflineAndKeepsTheStoredPower) {
  CVLMClient_YuanShen::CSoul* pSoul = m_pHero->m_YuanShen.GetSoul(0);
  pSoul->m_dwFightPower = 1234;
  // Soul 0 is made the active one, so the stored 1234 does not survive merely for want of an
  // active soul.
  m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
  EXPECT_EQ(m_pHero->CalcFightPower(), 0u);
  EXPECT_EQ(pSoul->m_dwFightPower, 1234u);
}

TEST_F(HeroRules, TeleportIsRefusedWhileBusyOrUnderTheBlockingBuffs) {
  CVLMClient_GUI_FlyTextTip& tips = g_Global.m_GUI_Mgr.m_FlyTextTip;
  tips.Clear();
  EXPECT_EQ(m_pHero->CanTeleport(), 1);
  EXPECT_TRUE(tips.m_Texts.empty());
  auto carry = [this](DWORD dwBuff) {
    CVLMClient_Buffer::CBuff buff;
    buff.dwBuffID = dwBuff;
    // assign replaces the whole list, so the buff of an earlier step cannot cause a later refusal.
    m_pHero->m_listBuffs[1].assign(1, buff);
  };
  // Each refusal says so in a red tip.
  for (DWORD dwBuff : {24928001u, 15229001u}) {
    carry(dwBuff);
    tips.Clear();
    EXPECT_EQ(m_pHero->CanTeleport(), 0) << dwBuff;
    ASSERT_EQ(tips.m_Texts.size(), 1u) << dwBuff;
    EXPECT_EQ(tips.m_Texts.front()->dwColor, 0xff0000u);
  }
  // A buff that is not one of the blocking two neither refuses nor leaves a tip.
  carry(12345);
  tips.Clear();
  EXPECT_EQ(m_pHero->CanTeleport(), 1);
  EXPECT_TRUE(tips.m_Texts.empty());
}

TEST_F(HeroRules, ConditionValuesAndTheFirstSoulLevel) {
  m_pHero->SetLevel(42);
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 3000000000u);
  m_pHero->m_YuanShen.SetCurrent(nullptr, 1);
  // The five attributes get levels 1 to 5 at grade 5, and condition 1010 is their sum, 15. The 50
  // stored at grade 6 must not be counted.
  for (BYTE a = 0; a < 5; ++a) m_pHero->m_YuanShen.SetAddAttrLevel(a, 5, static_cast<BYTE>(a + 1));
  m_pHero->m_YuanShen.SetAddAttrLevel(0, 6, 50);  // another grade
  m_pHero->m_byMoneyTreeUses[0] = 1;
  // 1 + 255 must give 256 for condition 1011, so the sum may not be kept in a byte.
  m_pHero->m_byMoneyTreeUses[1] = 255;
  const std::pair<DWORD, DWORD> cases[] = {{1001, 42}, {1002, 3000000000u}, {1010, 15}, {1011, 256},
                                           {1005, 0}, {1007, 0}, {999, 0}, {1014, 0}};
  for (const auto& c : cases) EXPECT_EQ(m_pHero->GetConditionValue(c.first), c.second) << c.first;

  // This level comes from the login data of the role with the hero's id, not from the hero, whose
  // own level is 42. Without such a role it is 0.
  EXPECT_EQ(m_pHero->GetFirstSoulLevel(), 0u);
  CPlayer2Client role;
  role.m_dwID = 77;
  role.m_YuanShen[0].m_wLevel = 61;
  g_Global.m_Login.ClearPlayers();
  g_Global.m_Login.AddPlayer(role);
  EXPECT_EQ(m_pHero->GetFirstSoulLevel(), 61u);
  // The login data is global, so the role is taken out again for the tests that follow.
  g_Global.m_Login.ClearPlayers();
}

TEST_F(HeroRules, SkillLearnRows) {
  struct Case {
    DWORD dwClass, dwLevel, dwExp;
    int nResult;
  };
  // The hero: class 0, level 30, experience 500.
  const Case cases[] = {{0, 29, 99999, 1}, {0, 30, 500, 1}, {0, 30, 501, 0}, {0, 31, 0, 0}, {1, 10, 0, 0}};
  m_pHero->SetLevel(30);
  m_pHero->SetExp(500);
  for (const Case& c : cases) {
    CVLMCommon_Table_SkillLearn row;
    row.m_dwClass = c.dwClass;
    row.m_dwLevel = c.dwLevel;
    row.m_dwExp = c.dwExp;
    EXPECT_EQ(m_pHero->MeetsSkillLearnRow(&row), c.nResult) << c.dwClass << " " << c.dwLevel << " " << c.dwExp;
  }
  EXPECT_EQ(m_pHero->MeetsSkillLearnRow(nullptr), 0);
}

}  // namespace
