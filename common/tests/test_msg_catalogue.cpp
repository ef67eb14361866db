// The three message catalogues: what each mode registers, the bounds the parser applies,
// and the agreement between the catalogue's maxima and the shared structures' sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Msg_ACCDB_GS.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_GSDB_GS.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Path.h"
#include "test_msg_support.h"

namespace {

// Four links but three tables: CLIENT and SERVER both use the one in CVLMCommon_Msg_CG, so just
// one of these two catalogues can be built at a time.
enum Link { CLIENT, SERVER, ACCDB, GSDB };

const char* LinkName(Link link) {
  switch (link) {
    case CLIENT: return "client";
    case SERVER: return "game server";
    case ACCDB: return "account db";
    default: return "game db";
  }
}

// Builds the table of one link from empty, as a fresh process would; returns the console
// output of the registration (empty when no Sign was refused).
std::string Build(Link link) {
  // The flag must be set before Init runs. CLIENT and SERVER take the same path through the switch
  // below, so it alone decides which of the two catalogues is registered.
  CVLMCommon::ms_IsGS = link == SERVER;
  ::testing::internal::CaptureStdout();
  switch (link) {
    case CLIENT:
    case SERVER:
      // Registration refuses a type that is already present, so without the clear the entries of
      // the other side would survive and mix with the new ones.
      CVLMCommon_Msg_CG::m_Singer.m_Signs.clear();
      CVLMCommon_Msg_CG::Init();
      break;
    case ACCDB:
      CVLMCommon_Msg_ACCDB_GS::m_Singer.m_Signs.clear();
      CVLMCommon_Msg_ACCDB_GS::Init();
      break;
    case GSDB:
      CVLMCommon_Msg_GSDB_GS::m_Singer.m_Signs.clear();
      CVLMCommon_Msg_GSDB_GS::Init();
      break;
  }
  // The capture is ended before returning, so later output goes to the console again and the text
  // can be compared by the caller.
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The flag is static and shared, so it goes back to false and later code does not run in server
  // mode by accident.
  CVLMCommon::ms_IsGS = false;
  return out;
}

// The reference is to a static table. For CLIENT and SERVER it is the same object, so it holds
// whatever the latest Build of either put there.
CRXNetwork_Parser_Signer& Table(Link link) {
  if (link == ACCDB) return CVLMCommon_Msg_ACCDB_GS::m_Singer;
  if (link == GSDB) return CVLMCommon_Msg_GSDB_GS::m_Singer;
  return CVLMCommon_Msg_CG::m_Singer;
}

// The table is indexed by type and has gaps; a slot with both bounds 0 is an unregistered number
// and is not counted.
DWORD Registered(const CRXNetwork_Parser_Signer& signer) {
  DWORD count = 0;
  for (const CRXNetwork_Parser_Signer::SIGN& sign : signer.m_Signs)
    if (sign.dwMin != 0 || sign.dwMax != 0) ++count;
  return count;
}

const Link kLinks[] = {CLIENT, SERVER, ACCDB, GSDB};

// True when one message of the type and declared length is cut.
bool ParseOnceOk(CRXNetwork_Parser_Signer& signer, DWORD type, DWORD length) {
  const vlmt::ParseResult result = vlmt::ParseOnce(signer, vlmt::MsgBytes(static_cast<WORD>(type), length));
  // Success takes both the parser's ok flag and exactly one message cut from the bytes.
  return result.ok && result.cut == 1;
}

TEST(MsgCatalogue, RegistersEveryTypeOfItsLinkWithoutARefusal) {
  // The differences are the gaps in each table, slot 0 included: 721 - 648 = 73 for the client, 74
  // for the server, 2 and 5 for the databases.
  struct Expect {
    Link link;
    DWORD entries;  // capacity + 1
    DWORD registered;
  } const cases[] = {{CLIENT, 721, 648}, {SERVER, 437, 363}, {ACCDB, 40, 38}, {GSDB, 241, 236}};
  for (const Expect& c : cases) {
    SCOPED_TRACE(LinkName(c.link));
    EXPECT_EQ("", Build(c.link));
    const CRXNetwork_Parser_Signer& signer = Table(c.link);
    // The size is asserted, not just expected, because the rest of the round describes this
    // particular table.
    ASSERT_EQ(c.entries, signer.m_Signs.size());
    EXPECT_EQ(c.registered, Registered(signer));
    for (DWORD type = 0; type < signer.m_Signs.size(); ++type) {
      const CRXNetwork_Parser_Signer::SIGN& sign = signer.m_Signs[type];
      // Gaps are skipped because their zero bounds would fail the lower limit of 4 below.
      if (sign.dwMin == 0 && sign.dwMax == 0) continue;
      EXPECT_LE(4u, sign.dwMin) << type;
      EXPECT_LE(sign.dwMin, sign.dwMax) << type;
      EXPECT_GE(65535u, sign.dwMax) << type;
    }
  }
}

// Registered and unregistered numbers that the links are known by.
TEST(MsgCatalogue, KnownBounds) {
  // Cases are grouped by link, which keeps the number of rebuilds low in the loop below; a case
  // out of order would still be checked against the right table.
  struct Case {
    Link link;
    DWORD type;
    DWORD min;
    DWORD max;  // 0, 0: not registered
  } const cases[] = {
      {CLIENT, 0, 0, 0},         {CLIENT, 1, 5, 5},        {CLIENT, 124, 32, 1056},  {CLIENT, 128, 4, 4},
      {CLIENT, 129, 0, 0},       {CLIENT, 164, 0, 0},      {CLIENT, 199, 0, 0},      {CLIENT, 200, 5, 13},
      {CLIENT, 339, 4, 24},      {CLIENT, 515, 4, 20317},  {CLIENT, 581, 4, 25648},  {CLIENT, 640, 25, 25},
      {CLIENT, 659, 4, 12},      {CLIENT, 718, 13, 413},   {CLIENT, 719, 4, 4},      {CLIENT, 720, 0, 0},
      {SERVER, 124, 32, 1056},   {SERVER, 199, 0, 0},      {SERVER, 200, 45, 75},    {SERVER, 321, 13, 413},
      {SERVER, 339, 0, 0},       {SERVER, 364, 20, 28},    {SERVER, 435, 4, 4},      {SERVER, 436, 0, 0},
      {ACCDB, 0, 0, 0},          {ACCDB, 1, 4, 4},         {ACCDB, 21, 10, 65526},   {ACCDB, 38, 16, 16},
      {ACCDB, 39, 0, 0},         {GSDB, 1, 4, 42},         {GSDB, 46, 10, 65526},    {GSDB, 48, 9, 64009},
      {GSDB, 85, 0, 0},          {GSDB, 126, 0, 0},        {GSDB, 158, 0, 0},        {GSDB, 224, 14, 65526},
      {GSDB, 228, 10, 65526},    {GSDB, 239, 17, 52},      {GSDB, 240, 0, 0},
  };
  // The first table is built up front, so built names a real state before the loop compares with
  // it.
  Link built = GSDB;
  Build(built);
  for (const Case& c : cases) {
    // The link is stored and its table built in one expression. Moving from CLIENT to SERVER needs
    // this too, since Table returns the same object for both and would otherwise show the client's
    // bounds.
    if (c.link != built) Build(built = c.link);
    SCOPED_TRACE(std::string(LinkName(c.link)) + " type " + std::to_string(c.type));
    const CRXNetwork_Parser_Signer& signer = Table(c.link);
    // This guards the indexing below for unregistered numbers as well: the client's 720 is the
    // last slot of 721, and the server's 436 the last of 437.
    ASSERT_LT(c.type, signer.m_Signs.size());
    EXPECT_EQ(c.min, signer.m_Signs[c.type].dwMin);
    EXPECT_EQ(c.max, signer.m_Signs[c.type].dwMax);
  }
}

// Every registered type through the parser at min - 1, min, max and max + 1; every
// unregistered number of the table fails whatever its length, and so does the first
// number past the table.
TEST(MsgCatalogue, ParserAppliesTheBoundsOfEveryType) {
  for (Link link : kLinks) {
    SCOPED_TRACE(LinkName(link));
    Build(link);
    CRXNetwork_Parser_Signer& signer = Table(link);
    const DWORD entries = static_cast<DWORD>(signer.m_Signs.size());
    // The loop includes entries itself, which is the first number past the table. For it the test
    // of type < entries comes first in known, so the table is not read out of range.
    for (DWORD type = 0; type <= entries; ++type) {
      SCOPED_TRACE(type);
      const bool known = type < entries && signer.m_Signs[type].dwMax != 0;
      if (!known) {
        // Lengths 4, 13 and 413 are bounds of registered client types, so the failure comes from
        // the number and not from an odd length.
        for (DWORD length : {4u, 13u, 413u}) EXPECT_FALSE(ParseOnceOk(signer, type, length)) << length;
        continue;
      }
      const DWORD min = signer.m_Signs[type].dwMin;
      const DWORD max = signer.m_Signs[type].dwMax;
      // When both bounds are equal the two middle checks use the same length: type 128 on the
      // client has 4 and 4, so 4 passes while 3 and 5 fail.
      EXPECT_FALSE(ParseOnceOk(signer, type, min - 1));
      EXPECT_TRUE(ParseOnceOk(signer, type, min));
      EXPECT_TRUE(ParseOnceOk(signer, type, max));
      EXPECT_FALSE(ParseOnceOk(signer, type, max + 1));
    }
  }
}

// The bounds asked per direction are what that direction's receiver registers, for every
// type; the numbers that are a message each way exist in both directions.
TEST(MsgCatalogue, BoundsPerDirectionAreWhatEachReceiverRegisters) {
  // Each direction is paired with the side that receives it, because a side's table lists the
  // messages that arrive there.
  const struct {
    Link link;
    CVLMCommon_Msg_CG::E_DIRECTION direction;
  } sides[] = {{CLIENT, CVLMCommon_Msg_CG::TO_CLIENT}, {SERVER, CVLMCommon_Msg_CG::TO_SERVER}};
  for (const auto& side : sides) {
    SCOPED_TRACE(LinkName(side.link));
    // Build puts ms_IsGS back to false before Bounds is called, so the answers for TO_SERVER have
    // to come from the direction argument and not from the flag.
    Build(side.link);
    // The signs are copied, so the expected values stay fixed whatever the calls to Bounds do.
    const std::vector<CRXNetwork_Parser_Signer::SIGN> signs = Table(side.link).m_Signs;
    // The counter is a DWORD on purpose: a WORD would wrap from 65535 to 0 and the loop would not
    // end.
    for (DWORD type = 0; type <= 0xFFFF; ++type) {
      // Starting from 1 makes the checks for unregistered types meaningful: Bounds has to write 0
      // to both outputs when it finds nothing.
      DWORD dwMin = 1, dwMax = 1;
      const bool found = CVLMCommon_Msg_CG::Bounds(side.direction, static_cast<WORD>(type), dwMin, dwMax);
      const bool registered = type < signs.size() && signs[type].dwMax != 0;
      // A type can lie beyond the table or in one of its gaps; both count as not registered and
      // Bounds must return false for both.
      ASSERT_EQ(found, registered) << type;
      EXPECT_EQ(dwMin, registered ? signs[type].dwMin : 0u) << type;
      EXPECT_EQ(dwMax, registered ? signs[type].dwMax : 0u) << type;
    }
  }
  DWORD dwMin = 0, dwMax = 0;
  // These numbers are looked up once per direction, because finding one in a single direction says
  // nothing about the other.
  for (WORD type : {15, 89, 98, 108, 114, 291, 384, 12, 14, 35, 67}) {
    EXPECT_TRUE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, type, dwMin, dwMax)) << type;
    EXPECT_TRUE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_SERVER, type, dwMin, dwMax)) << type;
  }
  // 291 and 384 are two messages with bounds of their own.
  CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, 291, dwMin, dwMax);
  // The same number gives 33 bytes toward the client and 4 toward the server, so a lookup that
  // ignored the direction would fail one of the two checks.
  EXPECT_EQ(dwMax, 33u);
  CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_SERVER, 291, dwMin, dwMax);
  EXPECT_EQ(dwMax, 4u);
  CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, 384, dwMin, dwMax);
  EXPECT_EQ(dwMax, 6u);
  CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_SERVER, 384, dwMin, dwMax);
  EXPECT_EQ(dwMax, 5u);
  // Only the client receives 436-719.
  EXPECT_TRUE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, 719, dwMin, dwMax));
  EXPECT_FALSE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_SERVER, 719, dwMin, dwMax));
  // Number 339 lies inside the server's table but in a gap, whereas 719 above lies past its end;
  // the lookup refuses both.
  EXPECT_FALSE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_SERVER, 339, dwMin, dwMax));
  EXPECT_FALSE(CVLMCommon_Msg_CG::Bounds(CVLMCommon_Msg_CG::TO_CLIENT, 0, dwMin, dwMax));
  // The failed lookup of type 0 just above must have written this 0.
  EXPECT_EQ(dwMax, 0u);
}

TEST(MsgCatalogue, SecondInitChangesNothing) {
  for (Link link : kLinks) {
    SCOPED_TRACE(LinkName(link));
    Build(link);
    // This must be a copy: the second Init works on the same static table, and a reference would
    // compare the table with itself.
    const std::vector<CRXNetwork_Parser_Signer::SIGN> before = Table(link).m_Signs;
    // Build has put the flag back to false, so it is set again. Otherwise the second Init of the
    // SERVER round would offer the client's catalogue and could fill gaps in the server's table.
    CVLMCommon::ms_IsGS = link == SERVER;
    ::testing::internal::CaptureStdout();  // every registration is refused as present
    if (link == ACCDB)
      CVLMCommon_Msg_ACCDB_GS::Init();
    else if (link == GSDB)
      CVLMCommon_Msg_GSDB_GS::Init();
    else
      CVLMCommon_Msg_CG::Init();
    const std::string out = ::testing::internal::GetCapturedStdout();
    CVLMCommon::ms_IsGS = false;
    // The refusal text must appear, which proves that the second Init did try to register and was
    // turned away, not that it did nothing.
    EXPECT_NE(std::string::npos, out.find("消息已注册"));
    const std::vector<CRXNetwork_Parser_Signer::SIGN>& after = Table(link).m_Signs;
    // The sizes are asserted first because the loop indexes both tables with one counter.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].dwMin, after[i].dwMin) << i;
      EXPECT_EQ(before[i].dwMax, after[i].dwMax) << i;
    }
  }
}

// The catalogue's maximum of a type is the size of its structure, and the receiving side
// of each structure registers it.
struct StructCase {
  const char* name;
  WORD type;
  size_t size;
  // The side whose table must hold the type. It is given by hand because the name does not settle
  // it: several CG_ structures in the list are received by the client.
  Link receiver;
};

// The type number is read from a constructed message, so the list below does not repeat it and a
// wrong number in a constructor shows as a mismatch with the catalogue.
template <class T>
StructCase Of(const char* name, Link receiver) {
  T* msg = new T;  // some are large
  // Type and size are copied out before the message is deleted. sizeof counts padding too, so a
  // change of packing or of a member changes the value compared with the catalogue.
  const StructCase c{name, msg->m_wType, sizeof(T), receiver};
  delete msg;
  return c;
}

// The suffix is used twice, pasted into the type and turned into text: VLMT_CASE(GC_Jump, CLIENT)
// becomes Of<CVLMCommon_Msg_GC_Jump>("GC_Jump", CLIENT).
#define VLMT_CASE(suffix, receiver) Of<CVLMCommon_Msg_##suffix>(#suffix, receiver)

TEST(MsgCatalogue, MaximaAreTheStructureSizes) {
  // The list is filled from the structures alone, before a table is built, so both rounds below
  // share it.
  const StructCase cases[] = {
      VLMT_CASE(CG_CopyWuTaiCancal, CLIENT), VLMT_CASE(CG_CopyLeiTaiCancal, CLIENT),
      VLMT_CASE(GC_CopyYaBaoClose, CLIENT), VLMT_CASE(CG_HuoDong_MapAI22_LuanRuInfoClose, CLIENT),
      VLMT_CASE(CG_HuoDong_MameGame_PlayEffect, CLIENT), VLMT_CASE(CG_HuoDong_MameGame_Close, CLIENT),
      VLMT_CASE(C2G_HuoDong_38_AcceptTask, SERVER), VLMT_CASE(C2G_HuoDong_MapAI22_FreshLuanRuInfo, SERVER),
      VLMT_CASE(C2G_HuoDong_MapAI_17_QueRenBaoMing, SERVER), VLMT_CASE(C2G_HuoDong_MapAI_20_QueRenBaoMing, SERVER),
      VLMT_CASE(C2G_HuoDong_MapAI_19_QueRenBaoMing, SERVER), VLMT_CASE(C2G_HuoDong_MameGame_Request, SERVER),
      VLMT_CASE(C2G_GetHuoDongGift, SERVER), VLMT_CASE(C2G_HuoDong_38_Fresh, SERVER),
      VLMT_CASE(CG_HuoDong_QueRenBaoMing, CLIENT), VLMT_CASE(GC_Jump, CLIENT), VLMT_CASE(CG_DeletePlayer, CLIENT),
      VLMT_CASE(GC_CopyYaBaoResult, CLIENT), VLMT_CASE(CG_HuoDong_MameGame_Answer, CLIENT),
      VLMT_CASE(CG_SkillUpgrade, CLIENT), VLMT_CASE(C2G_BeginAttack, SERVER),
      VLMT_CASE(C2G_HuoDong_37_GetAward, SERVER), VLMT_CASE(C2G_HuoDong_BaoMing, SERVER),
      VLMT_CASE(C2G_F_BeginAttackNPC, SERVER), VLMT_CASE(C2G_SelectPlayer, SERVER),
      VLMT_CASE(C2G_HuoDong_MameGame_Choose, SERVER), VLMT_CASE(C2G_HuoDong_MapAI22_LuanRu, SERVER),
      VLMT_CASE(C2G_F_BeginAttackPoint, SERVER), VLMT_CASE(C2G_F_BeginAttackPlayer, SERVER),
      VLMT_CASE(C2G_Login, SERVER), VLMT_CASE(C2G_CreatePlayer, SERVER), VLMT_CASE(C2G_Path_Player, SERVER),
      VLMT_CASE(G2C_HuoDong_MapAI_20_QueRenBaoMing, CLIENT), VLMT_CASE(G2C_HuoDong_MapAI_17_QueRenBaoMing, CLIENT),
      VLMT_CASE(G2C_HuoDong_38_Del, CLIENT), VLMT_CASE(G2C_HuoDong_MapAI_19_QueRenBaoMing, CLIENT),
      VLMT_CASE(G2C_Cancal_QunMoLuanWu, CLIENT), VLMT_CASE(G2C_FactionWar_Switch, CLIENT),
      VLMT_CASE(G2C_HuoDong_MapAI_17_Fail, CLIENT), VLMT_CASE(G2C_MiWuZhiJing_SwitchingMap, CLIENT),
      VLMT_CASE(GC_ReturnToRoles, CLIENT), VLMT_CASE(GC_DeletePlayer, CLIENT),
      VLMT_CASE(G2C_NpcFuncResult265, CLIENT), VLMT_CASE(G2C_PlayerRenamed, CLIENT),
      VLMT_CASE(G2C_SoulSlotIDs, CLIENT), VLMT_CASE(G2C_CashBalance, CLIENT), VLMT_CASE(G2C_SessionClosed, CLIENT),
      VLMT_CASE(G2C_LoginRet, CLIENT), VLMT_CASE(G2C_AttackFail, CLIENT), VLMT_CASE(G2C_HuoDong_38_Data, CLIENT),
      VLMT_CASE(G2C_AttackInterrupt, CLIENT), VLMT_CASE(G2C_Out_Player, CLIENT),
      VLMT_CASE(G2C_FactionWar_NPCShow, CLIENT), VLMT_CASE(G2C_HuoDong_YeYeShengGe_Answer, CLIENT),
      VLMT_CASE(G2C_CopyYeYeShengGeStartTime, CLIENT), VLMT_CASE(G2C_CheckPos_NPC, CLIENT),
      VLMT_CASE(G2C_HuoDong_CountInc, CLIENT), VLMT_CASE(G2C_PathSeed, CLIENT),
      VLMT_CASE(G2C_HuoDong_MapAI_19_Result, CLIENT), VLMT_CASE(G2C_HuoDong_37_AwardLeftCount, CLIENT),
      VLMT_CASE(G2C_F_PlayerAttackNPC, CLIENT), VLMT_CASE(G2C_GetHuoDongGift_Result, CLIENT),
      VLMT_CASE(G2C_HuoDong_MameGame_SyncData, CLIENT), VLMT_CASE(G2C_HuoDong_YeYeShengGe_Question, CLIENT),
      VLMT_CASE(G2C_HuoDong_Delete, CLIENT), VLMT_CASE(G2C_Out_NPC, CLIENT),
      VLMT_CASE(G2C_HuoDong_MameGame_LuckySlot, CLIENT), VLMT_CASE(G2C_SkillCD, CLIENT),
      VLMT_CASE(G2C_HuoDong_MengXingBaoKillCount, CLIENT), VLMT_CASE(G2C_HuoDong_Fail, CLIENT),
      VLMT_CASE(G2C_CopyLeiTaiStartTime, CLIENT), VLMT_CASE(G2C_HuoDong_WeekCount, CLIENT),
      VLMT_CASE(G2C_HuoDong_CounterOne, CLIENT), VLMT_CASE(G2C_F_PlayerAttackPoint, CLIENT),
      VLMT_CASE(G2C_HuoDong_MapAI_17_ChengHao, CLIENT), VLMT_CASE(G2C_CopyOpenYaBao, CLIENT),
      VLMT_CASE(G2C_HuoDong_ShowMask, CLIENT), VLMT_CASE(G2C_HuoDong_MapAI22_LuanRuFail, CLIENT),
      VLMT_CASE(G2C_HuoDong_MameGame_Open, CLIENT), VLMT_CASE(G2C_HuoDong_CounterAll, CLIENT),
      VLMT_CASE(G2C_SkillCommonCD, CLIENT), VLMT_CASE(G2C_HuoDong_CountIncValue, CLIENT),
      VLMT_CASE(G2C_HuoDong_MapAI_23_ChengHao, CLIENT), VLMT_CASE(G2C_NPC_FirstAttackObj, CLIENT),
      VLMT_CASE(G2C_BeginAttack, CLIENT), VLMT_CASE(G2C_CheckPos_Player, CLIENT), VLMT_CASE(G2C_ItemCD, CLIENT),
      VLMT_CASE(G2C_HuoDongGift_LeftTime, CLIENT), VLMT_CASE(G2C_HuoDong_DayCount, CLIENT),
      VLMT_CASE(G2C_Attack, CLIENT), VLMT_CASE(G2C_HuoDong_Insert, CLIENT),
      VLMT_CASE(G2C_HuoDong_MameGame_Request_Ret, CLIENT), VLMT_CASE(G2C_Outgoing, CLIENT),
      VLMT_CASE(G2C_HuoDong_BaoMing, CLIENT), VLMT_CASE(G2C_SwitchMap, CLIENT),
      VLMT_CASE(G2C_SelectPlayerRet, CLIENT), VLMT_CASE(G2C_F_PlayerAttackPlayer, CLIENT),
      VLMT_CASE(G2C_F_NPCAttackPlayer, CLIENT), VLMT_CASE(G2C_HuoDong_MameGame_Question, CLIENT),
      VLMT_CASE(G2C_HeroItems, CLIENT), VLMT_CASE(G2C_CopyMapChat, CLIENT),
      VLMT_CASE(G2C_HuoDong_MapAI22_LuanRuInfo, CLIENT), VLMT_CASE(G2C_CreatePlayerRet, CLIENT),
      VLMT_CASE(G2C_NPCModifyAttrs, CLIENT), VLMT_CASE(G2C_AccountPlayers, CLIENT), VLMT_CASE(G2C_HeroInfo, CLIENT),
      VLMT_CASE(G2C_YeYeShengGeHostNPCSay, CLIENT), VLMT_CASE(G2C_LeiTaiResult, CLIENT),
      VLMT_CASE(G2C_ModifyAttrs, CLIENT), VLMT_CASE(G2C_HuoDong_MapAI23_JiangShiPos, CLIENT),
      VLMT_CASE(G2C_AttackObjs, CLIENT), VLMT_CASE(G2C_Path_NPC, CLIENT), VLMT_CASE(G2C_Path_Player, CLIENT),
      VLMT_CASE(G2C_Incoming_Player, CLIENT), VLMT_CASE(G2C_Incoming_NPC, CLIENT),
  };
  // The database links have no structures in the list, so only the two sides of CVLMCommon_Msg_CG
  // are built, one after the other in the same table.
  for (Link link : {CLIENT, SERVER}) {
    Build(link);
    // The client round takes the structures received by the client. The server round takes its own
    // and, in addition, those with a type up to 128, whoever receives them.
    for (const StructCase& c : cases) {
      // Common-block structures are checked on both sides.
      if (c.receiver != link && !(c.type <= 128 && link == SERVER)) continue;
      SCOPED_TRACE(std::string(c.name) + " on the " + LinkName(link));
      const CRXNetwork_Parser_Signer& signer = Table(link);
      // A type past the end of the table stops the test here, before the table is indexed with it.
      ASSERT_LT(c.type, signer.m_Signs.size());
      // Only the maximum is compared, since a message of variable length may be shorter than its
      // structure: type 124, for example, runs from 32 to 1056 bytes.
      EXPECT_EQ(c.size, signer.m_Signs[c.type].dwMax);
    }
  }
}

}  // namespace
