// Type ids, GUIDs, bit helpers, login results, player type ids and the log masks.
#include <gtest/gtest.h>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Account.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Buff.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_PlayerTypeID.h"

namespace {

// Checks how ids are split into fields or packed, how account states map to login results, how
// player type ids are looked up and which log levels reach the console. The id tests keep no state
// and compare with literals. The log test changes static settings, so its fixture saves them
// before the body and puts them back afterwards.
TEST(WorldIds, TypeIdFields) {
  struct Case { uint32_t id; uint32_t sort; uint32_t subSort; uint32_t index; };
  // The fields are decimal digit groups counted from the right: three for the index, two each for
  // sub sort and sort. 4294967295 gives 295, 67 and 49, and the leading 429 is dropped.
  const Case cases[] = {{101002, 1, 1, 2}, {100001, 1, 0, 1}, {203007, 2, 3, 7}, {4294967295u, 49, 67, 295}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.sort, CVLMCommon_Animal::Sort(c.id)) << c.id;
    EXPECT_EQ(c.subSort, CVLMCommon_Animal::SubSort(c.id)) << c.id;
    EXPECT_EQ(c.index, CVLMCommon_Animal::Index(c.id)) << c.id;
  }
}

TEST(WorldIds, BuffFields) {
  const CVLMCommon_Buff buff(123456789);
  EXPECT_EQ(789, buff.Index());
  EXPECT_EQ(56, buff.Type());
  EXPECT_EQ(34, buff.Group());
  EXPECT_EQ(2, buff.Effect());
  // The leading 1 is in none of the single fields (789, 56, 34, 2) but stays here: this is the id
  // without its last three digits.
  EXPECT_EQ(123456u, buff.EffectGroupType());
  EXPECT_EQ(0, CVLMCommon_Buff().Index());
}

TEST(WorldIds, GuidKeepsTwentyBitsOfTheObjectNumber) {
  const uint32_t guid = VLM_GUID::MakeGUID(3, 0x12345);
  EXPECT_EQ(guid, VLM_GUID::MakeGUID(3, 0x12345 | 0x100000));
  EXPECT_EQ(3u, VLM_GUID::GetGSID(guid));
  EXPECT_EQ(0x12345u, VLM_GUID::GetID(guid));
  EXPECT_EQ(4095u, VLM_GUID::GetGSID(VLM_GUID::MakeGUID(0xFFFFFFFFu, 0)));  // logical shift
  // Twelve bits remain above the object number, so 4096 (1 << 12) is shifted out entirely and
  // reads back as 0.
  EXPECT_EQ(0u, VLM_GUID::GetGSID(VLM_GUID::MakeGUID(4096, 7)));            // high bits lost
}

TEST(WorldIds, MakeByteLowAndHigh) {
  struct Case { uint8_t n; uint8_t low; uint8_t high; };
  // 0xB5 is 10110101. GetHigh moves the top n bits down to bit 0, so for 4 the low part is 0101
  // and the high part 1011.
  const Case cases[] = {{0, 0x00, 0x00}, {1, 0x01, 0x01}, {4, 0x05, 0x0B}, {7, 0x35, 0x5A}, {8, 0xB5, 0xB5}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.low, MakeByte::GetLow(0xB5, c.n)) << int(c.n);
    EXPECT_EQ(c.high, MakeByte::GetHigh(0xB5, c.n)) << int(c.n);
  }
}

TEST(WorldIds, AccountLoginResults) {
  struct Case { uint32_t state; uint32_t result; };
  const Case cases[] = {{0, 28}, {1, 15}, {2, 8}, {3, 1}, {9, 7}, {10, 28}, {100, 28}, {101, 18}, {102, 28}};
  for (const Case& c : cases)
    EXPECT_EQ(c.result, Account::GetAccountLoginResultFromErrorState(c.state)) << c.state;
  EXPECT_FALSE(Account::IsBan(1));
  EXPECT_TRUE(Account::IsBan(2));
  // 2 and 99 count as bans, while their neighbours 1 and 100 do not.
  EXPECT_TRUE(Account::IsBan(99));
  EXPECT_FALSE(Account::IsBan(100));
  EXPECT_EQ(std::wstring(L"成功获取账号信息"), Account::GetAccountLoginResultStr(0));
  EXPECT_EQ(std::wstring(L"在其它GS登录了"), Account::GetAccountLoginResultStr(26));
  EXPECT_EQ(std::wstring(L"未知"), Account::GetAccountLoginResultStr(27));
  EXPECT_EQ(std::wstring(L"未知"), Account::GetAccountLoginResultStr(Account::EALR_UNKNOWN));
}

TEST(WorldIds, PlayerTypeIds) {
  const uint32_t ids[] = {100001, 100002, 101001, 101002, 102001, 102002, 103001, 103002};
  for (uint8_t i = 0; i < 8; ++i) {
    EXPECT_TRUE(Player::IsTypeID(ids[i]));
    EXPECT_EQ(ids[i], Player::GetPlayerTypeIDByIndex(i));
    EXPECT_EQ(i, Player::GetPlayerTypeIDIndexByTypeID(ids[i]));
    // Partners sit next to each other in ids, so i ^ 1 swaps 0 with 1 and 4 with 5; reordering the
    // array breaks this.
    EXPECT_EQ(ids[i ^ 1], Player::OtherTypeID(ids[i]));
    uint8_t index = 99;
    EXPECT_TRUE(Player::FindPlayerTypeIDIndex(ids[i], index));
    EXPECT_EQ(i, index);
  }
  for (uint32_t other : {0u, 100000u, 100003u, 104001u, 201001u}) {
    EXPECT_FALSE(Player::IsTypeID(other)) << other;
    EXPECT_EQ(0u, Player::OtherTypeID(other)) << other;
    EXPECT_EQ(0, Player::GetPlayerTypeIDIndexByTypeID(other)) << other;  // same as 100001
    // 99 is no valid index, so it shows that a failed lookup leaves the output untouched.
    uint8_t index = 99;
    EXPECT_FALSE(Player::FindPlayerTypeIDIndex(other, index)) << other;
    EXPECT_EQ(99, index);
  }
  EXPECT_EQ(0u, Player::GetPlayerTypeIDByIndex(8));
  EXPECT_EQ(2, CVLMCommon_Animal::Index(101002) % 10);  // the sex digit
}

// Restores the three log settings.
class LogFlags : public ::testing::Test {
protected:
  void TearDown() override {
    CVLMCommon::m_dwLogFlag = m_dwConsole;
    CVLMCommon::m_dwLogFlagFile = m_dwFile;
    CVLMCommon::m_bMiniMode = m_bMini;
  }
  // Read when the fixture is constructed, which is before the test body changes anything.
  DWORD m_dwConsole = CVLMCommon::m_dwLogFlag, m_dwFile = CVLMCommon::m_dwLogFlagFile;
  int m_bMini = CVLMCommon::m_bMiniMode;
};

// Returns what one Log call printed; the capture must be fetched before another can start.
std::string ConsoleOf(DWORD dwLevel, const wchar_t* pszText) {
  testing::internal::CaptureStdout();
  CVLMCommon::Log(dwLevel, L"%s\n", pszText);
  return testing::internal::GetCapturedStdout();
}

TEST_F(LogFlags, ConsoleFollowsItsMaskAndMiniMode) {
  CVLMCommon::m_dwLogFlagFile = 0;
  CVLMCommon::m_dwLogFlag = CVLMCommon::LOG_ERROR | CVLMCommon::LOG_DEBUG;
  EXPECT_NE(std::string::npos, ConsoleOf(CVLMCommon::LOG_ERROR, L"shown-error").find("shown-error"));
  EXPECT_EQ(std::string::npos, ConsoleOf(CVLMCommon::LOG_WARN, L"hidden-warn").find("hidden-warn"));
  EXPECT_NE(std::string::npos, ConsoleOf(CVLMCommon::LOG_DEBUG, L"debug-line").find("debug-line"));
  // Mini mode silences LOG_DEBUG although its bit is still set in the mask; LOG_ERROR still
  // passes.
  CVLMCommon::m_bMiniMode = 1;
  EXPECT_EQ(std::string::npos, ConsoleOf(CVLMCommon::LOG_DEBUG, L"mini-debug").find("mini-debug"));
  EXPECT_EQ(0, CVLMCommon::Log(CVLMCommon::LOG_DEBUG, L"%d\n", 1));
  EXPECT_NE(std::string::npos, ConsoleOf(CVLMCommon::LOG_ERROR, L"mini-error").find("mini-error"));
}

}  // namespace
