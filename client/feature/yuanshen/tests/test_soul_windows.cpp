// The souls windows: the attribute values (row 8 as a percentage printed like a double), the
// blessing lines, the rows of the first and second soul, worn slot 12 left alone, the watch
// window's "-", the activation window's third class and its confirm button until the answer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_WatchSoul.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_WatchSoul.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_PlugYuanShen.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_YS_AttrLevel.h"

using namespace actor_player_test;

namespace {

class SoulWindows : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Four player classes of one body index: choices 1-4 are their rows in order.
    auto part = [](DWORD type) {
      std::vector<std::wstring> row = {N(type), L"1.8", L"1.25", L".", L"3", L"body", L"t", L"x"};
      for (int i = 0; i < 8; ++i) row.push_back(L"body_a" + N(i));
      for (int i = 0; i < 4; ++i) row.push_back(L".");
      row.push_back(L"show_" + N(type));
      return row;
    };
    Write("PlayerBase.txt", CVLMClient_Table_PlayerBaseMgr::msc_dwColumns,
          {part(kPlayerType), part(101001), part(102001), part(103001)});
    g_Global.m_TablePlayerBaseMgr.Quit();
    ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {16001, 16002, 16003, 16004, 16005, 16022, 16030, 16031, 16032, 16033, 16034})
      texts.push_back({N(id), L"T" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_OldLevels = CVLMCommon::m_Table_YS_AttrLevelMgr;
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    g_Global.m_pHero = m_pHero.get();
    CPlayer2Client role;
    role.m_dwID = 77;
    role.m_byYuanShenCount = 1;
    role.m_YuanShen[0].m_dwTypeID = kPlayerType;
    g_Global.m_Login.ClearPlayers();
    g_Global.m_Login.AddPlayer(role);
    m_pHero->m_YuanShen.SetCurrent(m_pHero->m_YuanShen.GetSoulInfo(0), 0);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOld[0] = chain.m_pAvatarSouls;
    m_pOld[1] = chain.m_pActivationSoul;
    m_pOld[2] = chain.m_pWatchSoul;
    chain.m_pAvatarSouls = &m_Souls;
    chain.m_pActivationSoul = &m_Act;
    chain.m_pWatchSoul = &m_Watch;
    for (CVLMClient_GUI_AvatarSouls* w : {static_cast<CVLMClient_GUI_AvatarSouls*>(&m_Souls), static_cast<CVLMClient_GUI_AvatarSouls*>(&m_Watch)}) {
      for (int id : {1, 2, 5, 6}) Put<CRXGUI_RadioButton>(*w, id);
      for (int id = 10; id <= 18; ++id) Put<CRXGUI_Cooking>(*w, id);
      for (int id = 30; id <= 38; ++id) Put<CRXGUI_Button>(*w, id);
      for (int id = 0; id < 15; ++id) {
        Put<CRXGUI_ImageList>(*w, 200 + id);
        Put<CRXGUI_ImageList>(*w, 300 + id)->SetFrame(3);
      }
      for (int id : {700, 800, 810}) Put<CRXGUI_Cooking>(*w, id);
      w->InitRadios();
    }
    for (int id = 1; id <= 4; ++id) Put<CRXGUI_RadioButton>(m_Act, id);
    Put<CRXGUI_Button>(m_Act, 5);
    Put<CRXGUI_Cooking>(m_Act, 6);
    g_Global.m_Config.SetFlag(6, 1);
    m_Act.InitChoices();
    Box().Show(0);
  }
  void TearDown() override {
    Box().Show(0);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pAvatarSouls = static_cast<CVLMClient_GUI_AvatarSouls*>(m_pOld[0]);
    chain.m_pActivationSoul = static_cast<CVLMClient_GUI_ActivationSoul*>(m_pOld[1]);
    chain.m_pWatchSoul = static_cast<CVLMClient_GUI_WatchSoul*>(m_pOld[2]);
    CVLMCommon::m_Table_YS_AttrLevelMgr = m_OldLevels;
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    g_Global.m_Login.ClearPlayers();
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    PlayerTest::TearDown();
  }
  template <class T>
  static T* Put(CRXGUI_Dialog& dialog, int id) {
    T* c = RX_NEW(T, 1);
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    dialog.Push(static_cast<DWORD>(id), c);
    return c;
  }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  static void Command(CRXGUI_Dialog& w, WORD id, WORD code) { w.OnCommand(MAKELONG(0, id), MAKELONG(0, code)); }
  static std::wstring Value(const std::wstring& text) {
    return L"<Root><div Algin = Right><char Color = ff00ff00>" + text + L"</char></Root>";
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_GUI_AvatarSouls m_Souls;
  CVLMClient_GUI_ActivationSoul m_Act;
  CVLMClient_GUI_WatchSoul m_Watch;
  void* m_pOld[3] = {};
  CVLMCommon_Table_YS_AttrLevelMgr m_OldLevels;
};

}  // namespace

// Values are the soul's attributes times the coefficient of their level, cut to integers; row
// 2 shows the low and high attack, row 8 the coefficient as a percentage like a double.
TEST_F(SoulWindows, RowValuesAndTheInheritanceRow) {
  auto& c = CVLMCommon::m_Table_YS_AttrLevelMgr.m_dRatios[1];
  struct Case {
    BYTE row;
    double coefficient;
    std::wstring shown;
  };
  const Case cases[] = {
      {8, 0.125, L"12.5%"}, {8, 0.2, L"20%"}, {0, 0.5, L"50"}, {2, 0.5, L"20 - 25"}, {5, 0.3, L"18"},
  };
  const DWORD base[9] = {101, 7, 9, 11, 40, 50, 60, 70, 80};
  const BYTE levels[9] = {0, 0, 0, 0, 2, 0, 0, 0, 1};
  for (const Case& k : cases) {
    const BYTE a = k.row == 2 ? 4 : k.row == 8 ? 8 : k.row == 5 ? 5 : 0;
    c[a][levels[a]] = k.coefficient;
    EXPECT_EQ(CVLMClient_GUI_AvatarSouls::RowValue(k.row, base, levels, 1), k.shown) << int(k.row);
  }
  EXPECT_EQ(CVLMClient_GUI_AvatarSouls::RowValue(9, base, levels, 1), L"");
  EXPECT_EQ(CVLMClient_GUI_AvatarSouls::RowValue(0, base, levels, 3), L"");
  // The blessing sums are hundredths of a percent, divided down.
  EXPECT_EQ(CVLMClient_GUI_AvatarSouls::BlessingText(4, 300),
            L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffff9600>传奇祝福：全属性+3%</char></div></Root>");
  EXPECT_EQ(CVLMClient_GUI_AvatarSouls::BlessingText(3, 199),
            L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffc66def>无双祝福：全属性+1%</char></div></Root>");
}

// Soul 1 hides the strengthening rows, soul 2 shows them; the window never touches worn slot 12
// while it empties the others; the values come from the shown soul's record.
TEST_F(SoulWindows, RowsByTheSoulAndSlotTwelveLeftAlone) {
  CVLMClient_YuanShen::GetRole()->m_byYuanShenCount = 2;
  CVLMClient_YuanShen::GetRole()->m_YuanShen[1].m_dwTypeID = kPlayerType;
  CVLMCommon::m_Table_YS_AttrLevelMgr.m_dRatios[1][0][0] = 0.5;
  m_pHero->m_YuanShen.GetSoul(1)->m_dwAttr[0] = 300;
  m_Souls.Refresh();
  for (WORD id = 30; id <= 38; ++id) EXPECT_EQ(m_Souls.Query(id)->m_bShow, 0) << id;
  m_Souls.m_dwSoulSel = 2;
  m_Souls.Refresh();
  for (WORD id = 30; id <= 38; ++id) EXPECT_NE(m_Souls.Query(id)->m_bShow, 0) << id;
  EXPECT_EQ(m_Souls.TextOf(10), Value(L"150"));
  for (WORD slot = 0; slot < 15; ++slot) {
    const auto* frame = dynamic_cast<CRXGUI_ImageList*>(m_Souls.Query(static_cast<WORD>(300 + slot)));
    EXPECT_EQ(frame->m_dwFrame, slot == 12 ? 3u : 5u) << slot;
  }
  EXPECT_NE(m_Souls.TextOf(700).find(L"+0%"), std::wstring::npos);
}

// The fate-star slots follow the hero's fate stars: the unlocked ones show their button, the
// others their lock; a worn star of the shown soul goes to its slot, whose tooltip is the star's.
TEST_F(SoulWindows, FateStarSlotsOpenByTheUnlockedCount) {
  for (int id = 0; id < 8; ++id) {
    Put<CRXGUI_Button>(m_Souls, 70 + id);
    Put<CRXGUI_Button>(m_Souls, 80 + id);
  }
  m_pHero->m_MingGe.m_byWornOpen = 2;
  CVLMClient_MingGe::STAR star;
  star.m_wID = 11;
  star.m_dwValue = 5;
  std::memcpy(m_pHero->m_YuanShen.GetSoul(0)->m_FateStars[1].m_byData, &star, sizeof star);
  m_Souls.Refresh();
  for (WORD slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(m_Souls.Query(static_cast<WORD>(70 + slot))->m_bShow != 0, slot < 2) << slot;
    EXPECT_EQ(m_Souls.Query(static_cast<WORD>(80 + slot))->m_bShow != 0, slot >= 2) << slot;
  }
  ASSERT_NE(m_pHero->m_MingGe.GetSoulStar(0, 1), nullptr);
  EXPECT_EQ(m_pHero->m_MingGe.GetSoulStar(0, 1)->m_wID, 11);
  EXPECT_EQ(m_pHero->m_MingGe.GetSoulStar(0, 0), nullptr);
  m_pHero->m_MingGe.m_byWornOpen = 0;
  m_Souls.Refresh();
  EXPECT_EQ(m_Souls.Query(70)->m_bShow, 0);
  EXPECT_NE(m_Souls.Query(80)->m_bShow, 0);
}

// The watch window shows "-" in every value when the watched player has no soul there, and
// fills slot 12 like the others.
TEST_F(SoulWindows, WatchWindowWithoutTheSoulShowsDashes) {
  m_Watch.m_dwSoulSel = 2;
  m_Watch.Refresh();
  EXPECT_EQ(m_Watch.m_pWatched, nullptr);
  for (WORD id = 10; id <= 18; ++id) EXPECT_EQ(m_Watch.TextOf(id), Value(L"-")) << id;
  const auto* frame = dynamic_cast<CRXGUI_ImageList*>(m_Watch.Query(312));
  EXPECT_EQ(frame->m_dwFrame, 5u);
}

// Radio 2 while the second soul may be activated opens the activation window in activation
// mode (also after a class change) and leaves the souls window on the soul it showed.
TEST_F(SoulWindows, SecondRadioOpensTheActivationWhenAllowed) {
  CVLMCommon::m_TableConfig.m_dwParam[12] = 10;
  m_pHero->SetLevel(20);
  m_Act.ShowWithMode(1);
  m_Act.Show(0);
  m_Souls.m_dwSoulSel = 2;
  Command(m_Souls, 2, 1301);
  EXPECT_NE(m_Act.m_bShow, 0);
  EXPECT_EQ(m_Act.m_dwMode, 0u);
  EXPECT_EQ(m_Souls.m_dwSoulSel, 1u);
  m_pHero->SetLevel(5);  // too low: the souls window shows the soul instead
  m_Act.Show(0);
  m_Souls.m_dwSoulSel = 2;
  Command(m_Souls, 2, 1301);
  EXPECT_EQ(m_Act.m_bShow, 0);
}

// Confirming choice 3 asks box 78 with its text; OK sends 387 with the third class row's type,
// the confirm button stays disabled until the new soul arrives (264). A class change asks box
// 79 with text 16030 + choice.
TEST_F(SoulWindows, ActivationSendsTheThirdClassAndWaitsForTheAnswer) {
  m_Act.ShowForSoul(1);
  m_Act.m_dwChoice = 3;
  Command(m_Act, 5, 1101);
  ASSERT_NE(Box().m_bShow, 0);
  EXPECT_EQ(Box().m_nType, 78);
  EXPECT_EQ(Box().m_nParam1, 2);
  EXPECT_EQ(Box().m_strText, L"你确定要创建暗影作为你的地元吗？");
  Sent().clear();
  BoxSeams().YuanShen_RequestActivateSoul(2);
  const std::vector<std::string> sent = SentOfType(387);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 102001u);
  auto* confirm = dynamic_cast<CRXGUI_Button*>(m_Act.Query(5));
  EXPECT_NE(confirm->IsDisable(), 0);
  EXPECT_EQ(m_Act.m_bShow, 0);
  std::vector<BYTE> bytes = {0x08, 0x01, 0x08, 0x00, 0x71, 0x8e, 0x01, 0x00};  // 264: u32 102001
  EXPECT_EQ(g_Global.m_PlugYuanShen.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
            CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(confirm->IsDisable(), 0);
  EXPECT_EQ(CVLMClient_YuanShen::GetSoulCount(), 2u);
  Box().Show(0);
  m_Act.ShowWithMode(1);
  m_Act.m_dwChoice = 2;
  Command(m_Act, 5, 1101);
  EXPECT_EQ(Box().m_nType, 79);
  EXPECT_EQ(Box().m_strText, L"T16032");
}

// The soul resources live in the souls window the chain holds: the script's arguments (index,
// icon frame, icon path, name, description, cast time) make an entry, a second call of the
// index replaces it, indexes outside a byte are ignored; the drag icon and the soul-action
// tooltip read the entry; without the window there are none.
TEST_F(SoulWindows, ResourceMapTakesTheScriptsArgumentsAndReplacesByIndex) {
  EXPECT_EQ(GetYuanShenRes(1), nullptr);
  SetYuanShenRes(1, 3, "gui/res/slot.png", "Soul", "First", 0);
  SetYuanShenRes(1, 5, "gui/res/slot.png", "Soul two", "Of the second <b>", 1.5);
  SetYuanShenRes(256, 1, "x.png", "no", "no", 0);
  SetYuanShenRes(-1, 1, "x.png", "no", "no", 0);
  EXPECT_EQ(m_Souls.m_mapYuanShenRes.size(), 1u);
  const CVLMClient_GUI_AvatarSouls::CYuanShenRes* res = GetYuanShenRes(1);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res, m_Souls.GetYuanShenRes(1));
  EXPECT_EQ(res->m_dwSoul, 1u);
  EXPECT_EQ(res->m_nIconFrame, 5);
  EXPECT_EQ(res->m_strIconPath, L"gui/res/slot.png");
  EXPECT_EQ(res->m_strName, L"Soul two");
  EXPECT_EQ(res->m_strDesc, L"Of the second <b>");
  EXPECT_DOUBLE_EQ(res->m_dCastTime, 1.5);
  EXPECT_EQ(GetYuanShenRes(0), nullptr);

  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  cursor.SetDragSoulIcon(1);
  EXPECT_EQ(cursor.m_DragIcon.m_strTexture, "gui/res/slot.png");
  EXPECT_EQ(cursor.m_DragIcon.m_dwFirstFrame, 10u);
  cursor.SetDragIcon(nullptr, 0);
  CVLMClient_GUI_ToolTip tip;
  ASSERT_TRUE(tip.BuildSoulSkillTip(1));
  EXPECT_NE(tip.m_strText.find(L"Soul two"), std::wstring::npos);
  EXPECT_NE(tip.m_strText.find(L"Of the second &lt;b&gt;"), std::wstring::npos);
  EXPECT_NE(tip.m_strText.find(L"吟唱时间:1.5秒"), std::wstring::npos);

  g_Global.m_GUI_Mgr.m_Chain.m_pAvatarSouls = nullptr;
  EXPECT_EQ(GetYuanShenRes(1), nullptr);
  SetYuanShenRes(2, 0, "x.png", "no", "no", 0);  // no window: nothing, no fault
  g_Global.m_GUI_Mgr.m_Chain.m_pAvatarSouls = &m_Souls;
  EXPECT_EQ(GetYuanShenRes(2), nullptr);
}

// The watch window's fate-star slots: open below the watched player's open count, locked
// above it; a watched star type shows its row's name and level, type 0 or a type without a row
// no text; another watched soul without stars empties the texts again.
TEST_F(SoulWindows, WatchWindowStarSlotsFollowTheWatchedSoul) {
  for (int id = 0; id < 8; ++id) {
    Put<CRXGUI_Button>(m_Watch, 70 + id);
    Put<CRXGUI_Button>(m_Watch, 80 + id);
    Put<CRXGUI_Cooking>(m_Watch, 400 + id);
  }
  CVLMCommon_Table_MingGeMgr oldStars = CVLMCommon::m_TableMingGeMgr;
  auto& rows = CVLMCommon::m_TableMingGeMgr.m_vecRows;
  rows.resize(std::max<size_t>(rows.size(), 13));
  rows[12] = CVLMCommon_Table_MingGe();
  rows[12].m_dwTypeID = 12;
  rows[12].m_wstrName = L"Star";
  rows[12].m_dwLevel = 4;
  CVLMClient_WatchSoul& watch = m_pHero->m_WatchSoul;
  watch.m_byValue = 3;
  watch.m_Souls[1].m_dwTypeID = kPlayerType;
  const WORD types[8] = {12, 0, 60000, 12, 0, 0, 0, 0};  // 60000: no row
  std::memcpy(watch.m_Souls[1].m_byValue3, types, sizeof types);
  m_Watch.m_dwSoulSel = 2;
  m_Watch.Refresh();
  ASSERT_NE(m_Watch.m_pWatched, nullptr);
  for (WORD slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(m_Watch.Query(static_cast<WORD>(70 + slot))->m_bShow != 0, slot < 3) << slot;
    EXPECT_EQ(m_Watch.Query(static_cast<WORD>(80 + slot))->m_bShow != 0, slot >= 3) << slot;
    const bool named = slot == 0 || slot == 3;
    EXPECT_EQ(m_Watch.TextOf(static_cast<WORD>(400 + slot)).find(L"<char>Star</char>") != std::wstring::npos, named)
        << slot;
  }
  EXPECT_NE(m_Watch.TextOf(400).find(L"<char>4级</char>"), std::wstring::npos);
  EXPECT_EQ(m_Watch.WatchedStarType(2), 60000);
  EXPECT_EQ(m_Watch.WatchedStarType(8), 0);
  m_Watch.SetStarSlot(12, 8, 3);  // past the slots: nothing
  m_Watch.m_dwSoulSel = 1;  // the watched player has no first soul here
  m_Watch.Refresh();
  for (WORD slot = 0; slot < 8; ++slot) EXPECT_TRUE(m_Watch.TextOf(static_cast<WORD>(400 + slot)).empty()) << slot;
  EXPECT_NE(m_Watch.Query(70)->m_bShow, 0);
  watch.m_Souls[1].m_dwTypeID = 0;
  watch.m_byValue = 0;
  CVLMCommon::m_TableMingGeMgr = oldStars;
}

// The class portraits follow the hero's body: a window built before the hero knew none, and
// its opening sets them (the portrait sheet, each class its own cell).
TEST_F(SoulWindows, ActivationPortraitsAreSetWhenTheWindowOpens) {
  for (int id = 10; id <= 13; ++id) Put<CRXGUI_Image>(m_Act, id);
  g_Global.m_pHero = nullptr;
  m_Act.InitChoices();
  g_Global.m_pHero = m_pHero.get();
  EXPECT_TRUE(m_Act.Query(10)->m_strTexture.empty());
  m_Act.ShowForSoul(1);
  for (WORD id = 10; id <= 13; ++id) EXPECT_EQ(m_Act.Query(id)->m_strTexture, "gui/image/Avatar.tga") << id;
  m_Act.Show(0);
}
