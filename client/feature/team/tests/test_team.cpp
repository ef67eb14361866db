// The hero's team: its plug's messages from byte fixtures (members, leader, equipment,
// pending lists, the find-team lists and the result notices), its answers and requests as
// bytes, and the windows it drives (team, raid, member frames, applications, find-team) on
// controls made here.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Progress.h"
#include "RXNetwork_Parser_Msg.h"
#include "TableGen_All.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_FindTeam.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_Team.h"
#include "VLMClient_GUI_TeamApply.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_GUI_TeamRaid.h"
#include "VLMClient_PlugTeam.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MapMgr.h"

using namespace actor_player_test;

namespace team_test {

// The id sits between the small ids (20, 50) and the large ones (200 and up) of the order cases,
// so a hero merely sorted in by id would land in the wrong place.
constexpr DWORD kHero = 77;

// Builds the part of a message behind its 4-byte header. Each call appends at the end and returns
// the same object, so a chain reads in wire order. Nothing is aligned: gaps have to be written
// with Zeros, and a field's message offset is 4 plus the widths written before it.
class Body {
public:
  Body& U8(BYTE v) { return Put(&v, 1); }
  Body& U16(WORD v) { return Put(&v, 2); }
  Body& U32(DWORD v) { return Put(&v, 4); }
  Body& F(float v) { return Put(&v, 4); }
  Body& Zeros(size_t n) {
    m_Bytes.insert(m_Bytes.end(), n, 0);
    return *this;
  }
  // UTF-16 text with its terminator, padded with zeros to units when given.
  Body& Text(const std::u16string& text, size_t units = 0) {
    // Counts units, the terminator included. With units 10, a two-character name gives 2 + 1 + 7 =
    // 10 units, 20 bytes. A longer text is not cut: ten characters write 11 units and push every
    // later field back by 2 bytes.
    size_t n = 0;
    for (char16_t c : text) {
      U16(static_cast<WORD>(c));
      ++n;
    }
    U16(0);
    ++n;
    while (n < units) {
      U16(0);
      ++n;
    }
    return *this;
  }
  std::vector<BYTE> m_Bytes;

private:
  // Copies the value's bytes as they lie in memory, so a WORD or DWORD goes out in the machine's
  // byte order, the same that At reads back.
  Body& Put(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
};

// Puts the header in front of a body: the type at 0, then the total length at 2, which counts the
// header itself. An empty body gives length 4. The length is a WORD, so header and body together
// must stay below 65536 bytes.
class RawMsg {
public:
  RawMsg(WORD wType, const std::vector<BYTE>& body) : m_Bytes(4 + body.size()) {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &wType, 2);
    std::memcpy(&m_Bytes[2], &wLength, 2);
    // Without the test an empty body would index m_Bytes[4], one past the end of a 4-byte vector.
    if (!body.empty()) std::memcpy(&m_Bytes[4], body.data(), body.size());
  }
  // The pointer looks into this object's own vector, so it is good only while the RawMsg lives.
  CRXNetwork_Parser_Msg* Get() { return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

// Filled by position in the tests, so the field order matters: {300, name, 1, 30, 0, 0, 0} is a
// leader of level 30 on map 0 (offline) with maximum and current HP 0. Fields left out keep their
// defaults.
struct Member {
  DWORD id;
  std::u16string name;
  BYTE leader = 0;
  WORD level = 30;
  DWORD map = 1;
  DWORD maxHP = 100, hp = 100;
};

// One 72-byte entry of 402.
void AddEntry(Body& b, const Member& m) {
  // Kept so that the padding below is measured from this entry and not from the start of the body,
  // which may already hold other entries.
  const size_t start = b.m_Bytes.size();
  // Offsets in the entry: id 0, type 4, name 8, leader 28, map 32, second location value 36,
  // position 40 and 44, level 48, the HP pair 52 and 56, two more values 60 and 64, a last byte
  // 68. The runs of zeros keep the DWORDs on multiples of four.
  b.U32(m.id).U32(kPlayerType).Text(m.name, 10).U8(m.leader).Zeros(3).U32(m.map).U32(9).F(10.0f).F(20.0f).U16(m.level)
      .Zeros(2).U32(m.maxHP).U32(m.hp).U32(50).U32(25).U8(0);
  // The fields end at 69, so three zeros follow. The name may have at most 9 characters: ten shift
  // the later fields, and with eleven the entry passes 72 and this unsigned subtraction wraps to a
  // huge count.
  b.Zeros(72 - (b.m_Bytes.size() - start));
}

// Fixture with a real hero, made anew for each test so its team starts empty. Messages go in
// through the plug, as they would from the network, and results are read from the team, the
// recorded notices, the sent messages and the windows. A window exists only when a test asks for
// it, so handlers also run with none.
class Team : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, kHero);
    m_pHero->m_strName = L"英雄";
    m_pHero->m_wLevel = 33;
    // The handlers reach the team through the global hero, so this must be set before the first
    // message is offered.
    g_Global.m_pHero = m_pHero.get();
    // Texts: "T<id>", a name-taking one "T<id> %s".
    const std::set<int> named = {1316, 1324, 1325, 1327, 1328, 1330, 1331, 1332, 1333, 1334,
                                 1335, 1337, 1338, 1341, 1347};
    std::vector<std::vector<std::wstring>> texts;
    // Each text carries its own id, so an expected notice such as "T1341 阿猫" proves both which row
    // was chosen and that the name was put in.
    for (int id = 1300; id <= 1360; ++id)
      texts.push_back({N(id), L"T" + N(id) + (named.count(id) != 0 ? L" %s" : L""), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Notice.reset(new TestNotice);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    // The chain is global and outlives the test. Its pointers are saved here and then set to null,
    // so no handler reaches a window this fixture did not make.
    m_pOldTeam = chain.m_pTeam;
    m_pOldMate = chain.m_pTeamMate;
    m_pOldApply = chain.m_pTeamApply;
    m_pOldFind = chain.m_pFindTeam;
    m_pOldRaid = chain.m_pTeamRaid;
    chain.m_pTeam = nullptr;
    chain.m_pTeamMate = nullptr;
    chain.m_pTeamApply = nullptr;
    chain.m_pFindTeam = nullptr;
    chain.m_pTeamRaid = nullptr;
  }
  void TearDown() override {
    // Cleared before the hero is destroyed, so nothing that runs during the teardown can find a
    // dead hero through the global.
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    // The old pointers go back before the windows below are freed; otherwise the chain would hold
    // freed windows for a moment.
    chain.m_pTeam = m_pOldTeam;
    chain.m_pTeamMate = m_pOldMate;
    chain.m_pTeamApply = m_pOldApply;
    chain.m_pFindTeam = m_pOldFind;
    chain.m_pTeamRaid = m_pOldRaid;
    m_pTeamWnd.reset();
    m_pMateWnd.reset();
    m_pApplyWnd.reset();
    m_pFindWnd.reset();
    m_pRaidWnd.reset();
    // Comes after the hero and the windows are gone, so models still held are dropped and the next
    // test counts holders from nothing.
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseAll();
    m_Notice.reset();
    g_Global.m_TableShowInfoMgr.Quit();
    // Only some tests load the item and map tables, and those tests change rows in memory.
    // Unloading keeps such changes from reaching the next test.
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::m_TableMapMgr.Quit();
    PlayerTest::TearDown();
  }

  CVLMClient_Team& team() { return m_pHero->m_Team; }
  // Every message must be reported as handled, also the ones a test expects to change nothing. The
  // bytes die when this returns, so handlers have to copy what they keep. A failed ASSERT leaves
  // only this helper, and the test goes on.
  void Offer(WORD wType, const Body& body) {
    RawMsg msg(wType, body.m_Bytes);
    ASSERT_EQ(g_Global.m_PlugTeam.ProcessMsg(msg.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // Sends one 402: kind, three zero bytes, the count in one byte, then the entries without a gap.
  // It adds to the members already there, so a large team can be sent in batches.
  void Join(BYTE byKind, const std::vector<Member>& members) {
    Body b;
    b.U8(byKind).Zeros(3).U8(static_cast<BYTE>(members.size()));
    for (const Member& m : members) AddEntry(b, m);
    Offer(402, b);
  }
  // After this the hero is in a team and leads it; tests that need the leader's rights call it
  // before Join.
  void Form() { Offer(117, Body().U8(0).Text(u"好队")); }
  std::vector<std::wstring> Notices() const { return m_Notice->Texts(); }

  template <class T>
  static T* Put(CRXGUI_Dialog& dialog, WORD wID, T* pControl) {
    // Puts the control under the id by which the dialog's Query finds it. The id was also given to
    // the control's own Create, and the two must agree.
    dialog.Push(wID, pControl);
    return pControl;
  }
  static CRXGUI_Button* Button(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_Button* p = CRXGUI_Button::NewButton();
    p->Create("", id, 0);
    return Put(d, id, p);
  }
  static CRXGUI_RadioButton* Radio(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_RadioButton* p = CRXGUI_RadioButton::NewRadioButton();
    p->Create("", id, 0);
    return Put(d, id, p);
  }
  static CRXGUI_Cooking* Rich(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_Cooking* p = CRXGUI_Cooking::NewCooking();
    p->Create(id, 0);
    return Put(d, id, p);
  }
  // The same control as Rich, handed back as the base type: for ids where the tests look at
  // nothing but whether they are shown.
  static CRXGUI_Control* Plain(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_Cooking* p = CRXGUI_Cooking::NewCooking();
    p->Create(id, 0);
    return Put(d, id, p);
  }
  template <class W>
  static std::wstring TextOf(W& w, WORD id) {
    // Reads the markup the window last kept for the control, without adding an entry when there is
    // none; an unset id reads as empty.
    auto it = w.m_mapMarkup.find(id);
    return it != w.m_mapMarkup.end() ? it->second : L"";
  }
  static bool Shown(CRXGUI_Dialog& d, WORD id) {
    // A control that does not exist counts as hidden, so an expected false proves something only
    // for an id the window helper made.
    CRXGUI_Control* p = d.Query(id);
    return p != nullptr && p->m_bShow != 0;
  }
  static bool Enabled(CRXGUI_Dialog& d, WORD id) {
    // False also for an id that is missing or is not a button, for the same reason an expected
    // false needs a button that was made.
    auto* p = dynamic_cast<CRXGUI_Button*>(d.Query(id));
    return p != nullptr && p->IsDisable() == 0;
  }
  // Calls the dialog's command handler directly: the dialog id in the low word and the control id
  // in the high word, the event in the high word of the second argument. The default fits buttons;
  // rows are clicked with 1301. No real radio is pressed, so tests set the selected row by hand
  // first.
  static void Click(CRXGUI_Dialog& d, WORD id, DWORD event = 1101) {
    d.OnCommand(MAKELONG(d.m_wID, id), static_cast<long>(MAKELONG(0, event)));
  }

  // The team window with every control the window addresses.
  CVLMClient_GUI_Team& TeamWnd() {
    m_pTeamWnd.reset(new CVLMClient_GUI_Team);
    CVLMClient_GUI_Team& w = *m_pTeamWnd;
    w.Create("", 2900, 0);
    for (WORD id : {1, 3, 11, 13, 28, 36, 38, 39, 41, 42, 43}) Button(w, id);
    for (WORD id : {5, 20, 21, 22}) Radio(w, id);
    // Row r owns the radio 15 + r, the texts 30 + r and 90 + r and the placeholder 200 + r. The
    // second row is thus 16, 31, 91 and 201.
    for (WORD r = 0; r < 5; ++r) {
      Radio(w, 15 + r);
      Rich(w, 30 + r);
      Rich(w, 90 + r);
      Plain(w, 200 + r);
    }
    for (WORD id : {27, 44}) Rich(w, id);
    for (WORD id : {40, 150}) Plain(w, id);
    // Hooked into the chain only once all controls exist, so the first message that redraws the
    // window finds it complete.
    g_Global.m_GUI_Mgr.m_Chain.m_pTeam = &w;
    w.InitRadios();
    return w;
  }
  CVLMClient_GUI_TeamMate& MateWnd() {
    m_pMateWnd.reset(new CVLMClient_GUI_TeamMate);
    CVLMClient_GUI_TeamMate& w = *m_pMateWnd;
    w.Create("", 1500, 0);
    for (WORD f = 0; f < 4; ++f) {
      // Each frame takes 11 ids from its base. In the second frame, base 11, the bars are 14 and
      // 15, the offline mark 16 and the button 17.
      const WORD base = static_cast<WORD>(f * 11);
      Plain(w, base);
      Rich(w, base + 1);
      Rich(w, base + 2);
      for (WORD k : {3, 4}) {
        CRXGUI_Progress* p = CRXGUI_Progress::NewProgress();
        p->Create("", base + k, 0);
        // With a range of 100 the bar's position is a percentage and can be compared with plain
        // numbers.
        p->SetRange(100);
        Put(w, base + k, p);
      }
      Plain(w, base + 5);
      Button(w, base + 6);
      for (WORD k = 7; k <= 10; ++k) Plain(w, base + k);
    }
    Plain(w, 150);
    Plain(w, 151);
    g_Global.m_GUI_Mgr.m_Chain.m_pTeamMate = &w;
    return w;
  }
  CVLMClient_GUI_TeamApply& ApplyWnd() {
    m_pApplyWnd.reset(new CVLMClient_GUI_TeamApply);
    CVLMClient_GUI_TeamApply& w = *m_pApplyWnd;
    w.Create("", 2910, 0);
    for (WORD id : {2, 3, 15, 16, 17, 18}) Button(w, id);
    for (WORD id : {1, 14}) Radio(w, id);
    // Applicant r has the text 4 + r, the radio 9 + r, the text 100 + r and the placeholder 200 +
    // r; only five rows exist, however many applications the team keeps.
    for (WORD r = 0; r < 5; ++r) {
      Rich(w, 4 + r);
      Radio(w, 9 + r);
      Rich(w, 100 + r);
      Plain(w, 200 + r);
    }
    g_Global.m_GUI_Mgr.m_Chain.m_pTeamApply = &w;
    w.InitRadios();
    return w;
  }
  CVLMClient_GUI_FindTeam& FindWnd() {
    m_pFindWnd.reset(new CVLMClient_GUI_FindTeam);
    CVLMClient_GUI_FindTeam& w = *m_pFindWnd;
    w.Create("", 2920, 0);
    for (WORD id : {0, 3, 4, 5, 6}) Button(w, id);
    for (WORD id : {1, 2}) Radio(w, id);
    // The list rows are not made here: the window creates them inside control 9 as teams arrive,
    // with ids from 100 on.
    for (WORD id = 9; id <= 15; ++id) Rich(w, id);
    g_Global.m_GUI_Mgr.m_Chain.m_pFindTeam = &w;
    w.InitRadios();
    return w;
  }
  CVLMClient_GUI_TeamRaid& RaidWnd() {
    m_pRaidWnd.reset(new CVLMClient_GUI_TeamRaid);
    CVLMClient_GUI_TeamRaid& w = *m_pRaidWnd;
    w.Create("", 2930, 0);
    Button(w, 0);
    // Exactly fifty lines, 100 to 149, so a line for a fifty-first member would have no control.
    for (WORD i = 0; i < 50; ++i) Rich(w, 100 + i);
    g_Global.m_GUI_Mgr.m_Chain.m_pTeamRaid = &w;
    return w;
  }
  // The map row of map 1 with the three team switches.
  void MapWithSwitches(bool bLeave, bool bAction, bool bDisband) {
    // The tables are written and loaded anew on each call, so a second call in one test starts
    // from the file and not from the switches set before.
    ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
    CVLMCommon::m_TableMapMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());
    // The switches are looked up by the hero's current map, so that map must be the row changed
    // below.
    g_Global.m_Map.m_dwMapTypeID = 1;
    CVLMCommon_Table_Map* pRow = CVLMCommon::m_TableMapMgr.Query(1);
    ASSERT_NE(pRow, nullptr);
    // Changes the loaded row only; the written file keeps its own values.
    pRow->m_bSwitch[CVLMClient_Team::msc_dwLeaveSwitch] = bLeave;
    pRow->m_bSwitch[CVLMClient_Team::msc_dwMemberActionSwitch] = bAction;
    pRow->m_bSwitch[CVLMClient_Team::msc_dwDisbandSwitch] = bDisband;
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<TestNotice> m_Notice;
  std::unique_ptr<CVLMClient_GUI_Team> m_pTeamWnd;
  std::unique_ptr<CVLMClient_GUI_TeamMate> m_pMateWnd;
  std::unique_ptr<CVLMClient_GUI_TeamApply> m_pApplyWnd;
  std::unique_ptr<CVLMClient_GUI_FindTeam> m_pFindWnd;
  std::unique_ptr<CVLMClient_GUI_TeamRaid> m_pRaidWnd;
  // The chain's pointers from before the test, not owned; TearDown puts them back.
  CVLMClient_GUI_Team* m_pOldTeam = nullptr;
  CVLMClient_GUI_TeamMate* m_pOldMate = nullptr;
  CVLMClient_GUI_TeamApply* m_pOldApply = nullptr;
  CVLMClient_GUI_FindTeam* m_pOldFind = nullptr;
  CVLMClient_GUI_TeamRaid* m_pOldRaid = nullptr;
};

// Offsets in sent messages count from the start of the header, so the first body field is at 4.
DWORD U32At(const std::string& m, size_t at) { return At<DWORD>(m, at); }
WORD U16At(const std::string& m, size_t at) { return At<WORD>(m, at); }

// ---- the member order ----

// Leader first, the hero right after, the others by ascending id, each id once; a record of
// the hero's own id is not counted twice. The mates skip the hero.
TEST_F(Team, TheOrderIsLeaderHeroThenAscendingEachIdOnce) {
  struct Case {
    std::vector<std::pair<DWORD, BYTE>> records;  // id, leader
    std::vector<DWORD> order;
    std::vector<DWORD> mates;
  };
  const Case cases[] = {
      {{{300, 0}, {200, 0}}, {kHero, 200, 300}, {200, 300}},                  // the hero leads
      {{{300, 0}, {200, 0}, {400, 1}}, {400, kHero, 200, 300}, {400, 200, 300}},  // another leads
      {{{300, 0}, {kHero, 0}, {50, 1}}, {50, kHero, 300}, {50, 300}},             // a record of the hero
      {{{kHero, 1}, {20, 0}}, {kHero, 20}, {20}},                                 // the hero's record leads
  };
  for (const Case& c : cases) {
    team().FreeMembers();
    // PutMember has already rebuilt the order when the leader mark is written here, so the order
    // is stale until the explicit rebuild below.
    for (const auto& r : c.records) team().PutMember(r.first)->byLeader = r.second;
    team().RebuildOrder();
    EXPECT_EQ(team().Order(), c.order);
    std::vector<DWORD> mates;
    // GetMate ends the walk with null past the last mate, and the hero takes no index: in the
    // third case 50 is mate 0 and 300 is mate 1, though the hero stands between them.
    for (BYTE i = 0; team().GetMate(i) != nullptr; ++i) mates.push_back(team().GetMate(i)->dwID);
    EXPECT_EQ(mates, c.mates);
    EXPECT_EQ(team().GetMateIndex(c.mates.back()), c.mates.size() - 1);
    EXPECT_EQ(team().GetMateIndex(kHero), 255);
    EXPECT_FALSE(team().IsTeamMate(kHero));
  }
}

// ---- members arrive, leave, change ----

TEST_F(Team, JoiningShowsTheNoticeOnceAndARepeatedIdReplacesItsRecordAndModel) {
  TeamWnd();
  Join(0, {{300, u"阿猫", 1}});
  EXPECT_TRUE(m_pHero->m_StatusBits.Test(0));
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T1343"});
  ASSERT_NE(team().GetMember(300), nullptr);
  EXPECT_EQ(team().GetMember(300)->strName, L"阿猫");
  // In a team already: no notice; the repeated id is replaced, its model held once.
  Join(0, {{300, u"阿狗", 1, 40}, {301, u"三"}});
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_EQ(team().GetMember(300)->strName, L"阿狗");
  EXPECT_EQ(team().m_mapMembers.size(), 2u);
  const auto& models = g_Global.m_GUI_Mgr.m_ModelMgr.m_mapModels;
  // The models are kept by actor id. The count is of holders beyond the first, so a replaced
  // record that did not let go of its model would leave 1 here.
  ASSERT_EQ(models.count(300), 1u);
  EXPECT_EQ(models.at(300).dwCount, 0u);  // one holder
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{300, kHero, 301}));
  // A count beyond the entries that arrived takes the whole ones only.
  Body b;
  // The count says three, but one whole entry and 20 bytes of the next follow. The header carries
  // the true length, so the reader can tell that the second entry is cut off.
  b.U8(0).Zeros(3).U8(3);
  AddEntry(b, {302, u"四"});
  b.Zeros(20);
  Offer(402, b);
  EXPECT_NE(team().GetMember(302), nullptr);
  // 300 and 301 stay, since a 402 adds to the team and does not replace it.
  EXPECT_EQ(team().m_mapMembers.size(), 3u);
}

TEST_F(Team, AttributesEquipmentAndLeavingFollowTheMessages) {
  Join(0, {{300, u"阿猫"}});
  // Four pairs of a code byte and a DWORD: 6 is the HP, 8 the level, 0 the map. Code 99 is unknown
  // and must be stepped over without harm.
  Offer(566, Body().U32(300).U8(4).U8(6).U32(40).U8(8).U32(0x10031).U8(0).U32(0).U8(99).U32(5));
  const CVLMClient_Team::CMember* m = team().GetMember(300);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->dwHP, 40u);
  // The value sent was 0x10031; the level is a WORD, so just the low half, 0x31, remains.
  EXPECT_EQ(m->wLevel, 0x31);
  EXPECT_EQ(m->dwMapID, 0u);
  // An unknown id changes nothing.
  Offer(566, Body().U32(999).U8(1).U8(6).U32(1));
  // A member leaves: its name; then the hero.
  m_Notice->Clear();
  // The same message means two things: another member's id removes that one record, the hero's id
  // ends the whole team. The pointer m is dead from here on and must not be read.
  Offer(54, Body().U32(300));
  EXPECT_EQ(team().GetMember(300), nullptr);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T1341 阿猫"});
  Offer(54, Body().U32(kHero));
  EXPECT_FALSE(m_pHero->m_StatusBits.Test(0));
  EXPECT_TRUE(team().Order().empty());
  EXPECT_EQ(team().m_byLootMode, 1);
  EXPECT_EQ(Notices().back(), L"T1305");
}

TEST_F(Team, WornEquipmentEmptiesUnlistedSlotsKeepsFashionAndSkipsPositionsPastTheSlots) {
  // The equipment message names items, not positions, so the slot comes from the item's table row
  // and the table has to be loaded.
  ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
  CVLMCommon::m_TableItemMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
  auto* pRow = dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(501001));
  ASSERT_NE(pRow, nullptr);
  // The row is given one slot, 3, so the expected place does not depend on what the generated
  // table holds.
  pRow->m_Slots.Resize(0);
  pRow->m_Slots.Append() = 3;
  Join(0, {{300, u"阿猫"}});
  // The id, a count, then a type id and a grade for each item. 701001 goes into the fashion field
  // instead of a worn slot.
  Offer(612, Body().U32(300).U8(3).U32(501001).U8(7).U32(701001).U8(0).U32(505001).U8(1));
  const CVLMClient_Team::CMember* m = team().GetMember(300);
  EXPECT_EQ(m->Equip[3].dwTypeID, 501001u);
  EXPECT_EQ(m->Equip[3].byGrade, 7);
  EXPECT_EQ(m->dwFashion, 701001u);
  // Fewer items: the others empty, the fashion item kept.
  Offer(612, Body().U32(300).U8(0));
  // m is read again without a new lookup: equipment messages change the record in place.
  EXPECT_EQ(m->Equip[3].dwTypeID, 0u);
  EXPECT_EQ(m->dwFashion, 701001u);
  // A position outside 0-14 is skipped.
  pRow->m_Slots.Data()[0] = 15;
  Offer(612, Body().U32(300).U8(1).U32(501001).U8(2));
  // Position 15 is the first one past the array of 15. The item must land nowhere, and the slots
  // have been emptied before it is placed.
  for (const CVLMClient_Team::CEquip& e : m->Equip) EXPECT_EQ(e.dwTypeID, 0u);
}

TEST_F(Team, ALeaderChangeToTheHeroKeepsTheApplicationsAndTheHeroStoppingToLeadDropsThem) {
  Join(0, {{300, u"队长", 1}, {301, u"三"}});
  Offer(487, Body().U32(500).U32(kPlayerType).Text(u"申请人", 20).U16(12));
  ASSERT_EQ(team().m_vecApplications.size(), 1u);
  EXPECT_EQ(team().m_vecApplications[0].wLevel, 12);
  m_Notice->Clear();
  // Here the lead comes to the hero: 300 loses its mark, the hero gets bit 1, and the waiting
  // application stays because the hero can now answer it.
  Offer(102, Body().U32(kHero));
  EXPECT_EQ(team().GetMember(300)->byLeader, 0);
  EXPECT_TRUE(m_pHero->m_StatusBits.Test(1));
  EXPECT_EQ(team().m_vecApplications.size(), 1u);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"你被任命为队长"});
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{kHero, 300, 301}));
  // The hero hands it on: the applications and proposals go.
  Offer(679, Body().Text(u"甲", 10).Text(u"乙"));
  // Here the lead goes from the hero to 301. The applications and the proposal are dropped, as
  // answering them belongs to the leader.
  Offer(102, Body().U32(301));
  EXPECT_FALSE(m_pHero->m_StatusBits.Test(1));
  EXPECT_TRUE(team().m_vecApplications.empty());
  EXPECT_TRUE(team().m_vecProposals.empty());
  EXPECT_EQ(Notices().back(), L"三被任命为队长");
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{301, kHero, 300}));
}

// The server may list the hero among the members, as leader: handing the lead on is the hero
// no longer leading (its applications go), and taking it back marks its record again.
TEST_F(Team, AHeroRecordMarkedLeaderCountsAsTheHeroLeading) {
  Form();
  // The hero has a record of its own here, so its lead is stored twice, in status bit 1 and in the
  // record, and both have to follow each change.
  Join(0, {{kHero, u"英雄", 1}, {300, u"甲"}});
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{kHero, 300}));
  Offer(487, Body().U32(500).U32(kPlayerType).Text(u"申请人", 20).U16(12));
  ASSERT_EQ(team().m_vecApplications.size(), 1u);
  Offer(102, Body().U32(300));
  EXPECT_FALSE(m_pHero->m_StatusBits.Test(1));
  EXPECT_TRUE(team().m_vecApplications.empty());
  // The order shows that the mark in the hero's record went too, not just the status bit.
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{300, kHero}));
  Offer(102, Body().U32(kHero));
  EXPECT_TRUE(m_pHero->m_StatusBits.Test(1));
  EXPECT_EQ(team().GetMember(300)->byLeader, 0);
  EXPECT_EQ(team().Order(), (std::vector<DWORD>{kHero, 300}));
}

// ---- invitations ----

TEST_F(Team, ASecondInvitationOfOneNameIsDroppedAndAutoJoinWhileFightingAcceptsAtOnce) {
  // The doubles are told by name, not by id: 6 brings the name of 5 and is dropped, and the first
  // id stays in the list.
  Offer(123, Body().U32(5).Text(u"阿猫"));
  Offer(123, Body().U32(6).Text(u"阿猫"));
  Offer(123, Body().U32(7).Text(u"阿狗"));
  ASSERT_EQ(team().m_vecInvites.size(), 2u);
  EXPECT_EQ(team().m_vecInvites[0].dwID, 5u);
  EXPECT_TRUE(SentOfType(46).empty());
  m_pHero->m_bAutoFight = 1;
  // Automatic acceptance needs the fighting state and this setting together.
  g_Global.m_Config.SetFlag(17, 1);
  Offer(123, Body().U32(8).Text(u"三"));
  // The configuration is global and outlives the test's hero, so the flag must be taken back here.
  g_Global.m_Config.SetFlag(17, 0);
  m_pHero->m_bAutoFight = 0;
  // The invitation accepted at once never enters the list; only the answer goes out.
  EXPECT_EQ(team().m_vecInvites.size(), 2u);
  const auto sent = SentOfType(46);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 1);
  EXPECT_EQ(U32At(sent[0], 5), 8u);
  // Joining empties the invitations.
  Join(0, {{300, u"阿猫"}});
  EXPECT_TRUE(team().m_vecInvites.empty());
}

// ---- answers and requests as bytes ----

TEST_F(Team, AnswersAndRequestsGoOutAsTheirBytes) {
  // Ten characters, one more than an answer may carry.
  team().ReplyInvite(1, 42, L"一二三四五六七八九十");
  team().ReplyInvite(0, 43, L"甲");
  auto invites = SentOfType(46);
  ASSERT_EQ(invites.size(), 2u);
  // 4 bytes of header, 1 for the answer and 4 for the inviter's id make 9; then 10 units follow.
  // The text is sent at its own length: a one-character name takes 2 units.
  EXPECT_EQ(invites[0].size(), 9u + 2 * 10);  // 9 characters and the terminator
  EXPECT_EQ(U16At(invites[0], 9 + 2 * 9), 0);
  EXPECT_EQ(invites[1].size(), 9u + 2 * 2);
  EXPECT_EQ(U32At(invites[1], 5), 43u);
  // Past the end: nothing, 0.
  EXPECT_EQ(team().ReplyApplication(1, 0), 0u);
  EXPECT_TRUE(SentOfType(47).empty());
  // Emptied so that the n-th sent message below matches the n-th expected one.
  Sent().clear();
  // The marks are set by hand, without any member record, because the requests check these two
  // bits before they send.
  m_pHero->m_StatusBits.Set(0);
  m_pHero->m_StatusBits.Set(1);
  team().RequestDisband();
  team().RequestLeave();
  team().RequestKick(300);
  team().RequestLeader(301);
  team().m_byLootMode = 1;
  team().RequestLootMode(1);  // already so: nothing
  team().RequestLootMode(0);
  team().RequestTeamList(7);
  CVLMClient_Team::CListedTeam listed;
  // Different patterns, so keys sent in the wrong order would show: A belongs at offset 8 and B at
  // 12.
  listed.dwValueA = 0x11111111;
  listed.dwValueB = 0x22222222;
  team().RequestTeamMembers(3, listed);
  team().RequestApplyByName(L"一二三四五六七八九十");
  team().RequestApplyByName(L"");
  team().RequestMateConfirm(300);
  // Nine messages for eleven calls: the loot mode already set and the empty name send nothing.
  // Sizes include the header; 382 is 4 + 20 bytes because its name field always has 10 units.
  const std::vector<std::pair<WORD, size_t>> expected = {{23, 4}, {54, 4}, {92, 8}, {102, 8}, {112, 5},
                                                         {24, 8},  {212, 16}, {382, 24}, {298, 8}};
  ASSERT_EQ(Sent().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(U16At(Sent()[i], 0), expected[i].first);
    EXPECT_EQ(Sent()[i].size(), expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(U32At(Sent()[2], 4), 300u);
  EXPECT_EQ(At<BYTE>(Sent()[4], 4), 0);
  EXPECT_EQ(U32At(Sent()[5], 4), 7u);
  EXPECT_EQ(U32At(Sent()[6], 4), 3u);
  EXPECT_EQ(U32At(Sent()[6], 8), 0x11111111u);
  EXPECT_EQ(U32At(Sent()[6], 12), 0x22222222u);
  EXPECT_EQ(U16At(Sent()[7], 4 + 2 * 9), 0);  // terminated after 9 characters
}

// ---- the find-team lists ----

TEST_F(Team, StaleListAnswersEmptyTheListsAndTheEleventhTeamIsKeptButNotShown) {
  CVLMClient_GUI_FindTeam& find = FindWnd();
  // Each request raises the serial, here from 0 to 1. Answers repeat it, and one with another
  // serial is stale.
  find.RequestList();
  ASSERT_EQ(find.m_dwListSerial, 1u);
  ASSERT_EQ(SentOfType(24).size(), 1u);
  // Serial, key A, key B, two numbers and the name. One message brings one team, so the list grows
  // message by message.
  for (DWORD i = 0; i < 11; ++i) Offer(24, Body().U32(1).U32(100 + i).U32(200 + i).U16(3).U16(5).Text(u"队长"));
  ASSERT_EQ(team().m_vecListedTeams.size(), 11u);
  EXPECT_EQ(team().GetListedTeam(10)->dwValueA, 110u);
  EXPECT_EQ(team().GetListedTeam(10)->dwValueB, 210u);
  EXPECT_EQ(team().GetListedTeam(10)->strText2, L"5");
  // The rows live inside control 9 with the ids 100 plus the index. A page has ten, so the
  // eleventh team would be 110 and is kept without a row.
  auto* rows = dynamic_cast<CRXGUI_Cooking*>(find.Query(9));
  EXPECT_NE(rows->Query(109), nullptr);
  EXPECT_EQ(rows->Query(110), nullptr);
  // Choosing a row asks for its members with a new serial and its keys.
  find.m_dwSelectedRow = 102;
  Click(find, 102, 1301);
  const auto asked = SentOfType(212);
  ASSERT_EQ(asked.size(), 1u);
  // The member request has its own serial, which also starts at 1.
  EXPECT_EQ(U32At(asked[0], 4), 1u);
  // Row 102 is index 2, and the loop above gave that team A = 100 + 2 and B = 200 + 2.
  EXPECT_EQ(U32At(asked[0], 8), 102u);
  EXPECT_EQ(U32At(asked[0], 12), 202u);
  Offer(456, Body().U32(1).U8(2).U8(1).U8(1).U16(30).U32(kPlayerType).Text(u"队长", 10).U8(0).U8(0).U16(31)
                 .U32(kPlayerType).Text(u"<b>", 10));
  EXPECT_EQ(team().m_vecListedMembers.size(), 2u);
  // The leader's name among the listed members becomes the name an application is sent to.
  EXPECT_EQ(find.m_strApplyName, L"队长");
  // The second name looks like a tag. It must arrive escaped, or it would change the markup around
  // it.
  EXPECT_NE(TextOf(find, 13).find(L"&lt;b&gt;"), std::wstring::npos);
  EXPECT_NE(TextOf(find, 14).find(L">31<"), std::wstring::npos);  // the grey line's level as a number
  Click(find, 6);
  ASSERT_EQ(SentOfType(382).size(), 1u);
  // A stale member answer empties the member columns: 6 then sends nothing.
  Offer(456, Body().U32(0).U8(0));
  EXPECT_TRUE(team().m_vecListedMembers.empty());
  EXPECT_TRUE(find.m_strApplyName.empty());
  Click(find, 6);
  // Still one 382: with the name emptied there is nobody to apply to.
  EXPECT_EQ(SentOfType(382).size(), 1u);
  // A stale team answer empties the team list.
  Offer(24, Body().U32(9).U32(1).U32(2).U16(3).U16(5).Text(u"旧"));
  EXPECT_TRUE(team().m_vecListedTeams.empty());
}

TEST_F(Team, TwentyFiveTeamsMakeThreePages) {
  CVLMClient_GUI_FindTeam& find = FindWnd();
  find.RequestList();
  // Ten, ten and five teams: pages 0, 1 and 2.
  for (DWORD i = 0; i < 25; ++i) Offer(24, Body().U32(1).U32(i).U32(i).U16(1).U16(1).Text(u"队"));
  Click(find, 3);  // back on the first page: nothing
  EXPECT_EQ(find.m_dwPage, 0u);
  Click(find, 4);
  Click(find, 4);
  EXPECT_EQ(find.m_dwPage, 2u);
  auto* rows = dynamic_cast<CRXGUI_Cooking*>(find.Query(9));
  // The last page shows 120 to 124. Row 119 belongs to the page before and must be gone after the
  // turn.
  EXPECT_NE(rows->Query(124), nullptr);
  EXPECT_EQ(rows->Query(119), nullptr);
  Click(find, 4);  // next on the third page: nothing
  EXPECT_EQ(find.m_dwPage, 2u);
}

// ---- result notices ----

TEST_F(Team, ResultAnswersShowTheirTextsWithTheName) {
  // One answer and its expected notice. nameAt is the name's offset in the message: 5 right behind
  // the code, or 9 when four more bytes stand between.
  struct Case {
    WORD type;
    BYTE code;
    DWORD nameAt;
    std::wstring text;  // empty: nothing
  };
  // Unknown codes differ by type: 544 with 3 shows nothing, while 247 with 9 and 643 with 9 fall
  // back to a general text.
  const Case cases[] = {
      {404, 0, 5, L"你对阿猫的申请已经成功发送"}, {404, 6, 5, L"不能对阿猫进行申请组队"}, {404, 7, 5, L""},
      {544, 0, 5, L"阿猫已经有队伍了"},           {544, 1, 5, L"你的队伍已经满员了"},     {544, 3, 5, L""},
      {47, 0, 5, L"阿猫拒绝了你的申请入队要求"},  {47, 1, 5, L""},                        {8, 0, 5, L"T1337 阿猫"},
      {46, 1, 9, L"T1331 阿猫"},                  {247, 2, 5, L"T1334 阿猫"},             {247, 9, 5, L"T1336"},
      {643, 4, 5, L"T1326"},                      {643, 9, 5, L"T1329"},                  {569, 1, 5, L"T1318"},
      {569, 2, 5, L""},                           {596, 0, 5, L"T1339"},                  {503, 7, 5, L"T1349"},
  };
  for (const Case& c : cases) {
    m_Notice->Clear();
    Body b;
    b.U8(c.code);
    if (c.nameAt == 9) b.Zeros(4);
    // The name is sent in every case, also where the expected text has no place for it.
    b.Text(u"阿猫");
    Offer(c.type, b);
    // The whole list is compared, so a second notice fails the case as well as a wrong one.
    EXPECT_EQ(Notices(), c.text.empty() ? std::vector<std::wstring>() : std::vector<std::wstring>{c.text})
        << c.type << " " << int(c.code);
  }
}

// ---- the team window ----

TEST_F(Team, TheTeamWindowShowsRowsAndTheTeamLevel) {
  CVLMClient_GUI_Team& w = TeamWnd();
  // Outside a team: tabs 20 and 21, button 1, five placeholders, no team level.
  EXPECT_TRUE(Shown(w, 20));
  EXPECT_TRUE(Shown(w, 1));
  EXPECT_FALSE(Shown(w, 27));
  for (WORD r = 0; r < 5; ++r) EXPECT_TRUE(Shown(w, 200 + r));
  m_pHero->m_wLevel = 33;
  Form();
  // With the hero's 33 the levels sum to 94; over three members that is 31.33, which fits the 31
  // shown.
  Join(0, {{300, u"<甲>", 0, 30}, {301, u"乙", 0, 31}});
  EXPECT_NE(TextOf(w, 27).find(L"队伍等级：31"), std::wstring::npos);
  EXPECT_FALSE(Shown(w, 1));
  EXPECT_TRUE(Shown(w, 38));
  // Three people fill rows 15 to 17, the hero first because it leads; the remaining rows show
  // their placeholders, 203 being that of the fourth.
  EXPECT_TRUE(Shown(w, 15) && Shown(w, 16) && Shown(w, 17));
  EXPECT_FALSE(Shown(w, 18));
  EXPECT_TRUE(Shown(w, 203));
  // The name has angle brackets and is wrapped so that it is drawn as text and not read as a tag.
  EXPECT_NE(TextOf(w, 31).find(L"<![CDATA[<甲>]]>"), std::wstring::npos);
  EXPECT_NE(TextOf(w, 44).find(L"轮流拾取"), std::wstring::npos);
  // The leader's buttons; the friend button only on another member's row.
  EXPECT_TRUE(Enabled(w, 11));
  // The hero's own row is selected at first, and it cannot befriend itself.
  EXPECT_FALSE(Enabled(w, 39));
  w.m_dwSelectedRow = 16;
  Click(w, 16, 1301);
  EXPECT_TRUE(Enabled(w, 39));
  // Loot: the mode already set sends nothing; the other one is sent.
  Click(w, 42);
  EXPECT_TRUE(SentOfType(112).empty());
  Click(w, 43);
  ASSERT_EQ(SentOfType(112).size(), 1u);
  // The server's answer sets the mode, gives the notice and changes the label in control 44.
  Offer(112, Body().U8(0));
  EXPECT_EQ(team().m_byLootMode, 0);
  EXPECT_EQ(Notices().back(), L"队伍分配方式修改为：自由拾取");
  EXPECT_NE(TextOf(w, 44).find(L"自由拾取"), std::wstring::npos);
}

TEST_F(Team, AMapWithoutTheLeaveSwitchFloatsItsTextAndKeepsTheTeam) {
  MapWithSwitches(false, false, true);
  CVLMClient_GUI_Team& w = TeamWnd();
  Form();
  Join(0, {{300, u"甲"}});
  // The floating texts are global, so leftovers are removed before counting.
  g_Global.m_GUI_Mgr.m_FlyTextTip.Clear();
  Click(w, 38);
  EXPECT_TRUE(SentOfType(54).empty());
  ASSERT_EQ(g_Global.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_FlyTextTip.m_Texts.front()->dwColor, 0xff0000u);
  // A refused request must not run its after-effects: the leave button is still there, so the
  // window did not switch to its teamless layout.
  EXPECT_TRUE(Shown(w, 38));
  w.m_dwSelectedRow = 16;
  Click(w, 11);
  EXPECT_TRUE(SentOfType(92).empty());
  Click(w, 3);
  // Only the disband switch is on, so this one passes. No answer is fed back, so the team stays
  // for the second half.
  EXPECT_EQ(SentOfType(23).size(), 1u);
  // The window is not rebuilt: the switches are read at each click and not once at the start.
  MapWithSwitches(true, true, true);
  Click(w, 11);
  ASSERT_EQ(SentOfType(92).size(), 1u);
  // Row 16 is the second in the order. The hero leads and comes first, so the row stands for 300.
  EXPECT_EQ(U32At(SentOfType(92)[0], 4), 300u);
  Click(w, 38);
  EXPECT_EQ(SentOfType(54).size(), 1u);
  g_Global.m_GUI_Mgr.m_FlyTextTip.Clear();
}

TEST_F(Team, ARaidOfSixtyListsFifty) {
  CVLMClient_GUI_TeamRaid& raid = RaidWnd();
  std::vector<Member> members;
  for (DWORD i = 0; i < 59; ++i) members.push_back({1000 + i, u"员"});
  // Sent three at a time; the last batch has two, as 59 is no multiple of three, and min keeps the
  // range inside the vector.
  for (size_t from = 0; from < members.size(); from += 3)
    Join(2, std::vector<Member>(members.begin() + from, members.begin() + std::min(from + 3, members.size())));
  // All batches add up, with the hero as the sixtieth; the team itself has no limit of fifty.
  ASSERT_EQ(team().Order().size(), 60u);
  raid.Show(1);
  // Nobody is marked leader, so the hero stands first in the order and on the first line.
  EXPECT_NE(TextOf(raid, 100).find(L"33级  英雄"), std::wstring::npos);
  EXPECT_NE(TextOf(raid, 149).find(L"级  员"), std::wstring::npos);
  EXPECT_EQ(raid.Query(150), nullptr);
}

// ---- the member frames ----

TEST_F(Team, FramesShowMatesBarsAndAnOfflineClickGivesItsTextOnly) {
  CVLMClient_GUI_TeamMate& mate = MateWnd();
  // 300 is offline (map 0) with 0 of 0 HP; 301 is on map 1 with 50 of 200.
  Join(0, {{300, u"甲", 1, 30, 0, 0, 0}, {301, u"乙", 0, 30, 1, 200, 50}});
  EXPECT_TRUE(Shown(mate, 0));
  EXPECT_TRUE(Shown(mate, 11));
  // Two mates fill the frames at 0 and 11. The hero gets no frame, so the third, at 22, stays
  // hidden.
  EXPECT_FALSE(Shown(mate, 22));
  EXPECT_TRUE(Shown(mate, 5));    // the leader is offline
  EXPECT_FALSE(Shown(mate, 16));  // the other is not
  EXPECT_TRUE(Shown(mate, 150));
  EXPECT_EQ(dynamic_cast<CRXGUI_Progress*>(mate.Query(3))->Pos(), 0u);
  // Control 14 is the HP bar of the second frame: 50 * 100 / 200 = 25.
  EXPECT_EQ(dynamic_cast<CRXGUI_Progress*>(mate.Query(14))->Pos(), 25u);
  m_Notice->Clear();
  Sent().clear();
  Click(mate, 0);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T1353"});
  EXPECT_TRUE(Sent().empty());
  struct Bar {
    DWORD cur, max;
    BYTE pos;
  };
  // A maximum of 0 gives 0 instead of a division by zero; a current value above the maximum stops
  // at 100; 1 of 3 is cut to 33. The largest DWORD times 100 does not fit 32 bits, so the product
  // needs a wider type.
  for (const Bar& b : {Bar{0, 0, 0}, Bar{5, 0, 0}, Bar{50, 200, 25}, Bar{0xFFFFFFFF, 0xFFFFFFFF, 100},
                       Bar{0xFFFFFFFF, 1, 100}, Bar{1, 3, 33}})
    EXPECT_EQ(CVLMClient_GUI_TeamMate::BarPosition(b.cur, b.max), b.pos) << b.cur << "/" << b.max;
}

// The team-mate confirmation box (43), on OK, disables the frame button that asked through
// the team's seam; ids that name no button of the panel, or no panel, change nothing.
TEST_F(Team, TheConfirmationBoxDisablesTheFrameButtonThatAsked) {
  ASSERT_TRUE(BoxSeams().GUI_TeamMate_DisableControl.IsFilled());
  BoxSeams().GUI_TeamMate_DisableControl(17);  // no panel yet
  CVLMClient_GUI_TeamMate& mate = MateWnd();
  Join(0, {{300, u"甲", 1}, {301, u"乙", 0}});
  // The buttons of the first three frames, each at its base plus 6.
  for (WORD id : {6, 17, 28}) EXPECT_TRUE(Enabled(mate, id)) << id;
  BoxSeams().GUI_TeamMate_DisableControl(17);
  EXPECT_FALSE(Enabled(mate, 17));
  for (WORD id : {6, 28}) EXPECT_TRUE(Enabled(mate, id)) << id;
  // 0x10006 cut to 16 bits would be 6, a real button, which is why 6 is checked afterwards. 150
  // exists but is no button.
  for (long long id : {-1LL, 0x10006LL, 150LL}) BoxSeams().GUI_TeamMate_DisableControl(id);
  EXPECT_TRUE(Enabled(mate, 6));
}

// The team name's box (5), once the new team is asked for, switches the team window to its
// in-a-team layout through the team's seam (and 0 back); without the window nothing.
TEST_F(Team, TheTeamNameBoxSwitchesTheTeamWindowToItsInTeamLayout) {
  ASSERT_TRUE(BoxSeams().GUI_Team_SetInTeam.IsFilled());
  // The call comes before any window is made and has to return quietly.
  BoxSeams().GUI_Team_SetInTeam(1);  // no window yet
  CVLMClient_GUI_Team& wnd = TeamWnd();
  EXPECT_TRUE(Shown(wnd, 1));
  EXPECT_FALSE(Shown(wnd, 22));
  BoxSeams().GUI_Team_SetInTeam(1);
  EXPECT_FALSE(Shown(wnd, 1));
  for (WORD id : {5, 22, 40, 38}) EXPECT_TRUE(Shown(wnd, id)) << id;
  BoxSeams().GUI_Team_SetInTeam(0);
  EXPECT_TRUE(Shown(wnd, 1));
  EXPECT_FALSE(Shown(wnd, 22));
}

// Near: online on the hero's map (type), in view and within the team range; otherwise far.
TEST_F(Team, AMateIsNearOnTheHerosMapInViewAndWithinTheRange) {
  CVLMCommon::m_TableConfig.m_fValue97 = 10.0f;
  g_Global.m_Map.m_dwMapTypeID = 1;
  Join(0, {{300, u"甲"}});
  EXPECT_FALSE(CVLMClient_GUI_TeamMate::IsNear(300));  // not in view
  CVLMClient_Player mate;
  mate.Create(kPlayerType, 300);
  // The member's record alone is not enough: the mate must also be among the players in view, and
  // this map is where that is looked up.
  g_Global.m_Players[300] = &mate;
  const D3DXVECTOR3 here = m_pHero->GetPos();
  D3DXVECTOR3 at = here;
  // 6 away is inside the range of 10; the second step makes it 12, outside.
  at.x += 6.0f;
  mate.SetPos(&at);
  EXPECT_TRUE(CVLMClient_GUI_TeamMate::IsNear(300));
  EXPECT_EQ(CVLMClient_GUI_TeamMate::NameColor(300), 0xff95cfb0u);
  at.x += 6.0f;
  mate.SetPos(&at);
  EXPECT_FALSE(CVLMClient_GUI_TeamMate::IsNear(300));  // out of range
  EXPECT_EQ(CVLMClient_GUI_TeamMate::NameColor(300), 0xff949494u);
  // Put back on the hero's own spot, so the map is the only thing left that can make the mate far.
  mate.SetPos(&here);
  g_Global.m_Map.m_dwMapTypeID = 2;
  EXPECT_FALSE(CVLMClient_GUI_TeamMate::IsNear(300));  // another map
  // The map holds a pointer to the local player, which dies when the test ends.
  g_Global.m_Players.clear();
}

TEST_F(Team, TheFourthItemEffectPlaysAlone) {
  CVLMClient_GUI_TeamMate& mate = MateWnd();
  // Three items take the effects 1 to 3 side by side; the third is moved right by 130.
  for (int i = 0; i < 3; ++i) mate.PlayItemEffect(201232 + i);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(mate.m_Effects[i].m_bPlaying, 1) << i;
  EXPECT_FLOAT_EQ(mate.m_Effects[3].m_fOffsetX, 130.0f);
  mate.PlayItemEffect(201235);
  // With all three places taken, the next item starts again in the first and the other two are
  // stopped.
  EXPECT_EQ(mate.m_Effects[1].m_bPlaying, 1);
  EXPECT_EQ(mate.m_Effects[2].m_bPlaying, 0);
  EXPECT_EQ(mate.m_Effects[3].m_bPlaying, 0);
  // Stopped first, so any effect playing after the next call could only have been started by it.
  mate.StopEffects();
  mate.PlayItemEffect(201237);  // no effect of its own
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mate.m_Effects[i].m_bPlaying, 0);
}

// ---- the application window ----

TEST_F(Team, RefuseAllWithFourApplicantsSendsFourAnswers) {
  CVLMClient_GUI_TeamApply& apply = ApplyWnd();
  EXPECT_FALSE(Enabled(apply, 2));
  EXPECT_TRUE(Enabled(apply, 16));
  Form();
  for (DWORD i = 0; i < 6; ++i) Offer(487, Body().U32(500 + i).U32(kPlayerType).Text(u"申请", 20).U16(10));
  ASSERT_EQ(team().m_vecApplications.size(), 6u);
  // 13 is the radio of the fifth and last row.
  EXPECT_TRUE(Shown(apply, 13));  // five shown, the sixth kept
  EXPECT_TRUE(Enabled(apply, 2));
  // Accepting the second.
  apply.m_dwSelected = 10;
  // Row 10 is the second applicant. The answer also takes it out of the list, which leaves five.
  Click(apply, 2);
  auto answers = SentOfType(47);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(At<BYTE>(answers[0], 4), 1);
  // Removed by hand, without an answer, to come down to four.
  team().m_vecApplications.pop_back();
  ASSERT_EQ(team().m_vecApplications.size(), 4u);
  Sent().clear();
  Click(apply, 16);
  answers = SentOfType(47);
  // Each answer removes its entry and moves the later ones up. A loop counting its index upwards
  // would skip every second applicant and send just two answers for four.
  ASSERT_EQ(answers.size(), 4u);
  for (const std::string& a : answers) EXPECT_EQ(At<BYTE>(a, 4), 0);
  EXPECT_TRUE(team().m_vecApplications.empty());
  for (WORD r = 0; r < 5; ++r) EXPECT_TRUE(Shown(apply, 200 + r));
  EXPECT_FALSE(Enabled(apply, 2));
  EXPECT_FALSE(Enabled(apply, 17));
}

// ---- the game object's equipment handler writes a member's record ----

TEST_F(Team, TheGameObjectsSlotMessageWritesAMembersRecord) {
  Join(0, {{300, u"甲"}});
  Body b;
  // The id and a count, then a slot, a type id and a grade for each: 501001 with grade 3 goes into
  // slot 4.
  b.U32(300).U8(2).U8(4).U32(501001).U8(3).U8(9).U32(9).U8(1);
  RawMsg msg(711, b.m_Bytes);
  // Handed straight to the game object, since this message does not go through the team plug. 300
  // has a record but is not placed among the players in view, and the record is written all the
  // same.
  static_cast<CVLMClient_Global&>(g_Global).OnEquipSlotValues(msg.Get());
  EXPECT_EQ(team().GetMember(300)->Equip[4].dwTypeID, 501001u);
  EXPECT_EQ(team().GetMember(300)->Equip[4].byGrade, 3);
}

}  // namespace team_test
