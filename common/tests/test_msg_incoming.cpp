// Appearance messages: Fill_P -> Set round trips, defaults and masks, bit-field widths,
// and Set on messages that claim more than they hold or than the record has room for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Local.h"
#include "test_msg_support.h"

namespace {

using vlmt::V;

// A packed UTF-16 field of units units (at any address) as a string.
std::u16string FieldTextAt(const void* field, size_t units) {
  // The field may sit at an odd address inside a packed structure, so it is copied out bytewise
  // before being read as units. The extra zero unit ends the text even when the field is full and
  // holds no null of its own.
  std::vector<WCHAR> copy(units + 1, 0);
  std::memcpy(copy.data(), field, units * sizeof(WCHAR));
  // Building from a pointer stops at the first null, so whatever lies after the terminator in the
  // field is not compared.
  return std::u16string(copy.data());
}
// This has to be a macro: sizeof needs the array itself, and a function parameter would have
// decayed to a pointer and lost the field's length.
#define FieldText(field) FieldTextAt(static_cast<const void*>(field), sizeof(field) / sizeof(WCHAR))

// What Set leaves in a record first filled with a pattern (so that what it never writes
// compares too), as bytes.
template <class TMsg, class TCL>
std::vector<BYTE> SetImage(const TMsg& msg) {
  // One alignment's worth of extra bytes leaves room to shift the record forward to an aligned
  // address.
  std::vector<BYTE> room(sizeof(TCL) + alignof(TCL), 0xA5);
  // Distance to the next aligned address. With an alignment of 8 and an address ending in 3 it is
  // (8 - 3) % 8 = 5; the outer remainder turns 8 into 0 when the address is already aligned.
  void* at = room.data() + (alignof(TCL) - reinterpret_cast<uintptr_t>(room.data()) % alignof(TCL)) % alignof(TCL);
  // There are no parentheses after TCL on purpose to keep: TCL() could zero the record first and
  // wipe out the 0xA5 pattern that shows which bytes Set leaves alone.
  TCL* cl = new (at) TCL;
  msg.Set(cl);
  // The bytes are taken while the record is still alive, before its destructor runs.
  std::vector<BYTE> image(static_cast<const BYTE*>(at), static_cast<const BYTE*>(at) + sizeof(TCL));
  cl->~TCL();
  return image;
}

// The same message read from a zero-filled block of the whole structure (what Set read
// before it read a message in place), against the message held in exactly its bytes.
template <class TMsg, class TCL>
void ExpectSameAsWhole(const std::vector<BYTE>& bytes) {
  // Bytes past the message's end read as zero in this copy, so a field that was cut off must give
  // the same result in both readings. The copy is capped at the structure's size in case the
  // message is longer.
  std::unique_ptr<TMsg> whole(new TMsg);
  std::memset(static_cast<void*>(whole.get()), 0, sizeof(TMsg));
  std::memcpy(static_cast<void*>(whole.get()), bytes.data(), std::min(bytes.size(), sizeof(TMsg)));
  const vlmt::Exact<TMsg> exact(bytes);
  // The inner parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((SetImage<TMsg, TCL>(*whole)), (SetImage<TMsg, TCL>(*exact.Get())));
}

// The 25 data bytes count up from the id, modulo 256, so a buff read from the wrong offset shows
// at once: Buff(77) ends in 77 + 24 = 101. With the 4-byte id this makes the 29 bytes per buff
// used in the length checks.
CBuff2Client Buff(DWORD id) {
  CBuff2Client buff;
  buff.m_dwBuffID = id;
  for (int i = 0; i < 25; ++i) buff.m_byData[i] = static_cast<BYTE>(id + i);
  return buff;
}

// ---- NPC ----

struct NPCInput {
  // The defaults are chosen so that no optional field is sent: HP equals the maximum, both values
  // and the facing are 0 and the speed is 3.0. A message filled from them without corners or buffs
  // is the 18-byte fixed part.
  DWORD objID = 0x12345;
  DWORD typeID = 200001;
  DWORD hp = 500;
  DWORD maxHP = 500;
  WORD level = 10;
  DWORD valueA = 0;
  DWORD valueB = 0;
  float speed = 3.0f;
  float facing = 0.0f;
  std::vector<DWORD> corners;
  std::vector<CBuff2Client> buffs;
};

std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> Fill(const NPCInput& in) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> msg(new CVLMCommon_Msg_G2C_Incoming_NPC);
  // Counts come from the vectors and are narrowed to a byte, so a list must stay below 256
  // entries. An empty vector may pass a null pointer, together with a count of 0.
  msg->Fill_P(in.objID, in.typeID, in.hp, in.maxHP, in.level, in.valueA, in.valueB, in.speed, in.facing,
              in.corners.data(), static_cast<BYTE>(in.corners.size()), in.buffs.data(),
              static_cast<BYTE>(in.buffs.size()));
  return msg;
}

TEST(MsgIncomingNPC, DefaultsAreNotSentAndComeBack) {
  NPCInput in;
  in.corners = {vlm_msg::Point2DWORD(1.5f, 2.5f), vlm_msg::Point2DWORD(3.0f, 4.0f)};
  in.buffs = {Buff(77)};
  const auto msg = Fill(in);
  EXPECT_EQ(620, V(msg->m_wType));
  // 18 fixed bytes, two corners packed into 4 bytes each and one buff of 29 make 55; an optional
  // field sent by mistake would add to this.
  EXPECT_EQ(18 + 4 * 2 + 29, V(msg->m_wLength));
  CVLMCommon_Msg_G2C_Incoming_NPC_CL cl;
  msg->Set(&cl);
  EXPECT_EQ(0x12345u, V(cl.m_dwObjID));
  EXPECT_EQ(200001u, V(cl.m_dwTypeID));
  EXPECT_EQ(500u, V(cl.m_dwHP));
  EXPECT_EQ(500u, V(cl.m_dwMaxHP));
  EXPECT_EQ(10, V(cl.m_wLevel));
  EXPECT_EQ(0, V(cl.m_byFlag));
  EXPECT_EQ(3.0f, V(cl.m_fSpeed));
  EXPECT_EQ(0.0f, V(cl.m_fFacing));
  EXPECT_EQ(0u, V(cl.m_dwValueA));
  // This must stop the test on failure, since the lines below index the corners it counts.
  ASSERT_EQ(2, V(cl.m_byCornerCount));
  EXPECT_FLOAT_EQ(1.5f, V(cl.m_Corners[0].x));
  EXPECT_FLOAT_EQ(4.0f, V(cl.m_Corners[1].z));
  EXPECT_EQ(77u, V(cl.m_Buffs[0].m_dwBuffID));
  EXPECT_EQ(77 + 24, V(cl.m_Buffs[0].m_byData[24]));
  EXPECT_EQ(0u, V(cl.m_Buffs[1].m_dwBuffID));
}

TEST(MsgIncomingNPC, EachOptionalFieldIsSentWhenItDiffers) {
  struct Case {
    const char* name;
    NPCInput in;
    WORD extra;  // bytes beyond the fixed part
  };
  // Each of the first seven cases moves one field away from its default, or to a value that might
  // look different, so the length change can be put down to that field alone.
  std::vector<Case> cases(8);
  cases[0] = {"facing", {}, 4};
  cases[0].in.facing = 1.25f;
  cases[1] = {"speed", {}, 4};
  cases[1].in.speed = 5.0f;
  cases[2] = {"value A", {}, 4};
  cases[2].in.valueA = 7;
  cases[3] = {"value B", {}, 4};
  cases[3].in.valueB = 8;
  cases[4] = {"HP", {}, 4};
  // HP is left out when it equals the maximum, not when it is 0, so 0 against a maximum of 500 has
  // to be sent.
  cases[4].in.hp = 0;
  // -0.0f compares equal to 0.0f, so nothing is sent. The record's plain zero still passes the
  // equality check below for the same reason.
  cases[5] = {"negative zero facing", {}, 0};
  cases[5].in.facing = -0.0f;
  // NaN compares unequal to everything, the default included, so it is sent.
  cases[6] = {"NaN facing", {}, 4};
  cases[6].in.facing = std::numeric_limits<float>::quiet_NaN();
  // All five optional fields together: 5 x 4 = 20 bytes. This also checks that several of them are
  // read back in the order they were written.
  cases[7] = {"all", {}, 20};
  cases[7].in.facing = 2.0f;
  cases[7].in.speed = 1.0f;
  cases[7].in.valueA = 3;
  cases[7].in.valueB = 4;
  cases[7].in.hp = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto msg = Fill(c.in);
    EXPECT_EQ(18 + c.extra, V(msg->m_wLength));
    CVLMCommon_Msg_G2C_Incoming_NPC_CL cl;
    msg->Set(&cl);
    // NaN is not equal to itself, so EXPECT_EQ would fail here even after a correct round trip.
    if (std::isnan(c.in.facing))
      EXPECT_TRUE(std::isnan(V(cl.m_fFacing)));
    else
      EXPECT_EQ(c.in.facing, V(cl.m_fFacing));
    EXPECT_EQ(c.in.speed, V(cl.m_fSpeed));
    EXPECT_EQ(c.in.valueA, V(cl.m_dwValueA));
    EXPECT_EQ(c.in.valueB, V(cl.m_dwValueB));
    EXPECT_EQ(c.in.hp, V(cl.m_dwHP));
  }
}

TEST(MsgIncomingNPC, BitFieldsKeepTheirWidths) {
  NPCInput in;
  in.objID = 0xABCDEF12;  // 20 bits: 0xDEF12
  in.level = 200;         // 7 bits: 72
  const auto msg = Fill(in);
  // The level follows the 20-bit id, so the eighth bit of 200 would land on bit 20 + 7 = 27 if the
  // level were not masked first. Bit 27 must stay clear.
  EXPECT_EQ(0u, V(msg->m_dwBits) & (1u << 27));
  CVLMCommon_Msg_G2C_Incoming_NPC_CL cl;
  msg->Set(&cl);
  EXPECT_EQ(0xDEF12u, V(cl.m_dwObjID));
  EXPECT_EQ(72, V(cl.m_wLevel));
}

// Counts the bit fields admit beyond the record's room, and a message cut short.
TEST(MsgIncomingNPC, SetStaysInsideMessageAndRecord) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> msg(new CVLMCommon_Msg_G2C_Incoming_NPC);
  std::vector<DWORD> corners(127);
  // Each corner's x is its own index, so the check on corner 99 proves both that it was stored and
  // that it came from the right place.
  for (DWORD i = 0; i < 127; ++i) corners[i] = vlm_msg::Point2DWORD(float(i), 1.0f);
  std::vector<CBuff2Client> buffs;
  // Ids start at 1 so that a filled slot cannot be mistaken for an empty one with id 0. Slot n
  // then holds id n + 1.
  for (DWORD i = 1; i <= 15; ++i) buffs.push_back(Buff(i));
  // HP 3 differs from the maximum of 4, and the values, speed and facing all differ from their
  // defaults, so all five optional fields are sent and account for the 20 bytes in the next check.
  msg->Fill_P(1, 2, 3, 4, 5, 6, 7, 8.0f, 9.0f, corners.data(), 127, buffs.data(), 15);
  ASSERT_EQ(18 + 20 + 127 * 4 + 15 * 29, V(msg->m_wLength));
  const std::vector<BYTE> wire = vlmt::Wire(*msg);

  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC_CL> cl(new CVLMCommon_Msg_G2C_Incoming_NPC_CL);
  msg->Set(cl.get());
  // The record has room for 100 corners although the message carries 127. The other 27 must still
  // be stepped over, or the buffs checked below would be read from the middle of the corners.
  EXPECT_EQ(100, V(cl->m_byCornerCount));
  EXPECT_FLOAT_EQ(99.0f, V(cl->m_Corners[99].x));
  EXPECT_EQ(10u, V(cl->m_Buffs[9].m_dwBuffID));  // buffs 11 to 15 are passed over

  // Every shorter cut, held in exactly its bytes.
  for (size_t length = 4; length <= wire.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<BYTE> bytes(wire.begin(), wire.begin() + length);
    // The length field is rewritten, low byte first, to match the cut, so the message claims just
    // what it holds. The full 981 bytes (0x3D5) would be written as D5 03.
    bytes[2] = static_cast<BYTE>(length & 0xFF);
    bytes[3] = static_cast<BYTE>(length >> 8);
    const vlmt::Exact<CVLMCommon_Msg_G2C_Incoming_NPC> cut(bytes);
    std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC_CL> part(new CVLMCommon_Msg_G2C_Incoming_NPC_CL);
    cut->Set(part.get());
    ExpectSameAsWhole<CVLMCommon_Msg_G2C_Incoming_NPC, CVLMCommon_Msg_G2C_Incoming_NPC_CL>(bytes);
    // With only the type and length left, the ids and HP read as zero, and the speed, not being
    // marked as sent, takes its default of 3.0.
    if (length == 4) {
      EXPECT_EQ(0u, V(part->m_dwObjID));
      EXPECT_EQ(0u, V(part->m_dwMaxHP));
      EXPECT_EQ(3.0f, V(part->m_fSpeed));
    }
    // Corners begin at 18 + 20 = 38 and only whole ones count: a length of 45 leaves 7 bytes, so
    // one corner, and from 438 on the count stays at 100. The test for shorter lengths comes first
    // because the unsigned subtraction would wrap.
    const size_t corners = length < 38 ? 0 : std::min<size_t>(100, (length - 38) / 4);
    EXPECT_EQ(corners, V(part->m_byCornerCount));
  }
}

// ---- Player ----

struct PlayerInput {
  // As with the NPC, the defaults leave every optional field out: HP equals the maximum, valueC
  // equals valueM, the speed is 4.5, kind is 0xFF, and the facing, skill, P, Q, R, S and G are 0.
  // Tests change single members and compare against this base.
  DWORD objID = 9001;
  DWORD typeID = 102002;
  WORD level = 30;
  BYTE valueU = 6;
  BYTE flagF1 = 1;
  BYTE valueV3 = 5;
  BYTE valueV2a = 2;
  DWORD valueS = 0;
  DWORD hp = 800;
  DWORD maxHP = 800;
  DWORD valueC = 40;
  DWORD valueM = 40;
  float speed = 4.5f;
  float facing = 0.0f;
  DWORD skillID = 0;
  BYTE kind = 0xFF;
  BYTE valueP = 0;
  BYTE valueQ = 0;
  DWORD valueR = 0;
  DWORD valueG = 0;
  BYTE valueG1 = 0;
  BYTE valueG2 = 0;
  const wchar_t* name = L"name";
  const wchar_t* faction = L"faction";
  const wchar_t* booth = L"booth";
  std::vector<NSync::CPlayerEquip> equips;
  std::vector<DWORD> corners;
  std::vector<CBuff2Client> buffs;
  BYTE valueV2b = 1;
  BYTE valueV3b = 6;
  BYTE valueV2c = 3;
  BYTE flagF2 = 1;
  const wchar_t* extra = L"";
  BYTE valueV2d = 2;
};

std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player> Fill(const PlayerInput& in) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player> msg(new CVLMCommon_Msg_G2C_Incoming_Player);
  // Two arguments are fixed at 0xEE instead of coming from the input; the round trip test expects
  // 0 in m_byValue12.
  msg->Fill_P(in.objID, in.typeID, in.level, in.valueU, 0xEE, 0xEE, in.flagF1, in.valueV3, in.valueV2a, in.valueS,
              in.hp, in.maxHP, in.valueC, in.valueM, in.speed, in.facing, in.skillID, in.kind, in.valueP, in.valueQ,
              in.valueR, in.valueG, in.valueG1, in.valueG2, in.name, in.faction, in.booth, in.equips.data(),
              static_cast<BYTE>(in.equips.size()), in.corners.data(), static_cast<BYTE>(in.corners.size()),
              in.buffs.data(), static_cast<BYTE>(in.buffs.size()), in.valueV2b, in.valueV3b, in.valueV2c, in.flagF2,
              in.extra, in.valueV2d);
  return msg;
}

// Returns a fresh record for each call, so nothing left over from an earlier message can satisfy a
// check.
std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player_CL> Unpack(const CVLMCommon_Msg_G2C_Incoming_Player& msg) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player_CL> cl(new CVLMCommon_Msg_G2C_Incoming_Player_CL);
  msg.Set(cl.get());
  return cl;
}

// Packs one entry into 32 bits: the type id in bits 0 to 19, the value in bits 20 to 26 and the
// place in bits 27 to 31. The place is not masked, so anything above 31 loses its upper bits in
// the shift.
NSync::CPlayerEquip Equip(DWORD typeID, DWORD value, DWORD place) {
  return NSync::CPlayerEquip{(typeID & 0xFFFFF) | ((value & 0x7F) << 20) | (place << 27)};
}

// Texts cost 1 + 2 x units each: "name", "booth", "faction" and an empty extra name.
const WORD kTexts = (1 + 8) + (1 + 10) + (1 + 14) + 1;

TEST(MsgIncomingPlayer, RoundTripWithDefaults) {
  PlayerInput in;
  in.corners = {vlm_msg::Point2DWORD(10.0f, 20.0f)};
  // The entries are given out of place order, 4 before 0, so that storing them by position would
  // be noticed.
  in.equips = {Equip(512345, 9, 4), Equip(501001, 1, 0)};
  in.buffs = {Buff(5), Buff(6)};
  const auto msg = Fill(in);
  EXPECT_EQ(379, V(msg->m_wType));
  EXPECT_EQ(0u, V(msg->m_dwMask));
  // 27 fixed bytes, 36 of text, one corner of 4, two equipment entries of 4 and two buffs of 29
  // make 133. A mask of 0 means nothing optional is in that sum.
  EXPECT_EQ(27 + kTexts + 4 + 2 * 4 + 2 * 29, V(msg->m_wLength));
  const auto cl = Unpack(*msg);
  EXPECT_EQ(9001u, V(cl->m_dwObjID));
  EXPECT_EQ(102002u, V(cl->m_dwTypeID));
  EXPECT_EQ(30, V(cl->m_wLevel));
  EXPECT_EQ(6, V(cl->m_wValueU));
  EXPECT_EQ(0, V(cl->m_byValue12));
  EXPECT_EQ(1, V(cl->m_byFlagF1));
  EXPECT_EQ(5, V(cl->m_byValueV3));
  EXPECT_EQ(2, V(cl->m_byValueV2a));
  EXPECT_EQ(1u, V(cl->m_dwValueV2b));
  EXPECT_EQ(6, V(cl->m_byValueV3b));
  EXPECT_EQ(3, V(cl->m_byValueV2c));
  EXPECT_EQ(1, V(cl->m_byFlagF2));
  EXPECT_EQ(2u, V(cl->m_dwValueV2d));
  EXPECT_EQ(800u, V(cl->m_dwHP));
  EXPECT_EQ(40u, V(cl->m_dwValueC));
  EXPECT_EQ(4.5f, V(cl->m_fSpeed));
  EXPECT_EQ(0xFF, V(cl->m_byKind));
  EXPECT_EQ(u"name", FieldText(cl->m_wszName));
  EXPECT_EQ(u"booth", FieldText(cl->m_wszBoothName));
  EXPECT_EQ(u"faction", FieldText(cl->m_wszFactionName));
  EXPECT_EQ(u"", FieldText(cl->m_wszName57));
  ASSERT_EQ(1, V(cl->m_byCornerCount));
  EXPECT_FLOAT_EQ(20.0f, V(cl->m_Corners[0].z));
  EXPECT_EQ(501001u, V(cl->m_Equips[0].m_dwTypeID));
  EXPECT_EQ(512345u & 0xFFFFF, V(cl->m_Equips[4].m_dwTypeID));  // by place, not by position
  EXPECT_EQ(9, V(cl->m_Equips[4].m_byValue));
  EXPECT_EQ(0u, V(cl->m_Equips[1].m_dwTypeID));
  EXPECT_EQ(6u, V(cl->m_Buffs[1].m_dwBuffID));
  EXPECT_EQ(0u, V(cl->m_Buffs[2].m_dwBuffID));
}

// Each case changes one field, or one group sent together, and names the mask bit and the bytes it
// must add. The lambdas capture nothing, which is what lets them convert to the plain function
// pointer in Case.
TEST(MsgIncomingPlayer, OptionalFieldsAndTheirMaskBits) {
  struct Case {
    const char* name;
    DWORD mask;
    WORD extra;
    void (*set)(PlayerInput&);
  } const cases[] = {
      {"skill", 0x001, 4, [](PlayerInput& p) { p.skillID = 3001; }},
      {"kind", 0x002, 1, [](PlayerInput& p) { p.kind = 3; }},
      {"P", 0x004, 1, [](PlayerInput& p) { p.valueP = 7; }},
      {"Q", 0x400, 1, [](PlayerInput& p) { p.valueQ = 8; }},
      {"R", 0x008, 4, [](PlayerInput& p) { p.valueR = 9; }},
      {"group", 0x010, 6, [](PlayerInput& p) { p.valueG = 10, p.valueG1 = 0x1B, p.valueG2 = 0xCD; }},
      {"S keeps its low byte", 0x020, 1, [](PlayerInput& p) { p.valueS = 0x1FF; }},
      {"facing", 0x040, 4, [](PlayerInput& p) { p.facing = 1.0f; }},
      {"speed 5.0", 0x080, 4, [](PlayerInput& p) { p.speed = 5.0f; }},
      {"HP", 0x100, 4, [](PlayerInput& p) { p.hp = 0; }},
      {"C", 0x200, 4, [](PlayerInput& p) { p.valueC = 41; }},
      {"S of 0x100 is sent though its byte is 0", 0x020, 1, [](PlayerInput& p) { p.valueS = 0x100; }},
  };
  // The length with no optional field, 27 + 36 = 63, is measured rather than written out, so the
  // cases state only what they add.
  const WORD base = Fill(PlayerInput())->m_wLength;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInput in;
    c.set(in);
    const auto msg = Fill(in);
    EXPECT_EQ(c.mask, V(msg->m_dwMask));
    EXPECT_EQ(base + c.extra, V(msg->m_wLength));
    const auto cl = Unpack(*msg);
    EXPECT_EQ(in.skillID, V(cl->m_dwSkillID));
    EXPECT_EQ(in.kind, V(cl->m_byKind));
    EXPECT_EQ(in.valueP, V(cl->m_byValueP));
    EXPECT_EQ(in.valueQ, V(cl->m_byValueQ));
    EXPECT_EQ(in.valueR, V(cl->m_dwValueR));
    EXPECT_EQ(in.valueG, V(cl->m_dwValueG));
    // G1 and G2 travel only when G is not 0. G1 keeps its low four bits, so 0x1B comes back as
    // 0x0B, while G2 keeps its whole byte.
    EXPECT_EQ(in.valueG ? (in.valueG1 & 0x0F) : 0, V(cl->m_byValueG1));
    EXPECT_EQ(in.valueG ? in.valueG2 : 0, V(cl->m_byValueG2));
    // Whether S is sent depends on the full value, but only its low byte travels: 0x1FF comes back
    // as 0xFF, and 0x100 is sent as a byte of 0.
    EXPECT_EQ(in.valueS & 0xFF, V(cl->m_byValueS));
    EXPECT_EQ(in.facing, V(cl->m_fFacing));
    EXPECT_EQ(in.speed, V(cl->m_fSpeed));
    EXPECT_EQ(in.hp, V(cl->m_dwHP));
    EXPECT_EQ(in.valueC, V(cl->m_dwValueC));
    EXPECT_EQ(u"name", FieldText(cl->m_wszName));  // the stream stays in step
  }
}

TEST(MsgIncomingPlayer, TypeIndexAndWidths) {
  struct Case {
    DWORD typeID;
    DWORD back;
  } const cases[] = {{100001, 100001}, {100002, 100002}, {101001, 101001}, {101002, 101002}, {102001, 102001},
                     {102002, 102002}, {103001, 103001}, {103002, 103002}, {999, 100001},    {0, 100001}};
  // The type travels as an index into eight known ids, so an id outside them, such as 999 or 0,
  // comes back as the first, 100001. The other inputs are set too wide for their bit fields, to
  // show that each is cut to its width (200 to 72, 0xFF to 7 or 3) and does not spill.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeID);
    PlayerInput in;
    in.typeID = c.typeID;
    in.level = 200;
    in.valueV3 = 0xFF;
    in.valueV2d = 0xFF;
    EXPECT_EQ(c.back, V(Unpack(*Fill(in))->m_dwTypeID));
    const auto cl = Unpack(*Fill(in));
    EXPECT_EQ(72, V(cl->m_wLevel));
    EXPECT_EQ(7, V(cl->m_byValueV3));
    EXPECT_EQ(3u, V(cl->m_dwValueV2d));
    EXPECT_EQ(1, V(cl->m_byFlagF2));  // neighbours untouched
  }
  PlayerInput in;
  in.typeID = 102002;
  // 102002 is the sixth of the eight ids, so its index in the low three bits is 5.
  EXPECT_EQ(5u, V(Fill(in)->m_dwBitsA) & 7);
}

TEST(MsgIncomingPlayer, ExtraNameByKindAndLongTexts) {
  struct Case {
    BYTE kind;
    std::u16string name57;
    std::u16string name5B;
  } const cases[] = {{0x57, u"xy", u""}, {0x5B, u"", u"xy"}, {3, u"", u""}, {0xFF, u"", u""}};
  // The extra name goes to the field that matches the kind, and for other kinds to neither. A
  // corner is added after it so that a reader that ignored the text without stepping over it would
  // get the corner wrong.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    PlayerInput in;
    in.kind = c.kind;
    in.extra = L"xy";
    in.corners = {vlm_msg::Point2DWORD(5.0f, 6.0f)};
    const auto cl = Unpack(*Fill(in));
    EXPECT_EQ(c.name57, FieldText(cl->m_wszName57));
    EXPECT_EQ(c.name5B, FieldText(cl->m_wszName5B));
    ASSERT_EQ(1, V(cl->m_byCornerCount));  // the text was passed either way
    EXPECT_FLOAT_EQ(6.0f, V(cl->m_Corners[0].z));
  }
  // Texts too long for their fields are cut, 40 units to 9 and 100 to 64, and a null text pointer
  // comes back as an empty text.
  PlayerInput in;
  const std::wstring longName(40, L'n');
  const std::wstring longBooth(100, L'b');
  in.name = longName.c_str();
  in.booth = longBooth.c_str();
  in.faction = nullptr;
  in.extra = nullptr;
  const auto cl = Unpack(*Fill(in));
  EXPECT_EQ(std::u16string(9, u'n'), FieldText(cl->m_wszName));
  EXPECT_EQ(std::u16string(64, u'b'), FieldText(cl->m_wszBoothName));
  EXPECT_EQ(u"", FieldText(cl->m_wszFactionName));
}

// The four texts as the wire carries them (a count byte, then UTF-16 units): surrogate
// pairs, lone surrogates, nulls within the count, counts above the capacity and past the
// message's end, and every cut of each message. Each field holds what the plain reading
// gives (PopStringLess256 into wide text, CopyText into the field), and nothing past what
// it writes is touched.
TEST(MsgIncomingPlayer, TextsReadAsTheWideReadingGivesThem) {
  typedef CVLMCommon_Msg_G2C_Incoming_Player_CL CL;
  struct Text {
    BYTE count;
    std::u16string units;
  };
  // Takes the length explicitly, since building from the literal alone would stop at the first
  // embedded null.
  auto units = [](const char16_t* p, size_t n) { return std::u16string(p, n); };
  // The count need not match the units that follow. cutPair claims 9 but carries 10, so its last
  // unit, a low surrogate, stays in the stream and its bytes are taken as the next text's counts.
  // Both readings must go wrong in the same way from there on.
  const Text plain{4, u"abcd"}, pair{3, u"a\xD83D\xDE00"}, lone{3, u"\xDC00xy"}, cutPair{9, u"abcdefgh\xD83D\xDE00"},
      nulls{5, units(u"ab\0cd", 5)}, nullThenPair{4, units(u"a\0\xD83D\xDE00", 4)},
      over{30, std::u16string(30, u'z')}, empty{0, u""}, nonBmpEnd{10, u"abcdefgh\xD800\xDC00"};
  const std::vector<Text> cases[] = {
      {plain, plain, plain, plain},
      {pair, lone, nulls, plain},
      {cutPair, over, nullThenPair, nonBmpEnd},
      {empty, empty, over, nulls},
      {nonBmpEnd, pair, cutPair, lone},
      {over, over, over, {200, std::u16string(200, u'q')}},
  };
  // Capacities and offsets are listed in wire order (name, booth, faction, extra), because the
  // comparison loop uses the same index for both.
  const DWORD caps[4] = {CL::msc_dwPlayerNameMax, CL::msc_dwBoothNameMax, CL::msc_dwFactionNameMax,
                         CL::msc_dwPlayerNameMax};
  const size_t fields[4] = {offsetof(CL, m_wszName), offsetof(CL, m_wszBoothName), offsetof(CL, m_wszFactionName),
                            offsetof(CL, m_wszName57)};
  PlayerInput in;
  in.kind = 0x57;  // the extra name lands in the 0x57 place
  in.name = in.booth = in.faction = in.extra = L"";
  // Only the part ahead of the texts is taken from this message. It has no corners, equipment or
  // buffs, so nothing is expected after the text area.
  const std::vector<BYTE> head = vlmt::Wire(*Fill(in));
  for (const std::vector<Text>& texts : cases) {
    std::vector<BYTE> area;
    for (const Text& t : texts) {
      area.push_back(t.count);
      for (char16_t u : t.units) {
        area.push_back(static_cast<BYTE>(u & 0xFF));
        area.push_back(static_cast<BYTE>(u >> 8));
      }
    }
    const size_t fixed = 27 + 1;  // the fixed fields and the kind byte
    // The cut runs from no text bytes at all to the whole area, so it falls on count bytes,
    // between the two bytes of a unit and between the halves of a surrogate pair.
    for (size_t cut = 0; cut <= area.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << int(texts[0].count) << " " << int(texts[1].count) << " cut " << cut);
      std::vector<BYTE> bytes(head.begin(), head.begin() + fixed);
      bytes.insert(bytes.end(), area.begin(), area.begin() + cut);
      bytes[2] = static_cast<BYTE>(bytes.size() & 0xFF);
      bytes[3] = static_cast<BYTE>(bytes.size() >> 8);
      const vlmt::Exact<CVLMCommon_Msg_G2C_Incoming_Player> exact(bytes);
      const std::vector<BYTE> image = SetImage<CVLMCommon_Msg_G2C_Incoming_Player, CL>(*exact.Get());
      // The reference: the plain reading of the same bytes into fields of the same pattern.
      DWORD pos = 0;
      // The area still holds bytes beyond the cut, so the reference reading has to be given the
      // cut as its size to end where the message does.
      const DWORD size = static_cast<DWORD>(cut);
      for (int i = 0; i < 4; ++i) {
        // A count byte allows at most 255 units, which leaves one place for a terminating null.
        wchar_t wide[256];
        // pos carries over from one text to the next, so the four must be read in wire order.
        CRXNetwork_Parser_Msg::PopStringLess256(area.data(), pos, wide, caps[i], size);
        // The same pattern as in SetImage, so that units CopyText leaves unwritten must also be
        // unwritten in the record.
        std::vector<BYTE> field(caps[i] * sizeof(WCHAR), 0xA5);
        vlm_msg::CopyText(field.data(), wide, caps[i]);
        EXPECT_EQ(field, std::vector<BYTE>(image.begin() + fields[i], image.begin() + fields[i] + field.size())) << i;
      }
    }
  }
}

// The widest counts the bit fields carry (31 equipment entries with places up to 31, 31
// buffs, 127 corners), then every shorter cut of that message.
TEST(MsgIncomingPlayer, SetStaysInsideMessageAndRecord) {
  PlayerInput in;
  for (DWORD i = 0; i < 127; ++i) in.corners.push_back(vlm_msg::Point2DWORD(float(i), 2.0f));
  // Entry i goes to place 31 - i, so the places the record can hold are named by the last entries.
  // A reader that stopped at the first place out of range would leave the record empty.
  for (DWORD i = 0; i < 31; ++i) in.equips.push_back(Equip(500000 + i, i, 31 - i));  // places 31 down to 1
  for (DWORD i = 1; i <= 31; ++i) in.buffs.push_back(Buff(i));
  in.skillID = 1;
  in.speed = 6.0f;
  const auto msg = Fill(in);
  const std::vector<BYTE> wire = vlmt::Wire(*msg);
  // The skill and the speed add 4 bytes each; with 36 of text, 508 of corners, 124 of equipment
  // and 899 of buffs the message comes to 1602 bytes.
  ASSERT_EQ(27u + 4 + 4 + kTexts + 127 * 4 + 31 * 4 + 31 * 29, wire.size());

  const auto cl = Unpack(*msg);
  EXPECT_EQ(100, V(cl->m_byCornerCount));
  EXPECT_EQ(0u, V(cl->m_Equips[0].m_dwTypeID));          // no entry names place 0
  EXPECT_EQ(500030u, V(cl->m_Equips[1].m_dwTypeID));     // the last entry
  // Place 14 belongs to entry 31 - 14 = 17, hence 500017.
  EXPECT_EQ(500017u, V(cl->m_Equips[14].m_dwTypeID));    // places 15 to 31 skipped
  EXPECT_EQ(10u, V(cl->m_Buffs[9].m_dwBuffID));

  for (size_t length = 4; length <= wire.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<BYTE> bytes(wire.begin(), wire.begin() + length);
    bytes[2] = static_cast<BYTE>(length & 0xFF);
    bytes[3] = static_cast<BYTE>(length >> 8);
    const vlmt::Exact<CVLMCommon_Msg_G2C_Incoming_Player> cut(bytes);
    const auto part = Unpack(*cut.Get());
    ExpectSameAsWhole<CVLMCommon_Msg_G2C_Incoming_Player, CVLMCommon_Msg_G2C_Incoming_Player_CL>(bytes);
    // With nothing but the header, the type index reads as 0 and gives the first id, HP follows a
    // maximum of 0, and the speed falls back to 4.5.
    if (length == 4) {
      EXPECT_EQ(100001u, V(part->m_dwTypeID));
      EXPECT_EQ(0u, V(part->m_dwHP));
      EXPECT_EQ(4.5f, V(part->m_fSpeed));
      EXPECT_EQ(u"", FieldText(part->m_wszName));
    }
    // Only the upper bound is checked here; the exact contents for each cut are covered by the
    // comparison with the zero-filled copy above.
    EXPECT_LE(V(part->m_byCornerCount), 100);
  }
}

}  // namespace
