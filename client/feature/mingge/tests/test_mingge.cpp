// The fate stars: the state's requests as bytes and their refusals, the plug's checked
// answers (moves, merges, hunts, picks, sales, exchanges), the windows' merge question,
// merge-all, the hunting texts and the flight of a picked star.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ControlHelpers.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_LieMing.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_MingGeChange.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugMingGe.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MingGe.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kStarHeroID = 7301;
// Star types of the fixture table: 1-3 one kind of quality 0 at levels 1, 2 and 10 (3 is
// reborn into 4); 4 another kind, quality 1 level 1; 5 and 6 experience stars; 7 quality 2.
constexpr WORD kStarL1 = 1, kStarL2 = 2, kStarL10 = 3, kStarBlue = 4, kStarExp = 5, kStarExp2 = 6, kStarPurple = 7;
// Lies in the junk range and has no row in the fixture table, whose highest id is 7. On the wire
// it is the bytes fe ff.
constexpr WORD kStarJunk = 65534;

// Builds a server message byte by byte: four header bytes with the type in the first two, then the
// appended fields with no padding between them. The setters return the object, so a message can be
// written as one chain.
class StarMsg {
public:
  explicit StarMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  StarMsg& U8(BYTE v) { return Raw(&v, 1); }
  StarMsg& U16(WORD v) { return Raw(&v, 2); }
  StarMsg& U32(DWORD v) { return Raw(&v, 4); }
  // The eight bytes of a star record in wire order, with the spare byte 0.
  StarMsg& Star(BYTE pos, WORD type, DWORD exp) { return U8(pos).U8(0).U16(type).U32(exp); }
  // The length can be filled in only now that the body is complete, and it counts the header: a
  // type with one byte of body has length 5. The pointer leads into this object's own buffer, so
  // it dies with the object and may dangle after a further append.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  StarMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// Registers a parentless control under its id, where the window code finds it with Query. The
// typed pointer is returned for tests that drive the control directly.
template <class T>
T* StarAdd(CRXGUI_Dialog& dialog, WORD id) {
  T* control = RX_NEW(T, 1);
  control->CRXGUI_Control::Create(nullptr, id, 0);
  dialog.Push(id, control);
  return control;
}

// Text controls come from their own factory and have a different Create, so StarAdd can't build
// them.
CRXGUI_Cooking* StarText(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, 0);
  dialog.Push(id, text);
  return text;
}

// Puts the fixture's own hero, windows, star table and prices in the globals that the code under
// test reads. Tests feed server messages through the real plug or call requests and window
// methods, then look at the state, the buttons, the notices and the bytes sent.
class Stars : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is S plus its id, so a notice tells which id was shown. Ids that take arguments
    // get placeholders, which lets a test check the values too: 6923 may come out as
    // S6923:星1,星1,110,2.
    for (int id = 6900; id <= 6940; ++id) {
      std::wstring text = L"S" + N(id);
      if (id == 6902) text += L":%s,%s,%d";
      if (id == 6923) text += L":%s,%s,%d,%d";
      if (id == 6917 || id == 6939) text += L":%d";
      if (id == 6922) text += L":%s,%s";
      if (id == 6919) text += L":%s,%d";
      if (id == 6936) text += L":%s,%d";
      texts.push_back({N(id), text, L"1"});
    }
    texts.push_back({L"6999", L"S6999", L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    // The copy has to be taken before BuildTable, which overwrites the global table in place.
    m_OldTable = CVLMCommon::m_TableMingGeMgr;
    BuildTable();
    m_Hero.Create(kPlayerType, kStarHeroID);
    g_Global.m_pHero = &m_Hero;
    // PutWorn and the souls window test use the current soul without a null check, so one has to
    // be selected here.
    if (m_Hero.m_YuanShen.GetCurrentSoul() == nullptr) m_Hero.m_YuanShen.SetCurrent(nullptr, 0);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldBag = chain.m_pMingGeBag;
    m_pOldHunt = chain.m_pLieMing;
    m_pOldChange = chain.m_pMingGeChange;
    m_pOldTip = chain.m_pRevolvingTip;
    m_pOldBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
    chain.m_pMingGeBag = &m_Bag;
    chain.m_pLieMing = &m_Hunt;
    chain.m_pMingGeChange = &m_Change;
    // No announcement strip by default; the announcement test puts in its own.
    chain.m_pRevolvingTip = nullptr;
    g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo = &m_Box;
    for (WORD id = 100; id < 108; ++id) StarAdd<CRXGUI_DButton>(m_Bag, id);
    // Button 300 + n belongs to bag place n, so a click on 301 means place 1.
    for (WORD id = 300; id < 320; ++id) StarAdd<CRXGUI_DButton>(m_Bag, id);
    StarAdd<CRXGUI_Button>(m_Bag, 3);
    StarText(m_Bag, 1);
    StarText(m_Bag, 4);
    for (WORD id = 100; id < 105; ++id) StarAdd<CRXGUI_Button>(m_Hunt, id);
    for (WORD id : {6, 7, 8, 13}) StarAdd<CRXGUI_Button>(m_Hunt, id);
    // Result n owns three controls: button 500 + n, image 600 + n and text 700 + n.
    for (WORD j = 0; j < 20; ++j) {
      StarAdd<CRXGUI_Button>(m_Hunt, static_cast<WORD>(500 + j));
      StarAdd<CRXGUI_ImageList>(m_Hunt, static_cast<WORD>(600 + j));
      StarText(m_Hunt, static_cast<WORD>(700 + j));
    }
    // The target of a picked star's flight. From a button at (0, 0) the way is 400 across and 300
    // down, exactly 500 pixels, which keeps the expected offsets whole numbers.
    m_Hunt.Query(8)->SetPos(400, 300);
    StarAdd<CRXGUI_DButton>(m_Change, 100);
    StarAdd<CRXGUI_DButton>(m_Change, 101);
    StarText(m_Change, 1);
    for (BYTE i = 0; i < 5; ++i) m_Hunt.SetNPCInfo(i, L"猎" + N(i), "gui/image/main.tga", i);
    // The < in the junk name must come out unchanged in the hunter's words, which the hunting test
    // checks.
    m_Hunt.SetLaJiInfo(1, 0, 0xff999999, L"碎片<", L"无用");
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    // With the item lock off, hunts and sales get past their lock check and the tests reach the
    // conditions behind it.
    g_Global.m_PWD2.m_pHost = nullptr;
    g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
    // Hunter n costs 100 * (n + 1) true-qi: 99 is one short for hunter 0, and hunter 2 takes 300.
    for (BYTE i = 0; i < 5; ++i) config.m_dwMingGePrice[i] = 100 * (i + 1);
    // Worn slot n needs 10 * (n + 1) achievement points, so slot 2 opens at 30 and 29 is refused.
    for (BYTE i = 0; i < 8; ++i) config.m_dwValue58[i] = 10 * (i + 1);
    // Two summons a day here, at 50 each as set on the next line; the refusal cases use 2 bought
    // and 49 in hand.
    config.m_dwMingGeVIP[0] = 2;
    config.m_dwValue52 = 50;
    config.m_dwValue56[5] = 7;
    config.m_wMingGeLevelMin = 0;
    m_Hero.m_MingGe.m_byBagOpen = 20;
    // Slots 0 and 1 are open, which makes slot 2 the first locked one.
    m_Hero.m_MingGe.m_byWornOpen = 2;
  }
  // The windows are members of the fixture, so the global chains must get their former pointers
  // back before the fixture is destroyed, or they would point at dead objects.
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pMingGeBag = m_pOldBag;
    chain.m_pLieMing = m_pOldHunt;
    chain.m_pMingGeChange = m_pOldChange;
    chain.m_pRevolvingTip = m_pOldTip;
    // The picked slot lives in the global chain and would carry over into the next test; 255
    // stands for no position.
    chain.SetPickedSlot(14, 255);
    g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo = m_pOldBox;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    CVLMCommon::m_TableMingGeMgr = m_OldTable;
    g_Global.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  static void BuildTable() {
    CVLMCommon_Table_MingGeMgr& t = CVLMCommon::m_TableMingGeMgr;
    // Row 0 is an empty filler, so the rows pushed after it sit at the index equal to their type
    // id.
    t.m_vecRows.assign(1, CVLMCommon_Table_MingGe());
    t.m_mapLevels.clear();
    // id, kind, quality, level, level-up exp, eaten exp, power, rebirth
    const DWORD rows[][8] = {{1, 0, 0, 1, 100, 10, 5, 0},  {2, 0, 0, 2, 300, 30, 8, 0},  {3, 0, 0, 10, 9999, 90, 20, 4},
                             {4, 1, 1, 1, 100, 15, 6, 0},  {5, 14, 0, 1, 0, 50, 0, 0},   {6, 14, 0, 2, 0, 80, 0, 0},
                             {7, 2, 2, 1, 100, 20, 9, 0}};
    for (const auto& r : rows) {
      CVLMCommon_Table_MingGe row;
      row.m_dwTypeID = r[0];
      row.m_eType = static_cast<MingGe::E_Type>(r[1]);
      row.m_eQuality = static_cast<MingGe::E_Quality>(r[2]);
      row.m_dwLevel = r[3];
      row.m_dwLevelUpExp = r[4];
      row.m_dwEatenExp = r[5];
      // Despite its name this field holds the star's power, the value GetEquippedPower adds up;
      // the colour grade comes from m_eQuality.
      row.m_dwGrade = r[6];
      row.m_dwRebirthTypeID = r[7];
      row.m_wstrName = L"星" + std::to_wstring(r[0]);
      t.m_vecRows.push_back(row);
      // The levels of one kind and quality share a key: kind in the top byte, quality in the one
      // below. Type 4 (kind 1, quality 1) gets 0x01010000, and the experience stars (kind 14,
      // quality 0) get 0x0E000000.
      std::vector<uint32_t>& levels = t.m_mapLevels[((r[1] & 0xFF) << 24) | ((r[2] & 0xFF) << 16)];
      // Eleven entries make index 10 valid. Further rows with the same key keep what is already
      // there, so key 0 ends with types 1, 2 and 3 at levels 1, 2 and 10, and 0 at the levels
      // between.
      levels.resize(11, 0);
      levels[r[3]] = r[0];
    }
    t.m_dwMaxTypeID = 7;
  }
  // Takes the message by value, so the buffer behind Get lives until ProcessMsg returns. The plug
  // must report even malformed messages as handled: it takes them by type, not by content.
  void Feed(StarMsg m) { EXPECT_EQ(g_Global.m_PlugMingGe.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  // Fills a place through message 414, so the star passes the same checks as one from the server.
  void PutBag(BYTE pos, WORD type, DWORD exp) { Feed(StarMsg(414).Star(pos, type, exp)); }
  // Writes straight into the active soul's record, bypassing the plug and any redraw. The record
  // is packed bytes, hence memcpy, and it names the slot 0-7, not the position 20-27.
  void PutWorn(BYTE slot, WORD type, DWORD exp) {
    CVLMClient_MingGe::STAR star;
    star.m_byKept[0] = slot;
    star.m_wID = type;
    star.m_dwValue = exp;
    std::memcpy(m_Hero.m_YuanShen.GetCurrentSoul()->m_FateStars[slot].m_byData, &star, sizeof star);
  }
  // Takes a position byte, so 21 gives the button of worn slot 1.
  CRXGUI_Button* BagButton(BYTE pos) { return m_Bag.GetSlotButtonByPos(pos); }
  std::vector<std::wstring> Notices() { return m_Notice.Texts(); }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_MingGeBag m_Bag;
  CVLMClient_GUI_LieMing m_Hunt;
  CVLMClient_GUI_MingGeChange m_Change;
  CVLMClient_GUI_MsgBoxInfo m_Box;
  CVLMClient_GUI_MingGeBag* m_pOldBag = nullptr;
  CVLMClient_GUI_LieMing* m_pOldHunt = nullptr;
  CVLMClient_GUI_MingGeChange* m_pOldChange = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pOldTip = nullptr;
  CVLMClient_GUI_MsgBoxInfo* m_pOldBox = nullptr;
  CVLMCommon_Table_MingGeMgr m_OldTable;
  int m_nOldLock = 0;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Stars, GradeColoursAsTextAndARGB) {
  const struct {
    DWORD grade;
    DWORD argb;
    const wchar_t* text;
  } cases[] = {{0, 0xff00ff00, L"ff00ff00"}, {1, 0xff377abe, L"ff377abe"}, {2, 0xffc66def, L"ffc66def"},
               {3, 0xffff9600, L"ffff9600"}, {4, 0xffff9600, L"ffff9600"}, {5, 0xffffffff, L"ffffffff"},
               {0xffffffff, 0xffffffff, L"ffffffff"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetMingGeGradeColor(c.grade), c.argb) << c.grade;
    EXPECT_EQ(GetMingGeGradeColorText(c.grade), c.text) << c.grade;
  }
  // 4 and 5 lie on either side of the first change of word.
  EXPECT_EQ(GetMingGeLevelWord(4), L"低级");
  EXPECT_EQ(GetMingGeLevelWord(5), L"中级");
  EXPECT_EQ(GetMingGeLevelWord(10), L"高级");
}

TEST_F(Stars, RequestsGoOutAsTheirBytes) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  // Enough of everything for the requests below: hunter 2 costs 300, slot 2 needs 30 points and
  // the summon costs 50.
  m_Hero.SetZhenQi(1000);
  m_Hero.SetChengJiuValue(1000);
  m_Hero.SetMoney(CVLMCommon_Player::MONEY_TYPE_3, 1000);
  PutBag(4, kStarL10, 0);
  s.m_Results = {{kStarL1, 0}, {kStarJunk, 0}};
  EXPECT_TRUE(s.RequestHunt(2));
  // A pick marks its result and leaves it in the list until the answer comes, so the junk star is
  // still at index 1 for the sale that follows.
  EXPECT_TRUE(s.RequestPick(0));
  EXPECT_TRUE(s.RequestSell(1));
  EXPECT_EQ(s.PutForExchange(s.GetSlot(4), 4), 1);
  EXPECT_EQ(s.RequestExchange(), 1);
  EXPECT_TRUE(s.RequestUnlockSlot(2));
  EXPECT_TRUE(s.RequestBuyHunter());
  // Position 21 is worn slot 1, so the message must name kind 1 index 4 as source and kind 0 index
  // 1 as target.
  EXPECT_EQ(m_Bag.MoveStar(4, 21), 1);
  // Opened twice, while the table below expects a single 346.
  m_Hunt.Open();
  m_Hunt.Open();
  // The strings are given their length because they contain zero bytes. Type and length come
  // first, low byte first: 3e 01 is 318 and 05 00 the total size. The bodies show conversions:
  // unlocking slot 2 sends 3, and the exchange sends place 4 with type 3.
  const struct {
    WORD type;
    std::string bytes;
  } expected[] = {
      {318, std::string("\x3e\x01\x05\x00\x02", 5)},
      {119, std::string("\x77\x00\x07\x00\x00\x01\x00", 7)},
      {22, std::string("\x16\x00\x07\x00\x01\xfe\xff", 7)},
      {332, std::string("\x4c\x01\x07\x00\x04\x03\x00", 7)},
      {11, std::string("\x0b\x00\x05\x00\x03", 5)},
      {279, std::string("\x17\x01\x04\x00", 4)},
      {100, std::string("\x64\x00\x08\x00\x01\x04\x00\x01", 8)},
      {346, std::string("\x5a\x01\x04\x00", 4)},
  };
  for (const auto& e : expected) {
    const std::vector<std::string> sent = SentOfType(e.type);
    ASSERT_EQ(sent.size(), 1u) << e.type << " sent once";
    EXPECT_EQ(sent[0], e.bytes) << e.type;
  }
  // No answer has been fed, so the hunt is still in flight and the picked result still marked.
  EXPECT_EQ(s.m_byHunting, 2);
  EXPECT_EQ(s.m_Results[0].byMarked, 1);
  EXPECT_TRUE(s.RequestPick(0) == false) << "a marked result is not asked again";
  EXPECT_EQ(SentOfType(119).size(), 1u);
}

TEST_F(Stars, RefusalsShowTheirTextAndSendNothing) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  auto fullResults = [](CVLMClient_MingGe& m) { m.m_Results.assign(20, {kStarL1, 0}); };
  // Each case sets the values its refusal depends on, because Reset clears the star state but not
  // the hero's true-qi, points or money, which carry over from the case before. Hunter 3 active is
  // bit 3, value 8. A bag with no open places counts as full, since no open place is empty.
  const struct {
    const char* name;
    std::function<void(CVLMClient_Hero&, CVLMClient_MingGe&)> arm;
    std::function<bool(CVLMClient_MingGe&)> request;
    const wchar_t* notice;
  } cases[] = {
      {"hunt, too little true-qi", [](CVLMClient_Hero& h, CVLMClient_MingGe&) { h.SetZhenQi(99); },
       [](CVLMClient_MingGe& m) { return m.RequestHunt(0); }, L"S6906"},
      {"hunt, 20 results", [&](CVLMClient_Hero& h, CVLMClient_MingGe& m) { h.SetZhenQi(1000); fullResults(m); },
       [](CVLMClient_MingGe& m) { return m.RequestHunt(0); }, L"S6907"},
      {"hunt in flight", [](CVLMClient_Hero& h, CVLMClient_MingGe& m) { h.SetZhenQi(1000); m.m_byHunting = 1; },
       [](CVLMClient_MingGe& m) { return m.RequestHunt(0); }, L"S6909"},
      {"pick, bag full", [](CVLMClient_Hero&, CVLMClient_MingGe& m) { m.m_byBagOpen = 0; m.m_Results = {{1, 0}}; },
       [](CVLMClient_MingGe& m) { return m.RequestPick(0); }, L"S6912"},
      {"unlock below the threshold", [](CVLMClient_Hero& h, CVLMClient_MingGe&) { h.SetChengJiuValue(29); },
       [](CVLMClient_MingGe& m) { return m.RequestUnlockSlot(2); }, L"S6915"},
      {"summon, hunter 3 active", [](CVLMClient_Hero&, CVLMClient_MingGe& m) { m.m_byHunterBits = 8; },
       [](CVLMClient_MingGe& m) { return m.RequestBuyHunter(); }, L"S6934"},
      {"summon, no ingots", [](CVLMClient_Hero& h, CVLMClient_MingGe&) { h.SetMoney(CVLMCommon_Player::MONEY_TYPE_3, 49); },
       [](CVLMClient_MingGe& m) { return m.RequestBuyHunter(); }, L"S6935"},
      {"summon, none left today",
       [](CVLMClient_Hero& h, CVLMClient_MingGe& m) { h.SetMoney(CVLMCommon_Player::MONEY_TYPE_3, 1000); m.m_byBought = 2; },
       [](CVLMClient_MingGe& m) { return m.RequestBuyHunter(); }, L"S6940"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.Reset();
    // Reset also closes the bag and the worn slots, so they are opened again before the case is
    // armed; a case may then override them, as the full bag does.
    s.m_byBagOpen = 20;
    s.m_byWornOpen = 2;
    m_Notice.Clear();
    c.arm(m_Hero, s);
    EXPECT_FALSE(c.request(s));
    // The whole list is compared, so a second notice would fail the case as well.
    EXPECT_EQ(Notices(), std::vector<std::wstring>{c.notice});
    EXPECT_TRUE(Sent().empty());
  }
  s.Reset();
  m_Notice.Clear();
  // From here the hero can afford everything, so only the slot or hunter number can be the reason
  // for a refusal, and these refusals are silent.
  m_Hero.SetChengJiuValue(1000);
  s.m_byWornOpen = 2;
  EXPECT_FALSE(s.RequestUnlockSlot(1)) << "an open slot is ignored";
  EXPECT_FALSE(s.RequestUnlockSlot(8));
  m_Hero.SetZhenQi(100000);
  EXPECT_FALSE(s.RequestHunt(5));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

// The total is the eaten star's base experience from the table plus the experience of both stars.
// It isn't reduced when a level is reached: 10 + 40 + 50 = 100 makes type 2 and stays 100. In the
// last case the blue star eats, so the eaten white star's 10 is added and not the blue star's own
// 15.
TEST_F(Stars, AMergeAddsTheEatensBaseToBothAndKeepsTheEatersKind) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  const struct {
    WORD src;
    DWORD srcExp;
    WORD dst;
    DWORD dstExp;
    WORD kept;
    DWORD total;
  } cases[] = {
      {kStarL1, 40, kStarL1, 50, kStarL2, 100},   // equal: the picked star eats; 10 + 40 + 50 reaches level 2
      {kStarL1, 0, kStarL2, 250, kStarL2, 260},   // the higher level eats: 10 + 0 + 250
      {kStarExp, 5, kStarL1, 60, kStarL2, 115},   // an experience star is eaten: 50 + 5 + 60 reaches 100
      {kStarBlue, 0, kStarL1, 0, kStarBlue, 10},  // the higher quality eats
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src * 100 + c.dst);
    // Both places are written anew, replacing what the case before left in place 1.
    PutBag(0, c.src, c.srcExp);
    PutBag(1, c.dst, c.dstExp);
    // Source kind and index, then target kind and index: bag place 0 onto bag place 1. The result
    // lies in the target even where the source star is the eater.
    Feed(StarMsg(100).U8(1).U8(0).U8(1).U8(1));
    EXPECT_EQ(s.GetSlot(0), nullptr);
    ASSERT_NE(s.GetSlot(1), nullptr);
    EXPECT_EQ(s.GetSlot(1)->m_dwValue, c.total);
    EXPECT_EQ(s.GetSlot(1)->m_wID, c.kept);
    // The record must name the place it now lies in, also when it came from place 0.
    EXPECT_EQ(s.GetSlot(1)->m_byKept[0], 1);
    EXPECT_EQ(BagButton(1)->IsDisable(), 0);
  }
  // A move into an empty worn slot; the power counts the worn stars.
  PutBag(2, kStarL2, 7);
  Feed(StarMsg(100).U8(1).U8(2).U8(0).U8(1));
  ASSERT_NE(s.GetEquippedStar(1), nullptr);
  EXPECT_EQ(s.GetEquippedStar(1)->m_wID, kStarL2);
  EXPECT_EQ(s.GetEquippedStar(1)->m_byKept[0], 1) << "a worn record names its slot";
  // 8 is the table power of type 2; the star's 7 experience plays no part.
  EXPECT_EQ(s.GetEquippedPower(), 8u);
  EXPECT_EQ(m_Bag.m_strPower, L"<Root><div Algin = Left Stroke = ff000000><char>8</char></div></Root>");
}

TEST_F(Stars, MovesOntoTheirOwnPlaceAndPositionsOutsideTheAreasChangeNothing) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  PutBag(3, kStarL1, 40);
  // Disabled as if a request were waiting, so the check below can tell that the answer enabled it.
  BagButton(3)->Disable(1);
  // Source and target are the same place. Treated as a merge, the star would be added to itself
  // and then cleared as the source.
  Feed(StarMsg(100).U8(1).U8(3).U8(1).U8(3));
  ASSERT_NE(s.GetSlot(3), nullptr) << "source equal to target keeps the star";
  EXPECT_EQ(s.GetSlot(3)->m_dwValue, 40u);
  EXPECT_EQ(BagButton(3)->IsDisable(), 0);
  // Each message names a place just past its area, an unknown kind, or lacks its last byte. The
  // star in place 3 is the witness: most of the moves name it as source or target, so a missing
  // check would move, merge or replace it.
  const struct {
    const char* name;
    StarMsg msg;
  } hostile[] = {
      {"414 past the bag", StarMsg(414).Star(20, kStarL1, 1)},
      {"100 worn index 8", StarMsg(100).U8(1).U8(3).U8(0).U8(8)},
      {"100 kind 2", StarMsg(100).U8(2).U8(0).U8(1).U8(3)},
      {"100 bag index 20", StarMsg(100).U8(1).U8(20).U8(1).U8(3)},
      {"105 past the bag", StarMsg(105).U8(20)},
      {"85 slot 8", StarMsg(85).U8(8)},
      {"472 past the bag", StarMsg(472).U8(0).U8(20).U16(kStarL10)},
      {"100 too short", StarMsg(100).U8(1).U8(3).U8(1)},
  };
  for (auto& h : hostile) {
    SCOPED_TRACE(h.name);
    Feed(h.msg);
    ASSERT_NE(s.GetSlot(3), nullptr);
    EXPECT_EQ(s.GetSlot(3)->m_wID, kStarL1);
    EXPECT_EQ(s.GetSlot(3)->m_dwValue, 40u);
  }
  m_Notice.Clear();
  Feed(StarMsg(554).U8(1).U8(3).U8(1).U8(4));
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6913"});
}

// Picking one star and clicking another opens a box before any request goes out. Type 59 asks:
// 6923 when the total lifts the eater a level, 6902 when it doesn't. Two stars of type 1 with 50
// each give 10 + 50 + 50 = 110, past the 100 needed; type 2 needs 300, so the same 110 leaves it
// at its level. Type 2 boxes show the refusal 6901.
TEST_F(Stars, TheMergeQuestionNamesTotalsAndRefusesTopLevelEatersAndTwoExperienceStars) {
  const struct {
    WORD src, dst;
    int type;
    const wchar_t* text;
  } cases[] = {
      {kStarL1, kStarL1, 59, L"S6923:星1,星1,110,2"},  // 10 + 50 + 50: the eater reaches level 2
      {kStarL2, kStarL1, 59, L"S6902:星2,星1,110"},
      {kStarL10, kStarL1, 2, L"S6901"},
      {kStarExp, kStarExp2, 2, L"S6901"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src * 100 + c.dst);
    PutBag(0, c.src, 50);
    PutBag(1, c.dst, 50);
    // Place 0 becomes the picked star, so the click on place 1 that follows is the second half of
    // a move.
    g_Global.m_GUI_Mgr.m_Chain.SetPickedSlot(14, 0);
    // The control id goes in the high word of the first argument and the event in the high word of
    // the second; its low word carries the modifier keys, here none.
    m_Bag.OnCommand(MAKELONG(0, 301), MAKELONG(0, CRXGUI_Control::EVENT_BUTTON_CLICK));
    EXPECT_EQ(m_Box.m_nType, c.type);
    EXPECT_EQ(m_Box.m_strText, c.text);
    // The pick is dropped whether the box asks or refuses, so a later click starts afresh.
    EXPECT_EQ(g_Global.m_GUI_Mgr.m_Chain.IsPicked(14), 0);
    EXPECT_TRUE(SentOfType(100).empty()) << "nothing moves before the answer";
  }
}

TEST_F(Stars, MergeAllPairsLowStarsOneRequestAtATimeAndEndsOnARefusal) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  PutBag(0, kStarPurple, 0);
  // The search starts at place 0, must pass over place 1 because both stars are of quality 2, and
  // then takes place 2. Place 5 would fit too but comes later.
  PutBag(1, kStarPurple, 0);  // two of quality 2: never paired
  PutBag(2, kStarL10, 0);     // a level-10 star may be eaten
  PutBag(5, kStarL1, 0);
  EXPECT_EQ(m_Bag.StartMergeAll(), 1);
  EXPECT_EQ(m_Bag.m_MergingAll, 1u);
  auto* merge = dynamic_cast<CRXGUI_Button*>(m_Bag.Query(3));
  // The merge-all button stays disabled while the run lasts.
  EXPECT_EQ(merge->IsDisable(), 1);
  ASSERT_EQ(SentOfType(100).size(), 1u);
  EXPECT_EQ(SentOfType(100)[0], std::string("\x64\x00\x08\x00\x01\x00\x01\x02", 8)) << "0 and 2 first";
  m_Notice.Clear();
  EXPECT_EQ(m_Bag.MergeNextPair(), 0) << "a request waits";
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6904"});
  // The refusal ends the run instead of trying the next pair: the button comes back and the count
  // of requests stays at one.
  Feed(StarMsg(554).U8(1).U8(0).U8(1).U8(2));
  EXPECT_EQ(m_Bag.m_MergingAll, 0u);
  EXPECT_EQ(merge->IsDisable(), 0);
  EXPECT_EQ(SentOfType(100).size(), 1u);
  (void)s;
}

TEST_F(Stars, HuntsAppendResultsThatNeverGrowPast20) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  StarMsg data(710);
  // All 25 types really arrive, so the cut to 20 comes from the state and not from a short
  // message. 0x07 means hunters 0, 1 and 2.
  data.U8(0x07).U8(25);
  for (int i = 0; i < 25; ++i) data.U16(kStarL1);
  Feed(data);
  EXPECT_EQ(s.m_byHunterBits, 0x07);
  EXPECT_EQ(s.m_Results.size(), 20u);
  EXPECT_NE(m_Hunt.m_bShow, 0) << "the data shows the window";
  // With 20 results already there the new one is dropped, but the hunter bits of the same message
  // still apply, as the check for 0x0f below shows.
  Feed(StarMsg(421).U8(0x0f).U16(kStarL2));
  EXPECT_EQ(s.m_Results.size(), 20u);
  // Three types announced, one sent: the whole message is dropped, including its hunter bits.
  Feed(StarMsg(710).U8(1).U8(3).U16(1));  // a count beyond what arrived
  EXPECT_EQ(s.m_byHunterBits, 0x0f);
  s.m_Results.clear();
  // Hunter 1 is out with bits 0x07 known. The answer 0x0f adds bit 3, so the words must name both
  // the junk found and the newly met hunter 猎3.
  s.m_byHunting = 1;
  s.m_byHunterBits = 0x07;
  m_Hunt.m_strHunterWords[1].clear();
  Feed(StarMsg(421).U8(0x0f).U16(kStarJunk));
  EXPECT_EQ(s.m_byHunting, CVLMClient_MingGe::msc_byIdle);
  ASSERT_EQ(s.m_Results.size(), 1u);
  EXPECT_EQ(m_Hunt.m_strHunterWords[1], L"获得碎片<并且遇见猎3");
  // With equal hunter bits there is no newly met hunter, so the second half of the sentence is
  // left out.
  EXPECT_EQ(m_Hunt.HuntWords(0x0f, 0x0f, kStarL1), L"获得星1");
  EXPECT_EQ(m_Hunt.HuntWords(0x0f, 0x0f, 9), L"") << "no row and no junk";
  const int y0 = m_Hunt.m_HunterText[1].m_nY;
  m_Hunt.Process(0.5);
  EXPECT_EQ(m_Hunt.m_HunterText[1].m_nY, y0 - 50) << "100 pixels a second";
  EXPECT_FALSE(m_Hunt.m_strHunterWords[1].empty());
  // 0.5 + 0.6 = 1.1 seconds, past the one second the words last.
  m_Hunt.Process(0.6);
  EXPECT_TRUE(m_Hunt.m_strHunterWords[1].empty()) << "gone after one second";
}

TEST_F(Stars, APickedStarFliesToTheBagButtonAndGoesIntoTheFirstFreePlace) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  // Place 0 is taken, so the first free place is 1.
  PutBag(0, kStarL2, 0);
  s.m_Results = {{kStarJunk, 0}, {kStarL1, 1}};
  // Index and type must both match the waiting result; otherwise nothing is removed and nothing
  // enters the bag.
  Feed(StarMsg(119).U8(1).U16(kStarL2));  // another type at that index
  EXPECT_EQ(s.m_Results.size(), 2u);
  Feed(StarMsg(119).U8(1).U16(kStarL1));
  ASSERT_EQ(s.m_Results.size(), 1u);
  ASSERT_NE(s.GetSlot(1), nullptr);
  EXPECT_EQ(s.GetSlot(1)->m_wID, kStarL1);
  // Flights are kept by the index the result had, although the result itself has left the list by
  // now.
  ASSERT_EQ(m_Hunt.m_Flying[1].size(), 1u);
  m_Hunt.m_Flying[1].front()->m_bPlaying = 1;  // the fixture's effect table has no rows
  m_Hunt.Process(0.0);
  EXPECT_EQ(m_Hunt.m_Flying[1].size(), 1u) << "no time passed, far from the target";
  // 300 of 500 pixels is 0.6 of the way: 0.6 * 400 = 240 across and 0.6 * 300 = 180 down.
  m_Hunt.Process(1.0);  // 300 pixels of the 500 to (400, 300)
  ASSERT_EQ(m_Hunt.m_Flying[1].size(), 1u);
  EXPECT_NEAR(m_Hunt.m_Flying[1].front()->m_fOffsetX, 240.0f, 0.01f);
  EXPECT_NEAR(m_Hunt.m_Flying[1].front()->m_fOffsetY, 180.0f, 0.01f);
  // 200 pixels are left and this step covers 300, so the star must stop at the target and be
  // removed rather than fly past it.
  m_Hunt.Process(1.0);
  EXPECT_TRUE(m_Hunt.m_Flying[1].empty()) << "arrived";
  // An effect already at the target with no time passed has arrived (no division by zero).
  m_Hunt.Query(501)->SetPos(400, 300);
  m_Hunt.m_Flying[1].emplace_back(new CVLMClient_GUIEffect());
  m_Hunt.m_Flying[1].back()->m_bPlaying = 1;
  m_Hunt.Process(0.0);
  EXPECT_TRUE(m_Hunt.m_Flying[1].empty());
  // A sale: the rising text, the result gone; a refused pick unmarks with 6910.
  Feed(StarMsg(22).U8(0).U16(kStarJunk));
  EXPECT_TRUE(s.m_Results.empty());
  EXPECT_EQ(m_Hunt.m_Rising[0].size(), 1u);
  s.m_Results = {{kStarL1, 1}};
  m_Notice.Clear();
  // Clearing the mark matters: a marked result is not asked for again, so without it the star
  // could no longer be picked.
  Feed(StarMsg(642).U8(0).U16(kStarL1));
  EXPECT_EQ(s.m_Results[0].byMarked, 0);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6910"});
  // One result exists, so index 20 lies far outside the list; the plug drops the message before
  // the state sees it.
  Feed(StarMsg(642).U8(20).U16(kStarL1));  // past the results: dropped
}

TEST_F(Stars, ExchangeHoldsABagStarAndTheAnswerRebirthsIt) {
  CVLMClient_MingGe& s = m_Hero.m_MingGe;
  PutBag(0, kStarL10, 500);
  PutBag(1, kStarL10, 0);
  PutWorn(0, kStarL10, 0);
  m_Notice.Clear();
  // Position 20 is worn slot 0. The star is of a type that could be reborn, so the refusal is for
  // being worn.
  EXPECT_EQ(s.PutForExchange(s.GetSlot(20), 20), 0);
  EXPECT_EQ(s.PutForExchange(s.GetSlot(0) == nullptr ? nullptr : s.GetSlot(0), 0), 1);
  // One notice for both calls: holding the bag star shows none.
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6933"});
  EXPECT_EQ(BagButton(0)->IsDisable(), 1);
  // Holding a second star releases the first, so at most one bag button is disabled for the
  // exchange.
  EXPECT_EQ(s.PutForExchange(s.GetSlot(1), 1), 1);
  EXPECT_EQ(BagButton(0)->IsDisable(), 0) << "the star held before gets its button back";
  EXPECT_EQ(s.m_byHeldPos, 1);
  m_Change.Show(1);
  m_Change.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(m_Change.m_bShow, 0);
  EXPECT_EQ(BagButton(1)->IsDisable(), 0) << "Esc gives the held star's button back";
  EXPECT_EQ(s.m_wHeldType, kStarL10) << "and keeps it held";
  // Code 0 for place 1 with the held type 3. The new type comes from the rebirth column of the
  // table, 3 to 4, and the held star is forgotten.
  Feed(StarMsg(472).U8(0).U8(1).U16(kStarL10));
  EXPECT_EQ(s.GetSlot(1)->m_wID, kStarBlue);
  EXPECT_EQ(s.GetSlot(1)->m_dwValue, 0u);
  EXPECT_EQ(s.m_wHeldType, 0);
  m_Notice.Clear();
  PutBag(2, kStarL1, 0);
  // Type 1 has rebirth target 0, which counts as none.
  EXPECT_EQ(s.PutForExchange(s.GetSlot(2), 2), 0);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6931"});
}

TEST_F(Stars, TheLinkCarriesTypeAndExperienceAndTheAnnouncementIsPlainText) {
  // The data part holds the type, then the experience, and the third argument becomes the ClickID.
  // The colour is that of quality 1. The markup closes the surrounding text run first and opens a
  // new one at the end, so it can be put into the middle of a line.
  EXPECT_EQ(GetMingGeLinkMarkup(kStarBlue, 77, 9),
            L"</char><char Color = ff377abe FoucsColor = ff377abe DownColor = ff377abe ClickID = 9 Stroke = ff221f0d "
            L"Data = MingGex4x77>[星4]</char><char>");
  // Type 9 has no table row, so there is no name to link.
  EXPECT_TRUE(GetMingGeLinkMarkup(9, 0, 9).empty());
  CVLMClient_GUI_RevolvingTip tip;
  StarText(tip, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pRevolvingTip = &tip;
  StarMsg m(590);
  // Type, then the name as 16-bit characters, then a zero. The tag inside the name must come out
  // as plain characters.
  m.U16(kStarBlue);
  for (char16_t c : std::u16string(u"甲<b>")) m.U16(c);
  m.U16(0);
  Feed(m);
  // The strip is a local of this test, so the chain must let go of it before the test ends.
  g_Global.m_GUI_Mgr.m_Chain.m_pRevolvingTip = nullptr;
  EXPECT_EQ(tip.m_strText, L"S6922:甲<b>,星4") << "the strip shows it literally";
}

TEST_F(Stars, AShiftClickLinksTheStarIntoTheChatInputBelow512Characters) {
  CVLMClient_GUI_Chat chat;
  CRXGUI_Edit* input = StarAdd<CRXGUI_Edit>(chat, 2);
  input->SetLimit(100000, 1);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Chat* pOldChat = chain.m_pChat;
  CVLMClient_GUI_FriendChat* pOldFriend = chain.m_pFriendChat;
  chain.m_pChat = &chat;
  chain.m_pFriendChat = nullptr;
  PutBag(0, kStarBlue, 77);
  // The time serves as ClickID here, so the link is measured with as many digits as a current
  // timestamp has.
  const size_t link = GetMingGeLinkMarkup(kStarBlue, 77, static_cast<DWORD>(std::time(nullptr))).size();
  for (const auto& c : std::vector<std::pair<size_t, bool>>{{511, true}, {512, false}}) {
    SCOPED_TRACE(c.first);
    input->Clear();
    // One plain character is set and subtracted again, which leaves the length of the markup the
    // input puts around its text.
    input->SetString(L"x");
    const size_t overhead = input->GetXML(1).size() - 1;  // the markup around plain text
    input->Clear();
    // Fills the input so that its markup plus the link comes to exactly 511 or 512 characters. 511
    // is accepted; at 512 the input must stay as it was and the length notice appear.
    input->SetString(std::wstring(c.first - link - overhead, L'x').c_str());
    const size_t before = input->GetXML(1).size();
    ASSERT_EQ(before + link, c.first);
    m_Notice.Clear();
    m_Bag.OnCommand(MAKELONG(0, 300), MAKELONG(2, CRXGUI_Control::EVENT_BUTTON_CLICK));  // Shift-click
    if (c.second) {
      EXPECT_NE(input->GetXML(1).find(L"Data = MingGex4x77>[星4]"), std::wstring::npos);
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_EQ(input->GetXML(1).size(), before);
      EXPECT_EQ(m_Notice.m_Notice.m_strText, L"输入框文字长度过长");
    }
    EXPECT_EQ(g_Global.m_GUI_Mgr.m_Chain.IsPicked(14), 0) << "a Shift-click picks nothing";
  }
  chain.m_pChat = pOldChat;
  chain.m_pFriendChat = pOldFriend;
}

TEST_F(Stars, MovesAndUnlocksRedrawTheShownSoulsWindowsStarSlots) {
  CVLMClient_GUI_AvatarSouls souls;
  for (WORD id = 70; id < 78; ++id) StarAdd<CRXGUI_Button>(souls, id);
  for (WORD id = 80; id < 88; ++id) StarAdd<CRXGUI_Button>(souls, id);
  for (WORD id = 400; id < 408; ++id) StarText(souls, id);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // Puts the old window back in its destructor, so the chain doesn't keep a pointer to the local
  // souls window even when a failed ASSERT leaves the test early.
  struct SoulsBack {
    CVLMClient_GUI_Chain& chain;
    CVLMClient_GUI_AvatarSouls* pOld;
    ~SoulsBack() { chain.m_pAvatarSouls = pOld; }
  } back{chain, chain.m_pAvatarSouls};
  chain.m_pAvatarSouls = &souls;
  souls.m_pSoul = m_Hero.m_YuanShen.GetCurrentSoul();
  souls.Show(1);
  PutBag(0, kStarL2, 7);
  Feed(StarMsg(100).U8(1).U8(0).U8(0).U8(1));  // bag place 0 onto worn slot 1
  EXPECT_NE(souls.TextOf(401).find(L"星2"), std::wstring::npos) << "the worn star shows in the souls window";
  Feed(StarMsg(100).U8(0).U8(1).U8(1).U8(5));  // worn slot 1 back to bag place 5
  EXPECT_EQ(souls.TextOf(401), L"") << "the taken-off star leaves the souls window";
  // The message carries the new count, not a slot: 3 means slots 0-2 are open. So star button 72
  // appears and lock mark 82 goes, while slot 3 keeps its lock.
  Feed(StarMsg(11).U8(3));  // a third worn slot unlocked
  EXPECT_TRUE(vlm_gui_controls::IsShown(souls, 72));
  EXPECT_FALSE(vlm_gui_controls::IsShown(souls, 82)) << "the unlocked slot loses its lock mark";
  EXPECT_FALSE(vlm_gui_controls::IsShown(souls, 73));
  EXPECT_TRUE(vlm_gui_controls::IsShown(souls, 83));
  // A hidden souls window is left alone (it reads the stars again when shown).
  souls.Show(0);
  PutBag(0, kStarBlue, 0);
  // The state takes the star although the window is hidden; only the drawing is skipped, so text
  // 402 stays empty.
  Feed(StarMsg(100).U8(1).U8(0).U8(0).U8(2));
  ASSERT_NE(m_Hero.m_MingGe.GetEquippedStar(2), nullptr);
  EXPECT_EQ(souls.TextOf(402), L"");
}

TEST_F(Stars, ADiscardGoesOutOnlyAfterTheConfirmationTextIsTyped) {
  CVLMClient_GUI_MsgBoxInput input;
  CRXGUI_Edit* edit = StarAdd<CRXGUI_Edit>(input, 3);
  edit->SetLimit(100, 1);
  CVLMClient_GUI_ModalChain& modal = g_Global.m_GUI_Mgr.m_ModalChain;
  // The input box is a local as well, and the destructor restores the chain's pointer on early
  // returns too.
  struct InputBack {
    CVLMClient_GUI_ModalChain& modal;
    CVLMClient_GUI_MsgBoxInput* pOld;
    ~InputBack() { modal.m_pMsgBoxInput = pOld; }
  } back{modal, modal.m_pMsgBoxInput};
  modal.m_pMsgBoxInput = &input;
  PutBag(2, kStarL1, 0);
  PutWorn(1, kStarL2, 0);
  // A bag place is discarded with 110 and its index; a worn slot with 85 and the slot number, so
  // position 21 is sent as 1.
  const struct {
    BYTE pos;
    WORD type;
    std::string bytes;
  } cases[] = {
      {2, 110, std::string("\x6e\x00\x05\x00\x02", 5)},  // bag place 2
      {21, 85, std::string("\x55\x00\x05\x00\x01", 5)},  // worn slot 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Sent().clear();
    m_Bag.AskDiscard(c.pos);
    ASSERT_EQ(input.m_bShow, 1);
    // One character short of S6924, so accepting a mere beginning of the text would fail here.
    edit->SetString(L"S692");  // not the text asked for
    m_Notice.Clear();
    input.Confirm();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notices(), std::vector<std::wstring>{L"S6925"});
    // A wrong text leaves the slot usable, and the question can be asked again.
    EXPECT_EQ(BagButton(c.pos)->IsDisable(), 0);
    m_Bag.AskDiscard(c.pos);
    edit->SetString(L"S6924");
    input.Confirm();
    const std::vector<std::string> sent = SentOfType(c.type);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.bytes);
    EXPECT_NE(BagButton(c.pos)->IsDisable(), 0) << "the slot waits for the answer";
    input.Show(0);
  }
  // An empty place asks nothing.
  m_Bag.AskDiscard(7);
  EXPECT_EQ(input.m_bShow, 0);
}
