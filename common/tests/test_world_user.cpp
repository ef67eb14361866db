// The account and NPC aspects.
#include <gtest/gtest.h>

#include <string>

#include "VLMCommon_NPC.h"
#include "VLMCommon_User.h"

namespace {

// Checks the account rules for GM levels, names and awards, then the coin balances, flags and
// schedule a user object holds, and last the copying of an NPC. The static rules are fed from
// tables, one independent case per row. The tests on an object run as a sequence, where each
// expected value builds on the calls before it, so their lines can't be reordered freely.
typedef CVLMCommon_User U;

TEST(WorldUser, GMLevels) {
  struct Case { uint32_t value; uint32_t level; };
  // Levels run from 1 to 999; a larger value is not clamped but reads as 0, which means no GM.
  const Case cases[] = {{0, 0}, {1, 1}, {999, 999}, {1000, 0}, {0xFFFFFFFFu, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.level, U::GetGMLevel(c.value)) << c.value;
    EXPECT_EQ(c.level != 0, U::IsGM(c.value)) << c.value;
  }
}

TEST(WorldUser, NameAndPasswordChecks) {
  struct Case { std::wstring name; U::E_USER_ACCOUNT_CHECK_RESULT result; };
  // Letters of both cases, digits and the underscore pass; a space, a hyphen or a Chinese
  // character does not. An empty name has its own result.
  const Case cases[] = {{L"", U::EUACR_EMPTY},          {L"Ab_09z", U::EUACR_OK},
                        {L"ab c", U::EUACR_INVALID_CHAR}, {L"名字", U::EUACR_INVALID_CHAR},
                        {L"a-b", U::EUACR_INVALID_CHAR}};
  for (Case c : cases) EXPECT_EQ(c.result, U::AccountCheck(c.name)) << c.result;
  std::wstring empty;
  EXPECT_EQ(U::EUPCR_EMPTY, U::PwdCheck(empty));
  // Only failures have a text, so the OK result gets the same fallback as a number outside the
  // enum.
  EXPECT_EQ(std::wstring(L"未知"), U::GetAccountCheckStr(U::EUACR_OK));
  EXPECT_EQ(std::wstring(L"是空的"), U::GetAccountCheckStr(U::EUACR_EMPTY));
  EXPECT_EQ(std::wstring(L"含有非法字符"), U::GetPwdCheckStr(U::EUPCR_INVALID_CHAR));
  EXPECT_EQ(std::wstring(L"未知"), U::GetPwdCheckStr(static_cast<U::E_USER_PWD_CHECK_RESULT>(7)));
}

TEST(WorldUser, AwardSteps) {
  struct Case { uint32_t step; uint32_t limit[4], quota[4], taken[4]; bool can; };
  // Taken at the limit refuses at once, and taken below the quota accepts. Otherwise the excess,
  // taken minus quota, must be exceeded by a running sum of quota minus limit over the later
  // steps. With limits 9, 2, 5, 1, quotas 3, 4, 0, 9 and 5 taken, the excess is 2 and the sum goes
  // 2, -3, 5, so the last step allows it. The sum can turn negative, so it needs signed
  // arithmetic.
  const Case cases[] = {
      {3, {0, 0, 0, 5}, {0, 0, 0, 3}, {0, 0, 0, 3}, false},  // quota used, no later steps
      {3, {0, 0, 0, 5}, {0, 0, 0, 3}, {0, 0, 0, 5}, false},  // exhausted
      {0, {5, 0, 0, 0}, {3, 0, 0, 0}, {2, 0, 0, 0}, true},   // quota left
      {0, {5, 2, 0, 0}, {3, 4, 0, 0}, {3, 0, 0, 0}, true},   // later surplus 2 > 0
      {0, {5, 2, 0, 0}, {3, 4, 0, 0}, {4, 0, 0, 0}, true},   // 2 > 1
      {0, {5, 2, 0, 0}, {3, 4, 0, 0}, {5, 0, 0, 0}, false},  // taken reached the limit
      {0, {9, 2, 0, 0}, {3, 4, 0, 0}, {5, 0, 0, 0}, false},  // 2 > 2 fails
      {0, {9, 2, 5, 1}, {3, 4, 0, 4}, {5, 0, 0, 0}, false},  // 2, then -3, then 0: never above 2
      {0, {9, 2, 5, 1}, {3, 4, 0, 9}, {5, 0, 0, 0}, true},   // 2, -3, then 5 > 2
      {1, {9, 9, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, false},  // later deficit
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.can, U::CanGetAward(c.step, c.limit, c.quota, c.taken)) << "step " << c.step << " taken "
                                                                        << c.taken[c.step];
  U user;
  const uint32_t limit[4] = {5, 0, 0, 0};
  user.m_dwAward1Quota[0] = 3;
  user.m_dwAward1Taken[0] = 1;
  EXPECT_TRUE(user.CanGetHuaBoAward(1, 0, limit));
  // Relies on a new user starting with zero quotas: nothing taken is not below a quota of 0, and
  // no later step adds a surplus.
  EXPECT_FALSE(user.CanGetHuaBoAward(0, 0, limit));  // track 0 has no quota
}

TEST(WorldUser, GoldCoinsNeverWrapAndFollowInTheTotal) {
  U user;
  user.SetRMB(U::EGCT_0, 0xFFFFFFFAu);
  // Only 5 fit below the 32-bit maximum, so 5 of the 10 are added and returned. The total also
  // grows by 5, from 0, as SetRMB on a single balance did not touch it.
  EXPECT_EQ(5u, user.IncRMB(U::EGCT_0, 10));
  EXPECT_EQ(0xFFFFFFFFu, user.GetRMB(U::EGCT_0));
  EXPECT_EQ(5u, user.GetRMB(U::EGCT_TOTAL));
  EXPECT_EQ(0u, user.IncRMB(U::EGCT_0, 0));
  EXPECT_EQ(0u, user.DecRMB(U::EGCT_1, 3));  // empty balance: nothing taken
  EXPECT_EQ(5u, user.GetRMB(U::EGCT_TOTAL));
  EXPECT_EQ(10u, user.DecRMB(U::EGCT_0, 10));
  EXPECT_EQ(0xFFFFFFFBu, user.GetRMB(U::EGCT_TOTAL));  // the total is adjusted without a bound
  user.SetRMB(U::EGCT_TOTAL, 7);
  EXPECT_EQ(4u, user.IncRMB(U::EGCT_TOTAL, 4));
  EXPECT_EQ(11u, user.GetRMB(U::EGCT_TOTAL));  // no double count for the total itself
  // A withdrawal larger than the balance takes what is there, 11 of 20, and returns that amount.
  EXPECT_EQ(11u, user.DecRMB(U::EGCT_TOTAL, 20));
  EXPECT_EQ(0u, user.GetRMB(U::EGCT_TOTAL));
}

TEST(WorldUser, FlagsAndSchedule) {
  U user;
  user.LoadFlag0_GS(0x80000001u);
  EXPECT_TRUE(user.GetFlag0_GS(static_cast<Account::E_GSFlag0>(0)));
  EXPECT_TRUE(user.GetFlag0_GS(static_cast<Account::E_GSFlag0>(31)));
  user.SetFlag0_GS(static_cast<Account::E_GSFlag0>(0), false);
  user.SetFlag0_GS(static_cast<Account::E_GSFlag0>(5), true);
  // Bits 0 and 31 were loaded; clearing 0 and setting 5 leaves 31 and 5, which is 0x80000020.
  EXPECT_EQ(0x80000020u, user.m_Flag0_GS.to_ulong());
  user.SetFlag0_GS(static_cast<Account::E_GSFlag0>(32), true);  // reported, nothing changes
  EXPECT_FALSE(user.GetFlag0_GS(static_cast<Account::E_GSFlag0>(32)));
  EXPECT_EQ(0x80000020u, user.m_Flag0_GS.to_ulong());

  const uint32_t days[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  user.SetGoldCoinFanHuan(days);
  user.SetGoldCoinFanHuan_Day(11, 99);
  EXPECT_EQ(99u, user.GetGoldCoinFanHuan()[11]);
  // Days count from 0, so day 2 is the third entry.
  EXPECT_EQ(3u, user.GetGoldCoinFanHuan_Day(2));
  const U copy = user;
  EXPECT_EQ(99u, copy.GetGoldCoinFanHuan_Day(11));
}

TEST(WorldNPC, CopiesTakeTheTimers) {
  CVLMCommon_NPC npc;
  EXPECT_EQ(0u, npc.m_dwNPCTypeID);
  npc.m_dwNPCTypeID = 201001;
  npc.m_mapTime[3] = 1.5;
  CVLMCommon_NPC copy = npc;
  // Clearing the source after the copy proves the copy has its own map; with a shared one, at(3)
  // would throw.
  npc.m_mapTime.clear();
  EXPECT_EQ(201001u, copy.m_dwNPCTypeID);
  EXPECT_EQ(1.5, copy.m_mapTime.at(3));
}

}  // namespace
