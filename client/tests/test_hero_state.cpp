// The hero's state from the server, built byte by byte and dispatched by the game object of
// an offline world: the hero made anew at each hero-base message (the old one freed), the
// hero's item list by container (displaced items and items nobody takes freed), item
// cooldowns, map items (a replaced entry freed), other players' worn items and the small
// hero-value messages, each family with messages cut short and hostile counts and indices.
// Every message lies in a buffer of exactly its length, so a read past it is a sanitizer
// fault; a leaked item or hero is a leak-check fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "VLClient_World.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_text.h"
#include "test_player_ids.h"
#include "VLMClient_GUI_Board.h"

namespace {

using vlt::Bits;
using vlt::Msg;

using vlt::kPlayerID;
using vlt::kPlayerType;
const DWORD kRoleID = 4242, kSoulType = 101001;
// An item type of sort 3 (the factory makes it) and one of sort 1 (the factory refuses it).
const DWORD kItemType = 300123, kRefusedType = 100123;
// An item type the generated item table names.
const DWORD kNamedType = 301001;

// A 43-byte item record: id, type, container, slot and arrival reason.
std::string Record(DWORD id, DWORD type, BYTE container, BYTE slot, BYTE reason) {
  CItem2Client rec;
  rec.m_dwID = id;
  rec.m_dwTypeID = type;
  rec.m_byValue0 = container;
  rec.m_byValue1 = slot;
  rec.m_byValue2 = reason;
  std::string out(43, '\0');
  std::memcpy(&out[0], &rec, 43);
  return out;
}

class HeroState : public vlt::World {
protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    CPlayer2Client role;
    role.m_dwID = kRoleID;
    role.m_byYuanShenCount = 2;
    role.m_byYuanShenIndex = 0;
    role.m_YuanShen[0].m_dwTypeID = kSoulType;
    role.m_YuanShen[0].m_wLevel = 12;
    role.m_YuanShen[1].m_dwTypeID = kSoulType + 1;
    const std::u16string name = u"甲乙";
    std::memcpy(role.m_wszName, name.c_str(), (name.size() + 1) * 2);
    g.m_Login.AddPlayer(role);
    g.m_Login.m_CurPlayerID = kRoleID;
  }

  // A whole hero-base message (164 bytes) with a few fields set.
  Msg HeroBase() {
    Msg m(594);
    m.PadTo(164);
    m.Put8(4, 0xCA);         // flag bits 1, 3, 6, 7
    m.Put32(28, 1700000000);  // server time
    m.Put32(44, 9);           // title id
    m.Put32(64, 500);         // open bag slots: more than the bag holds
    m.Put32(72, 30);
    m.Put8(118, 3);
    m.Put32(121, 1234);
    return m;
  }
  void SendItems(const std::vector<std::string>& records, int count = -1) {
    Msg m(396);
    m.U8(count < 0 ? static_cast<DWORD>(records.size()) : static_cast<DWORD>(count));
    for (const std::string& r : records) m.Raw(r.data(), r.size());
    Send(m);
  }

};

// The number of slots of a container that hold an item.
template <class GET>
DWORD Held(DWORD dwSlots, GET get) {
  DWORD n = 0;
  for (DWORD i = 0; i < dwSlots; ++i) n += get(i) != nullptr ? 1 : 0;
  return n;
}

TEST_F(HeroState, HeroBaseMakesTheRolesHeroAndFreesTheOldOne) {
  Msg full = HeroBase();
  Send(full);
  CVLMClient_Hero* first = g.m_pHero;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_dwID, kRoleID);
  EXPECT_EQ(first->GetTypeID(), kSoulType);
  EXPECT_EQ(first->GetLevel(), 12);
  EXPECT_EQ(first->m_strName, L"甲乙");
  EXPECT_EQ(first->m_Bag.m_dwOpenSlots, CVLMClient_Hero::msc_dwBagSlots);
  EXPECT_EQ(first->m_Server.dwBagUnlockWait, 30u);
  EXPECT_EQ(first->m_Server.byDailyState, 7);
  EXPECT_EQ(first->m_Server.bRadarFlag, 1);
  EXPECT_EQ(first->m_Server.bFlagBit4Clear, 1);
  EXPECT_EQ(first->m_bAwardFlag[0], 1u);
  EXPECT_EQ(first->m_bAwardFlag[1], 1u);
  EXPECT_EQ(first->m_Server.byDayBytes[0], 3);
  EXPECT_EQ(first->m_Server.dwDayValues[0], 1234u);
  EXPECT_EQ(first->m_Server.dwTitleID, 9u);
  EXPECT_EQ(g.m_dwServerTime, 1700000000u);
  // A second entry: a new hero, the first freed (the leak check sees the old one otherwise),
  // its items with it.
  SendItems({Record(1, kItemType, 2, 0, 0)});
  ASSERT_NE(g.m_pHero->GetBagItem(0), nullptr);
  // The scene chain holds the hero's name board until the hero is freed.
  const DWORD firstBoard = first->m_Board.m_dwID;
  const CVLMClient_IdIndex<CVLMClient_GUI_Board*>& boards = g.m_GUI_Mgr.m_SceneChain.m_Boards;
  ASSERT_EQ(boards.count(firstBoard), 1u);
  const size_t held = boards.size();
  Msg again = HeroBase();
  again.Put32(64, 20);
  Send(again);
  // The freed hero's board id is free again: the new hero's board takes it.
  EXPECT_EQ(boards.size(), held);
  EXPECT_EQ(g.m_pHero->m_Board.m_dwID, firstBoard);
  ASSERT_EQ(boards.count(firstBoard), 1u);
  EXPECT_EQ(*boards.Find(firstBoard), &g.m_pHero->m_Board);
  ASSERT_NE(g.m_pHero, nullptr);
  EXPECT_EQ(g.m_pHero->m_Bag.m_dwOpenSlots, 20u);
  EXPECT_EQ(g.m_pHero->GetBagItem(0), nullptr);
  // A message cut before its last field changes nothing.
  CVLMClient_Hero* kept = g.m_pHero;
  Msg cut = HeroBase();
  cut.Put32(64, 5).Cut(163);
  Send(cut);
  EXPECT_EQ(g.m_pHero, kept);
  EXPECT_EQ(g.m_pHero->m_Bag.m_dwOpenSlots, 20u);
}

TEST_F(HeroState, HeroItemsGoByContainerAndNoItemIsLost) {
  Msg base = HeroBase();
  Send(base);
  CVLMClient_Hero& hero = *g.m_pHero;
  hero.m_mapItemCD[kItemType] = 2.0;
  SendItems({
      Record(1, kItemType, 1, 11, 0),       // worn weapon
      Record(2, kItemType, 1, 11, 0),       // the same slot again: item 1 is displaced
      Record(3, kItemType, 1, 40, 0),       // past the worn slots: freed
      Record(4, kItemType, 2, 146, 13),     // the bag's last slot
      Record(5, kItemType, 2, 147, 0),      // past the bag: freed
      Record(6, kItemType, 3, 7, 1),        // storage
      Record(7, kItemType, 5, 2, 0),        // vendor
      Record(8, kItemType, 6, 1, 0),        // trade
      Record(9, kItemType, 7, 0, 0),        // the item link: nothing keeps it
      Record(10, kItemType, 9, 0, 0),       // unknown container: freed
      Record(11, kRefusedType, 2, 3, 0),    // refused by the factory: skipped
  });
  ASSERT_NE(hero.GetEquipItem(11), nullptr);
  EXPECT_EQ(hero.GetEquipItem(11)->m_dwID, 2u);
  EXPECT_EQ(Held(15, [&](DWORD i) { return hero.GetEquipItem(i); }), 1u);
  ASSERT_NE(hero.GetBagItem(146), nullptr);
  EXPECT_EQ(hero.GetBagItem(146)->m_dwID, 4u);
  EXPECT_EQ(Held(147, [&](DWORD i) { return hero.GetBagItem(i); }), 1u);
  EXPECT_EQ(hero.GetBagItem(3), nullptr);
  ASSERT_NE(hero.m_Storage.GetItem(7), nullptr);
  EXPECT_EQ(hero.m_Storage.GetItem(7)->m_dwID, 6u);
  ASSERT_NE(hero.m_Vendor.GetItem(2), nullptr);
  ASSERT_NE(hero.m_Trade.GetPartnerItem(1), nullptr);
  // Hostile counts: more records announced than the message holds, and 255 records: nothing
  // is taken.
  SendItems({Record(20, kItemType, 2, 5, 0), Record(21, kItemType, 2, 6, 0)}, 3);
  SendItems({Record(22, kItemType, 2, 5, 0)}, 255);
  EXPECT_EQ(hero.GetBagItem(5), nullptr);
  EXPECT_EQ(hero.GetBagItem(6), nullptr);
  // A record cut short: the whole message is dropped.
  Msg cut(396);
  cut.U8(1);
  const std::string r = Record(23, kItemType, 2, 5, 0);
  cut.Raw(r.data(), 42);
  Send(cut);
  EXPECT_EQ(hero.GetBagItem(5), nullptr);
  // Arrival reasons 7 and 17 name the bag item in the rolling notice; reason 0 is silent.
  ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pRolling, nullptr);
  CVLMClient_GUI_Rolling& rolling = *g.m_GUI_Mgr.m_ModalChain.m_pRolling;
  const CVLMCommon_Table_Item* named = CVLMCommon::m_TableItemMgr.Query(kNamedType);
  ASSERT_NE(named, nullptr);
  ASSERT_FALSE(named->m_wstrName.empty());
  const size_t lines = rolling.m_Lines.size();
  SendItems({Record(30, kNamedType, 2, 10, 7), Record(31, kNamedType, 2, 11, 0), Record(32, kNamedType, 2, 12, 17)});
  EXPECT_EQ(rolling.m_Lines.size(), lines + 2);
  EXPECT_NE(rolling.m_strText.find(named->m_wstrName), std::wstring::npos);
  const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(1547);
  ASSERT_NE(row, nullptr);
  const std::wstring head = row->m_wstrText.substr(0, row->m_wstrText.find(L"%s"));
  ASSERT_FALSE(head.empty());
  EXPECT_NE(rolling.m_strText.find(head), std::wstring::npos);
  // The item cooldown message forgets the type's cooldown; a cut one does nothing.
  hero.m_mapItemCD[kRefusedType] = 1.0;
  Msg cd(626);
  cd.U32(kItemType);
  Send(cd);
  Msg cdCut(626);
  cdCut.U16(kRefusedType & 0xFFFF);
  Send(cdCut);
  EXPECT_EQ(hero.m_mapItemCD.count(kItemType), 0u);
  EXPECT_EQ(hero.m_mapItemCD.count(kRefusedType), 1u);
}

TEST_F(HeroState, MapItems) {
  // Items of the generated tables with their item and resource rows: an expendable, a hat.
  const DWORD kGroundType = 301001, kGroundHat = 501001;
  auto In = [this](DWORD type, DWORD id, BYTE count, BYTE state, float x, float z, size_t cut = 24) {
    Msg m(493);
    m.U32(type).U32(id).U8(count).U8(state).U8(5).U8(1).F32(x).F32(z);
    m.Cut(cut);
    Send(m);
  };
  In(kGroundType, 50, 3, 1, 1.5f, 2.5f);
  ASSERT_NE(g.FindMapItem(50), nullptr);
  // The same id again: the older item is freed and replaced (the leak check would see it).
  In(kGroundHat, 50, 4, 0, 3.0f, 4.0f);
  ASSERT_EQ(g.m_MapItems.size(), 1u);
  CVLMClient_MapItem* item = g.FindMapItem(50);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_dwTypeID, kGroundHat);
  EXPECT_EQ(item->m_byCount, 4u);
  EXPECT_EQ(item->m_byState, 0u);
  EXPECT_FLOAT_EQ(item->m_vPos.x, 3.0f);
  // Cut short, or at a place that is not a number: nothing.
  In(kGroundType, 51, 1, 1, 1.0f, 1.0f, 23);
  In(kGroundType, 52, 1, 1, std::numeric_limits<float>::quiet_NaN(), 1.0f);
  EXPECT_EQ(g.FindMapItem(51), nullptr);
  EXPECT_EQ(g.FindMapItem(52), nullptr);
  // The state message sets the board state of a known item; unknown ids change nothing.
  Msg state(252);
  state.U32(50).U8(1);
  Send(state);
  Msg unknown(252);
  unknown.U32(99).U8(1);
  Send(unknown);
  EXPECT_EQ(g.FindMapItem(50)->m_byState, 1u);
  Msg out(375);
  out.U32(50);
  Send(out);
  EXPECT_EQ(g.FindMapItem(50), nullptr);
}

TEST_F(HeroState, WornItemsOfAnotherPlayer) {
  VLMClient_NewPlayerInfo pi;
  pi.dwTypeID = kPlayerType;
  pi.dwID = kPlayerID;
  CVLMClient_Player* player = g.NewPlayer(pi);
  ASSERT_NE(player, nullptr);
  struct Case {
    const char* name;
    int count;     // the count byte (-1: the entries')
    BYTE badSlot;  // 0: none
    size_t cut;    // 0: whole
    bool taken;
  };
  const Case cases[] = {
      {"whole", -1, 0, 0, true},
      {"count past the entries", 3, 0, 0, false},
      {"slot past the parts", -1, 15, 0, false},
      {"entry cut short", -1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->m_dwPartGrade[2] = 0;
    Msg m(711);
    m.U32(kPlayerID).U8(c.count < 0 ? 2 : c.count);
    m.U8(2).U32(kItemType).U8(7);
    m.U8(c.badSlot != 0 ? c.badSlot : 0).U32(kItemType).U8(7);
    if (c.cut != 0) m.Cut(m.Size() - c.cut);
    Send(m);
    EXPECT_EQ(player->m_dwPartGrade[2] == 7, c.taken);
  }
}

TEST_F(HeroState, SmallHeroValues) {
  Msg base = HeroBase();
  Send(base);
  CVLMClient_Hero& hero = *g.m_pHero;
  hero.Set_Attr(1, 10);
  hero.Set_Attr(2, 0xFFFFFFF0u);
  struct Case {
    const char* name;
    std::function<Msg()> make;
    std::function<bool()> check;
  };
  const std::vector<Case> cases = {
      {"count record", [] { return std::move(Msg(229).U8(2).U32(66)); },
       [&] { return hero.GetCountRecord(CVLMCommon_Player::ECR_2) == 66; }},
      {"count record index past the records", [] { return std::move(Msg(229).U8(6).U32(66)); },
       [&] { return hero.GetCountRecord(CVLMCommon_Player::ECR_2) == 66; }},
      {"set attribute", [] { return std::move(Msg(279).U8(0).U32(5)); }, [&] { return hero.Get_Attr(0) == 5; }},
      {"set attribute index past the attributes", [] { return std::move(Msg(279).U8(3).U32(5)); },
       [&] { return hero.Get_Attr(0) == 5; }},
      {"increase stops at the maximum", [] { return std::move(Msg(286).U8(2).U32(100)); },
       [&] { return hero.Get_Attr(2) == 0xFFFFFFFFu; }},
      {"decrease below zero gives zero", [] { return std::move(Msg(287).U8(1).U32(11)); },
       [&] { return hero.Get_Attr(1) == 0; }},
      {"decrease cut short", [] { return std::move(Msg(287).U8(0).U16(1)); }, [&] { return hero.Get_Attr(0) == 5; }},
      {"achievement", [] { return std::move(Msg(266).U8(99)); },
       [&] { return hero.HaveChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(99)); }},
      {"achievement past the bits", [] { return std::move(Msg(266).U8(200)); }, [] { return true; }},
      {"flag bit", [] { return std::move(Msg(350).U8(3)); },
       [&] { return hero.GetFlag0(static_cast<Player::E_Flag0>(3)); }},
      {"multiplier", [] { return std::move(Msg(356).U8(2).U32(777)); },
       [&] { return hero.GetKillNPCExpBeiShu() == 2 && hero.GetKillNPCExpBeiShuOverdueTime() == 777; }},
      {"group", [] { return std::move(Msg(358).U8(4).U32(60)); },
       [&] { return hero.m_Server.byGroup == 4 && hero.m_Server.dwGroupTime == 60; }},
      {"one counter", [] { return std::move(Msg(485).U8(5).U8(9)); }, [&] { return hero.m_Server.byCounters[5] == 9; }},
      {"counter past the counters", [] { return std::move(Msg(485).U8(59).U8(9)); },
       [&] { return hero.m_Server.byCounters[5] == 9; }},
      {"every counter keeps a set counter 5",
       [] {
         Msg m(564);
         for (DWORD i = 0; i < 59; ++i) m.U8(i == 5 ? 1 : 20 + i);
         return m;
       },
       [&] { return hero.m_Server.byCounters[5] == 9 && hero.m_Server.byCounters[58] == 78; }},
      {"every counter cut short", [] { return std::move(Msg(564).PadTo(62)); },
       [&] { return hero.m_Server.byCounters[58] == 78; }},
      {"apprentices that arrived", [] { return std::move(Msg(478).U32(31).U32(0)); },
       [&] { return hero.m_Master.m_vecApprentices == std::vector<DWORD>{31}; }},
      {"fashion mode", [] { return std::move(Msg(684).U8(2)); }, [&] { return hero.m_dwFashionMode == 2; }},
      {"soul texts", [] { return std::move(Msg(469).U32(1).U32(0).U32(0).U32(0x04030201).U8(6)); },
       [&] {
         const BYTE expected[5] = {1, 2, 3, 4, 6};
         return std::memcmp(hero.m_Server.soulTexts[0][0], expected, 5) == 0;
       }},
      {"soul texts with more cells than arrived", [] { return std::move(Msg(469).U32(3).U32(0).U32(0).U32(9).U8(9)); },
       [&] { return hero.m_Server.soulTexts[0][0][0] == 1 && hero.m_Server.soulTexts[0][1][0] == 0; }},
      {"daily reset", [] { return std::move(Msg(617).U8(1)); },
       [&] { return hero.m_Server.byDayBytes[0] == 0 && hero.m_Server.byCounters[55] == 0 && hero.m_Server.byReset617 == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Msg m = c.make();
    Send(m);
    EXPECT_TRUE(c.check());
  }
}

TEST_F(HeroState, HeroValuesShowTheOfflineBoxOnce) {
  Msg base = HeroBase();
  Send(base);
  CVLMClient_Hero& hero = *g.m_pHero;
  auto Values = [](DWORD offline) {
    Msg m(443);
    for (DWORD i = 0; i < 11; ++i) m.U32(i == 4 ? offline : 100 + i);
    return m;
  };
  EXPECT_EQ(g.m_bOffLineExpShown, 0);
  Msg first = Values(50);
  Send(first);
  EXPECT_EQ(hero.GetMoney(CVLMCommon_Player::MONEY_TYPE_0), 100u);
  EXPECT_EQ(hero.GetMoney(CVLMCommon_Player::MONEY_TYPE_1), 101u);
  EXPECT_EQ(hero.GetHuoLi(), 102u);
  EXPECT_EQ(hero.GetExp(), 103u);
  EXPECT_EQ(hero.GetOffLineExp(), 50u);
  EXPECT_EQ(hero.GetZhenQi(), 105u);
  EXPECT_EQ(hero.Get_JH_QMD(), 106u);
  EXPECT_EQ(hero.GetHP(), 107u);
  EXPECT_EQ(hero.GetMP(), 108u);
  EXPECT_EQ(hero.GetPK(), 109u);
  EXPECT_EQ(hero.m_Server.dwExtra, 110u);
  EXPECT_EQ(g.m_bOffLineExpShown, 1);
  const std::wstring shown = g.m_GUI_Mgr.MsgBoxInfo().m_strText;
  EXPECT_NE(shown.find(L"50"), std::wstring::npos);
  // Once a run: a second value shows nothing more.
  Msg second = Values(70);
  Send(second);
  EXPECT_EQ(hero.GetOffLineExp(), 70u);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, shown);
  // Cut short: the values that arrived whole are taken, the others are left alone.
  Msg cut = Values(60);
  cut.Cut(22);
  hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 0);
  hero.SetExp(0);
  Send(cut);
  EXPECT_EQ(hero.GetMoney(CVLMCommon_Player::MONEY_TYPE_0), 100u);
  EXPECT_EQ(hero.GetExp(), 103u);
  EXPECT_EQ(hero.GetOffLineExp(), 70u);
}

}  // namespace
