// The player aspect: bounded quantities, coin purses, cross-server names, attack states,
// achievement sets and meridian counts and grades.
#include <gtest/gtest.h>

#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_JingMai.h"
#include "tzp_text.h"

namespace {

// Checks CVLMCommon_Player through a concrete subclass whose overrides feed the base class its
// experience ceiling, meridian colours and wing value. Several tests walk a table of cases and
// build a new player for each, so no player state passes from one case to the next. The tests on
// attack levels and meridians depend on static configuration tables, which a fixture overwrites
// with easily traced numbers and restores afterwards.
typedef CVLMCommon_Player P;

// An owner that counts SetMoney calls and supplies the ceiling and the meridian.
class TestPlayer : public CVLMCommon_Player {
public:
  uint32_t GetMaxExp() override { return m_dwMaxExp; }
  void JingMai_SetChiBang(uint8_t by) override { m_byWing = by; }
  JINGMAI& GetJingMai_0() override { return m_JingMai; }
  uint8_t GetJingMaiChiBang() override { return m_byWing; }
  uint8_t GetVIPLevel() override { return 0; }
  uint32_t GetVIPOverdueTime() override { return 0; }
  // Counts the call and then forwards it, so the purse really changes and a test can tell whether
  // IncMoney and DecMoney wrote to it.
  void SetMoney(MONEY_TYPE e, uint32_t v) override {
    ++m_nSetMoney;
    CVLMCommon_Player::SetMoney(e, v);
  }
  uint32_t m_dwMaxExp = 0;
  uint8_t m_byWing = 0;
  JINGMAI m_JingMai;
  int m_nSetMoney = 0;
};

TEST(Player, NewPlayer) {
  TestPlayer p;
  EXPECT_EQ(P::EFAS_4, p.GetFightAttackState());
  EXPECT_EQ(255, p.GetUseChengJiuIndex());
  EXPECT_EQ(0u, p.GetCountRecord(P::ECR_5));
  EXPECT_EQ(0u, p.GetMoney(P::MONEY_TYPE_3));
}

TEST(Player, BoundedChanges) {
  const uint32_t kMax = 0xFFFFFFFFu;
  // value, n, can increase, can decrease
  const struct {
    uint32_t value, n, inc, dec;
  } cases[] = {
      {0, 0, 0, 0}, {0, 10, 10, 0}, {5, 10, 10, 5}, {kMax - 15, 100, 15, 100}, {kMax, 1, 0, 1}, {kMax, kMax, 0, kMax},
  };
  // The room for an increase is kMax - value and for a decrease it is value, each cut to n. With
  // value kMax - 15 and n 100, adding first would wrap to 84, while the expected increase is 15.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " n " + std::to_string(c.n));
    TestPlayer p;
    p.SetHuoLi(c.value);
    p.SetZhenQi(c.value);
    p.LJ_SetLingShi(c.value);
    p.Set_JH_QMD(c.value);
    p.SetPK(c.value);
    p.SetChengJiuValue(c.value);
    for (uint32_t inc : {p.CanIncHuoLi(c.n), p.CanIncZhenQi(c.n), p.LJ_CanIncLingShi(c.n), p.CanInc_JH_QMD(c.n),
                         p.CanIncPK(c.n), p.CanIncChengJiuValue(c.n)})
      EXPECT_EQ(c.inc, inc);
    for (uint32_t dec : {p.CanDecHuoLi(c.n), p.CanDecZhenQi(c.n), p.LJ_CanDecLingShi(c.n), p.CanDec_JH_QMD(c.n),
                         p.CanDecPK(c.n), p.CanDecChengJiuValue(c.n)})
      EXPECT_EQ(c.dec, dec);
    p.SetMoney(P::MONEY_TYPE_2, c.value);
    p.Set_Attr(1, c.value);
    EXPECT_EQ(c.n == 0 ? 0 : c.inc, p.CanIncMoney(P::MONEY_TYPE_2, c.n));
    EXPECT_EQ(c.dec, p.CanDecMoney(P::MONEY_TYPE_2, c.n));
    EXPECT_EQ(c.n == 0 ? 0 : c.inc, p.CanInc_Attr(1, c.n));
    EXPECT_EQ(c.dec, p.CanDec_Attr(1, c.n));
  }
}

TEST(Player, MoneyExperienceAndMP) {
  TestPlayer p;
  p.SetMoney(P::MONEY_TYPE_0, 0xFFFFFFF0u);
  // The SetMoney call above was counted too, so counting restarts here.
  p.m_nSetMoney = 0;
  EXPECT_EQ(15u, p.CanIncMoney(P::MONEY_TYPE_0, 100));
  EXPECT_EQ(15u, p.IncMoney(P::MONEY_TYPE_0, 100));
  EXPECT_EQ(0xFFFFFFFFu, p.GetMoney(P::MONEY_TYPE_0));
  EXPECT_EQ(0u, p.IncMoney(P::MONEY_TYPE_0, 0));
  EXPECT_EQ(0u, p.DecMoney(P::MONEY_TYPE_0, 0));
  EXPECT_EQ(1, p.m_nSetMoney);  // n = 0 does not call SetMoney
  EXPECT_EQ(0xFFFFFFFFu, p.DecMoney(P::MONEY_TYPE_0, 0xFFFFFFFFu));
  EXPECT_EQ(0u, p.DecMoney(P::MONEY_TYPE_0, 5));

  p.m_dwMaxExp = 100;
  p.SetExp(90);
  EXPECT_EQ(10u, p.CanIncExp(50));
  EXPECT_EQ(0u, p.CanIncExp(0));
  EXPECT_EQ(50u, p.CanDecExp(50));
  p.SetExp(120);  // past the ceiling
  // 100 - 120 would wrap to 4294967276 in unsigned arithmetic, so the value has to be compared
  // with the ceiling before subtracting.
  EXPECT_EQ(0u, p.CanIncExp(5));
  p.SetExp(0);
  EXPECT_EQ(0u, p.CanDecExp(5));

  p.m_dwMaxMP = 50;
  p.SetMP(45);
  EXPECT_EQ(5u, p.IncMP(10));
  EXPECT_EQ(50u, p.GetMP());
  EXPECT_EQ(0u, p.CanIncMP(1));
  EXPECT_EQ(50u, p.DecMP(60));
  p.m_dwMaxMP = 10;
  p.SetMP(20);
  EXPECT_EQ(0u, p.CanIncMP(5));  // above the maximum: nothing to add
}

TEST(Player, CoinPurses) {
  const struct {
    uint32_t purse0, purse1, n;
    int result;
    uint32_t from0, from1;
  } cases[] = {{60, 30, 100, 0, 60, 40}, {60, 50, 100, 1, 60, 40}, {150, 0, 100, 1, 100, 777}, {0, 0, 0, 1, 0, 777}};
  // Purse 0 pays first and purse 1 covers the rest. With 60 and 30 against 100 the split is still
  // reported as 60 and 40 though the result is 0, because purse 1 holds only 30. The 777 shows
  // that from1 is left alone when purse 0 is enough, so a caller that reads it must preset it.
  for (const auto& c : cases) {
    TestPlayer p;
    p.SetMoney(P::MONEY_TYPE_0, c.purse0);
    p.SetMoney(P::MONEY_TYPE_1, c.purse1);
    uint32_t from0 = 777, from1 = 777;
    EXPECT_EQ(c.result, p.CanDecYXB(c.n, &from0, &from1)) << c.purse0 << "/" << c.purse1;
    EXPECT_EQ(c.from0, from0);
    EXPECT_EQ(c.from1, from1);
  }
}

TEST(Player, CrossServerNames) {
  const struct {
    const wchar_t* name;
    const wchar_t* plain;
    uint32_t gsid;
    const wchar_t* after;
  } cases[] = {
      {L"abc***007", L"abc", 7, L"007"},
      {L"张三丰李四王123", L"张三丰李四王", 123, L"123"},
      {L"******999", L"", 999, L"999"},
      {L"abc", L"abc", 0, L"abc"},
      {L"abcdef1234", L"abcdef1234", 0, L"abcdef1234"},
  };
  // The names that get split have nine characters: six for the name, padded with *, then three
  // digits. Names of 3 and 10 characters come back unchanged with id 0, even when they end in
  // digits.
  for (const auto& c : cases) {
    std::wstring name = c.name;
    P::KuaFu_NameByKuaFuName(name);
    EXPECT_EQ(c.plain, name);
    // Both calls rewrite their argument, the second leaving just the digits, so the full name is
    // put back in between.
    name = c.name;
    EXPECT_EQ(c.gsid, P::KuaFu_GSIDByKuaFuName(name));
    EXPECT_EQ(c.after, name);
  }
  // The id is taken from bit 20 upward, so the 17 in the low bits is dropped.
  EXPECT_EQ(5u, P::GetCreateGSID((5u << 20) | 17));
  EXPECT_EQ(P::INDEX_2, P::GetSex(100012));
}

class PlayerConfig : public ::testing::Test {
protected:
  void SetUp() override {
    CVLMCommon_Table_Config& c = CVLMCommon::m_TableConfig;
    std::copy(c.m_wAttackModeLevel, c.m_wAttackModeLevel + 5, m_wSaved);
    // State n needs entry n - 1 of this list: state 1 from level 10, state 5 from level 50. State
    // 0 has no entry and is refused even at level 80.
    const WORD levels[5] = {10, 20, 30, 40, 50};
    std::copy(levels, levels + 5, c.m_wAttackModeLevel);
    std::copy(c.m_dwJingMaiGradeByColor, c.m_dwJingMaiGradeByColor + 17, m_dwColor);
    std::copy(c.m_dwJingMaiGradeByCount, c.m_dwJingMaiGradeByCount + 17, m_dwCount);
    for (DWORD i = 0; i < 17; ++i) {
      // Colour entries are thousands and count entries are units, so one grade shows which entry
      // of each table was read: 3016 is entry 3 and entry 16.
      c.m_dwJingMaiGradeByColor[i] = 1000 * i;
      c.m_dwJingMaiGradeByCount[i] = i;
    }
    m_Links = CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0];
  }
  void TearDown() override {
    CVLMCommon_Table_Config& c = CVLMCommon::m_TableConfig;
    std::copy(m_wSaved, m_wSaved + 5, c.m_wAttackModeLevel);
    std::copy(m_dwColor, m_dwColor + 17, c.m_dwJingMaiGradeByColor);
    std::copy(m_dwCount, m_dwCount + 17, c.m_dwJingMaiGradeByCount);
    CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0] = m_Links;
  }
  WORD m_wSaved[5];
  DWORD m_dwColor[17], m_dwCount[17];
  std::vector<JingMai::CBian> m_Links;
};

TEST_F(PlayerConfig, AttackStatesByLevel) {
  const struct {
    uint32_t state;
    uint16_t level;
    bool ok;
  } cases[] = {{0, 80, false}, {1, 9, false}, {1, 10, true}, {3, 29, false}, {5, 50, true}, {5, 49, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.ok, P::LevelCanSetFightAttackState(P::E_FightAttackState(c.state), c.level)) << c.state;
  }
  testing::internal::CaptureStdout();
  EXPECT_FALSE(P::LevelCanSetFightAttackState(P::E_FightAttackState(6), 80));
  const std::wstring log = tzp::Utf8ToWide(testing::internal::GetCapturedStdout());
  EXPECT_NE(std::wstring::npos, log.find(L"未知攻击状态[6]")) << log;
  EXPECT_NE(std::wstring::npos, log.find(L"CVLMCommon_Player::LevelCanSetFightAttackState")) << log;
}

// Joins slot sa of meridian a to slot sb of meridian b; both meridians come before both slots in
// the arguments.
JingMai::CBian Link(uint8_t a, uint8_t b, uint8_t sa, uint8_t sb) {
  JingMai::CBian l;
  l.m_byJingMai1 = a;
  l.m_byJingMai2 = b;
  l.m_bySlot1 = sa;
  l.m_bySlot2 = sb;
  return l;
}

TEST_F(PlayerConfig, MeridianCountsAndGrades) {
  // The links form the chain 0-1-2-3. A link counts for a colour when the slots at both its ends
  // hold that colour.
  CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0] = {Link(0, 1, 0, 0), Link(1, 2, 1, 0), Link(2, 3, 1, 0)};
  TestPlayer p;
  auto& m = p.m_JingMai;
  // All three links in colour 3: counts[0] = 3, the wing goes from 0 to 2 at once.
  m[0].m_byColor[0] = m[1].m_byColor[0] = 3;
  m[1].m_byColor[1] = m[2].m_byColor[0] = 3;
  m[2].m_byColor[1] = m[3].m_byColor[0] = 3;
  P::COLOR_COUNTS counts;
  p.GetColorBianCount_JingMai_0(counts);
  EXPECT_EQ((P::COLOR_COUNTS{{3, 0, 0, 3, 0, 0, 0}}), counts);
  EXPECT_EQ(2, p.m_byWing);
  EXPECT_EQ(3000u + 16u, p.JingMai_0_Grade());

  // Two colours: every link matched, the best colour has 2; the wing only goes to 1.
  m[2].m_byColor[1] = m[3].m_byColor[0] = 5;
  p.m_byWing = 0;
  // counts still holds the previous answer, so old entries have to be overwritten: entry 3 falls
  // from 3 to 2 and entry 5 rises to 1.
  p.GetColorBianCount_JingMai_0(counts);
  EXPECT_EQ((P::COLOR_COUNTS{{2, 0, 0, 2, 0, 1, 0}}), counts);
  EXPECT_EQ(1, p.m_byWing);
  // The thousands follow the largest count of one colour, 2 here, not the colour number 3; with
  // all links matched the units come from entry 16.
  EXPECT_EQ(2000u + 16u, p.JingMai_0_Grade());

  // One link unmatched: counts[0] stays 0, the wing is untouched, the grade adds links.
  m[3].m_byColor[0] = 4;
  p.m_byWing = 0;
  p.GetColorBianCount_JingMai_0(counts);
  EXPECT_EQ((P::COLOR_COUNTS{{0, 0, 0, 2, 0, 0, 0}}), counts);
  EXPECT_EQ(0, p.m_byWing);
  EXPECT_EQ(2000u + 2u, p.JingMai_0_Grade());

  // A colour above 6 counts as no colour instead of indexing past the counts.
  m[2].m_byColor[1] = m[3].m_byColor[0] = 200;
  p.GetColorBianCount_JingMai_0(counts);
  EXPECT_EQ((P::COLOR_COUNTS{{0, 0, 0, 2, 0, 0, 0}}), counts);
}

TEST(Player, AchievementsAndBits) {
  TestPlayer p;
  // Achievement n is bit n % 32 of word n / 32: 63 is the top bit of word 1, and 126 is bit 30 of
  // word 3.
  const uint32_t words[4] = {0x1, 0x80000000u, 0, 0x40000000u};
  p.SetChengJiu(words);
  typedef CVLMCommon_Logic_ChengJiu::E_ChengJiuType T;
  EXPECT_TRUE(p.HaveChengJiu(T(0)));
  EXPECT_TRUE(p.HaveChengJiu(T(63)));
  EXPECT_TRUE(p.HaveChengJiu(T(126)));
  EXPECT_FALSE(p.HaveChengJiu(T(1)));
  uint32_t out[4];
  p.GetChengJiu(out);
  EXPECT_EQ(std::vector<uint32_t>(words, words + 4), std::vector<uint32_t>(out, out + 4));
  // A second load replaces the set.
  const uint32_t other[4] = {0x2, 0, 0, 0};
  p.SetChengJiu(other);
  p.GetChengJiu(out);
  EXPECT_EQ(std::vector<uint32_t>(other, other + 4), std::vector<uint32_t>(out, out + 4));
  EXPECT_TRUE(p.AddChengJiu(T(127)));
  EXPECT_TRUE(p.HaveChengJiu(T(127)));
  // The capture stays open over the refused calls below and has to be closed after them, since
  // gtest allows one stdout capture at a time.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(p.AddChengJiu(T(128)));
  EXPECT_FALSE(p.HaveChengJiu(T(128)));
  // A set is one 32-bit word, so 31 is the last valid type.
  EXPECT_FALSE(p.AddXinShouIntent(1, NXinShouIntent::E_Type(32)));
  // Only sets 0 and 1 exist: a third set is refused, never read or written.
  EXPECT_FALSE(p.AddXinShouIntent(2, NXinShouIntent::E_Type(0)));
  EXPECT_FALSE(p.HaveXinShouIntent(2, NXinShouIntent::E_Type(0)));
  EXPECT_FALSE(p.AddXinShouIntent(255, NXinShouIntent::E_Type(3)));
  testing::internal::GetCapturedStdout();

  EXPECT_TRUE(p.AddXinShouIntent(1, NXinShouIntent::E_Type(31)));
  EXPECT_TRUE(p.HaveXinShouIntent(1, NXinShouIntent::E_Type(31)));
  EXPECT_FALSE(p.HaveXinShouIntent(0, NXinShouIntent::E_Type(31)));
  const uint32_t guide[1] = {0x5};
  p.SetXinShouIntent(0, guide);
  uint32_t g[1];
  p.GetXinShouIntent(0, g);
  EXPECT_EQ(0x5u, g[0]);
  p.SetFlag0(Player::E_Flag0(4));
  EXPECT_TRUE(p.GetFlag0(Player::E_Flag0(4)));
  p.LoadTouZi(0, 0x8);
  EXPECT_TRUE(p.GetTouZi0(3));
  p.SetTouZi0(0);
  EXPECT_TRUE(p.GetTouZi0(0));

  p.m_mapItemCD[301001] = 2.5;
  // Copying a player has to carry both the map and the achievement bits along.
  const TestPlayer copy = p;
  EXPECT_EQ(2.5, copy.m_mapItemCD.at(301001));
  EXPECT_TRUE(copy.HaveChengJiu(T(127)));
}

}  // namespace
