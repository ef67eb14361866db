// Faction positions, rights, texts and bounded attributes.
#include <gtest/gtest.h>

#include "VLMCommon_Logic_Faction.h"

namespace {

// Pins down the faction rules through static calls that need no object: which position holds which
// right, who may appoint whom, and the text shown for each position. The last test works on one
// object instead: it loads six attributes, asks how far each can move without leaving the uint32_t
// range, and then reads names back as narrow text. Its steps build on each other, since the copy
// made at the end must show the attribute and the name set earlier.
typedef CVLMCommon_Logic_Faction F;

// The valid positions here are 1 to 4 and 100. 0 and 5 stand for values outside them and must be
// refused every right, not only fail CheckPosition.
TEST(Faction, RightsByPosition) {
  // position, invite, change title / process applications / kick, be kicked, leave, valid
  const struct {
    uint32_t pos;
    bool invite, manage, beKicked, leave, valid;
  } cases[] = {
      {1, true, true, false, false, true},   {2, true, true, true, true, true},
      {3, true, false, true, true, true},    {4, true, false, true, true, true},
      {100, false, false, true, true, true}, {5, false, false, false, false, false},
      {0, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    const F::E_FACTION_POSITION p = static_cast<F::E_FACTION_POSITION>(c.pos);
    EXPECT_EQ(c.invite, F::CanInvite(p));
    // One column serves three rights, because changing titles, processing applications and kicking
    // are expected to agree for each listed position.
    EXPECT_EQ(c.manage, F::CanChangeTitle(p));
    EXPECT_EQ(c.manage, F::CanProcApply(p));
    EXPECT_EQ(c.manage, F::CanKickMember(p));
    EXPECT_EQ(c.beKicked, F::CanBeKick(p));
    EXPECT_EQ(c.leave, F::CanLeave(p));
    EXPECT_EQ(c.valid, F::CheckPosition(static_cast<uint8_t>(c.pos)));
  }
  EXPECT_TRUE(F::CanAppoint(F::EFP_ZUZHANG, F::EFP_ZUZHANG));
  // A deputy may not appoint to its own rank, only to the lower ones below, while the rank above
  // may appoint even to its own.
  EXPECT_FALSE(F::CanAppoint(F::EFP_FU_ZUZHANG, F::EFP_FU_ZUZHANG));
  EXPECT_TRUE(F::CanAppoint(F::EFP_FU_ZUZHANG, F::EFP_ZHANGLAO));
  EXPECT_TRUE(F::CanAppoint(F::EFP_FU_ZUZHANG, F::EFP_ZUYUAN));
  EXPECT_FALSE(F::CanAppoint(F::EFP_ZHANGLAO, F::EFP_ZUYUAN));
}

TEST(Faction, PositionTexts) {
  EXPECT_EQ(L"族长", F::GetPositionStr(F::EFP_ZUZHANG));
  EXPECT_EQ(L"精英", F::GetPositionStr(F::EFP_JINGYING));
  EXPECT_EQ(L"族员", F::GetPositionStr(F::EFP_ZUYUAN));
  EXPECT_EQ(L"地位未知", F::GetPositionStr(F::E_FACTION_POSITION(5)));
  EXPECT_EQ(L"老大", F::Get0PositionStr(F::EFP_ZUZHANG));
  // In this second set of texts a deputy and an undefined position share one text, so there is no
  // separate text for unknown.
  EXPECT_EQ(L"喽啰", F::Get0PositionStr(F::EFP_FU_ZUZHANG));
  EXPECT_EQ(L"喽啰", F::Get0PositionStr(F::E_FACTION_POSITION(7)));
  // Attributes 1 to 5 map to indices 0 to 4; the values just outside give -1.
  EXPECT_EQ(-1, Faction::Attr2SkillIndex(0));
  EXPECT_EQ(0, Faction::Attr2SkillIndex(1));
  EXPECT_EQ(4, Faction::Attr2SkillIndex(5));
  EXPECT_EQ(-1, Faction::Attr2SkillIndex(6));
}

TEST(Faction, AttributesAndTexts) {
  F f;
  EXPECT_EQ(0u, f.m_dwID);
  // Chosen at the limits: the first value has room for 4 more, so a request for 10 is cut to 4,
  // and the last is full and gives 0. Decreasing is cut in the same way by the amount held, so 3
  // allows only 3 of 10.
  const uint32_t values[6] = {0xFFFFFFFFu - 4, 3, 0, 0, 0, 0xFFFFFFFFu};
  f.Load_Attr(values);
  EXPECT_EQ(4u, f.CanInc_Attr(0, 10));
  EXPECT_EQ(10u, f.CanInc_Attr(1, 10));
  EXPECT_EQ(0u, f.CanInc_Attr(5, 1));
  EXPECT_EQ(3u, f.CanDec_Attr(1, 10));
  EXPECT_EQ(0u, f.CanDec_Attr(2, 10));
  f.Set_Attr(2, 9);
  EXPECT_EQ(9u, f.Get_Attr(2));

  f.m_wstrName = L"族长";
  f.m_wstrBulletin = L"abc";
  EXPECT_EQ(std::string("\xD7\xE5\xB3\xA4"), f.GetNameStr());  // the ANSI code page (GBK)
  EXPECT_EQ("abc", f.GetBulletinStr());
  EXPECT_EQ("", f.GetCreatePlayerNameStr());
  const F copy = f;
  EXPECT_EQ(f.m_wstrName, copy.m_wstrName);
  EXPECT_EQ(9u, copy.Get_Attr(2));
}

}  // namespace
