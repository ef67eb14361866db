// Fill and Pad of the shared message structures, and the records they carry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Records.h"
#include "test_msg_support.h"

namespace {

using vlmt::Read;
using vlmt::Wire;

// Fills message structures and compares their lengths and bytes with fixed offsets, which pins the
// layout both ends of the connection rely on. Fill or Fill_P writes the fields and in most cases
// the length; Wire then copies as many bytes as that length says, so it has to come after. Text
// messages end behind the copied text, and counted ones behind the last record that fits. The
// later tests check what constructors and CItem2Client::Init leave in records, where no length is
// involved.
TEST(MsgText, LengthFollowsTheCopiedText) {
  CVLMCommon_Msg_C2G_Login login;
  // The digest is dirtied first, so the zero at byte 40 must come from Fill. Version and header
  // take 8 bytes and the digest 32 characters plus its terminator, which gives 41; the empty
  // account adds 2 for 43.
  std::memset(login.m_szDigest, 'x', sizeof login.m_szDigest);
  login.Fill(7, L"", "0123456789abcdef0123456789abcdef-too-long");
  EXPECT_EQ(200, vlmt::V(login.m_wType));
  EXPECT_EQ(43, vlmt::V(login.m_wLength));  // an empty account still costs its terminator
  EXPECT_EQ(7u, vlmt::V(login.m_dwVersion));
  EXPECT_EQ(std::string("0123456789abcdef0123456789abcdef"), vlmt::V(login.m_szDigest));
  EXPECT_EQ(0, Wire(login)[40]);

  login.Fill(1, L"abcdefghijklmnopqrstuvwxyz", "d");
  // The account is cut to 16 of the 26 letters, so 'p' is the last one kept: 41 + 17 * 2 = 75.
  EXPECT_EQ(75, vlmt::V(login.m_wLength));  // 16 units and the terminator
  EXPECT_EQ(0, vlmt::V(login.m_wszAccount[16]));
  EXPECT_EQ(u'p', vlmt::V(login.m_wszAccount[15]));

  CVLMCommon_Msg_C2G_CreatePlayer create;
  create.Fill_P(101001, 9, L"\u4E09\u4E2A\u5B57", 4, 5);
  const std::vector<BYTE> bytes = Wire(create);
  EXPECT_EQ(364, vlmt::V(create.m_wType));
  // The name starts at byte 14, and three units with their terminator take 8 bytes: 14 + 4 * 2 =
  // 22.
  ASSERT_EQ(22u, bytes.size());
  EXPECT_EQ(4, bytes[12]);
  EXPECT_EQ(5, bytes[13]);
  EXPECT_EQ(0x4E09, Read<WORD>(bytes, 14));
  EXPECT_EQ(0, Read<WORD>(bytes, 20));

  std::unique_ptr<CVLMCommon_Msg_G2C_CopyMapChat> chat(new CVLMCommon_Msg_G2C_CopyMapChat);
  chat->Fill_P(std::wstring(600, L'z').c_str());
  // The text is cut to 512 units: 4 + 513 * 2 = 1030. A null text below counts as empty and still
  // sends its terminator, 4 + 2 = 6.
  EXPECT_EQ(1030, vlmt::V(chat->m_wLength));
  EXPECT_EQ(0, vlmt::V(chat->m_wszText[512]));
  chat->Fill_P(nullptr);
  EXPECT_EQ(6, vlmt::V(chat->m_wLength));

  CVLMCommon_Msg_G2C_YeYeShengGeHostNPCSay say;
  say.Fill_P(3, L"hi");
  EXPECT_EQ(14, vlmt::V(say.m_wLength));
  EXPECT_EQ(0, Read<WORD>(Wire(say), 12));
}

TEST(MsgFill, FieldOrderAndLengths) {
  CVLMCommon_Msg_GC_Jump jump;
  // The arguments are not in wire order: the second goes to byte 4 and the first to the DWORD
  // behind it.
  jump.Fill(7, 2);
  std::vector<BYTE> bytes = Wire(jump);
  ASSERT_EQ(9u, bytes.size());  // from the constructor
  EXPECT_EQ(2, bytes[4]);
  EXPECT_EQ(7u, Read<DWORD>(bytes, 5));

  CVLMCommon_Msg_G2C_AttackFail fail;
  // Distinct values reveal swapped fields: the sixth argument lies at byte 17, before the fifth at
  // byte 18.
  fail.Fill(1, 2, 3, 4, 5, 6);
  bytes = Wire(fail);
  ASSERT_EQ(19u, bytes.size());
  EXPECT_EQ(6, bytes[17]);
  EXPECT_EQ(5, bytes[18]);

  CVLMCommon_Msg_CG_DeletePlayer del;
  // Leaving out the second argument also leaves its byte off the message, so the length is 8 and
  // not 9.
  del.Fill(9);
  EXPECT_EQ(8, vlmt::V(del.m_wLength));
  del.Fill(9, 1);
  EXPECT_EQ(9, vlmt::V(del.m_wLength));

  CVLMCommon_Msg_G2C_LoginRet ret;
  // The short form sends the header and one byte; the form with three arguments adds two DWORDs, 5
  // + 8 = 13.
  ret.Fill(3);
  EXPECT_EQ(5, vlmt::V(ret.m_wLength));
  ret.Fill(0, 1, 2);
  EXPECT_EQ(13, vlmt::V(ret.m_wLength));

  CVLMCommon_Msg_G2C_NPC_FirstAttackObj first;
  // The third argument travels before the second, so 10, 20, 30 is sent as 10, 30, 20.
  first.Fill(10, 20, 30);
  bytes = Wire(first);
  EXPECT_EQ(10u, Read<DWORD>(bytes, 4));
  EXPECT_EQ(30u, Read<DWORD>(bytes, 8));
  EXPECT_EQ(20u, Read<DWORD>(bytes, 12));

  CVLMCommon_Msg_G2C_Attack attack;
  // The fourth argument and the two floats come ahead of the ids: 5000 at byte 5, the floats from
  // byte 9, then 100001 at 17 and 77 at 21.
  attack.Fill(BYTE(1), DWORD(100001), DWORD(77), DWORD(5000), 1.5f, 2.5f);
  bytes = Wire(attack);
  ASSERT_EQ(25u, bytes.size());
  EXPECT_EQ(5000u, Read<DWORD>(bytes, 5));
  EXPECT_FLOAT_EQ(1.5f, Read<float>(bytes, 9));
  EXPECT_EQ(100001u, Read<DWORD>(bytes, 17));
  EXPECT_EQ(77u, Read<DWORD>(bytes, 21));

  CVLMCommon_Msg_C2G_BeginAttack begin;
  begin.Fill(BYTE(4), DWORD(5000), DWORD(2), DWORD(3));
  bytes = Wire(begin);
  ASSERT_EQ(17u, bytes.size());
  EXPECT_EQ(4, bytes[4]);
  EXPECT_EQ(3u, Read<DWORD>(bytes, 13));

  CVLMCommon_Msg_G2C_HuoDong_37_AwardLeftCount left;
  left.Fill(0x101, 0x202, 0x303);  // low bytes only
  bytes = Wire(left);
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), std::vector<BYTE>(bytes.begin() + 4, bytes.end()));

  CVLMCommon_Msg_G2C_GetHuoDongGift_Result gift;
  EXPECT_EQ(5, vlmt::V(gift.m_wLength));
  EXPECT_EQ(1, vlmt::V(gift.m_byResult));
  CVLMCommon_Msg_G2C_ModifyAttrs attrs;
  EXPECT_EQ(1, vlmt::V(attrs.m_byValue));
  // The third argument is sent first here as well, at byte 4, with the first argument behind it at
  // byte 8.
  attrs.Fill_P(1, 2, 99, 3);
  bytes = Wire(attrs);
  ASSERT_EQ(33u, bytes.size());
  EXPECT_EQ(99u, Read<DWORD>(bytes, 4));
  EXPECT_EQ(1u, Read<DWORD>(bytes, 8));
  CVLMCommon_Msg_G2C_NPCModifyAttrs npcAttrs;
  npcAttrs.Fill_P(1, 2, 3, 14);
  bytes = Wire(npcAttrs);
  ASSERT_EQ(87u, bytes.size());
  EXPECT_EQ(3u, Read<DWORD>(bytes, 4));
  EXPECT_EQ(2u, Read<DWORD>(bytes, 12));
}

// Counted messages: the length from the count, the count and length cut to the room.
TEST(MsgFill, CountedLengthsStayInTheirRoom) {
  struct Case {
    const char* name;
    DWORD count;
    WORD length;
    DWORD countAfter;
  };
  std::unique_ptr<CVLMCommon_Msg_G2C_HeroItems> items(new CVLMCommon_Msg_G2C_HeroItems);
  // An item record takes 43 bytes behind a 5 byte head: 5 + 255 * 43 = 10970. The full byte range
  // of the count fits, so nothing is cut.
  for (const Case& c : {Case{"none", 0, 5, 0}, Case{"255", 255, 10970, 255}}) {
    SCOPED_TRACE(c.name);
    items->Fill_P(static_cast<BYTE>(c.count));
    EXPECT_EQ(c.length, vlmt::V(items->m_wLength));
  }
  CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo info;
  EXPECT_EQ(0, vlmt::V(info.m_byCount));
  // The count is cut to 4 while it is still a DWORD and stored as a byte afterwards. So 0x103
  // gives 4 records, not the 3 of its low byte, and 0x100 gives 4, not 0; the length is 5 + 4 * 33
  // = 137.
  for (const Case& c : {Case{"2", 2, 71, 2}, Case{"room", 4, 137, 4}, Case{"0x103 keeps its low byte 3", 0x103, 137, 4},
                        Case{"0x100", 0x100, 137, 4}}) {
    SCOPED_TRACE(c.name);
    info.Fill(c.count);
    EXPECT_EQ(c.length, vlmt::V(info.m_wLength));
    EXPECT_EQ(c.countAfter, vlmt::V(info.m_byCount));
  }
  CVLMCommon_Msg_G2C_HuoDong_MapAI23_JiangShiPos pos;
  // The same order of cutting and storing: 0x105 becomes 30, not 5, and the length is 5 + 30 * 2 =
  // 65.
  for (const Case& c : {Case{"30", 30, 65, 30}, Case{"0x105", 0x105, 65, 30}, Case{"1", 1, 7, 1}}) {
    SCOPED_TRACE(c.name);
    pos.Fill(c.count);
    EXPECT_EQ(c.length, vlmt::V(pos.m_wLength));
    EXPECT_EQ(c.countAfter, vlmt::V(pos.m_byCount));
  }
  CVLMCommon_Msg_G2C_HuoDong_MameGame_Question question;
  question.Fill_P(1, 9);
  EXPECT_EQ(13, vlmt::V(question.m_wLength));
  CVLMCommon_Msg_G2C_AttackObjs objs;
  // One more than the room of 30: count and length are both cut, so a reader never finds a count
  // larger than the records sent.
  objs.Fill(1, 2, 31);
  EXPECT_EQ(373, vlmt::V(objs.m_wLength));
  EXPECT_EQ(30u, vlmt::V(objs.m_dwCount));

  std::unique_ptr<CVLMCommon_Msg_G2C_HeroInfo> hero(new CVLMCommon_Msg_G2C_HeroInfo);
  const DWORD four[4] = {1, 2, 3, 4};
  const DWORD six[6] = {5, 6, 7, 8, 9, 10};
  const BYTE three[3] = {11, 12, 13};
  const DWORD threeDw[3] = {14, 15, 16};
  // Nearly every argument has its own value, so a field written to the wrong place shows. The
  // arrays lie one behind the other: four DWORDs from byte 63, six from 79 with the last at 99,
  // then three bytes ending at 105.
  hero->Fill(1, 2, 3, 4, 5, 6, 7, 8, 9, 0x1122334455667788ull, 20, 12, 13, 14, four, six, 17, 18, 19, 20, three,
             threeDw, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33);
  std::vector<BYTE> bytes = Wire(*hero);
  ASSERT_EQ(496u, bytes.size());
  EXPECT_EQ(18, bytes[35]);
  EXPECT_EQ(0x1122334455667788ull, Read<UINT64>(bytes, 44));
  EXPECT_EQ(17u, Read<DWORD>(bytes, 59));
  EXPECT_EQ(1u, Read<DWORD>(bytes, 63));
  EXPECT_EQ(10u, Read<DWORD>(bytes, 99));
  EXPECT_EQ(13, bytes[105]);
  EXPECT_EQ(31, bytes[131]);
  EXPECT_EQ(33, Read<WORD>(bytes, 133));
  EXPECT_EQ(27, bytes[135]);
  EXPECT_EQ(0, bytes[139]);
  EXPECT_EQ(20, bytes[255]);
  // Null arrays are accepted, and the count of 25 is cut to 20. The length is 496 in both calls:
  // it covers the whole structure and not just the records counted.
  hero->Fill(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 12, 13, 14, nullptr, nullptr, 17, 18, 19, 20, nullptr, nullptr, 23,
             24, 25, 26, 27, 28, 29, 30, 31, 32, 33);
  EXPECT_EQ(496, vlmt::V(hero->m_wLength));
  EXPECT_EQ(20, vlmt::V(hero->m_byCount));

  std::unique_ptr<CVLMCommon_Msg_G2C_AccountPlayers> players(new CVLMCommon_Msg_G2C_AccountPlayers);
  EXPECT_EQ(0, vlmt::V(players->m_byFlags));
  players->Fill_P(1, 2, 3, 2, 5, 6, 7, 8, 9, 10);
  bytes = Wire(*players);
  // Each player record takes 2021 bytes behind a head of 107, whose last byte is the count. Asking
  // for 11 players below is cut to 10: 107 + 10 * 2021 = 20317.
  ASSERT_EQ(107u + 2 * 2021u, bytes.size());
  EXPECT_EQ(10u, Read<DWORD>(bytes, 16));
  EXPECT_EQ(5u, Read<DWORD>(bytes, 20));
  EXPECT_EQ(9u, Read<DWORD>(bytes, 36));
  EXPECT_EQ(2, bytes[106]);
  players->Fill_P(1, 2, 3, 11, 5, 6, 7, 8, 9, 10);
  EXPECT_EQ(20317, vlmt::V(players->m_wLength));

  std::unique_ptr<CVLMCommon_Msg_G2C_CreatePlayerRet> created(new CVLMCommon_Msg_G2C_CreatePlayerRet);
  // Result 0 brings a whole player record, 5 + 2021 = 2026 bytes; result 3 sends just the head of
  // 5.
  created->Fill_P(0);
  EXPECT_EQ(2026, vlmt::V(created->m_wLength));
  created->Fill_P(3);
  EXPECT_EQ(5, vlmt::V(created->m_wLength));
}

TEST(MsgFill, LeiTaiResultKeepsTheLastEntryWhole) {
  std::unique_ptr<CVLMCommon_Msg_G2C_LeiTaiResult> result(new CVLMCommon_Msg_G2C_LeiTaiResult);
  for (const auto& entry : result->m_Entries) {
    EXPECT_EQ(0, vlmt::V(entry.m_wValue));
    EXPECT_EQ(0u, vlmt::V(entry.m_dwTypeID));
    EXPECT_EQ(0xFFFFFFFFu, vlmt::V(entry.m_dwQuality));
  }
  // The quality is the last DWORD of a 30 byte entry, at offset 26. In the second entry it takes
  // bytes 61 to 64, the end of the message, so a length even one byte short would cut it.
  result->m_Entries[1].m_dwQuality = 0x00040003;
  result->Fill_P(2);
  const std::vector<BYTE> bytes = Wire(*result);
  ASSERT_EQ(65u, bytes.size());
  EXPECT_EQ(0x00040003u, Read<DWORD>(bytes, 5 + 30 + 26));
  // Pad closes no text here: every byte stays.
  result->Pad();
  EXPECT_EQ(bytes, Wire(*result));
  result->Fill_P(20);
  EXPECT_EQ(605, vlmt::V(result->m_wLength));
  EXPECT_EQ(0xFFFFFFFFu, Read<DWORD>(Wire(*result), 601));
}

TEST(MsgFill, CounterKindTravelsAsOneByte) {
  CVLMCommon_Msg_G2C_HuoDong_CountInc inc;
  // A value of 200 must arrive as one unsigned byte and not as a full enum. The type and length
  // before it are WORDs, low byte first.
  inc.Fill(static_cast<HuoDongCount::E_HuoDongCountHuoDongType>(200));
  EXPECT_EQ((std::vector<BYTE>{245, 0, 5, 0, 200}), Wire(inc));
  CVLMCommon_Msg_G2C_HuoDong_CountIncValue value;
  value.Fill(static_cast<HuoDongCount::E_HuoDongCountHuoDongType>(7), 9);
  EXPECT_EQ((std::vector<BYTE>{0x3D, 0x02, 6, 0, 7, 9}), Wire(value));
}

TEST(MsgRecords, ConstructorDefaults) {
  std::unique_ptr<CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result> ai(new CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result);
  std::vector<BYTE> bytes = Wire(*ai);
  ASSERT_EQ(312u, bytes.size());
  // These DWORDs start with all bits set and not as zero, so a zeroing constructor would change
  // what an unfilled record sends.
  for (size_t at : {4u, 32u, 116u, 144u, 176u, 272u}) EXPECT_EQ(0xFFFFFFFFu, Read<DWORD>(bytes, at)) << at;
  EXPECT_EQ(5u, CVLMCommon_Msg_G2C_HuoDong_MapAI_19_Result::msc_dwFactionCountMax);

  CVLMCommon_Msg_G2C_HuoDong_CounterAll all;
  bytes = Wire(all);
  ASSERT_EQ(63u, bytes.size());
  EXPECT_EQ(std::vector<BYTE>(59, 0), std::vector<BYTE>(bytes.begin() + 4, bytes.end()));

  CVLMCommon_Msg_GC_CopyYaBaoResult yabao;
  EXPECT_EQ(10, vlmt::V(yabao.m_wLength));
  EXPECT_EQ(0, vlmt::V(yabao.m_wValue));
  CVLMCommon_Msg_CG_CopyLeiTaiCancal cancel;
  EXPECT_EQ(19, vlmt::V(cancel.m_wType));
  EXPECT_EQ(4, vlmt::V(cancel.m_wLength));
  CVLMCommon_Msg_C2G_SelectPlayer select;
  // Not every constructor sets the length: this one leaves it at zero, while the cancel message
  // above is complete with its 4 byte header.
  EXPECT_EQ(0, vlmt::V(select.m_wLength));

  CPlayer2Client player;
  EXPECT_EQ(1, vlmt::V(player.m_byYuanShenCount));
  EXPECT_EQ(0, vlmt::V(player.m_byYuanShenIndex));
  EXPECT_EQ(0, vlmt::V(player.m_wszName[0]));
  EXPECT_EQ(1, vlmt::V(player.m_YuanShen[2].m_wLevel));
  EXPECT_EQ((std::vector<BYTE>{0, 0, 1, 0, 1}),
            std::vector<BYTE>(player.m_YuanShen[0].m_byFlags, player.m_YuanShen[0].m_byFlags + 5));
  // The last index used is deep inside the nested arrays, so the check shows that the item
  // constructor ran there too. A fresh item counts 1 even though its type is 0.
  const CItem2Client& item = player.m_YuanShen[1].m_Items[14];
  EXPECT_EQ(0u, vlmt::V(item.m_dwTypeID));
  EXPECT_EQ(1, vlmt::V(item.m_byCount));
  EXPECT_EQ(0u, vlmt::V(item.m_dwTime));

  CItem2DB db;
  // The last byte is set first, so a Clear that stops short of the full 120 bytes would be
  // noticed.
  db.m_byData[119] = 9;
  db.Clear();
  EXPECT_EQ(std::vector<BYTE>(120, 0), std::vector<BYTE>(db.m_byData, db.m_byData + 120));
}

// The tail of an item record by the item's sort.
TEST(MsgRecords, ItemTailBySort) {
  // The listed offsets are the edges of what Init writes behind the common fields. A value of 0xAB
  // means untouched: for 503001, bytes 21 to 24 are set to 0xFF, 25 is cleared, 26 to 29 are left
  // alone and the rest from 30 is cleared.
  struct Case {
    DWORD typeID;
    std::vector<std::pair<size_t, BYTE>> bytes;  // record offset, value after Init
    bool printed;
  } const cases[] = {
      {503001, {{21, 0xFF}, {24, 0xFF}, {25, 0}, {26, 0xAB}, {29, 0xAB}, {30, 0}, {37, 0}, {38, 0}, {42, 0}}, false},
      {701001, {{21, 0}, {22, 0}, {23, 0}, {24, 0xAB}}, false},
      {301001, {{21, 0xAB}, {42, 0xAB}}, false},
      {901001, {{21, 0xAB}}, false},
      {801001, {{21, 0xAB}, {42, 0xAB}}, true},
      {1001001, {{21, 0xAB}}, true},
      {0, {{21, 0xAB}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeID);
    CItem2Client item;
    std::memset(static_cast<void*>(&item), 0xAB, sizeof item);
    ::testing::internal::CaptureStdout();
    item.Init(c.typeID, 11, 3, 12);
    // The capture ends before the first check, so a failure message still reaches the console and
    // does not mix with the text compared below.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const BYTE* raw = reinterpret_cast<const BYTE*>(&item);
    EXPECT_EQ(11u, vlmt::V(item.m_dwID));
    EXPECT_EQ(12u, vlmt::V(item.m_dwValue));
    EXPECT_EQ(c.typeID, vlmt::V(item.m_dwTypeID));
    EXPECT_EQ(3, vlmt::V(item.m_byCount));
    EXPECT_EQ(0, vlmt::V(item.m_byValue0));
    EXPECT_EQ(0u, vlmt::V(item.m_dwTime));
    for (const auto& b : c.bytes) EXPECT_EQ(b.second, raw[b.first]) << "byte " << b.first;
    if (c.printed)
      EXPECT_EQ("CItem2Client::Init 的物品没有实现TypeID=" + std::to_string(c.typeID) + "\n", out);
    else
      EXPECT_EQ("", out);
  }
}

}  // namespace

// Lengths of the answers follow the same text rule: 8 bytes, the units copied and a terminator.
// Ten letters are cut to six, 8 + 7 * 2 = 22; a null name gives 10. After the shorter name, unit 3
// must be zero although the longer one had left a letter there, so the remainder is cleared as
// well. The other messages are sized by their constructor or by Fill.
TEST(MsgStruct, LoginSessionAnswers) {
  CVLMCommon_Msg_G2C_PlayerRenamed renamed;
  EXPECT_EQ(renamed.m_wType, 392);
  renamed.Fill_P(7, L"abcdefghij");  // cut to the room less its terminator
  EXPECT_EQ(renamed.m_wLength, 22);
  EXPECT_EQ(WORD(renamed.m_wszName[5]), WORD(L'f'));
  EXPECT_EQ(WORD(renamed.m_wszName[6]), 0);
  renamed.Fill_P(7, L"ab");
  EXPECT_EQ(renamed.m_wLength, 14);
  EXPECT_EQ(WORD(renamed.m_wszName[2]), 0);
  EXPECT_EQ(WORD(renamed.m_wszName[3]), 0);
  renamed.Fill_P(7, nullptr);
  EXPECT_EQ(renamed.m_wLength, 10);

  CVLMCommon_Msg_GC_DeletePlayer deleted;
  deleted.Fill(5, 1);
  EXPECT_EQ(deleted.m_wType, 61);
  EXPECT_EQ(deleted.m_wLength, 9);
  CVLMCommon_Msg_G2C_SoulSlotIDs slots;
  EXPECT_EQ(WORD(slots.m_wMasks[1]), 0);
  EXPECT_EQ(slots.m_wLength, 14);
  CVLMCommon_Msg_G2C_SessionClosed closed;
  EXPECT_EQ(closed.m_wType, 633);
  EXPECT_EQ(closed.m_wLength, 8);
  EXPECT_EQ(DWORD(closed.m_dwValue), 0u);
}
