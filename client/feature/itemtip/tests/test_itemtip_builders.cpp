// The item tip builders: the title, requirement and price markup for a table of items
// (each sort, bound and unbound, grades, reclaim and mount levels, souls, comparison and
// preview modes) checked line by line, names from the table escaped, the sort names, the
// shown reclaim levels and the pill lines.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

using namespace actor_player_test;

namespace {

// The leading digits of a type id carry meaning here. GetSortName gets nothing but the id and
// tells 301 from 501 and 601. The three fashion rows below differ only in id and name, yet their
// tips show male for 542, female for 543 and any sex for 541. Changing an id therefore changes the
// expected lines too.
constexpr DWORD kPotion = 301001;
constexpr DWORD kLockedPotion = 301002;  // neither sold to an NPC
constexpr DWORD kBoundPotion = 301003;   // nor traded (this one)
constexpr DWORD kHat = 501001;           // class 0, level 30, durability 50
constexpr DWORD kSword = 521001;         // class 2, named with markup characters
constexpr DWORD kDress = 542001;         // fashion, male
constexpr DWORD kSkirt = 543001;         // fashion, female
constexpr DWORD kCommon = 541001;        // fashion, any sex
constexpr DWORD kHorse = 701001;
constexpr DWORD kSoul = 801001;
constexpr DWORD kPill = 601011;

// Begins with a space because it is spliced in between two attributes of a char tag. The tests
// compare whole strings, so spacing and attribute order count.
const std::wstring kStroke = L" Stroke = ff221f0d";

// Fixture that writes a small set of item tables, loads them into the process-wide managers and
// installs a hero of its own in g_Global. Those are shared with the other tests of the program, so
// whatever SetUp or a test body changes there has to be put back in TearDown.
class ItemTipBuilders : public PlayerTest {
protected:
  // The order matters: the files are written first, then the manager is emptied and loaded from
  // them, and only then are loaded rows adjusted in memory. A failed ASSERT leaves SetUp and the
  // test body is not run.
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles files = tzt::ItemFiles::Empty();
    // Class and level: columns 6 and 7 of equipment, 5 and 6 of the other kinds (which
    // have their permission flags from column 7 on).
    auto level = [](tzt::TableRow row, int lv, int cls) {
      // The hat (class 0, level 30) gets 0 in column 6 and 30 in column 7, while the potion (level
      // 10) gets 255 in column 5 and 10 in column 6. Rows given 255 as class are those whose tips
      // are expected to have no class line.
      const size_t at = row.size() == tzt::kEquipColumns ? 6 : 5;
      row[at] = N(cls);
      row[at + 1] = N(lv);
      return row;
    };
    files.expend.Row(level(tzt::ExpendRow(kPotion, L"回春药"), 10, 255));
    tzt::TableRow locked = tzt::ExpendRow(kLockedPotion, L"封印药");
    // A zero in column 8 makes the tip say that the item cannot be sold and drops the price. The
    // zero in column 9 of the next potion replaces the bound line with the not tradable one but
    // leaves the sale price in place.
    locked[8] = L"0";
    files.expend.Row(locked);
    tzt::TableRow untradable = tzt::ExpendRow(kBoundPotion, L"秘药");
    untradable[9] = L"0";
    files.expend.Row(untradable);
    tzt::TableRow hat = level(tzt::EquipRow(kHat, L"青铜盔"), 30, 0);
    // Overrides the durability that the row helper fills in; the sword keeps the helper's value,
    // which is why its tip reads 100/100 and the hat's 50/50.
    hat[tzt::EquipCol::kNaiJiuMax] = L"50";
    files.equip.Row(hat);
    files.equip.Row(level(tzt::EquipRow(kSword, L"<剑>&\"刃\""), 1, 2));
    files.equip.Row(level(tzt::EquipRow(kDress, L"长袍"), 1, 255));
    files.equip.Row(level(tzt::EquipRow(kSkirt, L"罗裙"), 1, 255));
    files.equip.Row(level(tzt::EquipRow(kCommon, L"斗篷"), 1, 255));
    files.zuoqi.Row(level(tzt::ZuoQiRow(kHorse, L"白马"), 20, 255));
    files.zhihun.Row(tzt::ZhiHunRow(kSoul, L"魂"));
    files.cailiao.Row(tzt::CaiLiaoRow(kPill, L"力丹"));
    ASSERT_TRUE(files.Write("table"));
    // Rows loaded earlier are dropped first, so that the queries below find the rows just written.
    CVLMCommon::m_TableItemMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    auto* horse = dynamic_cast<CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(kHorse));
    ASSERT_NE(horse, nullptr);
    // Set on the loaded row. The speed line shows whole percents cut off, not rounded: 0.257 has
    // to read 25%, where rounding would give 26%.
    horse->m_Levels[0].fChance2 = 0.257f;

    tzt::TableText dan = tzt::AttrDanTable();
    // One inner list per class, in class order, with the bonus of pill 1, 2, 3 and so on inside
    // it. Class 0 thus gets 5, 6 and 7, and the second pill of the fourth class gives 11.
    dan.Row(tzt::AttrDanRow(kPill, 0, 1, {{5, 6, 7}, {8}, {9}, {10, 11}}));
    ASSERT_TRUE(tzt::WriteTable(tzt::AttrDanPath("table"), dan));
    CVLMCommon::m_AddAttrMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_AddAttrMgr.Init());

    m_pHero.reset(new CVLMClient_Hero);
    // The requirement colours depend on this hero: the class 0 hat and the male dress are met,
    // while the class 2 sword and the female skirt come out red.
    m_pHero->Create(kPlayerType, 77);  // class 0, male
    m_pHero->SetLevel(20);
    // A borrowed pointer through which the tip code reaches the hero; the fixture's unique_ptr
    // stays the owner.
    g_Global.m_pHero = m_pHero.get();
    m_nOldGM = g_Global.m_nGMLevel;
    g_Global.m_nGMLevel = 0;
    CVLMClient_GUI_EquipTip::ms_bGMShowID = false;
  }
  // Undoes the global changes. The shop hooks have to go back to null, or a later shop-mode tip
  // would still be bound and priced by the stubs of the bind and price test.
  void TearDown() override {
    CVLMClient_GUI_EquipTip::ms_pfnShopBind = nullptr;
    CVLMClient_GUI_EquipTip::ms_pfnShopCurrency = nullptr;
    CVLMClient_GUI_EquipTip::ms_bGMShowID = false;
    g_Global.m_nGMLevel = m_nOldGM;
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::m_AddAttrMgr.Quit();
    // The hero's models go back through the fixture's object hooks.
    g_Global.m_pHero = nullptr;
    // Freed only after the global pointer is cleared, so that g_Global is not left pointing at a
    // dead hero, and before the base TearDown, while the object hooks are still in place.
    m_pHero.reset();
    PlayerTest::TearDown();
  }

  // Builds a loose item that belongs to the caller and sits in no bag. Its table row is borrowed
  // from the manager, so the item must be gone before TearDown empties the tables; the tests keep
  // their items in local variables for that. The fixed id 4242 is the one that the game master's
  // line prints.
  template <class T>
  std::unique_ptr<T> Make(DWORD dwTypeID, BYTE byBind = 0) {
    std::unique_ptr<T> item(new T);
    item->m_dwTypeID = dwTypeID;
    item->m_dwID = 4242;
    item->m_byBind = byBind;
    item->m_pTableItem = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
    return item;
  }

  // Font and size are asked from the client rather than written out, so the expected strings
  // follow whatever the GUI is set to.
  static std::wstring Font() { return CVLMClient_GUI_EquipTip::TipFont(); }
  static std::wstring Size() { return N(g_Global.m_GUI_Mgr.GetClientFontSize(VN_TIPTOPTEXT)); }
  // The wrapped name of a title.
  static std::wstring Name(const std::wstring& color, const std::wstring& name) {
    return L"<char Color = " + color + L" Font = " + Font() + L" Size = " + Size() + L">" + name + L"</char>";
  }
  // The form of everything added around the name, such as the level or the comparison heading. It
  // differs from Name only by the stroke, which stands between colour and font.
  static std::wstring Stroked(const std::wstring& color, const std::wstring& body) {
    return L"<char Color = " + color + kStroke + L" Font = " + Font() + L" Size = " + Size() + L">" + body + L"</char>";
  }
  // The id given here is also the number under which the star is expected in m_vecSparkle, which
  // ties the drawn star to its effect.
  static std::wstring Star(int id) {
    return L"<control Type = image ID = " + N(id) +
           L" Left = 28 Right = 40 Top = 0 Bottom = 12 DestWidth = 13 DestHeight = 13 Path = "
           L"\"gui/image/星-方向拼版副本.tga\" HV = 0/>";
  }
  static std::wstring Title(const std::wstring& body) {
    return L"<Root><div Algin = Center Stroke = ff221f0d>" + body + L"</div></Root>";
  }
  static std::wstring Req(const std::wstring& body) {
    return L"<Root><div Algin = Left Stroke = ff221f0d>" + body + L"</div></Root>";
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  int m_nOldGM = 0;
  CVLMClient_GUI_EquipTip m_Tip;
};

const std::wstring kAnimated =
    L"<control Type = smiles DestWidth = 14 DestHeight = 13 Path = \"gui/image/星-方向拼版副本.tga\" ID = 100 SFrame = 0 "
    L"IFS = 0.1 EFrame = 1 OffsetX = 2/>";

// The stored level splits into a shown level and stars. Up to 12 it is shown as it is; 13 to 15
// show 12 with one to three stars, 16 to 19 show 13 with none to three, and 20 shows 14. Level 15
// therefore gives (+12) and 15 - 12 = 3 stars.
TEST_F(ItemTipBuilders, TitlesOfEquipmentByReclaimLevelModeAndComparison) {
  const std::wstring white = L"ffffffff";
  const std::wstring hatColor = GetItemNameColor(kHat);
  struct Case {
    BYTE level;
    int mode;
    bool compare;
    std::wstring tail;  // after the name
    // Ids of the stars queued for an effect, in drawing order. One tip serves all the cases, so an
    // empty list after a starred case also proves that the queue does not carry over from the
    // title before.
    std::vector<BYTE> sparkles;
  };
  // In a preview the star ids run on from the current level into the next one. Level 13 shows 12
  // with star 0, and the next level, 14, shows 12 with stars 1 and 2, so no id occurs twice in one
  // title.
  const std::vector<Case> cases = {
      {0, 9, false, L"", {}},
      {7, 9, false, Stroked(hatColor, L"(+7)"), {}},
      {13, 9, false, Stroked(hatColor, L"(+12)") + Star(0), {0}},
      {15, 3, false, Stroked(hatColor, L"(+12)") + Star(0) + Star(1) + Star(2), {0, 1, 2}},
      {16, 9, false, Stroked(hatColor, L"(+13)"), {}},
      {19, 9, false, Stroked(hatColor, L"(+13)") + Star(0) + Star(1) + Star(2), {0, 1, 2}},
      {20, 9, false, Stroked(hatColor, L"(+14)"), {}},
      // A level from the wire beyond 20 reads as 20.
      {250, 9, false, Stroked(hatColor, L"(+14)"), {}},
      // Previews: the current and the next level on a new line, joined by the animated star.
      {12, 11, false, L"<br Gap = 0 />" + Stroked(hatColor, L"+12") + kAnimated + Stroked(hatColor, L"12") + Star(0), {0}},
      {13, 11, false,
       L"<br Gap = 0 />" + Stroked(hatColor, L"+12") + Star(0) + kAnimated + Stroked(hatColor, L"12") + Star(1) + Star(2),
       {0, 1, 2}},
      {19, 11, false,
       L"<br Gap = 0 />" + Stroked(hatColor, L"+13") + Star(0) + Star(1) + Star(2) + kAnimated + Stroked(hatColor, L"14"),
       {0, 1, 2}},
      // No preview at the top level, nor in a comparison tip.
      {20, 11, false, Stroked(hatColor, L"(+14)"), {}},
      {5, 11, true, Stroked(hatColor, L"(+5)"), {}},
  };
  for (const Case& c : cases) {
    auto hat = Make<CVLMClient_ItemEquip>(kHat);
    hat->m_byReclaimLevel = c.level;
    m_Tip.SetItem(hat.get(), kHat, c.mode, c.compare);
    // The heading of a comparison tip goes inside the centred block and before the name, closed by
    // a line break of its own.
    const std::wstring head = c.compare ? Stroked(hatColor, L"当前装备") + L"<br Gap = 0/>" : L"";
    EXPECT_EQ(m_Tip.TitleMarkup(5), Title(head + Name(hatColor, L"青铜盔") + c.tail)) << int(c.level) << " " << c.mode;
    // Has to follow the TitleMarkup call above, since building the title is what queues the
    // sparkles.
    EXPECT_EQ(m_Tip.m_vecSparkle, c.sparkles) << int(c.level) << " " << c.mode;
  }
  (void)white;
}

// The title names the scripts' font, which the GUI root keeps in its narrow form.
TEST_F(ItemTipBuilders, TheTitleNamesTheScriptsFont) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const std::wstring oldW = gui.m_strFontW;
  const std::string old = gui.m_strFont;
  // With the wide name empty, TipFont has to produce the font from the narrow one. Both strings
  // belong to the global GUI manager, so the old values are kept for the end of the test.
  gui.m_strFontW.clear();
  gui.m_strFont = "simsun";
  EXPECT_EQ(CVLMClient_GUI_EquipTip::TipFont(), L"simsun");
  m_Tip.SetItem(nullptr, kPotion, 9, false);
  EXPECT_NE(m_Tip.TitleMarkup(5).find(L" Font = simsun Size = "), std::wstring::npos);
  // The checks above are EXPECTs, which carry on after a failure, so the fonts are restored in
  // that case as well.
  gui.m_strFontW = oldW;
  gui.m_strFont = old;
}

TEST_F(ItemTipBuilders, TitlesOfTypesSoulsMountsAndEscapedNames) {
  const std::wstring hatColor = GetItemNameColor(kHat);
  // A type without an instance: the caller's grade, or none for 5.
  const std::vector<std::pair<BYTE, std::wstring>> grades = {
      {1, L"<char Color = ff00ff00>优良·</char>"}, {2, L"<char Color = ff377abe>卓越·</char>"},
      {3, L"<char Color = ffc66def>无双·</char>"}, {4, L"<char Color = ffff9600>传奇·</char>"},
      {5, L""},                                    {0, L""}};
  // Without an instance the grade can come only from the argument of TitleMarkup. Grades 1 to 4
  // put a coloured prefix before the name, while 0 and 5 put none.
  for (const auto& g : grades) {
    m_Tip.SetItem(nullptr, kHat, 0, false);
    EXPECT_EQ(m_Tip.TitleMarkup(g.first), Title(g.second + Name(hatColor, L"青铜盔"))) << int(g.first);
    EXPECT_EQ(GetTypeLevelTextByLevel(g.first), g.first == 5 ? L"" : g.second);
  }
  // An ungraded instance has no prefix, with or without the dot.
  auto hat = Make<CVLMClient_ItemEquip>(kHat);
  EXPECT_EQ(GetEquipTypeLevelText(hat.get(), true), L"");
  EXPECT_EQ(GetEquipTypeLevelText(nullptr, false), L"");

  // Table names enter the markup escaped.
  m_Tip.SetItem(nullptr, kSword, 9, false);
  // The name holds all four characters that would otherwise be read as markup: the angle brackets,
  // the ampersand and the quote. Left unescaped, the bracketed part would be taken for a tag.
  EXPECT_EQ(m_Tip.TitleMarkup(5), Title(Name(GetItemNameColor(kSword), L"&lt;剑&gt;&amp;&quot;刃&quot;")));

  // A soul is named after its source equipment.
  auto soul = Make<CVLMClient_ItemEquipHun>(kSoul);
  // The first value of a soul is the type id of the equipment it came from. Only the name is taken
  // from that row; the title keeps the colour of the soul's own type. An id without a row leaves
  // the bare suffix.
  soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] = kHat;
  EXPECT_EQ(soul->GetName(), L"青铜盔之魂");
  m_Tip.SetItem(soul.get(), kSoul, 9, false);
  EXPECT_EQ(m_Tip.TitleMarkup(5), Title(Name(GetItemNameColor(kSoul), L"青铜盔之魂")));
  soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] = 599999;  // no such row
  EXPECT_EQ(soul->GetName(), L"之魂");

  // Mounts: the level, or in a preview the level and the next one.
  const std::wstring white = GetItemNameColor(kHorse);
  struct Mount {
    BYTE level;
    int mode;
    std::wstring tail;
  };
  // A mount's preview shares one pair of brackets between both levels and starts no new line,
  // unlike that of equipment. Level 0 is silent in a plain tip but shown as +0 in a preview, and
  // level 5 has no next level, so its preview falls back to the plain form.
  for (const Mount& m : std::vector<Mount>{{0, 9, L""},
                                           {3, 9, Stroked(white, L"(+3)")},
                                           {3, 13, Stroked(white, L"(+3") + kAnimated + Stroked(white, L"4)")},
                                           {0, 13, Stroked(white, L"(+0") + kAnimated + Stroked(white, L"1)")},
                                           {5, 13, Stroked(white, L"(+5)")}}) {
    auto horse = Make<CVLMClient_ItemZuoQi>(kHorse);
    horse->m_byQiangHuaLevel = m.level;
    m_Tip.SetItem(horse.get(), kHorse, m.mode, false);
    EXPECT_EQ(m_Tip.TitleMarkup(5), Title(Name(white, L"白马") + m.tail)) << int(m.level) << " " << m.mode;
  }
  // No item row: nothing.
  m_Tip.SetItem(nullptr, 309999, 9, false);
  // Without a row both builders return an empty string, not an empty document. That differs from a
  // soul type without an instance, whose requirements are an empty but complete block.
  EXPECT_EQ(m_Tip.TitleMarkup(5), L"");
  EXPECT_EQ(m_Tip.RequirementsMarkup(), L"");
}

TEST_F(ItemTipBuilders, RequirementLinesBySortLevelClassSexAndDurability) {
  const std::wstring n = L"<br Gap = 0/>";
  const std::wstring ok = L"<char Color = ffceba8c>";
  struct Case {
    const char* what;
    DWORD type;
    int heroLevel;
    // Stored in hundredths and shown rounded up: 1201 reads 13 of 50, so an item with a little
    // wear left does not look finished, and only 0 reads 0 and turns red. A type without an
    // instance shows full durability.
    int durability;  // -1: no instance
    std::wstring body;
  };
  // Two spellings of red are expected: potions and mounts write it with a 0x prefix, equipment
  // without. The fashion pieces have a sex line in place of class and durability, even at
  // durability 0, and only the word for the sex changes colour, not its label.
  const std::vector<Case> cases = {
      {"potion met", kPotion, 20, -1, ok + L" 等级:10</char>" + n},
      {"potion unmet", kPotion, 5, -1, L"<char Color = 0xffff0000> 等级:10</char>" + n},
      {"hat type", kHat, 30, -1, ok + L" 等级:30</char>" + n + ok + L" 职业:琼华</char>" + n + ok + L" 耐久:50/50</char>" + n},
      {"hat worn out", kHat, 29, 0,
       L"<char Color = ffff0000> 等级:30</char>" + n + ok + L" 职业:琼华</char>" + n + L"<char Color = ffff0000> 耐久:0/50</char>" +
           n},
      {"hat used", kHat, 30, 1201, ok + L" 等级:30</char>" + n + ok + L" 职业:琼华</char>" + n + ok + L" 耐久:13/50</char>" + n},
      {"other class", kSword, 30, -1,
       ok + L" 等级:1</char>" + n + L"<char Color = ffff0000> 职业:暗影</char>" + n + ok + L" 耐久:100/100</char>" + n},
      {"male dress", kDress, 30, 0, ok + L" 等级:1</char>" + n + ok + L" 性别:</char>" + ok + L"男</char>" + n},
      {"female skirt", kSkirt, 30, 0, ok + L" 等级:1</char>" + n + ok + L" 性别:</char><char Color = ffff0000>女</char>" + n},
      {"any sex", kCommon, 30, 0, ok + L" 等级:1</char>" + n + ok + L" 性别:通用</char>" + n},
      {"horse", kHorse, 5, -1, L"<char Color = 0xffff0000> 等级:20</char>" + n + ok + L" 提高移动速度25%</char>" + n},
      {"soul without instance", kSoul, 5, -1, L""},
      {"pill (level 1)", kPill, 5, -1, ok + L" 等级:1</char>" + n},
  };
  for (const Case& c : cases) {
    m_pHero->SetLevel(static_cast<WORD>(c.heroLevel));
    // Declared outside the condition so that the item outlives the markup call. For -1 it stays
    // null and the tip works from the type alone.
    std::unique_ptr<CVLMClient_ItemEquip> equip;
    if (c.durability >= 0) {
      equip = Make<CVLMClient_ItemEquip>(c.type);
      equip->m_dwNaiJiu = static_cast<uint32_t>(c.durability);
    }
    m_Tip.SetItem(equip.get(), c.type, 9, false);
    EXPECT_EQ(m_Tip.RequirementsMarkup(), Req(c.body)) << c.what;
  }
  // A soul reads the source equipment's row, with the red forms of mounts.
  m_pHero->SetLevel(5);
  auto soul = Make<CVLMClient_ItemEquipHun>(kSoul);
  // Level 1 and class 2 now come from the sword's row. The hero's level 5 is enough, his class 0
  // is not, and no durability line follows.
  soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] = kSword;
  m_Tip.SetItem(soul.get(), kSoul, 9, false);
  EXPECT_EQ(m_Tip.RequirementsMarkup(), Req(ok + L" 等级:1</char>" + n + L"<char Color = 0xffff0000> 职业:暗影</char>" + n));
}

TEST_F(ItemTipBuilders, GameMasterIdLineNeedsAGameMasterAccountAndTheSwitch) {
  auto potion = Make<CVLMClient_Expend>(kPotion);
  const std::wstring line = Req(L"<char Color = ffceba8c> 等级:10</char><br Gap = 0/>");
  struct Case {
    int gm;
    bool sw;
    bool instance;
    std::wstring ids;
  };
  // The line needs an accepted account level and the switch together, and it stands before the
  // requirements. Without an instance there is no item id to print, so only the type id is left.
  for (const Case& c : std::vector<Case>{
           {0, true, true, L""},
           {1000, true, true, L""},  // not a game-master level
           {3, false, true, L""},
           {3, true, true, L"<char Color = ffff0000> TypeID:301001 ID:4242</char><br Gap = 0/>"},
           {3, true, false, L"<char Color = ffff0000> TypeID:301001</char><br Gap = 0/>"},
       }) {
    g_Global.m_nGMLevel = c.gm;
    CVLMClient_GUI_EquipTip::ms_bGMShowID = c.sw;
    m_Tip.SetItem(c.instance ? potion.get() : nullptr, kPotion, 9, false);
    EXPECT_EQ(m_Tip.RequirementsMarkup(), Req(c.ids + L"<char Color = ffceba8c> 等级:10</char><br Gap = 0/>")) << c.gm;
  }
  (void)line;
}

bool ShopBinds(DWORD) { return true; }
BYTE ShopCurrency2() { return 2; }
BYTE ShopCurrencyItems() { return 4; }

TEST_F(ItemTipBuilders, BindAndPriceLinesByViewMode) {
  const std::wstring br = L"<br Gap = 5/>";
  const std::wstring end = L"</char><br Gap = 0/>";
  // The sale price of the test rows is 40 and the purchase price 100, so the amount alone shows
  // which column was read. Currency 1 goes with unbound items and 0 with bound ones.
  auto sell = [&](BYTE currency) {
    return br + L"<char Stroke = ff221f0d>出售单价:" + CVLMClient_Hero::FormatMoneyXML(currency, 40, L"ffffffff", L"ff1c1c1c") + end;
  };
  const std::wstring bound = br + L"<char Color = ffff6500 Stroke = ff221f0d>已绑定" + end;
  struct Case {
    const char* what;
    DWORD type;
    BYTE bind;
    bool instance;
    int mode;
    bool compare;
    std::wstring lines;
  };
  // The view mode picks the lines. Mode 9 shows the bound state and the sale price, 8 leaves out
  // the bound line but still pays in the bound currency, 10 words the same 40 as a buy-back, and 0
  // shows the purchase price of 100. A comparison tip in mode 0 returns to the sale price.
  const std::vector<Case> cases = {
      {"bag unbound", kPotion, 0, true, 9, false, sell(1)},
      {"bag bound", kPotion, 1, true, 9, false, bound + sell(0)},
      {"award bound", kPotion, 1, true, 8, false, sell(0)},
      {"buy-back", kPotion, 0, true, 10, false,
       br + L"<char Stroke = ff221f0d>回购价格:" + CVLMClient_Hero::FormatMoneyXML(1, 40, L"ffffffff", L"ff1c1c1c") + end},
      {"not tradable", kBoundPotion, 1, true, 9, false,
       br + L"<char Color = ffff6500 Stroke = ff221f0d>不可交易" + end + sell(0)},
      {"not sellable", kLockedPotion, 0, true, 9, false, br + L"<char Stroke = ff221f0d>不可出售！" + end},
      {"shop goods", kPotion, 0, false, 0, false,
       br + L"<char>购买价格:" + CVLMClient_Hero::FormatMoneyXML(1, 100, L"ffffffff", L"ff1c1c1c") + end},
      {"shop goods compared", kPotion, 0, false, 0, true, sell(1)},
  };
  for (const Case& c : cases) {
    auto potion = Make<CVLMClient_Expend>(c.type, c.bind);
    m_Tip.SetItem(c.instance ? potion.get() : nullptr, c.type, c.mode, c.compare);
    std::wstring text;
    // The function adds to the string it is given, so each case starts with an empty one.
    m_Tip.AppendBindAndPrice(text);
    EXPECT_EQ(text, c.lines) << c.what;
  }
  // The open shop's rule: bound goods in its currency, and no price line for goods priced
  // in items.
  CVLMClient_GUI_EquipTip::ms_pfnShopBind = ShopBinds;
  CVLMClient_GUI_EquipTip::ms_pfnShopCurrency = ShopCurrency2;
  m_Tip.SetItem(nullptr, kPotion, 0, false);
  EXPECT_TRUE(m_Tip.IsBind());
  EXPECT_EQ(m_Tip.GetMoneyType(), 2);
  std::wstring text;
  m_Tip.AppendBindAndPrice(text);
  EXPECT_EQ(text, br + L"<char Color = ffff6500>购买后绑定" + end + br + L"<char>购买价格:" +
                      CVLMClient_Hero::FormatMoneyXML(2, 100, L"ffffffff", L"ff1c1c1c") + end);
  // The item is not set again: swapping the hook alone changes the next result, so the shop's
  // currency is asked for each time the lines are built.
  CVLMClient_GUI_EquipTip::ms_pfnShopCurrency = ShopCurrencyItems;
  text.clear();
  m_Tip.AppendBindAndPrice(text);
  EXPECT_EQ(text, br + L"<char Color = ffff6500>购买后绑定" + end);
  // Other modes: currency by the bound flag.
  m_Tip.SetItem(nullptr, kPotion, 7, false);
  // Both shop hooks are still installed here, yet mode 7 ignores them and goes by the item's own
  // bound flag.
  EXPECT_FALSE(m_Tip.IsBind());
  EXPECT_EQ(m_Tip.GetMoneyType(), 1);
}

TEST_F(ItemTipBuilders, SortNamesShownLevelsAndPillLines) {
  // The text depends on the leading digits. Material ids without a name of their own, such as 607
  // and 699, fall back to the general word for materials, while mounts, unknown sorts and 0 give
  // an empty string.
  const std::vector<std::pair<DWORD, std::wstring>> sorts = {
      {301001, L"消耗品"},   {401001, L"任务物品"}, {501001, L"装备"},   {601001, L"宝石"},   {602001, L"矿石"},
      {603001, L"复活材料"}, {604001, L"宝物"},     {605001, L"活动材料"}, {606001, L"兑换材料"}, {608001, L"经验丹"},
      {611001, L"丹药"},     {607001, L"材料"},     {699001, L"材料"},   {701001, L""},       {801001, L"装备魂魄"},
      {901001, L"图纸"},     {1001001, L"神器"},    {1101001, L""},      {0, L""}};
  for (const auto& s : sorts) EXPECT_EQ(CVLMClient_GUI_EquipTip::GetSortName(s.first), s.second) << s.first;

  // Indexed by the stored level, with 21 entries for 0 to 20; the loop below must not run past the
  // last one.
  const int shown[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14};
  for (int level = 0; level <= 20; ++level)
    EXPECT_EQ(CVLMClient_GUI_EquipTip::GetReclaimShowLevel(static_cast<BYTE>(level)), shown[level]) << level;

  // Pill lines: the bonus of pill n for the owner's class (the sub-sort of its type id).
  EXPECT_EQ(GetAttrDanText(kPill, 1, kPlayerType), L"<char Color = 0xff00ff00>力量 + 5</char><br Gap = 5/>");
  EXPECT_EQ(GetAttrDanText(kPill, 3, kPlayerType), L"<char Color = 0xff00ff00>力量 + 7</char><br Gap = 5/>");
  EXPECT_EQ(GetAttrDanText(kPill, 2, 103001), L"<char Color = 0xff00ff00>力量 + 11</char><br Gap = 5/>");
  EXPECT_EQ(GetAttrDanText(kPill, 8, kPlayerType), L"");
  EXPECT_EQ(GetAttrDanText(kPill, 1, 109001), L"");  // no column for that class
  EXPECT_EQ(GetAttrDanText(601999, 1, kPlayerType), L"");
}

}  // namespace

namespace {

// The row of tips beside an anchor: right of it, flipped left at the right edge, shifted
// left by the overflow when neither side has room, with one and two comparison tips.
TEST(ItemTipPlacement, RowsBesideAnAnchorNearEachScreenEdge) {
  // Widths and expected left edges are in the same order, the main tip first and then the
  // comparison tips.
  struct Case {
    const char* what;
    long long anchorX, anchorW;
    std::vector<int> widths;
    std::vector<int> lefts;
  };
  const long long W = 800;
  // Two compared tips at anchor 700 run leftwards: 700 - 200 = 500, then 320, then 140. When
  // neither side has room, three tips of 250 beside an anchor at 300 would end at 340 + 750 =
  // 1090, which is 290 too far, so the row starts at 340 - 290 = 50 and ends exactly at 800.
  const std::vector<Case> cases = {
      {"middle, alone", 300, 40, {200}, {340}},
      {"left edge, two compared", 0, 40, {200, 180, 180}, {40, 240, 420}},
      {"right edge, alone: flipped", 700, 40, {200}, {500}},
      {"right edge, one compared: flipped", 700, 40, {200, 180}, {500, 320}},
      {"right edge, two compared: flipped", 700, 40, {200, 180, 180}, {500, 320, 140}},
      // 560 + 40 + 200 = 800 still fits on the right.
      {"right edge exactly", 560, 40, {200}, {600}},
      // Neither side: right of the anchor shifted left by the overflow (overlapping it).
      {"neither side, two compared", 300, 40, {250, 250, 250}, {50, 300, 550}},
      {"neither side, one compared", 100, 40, {400, 400}, {0, 400}},
      // A tip wider than the room left is kept inside the screen.
      {"top-left corner, wide", 0, 40, {900}, {-100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVLMClient_GUI_EquipTip::LayOutRow(c.anchorX, c.anchorW, c.widths, W), c.lefts) << c.what;

  // Starts as true so that the first check proves the call wrote to it. Rightwards from 700 a tip
  // of 200 would end at 900 and is pulled back to 600; leftwards from 100 it would start at -100
  // and is held at 0. Both report that they did not fit.
  bool fits = true;
  EXPECT_EQ(CVLMClient_GUI_EquipTip::PlaceX(700, 200, W, true, &fits), 600);
  EXPECT_FALSE(fits);
  EXPECT_EQ(CVLMClient_GUI_EquipTip::PlaceX(100, 200, W, false, &fits), 0);
  EXPECT_FALSE(fits);
  EXPECT_EQ(CVLMClient_GUI_EquipTip::PlaceX(300, 200, W, false, &fits), 100);
  EXPECT_TRUE(fits);

  // A single tip: kept inside the right edge; one below the bottom stands above the point.
  struct Pos {
    long long x, y, outX, outY;
  };
  // The tip measures 200 by 200 on a screen of 800 by 600. The two axes are corrected differently:
  // x is pulled back to 800 - 200 = 600, while y is raised by the full height, so 500 becomes 300
  // and 590 becomes 390.
  for (const Pos& p : std::vector<Pos>{{100, 100, 100, 100}, {700, 100, 600, 100}, {100, 500, 100, 300},
                                       {100, 150, 100, 150}, {790, 590, 600, 390}}) {
    long long x = p.x, y = p.y;
    CVLMClient_GUI_EquipTip::KeepOnScreen(&x, &y, 200, 200, W, 600);
    EXPECT_EQ(x, p.outX) << p.x << "," << p.y;
    EXPECT_EQ(y, p.outY) << p.x << "," << p.y;
  }
  // Raised above the point but not above the screen.
  long long x = 10, y = 200;
  // A height of 500 from y 200 would end at 700, and raising it by its height would give -300,
  // which is held at 0.
  CVLMClient_GUI_EquipTip::KeepOnScreen(&x, &y, 100, 500, W, 600);
  EXPECT_EQ(y, 0);
  // The starting value of -1 shows that the call stores 0 even when it returns false.
  int overflow = -1;
  EXPECT_FALSE(CVLMClient_GUI_EquipTip::GetRightOverflow(0, &overflow));
  EXPECT_EQ(overflow, 0);
}

}  // namespace

TEST_F(ItemTipBuilders, ShowItemTipTakesThePriceOnlyInStallAndMallModesAndHideAllHidesEveryTip) {
  CVLMClient_GUI_EquipTip main, first, second, anchor;
  main.SetID(2600);
  first.SetID(2610);
  second.SetID(2620);
  CVLMClient_GUI_EquipTipHelper helper;
  EXPECT_EQ(helper.m_dwPrice, 0u);
  // Set once for the whole loop: the helper keeps the price between calls and hands it to the main
  // tip in modes 2, 6 and 14 only. In the other modes the tip's price must be back at 0, so a
  // stall price cannot linger in a later tip.
  helper.m_dwPrice = 777;
  const int pos[2] = {10, 20};
  for (int mode = 0; mode <= 16; ++mode) {
    helper.ShowItemTip(&main, &first, &second, pos, &anchor, kPotion, nullptr, mode, false, 5);
    const bool priced = mode == 2 || mode == 6 || mode == 14;
    EXPECT_EQ(main.m_dwShowPrice, priced ? 777u : 0u) << mode;
    EXPECT_EQ(main.m_bShow, 1) << mode;
    EXPECT_EQ(main.m_nMode, static_cast<DWORD>(mode));
  }
  // Shown by hand so that the checks after HideAll cannot pass merely because these two were
  // hidden already.
  first.Show(1);
  second.Show(1);
  CVLMClient_GUI_EquipTipHelper::HideAll(&main, &first, &second);
  EXPECT_EQ(main.m_bShow, 0);
  EXPECT_EQ(first.m_bShow, 0);
  EXPECT_EQ(second.m_bShow, 0);
  // No type, no anchor or no table row: nothing is shown.
  helper.ShowItemTip(&main, &first, &second, pos, nullptr, kPotion, nullptr, 9, false, 5);
  // Each of the three calls spoils one argument. All tips were hidden just before, so a main tip
  // that is still hidden afterwards shows that none of the calls opened it.
  helper.ShowItemTip(&main, &first, &second, pos, &anchor, 0, nullptr, 9, false, 5);
  helper.ShowItemTip(&main, &first, &second, pos, &anchor, 309999, nullptr, 9, false, 5);
  EXPECT_EQ(main.m_bShow, 0);
  // A comparison without a hero compares with nothing: the main tip alone.
  g_Global.m_pHero = nullptr;
  // A comparison is asked for, but worn equipment can be reached only through the hero. Only the
  // global pointer was cleared; the fixture still owns the hero and frees him in TearDown.
  helper.ShowItemTip(&main, &first, &second, pos, &anchor, kHat, nullptr, 9, true, 2);
  EXPECT_EQ(main.m_bShow, 1);
  EXPECT_EQ(first.m_bShow, 0);
  EXPECT_EQ(main.m_nMode, 9u);
}
