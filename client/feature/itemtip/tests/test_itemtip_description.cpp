// The item tip's description body and its window rules: the markup of each sort's head, the
// equipment pieces, the price part by view mode and the tail, checked line by line against a
// table of items (sorts, bound and unbound, grades, reclaim levels, suit pieces, time-limited
// and permanent, seals); the plus-attribute texts, the star rows and the game master's column;
// a tip never takes a click and hides with the window it stands beside.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Chain.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_SuitEquip.h"

using namespace actor_player_test;

namespace itemtip_desc_test {

constexpr DWORD kPotion = 301001;
constexpr DWORD kLockedPotion = 301002;  // not sold to an NPC
constexpr DWORD kRecipe = 317001;        // recipe 77
constexpr DWORD kPill = 319001;
constexpr DWORD kGem = 601001;
constexpr DWORD kOre = 602001;
constexpr DWORD kStone = 603001;  // the recipe's substitute
constexpr DWORD kTask = 401001;
constexpr DWORD kBlueprint = 901001;
constexpr DWORD kSoul = 801001;
constexpr DWORD kSword = 522001;  // attack group, reclaim values up to level 12, suit piece
constexpr DWORD kHat = 501001;    // defence group, no reclaim values (first is 0)
constexpr DWORD kBoots = 508001;  // the other suit piece
constexpr DWORD kMask = 502001;   // fashion-like, durability 9999
constexpr DWORD kRecipeID = 77;

const std::wstring kOpen = L"<Root><div Algin = Left Stroke = ff221f0d>";
const std::wstring kClose = L"<br Gap = 4/></div></Root>";
const std::wstring kT6 = L"\t\t\t\t\t\t ";
const std::wstring kT4 = L"\t\t\t\t ";

std::wstring Money(BYTE currency, uint64_t amount) {
  return CVLMClient_Hero::FormatMoneyXML(currency, amount, L"ffffffff", L"ff1c1c1c");
}

class ItemTipDescription : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles files = tzt::ItemFiles::Empty();
    files.expend.Row(tzt::ExpendRow(kPotion, L"回春药"));
    tzt::TableRow locked = tzt::ExpendRow(kLockedPotion, L"封印药");
    locked[8] = L"0";
    files.expend.Row(locked);
    files.expend.Row(tzt::ExpendRow(kRecipe, L"<宝石>配方"));
    files.expend.Row(tzt::ExpendRow(kPill, L"力丹"));
    files.cailiao.Row(tzt::CaiLiaoRow(kGem, L"红宝石"));
    files.cailiao.Row(tzt::CaiLiaoRow(kOre, L"铁矿"));
    files.cailiao.Row(tzt::CaiLiaoRow(kStone, L"灵石"));
    files.task.Row(tzt::TaskRow(kTask, L"信件"));
    files.tuzhi.Row(tzt::TuZhiRow(kBlueprint, L"剑谱"));
    files.zhihun.Row(tzt::ZhiHunRow(kSoul, L"魂"));
    for (auto e : std::vector<std::pair<DWORD, std::wstring>>{
             {kSword, L"青锋剑"}, {kHat, L"铁盔"}, {kBoots, L"铁靴"}, {kMask, L"面具"}})
      files.equip.Row(tzt::EquipRow(e.first, e.second));
    ASSERT_TRUE(files.Write("table"));
    CVLMCommon::m_TableItemMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    auto* sword = Row(kSword);
    ASSERT_NE(sword, nullptr);
    sword->m_dwColor = 3;
    sword->m_BaseAttr[0] = {10, 20};
    sword->m_BaseAttr[1] = {30, 40};
    sword->m_BaseAttr[2] = sword->m_BaseAttr[3] = sword->m_BaseAttr[4] = {0, 0};
    sword->m_PlusAttr[0] = {5, 1, 10, 110, 0, 0};
    sword->m_PlusAttr[13] = {5, 0, 1, 31, 0, 0};
    const uint32_t reclaim[6] = {5, 6, 7, 8, 0, 9};  // unlocks up to level 12
    for (int i = 0; i < 6; ++i) sword->m_dwReclaimValue[i] = reclaim[i];
    m_Suit.m_wstrName = L"青锋<套>";
    m_Suit.m_vecParts = {kSword, kBoots};
    m_Suit.m_vecAttrs = {{1, 0, 15}, {2, 12, 3}};
    sword->m_pSuitEquip = &m_Suit;
    auto* hat = Row(kHat);
    hat->m_dwColor = 0;
    hat->m_BaseAttr[2] = {7, 9};
    hat->m_BaseAttr[4] = {250, 250};  // 2.5 % life
    hat->m_dwReclaimValue[0] = 0;
    hat->m_dwReclaimValue[1] = 4;  // set, but after a 0
    auto* mask = Row(kMask);
    mask->m_wNaiJiuMax = 9999;
    mask->m_dwColor = 1;
    for (uint32_t& value : mask->m_dwReclaimValue) value = 0;
    auto* recipe = dynamic_cast<CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(kRecipe));
    ASSERT_NE(recipe, nullptr);
    recipe->m_Params[0] = kRecipeID;
    auto* blueprint = dynamic_cast<CVLMCommon_Table_ItemTuZhi*>(CVLMCommon::m_TableItemMgr.Query(kBlueprint));
    ASSERT_NE(blueprint, nullptr);
    blueprint->m_dwTuZhi[2] = kGem, blueprint->m_dwTuZhi[3] = 2;
    blueprint->m_dwTuZhi[4] = kOre, blueprint->m_dwTuZhi[5] = 1;
    blueprint->m_dwTuZhi[6] = 0;

    CVLMCommon_Table_ItemHeCheng row;
    row.m_dwID = kRecipeID;
    row.m_dwTiDaiItemTypeID = kStone;
    row.m_NeedItems = {{kGem, 5}, {kOre, 3}};
    CVLMCommon::m_ItemHeChengMgr[kRecipeID] = row;

    tzt::TableText dan = tzt::AttrDanTable();
    dan.Row(tzt::AttrDanRow(kPill, 0, 2, {{2, 6, 7}, {8}, {9}, {10, 11}}));
    ASSERT_TRUE(tzt::WriteTable(tzt::AttrDanPath("table"), dan));
    CVLMCommon::m_AddAttrMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_AddAttrMgr.Init());

    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);  // class 0
    m_pHero->SetLevel(20);
    m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    m_pHero->m_Bag.SetOpenSlots(20);
    g_Global.m_pHero = m_pHero.get();
    m_nOldGM = g_Global.m_nGMLevel;
    g_Global.m_nGMLevel = 0;
    CVLMClient_GUI_EquipTip::ms_bGMShowID = false;
    m_Tip.SetID(CVLMClient_GUI_EquipTip::msc_wMainID);
  }
  void TearDown() override {
    CVLMClient_GUI_EquipTip::ms_bGMShowID = false;
    CVLMClient_GUI_EquipTip::ms_pfnBlessing = nullptr;
    CVLMClient_GUI_EquipTip::ms_pfnSealRow = nullptr;
    CVLMClient_GUI_EquipTip::ms_pfnSealName = nullptr;
    CVLMClient_GUI_EquipTip::ms_pfnSealAttr = nullptr;
    g_Global.m_nGMLevel = m_nOldGM;
    CVLMCommon::m_ItemHeChengMgr.erase(kRecipeID);
    if (auto* sword = Row(kSword)) sword->m_pSuitEquip = nullptr;
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::m_AddAttrMgr.Quit();
    g_Global.m_pHero = nullptr;
    m_pHero->m_Bag.ReleaseAll();
    m_pHero.reset();
    PlayerTest::TearDown();
  }

  static CVLMCommon_Table_ItemEquip* Row(DWORD type) {
    return dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(type));
  }
  // An item for a unique_ptr (Make) or for a container, which frees it (New).
  template <class T>
  static T* Make(DWORD type, BYTE bind = 0) {
    T* item = new T;
    Fill(item, type, bind);
    return item;
  }
  template <class T>
  static T* New(DWORD type, BYTE bind = 0) {
    T* item = RX_NEW(T, 1);
    Fill(item, type, bind);
    return item;
  }
  static void Fill(CVLMClient_Item* item, DWORD type, BYTE bind) {
    item->m_dwTypeID = type;
    item->m_dwID = 4242;
    item->m_byBind = bind;
    item->m_pTableItem = CVLMCommon::m_TableItemMgr.Query(type);
  }
  void Bag(DWORD type, BYTE count) {
    auto* item = New<CVLMClient_CaiLiaoItem>(type);
    item->m_byCount = count;
    m_pHero->m_Bag.PutItem(item, 255);
  }
  // The description's pieces for an item (or a type) in a view mode.
  std::vector<std::wstring> Describe(CVLMCommon_Item* item, DWORD type, int mode, WORD dialog = 2600) {
    m_Tip.SetID(dialog);
    m_Tip.SetItem(item, type, mode, dialog != 2600);
    m_Tip.BuildDescription(nullptr, nullptr, false);
    return m_Tip.m_vecDesc;
  }
  std::wstring Desc() const { return m_Tip.m_pRes != nullptr ? vlm_markup::MarkupText(m_Tip.m_pRes->m_wstrText2) : L""; }
  std::wstring HeadA(const std::wstring& sort, const std::wstring& extra) const {
    return kOpen + L"<char Color = ffceba8c>" + sort + L"</char>" + kT6 + L"<br Gap = 5/>" + kT6 + L"<char Color = ffffba10>" +
           Desc() + L"</char>" + kT6 + L"<br Gap = 5/>" + extra;
  }
  std::wstring HeadG(const std::wstring& sort, const std::wstring& end) const {
    return kOpen + L"<char Color = ffceba8c>" + sort + L"</char>" + kT4 + L"<br Gap = 5/>" + kT4 + L"<char Color = ffffba10>" +
           Desc() + L"</char>" + kT4 + end;
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMCommon_Table_SuitEquip m_Suit;
  int m_nOldGM = 0;
  CVLMClient_GUI_EquipTip m_Tip;
};

const std::wstring kSell40 = L"<br Gap = 5/><char Stroke = ff221f0d>出售单价:" + Money(1, 40) + L"</char><br Gap = 0/>";

TEST_F(ItemTipDescription, ConsumablesAndOtherSortsByViewMode) {
  m_Tip.m_dwShowPrice = 321;
  const std::wstring potion = HeadA(L"消耗品", L"");
  struct Case {
    const char* what;
    DWORD type;
    int mode;
    WORD dialog;
    std::wstring body;
  };
  const std::vector<Case> cases = {
      {"bag", kPotion, 9, 2600, potion + kSell40},
      {"own stall, main tip", kPotion, 2, 2600, potion + L"<br Gap = 5/><char>摆摊单价:" + Money(1, 321) + L"</char><br Gap = 0/>"},
      {"other stall, comparison window", kPotion, 6, 2610, potion + kSell40},
      {"mall, main tip", kPotion, 14, 2600, potion + L"<br Gap = 5/><char>商城售价:" + Money(3, 321) + L"</char><br Gap = 0/>"},
      {"pill window, main tip", kPotion, 12, 2600, potion + L"<br Gap = 5/><char>摆摊单价:" + Money(1, 321) + L"</char><br Gap = 0/>"},
      {"pill window, comparison window: no price", kPotion, 12, 2610, potion},
      {"not sold to an NPC", kLockedPotion, 9, 2600, potion + L"<br Gap = 5/><char Stroke = ff221f0d>不可出售！</char><br Gap = 0/>"},
      {"quest item", kTask, 9, 2600, HeadG(L"任务物品", L"<br Gap = 0/>") + kSell40},
      {"material in a stall", kGem, 6, 2600,
       HeadG(L"宝石", L"<br Gap = 0/>") + L"<br Gap = 5/><char>摆摊单价:" + Money(1, 321) + L"</char><br Gap = 0/>"},
  };
  for (const Case& c : cases) {
    const std::vector<std::wstring> pieces = Describe(nullptr, c.type, c.mode, c.dialog);
    ASSERT_EQ(pieces.size(), 1u) << c.what;
    EXPECT_EQ(pieces[0], c.body + kClose) << c.what;
  }
  // A blueprint in a stall: its price view is off on every window.
  m_Tip.m_dwShowPrice = 5;
  const std::wstring blue = HeadG(L"图纸", L"<br Gap = 5/>");
  EXPECT_EQ(Describe(nullptr, kBlueprint, 6, 2610)[0],
            blue + L"<br Gap = 5/><char>摆摊单价:" + Money(1, 5) + L"</char><br Gap = 0/>" + kClose);
  EXPECT_EQ(Describe(nullptr, kBlueprint, 9, 2610)[0], blue + kSell40 + kClose);
}

TEST_F(ItemTipDescription, ARecipeCountsTheBagAndItsSubstitutesMaterialByMaterial) {
  auto line = [](const wchar_t* color, const std::wstring& name, int shown, int need) {
    return std::wstring(L"<br Gap = 0/><char Color = ") + color + L">需要" + name + L" " + std::to_wstring(shown) + L"/" +
           std::to_wstring(need) + L"</char>";
  };
  Bag(kGem, 2);
  Bag(kOre, 1);
  Bag(kStone, 4);
  // 5 gems with 2 in the bag: 3 substitutes cover them (blue), 1 is left, which does not
  // cover the 2 ores missing (red, 1 + 1 of 3).
  EXPECT_EQ(Describe(nullptr, kRecipe, 9)[0],
            HeadA(L"消耗品", line(L"ff377abe", L"红宝石", 5, 5) + line(L"ffff0000", L"铁矿", 2, 3)) + kSell40 + kClose);
  // With 2 substitutes: 4 of 5 gems, none left.
  m_pHero->m_Bag.ReleaseAll();
  m_pHero->m_Bag.SetOpenSlots(20);
  Bag(kGem, 2);
  Bag(kOre, 3);
  Bag(kStone, 2);
  EXPECT_EQ(Describe(nullptr, kRecipe, 9)[0],
            HeadA(L"消耗品", line(L"ffff0000", L"红宝石", 4, 5) + line(L"ff00ff00", L"铁矿", 3, 3)) + kSell40 + kClose);
  // Without the recipe row: the plain head.
  CVLMCommon::m_ItemHeChengMgr.erase(kRecipeID);
  EXPECT_EQ(Describe(nullptr, kRecipe, 9)[0], HeadA(L"消耗品", L"") + kSell40 + kClose);

  // A blueprint instance lists its materials against the bag.
  m_pHero->m_Bag.ReleaseAll();
  m_pHero->m_Bag.SetOpenSlots(20);
  Bag(kGem, 1);
  std::unique_ptr<CVLMClient_Item> bp(Make<CVLMClient_ItemTuZhi>(kBlueprint));
  EXPECT_EQ(Describe(bp.get(), kBlueprint, 9)[0],
            HeadG(L"图纸", L"<br Gap = 5/>") + L"<char Color = 0xffff0000>需要红宝石 1/2</char><br Gap = 0/>" +
                L"<char Color = 0xffff0000>需要铁矿 0/1</char><br Gap = 0/>" + kSell40 + kClose);
}


// The pill line by view mode: the pill window's next pill, the watched soul's class, or the
// hero's next pill and "此类丹药已吃满" once the class has taken as many as it may.
TEST_F(ItemTipDescription, PillLinesByViewMode) {
  auto headP = [&](const std::wstring& line) {
    return kOpen + L"<char Color = ffceba8c>消耗品</char>" + kT6 + L"<br Gap = 5/>" + kT6 + line + kT6 +
           L"<char Color = ffffba10>" + Desc() + L"</char>" + kT6 + L"<br Gap = 5/>";
  };
  m_Tip.m_byDanIndex = 2;
  EXPECT_EQ(Describe(nullptr, kPill, 12, 2610)[0], headP(L"<char Color = 0xff00ff00>力量 + 6</char><br Gap = 5/>") + kClose);
  // No watched soul: an empty line.
  EXPECT_EQ(Describe(nullptr, kPill, 16, 2610)[0], headP(L"") + kSell40 + kClose);
  // The bag view: the next pill of the hero (none taken: pill 1).
  EXPECT_EQ(Describe(nullptr, kPill, 9)[0], headP(L"<char Color = 0xff00ff00>力量 + 2</char><br Gap = 5/>") + kSell40 + kClose);
  // The hero has taken one pill of this kind and grade: the next is pill 2; the row allows 3.
  ASSERT_TRUE(m_pHero->SetAddAttrLevel(0, 1, 1));
  EXPECT_EQ(Describe(nullptr, kPill, 9)[0], headP(L"<char Color = 0xff00ff00>力量 + 6</char><br Gap = 5/>") + kSell40 + kClose);
  ASSERT_TRUE(m_pHero->SetAddAttrLevel(0, 1, 3));
  EXPECT_EQ(Describe(nullptr, kPill, 9)[0], headP(L"<char Color = 0xffff0000>此类丹药已吃满</char><br Gap = 5/>") + kSell40 + kClose);
}

// Equipment: the base piece, the plus piece, then suit, reclaim unlocks, life, bind and
// price, remodel state and the tail.
TEST_F(ItemTipDescription, EquipmentPiecesForATableOfInstancesAndModes) {
  const std::wstring green = L"<char Color = 0xff00ff00>";
  const std::wstring grey = L"<char Color = 0xffaaaaaa>";
  const std::wstring lit = L"<char Color = 0xffffff00>";
  std::unique_ptr<CVLMClient_ItemEquip> sword(Make<CVLMClient_ItemEquip>(kSword));
  sword->m_wBaseAttr[0] = 12, sword->m_wBaseAttr[1] = 34;
  sword->m_wBaseAttrReclaim[0] = 1;
  sword->m_wPlusAttr[0] = 60;
  sword->m_wPlusAttrReclaim[0] = 4;
  sword->m_wPlusAttr[13] = 7;
  sword->m_byReclaimLevel = 9;
  // The boots are worn: one of the two suit pieces.
  ASSERT_EQ(m_pHero->m_Equip.PutItem(New<CVLMClient_ItemEquip>(kBoots), 8), nullptr);
  const std::wstring basePiece = kOpen + L"<br Gap = 5/><char Color = ffceba8c>攻击13-34</char><br Gap = 0/><br Gap = 0/><br Gap = 5/></div></Root>";
  const std::wstring plusPiece = kOpen + green + L"提高攻击60</char><char Color = ff00ff00>(+4)</char><br Gap = 0/>" + green +
                                 L"提高暴击7</char><br Gap = 0/></div></Root>";
  const std::wstring suit = L"<br Gap = 5/>" + green + L"青锋&lt;套&gt;(1/2)</char><br Gap = 0/>" + grey +
                            L"青锋剑</char><br Gap = 0/>" + green + L"铁靴</char><br Gap = 0/><br Gap = 5/>" + green +
                            L"套装(1):攻击+15</char><br Gap = 0/>" + grey + L"套装(2):全属性+3</char><br Gap = 0/>";
  // Level 9 of a row unlocking up to 12: [+4] and [+8] lit, [+10] and [+12] grey, no [+13]/[+14].
  const std::wstring reclaim = L"<br Gap = 5/>" + lit + L"强化激活</char><br Gap = 0/>" + lit +
                               L"[+4]   提高命中5</char><br Gap = 0/>" + lit + L"[+8]   提高攻击6</char><br Gap = 0/>" + grey +
                               L"[+10] 提高暴击7</char><br Gap = 0/>" + grey + L"[+12] 全属性8</char><br Gap = 0/>";
  struct Case {
    const char* what;
    int mode;
    WORD dialog;
    BYTE bind;
    std::wstring price;
  };
  const std::vector<Case> cases = {
      {"bag", 9, 2600, 0, L"<br Gap = 5/><char>出售单价:" + Money(1, 40) + L"</char><br Gap = 0/>"},
      {"bag, bound", 9, 2600, 1,
       L"<br Gap = 5/><char Color = ffff6500>已绑定</char><br Gap = 0/><br Gap = 5/><char>出售单价:" + Money(0, 40) +
           L"</char><br Gap = 0/>"},
      {"award, bound: no bound line", 8, 2600, 1, L"<br Gap = 5/><char>出售单价:" + Money(0, 40) + L"</char><br Gap = 0/>"},
      {"another player's stall, main tip", 6, 2600, 0, L"<br Gap = 5/><char>摆摊单价:" + Money(1, 900) + L"</char><br Gap = 0/>"},
      {"another player's stall, comparison window", 6, 2610, 0,
       L"<br Gap = 5/><char>出售单价:" + Money(1, 40) + L"</char><br Gap = 0/>"},
      {"mall, main tip", 14, 2600, 0,
       L"<br Gap = 5/><char Color = ffff6500>购买后绑定</char><br Gap = 0/><br Gap = 5/><char>商城售价:" + Money(3, 900) +
           L"</char><br Gap = 0/>"},
      {"shop goods", 0, 2600, 0, L"<br Gap = 5/><char>购买价格:" + Money(1, 100) + L"</char><br Gap = 0/>"},
  };
  for (const Case& c : cases) {
    sword->m_byBind = c.bind;
    m_Tip.m_dwShowPrice = 900;
    const std::vector<std::wstring> pieces = Describe(sword.get(), kSword, c.mode, c.dialog);
    ASSERT_EQ(pieces.size(), 3u) << c.what;
    EXPECT_EQ(pieces[0], basePiece) << c.what;
    EXPECT_EQ(pieces[1], plusPiece) << c.what;
    EXPECT_EQ(pieces[2], kOpen + suit + reclaim + c.price + kClose) << c.what;
  }

  // The type without an instance: the table's minimum, the must-appear plus attribute only,
  // no reclaim level lit.
  sword->m_byBind = 0;
  std::vector<std::wstring> pieces = Describe(nullptr, kSword, 9);
  EXPECT_EQ(pieces[0], kOpen + L"<br Gap = 5/><char Color = ffceba8c>攻击10-30</char><br Gap = 0/><br Gap = 0/><br Gap = 5/></div></Root>");
  EXPECT_EQ(pieces[1], kOpen + green + L"提高攻击10</char><br Gap = 0/></div></Root>");
  EXPECT_NE(pieces[2].find(L"<char Color = ffaaaaaa>[+4]   提高命中5"), std::wstring::npos);

  // A defence piece of quality 0 whose first reclaim value is 0: no unlock block, the life
  // bonus, "不可改造"; a time-limited instance shows its time left, an expired one 已过期.
  std::unique_ptr<CVLMClient_ItemEquip> hat(Make<CVLMClient_ItemEquip>(kHat));
  hat->m_wBaseAttr[2] = 8;
  hat->m_wBaseAttr[4] = 250;
  hat->m_dwTime = 7200;
  pieces = Describe(hat.get(), kHat, 9);
  EXPECT_EQ(pieces[0], kOpen + L"<br Gap = 5/><br Gap = 0/><char Color = ffceba8c>物防+8</char><br Gap = 0/><br Gap = 5/></div></Root>");
  const std::wstring hatRest = L"<char Color = ff00ff00>生命上限+2.5%</char><br Gap = 5/><br Gap = 5/><char>出售单价:" +
                               Money(1, 40) + L"</char><br Gap = 0/><br Gap = 5/><char>不可改造</char><br Gap = 0/>";
  EXPECT_EQ(pieces[2].substr(0, kOpen.size() + hatRest.size()), kOpen + hatRest);
  EXPECT_NE(pieces[2].find(L"<br Gap = 5/><char>剩余时间:" + CVLMClient_Util::FormatTimeLeft(7200, 1).substr(0, 2)),
            std::wstring::npos);
  hat->m_llCreateTime -= 8000;
  EXPECT_EQ(Describe(hat.get(), kHat, 9)[2], kOpen + hatRest + L"<br Gap = 5/><char Color = ffff0000>剩余时间:已过期</char>" + kClose);
  // Quality above 0 and reclaim level 0: "未改造".
  Row(kHat)->m_dwColor = 2;
  hat->m_dwTime = CVLMClient_Item::msc_dwNoTime;
  EXPECT_NE(Describe(hat.get(), kHat, 9)[2].find(L"<br Gap = 5/><char>未改造</char><br Gap = 0/>" + kClose), std::wstring::npos);

  // A fashion-like piece of durability 9999: its description and text 7100 in the plus
  // piece, no remodel line, and without a life time "永久".
  std::unique_ptr<CVLMClient_ItemEquip> mask(Make<CVLMClient_ItemEquip>(kMask));
  pieces = Describe(mask.get(), kMask, 9);
  const CVLMClient_Table_ShowInfo* permanent = g_Global.m_TableShowInfoMgr.Query(7100);
  std::wstring plus = kOpen + L"<char Color = ffffba10>" + Desc() + L"</char><br Gap = 5/>";
  if (permanent != nullptr && permanent->m_wstrText != L".")
    plus += green + vlm_markup::MarkupText(permanent->m_wstrText) + L"</char><br Gap = 5/>";
  EXPECT_EQ(pieces[1], plus + L"</div></Root>");
  EXPECT_EQ(pieces[2], kOpen + L"<br Gap = 5/><char>出售单价:" + Money(1, 40) + L"</char><br Gap = 0/>" +
                           L"<br Gap = 5/><char>剩余时间:永久</char>" + kClose);
}

TEST_F(ItemTipDescription, SoulsAndUnknownSortsGetAWholeDocument) {
  std::unique_ptr<CVLMClient_ItemEquipHun> soul(Make<CVLMClient_ItemEquipHun>(kSoul));
  soul->m_dwTime = CVLMClient_Item::msc_dwNoTime;
  std::vector<std::wstring> pieces = Describe(soul.get(), kSoul, 9);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], kOpen + kClose);
  soul->m_dwTime = 0;  // expired at once
  EXPECT_EQ(Describe(soul.get(), kSoul, 9)[0], kOpen + L"<br Gap = 5/><char Color = ffff0000>剩余时间:已过期</char>" + kClose);
  // No item row: nothing.
  EXPECT_TRUE(Describe(nullptr, 309999, 9).empty());
}

TEST_F(ItemTipDescription, PlusAttributeTextsWithGameMasterPercentBonusAndPreview) {
  std::unique_ptr<CVLMClient_ItemEquip> sword(Make<CVLMClient_ItemEquip>(kSword));
  sword->m_wPlusAttr[0] = 60;
  sword->m_wPlusAttr[13] = 1;
  sword->m_wPlusAttrReclaim[13] = 2;
  sword->m_byReclaimLevel = 3;
  const std::wstring star =
      L"</char><control Type = smiles DestWidth = 14 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" ID = 100 SFrame = 0 "
      L"IFS = 0.1 EFrame = 1/><char Color = ff00ff00>(+0)";
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 0, false), L"提高攻击60");
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 13, false), L"提高暴击1</char><char Color = ff00ff00>(+2)");
  // The preview's next-level bonuses start at 0 (the rule sets none of them).
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 13, true), L"提高暴击1</char><char Color = ff00ff00>(+2)" + star);
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 5, true), L"");
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 14, false), L"");
  EXPECT_EQ(GetPlusAttrText(nullptr, kSword, 0, false), L"提高攻击10");  // must appear: its minimum
  EXPECT_EQ(GetPlusAttrText(nullptr, kSword, 13, false), L"");           // may not appear
  // The game master's view: the share of the table range, truncated; only with a GM account.
  CVLMClient_GUI_EquipTip::ms_bGMShowID = true;
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 0, false), L"提高攻击60");
  g_Global.m_nGMLevel = 3;
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 0, false), L"提高攻击60[50%]");
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 13, false), L"提高暴击1[0%]</char><char Color = ff00ff00>(+2)");
  Row(kSword)->m_PlusAttr[0].wMax = 10;  // a range of 0
  EXPECT_EQ(GetPlusAttrText(sword.get(), kSword, 0, false), L"提高攻击60[0%]");
}

TEST_F(ItemTipDescription, StarRowsAndTheGameMasterColumn) {
  auto image = [](int id, int left) {
    return L"<control Type = image ID = " + std::to_wstring(id) + L" Left = " + std::to_wstring(left) + L" Right = " +
           std::to_wstring(left + 12) +
           L" Top = 0 Bottom = 12 DestWidth = 13 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" HV = 0/>";
  };
  std::unique_ptr<CVLMClient_ItemEquip> sword(Make<CVLMClient_ItemEquip>(kSword));
  m_Tip.SetItem(sword.get(), kSword, 9, false);
  // 110 of 110: a complete row, its flag set, no sparkles.
  EXPECT_EQ(m_Tip.BuildStarRow(0, 110, 30), image(30, 28) + image(31, 28) + image(32, 28) + image(33, 28) + image(34, 28));
  EXPECT_EQ(m_Tip.m_bFullStar[0], 1);
  EXPECT_TRUE(m_Tip.m_vecSparkle.empty());
  // 50 of 110: 6 units, two full stars queued for a sparkle, then empty ones.
  EXPECT_EQ(m_Tip.BuildStarRow(0, 50, 40), image(40, 28) + image(41, 28) + image(42, 54) + image(43, 54) + image(44, 54));
  EXPECT_EQ(m_Tip.m_vecSparkle, (std::vector<BYTE>{40, 41}));
  EXPECT_EQ(m_Tip.m_bFullStar[1], 0);
  // Below one fifteenth: still half a star. 2 units: one full star, not queued.
  EXPECT_EQ(m_Tip.BuildStarRow(0, 1, 50), image(50, 41) + image(51, 54) + image(52, 54) + image(53, 54) + image(54, 54));
  EXPECT_EQ(m_Tip.BuildStarRow(0, 15, 60), image(60, 28) + image(61, 54) + image(62, 54) + image(63, 54) + image(64, 54));
  EXPECT_EQ(m_Tip.m_vecSparkle.size(), 2u);
  // A row whose maximum is 0 builds no row; not a star of a row past the third sets a flag.
  Row(kSword)->m_PlusAttr[1].wMax = 0;
  EXPECT_EQ(m_Tip.BuildStarRow(1, 50, 30), L"");
  m_Tip.BuildStarRow(0, 500, 60);
  EXPECT_EQ(m_Tip.m_bFullStar[2], 0);
  // Other sorts: no row.
  m_Tip.SetItem(nullptr, kPotion, 9, false);
  EXPECT_EQ(m_Tip.BuildStarRow(0, 50, 30), L"");
  // Sparkles: at most 12 play, then the queue is empty.
  m_Tip.m_vecSparkle.assign(20, 30);
  m_Tip.PlayStarEffects(nullptr, nullptr, m_Tip.m_DescStarEffect, 0, 0);
  EXPECT_TRUE(m_Tip.m_vecSparkle.empty());

  // The column: only for a game-master account with the switch on.
  sword->m_wPlusAttr[0] = 110;
  sword->m_wPlusAttr[13] = 16;
  CVLMClient_GUI_EquipTip::ms_bGMShowID = true;
  Describe(sword.get(), kSword, 9);
  EXPECT_EQ(m_Tip.m_strStarColumn, L"");
  g_Global.m_nGMLevel = 3;
  Describe(sword.get(), kSword, 9);
  EXPECT_EQ(m_Tip.m_strStarColumn, L"<Root><div Algin = Right Stroke = ff221f0d><br Gap = 0/>" + image(30, 28) + image(31, 28) +
                                       image(32, 28) + image(33, 28) + image(34, 28) + L"<br Gap = 0/>" + image(40, 28) +
                                       image(41, 28) + image(42, 41) + image(43, 54) + image(44, 54) + L"<br Gap = 0/></div></Root>");
  EXPECT_EQ(m_Tip.m_bFullStar[0], 1);
}

BYTE SealRow(BYTE pos) { return pos == 11 ? 0 : 255; }
std::wstring SealName(WORD id) { return L"<char>封灵" + std::to_wstring(id) + L"</char>"; }
std::wstring SealAttr(BYTE kind, WORD value, WORD) {
  return L"<char>" + std::to_wstring(kind) + L"+" + std::to_wstring(value) + L"</char>";
}

// Seals of a piece worn by a watched player: three entries fill the first container with
// two texts and the second with one; a position without a row has none.
TEST_F(ItemTipDescription, SpiritSealsOfAWornPiece) {
  CVLMClient_GUI_EquipTip::ms_pfnSealRow = SealRow;
  CVLMClient_GUI_EquipTip::ms_pfnSealName = SealName;
  CVLMClient_GUI_EquipTip::ms_pfnSealAttr = SealAttr;
  CVLMClient_ItemEquip* sword = New<CVLMClient_ItemEquip>(kSword);
  sword->m_dwPlace = 8;
  sword->m_byPlaceKind = 11;
  CVLMClient_WatchSoul::CSoul& soul = m_pHero->m_WatchSoul.m_Souls[0];
  soul.m_pItems[11] = sword;  // owned by the watched soul
  auto seal = [&](int k, WORD id, std::vector<std::pair<BYTE, WORD>> attrs) {
    BYTE* e = soul.m_bySpirits[k];
    e[0] = static_cast<BYTE>(id), e[1] = static_cast<BYTE>(id >> 8);
    for (size_t i = 0; i < attrs.size(); ++i) {
      e[2 + i] = attrs[i].first;
      e[6 + 2 * i] = static_cast<BYTE>(attrs[i].second), e[7 + 2 * i] = static_cast<BYTE>(attrs[i].second >> 8);
    }
  };
  seal(0, 7, {{1, 30}, {2, 0}, {3, 9}});  // the value 0 ends its attributes
  seal(2, 300, {{4, 5}});
  seal(5, 9, {});
  const std::vector<std::wstring> pieces = Describe(sword, kSword, 7);
  EXPECT_NE(pieces[2].find(L"<br Gap = 5/><char Color = 0xffffff00>附魂属性</char><br Gap = 0/>"
                           L"<control Type = container DestWidth = 215 DestHeight = 74 ID = 1000/><br Gap = 3/>"
                           L"<control Type = container DestWidth = 215 DestHeight = 74 ID = 1001/><br Gap = 5/>"),
            std::wstring::npos);
  const std::wstring open = L"<Root><div Algin = Left Stroke = ff1c1c1c>";
  EXPECT_EQ(m_Tip.m_vecSealTexts,
            (std::vector<std::wstring>{open + L"<char>封灵7</char><br Gap = 1/><char>1+30</char><br Gap = 0/></div></Root>",
                                       open + L"<char>封灵300</char><br Gap = 1/><char>4+5</char><br Gap = 0/></div></Root>",
                                       open + L"<char>封灵9</char><br Gap = 1/></div></Root>"}));
  // Another position: no row, no seal lines.
  sword->m_byPlaceKind = 6;
  EXPECT_EQ(Describe(sword, kSword, 7)[2].find(L"附魂属性"), std::wstring::npos);
  EXPECT_TRUE(m_Tip.m_vecSealTexts.empty());
}

// A dialog that records the presses that reach it.
class Recorder : public CRXGUI_Dialog {
public:
  int OnLButtonDown(DWORD keys, long position) override {
    ++m_nPresses;
    return CRXGUI_Dialog::OnLButtonDown(keys, position);
  }
  int OnRButtonDown(DWORD keys, long position) override {
    ++m_nPresses;
    return CRXGUI_Dialog::OnRButtonDown(keys, position);
  }
  int m_nPresses = 0;
};

// The tips stand on the top layer over the world and the windows: a tip never takes a press
// (the window below it gets it), and a tip shown beside a window's control hides as soon as
// that window hides or leaves the chain.
TEST_F(ItemTipDescription, ATipNeverTakesAClickAndHidesWithItsAnchorsWindow) {
  CRXGUI_Chain chain;
  auto* below = RX_NEW(Recorder, 1);
  below->Create("", 200, 0);
  below->Show(1);
  CRXGUI_Cooking* slot = CRXGUI_Cooking::NewCooking();
  slot->Create(1, 0);
  below->Push(1, slot);
  chain.Push(below, CRXGUI_Chain::LAYER_MIDDLE);
  auto* tip = RX_NEW(CVLMClient_GUI_EquipTip, 1);
  tip->Create("", 2600, 0);
  tip->SetID(2600);
  chain.Push(tip, CRXGUI_Chain::LAYER_TOP);
  CVLMClient_GUI_EquipTipHelper helper;
  const int pos[2] = {0, 0};
  helper.ShowItemTip(tip, nullptr, nullptr, pos, slot, kPotion, nullptr, 9, false, 5);
  ASSERT_EQ(tip->m_bShow, 1);
  tip->CRXGUI_Dialog::SetPos(0, 0);
  // Both stand at (0, 0): the press goes through the tip to the window below.
  EXPECT_EQ(tip->OnLButtonDown(0, 0), 0);
  EXPECT_EQ(tip->OnRButtonDown(0, 0), 0);
  EXPECT_EQ(tip->OnLButtonDBClick(0, 0), 0);
  EXPECT_EQ(tip->OnMouseMove(0, 0), 0);
  chain.OnLButtonDown(0, 0);
  chain.OnRButtonDown(0, 0);
  EXPECT_EQ(below->m_nPresses, 2);
  // The tip's window stays; the window it stands beside hides: the tip goes with it.
  tip->Draw(0.0, 0, nullptr);
  EXPECT_EQ(tip->m_bShow, 1);
  below->Show(0);
  tip->Draw(0.0, 0, nullptr);
  EXPECT_EQ(tip->m_bShow, 0);
  // Shown again, then the window leaves the chain.
  below->Show(1);
  helper.ShowItemTip(tip, nullptr, nullptr, pos, slot, kPotion, nullptr, 9, false, 5);
  ASSERT_EQ(tip->m_bShow, 1);
  chain.Pop(200);
  tip->Draw(0.0, 0, nullptr);
  EXPECT_EQ(tip->m_bShow, 0);
  RX_DELETE(below);
  // A tip of a window in no chain stays until hidden.
  helper.ShowItemTip(tip, nullptr, nullptr, pos, tip, kPotion, nullptr, 9, false, 5);
  tip->Draw(0.0, 0, nullptr);
  EXPECT_EQ(tip->m_bShow, 1);
  chain.Release();
}

// The chain gives the comparison tips their ids after the script built and hid them as the
// main tip: shown, each tip shows the background of its own id and hides the other.
TEST_F(ItemTipDescription, EachTipShowsTheBackgroundOfItsId) {
  CVLMClient_GUI_EquipTip tip;
  for (WORD id : {0, 7}) {
    CRXGUI_Cooking* back = CRXGUI_Cooking::NewCooking();
    back->Create(id, 0);
    tip.Push(id, back);
  }
  tip.SetID(2600);
  tip.Show(0);
  tip.SetID(2610);
  tip.Show(1);
  EXPECT_EQ(tip.Query(7)->m_bShow, 1);
  EXPECT_EQ(tip.Query(0)->m_bShow, 0);
  tip.SetID(2600);
  tip.Show(1);
  EXPECT_EQ(tip.Query(0)->m_bShow, 1);
  EXPECT_EQ(tip.Query(7)->m_bShow, 0);
}

}  // namespace itemtip_desc_test
