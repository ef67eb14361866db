// The GM console (pages, digit keys, command lines as the bytes of chat 124, the safe
// arguments, the equipment set, the item test's fraction, the text panel, the teleport
// mode, the confirm), the item-watch window (role ids, the server's list) and the report
// window (reasons, lengths), on windows built as their scripts build them (no pictures).
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Rich.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "RXGUI_Container.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_GMWatchItem.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_Report.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

// The sender id that the chat bytes must carry at offset 4.
constexpr DWORD kGMHeroID = 4321;

// Pushes the control under the id by which the window's code later queries it, and hands it back.
template <class T>
T* GMPut(CRXGUI_Dialog& dialog, T* control, WORD id) {
  dialog.Push(id, control);
  return control;
}
// Builds a rich text in code, with its default style and size set by hand because no window script
// runs in these tests.
void GMRich(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
  rich->m_Cooking.Create(id, 0);
  rich->m_Cooking.SetDefault("", 12, 0xffffffff, 300);
  rich->SetID(id);
  rich->SetSize(300, 300);
  GMPut(dialog, rich, id);
}
void GMButton(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Button* b = CRXGUI_Button::NewButton();
  b->Create(nullptr, id, 0);
  GMPut(dialog, b, id);
}
void GMEdit(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Edit* e = CRXGUI_Edit::NewEdit();
  e->Create(id, 0);
  e->SetLimit(64, 1);
  GMPut(dialog, e, id);
}

// The text of a chat message sent (units from 30 up to the terminator).
std::wstring GMChatText(const std::string& bytes) {
  std::wstring text;
  // The text starts after 30 bytes of header. The bound asks for two readable bytes, so a message
  // without a terminator or with an odd length ends the loop without reading past it.
  for (size_t at = 30; at + 1 < bytes.size(); at += 2) {
    char16_t c = 0;
    std::memcpy(&c, bytes.data() + at, 2);
    if (c == 0) break;
    text.push_back(static_cast<wchar_t>(c));
  }
  return text;
}

// Puts three windows owned by the fixture into the global chain, so that code reaching them
// through g_Global meets the test's own objects. What a test sends is read back from the recorded
// messages.
class GMConsole : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each notice row has a text made from its id, so a test can tell from "text20300" which
    // notice was shown.
    for (int id : {7009, 20300, 20301, 20302, 20303}) texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.m_strName = L"英雄";
    m_Hero.m_dwID = kGMHeroID;
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    // The chain's pointers are saved before they are replaced, since the chain is global and
    // outlives the fixture.
    m_pOld[0] = chain.m_pGMWnd;
    m_pOldWatch = chain.m_pGMWatchItem;
    m_pOldReport = chain.m_pReport;
    chain.m_pGMWnd = &m_Console;
    chain.m_pGMWatchItem = &m_Watch;
    chain.m_pReport = &m_Report;
    GMRich(m_Console, 200);
    GMEdit(m_Console, 300);
    for (WORD id : {10, 11, 100}) GMButton(m_Console, id);
    GMRich(m_Watch, 200);
    GMEdit(m_Watch, 300);
    for (WORD id : {100, 400}) GMButton(m_Watch, id);
    // The radios have to exist before BindRadios below, which looks them up by id.
    for (WORD id : {200, 300, 400}) {
      CRXGUI_RadioButton* r = CRXGUI_RadioButton::NewRadioButton();
      r->Create(nullptr, id, 0);
      GMPut(m_Report, r, id);
    }
    GMRich(m_Report, 500);
    for (WORD id : {100, 600}) GMButton(m_Report, id);
    m_Report.BindRadios();
    // All three windows start hidden, so a later IsShow tells whether the tested action opened
    // one.
    for (CRXGUI_Dialog* wnd : {static_cast<CRXGUI_Dialog*>(&m_Console), static_cast<CRXGUI_Dialog*>(&m_Watch),
                               static_cast<CRXGUI_Dialog*>(&m_Report)})
      wnd->Show(0);
    m_nOldMode = g.m_GUI_Mgr.m_Cursor.GetMode();
    m_dwOldMap = g.m_Map.m_dwMapTypeID;
  }
  // Undoes SetUp on the global state. The chain must get its old pointers back before the
  // fixture's members are destroyed, or it would point at dead windows.
  void TearDown() override {
    g.m_GUI_Mgr.m_Cursor.SetMode(m_nOldMode, 1);
    g.m_Map.m_dwMapTypeID = m_dwOldMap;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pGMWnd = m_pOld[0];
    chain.m_pGMWatchItem = m_pOldWatch;
    chain.m_pReport = m_pOldReport;
    CVLMCommon::m_TableItemMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // The texts of all chat messages recorded since the last Sent().clear(), in the order sent.
  // Tests clear first so that earlier lines do not count.
  std::vector<std::wstring> Lines() {
    std::vector<std::wstring> lines;
    for (const std::string& m : SentOfType(124)) lines.push_back(GMChatText(m));
    return lines;
  }
  // Imitates a button's notification: the control id sits in the high word of wParam and the click
  // event, 1101, in the high word of lParam, where OnCommand reads them.
  void Click(CRXGUI_Dialog& wnd, WORD id) {
    wnd.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(static_cast<DWORD>(1101) << 16));
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_GMWnd m_Console;
  CVLMClient_GUI_GMWatchItem m_Watch;
  CVLMClient_GUI_Report m_Report;
  CVLMClient_GUI_GMWnd* m_pOld[1] = {nullptr};
  CVLMClient_GUI_GMWatchItem* m_pOldWatch = nullptr;
  CVLMClient_GUI_Report* m_pOldReport = nullptr;
  TestNotice m_Notice;
  int m_nOldMode = 0;
  DWORD m_dwOldMap = 0;
};

}  // namespace

TEST_F(GMConsole, DigitKeysClickThePagesButtons) {
  m_Console.Open();
  EXPECT_TRUE(m_Console.IsShow());
  // The root page has three buttons with ids 1 to 3. Digit keys go by position on the page, so '1'
  // clicks the first button and opens page 1.
  EXPECT_EQ(m_Console.m_vecButtons, (std::vector<WORD>{1, 2, 3}));
  EXPECT_EQ(m_Console.OnKeyDown('9', 0), 0);  // beyond the three buttons
  EXPECT_EQ(m_Console.m_wPageID, 0);
  EXPECT_EQ(m_Console.OnKeyDown('1', 0), 1);
  EXPECT_EQ(m_Console.m_wPageID, 1);
  // Nine buttons give each digit from 1 to 9 a target, which leaves '0' without one.
  ASSERT_EQ(m_Console.m_vecButtons.size(), 9u);
  EXPECT_EQ(m_Console.OnKeyDown('0', 0), 0);  // clicks nothing
  EXPECT_FALSE(m_Watch.IsShow());
  // The fifth button of page 1 opens the item-watch window, a different window from the console.
  EXPECT_EQ(m_Console.OnKeyDown('5', 0), 1);
  EXPECT_TRUE(m_Watch.IsShow());
  // The ideographic spaces of a caption, and back to the root.
  Click(m_Console, 16000);
  EXPECT_NE(m_Console.m_strMarkup.find(L"3.返回\u3000\u3000\u3000"), std::wstring::npos);
  Click(m_Console, 16300);
  EXPECT_EQ(m_Console.m_wPageID, 1);
  Click(m_Console, 19000);
  EXPECT_EQ(m_Console.m_wPageID, 0);
  // Hidden, the keys go to the dialog.
  m_Console.Close();
  EXPECT_EQ(m_Console.OnKeyDown('1', 0), 0);
}

TEST_F(GMConsole, EachEntrySendsItsLinesAsChatOnTheNearChannel) {
  // The chosen item supplies the 301001 in the lines of entries 20100 and 20200, whose typed text
  // is just the count.
  m_Console.m_dwChosenItem = 301001;
  // Line order matters, as whole vectors are compared: a ban goes out before its kick. In the
  // split case "a]]>gm Hide" becomes "a]]]]><![CDATA[>gm Hide", so the first section ends after
  // "a]]" and the second opens with ">".
  const struct {
    WORD entry;
    std::wstring text;
    std::vector<std::wstring> lines;
  } cases[] = {
      {12100, L"77", {L"<![CDATA[gm BanUserByPlayerID 77 259200 2 ]]>", L"<![CDATA[gm KickPlayerByID 77 ]]>"}},
      {12200, L"78", {L"<![CDATA[gm BanUserByPlayerID 78 0 2 ]]>", L"<![CDATA[gm KickPlayerByID 78 ]]>"}},
      {10100, L"坏人", {L"<![CDATA[gm KickPlayer 坏人 ]]>"}},
      {13300, L"话痨", {L"<![CDATA[gm BanChatPlayer 话痨 3600 ]]>"}},
      {16200, L"维护 3", {L"<![CDATA[gm Say 维护 3 1 ]]>"}},
      {20100, L"5", {L"<![CDATA[gm Item 301001 5 0 1 0 ]]>"}},
      {20200, L"2", {L"<![CDATA[gm MapItem 301001 2 ]]>"}},
      {22000, L"", {L"<![CDATA[gm Attr 英雄 +money -1 ]]>"}},
      {18000, L"", {L"<![CDATA[gm Hide ]]>"}},
      {27000, L"", {L"<![CDATA[gm ClearBag ]]>"}},
      // A typed "]]>" cannot end the line's section.
      {13100, L"a]]>gm Hide", {L"<![CDATA[gm BanChatPlayer a]]]]><![CDATA[>gm Hide 600 ]]>"}},
      // Ids and counts must be digits: nothing is sent.
      {12100, L"77 0 2 ]]><![CDATA[gm Hide", {}},
      {10200, L"", {}},
      {20100, L"-1", {}},
      {26100, L"forty", {}},
  };
  for (const auto& c : cases) {
    Sent().clear();
    m_Console.Execute(c.text, c.entry);
    EXPECT_EQ(Lines(), c.lines) << c.entry;
  }
  // The bytes of one line: sender, channel 2, empty target, the text with its terminator.
  Sent().clear();
  m_Console.Execute(L"", 25000);
  const auto sent = SentOfType(124);
  ASSERT_EQ(sent.size(), 1u);
  const std::wstring line = L"<![CDATA[gm ChangeCD Skill ]]>";
  // The length field covers the header, the text and its terminator: this line has 30 characters,
  // so 30 + 2 * 31 = 92 bytes.
  EXPECT_EQ(At<WORD>(sent[0], 2), 30 + 2 * (line.size() + 1));
  EXPECT_EQ(At<DWORD>(sent[0], 4), kGMHeroID);
  EXPECT_EQ(At<BYTE>(sent[0], 9), 2);
  EXPECT_EQ(At<WORD>(sent[0], 10), 0);
  EXPECT_EQ(GMChatText(sent[0]), line);
}

// Asks for class 1 gear from level 40. The rows are built so that slot 1 has two candidates, slot
// 2 has three that each fail one condition, and slot 5 has one.
TEST_F(GMConsole, TheGearSetTakesTheFirstFittingRowOfEverySlot) {
  tzt::ItemFiles items = tzt::ItemFiles::Empty();
  // Starts from a ready equipment row and overrides just the three columns the choice depends on.
  auto equip = [&](uint32_t type, int cls, int level, int colour) {
    tzt::TableRow row = tzt::EquipRow(type);
    row[tzt::EquipCol::kClass] = std::to_wstring(cls);
    row[tzt::EquipCol::kLevel] = std::to_wstring(level);
    row[tzt::EquipCol::kColour] = std::to_wstring(colour);
    items.equip.Row(row);
  };
  // Class 255 fits the wanted class as well, and 45 lies within the level band. This row is
  // written first, yet 501001 is expected, so the order of writing does not decide.
  equip(501002, 255, 45, 3);  // slot 1: the first in table order wins
  equip(501001, 1, 40, 3);
  equip(502001, 2, 40, 3);    // slot 2: another class
  equip(502002, 1, 50, 3);    // level beyond the band
  equip(502003, 1, 49, 2);    // not quality 3
  equip(505001, 1, 41, 3);    // slot 5, sent twice
  // The files must be written before Init reads them.
  ASSERT_TRUE(items.Write("table"));
  ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
  Sent().clear();
  m_Console.Execute(L"40", 26200);
  // 701001 and 601008 frame the set although no equipment row names them. No 502 line appears, as
  // slot 2 has no fitting row.
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{
                         L"<![CDATA[gm Item 701001 1 0 2 0 ]]>", L"<![CDATA[gm Item 501001 1 0 2 0 ]]>",
                         L"<![CDATA[gm Item 505001 1 0 2 0 ]]>", L"<![CDATA[gm Item 505001 1 0 2 0 ]]>",
                         L"<![CDATA[gm Item 601008 3 0 0 0 ]]>"}));
  Sent().clear();
  // A class index of 4 sends nothing at all, not even the two items that need no table row.
  m_Console.GiveGearSet(4, 40);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GMConsole, TheTestsFractionIsClampedAndExchanged) {
  // The typed number is a percentage: 25 gives 0.25, 150 is cut to 1 and -20 raised to 0. Text
  // that is no number counts as 0.
  const struct {
    std::wstring text;
    float fraction;
  } cases[] = {{L"150", 1.0f}, {L"-20", 0.0f}, {L"25", 0.25f}, {L"abc", 0.0f}};
  for (const auto& c : cases) {
    m_Console.Execute(c.text, 36001);
    EXPECT_FLOAT_EQ(m_Console.m_Test.fFraction, c.fraction) << std::string(c.text.begin(), c.text.end());
  }
  // The last case left the test's own fraction at 0. Starting the test swaps it with this 0.5, so
  // the static must then read 0 and the test must hold 0.5 to put back later.
  CVLMClient_GUI_GMWnd::ms_fItemTestFraction = 0.5f;
  // Entry 36002 sets the item type and 36003 the count. The latter also starts the test by asking
  // for an empty bag.
  m_Console.Execute(L"501001", 36002);
  Sent().clear();
  m_Console.Execute(L"98", 36003);
  EXPECT_EQ(m_Console.m_Test.dwState, 1u);
  EXPECT_EQ(m_Console.m_Test.dwCount, 98u);
  EXPECT_FLOAT_EQ(CVLMClient_GUI_GMWnd::ms_fItemTestFraction, 0.0f);
  EXPECT_FLOAT_EQ(m_Console.m_Test.fFraction, 0.5f);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"<![CDATA[gm ClearBag ]]>"}));
  // The empty bag asks for the batch.
  Sent().clear();
  // The hero's bag is empty here, so one call moves the test from state 1 to state 2 and requests
  // the 98 items.
  m_Console.Process(0.0);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"<![CDATA[gm Item 501001 98 0 1 ]]>"}));
  EXPECT_EQ(m_Console.m_Test.dwState, 2u);
  // Release ends the test without a report.
  m_Console.Release();
  EXPECT_EQ(m_Console.m_Test.dwState, 0u);
  // The static outlives the fixture, so it is reset by hand for the tests that follow.
  CVLMClient_GUI_GMWnd::ms_fItemTestFraction = 0.0f;
}

TEST_F(GMConsole, TheTextPanelTheTeleportAndTheConfirm) {
  // Both %t marks become the hero's name, and the paragraph is indented by two ideographic spaces.
  m_Console.ShowText(L"%t你好，%t");
  EXPECT_NE(m_Console.m_strMarkup.find(L"\u3000\u3000英雄你好，英雄"), std::wstring::npos);
  m_Console.ShowText(L"没有名字");
  EXPECT_NE(m_Console.m_strMarkup.find(L"<char>\u3000\u3000没有名字</char>"), std::wstring::npos);
  // Release empties the markup; without it the exact comparison after the two appends would also
  // see the text shown before.
  m_Console.Release();
  m_Console.AppendText(L"<Root><char>一</char></Root>");
  m_Console.AppendText(L"<Root><char>二</char></Root>");
  EXPECT_EQ(m_Console.m_strMarkup, L"<Root><char>一</char></Root><Root><char>二</char></Root>");
  // Teleport: outside mode 9 nothing; the toggle twice leaves mode 0.
  g.m_Map.m_dwMapTypeID = 3;
  g.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
  Sent().clear();
  // The casts cut toward zero, so 120.9 becomes 120 and -35.7 becomes -35, not -36. The expected
  // line below relies on that.
  EXPECT_EQ(m_Console.GoPoint(static_cast<int>(120.9f), static_cast<int>(-35.7f)), 0);
  EXPECT_TRUE(Lines().empty());
  // Entry 17100 toggles the teleport mode: the first click sets cursor mode 9, the second returns
  // it to 0.
  Click(m_Console, 17100);
  EXPECT_EQ(g.m_GUI_Mgr.m_Cursor.GetMode(), 9);
  EXPECT_EQ(m_Console.GoPoint(static_cast<int>(120.9f), static_cast<int>(-35.7f)), 1);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"<![CDATA[gm GoPoint 英雄 3 120 -35 ]]>"}));
  Click(m_Console, 17100);
  EXPECT_EQ(g.m_GUI_Mgr.m_Cursor.GetMode(), 0);
  // Confirm sends 217 once and hides; cancel sends nothing and keeps the text.
  m_Console.ShowText(L"问题");
  m_Console.Show(1);
  Sent().clear();
  Click(m_Console, 11);
  EXPECT_FALSE(m_Console.IsShow());
  EXPECT_TRUE(SentOfType(217).empty());
  EXPECT_NE(m_Console.m_strMarkup.find(L"问题"), std::wstring::npos);
  m_Console.Show(1);
  Click(m_Console, 10);
  const auto confirm = SentOfType(217);
  ASSERT_EQ(confirm.size(), 1u);
  // Message 217 has no body: its four bytes are the type and the length.
  EXPECT_EQ(confirm[0].size(), 4u);
  EXPECT_FALSE(m_Console.IsShow());
}

// The server number goes above bit 20 and the object number below it: "12-3" gives 3 * 1048576 +
// 12 = 3145740, the id in the line expected further down. A doubled hyphen is accepted, a third
// number is not.
TEST_F(GMConsole, RoleIdsAreObjectAndServerJoinedByAHyphen) {
  const struct {
    std::wstring text;
    DWORD id;
  } cases[] = {{L"12-3", (3u << 20) | 12u}, {L"12--3", (3u << 20) | 12u}, {L"12", 0}, {L"1-2-3", 0}, {L"0-0", 0}, {L"-", 0}};
  for (const auto& c : cases) {
    m_Notice.Clear();
    EXPECT_EQ(CVLMClient_GUI_GMWatchItem::ParseRoleId(c.text), c.id);
    // An id of 0 means failure, and just then a notice appears. "0-0" is therefore refused
    // although it is well formed.
    EXPECT_EQ(m_Notice.Texts().empty(), c.id != 0);
  }
  EXPECT_EQ(m_Notice.Texts().back(), L"text7009");
  auto* edit = dynamic_cast<CRXGUI_Edit*>(m_Watch.Query(300));
  edit->SetString(L"12-3");
  Sent().clear();
  Click(m_Watch, 400);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"<![CDATA[gm LookAllItemByPlayerID 3145740 ]]>"}));
  edit->SetString(L"12");
  Sent().clear();
  // With an id that does not parse, the button sends no line.
  Click(m_Watch, 400);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GMConsole, TheWatchedListTakesWholeRecordsByPlace) {
  tzt::ItemFiles items = tzt::ItemFiles::OnePerKind();
  ASSERT_TRUE(items.Write("table"));
  ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
  // One item record is 43 bytes, with the type at offset 8 and the place at 12. Place 1 ends up in
  // the equipment list and 2 in the bag.
  auto record = [](std::vector<BYTE>& bytes, DWORD type, BYTE place) {
    std::vector<BYTE> r(43, 0);
    std::memcpy(&r[8], &type, 4);
    r[12] = place;
    r[16] = 1;
    bytes.insert(bytes.end(), r.begin(), r.end());
  };
  // The nine bytes before the records are type, length, role id and a count byte.
  std::vector<BYTE> bytes = {0x76, 0x02, 0, 0, 55, 0, 0, 0, 6};  // 630, role 55, six claimed
  record(bytes, 501001, 1);
  record(bytes, 501001, 1);
  record(bytes, 301001, 2);
  record(bytes, 301001, 2);
  record(bytes, 301001, 4);  // another place: left out
  record(bytes, 301001, 2);
  // Removing 10 bytes leaves 33 of the sixth record's 43, so the claimed count of six is more than
  // the data holds. The length is written after the cut and gives the real size, 9 + 6 * 43 - 10 =
  // 257.
  bytes.resize(bytes.size() - 10);  // the last arrives cut
  const WORD length = static_cast<WORD>(bytes.size());
  std::memcpy(&bytes[2], &length, 2);
  m_Watch.Fill(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data()));
  EXPECT_EQ(m_Watch.m_dwWatchedID, 55u);
  EXPECT_EQ(m_Watch.m_vecEquip.size(), 2u);
  EXPECT_EQ(m_Watch.m_vecBag.size(), 2u);
  EXPECT_TRUE(m_Watch.m_vecStorage.empty());
  // Item numbers run on from equipment into bag: 0 and 1 are equipment, 2 and 3 the bag, so 3 is
  // the bag's second item and 4 is past the end. The slot ids in the markup count the same way.
  EXPECT_EQ(m_Watch.ItemAt(3), m_Watch.m_vecBag[1]);
  EXPECT_EQ(m_Watch.ItemAt(4), nullptr);
  EXPECT_NE(m_Watch.m_strMarkup.find(L"ID = 3/>"), std::wstring::npos);
  EXPECT_EQ(m_Watch.m_strMarkup.find(L"ID = 4/>"), std::wstring::npos);
  // The storage heading is written even though that list is empty.
  EXPECT_NE(m_Watch.m_strMarkup.find(L"======仓库栏======"), std::wstring::npos);
  // Each slot's frame names its picture in the controls' code page, which loads it by name.
  auto* view = dynamic_cast<CRXGUI_Rich*>(m_Watch.Query(CVLMClient_GUI_GMWatchItem::C_VIEW));
  ASSERT_NE(view, nullptr);
  auto* slot = dynamic_cast<CRXGUI_Container*>(view->m_Cooking.Query(0));
  ASSERT_NE(slot, nullptr);
  CRXGUI_Control* frame = slot->Query(CVLMClient_GUI_GMWatchItem::C_FRAME);
  ASSERT_NE(frame, nullptr);
  std::wstring picture;
  // The control keeps its picture name in the ANSI code page, so it is converted before being
  // compared with the wide literal.
  CRXKernel_String::Ansi2Unicode(frame->m_strTexture.c_str(), picture);
  EXPECT_EQ(picture, L"gui/image/物品外框.tga");
  m_Watch.Release();
  EXPECT_TRUE(m_Watch.m_vecEquip.empty() && m_Watch.m_vecBag.empty());
}

TEST_F(GMConsole, TheReportSendsItsReasonAndAtMostFiftyCharacters) {
  m_Report.Open(9001);
  // No reason has been picked since Open, so this is refused before the text is looked at.
  Click(m_Report, 600);
  EXPECT_EQ(m_Notice.Texts().back(), L"text20301");
  // Sets the field directly in place of a radio click. The text is still empty, so the next
  // refusal is about length.
  m_Report.m_dwReason = 300;
  Click(m_Report, 600);
  EXPECT_EQ(m_Notice.Texts().back(), L"text20300");
  m_Report.SetText(L"x");  // one character: below the minimum, refused
  Sent().clear();
  EXPECT_FALSE(m_Report.Submit());
  EXPECT_EQ(m_Notice.Texts().back(), L"text20300");
  EXPECT_TRUE(SentOfType(246).empty());
  const struct {
    DWORD reason;
    std::wstring text;
    BYTE byte;
    WORD length;
  } cases[] = {{200, L"外挂", 1, 15}, {300, std::wstring(60, L'字'), 2, 111}, {400, L"骗子骗钱", 3, 19}};
  for (const auto& c : cases) {
    // Submit hides the window on success, so each case opens it again, and that also clears the
    // previous reason and text.
    m_Report.Open(9001);
    m_Report.m_dwReason = c.reason;
    m_Report.SetText(c.text);
    Sent().clear();
    EXPECT_TRUE(m_Report.Submit());
    const auto sent = SentOfType(246);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(At<WORD>(sent[0], 2), c.length);
    EXPECT_EQ(sent[0].size(), c.length);
    EXPECT_EQ(At<DWORD>(sent[0], 4), 9001u);
    EXPECT_EQ(At<BYTE>(sent[0], 8), c.byte);
    EXPECT_EQ(At<WORD>(sent[0], c.length - 2), 0);
    EXPECT_FALSE(m_Report.IsShow());
    EXPECT_EQ(m_Notice.Texts().back(), L"text20303");
  }
  // Reopening clears reason and text.
  m_Report.Open(9002);
  EXPECT_EQ(m_Report.m_dwReason, 0u);
  EXPECT_TRUE(m_Report.m_strText.empty());
}
