// The item synthesis window: a recipe item opens it with the recipe's result, six of its
// materials with their counts and the substitutes handed out in material order; the seventh
// material counts in the substitute line and in the check; synthesising uses the recipe item
// again (C2G 72) or says why not, and the window closes either way; a recipe without rows
// does not open.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_HeCheng.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemHeCheng.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kHcRecipe = 317001, kHcBadRecipe = 317002, kHcResult = 501001, kHcSubstitute = 602001;
constexpr DWORD kHcMaterial = 601001;  // materials 601001..601007

class HeChengWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    tzt::TableRow recipe = tzt::ExpendRow(kHcRecipe, L"配方");
    recipe[21] = L"5";
    items.expend.Row(recipe);
    tzt::TableRow bad = tzt::ExpendRow(kHcBadRecipe, L"坏配方");
    bad[21] = L"6";
    items.expend.Row(bad);
    items.equip.Row(tzt::EquipRow(kHcResult));
    for (DWORD i = 0; i < 7; ++i) items.cailiao.Row(tzt::CaiLiaoRow(kHcMaterial + i));
    items.cailiao.Row(tzt::CaiLiaoRow(kHcSubstitute));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    tzt::TableText table = tzt::TableText::WithColumns(CVLMCommon_Table_ItemHeCheng::msc_dwColumns);
    std::vector<std::wstring> row = {L"5", N(kHcResult), N(kHcSubstitute)};
    for (DWORD i = 0; i < 7; ++i) {
      row.push_back(N(kHcMaterial + i));
      row.push_back(L"2");
    }
    table.Row(row);
    // Recipe 6 names a result without an item row.
    std::vector<std::wstring> broken = {L"6", L"599999", L"0", N(kHcMaterial), L"1"};
    broken.resize(CVLMCommon_Table_ItemHeCheng::msc_dwColumns, L"0");
    table.Row(broken);
    ASSERT_TRUE(tzt::WriteTable("table/common/ItemHeCheng.txt", table));
    CVLMCommon::m_ItemHeChengMgr.clear();
    ASSERT_TRUE(CVLMCommon::m_ItemHeChengMgr.Init());
    tzt::TableText res = tzt::TableText::WithColumns(15);
    std::vector<std::wstring> cells(15, L"0");
    cells[0] = L"7";
    cells[2] = L"gui/icon/item.tga";
    res.Row(cells);
    ASSERT_TRUE(tzt::WriteTable("table/client/Itemres.txt", res));
    ASSERT_TRUE(g.m_TableItemResMgr.Init());
    std::vector<std::vector<std::wstring>> texts = {{L"1522", L"T1522", L"1"},
                                                    {L"1531", L"T1531", L"1"},
                                                    {L"7303", L"<char Color = %s>替%d/%d</char>", L"0"},
                                                    {L"7311", L"帮助", L"0"}};
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldNetwork = g.m_Config.GetFlag(6);
    g.m_Config.SetFlag(6, 1);
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_Bag.SetOpenSlots(49);
    g.m_pHero = m_pHero;
    for (int id : {101, 400, 401, 402, 403, 404, 405}) Put<CRXGUI_ImageList>(id);
    for (int id : {500, 501, 502, 503, 504, 505, 600, 700}) Put<CRXGUI_Cooking>(id);
  }
  void TearDown() override {
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_Config.SetFlag(6, m_OldNetwork);
    g.m_TableShowInfoMgr.Quit();
    g.m_TableItemResMgr.Quit();
    CVLMCommon::m_ItemHeChengMgr.clear();
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  template <class T>
  T* Put(int id) {
    T* c = RX_NEW(T, 1);
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    m_Wnd.Push(static_cast<DWORD>(id), c);
    return c;
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE count) {
    CItem2Client r;
    r.Init(type, 2000 + slot, count, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* item = VLMClient_NewItem(&r);
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  static std::wstring Count(const wchar_t* colour, int shown, int need) {
    return L"<Root><div Algin = Right Stroke = ff221f0d Color = " + std::wstring(colour) + L"><char>" +
           std::to_wstring(shown) + L"/" + std::to_wstring(need) + L"</char></div></Root>";
  }
  void Click(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_HeCheng m_Wnd;
  TestNotice m_Notice;
  int m_OldNetwork = 0;
};

}  // namespace

// Seven materials of two each; the bag holds 2, 1, 0, 2, 2, 2 and 0 of them and two
// substitutes: the second material is covered (blue), the third gets the last substitute
// (red, 1/2), the seventh is not shown but its shortage counts: five missing, two there.
TEST_F(HeChengWindow, SubstitutesCoverMaterialsInOrderAndTheSeventhCounts) {
  CVLMClient_Item* recipe = InBag(kHcRecipe, 0, 1);
  InBag(kHcMaterial + 0, 1, 2);
  InBag(kHcMaterial + 1, 2, 1);
  InBag(kHcMaterial + 3, 3, 2);
  InBag(kHcMaterial + 4, 4, 2);
  InBag(kHcMaterial + 5, 5, 2);
  InBag(kHcSubstitute, 6, 2);
  m_Wnd.Open(recipe);
  ASSERT_NE(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_RecipeItemID, recipe->m_dwID);
  EXPECT_EQ(m_Wnd.Markup(500), Count(L"ff00ff00", 2, 2));
  EXPECT_EQ(m_Wnd.Markup(501), Count(L"ff377abe", 2, 2));
  EXPECT_EQ(m_Wnd.Markup(502), Count(L"ffff0000", 1, 2));
  EXPECT_EQ(m_Wnd.Markup(505), Count(L"ff00ff00", 2, 2));
  EXPECT_EQ(CVLMClient_GUI_HeCheng::GetMissingCount(m_Wnd.m_pRecipe), 5u);
  EXPECT_NE(m_Wnd.Markup(600).find(L"<char Color = ffff0000>替2/5</char>"), std::wstring::npos);
  EXPECT_NE(m_Wnd.Markup(700).find(L"帮助"), std::wstring::npos);
  // Too few substitutes: the notice, nothing sent, the window closed.
  Sent().clear();
  Click(200);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(m_Notice.Texts().back(), L"T1531");
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_RecipeItemID, 0u);
  // Five substitutes cover everything: the line shows the missing count in blue, and the
  // synthesis uses the recipe item (container 2, its slot).
  CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 6));
  InBag(kHcSubstitute, 6, 7);
  m_Wnd.Open(recipe);
  EXPECT_NE(m_Wnd.Markup(600).find(L"<char Color = ff377abe>替5/5</char>"), std::wstring::npos);
  Click(200);
  ASSERT_EQ(SentOfType(72).size(), 1u);
  EXPECT_EQ(At<BYTE>(SentOfType(72)[0], 4), 2);
  EXPECT_EQ(At<BYTE>(SentOfType(72)[0], 5), 0);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
}

// A recipe without shortage releases the substitute line; a full bag closes after its
// notice; the recipe item gone closes without a word; a recipe naming an item without a row, or another item, does not open.
TEST_F(HeChengWindow, EdgeCasesOfOpeningAndSynthesising) {
  CVLMClient_Item* recipe = InBag(kHcRecipe, 0, 1);
  for (BYTE i = 0; i < 7; ++i) InBag(kHcMaterial + i, static_cast<BYTE>(1 + i), 2);
  m_Wnd.Open(recipe);
  EXPECT_EQ(m_Wnd.Markup(600), L"");
  // A full bag.
  for (BYTE s = 8; s < 49; ++s) InBag(kHcSubstitute, s, 1);
  Sent().clear();
  Click(200);
  EXPECT_EQ(m_Notice.Texts().back(), L"T1522");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  // The recipe item gone.
  CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 48));
  m_Wnd.Open(recipe);
  CVLMClient_Core_Global::DeleteClientItem(m_pHero->RemoveItem(2, 0));
  m_Notice.Clear();
  Click(200);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(m_Notice.Texts().empty());
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  // Rows missing, or not a recipe item.
  m_Wnd.Open(InBag(kHcBadRecipe, 0, 1));
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  m_Wnd.Open(m_pHero->GetBagItem(1));
  m_Wnd.Open(nullptr);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_RecipeItemID, 0u);
}
