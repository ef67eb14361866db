// Feature records: their byte images, the conversions between stored, server and client
// shapes, the constructors that matter and the id formulas.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VLMCommon_Feature.h"
#include "VLMCommon_FeatureRecords.h"

namespace {

// Checks feature records by their raw bytes, so that a change of field order, size or padding
// shows up as well as a wrong value. Bytes copies an object's whole storage into a vector, and the
// tests compare it with an image written out by hand after converting between stored, server and
// client shapes. Multi-byte fields appear low byte first in these images. Other tests fill a
// record with a pattern before clearing it, to tell which bytes the clear writes. The last two
// check id formulas and small lookups, including input outside their range.
template <class T>
std::vector<uint8_t> Bytes(const T& t) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(p, p + sizeof(T));
}

TEST(FeatureRecords, PresentBagShapes) {
  PresentBag::CItem_DB db;
  EXPECT_EQ(std::vector<uint8_t>(40, 0), Bytes(db));
  PresentBag::CItem_GS gs;
  EXPECT_EQ(0u, gs.m_dwA);
  // Each byte of the fields gets its own number, 1 to 14 in storage order, so a swapped or shifted
  // field cannot go unnoticed. The remaining 26 bytes of the stored shape must stay 0.
  gs.m_dwA = 0x04030201;
  gs.m_dwB = 0x08070605;
  gs.m_dwC = 0x0C0B0A09;
  gs.m_byD = 0x0D;
  gs.m_byE = 0x0E;
  db = gs;
  std::vector<uint8_t> image(40, 0);
  for (int i = 0; i < 14; ++i) image[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(image, Bytes(db));

  PresentBag::CItem_GS back;
  back = db;
  EXPECT_EQ(Bytes(gs), Bytes(back));

  const PresentBag::CItem_CL cl(gs);
  // The client shape is 10 bytes: 9 to 12, the bytes of m_dwC, are left out and the two single
  // bytes move up.
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0x0D, 0x0E}), Bytes(cl));
  PresentBag::CItem_GS fromClient;
  // Set beforehand to show that assigning from the client shape leaves this field alone instead of
  // zeroing it.
  fromClient.m_dwC = 77;
  fromClient = cl;
  EXPECT_EQ(77u, fromClient.m_dwC);  // the client shape has no c
  EXPECT_EQ(gs.m_dwB, fromClient.m_dwB);
  EXPECT_EQ(gs.m_byE, fromClient.m_byE);
}

TEST(FeatureRecords, MingGeShapes) {
  MingGe::CMingGe_GS gs;
  EXPECT_EQ(0, gs.m_wID);
  gs.m_wID = 0x0201;
  gs.m_dwValue = 0x06050403;
  MingGe::CMingGe_DBVer_0 db;
  // The two leading bytes have no counterpart in the server shape. The marks must survive the
  // assignment, which writes only the six bytes after them.
  db.m_byKept[0] = 0xAA;
  db.m_byKept[1] = 0xBB;
  db = gs;
  EXPECT_EQ((std::vector<uint8_t>{0xAA, 0xBB, 1, 2, 3, 4, 5, 6}), Bytes(db));
  MingGe::CMingGe_CL cl;
  cl.m_byKept[0] = cl.m_byKept[1] = 0;
  cl = gs;
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 1, 2, 3, 4, 5, 6}), Bytes(cl));
  MingGe::CMingGe_GS back;
  back = db;
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6}), Bytes(back));
}

TEST(FeatureRecords, ClearsAndDefaults) {
  NLingJian::CLingJian_GS lj;
  // The pattern reveals what Clear skips: bytes 2 to 5 keep 0x5A while the rest become 0. Storage
  // that was already zero would hide this.
  std::memset(static_cast<void*>(&lj), 0x5A, sizeof lj);
  lj.Clear();
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0x5A, 0x5A, 0x5A, 0x5A, 0, 0, 0, 0, 0, 0}), Bytes(lj));
  NLingJian::CLingJian_CL cl;
  EXPECT_EQ(0, cl.m_wValue);
  EXPECT_EQ(0, cl.m_LingJian.m_wValue);

  GetBack::CItem item;
  std::memset(static_cast<void*>(&item), 0x77, sizeof item);
  item.Init();
  EXPECT_EQ(std::vector<uint8_t>(120, 0), Bytes(item));
  GetBack::CMingGe mg;
  std::memset(static_cast<void*>(&mg), 0x77, sizeof mg);
  mg.Init();
  EXPECT_EQ(std::vector<uint8_t>(50, 0), Bytes(mg));

  std::vector<uint8_t> worldCup(16, 0);
  worldCup[14] = 4;
  EXPECT_EQ(worldCup, Bytes(NWorldCupFootball::CData_S()));

  EXPECT_EQ(1u, ShopItem::CItem().m_dwCount);
  Faction::CFightWithFaction fight;
  fight.m_dwValue[0] = 9;
  fight.m_dwValue[3] = 9;
  fight.Clear();
  // The cleared state is not all zero: the first value goes back to 2, the other three to 0.
  EXPECT_EQ(2u, fight.m_dwValue[0]);
  // The OR is 0 only if all three values are 0.
  EXPECT_EQ(0u, fight.m_dwValue[1] | fight.m_dwValue[2] | fight.m_dwValue[3]);
  const MapAI_23::CInfo info;
  EXPECT_EQ(1u, info.m_dwValue[3]);
}

// The ids run level by level within each type: 317000 + type * 6 + level, so type 4 at level 6
// gives 317000 + 24 + 6 = 317030. Level 6 is the case to watch when decoding, because it is a
// multiple of 6 and must not fall into the next type.
TEST(FeatureRecords, PillBlueprintIds) {
  const struct {
    uint8_t level, type;
    uint32_t id;
  } cases[] = {{1, 0, 317001}, {6, 0, 317006}, {1, 1, 317007}, {6, 4, 317030}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.id, DanYaoTuZhiHeCheng::MakeDanYaoTuZhiTypeID(c.level, c.type));
    EXPECT_TRUE(DanYaoTuZhiHeCheng::IsDanYaoTuZhi(c.id));
    EXPECT_EQ(c.type, DanYaoTuZhiHeCheng::GetType(c.id)) << c.id;
    EXPECT_EQ(c.level, DanYaoTuZhiHeCheng::GetLevel(c.id)) << c.id;
  }
  // The ids just outside both ends, 317001 and 317030, must be refused.
  EXPECT_FALSE(DanYaoTuZhiHeCheng::IsDanYaoTuZhi(317000));
  EXPECT_FALSE(DanYaoTuZhiHeCheng::IsDanYaoTuZhi(317031));
}

TEST(FeatureRecords, SmallFormulas) {
  EXPECT_EQ(0u, NWorldCupFootball::GetType(L"16进8"));
  EXPECT_EQ(3u, NWorldCupFootball::GetType(L"2进1"));
  EXPECT_EQ(4u, NWorldCupFootball::GetType(L""));
  // The text must match exactly: a trailing space already gives 4, the same answer as an empty
  // text.
  EXPECT_EQ(4u, NWorldCupFootball::GetType(L"16进8 "));
  EXPECT_EQ(338206u, NWorldCupFootball::GetTouZhuPiaoTypeID(NWorldCupFootball::ET_4_2, 5));
  EXPECT_EQ(4, PlayerYuanShen::Attr2SkillIndex(4));
  EXPECT_EQ(-1, PlayerYuanShen::Attr2SkillIndex(5));
  // The result is not the input shifted by a constant -1 as in a skill index: 4 becomes 5 here,
  // and 5 has no counterpart.
  EXPECT_EQ(5, PlayerYuanShen::Skill_PlayerAttr2FactionAttr(4));
  EXPECT_EQ(-1, PlayerYuanShen::Skill_PlayerAttr2FactionAttr(5));
  // 518400 is six days in seconds, added to the time passed in.
  EXPECT_EQ(518400u + 7u, RMBHuaBoAward::GetEndTime(7));
  EXPECT_EQ(15u, CVLMCommon_Team::GetMemberMax(CVLMCommon_Team::TEAM_TYPE_1));
  // A team type without a limit of its own gives 0, as does an undefined friend group below.
  EXPECT_EQ(0u, CVLMCommon_Team::GetMemberMax(CVLMCommon_Team::TEAM_TYPE(3)));
  EXPECT_EQ(200, CVLMCommon_Friend::GetGroupMemberCountMax(CVLMCommon_Friend::EGT_5));
  EXPECT_EQ(0, CVLMCommon_Friend::GetGroupMemberCountMax(CVLMCommon_Friend::E_GROUP_TYPE(6)));
}

}  // namespace
