// The client items per sort with their 43-byte records, the item rules of the windows, the
// map item, and the hero's worn slots, bag and shortcut bar. In-process, without starting the
// game object: the tables are written into a scratch folder and loaded, the hero is made
// by hand with its active soul.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TestSupport.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_Equip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_msgbox.h"

namespace {

const DWORD kHat = 501001;       // equipment: quality 1, level 1, any class, resource 7
const DWORD kHatPurple = 501002; // quality 3
const DWORD kHatGold = 501003;   // quality 4
const DWORD kHatClass2 = 501004; // quality 0, class 2
const DWORD kHatLevel50 = 501005;  // quality 2, level 50
const DWORD kMaleCostume = 542001;
const DWORD kFemaleCostume = 543001;
const DWORD kPotion = 301001;    // stack 20, cooldown 1.5
const DWORD kTask = 401001;
const DWORD kStone = 601001;
const DWORD kHorse = 701001;     // level resources 700-705; carries several riders
const DWORD kPony = 701002;      // carries one rider
const DWORD kSoul = 801001;
const DWORD kPlan = 901001;      // quality value 1
const DWORD kGod = 1001001;
const DWORD kHeroType = 101001;  // class 1, male

DWORD FixedClock() { return 1000000; }

class Items : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    m_wstrOldTableDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
    CVLMClient_Item::ms_pfnServerClock = FixedClock;
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    struct Equip {
      DWORD id;
      const wchar_t* colour;
      const wchar_t* cls;
      const wchar_t* level;
      const wchar_t* bind;
    };
    for (const Equip& e : {Equip{kHat, L"1", L"255", L"1", L"1"}, Equip{kHatPurple, L"3", L"255", L"1", L"0"},
                           Equip{kHatGold, L"4", L"255", L"1", L"0"}, Equip{kHatClass2, L"0", L"2", L"1", L"0"},
                           Equip{kHatLevel50, L"2", L"255", L"50", L"0"}, Equip{kMaleCostume, L"1", L"255", L"1", L"0"},
                           Equip{kFemaleCostume, L"1", L"255", L"1", L"0"}}) {
      tzt::TableRow row = tzt::EquipRow(e.id);
      row[tzt::EquipCol::kColour] = e.colour;
      row[tzt::EquipCol::kClass] = e.cls;
      row[tzt::EquipCol::kLevel] = e.level;
      row[tzt::EquipCol::kBind] = e.bind;
      row[tzt::EquipCol::kValueD] = L"1000";  // the repair base
      items.equip.Row(row);
    }
    items.expend.Row(tzt::ExpendRow(kPotion));
    items.task.Row(tzt::TaskRow(kTask));
    items.cailiao.Row(tzt::CaiLiaoRow(kStone));
    tzt::TableRow horse = tzt::ZuoQiRow(kHorse);
    horse[15] = L"1";  // bind on equip (after the id, the name, value C and the shared block)
    items.zuoqi.Row(horse);
    tzt::TableRow pony = tzt::ZuoQiRow(kPony);
    pony[21] = L"1";  // the rider count
    items.zuoqi.Row(pony);
    items.zhihun.Row(tzt::ZhiHunRow(kSoul));
    items.tuzhi.Row(tzt::TuZhiRow(kPlan));
    items.shenqi.Row(tzt::ShenQiRow(kGod));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    tzt::TableText res = tzt::TableText::WithColumns(15);
    for (int id : {7, 700, 701, 702, 703, 704, 705}) {
      std::vector<std::wstring> cells(15, L"0");
      cells[0] = std::to_wstring(id);
      cells[8] = L"ground/" + std::to_wstring(id);
      cells[9] = id == 701 ? L"2.5" : L"0";  // pick scale
      cells[10] = L"1.5";                    // model scale
      cells[11] = L"0.75";                   // board height
      res.Row(cells);
    }
    ASSERT_TRUE(tzt::WriteTable("table/client/Itemres.txt", res));
    ASSERT_TRUE(g_Global.m_TableItemResMgr.Init());
    m_pOldHero = g_Global.m_pHero;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = kHeroType;
    m_pHero->m_wLevel = 10;
    m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    g_Global.m_pHero = m_pHero;
  }
  void TearDown() override {
    g_Global.ClearMapItems();
    RX_DELETE(m_pHero);
    g_Global.m_pHero = m_pOldHero;
    g_Global.m_TableItemResMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::ms_wstrTableDir = m_wstrOldTableDir;
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  // A record of the type as the server sends it.
  static CItem2Client Record(DWORD dwTypeID, DWORD dwID, BYTE byCount, DWORD dwTime) {
    CItem2Client r;
    r.Init(dwTypeID, dwID, byCount, 0x12345678u);
    r.m_byValue1 = 9;
    r.m_byFlag = 7;
    r.m_dwTime = dwTime;
    return r;
  }
  static CVLMClient_Item* New(DWORD dwTypeID, DWORD dwID = 1, BYTE byCount = 1, BYTE byBind = 0) {
    CItem2Client r = Record(dwTypeID, dwID, byCount, 0xFFFFFFFFu);
    r.m_byFlag = byBind;
    return VLMClient_NewItem(&r);
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::wstring m_wstrOldTableDir;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_Hero* m_pOldHero = nullptr;
};

template <class T>
bool Is(const CVLMClient_Item* p) {
  return dynamic_cast<const T*>(p) != nullptr;
}

}  // namespace

// Every sort reads the shared fields and writes them back: bound as 0/1, the container byte
// from the item, the time value as 0 (none), the clock (0) or clock + value.
TEST_F(Items, RecordsRoundTripForEverySort) {
  struct Case {
    DWORD type;
    bool (*is)(const CVLMClient_Item*);
    DWORD time, written;
  };
  const Case cases[] = {
      {kPotion, Is<CVLMClient_Expend>, 0xFFFFFFFFu, 0},
      {kTask, Is<CVLMClient_TaskItem>, 0, 1000000},
      {kHat, Is<CVLMClient_ItemEquip>, 50, 1000050},
      {kStone, Is<CVLMClient_CaiLiaoItem>, 0xFFFFFFFFu, 0},
      {kHorse, Is<CVLMClient_ItemZuoQi>, 7, 1000007},
      {kSoul, Is<CVLMClient_ItemEquipHun>, 0xFFFFFFFFu, 0},
      {kPlan, Is<CVLMClient_ItemTuZhi>, 0xFFFFFFFFu, 0},
      {kGod, Is<CVLMClient_ShenQiItem>, 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CItem2Client in = Record(c.type, 42, 5, c.time);
    in.m_byValue0 = 4;  // not read
    CVLMClient_Item* item = VLMClient_NewItem(&in);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(c.is(item));
    EXPECT_EQ(item->m_dwTypeID, c.type);
    EXPECT_EQ(item->m_dwID, 42u);
    EXPECT_EQ(item->m_byCount, 5);
    EXPECT_EQ(item->m_dwValue, 0x12345678u);
    EXPECT_EQ(item->m_byPlaceKind, 9);
    EXPECT_EQ(item->m_byBind, 1);
    EXPECT_EQ(item->m_dwPlace, 0u);
    EXPECT_EQ(item->m_dwTime, c.time);
    EXPECT_EQ(item->GetTable(), CVLMCommon::m_TableItemMgr.Query(c.type));
    EXPECT_NE(item->m_pItemRes, nullptr);
    EXPECT_GE(item->GetAge(), 0);
    item->m_dwPlace = 2;
    CItem2Client out;
    std::memset(static_cast<void*>(&out), 0xAB, sizeof out);
    item->Fill(&out);
    EXPECT_EQ(DWORD(out.m_dwTypeID), c.type);
    EXPECT_EQ(DWORD(out.m_dwID), 42u);
    EXPECT_EQ(out.m_byCount, 5);
    EXPECT_EQ(DWORD(out.m_dwValue), 0x12345678u);
    EXPECT_EQ(out.m_byValue1, 9);
    EXPECT_EQ(out.m_byFlag, 1);
    EXPECT_EQ(out.m_byValue0, 2);
    EXPECT_EQ(DWORD(out.m_dwTime), c.written);
    CVLMClient_Core_Global::DeleteClientItem(item);
  }
  // Sorts without a class make nothing.
  CItem2Client other = Record(201001, 1, 1, 0);
  EXPECT_EQ(VLMClient_NewItem(&other), nullptr);
  EXPECT_EQ(VLMClient_NewItem(nullptr), nullptr);
}

// Equipment: value, level, the u32 and u8 and the extra attributes; a fifth extra attribute
// is not written, attribute indexes beyond 13 and values of 0 are not read.
TEST_F(Items, EquipmentRecordPart) {
  CItem2Client in = Record(kHat, 3, 1, 0xFFFFFFFFu);
  BYTE* t = in.m_byTail;
  const DWORD value = 4321, dword = 0xCAFEBABEu;
  std::memcpy(t + 0, &value, 4);
  t[25 - 21] = 12;
  const BYTE idx[4] = {5, 14, 2, 9};
  const int16_t vals[4] = {-3, 77, 0, 40};
  std::memcpy(t + 26 - 21, idx, 4);
  std::memcpy(t + 30 - 21, vals, 8);
  std::memcpy(t + 38 - 21, &dword, 4);
  t[42 - 21] = 6;
  auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(VLMClient_NewItem(&in));
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->m_dwNaiJiu, value);
  EXPECT_EQ(equip->m_byReclaimLevel, 12);
  EXPECT_EQ(equip->RecordValue(), dword);
  EXPECT_EQ(equip->RecordByte(), 6);
  EXPECT_EQ(static_cast<int16_t>(equip->m_wPlusAttr[5]), -3);
  EXPECT_EQ(equip->m_wPlusAttr[9], 40);
  EXPECT_EQ(equip->m_wPlusAttr[2], 0);
  for (int i = 0; i < 5; ++i) EXPECT_GE(equip->m_wBaseAttr[i], 1 + i);  // rolled from the row
  // Five non-zero attributes: the four lowest are written.
  equip->m_wPlusAttr[0] = 1;
  equip->m_wPlusAttr[13] = 2;
  equip->m_wPlusAttr[7] = 3;
  CItem2Client out;
  equip->Fill(&out);
  BYTE outIdx[4];
  int16_t outVals[4];
  std::memcpy(outIdx, out.m_byTail + 26 - 21, 4);
  std::memcpy(outVals, out.m_byTail + 30 - 21, 8);
  EXPECT_EQ(std::vector<int>(outIdx, outIdx + 4), (std::vector<int>{0, 5, 7, 9}));
  EXPECT_EQ(std::vector<int>(outVals, outVals + 4), (std::vector<int>{1, -3, 3, 40}));
  DWORD outValue = 0, outDword = 0;
  std::memcpy(&outValue, out.m_byTail, 4);
  std::memcpy(&outDword, out.m_byTail + 38 - 21, 4);
  EXPECT_EQ(outValue, value);
  EXPECT_EQ(out.m_byTail[25 - 21], 12);
  EXPECT_EQ(outDword, dword);
  EXPECT_EQ(out.m_byTail[42 - 21], 6);
  // A copy keeps the equipment part, the rows, the time and the creation time.
  CVLMClient_ItemEquip copy(*equip);
  EXPECT_EQ(copy.m_byReclaimLevel, 12);
  EXPECT_EQ(copy.m_pItemRes, equip->m_pItemRes);
  EXPECT_EQ(copy.m_llCreateTime, equip->m_llCreateTime);
  CVLMClient_Core_Global::DeleteClientItem(equip);
}

TEST_F(Items, SlotEffectsValuablesColoursAndBinding) {
  auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(New(kHat));
  ASSERT_NE(equip, nullptr);
  const std::pair<int, int> levels[] = {{3, 0}, {4, 22}, {11, 23}, {12, 24}, {19, 24}, {20, 31}};
  for (const auto& l : levels) {
    equip->SetLevel(static_cast<uint8_t>(l.first), 100);
    EXPECT_EQ(equip->GetSlotEffectID(), l.second) << l.first;
  }
  equip->SetLevel(1, 100);
  EXPECT_FALSE(equip->IsValuable());
  equip->SetLevel(2, 100);
  EXPECT_TRUE(equip->IsValuable());
  for (DWORD t : {kHatPurple, kHatGold}) {
    auto* e = dynamic_cast<CVLMClient_ItemEquip*>(New(t));
    EXPECT_TRUE(e->IsValuable());
    CVLMClient_Core_Global::DeleteClientItem(e);
  }
  auto* horse = dynamic_cast<CVLMClient_ItemZuoQi*>(New(kHorse));
  ASSERT_NE(horse, nullptr);
  const std::pair<int, int> mountLevels[] = {{2, 0}, {3, 23}, {4, 23}, {5, 24}};
  for (const auto& l : mountLevels) {
    horse->m_byQiangHuaLevel = static_cast<uint8_t>(l.first);
    EXPECT_EQ(horse->GetSlotEffectID(), l.second) << l.first;
  }
  EXPECT_STREQ(GetQualityColor(1), GetQualityColor(5));
  EXPECT_STREQ(GetQualityColor(0), L"ffffffff");
  EXPECT_STREQ(GetQualityColor(3), L"ffc66def");
  EXPECT_STREQ(GetQualityColor(9), L"ff998a75");
  EXPECT_STREQ(GetItemNameColor(kHatPurple), L"ffc66def");
  EXPECT_STREQ(GetItemNameColor(kPlan), L"ff00ff00");  // blueprint quality value 1
  EXPECT_STREQ(GetItemNameColor(kPotion), L"ffffffff");
  EXPECT_STREQ(GetItemNameColor(599999), L"ffffffff");  // no row
  EXPECT_EQ(IsBindOnEquip(kHat), 1);
  EXPECT_EQ(IsBindOnEquip(kHatPurple), 0);
  EXPECT_EQ(IsBindOnEquip(kHorse), 1);
  EXPECT_EQ(IsBindOnEquip(kGod), 0);
  EXPECT_EQ(IsBindOnEquip(599999), 0);
  CVLMClient_Core_Global::DeleteClientItem(equip);
  CVLMClient_Core_Global::DeleteClientItem(horse);
}

// Mount levels 0-5 use their own entry; a level above 5 falls back to entry 0 for the
// resource, the costs and the values.
TEST_F(Items, MountLevelEntries) {
  auto* horse = dynamic_cast<CVLMClient_ItemZuoQi*>(New(kHorse));
  ASSERT_NE(horse, nullptr);
  for (int level : {0, 3, 5, 6, 200}) {
    SCOPED_TRACE(level);
    CItem2Client in = Record(kHorse, 1, 1, 0xFFFFFFFFu);
    in.m_byTail[0] = static_cast<BYTE>(level);
    const WORD value = 321;
    std::memcpy(in.m_byTail + 1, &value, 2);
    CVLMClient_Item* item = VLMClient_NewItem(&in);
    auto* z = dynamic_cast<CVLMClient_ItemZuoQi*>(item);
    ASSERT_NE(z, nullptr);
    const int entry = level <= 5 ? level : 0;
    EXPECT_EQ(z->m_wValue, 321);
    EXPECT_EQ(z->GetResID(), static_cast<uint32_t>(700 + entry));
    ASSERT_NE(z->m_pItemRes, nullptr);
    uint32_t c0 = 0, c1 = 0;
    z->GetEnhanceCosts(&c0, &c1);
    EXPECT_EQ(c0, static_cast<uint32_t>(10 + entry));
    EXPECT_EQ(c1, static_cast<uint32_t>(20 + entry));
    EXPECT_DOUBLE_EQ(z->LevelValue0(), 1.25);
    EXPECT_FLOAT_EQ(static_cast<float>(z->LevelValue1()), 0.1f);
    CItem2Client out;
    z->Fill(&out);
    EXPECT_EQ(out.m_byTail[0], level);
    EXPECT_EQ(out.m_byTail[1] | (out.m_byTail[2] << 8), 321);
    CVLMClient_Core_Global::DeleteClientItem(item);
  }
  EXPECT_EQ(GetZuoQiResID(kHorse, 6), 0u);
  CVLMClient_Core_Global::DeleteClientItem(horse);
}

// The ride-together invitation needs the hero mounted on a mount item (worn slot 13) whose
// row does not carry exactly one rider.
TEST_F(Items, CoRiderInvitationNeedsAMountForSeveral) {
  struct Case {
    const char* name;
    DWORD dwItem;  // 0: nothing worn in slot 13
    DWORD bMounted;
    bool bResult;
  };
  const Case cases[] = {{"mounted on a mount for several", kHorse, 1, true},
                        {"not mounted", kHorse, 0, false},
                        {"a mount for one", kPony, 1, false},
                        {"not a mount", kTask, 1, false},
                        {"nothing worn", 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dwItem != 0) {
      ASSERT_EQ(m_pHero->m_Equip.PutItem(New(c.dwItem), 13), nullptr);
    }
    m_pHero->m_bMounted = c.bMounted;
    EXPECT_EQ(m_pHero->CanInviteCoRider(), c.bResult);
    CVLMClient_Core_Global::DeleteClientItem(m_pHero->m_Equip.TakeItem(13));
  }
  m_pHero->m_bMounted = 0;
}

TEST_F(Items, SoulItemsStartWithZeroSoulData) {
  CVLMClient_ItemEquipHun soul;
  EXPECT_EQ(soul.CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0], 0u);
  EXPECT_EQ(soul.CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[2], 0u);
  EXPECT_EQ(soul.m_byValue1, 0);
  EXPECT_EQ(soul.m_byValue3, 0);
  EXPECT_EQ(soul.m_dwTime, CVLMClient_Item::msc_dwNoTime);
}

// Icon frames by quality and by what stops the hero (level, class); other players' frames.
TEST_F(Items, IconFrames) {
  EXPECT_EQ(GetItemStateFrame(nullptr, kPotion), 5);
  EXPECT_EQ(GetItemStateFrame(nullptr, kHat), 0);
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatPurple), 2);
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatGold), 5);
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatClass2), 16);  // quality 0, another class
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatLevel50), 9);  // quality 2, level too low
  m_pHero->m_wLevel = 50;
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatLevel50), 3);
  g_Global.m_pHero = nullptr;
  EXPECT_EQ(GetItemStateFrame(nullptr, kHatClass2), 5);  // no hero: row 0
  g_Global.m_pHero = m_pHero;
  CVLMClient_Item* purple = New(kHatPurple);
  CVLMClient_Item* potion = New(kPotion);
  EXPECT_EQ(GetItemStateFrame(purple, 0), 2);
  EXPECT_EQ(GetItemQualityFrame(purple), 2);
  EXPECT_EQ(GetItemQualityFrame(potion), 5);
  EXPECT_EQ(GetItemQualityFrame(nullptr), 5);
  CVLMClient_Core_Global::DeleteClientItem(purple);
  CVLMClient_Core_Global::DeleteClientItem(potion);
}

// A bag of 49 open slots never looks at slot 49 or beyond; stacking, binding, the first free
// slot, a full bag and the server's open count.
TEST_F(Items, BagSearchesOpenSlotsOnly) {
  CVLMClient_Bag& bag = m_pHero->m_Bag;
  EXPECT_FALSE(bag.SetOpenSlots(148));
  EXPECT_EQ(bag.m_dwOpenSlots, 0u);
  ASSERT_TRUE(bag.SetOpenSlots(49));
  EXPECT_EQ(bag.PutItem(New(kPotion, 100, 18), 49), nullptr);  // beyond the open slots
  EXPECT_EQ(bag.GetItem(49), nullptr);
  EXPECT_EQ(bag.FindItemByID(100), nullptr);
  EXPECT_EQ(bag.FindSlotByType(kPotion), 255);
  EXPECT_EQ(bag.GetItemCount(kPotion), 0u);
  EXPECT_EQ(bag.IsEmpty(), 1);
  EXPECT_EQ(bag.PutItem(New(kPotion, 101, 18), 3), nullptr);
  CVLMClient_Item* stack = bag.GetItem(3);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->m_dwPlace, 2u);
  EXPECT_EQ(stack->m_byPlaceKind, 3);
  EXPECT_EQ(bag.FindSlotByType(kPotion), 3);
  EXPECT_EQ(bag.GetItemCount(kPotion), 18u);
  // Fill every other open slot: 3 more potions do not fit on 18 of 20.
  for (BYTE i = 0; i < 49; ++i)
    if (i != 3) bag.PutItem(New(kStone, 200 + i), i);
  EXPECT_EQ(bag.IsFull(), 1);
  EXPECT_EQ(bag.FirstFreeSlot(), 255);
  EXPECT_EQ(bag.CanAdd(kPotion, 3, 0), 0);
  EXPECT_EQ(bag.CanAdd(kPotion, 2, 0), 1);
  EXPECT_EQ(bag.CanAdd(kPotion, 2, 1), 0);  // bound and unbound never stack
  CVLMClient_Item* extra = New(kPotion, 300);
  EXPECT_EQ(bag.PutItem(extra, 255), nullptr);  // full: nothing stored, the caller keeps it
  EXPECT_EQ(bag.FindItemByID(300), nullptr);
  CVLMClient_Core_Global::DeleteClientItem(extra);
  // An empty slot takes anything.
  bag.m_NewItems = {210, 7, 210};
  CVLMClient_Item* taken = bag.TakeItem(10);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->m_dwPlace, 0u);
  EXPECT_EQ(bag.m_NewItems, (std::vector<DWORD>{7, 210}));
  CVLMClient_Core_Global::DeleteClientItem(taken);
  EXPECT_EQ(bag.CanAdd(kPotion, 3, 0), 1);
  EXPECT_EQ(bag.CountFreeSlots(), 1);
  EXPECT_EQ(bag.FirstFreeSlot(), 10);
  std::vector<CVLMClient_Item*> potions;
  bag.CollectBySort(CVLMCommon_Item::SORT_EXPEND, &potions);
  EXPECT_EQ(potions, (std::vector<CVLMClient_Item*>{stack}));
  // Putting onto an occupied slot gives the old item back.
  CVLMClient_Item* old = bag.PutItem(New(kTask, 400), 3);
  EXPECT_EQ(old, stack);
  CVLMClient_Core_Global::DeleteClientItem(old);
  bag.ReleaseAll();
  EXPECT_EQ(bag.m_dwOpenSlots, 0u);
  for (CVLMClient_Item* p : bag.m_pSlots) EXPECT_EQ(p, nullptr);
}

TEST_F(Items, WornSlotsOfTheActiveSoul) {
  CVLMClient_Equip& equip = m_pHero->m_Equip;
  CVLMClient_Item* horse = New(kHorse, 5);
  EXPECT_EQ(equip.PutItem(horse, 13), nullptr);
  EXPECT_EQ(equip.HasAnyEquipped(), 0);  // slot 13 alone
  EXPECT_EQ(equip.HasWeapon(), 0);
  EXPECT_EQ(equip.PutItem(horse, 13), nullptr);  // already there
  EXPECT_EQ(equip.GetItem(13), horse);
  EXPECT_EQ(equip.GetEquipment(13), nullptr);
  EXPECT_EQ(equip.GetItem(15), nullptr);
  EXPECT_EQ(equip.GetSoulItem(0, 13), horse);
  EXPECT_EQ(equip.GetSoulItem(1, 13), nullptr);
  EXPECT_EQ(equip.GetSoulItem(0, 15), nullptr);
  EXPECT_EQ(equip.GetSoulItem(3, 13), nullptr);
  CVLMClient_Item* sword = New(kHat, 6);
  EXPECT_EQ(equip.PutItem(sword, 11), nullptr);
  EXPECT_EQ(equip.HasWeapon(), 1);
  EXPECT_EQ(equip.HasAnyEquipped(), 1);
  EXPECT_EQ(equip.FindItemByID(6), sword);
  EXPECT_EQ(equip.GetEquipment(11), sword);
  EXPECT_EQ(sword->m_dwPlace, 1u);
  EXPECT_EQ(sword->m_byPlaceKind, 11);
  CVLMClient_Item* other = New(kHat, 7);
  EXPECT_EQ(equip.PutItem(other, 11), sword);
  EXPECT_EQ(sword->m_dwPlace, 0u);
  CVLMClient_Core_Global::DeleteClientItem(sword);
  EXPECT_EQ(equip.TakeItem(12), nullptr);
  // Another soul active: its own (empty) slots.
  m_pHero->m_YuanShen.SetCurrent(nullptr, 1);
  EXPECT_EQ(equip.GetItem(11), nullptr);
  m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
}

// CanWear: sorts, costume sexes, class and level.
TEST_F(Items, CanWear) {
  struct Case {
    DWORD type;
    int wears;
  };
  const Case cases[] = {{kHat, 1},        {kHorse, 1},          {kGod, 1},        {kPotion, 0},
                        {kPlan, 0},       {kMaleCostume, 1},    {kFemaleCostume, 0},
                        {kHatClass2, 0},  {kHatLevel50, 0}};
  for (const Case& c : cases) {
    CVLMClient_Item* item = New(c.type);
    EXPECT_EQ(m_pHero->m_Equip.CanWear(item), c.wears) << c.type;
    CVLMClient_Core_Global::DeleteClientItem(item);
  }
  EXPECT_EQ(m_pHero->m_Equip.CanWear(nullptr), 0);
  m_pHero->m_dwTypeID = 101002;  // female
  CVLMClient_Item* male = New(kMaleCostume);
  CVLMClient_Item* female = New(kFemaleCostume);
  EXPECT_EQ(m_pHero->m_Equip.CanWear(male), 0);
  EXPECT_EQ(m_pHero->m_Equip.CanWear(female), 1);
  m_pHero->m_dwTypeID = 102001;  // class 2
  CVLMClient_Item* class2 = New(kHatClass2);
  EXPECT_EQ(m_pHero->m_Equip.CanWear(class2), 1);
  CVLMClient_Core_Global::DeleteClientItem(class2);
  CVLMClient_Core_Global::DeleteClientItem(male);
  CVLMClient_Core_Global::DeleteClientItem(female);
}

// Repair costs: one item and everything worn, paid from currency 1 and, for bound items,
// currency 0 too.
TEST_F(Items, RepairCosts) {
  CVLMClient_Equip& equip = m_pHero->m_Equip;
  auto worn = [&](BYTE slot, BYTE bind, DWORD durability) {
    auto* e = dynamic_cast<CVLMClient_ItemEquip*>(New(kHat, 10 + slot, 1, bind));
    e->m_dwNaiJiu = durability;
    equip.PutItem(e, slot);
    return e;
  };
  CVLMClient_ItemEquip* bound = worn(0, 1, 5000);    // 50 of 100: 500
  CVLMClient_ItemEquip* bound2 = worn(1, 1, 7500);   // 75 of 100: 250
  worn(2, 1, 10000);                                 // whole
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 750);
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 0);
  EXPECT_EQ(equip.GetRepairCost(bound), 500u);
  EXPECT_EQ(equip.GetRepairCost(nullptr), 750u);  // bound only: currency 0 alone pays
  CVLMClient_Item* potion = New(kPotion);
  EXPECT_EQ(equip.GetRepairCost(potion), 0u);
  CVLMClient_Core_Global::DeleteClientItem(potion);
  EXPECT_EQ(equip.GetRepairCost(equip.GetItem(2)), 0u);  // nothing to repair
  CVLMClient_ItemEquip* loose = worn(3, 0, 5000);  // unbound, 500
  EXPECT_EQ(equip.GetRepairCost(loose), 0u);       // currency 1 is 0
  EXPECT_EQ(equip.GetRepairCost(nullptr), 0u);     // its share needs currency 1
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 500);
  EXPECT_EQ(equip.GetRepairCost(loose), 500u);
  EXPECT_EQ(equip.GetRepairCost(nullptr), 1250u);
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 700);
  EXPECT_EQ(equip.GetRepairCost(nullptr), 0u);  // 1250 > 700 + 500
  EXPECT_EQ(equip.GetRepairCost(bound2), 250u);
}

TEST_F(Items, ShortcutSlots) {
  CVLMClient_Base& base = m_pHero->m_Base;
  base.SetSlot(kPotion, 2, 1);
  base.SetSlot(9001, 5, 2);
  base.SetSlot(kPotion, 7, 1);
  EXPECT_EQ(base.CountSlots(kPotion, 1), 2);
  EXPECT_EQ(base.CountSlots(kPotion, 2), 0);
  EXPECT_EQ(base.FindSlot(9001), base.GetSlot(5));
  EXPECT_EQ(base.GetSlot(20), nullptr);
  EXPECT_EQ(base.ClearSlot(20), nullptr);
  base.SwapSlots(2, 5);
  EXPECT_EQ(DWORD{base.GetSlot(5)->m_dwID}, kPotion);
  EXPECT_EQ(base.GetSlot(5)->m_bySlot, 5);
  EXPECT_EQ(DWORD{base.GetSlot(2)->m_dwID}, 9001u);
  EXPECT_EQ(base.GetSlot(2)->m_bySlot, 2);
  EXPECT_EQ(base.FirstFreeSlot(), 0);
  base.ClearSlot(7);
  EXPECT_EQ(base.GetSlot(7)->m_byType, 0);
  EXPECT_EQ(DWORD{base.GetSlot(7)->m_dwID}, 0u);
  for (BYTE i = 0; i < 20; ++i) base.SetSlot(i + 1, i, 1);
  EXPECT_EQ(base.FirstFreeSlot(), 255);
  base.ClearSoulSlots(0);
  EXPECT_EQ(base.GetSlot(4)->m_byType, 0);
  EXPECT_EQ(base.GetSlot(4)->m_bySlot, 4);  // numbers kept
  base.ClearSoulSlots(3);                 // no such soul
  m_pHero->m_YuanShen.SetCurrent(nullptr, 3);  // none active
  EXPECT_EQ(base.GetSlot(0), nullptr);
  EXPECT_EQ(base.FirstFreeSlot(), 255);
}

// A map item from its rows: position, name, model, board, pick scale; states 2 and above are
// placed but neither animated nor picked. The registry replaces an entry of the same id.
TEST_F(Items, MapItems) {
  CVLMClient_MapItem* item = g_Global.NewMapItem(31, kHat, 3, 4, 1, 10.0f, 20.0f, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(g_Global.FindMapItem(31), item);
  EXPECT_EQ(item->m_strName, CVLMCommon::m_TableItemMgr.Query(kHat)->m_wstrName);
  EXPECT_FLOAT_EQ(item->m_vPos.x, 10.0f);
  EXPECT_FLOAT_EQ(item->m_vPos.z, 20.0f);
  EXPECT_FLOAT_EQ(item->m_fPickScale, 1.25f);
  ASSERT_NE(item->m_pObj, nullptr);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_SceneChain.m_Boards.count(item->m_Board.m_dwID), 1u);
  EXPECT_EQ(item->m_Board.m_strColor, L"ffc66def");
  EXPECT_EQ(item->m_Board.m_dwCount, 4u);
  EXPECT_FALSE(item->Process(0.1, nullptr));
  EXPECT_FLOAT_EQ(item->m_Board.m_fHeight, 0.75f);
  EXPECT_EQ(item->m_pGlow, nullptr);
  item->SetBoardState(2);
  EXPECT_EQ(item->m_Board.m_bShow, 0);
  float distance = -1.0f;
  EXPECT_FALSE(item->Process(0.1, &distance));
  EXPECT_FLOAT_EQ(distance, -1.0f);  // no pick test
  // A mount lies with its level-0 model and that row's pick scale.
  CVLMClient_MapItem* horse = g_Global.NewMapItem(32, kHorse, 0, 1, 0, 1.0f, 1.0f, 1);
  ASSERT_NE(horse, nullptr);
  EXPECT_FLOAT_EQ(horse->m_fPickScale, 1.25f);
  // Refused: no item row, id 0.
  EXPECT_EQ(g_Global.NewMapItem(33, 599999, 0, 1, 0, 1.0f, 1.0f, 0), nullptr);
  EXPECT_EQ(g_Global.NewMapItem(0, kHat, 0, 1, 0, 1.0f, 1.0f, 0), nullptr);
  // The same id again replaces (and frees) the older item and its board.
  const DWORD dwOldBoard = item->m_Board.m_dwID;
  CVLMClient_MapItem* again = g_Global.NewMapItem(31, kHat, 1, 1, 0, 5.0f, 5.0f, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(g_Global.FindMapItem(31), again);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_SceneChain.m_Boards.count(dwOldBoard), 0u);
  EXPECT_TRUE(g_Global.DeleteMapItem(31));
  EXPECT_TRUE(g_Global.DeleteMapItem(32));
  EXPECT_TRUE(g_Global.m_GUI_Mgr.m_SceneChain.m_Boards.empty());
}
