// The hero's mount enhancement: the choice request (C2G 89) and its refusals (5500, 5501), the
// server's choice (89) locking the bag slot and clearing (108) unlocking it, the checks of the
// enhance button (5501, 5505, 5506, the stone), the answers (628: success over the progress cap
// ends at level 5, a failure at 0 stays 0, refusals change nothing, a result above 5 is
// dropped), the open and close (114, 67: activity flag 15) and the announcement text (529).
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_Table_Effects.h"
#include "RXGUI_Progress.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugZuoQiQiangHua.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_ZuoQiQiangHua.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kZQHorse = 701001, kZQStone = 601001, kZQOther = 601002;

class MountEnhance : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.zuoqi.Row(tzt::ZuoQiRow(kZQHorse, L"赤兔"));
    items.cailiao.Row(tzt::CaiLiaoRow(kZQStone));
    items.cailiao.Row(tzt::CaiLiaoRow(kZQOther));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id = 5500; id <= 5508; ++id) texts.push_back({N(id), L"T" + N(id), L"0"});
    texts.push_back({L"5509", L"%s的%s", L"0"});
    texts.push_back({L"5511", L"强化进度", L"0"});
    texts.push_back({L"1521", L"T1521", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_dwOldStone = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_ZuoQiQiangHua::msc_dwStoneEntry];
    CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_ZuoQiQiangHua::msc_dwStoneEntry] = kZQStone;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_Bag.SetOpenSlots(49);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 1000);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 1000);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldBag = chain.m_pBag;
    m_pOldWnd = chain.m_pZuoQiQiangHua;
    chain.m_pBag = &m_Bag;
    chain.m_pZuoQiQiangHua = &m_Wnd;
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    m_pEnhance = Put<CRXGUI_Button>(m_Wnd, 1);
    for (int id : {4, 10, 11, 14}) Put<CRXGUI_Cooking>(m_Wnd, id);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pHero->m_ZuoQiQiangHua.Clear();
    g.m_pHero = nullptr;
    chain.m_pBag = m_pOldBag;
    chain.m_pZuoQiQiangHua = m_pOldWnd;
    RX_DELETE(m_pHero);
    CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_ZuoQiQiangHua::msc_dwStoneEntry] = m_dwOldStone;
    g.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  template <class T>
  static T* Put(CRXGUI_Dialog& dialog, int id) {
    T* c = RX_NEW(T, 1);
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    dialog.Push(static_cast<DWORD>(id), c);
    return c;
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot) {
    CItem2Client r;
    r.Init(type, 5000 + slot, 1, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* item = VLMClient_NewItem(&r);
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  CVLMClient_ItemZuoQi* Horse(BYTE slot, BYTE level, WORD value) {
    auto* horse = dynamic_cast<CVLMClient_ItemZuoQi*>(InBag(kZQHorse, slot));
    EXPECT_NE(horse, nullptr);
    if (horse != nullptr) {
      horse->m_byQiangHuaLevel = level;
      horse->m_wValue = value;
    }
    return horse;
  }
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(g.m_PlugZuoQiQiangHua.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  std::wstring LastText() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  bool BagLocked(BYTE slot) { return m_Bag.GetSlotButton(slot)->IsDisable() != 0; }
  CVLMClient_ZuoQiQiangHua& State() { return m_pHero->m_ZuoQiQiangHua; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_ZuoQiQiangHua m_Wnd;
  CVLMClient_GUI_Bag* m_pOldBag = nullptr;
  CVLMClient_GUI_ZuoQiQiangHua* m_pOldWnd = nullptr;
  DWORD m_dwOldStone = 0;
  CRXGUI_Button* m_pEnhance = nullptr;
  TestNotice m_Notice;
};

TEST_F(MountEnhance, AMountBelowItsLimitIsAskedForAndOthersAreRefused) {
  CVLMClient_ItemZuoQi* horse = Horse(3, 2, 0);
  CVLMClient_ItemZuoQi* top = Horse(4, 5, 0);
  CVLMClient_Item* stone = InBag(kZQStone, 5);
  EXPECT_TRUE(State().RequestEnhance(horse));
  std::vector<std::string> sent = SentOfType(89);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 6u);
  EXPECT_EQ(static_cast<BYTE>(sent[0][4]), 2);  // the bag
  EXPECT_EQ(static_cast<BYTE>(sent[0][5]), 3);
  EXPECT_FALSE(State().RequestEnhance(top));
  EXPECT_EQ(LastText(), L"T5501");
  EXPECT_FALSE(State().RequestEnhance(stone));
  EXPECT_EQ(LastText(), L"T5500");
  EXPECT_FALSE(State().RequestEnhance(nullptr));
  EXPECT_EQ(SentOfType(89).size(), 1u);
}

TEST_F(MountEnhance, TheServersChoiceLocksTheSlotAndTheClearUnlocksIt) {
  Horse(3, 1, 0);
  Horse(6, 1, 0);
  InBag(kZQStone, 5);
  struct Case {
    std::vector<BYTE> body;
    BYTE source, index;
  } cases[] = {
      {{3, 3}, 255, 255},  // no such source
      {{1, 3}, 255, 255},  // a worn mount is slot 13 only
      {{2, 5}, 255, 255},  // no mount there
      {{2}, 255, 255},     // too short
      {{2, 3}, 2, 3},
  };
  for (const Case& c : cases) {
    Offer(89, c.body);
    EXPECT_EQ(State().GetSource(), c.source);
    EXPECT_EQ(State().GetIndex(0), c.index);
  }
  EXPECT_TRUE(BagLocked(3));
  EXPECT_EQ(m_Wnd.m_pShownMount, State().GetSelectedMount());
  Offer(89, {2, 6});  // another mount: the first slot is free again
  EXPECT_FALSE(BagLocked(3));
  EXPECT_TRUE(BagLocked(6));
  Offer(108, {});
  EXPECT_FALSE(BagLocked(6));
  EXPECT_EQ(State().GetSelectedMount(), nullptr);
  EXPECT_EQ(m_Wnd.m_pShownMount, nullptr);
}

TEST_F(MountEnhance, TheEnhanceButtonChecksLevelMoneyAndStone) {
  CVLMClient_ItemZuoQi* horse = Horse(3, 1, 0);
  Offer(89, {2, 3});
  // Level 1 costs 11 of currency 0 and 21 of currency 1.
  EXPECT_FALSE(State().CanEnhance());  // no stone in the bag: nothing, no text
  EXPECT_EQ(LastText(), L"");
  InBag(kZQStone, 5);
  EXPECT_TRUE(State().CanEnhance());
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 20);
  EXPECT_FALSE(State().CanEnhance());
  EXPECT_EQ(LastText(), L"T5506");
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, 10);
  EXPECT_FALSE(State().CanEnhance());
  EXPECT_EQ(LastText(), L"T5505");
  horse->m_byQiangHuaLevel = 5;
  EXPECT_FALSE(State().CanEnhance());
  EXPECT_EQ(LastText(), L"T5501");
  EXPECT_TRUE(Sent().empty() || SentOfType(314).empty());
}

TEST_F(MountEnhance, TheAnswersChangeTheMountByResult) {
  struct Case {
    BYTE level;
    WORD value;
    BYTE result;
    BYTE endLevel;
    WORD endValue;
    const wchar_t* text;
  } cases[] = {
      {4, 90, 0, 5, 120, L"T5502"},  // success over the cap of 100: level 5
      {1, 0, 0, 2, 30, L"T5502"},
      {2, 0, 1, 1, 10, L"T5503"},
      {0, 0, 1, 0, 10, L"T5503"},  // a failure at 0 stays at 0
      {2, 5, 3, 2, 5, L"T5505"},
      {2, 5, 5, 2, 5, L"T5507"},
      {2, 5, 6, 2, 5, L""},  // above 5: dropped
  };
  BYTE slot = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    m_Notice.Clear();
    CVLMClient_ItemZuoQi* horse = Horse(slot, c.level, c.value);
    Offer(89, {2, slot});
    Offer(628, {c.result});
    EXPECT_EQ(horse->m_byQiangHuaLevel, c.endLevel);
    EXPECT_EQ(horse->m_wValue, c.endValue);
    EXPECT_EQ(LastText(), c.text);
    if (c.result <= 1) { EXPECT_EQ(horse->m_byBind, 1); }
    ++slot;
  }
  Offer(628, {});  // too short: nothing
}

TEST_F(MountEnhance, OpenAndCloseSetTheActivityAndTheAnnouncementNamesPlayerAndMount) {
  Offer(114, {});
  EXPECT_NE(m_pHero->m_ActivityFlags & (1u << 15), 0u);
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  Horse(3, 1, 0);
  Offer(89, {2, 3});
  Offer(67, {});
  EXPECT_EQ(m_pHero->m_ActivityFlags & (1u << 15), 0u);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_FALSE(BagLocked(3));
  // The close the server asked for sends no close back.
  EXPECT_TRUE(SentOfType(67).empty());
  EXPECT_EQ(CVLMClient_ZuoQiQiangHua::AnnounceText(kZQHorse, L"<b>张三"), L"<b>张三的赤兔");
  EXPECT_TRUE(CVLMClient_ZuoQiQiangHua::SendClose());
  const std::vector<std::string> close = SentOfType(67);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].size(), 4u);
  EXPECT_TRUE(CVLMClient_ZuoQiQiangHua::SendConfirm());
  ASSERT_EQ(SentOfType(314).size(), 1u);
  EXPECT_EQ(SentOfType(314)[0].size(), 4u);
  // Box 56's OK (it sent 314) disables the window's enhance button until the answer.
  BoxSeams().GUI_ZuoQiQiangHua_DisableButton(1);
  EXPECT_EQ(m_pEnhance->IsDisable(), 1);
  Offer(628, {2});
  EXPECT_EQ(m_pEnhance->IsDisable(), 0);
}

// The window: a level-4 mount always reads 10 %, a level-5 one has no chance text, progress
// above the need reads need/need; every hide asks the server to close, Esc too without hiding.
TEST_F(MountEnhance, TheWindowsTextsAndItsClosesThroughTheServer) {
  CVLMClient_ItemZuoQi* horse = Horse(3, 4, 120);
  const std::wstring four = CVLMClient_GUI_ZuoQiQiangHua::ChanceText(*horse);
  EXPECT_NE(four.find(L"成功几率：10%"), std::wstring::npos) << four;
  EXPECT_NE(four.find(L"花费："), std::wstring::npos);
  horse->m_byQiangHuaLevel = 2;
  EXPECT_NE(CVLMClient_GUI_ZuoQiQiangHua::ChanceText(*horse).find(L"成功几率：50%"), std::wstring::npos);
  horse->m_byQiangHuaLevel = 5;
  EXPECT_EQ(CVLMClient_GUI_ZuoQiQiangHua::ChanceText(*horse), L"");
  EXPECT_NE(CVLMClient_GUI_ZuoQiQiangHua::ProgressText(120, 100).find(L"100/100"), std::wstring::npos);
  EXPECT_NE(CVLMClient_GUI_ZuoQiQiangHua::ProgressText(30, 100).find(L"30/100"), std::wstring::npos);
  // Hidden before the server opened it: nothing asked.
  m_Wnd.Show(1);
  m_Wnd.Show(0);
  EXPECT_TRUE(SentOfType(67).empty());
  Offer(114, {});
  Offer(89, {2, 3});
  EXPECT_EQ(m_Wnd.m_strChance, L"");
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(SentOfType(67).size(), 1u);
  m_Wnd.Show(0);
  EXPECT_EQ(SentOfType(67).size(), 2u);
  // A right click on the slot takes the chosen mount out (108, header only).
  m_Wnd.OnCommand(MAKEWPARAM(9700, 2), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_EQ(SentOfType(108).size(), 1u);
  EXPECT_EQ(SentOfType(108)[0].size(), 4u);
}

// The window around the chosen mount: the preview's NPC resource by the hero's sex (the item
// resource row's male or female column; a row without a number gives none), a new preview
// facing 270 on every choice and turned while 6 or 7 is held; the level effects on the chosen
// and the worn mount's icons (23 at levels 3-4, 24 at 5, none below 3); effect 230 after an
// answer; the tooltips of 3, 31 and 13 and their hide; a bag mount dropped on the slot asks
// for it (89), an item from elsewhere stays on the cursor (1521); the chosen mount picked up.
TEST_F(MountEnhance, TheWindowsPreviewEffectsTipsAndSlotDrag) {
  std::vector<std::vector<std::wstring>> res;
  for (int id = 700; id <= 705; ++id)
    res.push_back({N(id), L"坐骑", L"gui/icon/item.tga", L"1", L"gui/icon/item2.tga", L"0", id == 705 ? L"马" : L"10",
                   L"11", L".", L".", L"1", L"0.6", L"0", L"0", L"."});
  Write("Itemres.txt", CVLMClient_Table_ItemRes::msc_dwColumns, res);
  ASSERT_TRUE(g.m_TableItemResMgr.Init());
  std::vector<std::wstring> npc = {L"10", L"马", L"0", L"model/none", L"1", L"1.2", L"1", L"2", L"0", L".", L"1", L".",
                                   L"10", L"0", L"0", L"0", L"0", L"."};
  Write("npcres.txt", CVLMClient_Table_NPCRes::msc_dwColumns, {npc});
  ASSERT_TRUE(g.m_TableNPCResMgr.Init(false));
  Write("GUIEffectRes.txt", CVLMClient_Table_GUIEffectRes::msc_dwColumns,
        {{L"23", L"model/none", L"1", L"0", L"30", L"0", L"0"},
         {L"24", L"model/none", L"1", L"0", L"30", L"0", L"0"},
         {L"230", L"model/none", L"1", L"0", L"30", L"0", L"0"}});
  ASSERT_TRUE(g.m_TableGUIEffectRes.Init());
  for (int id : {2}) Put<CRXGUI_DButton>(m_Wnd, id);
  for (int id : {3, 32}) Put<CRXGUI_ImageList>(m_Wnd, id);
  for (int id : {0, 6, 7, 12, 31}) Put<CRXGUI_Button>(m_Wnd, id);
  Put<CRXGUI_Progress>(m_Wnd, 13);
  CVLMClient_GUI_ToolTip tip;
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_ToolTip* oldTip = chain.m_pToolTip;
  chain.m_pToolTip = &tip;
  // The worn mount at level 4: its icon and effect 23 when the window opens.
  m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
  CItem2Client r;
  r.Init(kZQHorse, 6000, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  auto* worn = dynamic_cast<CVLMClient_ItemZuoQi*>(VLMClient_NewItem(&r));
  ASSERT_NE(worn, nullptr);
  worn->m_byQiangHuaLevel = 4;
  EXPECT_EQ(m_pHero->EquipItem(worn, CVLMClient_ZuoQiQiangHua::msc_byWornSlot, 0), nullptr);
  Offer(114, {});
  EXPECT_EQ(m_Wnd.m_WornEffect.m_bPlaying, 1);
  EXPECT_EQ(m_Wnd.m_WornEffect.m_nID, 23);
  EXPECT_EQ(m_Wnd.m_WornEffect.m_fOffsetX, -3.0f);
  // The preview's resource by sex; a column that is no number gives none.
  CVLMClient_ItemZuoQi* horse = Horse(3, 2, 0);
  EXPECT_EQ(CVLMClient_GUI_ZuoQiQiangHua::PreviewModelID(*horse, false), 10);
  EXPECT_EQ(CVLMClient_GUI_ZuoQiQiangHua::PreviewModelID(*horse, true), 11);
  horse->m_byQiangHuaLevel = 5;
  EXPECT_EQ(CVLMClient_GUI_ZuoQiQiangHua::PreviewModelID(*horse, false), 0);
  horse->m_byQiangHuaLevel = 2;
  // Chosen at level 2: no level effect; the preview made anew (its model file fails: none).
  m_Wnd.m_fAngle = 10.0f;
  Offer(89, {2, 3});
  ASSERT_EQ(State().GetSelectedMount(), horse);
  EXPECT_EQ(m_Wnd.m_MountEffect.m_bPlaying, 0);
  EXPECT_EQ(m_Wnd.m_fAngle, 270.0f);
  EXPECT_EQ(m_Wnd.m_dModelTime, 0.0);
  EXPECT_EQ(m_Wnd.m_pModel, nullptr);
  EXPECT_NE(m_Wnd.m_nModelID, 0);
  // Held turn buttons: 180 degrees a second, one way or the other.
  auto* left = dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(6));
  auto* right = dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(7));
  left->m_dwState = 2;
  m_Wnd.Draw(0.5, 0, nullptr);
  EXPECT_FLOAT_EQ(m_Wnd.m_fAngle, 180.0f);
  left->m_dwState = 0;
  right->m_dwState = 2;
  m_Wnd.Draw(0.25, 0, nullptr);
  EXPECT_FLOAT_EQ(m_Wnd.m_fAngle, 225.0f);
  right->m_dwState = 0;
  EXPECT_DOUBLE_EQ(m_Wnd.m_dModelTime, 0.75);
  EXPECT_EQ(m_Wnd.m_nModelDraws, 2);
  // A success at level 2 makes level 3: effect 23 on the icon and 230 over the window.
  InBag(kZQStone, 5);
  horse->m_byBind = 1;
  Offer(628, {0});
  EXPECT_EQ(horse->m_byQiangHuaLevel, 3);
  EXPECT_EQ(m_Wnd.m_MountEffect.m_nID, 23);
  EXPECT_EQ(m_Wnd.m_MountEffect.m_bPlaying, 1);
  EXPECT_EQ(m_Wnd.m_EnhanceEffect.m_nID, 230);
  EXPECT_EQ(m_Wnd.m_EnhanceEffect.m_nLoops, 1);
  EXPECT_TRUE(BagLocked(3));  // redrawn in the bag, still held by the enhancement
  // Tooltips: the chosen mount (3), the worn one (31), the bar's text (13); each hides again.
  const struct {
    WORD wID;
  } tips[] = {{3}, {31}, {13}};
  for (const auto& t : tips) {
    m_Wnd.OnCommand(MAKEWPARAM(9700, t.wID), static_cast<long>(MAKELPARAM(0, 1001)));
    EXPECT_EQ(m_Wnd.m_TipID, t.wID);
    m_Wnd.OnCommand(MAKEWPARAM(9700, t.wID), static_cast<long>(MAKELPARAM(0, 1002)));
    EXPECT_EQ(m_Wnd.m_TipID, 0);
  }
  EXPECT_EQ(tip.m_bShow, 0);
  // The chosen mount picked from the slot: the marker 2, the slot disabled, the icon greyed.
  const size_t asked = SentOfType(89).size();
  m_Wnd.OnCommand(MAKEWPARAM(9700, 2), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(chain.m_nPickZuoQiQiangHua, 2);
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(2))->IsDisable(), 1);
  chain.m_nPickZuoQiQiangHua = 255;
  g.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  // A bag mount dropped on the slot is asked for; an item from elsewhere stays on the cursor.
  CVLMClient_ItemZuoQi* other = Horse(6, 0, 0);
  chain.m_pDragItem = other;
  m_Wnd.OnCommand(MAKEWPARAM(9700, 2), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(chain.m_pDragItem, nullptr);
  ASSERT_EQ(SentOfType(89).size(), asked + 1);
  EXPECT_EQ(static_cast<BYTE>(SentOfType(89).back()[5]), 6);
  chain.m_pDragItem = worn;
  m_Wnd.OnCommand(MAKEWPARAM(9700, 2), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(chain.m_pDragItem, worn);
  EXPECT_EQ(LastText(), L"T1521");
  EXPECT_EQ(SentOfType(89).size(), asked + 1);
  chain.m_pDragItem = nullptr;
  // The worn mount's button (also by a right release) asks for the worn mount (location 1).
  m_Wnd.OnCommand(MAKEWPARAM(9700, 31), static_cast<long>(MAKELPARAM(0, 1201)));
  ASSERT_EQ(SentOfType(89).size(), asked + 2);
  EXPECT_EQ(static_cast<BYTE>(SentOfType(89).back()[4]), 1);
  EXPECT_EQ(static_cast<BYTE>(SentOfType(89).back()[5]), 13);
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_Wnd.Query(31))->IsDisable(), 1);
  // Released: the effect stopped, the preview gone.
  State().Clear();
  EXPECT_EQ(m_Wnd.m_MountEffect.m_bPlaying, 0);
  EXPECT_EQ(m_Wnd.m_nModelID, 0);
  chain.m_pToolTip = oldTip;
  g.m_TableGUIEffectRes.Quit();
  g.m_TableNPCResMgr.Quit();
  g.m_TableItemResMgr.Quit();
}

// The worn mount enhanced while ridden: the hero's mount grade takes the new level; a bag
// mount's answer leaves it.
TEST_F(MountEnhance, AnEnhancedWornMountRenewsTheHerosMountGrade) {
  m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
  CItem2Client r;
  r.Init(kZQHorse, 6001, 1, 0);
  r.m_dwTime = 0xFFFFFFFFu;
  auto* worn = dynamic_cast<CVLMClient_ItemZuoQi*>(VLMClient_NewItem(&r));
  ASSERT_NE(worn, nullptr);
  worn->m_byQiangHuaLevel = 1;
  ASSERT_EQ(m_pHero->EquipItem(worn, CVLMClient_ZuoQiQiangHua::msc_byWornSlot, 0), nullptr);
  Horse(3, 1, 0);
  m_pHero->m_byMountGrade = 1;
  Offer(89, {2, 3});
  Offer(628, {0});
  EXPECT_EQ(m_pHero->m_byMountGrade, 1);
  Offer(89, {1, 13});
  ASSERT_EQ(State().GetSelectedMount(), worn);
  Offer(628, {0});
  EXPECT_EQ(worn->m_byQiangHuaLevel, 2);
  EXPECT_EQ(m_pHero->m_byMountGrade, 2);
  Offer(628, {1});
  EXPECT_EQ(m_pHero->m_byMountGrade, 1);
}

}  // namespace
