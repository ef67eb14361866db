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
#include "VLMClient_GUI_ZuoQiQiangHua.h"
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
    if (c.result <= 1) EXPECT_EQ(horse->m_byBind, 1);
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

}  // namespace
