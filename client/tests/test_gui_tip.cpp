// The tool tip of the in-game chain in the offline world: the markup of each builder (skill
// with and without its conditions, soul skill, buff, guild skill, team mate, the text tips)
// as golden strings with hostile names shown as text, the frame around short and long texts,
// the placement at the screen's edges, and when the tip hides (a failed build, a box opened
// in the world).
#include <algorithm>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "TableSupport.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_TeamMate.h"

namespace {

constexpr const wchar_t* kEnd = L"<br Gap = 4/></div></Root>";

bool RunLuaForTest(lua_State* L, const char* code) {
  if (luaL_dostring(L, code) == 0) return true;
  lua_pop(L, 1);
  return false;
}

class StateHost : public CVLMClient_GUI_BoxHost {
public:
  int GetState() override { return state; }
  int state = F_GAME;
};

class Tip : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(std::string("tip_") +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              true, tzp::D3D9Backend::GL);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_NE(g.m_GUI_Mgr.m_Chain.m_pToolTip, nullptr);
    ASSERT_EQ(g.m_GUI_Mgr.m_strBigFontW, L"simhei");
    if (g.m_pHero->m_YuanShen.GetCurrentSoul() == nullptr) g.m_pHero->m_YuanShen.SetCurrent(nullptr, 0);
    ASSERT_NE(g.m_pHero->m_YuanShen.GetCurrentSoul(), nullptr);
  }
  void TearDown() override {
    SetBoxHost(nullptr);
    m_pEngine.reset();
  }
  CVLMClient_GUI_ToolTip& tip() { return *g.m_GUI_Mgr.m_Chain.m_pToolTip; }
  CVLMClient_Hero& hero() { return *g.m_pHero; }
  CVLMCommon_Table_Skill& Skill(DWORD id) {
    CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  CVLMCommon_Table_SkillLearn& Learn(DWORD id) {
    const auto eClass = static_cast<CVLMCommon_Table_SkillLearn::PLAYER_SUBSORT>(hero().SubSort());
    CVLMCommon_Table_SkillLearn* row = CVLMCommon::m_TableSkillLearnMgr.HasSkill(eClass, id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
  }
  void SetMoney(DWORD m0, DWORD m1) {
    hero().SetMoney(CVLMCommon_Player::MONEY_TYPE_0, m0);
    hero().SetMoney(CVLMCommon_Player::MONEY_TYPE_1, m1);
  }
  // Client texts appended to the folder's text table (the later row wins).
  void AddTexts(const std::u16string& rows) {
    {
      std::ofstream file(m_pEngine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  CVLMClient_Global& g = g_Global;
};

std::wstring Line(const wchar_t* color, const std::wstring& text) {
  return std::wstring(L"<char Color = ") + color + L" Stroke = ff221f0d>" + text + L"</char><br Gap = 0/>";
}

}  // namespace

// The skill tip without conditions: title, range, mana, instant cast, no cooldown line, the
// description; names from the table are shown as text. Cast time and cooldown print as the
// stream prints them.
TEST_F(Tip, SkillTipMarkup) {
  CVLMCommon_Table_Skill& row = Skill(33001);
  row.m_wstrText1 = L"裂<空>斩";
  row.m_wstrText2 = L"造成&伤害";
  row.m_fValue19 = 2.5f;
  row.m_nValue22 = 30;
  row.m_dValue20 = 0.0;
  row.m_dCD = 0.0;
  ASSERT_TRUE(tip().BuildSkillTip(33001, 0));
  EXPECT_EQ(tip().m_strText,
            L"<Root><div Algin = Left><br Gap = 0/>"
            L"<char Font = simhei Color = ffff6500 Stroke = ff221f0d>裂&lt;空&gt;斩</char><br Gap = 2/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>施法距离:2.5米</char><br Gap = 0/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>消耗法力:30</char><br Gap = 0/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>瞬间释放</char><br Gap = 0/>"
            L"<br Gap = 5/><char Color = ffffba10 Stroke = ff221f0d>造成&amp;伤害</char><br Gap = 0/>"
            L"<br Gap = 4/></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 200u);
  row.m_dValue20 = 1.5;
  row.m_dCD = 3.0;
  row.m_fValue19 = 12.0f;
  ASSERT_TRUE(tip().BuildSkillTip(33001, 0));
  const std::wstring& text = tip().m_strText;
  EXPECT_NE(text.find(L"施法距离:12米"), std::wstring::npos);
  EXPECT_NE(text.find(Line(L"ffceba8c", L"吟唱时间:1.5秒") + Line(L"ffceba8c", L"冷却时间:3秒")), std::wstring::npos);
  EXPECT_FALSE(tip().BuildSkillTip(999999, 1));
}

// With conditions: a learned skill shows its next level and the upgrade row's needs (red
// when unmet); an unlearned one the learning needs of its own row; the last level shows
// neither. Money is red only when both balances are below the cost.
TEST_F(Tip, SkillTipConditions) {
  Skill(33001).m_wstrText2 = L"本级";
  Skill(33001).m_dCD = 0.0;
  Skill(33002).m_wstrText2 = L"下<级>";
  CVLMCommon_Table_SkillLearn& next = Learn(33002);
  next.m_dwLevel = 20;
  next.m_dwExp = 500;
  next.m_dwMoney = 12345;
  hero().SetLevel(25);
  hero().SetExp(100);
  SetMoney(100, 20000);
  ASSERT_TRUE(hero().AddSkill(33001, 0.0, false));
  ASSERT_TRUE(hero().HasSkill(33001));
  ASSERT_TRUE(tip().BuildSkillTip(33001, 1));
  const std::wstring white = L"ffffffff", stroke = L"ff221f0d";
  const std::wstring tail = L"<br Gap = 5/><char Color = ffffba10 Stroke = ff221f0d>本级</char><br Gap = 0/>"
                            L"<br Gap = 10/>" + Line(L"ffffffff", L"下一等级:") +
                            L"<br Gap = 5/>" + Line(L"ffaaaaaa", L"下&lt;级&gt;") +
                            L"<br Gap = 10/>" + Line(L"ffffffff", L"升级条件:") +
                            Line(L"ffffffff", L"需求等级:20") + Line(L"ffff0000", L"经验达到:500") +
                            Line(L"ffffffff", L"消耗金钱:</char><char Color = ffffffff Stroke = ff221f0d>12,345</char><char>") +
                            kEnd;
  const std::wstring& text = tip().m_strText;
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // Money: red only below both balances.
  struct Case {
    DWORD m0, m1;
    bool red;
  };
  for (const Case& c : {Case{12344, 12344, true}, Case{12345, 0, false}, Case{0, 12345, false}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.m0 << " " << c.m1);
    SetMoney(c.m0, c.m1);
    ASSERT_TRUE(tip().BuildSkillTip(33001, 1));
    const wchar_t* color = c.red ? L"ffff0000" : L"ffffffff";
    EXPECT_NE(tip().m_strText.find(std::wstring(L"<char Color = ") + color + L" Stroke = ff221f0d>消耗金钱:"),
              std::wstring::npos);
  }
  // Level above the hero's: red; experience reached: white.
  hero().SetLevel(19);
  hero().SetExp(500);
  ASSERT_TRUE(tip().BuildSkillTip(33001, 1));
  EXPECT_NE(tip().m_strText.find(Line(L"ffff0000", L"需求等级:20") + Line(L"ffffffff", L"经验达到:500")),
            std::wstring::npos);

  // Not learned: the skill's own learning row, no next level.
  CVLMCommon_Table_SkillLearn& own = Learn(33003);
  own.m_dwLevel = 30;
  own.m_dwExp = 0;
  own.m_dwMoney = 0;
  ASSERT_FALSE(hero().HasSkill(33003));
  ASSERT_TRUE(tip().BuildSkillTip(33003, 1));
  EXPECT_EQ(tip().m_strText.find(L"下一等级:"), std::wstring::npos);
  EXPECT_NE(tip().m_strText.find(L"<br Gap = 10/>" + Line(L"ffffffff", L"学习条件:") + Line(L"ffff0000", L"需求等级:30")),
            std::wstring::npos);

  // The last level: neither block.
  ASSERT_TRUE(hero().AddSkill(33005, 0.0, false));
  ASSERT_EQ(CVLMCommon_Skill::GetSkillTypeID(33005, 6), 0u);
  ASSERT_TRUE(tip().BuildSkillTip(33005, 1));
  EXPECT_EQ(tip().m_strText.find(L"下一等级:"), std::wstring::npos);
  EXPECT_EQ(tip().m_strText.find(L"条件:"), std::wstring::npos);
  EXPECT_EQ(tip().m_strText.substr(tip().m_strText.size() - std::wcslen(kEnd)), kEnd);
}

// The soul-skill tip: the registered record, instant or timed cast, the hero's cooldown line
// only above 0; no record: false, and the show hides the window.
TEST_F(Tip, SoulSkillTipMarkup) {
  ASSERT_TRUE(RunLuaForTest(g.m_Scrpit.m_pLuaState, "SetYuanShenRes(9, 0, '', 'Soul<9>', 'Desc&', 0)"));
  hero().m_Server.dwSoulSkillCD = 5;
  ASSERT_TRUE(tip().BuildSoulSkillTip(9));
  EXPECT_EQ(tip().m_strText,
            L"<Root><div Algin = Left>"
            L"<char Font = simhei Color = ffff6500 Stroke = ff221f0d>Soul&lt;9&gt;</char><br Gap = 2/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>瞬间释放</char><br Gap = 0/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>冷却时间:5秒</char><br Gap = 0/>"
            L"<br Gap = 5/><char Color = ffffba10 Stroke = ff221f0d>Desc&amp;</char><br Gap = 0/>"
            L"<br Gap = 4/></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 200u);
  hero().m_Server.dwSoulSkillCD = 0;
  ASSERT_TRUE(RunLuaForTest(g.m_Scrpit.m_pLuaState, "SetYuanShenRes(10, 0, '', 'S', 'D', 2.5)"));
  ASSERT_TRUE(tip().BuildSoulSkillTip(10));
  EXPECT_NE(tip().m_strText.find(Line(L"ffceba8c", L"吟唱时间:2.5秒") + L"<br Gap = 5/>"), std::wstring::npos);
  EXPECT_EQ(tip().m_strText.find(L"冷却时间"), std::wstring::npos);
  tip().ShowSoulSkillTip(10, 100, 100, 32);
  EXPECT_EQ(tip().m_bShow, 1);
  EXPECT_FALSE(tip().BuildSoulSkillTip(200));
  tip().ShowSoulSkillTip(200, 100, 100, 32);
  EXPECT_EQ(tip().m_bShow, 0);
}

// The buff tip: an entry on the actor (its name and description escaped), or the buff row
// with the time left as hours:minutes:seconds; neither: false.
TEST_F(Tip, BuffTipMarkup) {
  ASSERT_TRUE(tip().BuildBuffTip(nullptr, 3725, 3));
  EXPECT_EQ(tip().m_strText,
            L"<Root><div Algin = Left><char Font = simhei Color = ffff6500 Stroke = ff221f0d>状态3</char>"
            L"<br Gap = 0/><char Color = ffffba10 Stroke = ff221f0d>说明3</char>"
            L"<br Gap = 0/><char Color = ffffba10 Stroke = ff221f0d>剩余时间：</char>"
            L"<br Gap = 0/><char Color = ffffba10 Stroke = ff221f0d>01:02:05</char></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 120u);
  ASSERT_TRUE(tip().BuildBuffTip(nullptr, -5, 3));
  EXPECT_NE(tip().m_strText.find(L">00:00:00</char>"), std::wstring::npos);
  EXPECT_FALSE(tip().BuildBuffTip(nullptr, 10, 987654321));

  CVLMClient_BuffRecord rec{};
  rec.dwBuffID = 3;
  rec.dTime = 10.0;
  g.m_Buffer.AddBuff(&hero(), rec, 1);
  bool found = false;
  for (auto& list : hero().m_listBuffs)
    for (CVLMClient_Buffer::CBuff& buff : list)
      if (buff.dwBuffID == 3) {
        buff.strName = L"A<b>";
        buff.strDesc = L"x]]>y";
        found = true;
      }
  ASSERT_TRUE(found);
  ASSERT_TRUE(tip().BuildBuffTip(&hero(), -1, 3));
  EXPECT_EQ(tip().m_strText,
            L"<Root><div Algin = Left><char Font = simhei Color = ffff6500 Stroke = ff221f0d>A&lt;b&gt;</char>"
            L"<br Gap = 0/><char Color = ffffba10 Stroke = ff221f0d>x]]&gt;y</char></div></Root>");
  EXPECT_FALSE(tip().BuildBuffTip(&hero(), -1, 4));
  EXPECT_FALSE(tip().BuildBuffTip(nullptr, -1, 3));
  // The show takes (actor, id, seconds).
  tip().ShowBuffTip(nullptr, 3, 60, 10, 10, 32);
  EXPECT_EQ(tip().m_bShow, 1);
  EXPECT_NE(tip().m_strText.find(L"00:01:00"), std::wstring::npos);
}

// The guild-skill tip of slot 2: not learned (the level-1 row's costs under the learning
// label), learned with a next level (its value in grey, its costs), at the top (no costs);
// the contribution against attribute 1, the money against type 1 alone.
TEST_F(Tip, GuildSkillTipMarkup) {
  tzt::TableText res = tzt::TableText::WithColumns(6);
  res.Row({L"2", L"家<族>", L"攻击提高%d点", L"gui/icon/gs.tga", L"2", L"3"});
  ASSERT_TRUE(tzt::WriteTable((m_pEngine->m_Folder / "table" / "client" / "GuildSkillRes.txt").string(), res));
  g.m_TableGuildSkillResMgr.Quit();
  ASSERT_TRUE(g.m_TableGuildSkillResMgr.Init());
  // The level rows: place p, slot i: contribution 1000p + 10i + 2, money + 3, value + 4.
  DWORD* keys = hero().m_YuanShen.GetCurrentSoul()->m_dwFactionSkill;
  keys[2] = 0;
  hero().Set_Attr(1, 1022);
  SetMoney(5000, 1000);
  tip().ShowGuildSkillTip(2, 100, 100, 32);
  EXPECT_EQ(tip().m_bShow, 1);
  EXPECT_EQ(tip().m_strText,
            L"<Root><div Algin = Left><br Gap = 0/>"
            L"<char Font = simhei Color = ffff6500 Stroke = ff221f0d>家&lt;族&gt;</char><br Gap = 2/>"
            L"<char Color = ffceba8c Stroke = ff221f0d>被动技能</char><br Gap = 0/>"
            L"<br Gap = 5/><char Color = ffffba10 Stroke = ff221f0d>攻击提高1024点</char><br Gap = 0/>"
            L"<br Gap = 10/><char Color = ffffffff Stroke = ff221f0d>学习条件:</char><br Gap = 0/>"
            L"<char Color = ffffffff Stroke = ff221f0d>消耗家族贡献度:1022</char><br Gap = 0/>"
            L"<char Color = ffff0000 Stroke = ff221f0d>消耗金钱:" +
                CVLMClient_Hero::FormatMoneyXML(1, 1023, L"ffff0000", L"ff221f0d") + L"</char><br Gap = 0/>" + kEnd);
  // Learned at 5: the next row's value and costs.
  keys[2] = 5;
  hero().Set_Attr(1, 6021);
  SetMoney(0, 6023);
  tip().ShowGuildSkillTip(2, 100, 100, 32);
  const std::wstring& text = tip().m_strText;
  EXPECT_NE(text.find(L"攻击提高5024点"), std::wstring::npos);
  EXPECT_NE(text.find(L"<br Gap = 10/>" + Line(L"ffffffff", L"下一等级:") + L"<br Gap = 5/>" +
                      Line(L"ffaaaaaa", L"攻击提高6024点") + L"<br Gap = 10/>" + Line(L"ffffffff", L"升级条件:") +
                      Line(L"ffff0000", L"消耗家族贡献度:6022") + L"<char Color = ffffffff Stroke = ff221f0d>消耗金钱:"),
            std::wstring::npos);
  // At the top: name, passive line and description only.
  keys[2] = 100;
  tip().ShowGuildSkillTip(2, 100, 100, 32);
  EXPECT_EQ(tip().m_strText.find(L"条件:"), std::wstring::npos);
  EXPECT_EQ(tip().m_strText.find(L"下一等级"), std::wstring::npos);
  EXPECT_NE(tip().m_strText.find(L"攻击提高100024点</char><br Gap = 0/>" + std::wstring(kEnd)), std::wstring::npos);
  // A slot without a resource row, or out of range: nothing happens.
  tip().Show(0);
  const std::wstring before = tip().m_strText;
  tip().ShowGuildSkillTip(3, 100, 100, 32);
  tip().ShowGuildSkillTip(7, 100, 100, 32);
  EXPECT_EQ(tip().m_bShow, 0);
  EXPECT_EQ(tip().m_strText, before);
}

// The team-mate line: the name inside CDATA (a "]]>" split), level and class, the map in
// brackets only when the mate is elsewhere on a known map; beside the portrait control of
// the team-mate HUD. No such mate: nothing.
TEST_F(Tip, TeamMateTip) {
  CVLMClient_Team& team = hero().m_Team;
  team.FreeMembers();
  CVLMClient_Team::CMember& mate = *team.PutMember(hero().m_dwID + 1);
  mate.strName = L"阿]]>猫";
  mate.dwTypeID = 2000;  // class 2
  mate.wLevel = 35;
  mate.dwScene = g.m_Map.m_dwMapID + 1;
  mate.dwMapID = 1;
  const CVLMCommon_Table_Map* map = CVLMCommon::m_TableMapMgr.Query(1);
  ASSERT_NE(map, nullptr);
  CRXGUI_Dialog& hud = *g.m_GUI_Mgr.m_Chain.m_pTeamMate;
  while (CRXGUI_Control* old = hud.Query(1)) {
    hud.Pop(old);
    RX_DELETE(old);
  }
  CRXGUI_Cooking* portrait = CRXGUI_Cooking::NewCooking();
  portrait->Create(1, 0);
  portrait->SetClip(0, 0, 40, 40);
  portrait->SetPos(10, 20);
  hud.Push(1, portrait);
  hud.SetPos(100, 200);
  const std::wstring name = L"<Root><div Algin = Left><char Color = ffffff00><![CDATA[阿]]]]></char>"
                            L"<char Color = ffffff00><![CDATA[>猫 35级暗影]]></char>";
  tip().ShowTeamMateTip(0);
  EXPECT_EQ(tip().m_strText, name + L"<br Gap = 0 /><char Color = ffffff00>(" + vlm_markup::MarkupText(map->m_wstrName) +
                                 L")</char></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 120u);
  EXPECT_EQ(tip().m_bShow, 1);
  EXPECT_EQ(tip().m_nX, 150);
  EXPECT_EQ(tip().m_nY, 220);
  // Here, or the scene unknown: no map line.
  mate.dwScene = g.m_Map.m_dwMapID;
  mate.dwMapID = g.m_Map.m_dwMapTypeID;
  tip().ShowTeamMateTip(0);
  EXPECT_EQ(tip().m_strText, name + L"</div></Root>");
  mate.dwScene = 0;
  mate.dwMapID = 1;
  tip().ShowTeamMateTip(0);
  EXPECT_EQ(tip().m_strText, name + L"</div></Root>");
  // The hero is no mate; a second mate does not exist.
  tip().Show(0);
  tip().ShowTeamMateTip(1);
  EXPECT_EQ(tip().m_bShow, 0);
  EXPECT_EQ(tip().m_strText, name + L"</div></Root>");
}

// The text tips: text 20041 used as markup at width 200, another text a fragment of markup
// in the stroked frame at width 94, every element closed.
TEST_F(Tip, TextTips) {
  AddTexts(u"20041\t<Root><div><char>帮助</char></div></Root>\t0\r\n30001\t钱</char><char Color = ffff0000>不够\t0\r\n");
  tip().ShowFixedTextTip(100, 100, 32);
  EXPECT_EQ(tip().m_strText, L"<Root><div><char>帮助</char></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 200u);
  EXPECT_EQ(tip().m_bShow, 1);
  tip().ShowTextTip(30001, 100, 100, 32);
  EXPECT_EQ(tip().m_strText, L"<Root><div Algin = Left><char Stroke = ff221f0d>钱</char><char Color = ffff0000>不够"
                             L"</char></div></Root>");
  EXPECT_EQ(tip().m_dwTextWidth, 94u);
  // The frame parses: the text control holds the text's characters.
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(tip().Query(CVLMClient_GUI_ToolTip::C_TEXT));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->m_Lines.Head(), nullptr);
}

// The frame: never below the script's background, around a long text its height less 4 (and
// 10 more for the frame's edge); the text wraps at the width less 10.
TEST_F(Tip, FrameAroundTheText) {
  CVLMClient_GUI_ToolTip& t = tip();
  ASSERT_GT(t.m_dwMinWidth, 0u);
  ASSERT_GT(t.m_dwMinHeight, 0u);
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(t.Query(CVLMClient_GUI_ToolTip::C_TEXT));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(dynamic_cast<CRXGUI_Merge*>(t.Query(CVLMClient_GUI_ToolTip::C_BACKGROUND)), nullptr);
  t.SetText(L"<Root><div><char>a</char></div></Root>", 8);
  EXPECT_EQ(t.GetBackgroundWidth(), t.m_dwMinWidth);
  EXPECT_GE(t.GetBackgroundHeight(), t.m_dwMinHeight + 10);
  std::wstring lines = L"<Root><div Algin = Left>";
  for (int i = 0; i < 12; ++i) lines += L"<char>line</char><br Gap = 0/>";
  t.SetText(lines + L"</div></Root>", 200);
  EXPECT_EQ(text->m_dwWidth, 190u);
  EXPECT_EQ(t.GetBackgroundWidth(), std::max<DWORD>(200, t.m_dwMinWidth));
  ASSERT_GT(text->Height(), t.m_dwMinHeight + 4);
  EXPECT_EQ(t.GetBackgroundHeight(), text->Height() - 4 + 10);
  // It never takes the mouse or a command.
  EXPECT_EQ(t.OnMouseMove(0, 0), 0);
  EXPECT_EQ(t.OnCommand(0, 0), 0);
}

// Placement beside a control and the clamped position, at the screen's edges: the window
// flips left at the right edge, moves up by its height at the bottom, and always stays on
// the screen (a window wider or taller than the screen sits at 0).
TEST(TipPlacement, EdgesOfTheScreen) {
  struct Beside {
    int x, y, w;
    DWORD bgW, bgH;
    LONG ex, ey;
  };
  const Beside beside[] = {
      {100, 100, 32, 200, 100, 132, 100},  // room on the right
      {700, 100, 32, 200, 100, 500, 100},  // right edge: to the left of the control
      {568, 500, 32, 200, 100, 600, 500},  // fits exactly
      {100, 550, 32, 200, 100, 132, 450},  // bottom: up by its height
      {100, -20, 32, 200, 100, 132, 0},    // above the screen: at 0
      {50, 100, 32, 790, 100, 0, 100},     // no room on either side: held at 0
      {50, 100, 32, 900, 100, 0, 100},     // wider than the screen
      {100, 100, 32, 200, 700, 132, 0},    // taller than the screen
  };
  for (const Beside& c : beside) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.bgW << "x" << c.bgH);
    const POINT p = CVLMClient_GUI_ToolTip::BesidePos(c.x, c.y, c.w, c.bgW, c.bgH, 800, 600);
    EXPECT_EQ(p.x, c.ex);
    EXPECT_EQ(p.y, c.ey);
  }
  struct Clamp {
    int x, y;
    DWORD bgW, bgH;
    LONG ex, ey;
  };
  const Clamp clamp[] = {
      {100, 100, 200, 100, 100, 100},  // on the screen
      {700, 100, 200, 100, 600, 100},  // right edge: screen width less its width
      {100, 550, 200, 100, 100, 450},  // bottom: up by its height
      {-30, -10, 200, 100, 0, 0},      // left of and above the screen
      {300, 100, 900, 100, 0, 100},    // wider than the screen
      {100, 50, 200, 100, 100, 50},
  };
  for (const Clamp& c : clamp) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.bgW << "x" << c.bgH);
    const POINT p = CVLMClient_GUI_ToolTip::ClampPos(c.x, c.y, c.bgW, c.bgH, 800, 600);
    EXPECT_EQ(p.x, c.ex);
    EXPECT_EQ(p.y, c.ey);
  }
}

// On the game's screen: beside a control at the right edge the window lies left of it.
TEST_F(Tip, PlacedBesideOnTheScreen) {
  DWORD sw = 0, sh = 0;
  CVLMClient_GUI_ToolTip::ScreenSize(&sw, &sh);
  tip().ShowTextTip(1519, static_cast<int>(sw) - 10, 100, 8);
  const int bgW = static_cast<int>(tip().GetBackgroundWidth());
  EXPECT_EQ(tip().m_nX, static_cast<int>(sw) - 10 - bgW);
  EXPECT_EQ(tip().m_nY, 100);
  tip().SetPos(static_cast<int>(sw), 10);
  EXPECT_EQ(tip().m_nX, static_cast<int>(sw) - bgW);
}

// When the tip hides: a failed build hides it; a box shown in the world hides it and every
// item tip (the confirm box also ends a drag); outside the world a box leaves it.
TEST_F(Tip, HiddenByFailedBuildsAndByBoxesInTheWorld) {
  tip().ShowTextTip(1519, 10, 10, 8);
  ASSERT_EQ(tip().m_bShow, 1);
  tip().ShowSkillTip(999999, 10, 10, 8, 0);
  EXPECT_EQ(tip().m_bShow, 0);
  tip().ShowBuffTip(nullptr, 987654321, 5, 10, 10, 8);
  EXPECT_EQ(tip().m_bShow, 0);

  StateHost host;
  SetBoxHost(&host);
  CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
  CRXGUI_Dialog* boxes[] = {modal.m_pMsgBoxInfo, modal.m_pMsgBoxInput, modal.m_pMsgMoneyInput};
  for (CRXGUI_Dialog* box : boxes) {
    ASSERT_NE(box, nullptr);
    SCOPED_TRACE(box->m_wID);
    host.state = F_GAME;
    tip().ShowTextTip(1519, 10, 10, 8);
    const int itemTips = CVLMClient_GUI_EquipTipHelper::ms_nHideAll;
    box->Show(1);
    EXPECT_EQ(tip().m_bShow, 0);
    EXPECT_EQ(CVLMClient_GUI_EquipTipHelper::ms_nHideAll, itemTips + 1);
    box->Show(0);
    host.state = 2;
    tip().ShowTextTip(1519, 10, 10, 8);
    box->Show(1);
    EXPECT_EQ(tip().m_bShow, 1);
    box->Show(0);
  }
}
