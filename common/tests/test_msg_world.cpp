// The structures of the server's world messages against the client's catalogue: each is
// constructed with its own type and is exactly the catalogue's largest length of that type,
// and a message shorter than its structure reads as zeros past its end.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_G2C_World.h"
#include "VLMCommon_Msg_Received.h"

namespace {

// Compares the message structures with the length limits registered for their types, then reads
// two messages from raw bytes. S constructs a structure and notes its type and size; Init fills
// the table of signs, which is indexed by that type. A structure must be as large as the longest
// message allowed for its type, so that a full message fits with no bytes left over.
// CVLMCommon_Msg_Received covers the shorter ones by zeroing what did not arrive.
struct Entry {
  const char* name;
  WORD type;
  DWORD size;
};

// Builds a table row from the structure itself. The type comes from the default constructor and
// the size from sizeof, so a changed field or packing shows up without a second list of numbers to
// keep in step. T therefore needs a default constructor that sets m_wType.
template <class T>
Entry S() {
  T msg;
  return Entry{typeid(T).name(), msg.m_wType, static_cast<DWORD>(sizeof(T))};
}

TEST(MsgWorld, EveryStructureIsItsTypesLargestMessage) {
  // The flag and the sign table are statics shared by the whole process. Both are set here before
  // Init runs, so the limits checked below come from this call and not from entries another test
  // registered.
  CVLMCommon::ms_IsGS = false;
  CVLMCommon_Msg_CG::m_Singer.m_Signs.clear();
  CVLMCommon_Msg_CG::Init();
  // A structure is checked when it has a line here; a new world message needs its own. The order
  // does not matter, as each row is looked up by its type.
  const std::vector<Entry> entries = {
    S<CVLMCommon_Msg_G2C_CountRecord>(),
    S<CVLMCommon_Msg_G2C_AddChengJiu>(),
    S<CVLMCommon_Msg_G2C_SetAttr>(),
    S<CVLMCommon_Msg_G2C_IncAttr>(),
    S<CVLMCommon_Msg_G2C_DecAttr>(),
    S<CVLMCommon_Msg_G2C_SetFlag0>(),
    S<CVLMCommon_Msg_G2C_KillNPCExpBeiShu>(),
    S<CVLMCommon_Msg_G2C_HeroGroup>(),
    S<CVLMCommon_Msg_G2C_HeroValues>(),
    S<CVLMCommon_Msg_G2C_SoulTexts>(),
    S<CVLMCommon_Msg_G2C_ApprenticeIds>(),
    S<CVLMCommon_Msg_G2C_HeroTable486>(),
    S<CVLMCommon_Msg_G2C_HeroValue611>(),
    S<CVLMCommon_Msg_G2C_ActivityReset>(),
    S<CVLMCommon_Msg_G2C_SoulList622>(),
    S<CVLMCommon_Msg_G2C_HeroTitleCheck>(),
    S<CVLMCommon_Msg_G2C_HeroFashionMode>(),
    S<CVLMCommon_Msg_G2C_HeroValue695>(),
    S<CVLMCommon_Msg_G2C_Ignored224>(),
    S<CVLMCommon_Msg_G2C_Ignored405>(),
    S<CVLMCommon_Msg_G2C_Ignored495>(),
    S<CVLMCommon_Msg_G2C_ArenaResult>(),
    S<CVLMCommon_Msg_G2C_ServerTransfer>(),
    S<CVLMCommon_Msg_GC_Mount>(),
    S<CVLMCommon_Msg_G2C_WatchPlayer>(),
    S<CVLMCommon_Msg_G2C_FightAttackState>(),
    S<CVLMCommon_Msg_G2C_FashionMode0>(),
    S<CVLMCommon_Msg_G2C_NpcTypeMarks>(),
    S<CVLMCommon_Msg_G2C_FashionMode1>(),
    S<CVLMCommon_Msg_G2C_SetBus>(),
    S<CVLMCommon_Msg_G2C_FashionMode2>(),
    S<CVLMCommon_Msg_G2C_SoulLook>(),
    S<CVLMCommon_Msg_G2C_MountChange>(),
    S<CVLMCommon_Msg_G2C_NpcName>(),
    S<CVLMCommon_Msg_G2C_ActorColor>(),
    S<CVLMCommon_Msg_G2C_ActorBubble>(),
    S<CVLMCommon_Msg_G2C_ActorGroup>(),
    S<CVLMCommon_Msg_G2C_NpcValue665>(),
    S<CVLMCommon_Msg_G2C_MapItemState>(),
    S<CVLMCommon_Msg_G2C_MapItemOut>(),
    S<CVLMCommon_Msg_G2C_MapItemIn>(),
    S<CVLMCommon_Msg_G2C_HeroBase>(),
    S<CVLMCommon_Msg_GC_BagItemConsumed>(),
    S<CVLMCommon_Msg_GC_SortItemsDone>(),
    S<CVLMCommon_Msg_GC_BagSlotsOpened>(),
    S<CVLMCommon_Msg_GC_ItemCounts>(),
    S<CVLMCommon_Msg_GC_UseItem>(),
    S<CVLMCommon_Msg_GC_DestroyItem>(),
    S<CVLMCommon_Msg_GC_MoveItem>(),
    S<CVLMCommon_Msg_G2C_BagUnlockTime>(),
    S<CVLMCommon_Msg_G2C_BagSlotsOpenedByTime>(),
    S<CVLMCommon_Msg_G2C_BagOpenNotice>(),
    S<CVLMCommon_Msg_G2C_ItemDurability>(),
    S<CVLMCommon_Msg_G2C_EquipSlotValues>(),
    S<CVLMCommon_Msg_GC_Notice65>(),
    S<CVLMCommon_Msg_G2C_NpcTalk>(),
    S<CVLMCommon_Msg_G2C_ShowInfoNames205>(),
    S<CVLMCommon_Msg_G2C_ShowInfoName221>(),
    S<CVLMCommon_Msg_G2C_KuaFuNotice>(),
    S<CVLMCommon_Msg_G2C_ClearAwardMarker>(),
    S<CVLMCommon_Msg_G2C_ShowInfoName292>(),
    S<CVLMCommon_Msg_G2C_ShowInfoNames343>(),
    S<CVLMCommon_Msg_G2C_ShowInfoNames346>(),
    S<CVLMCommon_Msg_G2C_ActorClipText>(),
    S<CVLMCommon_Msg_G2C_RadarFlag>(),
    S<CVLMCommon_Msg_G2C_DaySignResult>(),
    S<CVLMCommon_Msg_G2C_RollingText>(),
    S<CVLMCommon_Msg_G2C_TeamMateEffect>(),
    S<CVLMCommon_Msg_G2C_Gain>(),
    S<CVLMCommon_Msg_G2C_SpecialNotice591>(),
    S<CVLMCommon_Msg_G2C_ShowInfoMingGe>(),
    S<CVLMCommon_Msg_G2C_GMWatchItems>(),
    S<CVLMCommon_Msg_G2C_NoticeCode>(),
    S<CVLMCommon_Msg_G2C_RandomMark>(),
    S<CVLMCommon_Msg_G2C_NpcOptions>(),
    S<CVLMCommon_Msg_GC_SkillUpgrade>(),
    S<CVLMCommon_Msg_G2C_PlayerNpcEffect>(),
    S<CVLMCommon_Msg_G2C_SkillAreaEffect>(),
    S<CVLMCommon_Msg_G2C_SkillAreaEnd>(),
    S<CVLMCommon_Msg_G2C_Progress>(),
    S<CVLMCommon_Msg_G2C_SkillPlayEvent>(),
  };
  const auto& signs = CVLMCommon_Msg_CG::m_Singer.m_Signs;
  for (const Entry& e : entries) {
    // This one is an assertion that ends the test, because the next lines index the table with the
    // type. The checks after it let the loop go on, so one run reports each structure that does
    // not match.
    ASSERT_LT(e.type, signs.size()) << e.name;
    EXPECT_EQ(signs[e.type].dwMax, e.size) << e.name;
    // The shortest allowed message may be smaller than the structure, but not smaller than the
    // header of two WORDs, type and length, which is 4 bytes.
    EXPECT_LE(signs[e.type].dwMin, e.size) << e.name;
    EXPECT_GE(signs[e.type].dwMin, 4u) << e.name;
  }
}

// Where the catalogue cuts a field of the layout, the bytes that fit are read; a shorter
// message leaves the rest zero.
TEST(MsgWorld, ShortMessagesReadAsZerosPastTheirEnd) {
  // The header says type 0x01C0 and length 13, both low byte first. Two DWORDs and the seat byte
  // follow, 4 + 4 + 4 + 1 = 13, so the structure is filled to its last byte. The array is aligned
  // because its address is used as a message pointer.
  alignas(8) const BYTE bus[] = {0xC0, 1, 13, 0, 1, 0, 0, 0, 2, 0, 0, 0, 7};
  CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_SetBus> seat(reinterpret_cast<const CRXNetwork_Parser_Msg*>(bus));
  EXPECT_TRUE(seat.IsWhole());
  EXPECT_EQ(seat->m_dwActorID, 1u);
  EXPECT_EQ(seat->m_dwSeatOwner, 2u);
  EXPECT_EQ(seat->m_bySeat, 7u);
  // Twelve bytes hold the header and two DWORDs: 0x11 to 0x44 read as 0x44332211, then the id 5.
  // The count and the position lie beyond them and must be zero, not whatever is next to the array
  // in memory.
  alignas(8) const BYTE item[] = {0xED, 1, 12, 0, 0x11, 0x22, 0x33, 0x44, 5, 0, 0, 0};
  CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_MapItemIn> in(reinterpret_cast<const CRXNetwork_Parser_Msg*>(item));
  EXPECT_EQ(in.Size(), 12u);
  EXPECT_EQ(in->m_dwTypeID, 0x44332211u);
  EXPECT_EQ(in->m_dwMapItemID, 5u);
  EXPECT_EQ(in->m_byCount, 0u);
  EXPECT_EQ(in->m_fX, 0.0f);
}

}  // namespace
