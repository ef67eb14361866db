// The meridian state, its plug and the refining window's rules: the automatic run with its
// wishes and stop rule, hiding the window ending it, the links and the wing, the requests
// as bytes, the index checks of the plug, and the reveal without its parameters.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Core_Global.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_JingMai.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_XiBian.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_JingMai.h"
#include "VLMClient_PlugJingMai.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_JingMai.h"
#include "VLMCommon_Table_JingMaiBianActiveAttr.h"

using namespace actor_player_test;

namespace {

using JM = CVLMClient_JingMai;

// Builds a server message byte by byte: a 4-byte header (type, then total length, both WORDs)
// followed by the fields in call order. The calls chain because each returns the builder.
class JmMsg {
public:
  explicit JmMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  JmMsg& U8(BYTE v) { return Raw(&v, 1); }
  JmMsg& U32(DWORD v) { return Raw(&v, 4); }
  JmMsg& Record(BYTE level, BYTE a, BYTE b, BYTE c, BYTE d) { return U8(level).U8(a).U8(b).U8(c).U8(d); }
  CRXNetwork_Parser_Msg* Get() {
    // The length is written last because it covers the header and the fields added so far. The
    // returned pointer looks into m_Bytes, so it holds only while the builder lives and gets no
    // further fields.
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  JmMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// Gives the sent messages as lower-case hex, with a space between two messages, so one string
// comparison checks both the bytes and the number of messages. An empty string means nothing was
// sent.
std::string JmSent() {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const std::string& m : Sent()) {
    if (!out.empty()) out += ' ';
    for (unsigned char c : m) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// A link lights when edge sa of meridian a and edge sb of meridian b have the same colour; edges
// count from 0.
JingMai::CBian JmLink(BYTE a, BYTE b, BYTE sa, BYTE sb) {
  JingMai::CBian link;
  link.m_byJingMai1 = a;
  link.m_byJingMai2 = b;
  link.m_bySlot1 = sa;
  link.m_bySlot2 = sb;
  return link;
}

// Puts a hero with one active soul and a shown refining window into the globals. The globals it
// borrows are saved in SetUp and put back in TearDown, since other tests in the process use them
// too.
class Meridians : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is its own number behind a letter, so an expected notice such as M11024 names
    // exactly the text that was chosen.
    for (int id : {11000, 11002, 11003, 11004, 11005, 11021, 11022, 11023, 11024, 11025})
      texts.push_back({N(id), L"M" + N(id), L"1"});
    // The set-bonus texts: a full board (one value), and current > next below it.
    for (int id = 11043; id <= 11046; ++id) texts.push_back({N(id), L"F" + N(id) + L":%s", L"1"});
    // These formats have two values, the current one and the next, so the tests see both the tier
    // reached and the one after it.
    for (int id = 11047; id <= 11049; ++id) texts.push_back({N(id), L"P" + N(id) + L":%s>%s", L"1"});
    texts.push_back({L"11050", L"P11050:%s", L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, 7401);
    g_Global.m_pHero = &m_Hero;
    // The records belong to the active soul, so this must come before the first Set, which writes
    // through GetRecord without a null check.
    m_Hero.m_YuanShen.SetCurrent(m_Hero.m_YuanShen.GetSoulInfo(0), 0);
    // Every meridian starts opened at level 1 with four different colours, so no stop rule of
    // equal colours is met by chance.
    for (BYTE n = 0; n < JM::msc_byMeridians; ++n) Set(n, 1, 1, 2, 3, 4);
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    m_dwOldCash = g_Global.m_dwCashBalance;
    m_OldLinks = CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0];
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldRefine = chain.m_pXiBian;
    m_pOldBoard = chain.m_pJingMai;
    // The run goes on only while the refining window is shown, so the fixture installs its own and
    // shows it below. The meridian window stays null, which makes the plug skip its refresh.
    chain.m_pXiBian = &m_Refine;
    chain.m_pJingMai = nullptr;
    m_Refine.m_PayMode = 9;
    m_Refine.Show(1);
    // Drops whatever the set-up itself sent, so each test starts with an empty list.
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pXiBian = m_pOldRefine;
    chain.m_pJingMai = m_pOldBoard;
    CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0] = m_OldLinks;
    g_Global.m_dwCashBalance = m_dwOldCash;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    g_Global.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  static void Set(BYTE n, BYTE level, BYTE top, BYTE bottom, BYTE left, BYTE right) {
    BYTE* r = JM::GetRecord(n);
    r[0] = level;
    r[1] = top;
    r[2] = bottom;
    r[3] = left;
    r[4] = right;
  }
  // Expects HANDLED even for a message whose fields are refused: the plug owns the type, whatever
  // the content. Tests of bad input therefore have to look at the state.
  void Feed(JmMsg m) { EXPECT_EQ(g_Global.m_PlugJingMai.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  JM& State() { return m_Hero.m_JingMai; }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_XiBian m_Refine;
  CVLMClient_GUI_XiBian* m_pOldRefine = nullptr;
  CVLMClient_GUI_JingMai* m_pOldBoard = nullptr;
  std::vector<JingMai::CBian> m_OldLinks;
  int m_nOldLock = 0;
  DWORD m_dwOldCash = 0;
  TestNotice m_Notice;
};

}  // namespace

// Plays one round of the automatic run per case: start, delay, request, result. The last case
// meets the colour wish but not the count of 4, and still ends, because either wish is enough.
TEST_F(Meridians, TheRunRefinesAfterItsDelayAndStopsByTheWishes) {
  const struct {
    const char* name;
    BYTE wanted[4];
    BYTE count;
    BYTE result[4];
    DWORD after;
  } cases[] = {
      {"the one wanted colour came", {3, 0, 0, 0}, 0, {3, 1, 2, 4}, JM::RUN_IDLE},
      {"the wanted colour did not come", {3, 0, 0, 0}, 0, {1, 3, 3, 3}, JM::RUN_ROLLING},
      {"three equal colours", {0, 0, 0, 0}, 3, {2, 2, 2, 5}, JM::RUN_IDLE},
      {"two pairs are not three", {0, 0, 0, 0}, 3, {2, 2, 5, 6}, JM::RUN_ROLLING},
      {"colour met but the count not", {0, 6, 0, 0}, 4, {1, 6, 2, 3}, JM::RUN_IDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may leave the run rolling, and a running run refuses a new meridian or target colour,
    // so each case starts from a reset.
    State().ResetRun();
    State().SelectMeridian(5);
    for (BYTE e = 0; e < 4; ++e) State().SetWantedValue(e, c.wanted[e]);
    State().SetStopThreshold(c.count);
    State().StartAutoRefine();
    ASSERT_EQ(State().m_dwRunState, JM::RUN_ROLLING);
    Sent().clear();
    // 0.05 s is below the 0.1 s delay and sends nothing; the next 0.06 s brings the timer to 0.11
    // s and the refine goes out.
    State().Update(0.05);
    EXPECT_EQ(JmSent(), "");
    State().Update(0.06);
    // Bytes ab 01 are type 427 (0x01ab) with the low byte first, 06 00 the length, 05 the meridian
    // and 0a the free choice, 10.
    EXPECT_EQ(JmSent(), "ab010600" "050a");
    EXPECT_EQ(State().m_dwRunState, JM::RUN_CHECKING);
    Feed(JmMsg(409).U8(5).U8(1).Record(1, c.result[0], c.result[1], c.result[2], c.result[3]));
    EXPECT_EQ(State().m_dwRunState, c.after);
    EXPECT_EQ(JM::GetMeridian(5)[1], c.result[0]);
  }
}

// Covers the refusals around a run, then its end when the window is hidden. Nothing may be sent
// from start to finish.
TEST_F(Meridians, WishesNeedAnIdleRunAndHidingTheWindowForgetsThem) {
  State().StartAutoRefine();
  EXPECT_EQ(State().m_dwRunState, JM::RUN_IDLE);
  EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{L"M11024"});
  State().SelectMeridian(2);
  State().SetWantedValue(1, 4);
  // 9 is outside the allowed 2 to 4, so it switches the rule off and the count stays 0.
  State().SetStopThreshold(9);
  EXPECT_EQ(State().m_byWantedCount, 0);
  State().SetStopThreshold(2);
  State().StartAutoRefine();
  State().SetWantedValue(1, 5);  // refused while running
  EXPECT_EQ(State().m_byWanted[1], 4);
  EXPECT_EQ(m_Notice.Texts().back(), L"M11025");
  State().SelectMeridian(3);
  EXPECT_EQ(State().m_byMeridian, 2);
  m_Refine.Show(0);
  // 0.2 s is past the 0.1 s delay, so a run still going would send here; the empty list at the end
  // shows that the hidden window stopped it first.
  State().Update(0.2);
  EXPECT_EQ(State().m_dwRunState, JM::RUN_IDLE);
  EXPECT_EQ(State().m_byMeridian, JM::msc_byNone);
  EXPECT_EQ(State().m_byWanted[1], 0);
  EXPECT_EQ(State().m_byWantedCount, 0);
  EXPECT_EQ(JmSent(), "");
}

TEST_F(Meridians, RefiningChecksItsGuardsAndSendsTheChoice) {
  // Sets the price of a paid refine to 50, so a balance of 50 just passes and 49 is refused.
  CVLMCommon::m_TableConfig.m_dwValue17[68] = 50;
  const struct {
    const char* name;
    BYTE meridian;
    bool paid;
    DWORD cash;
    std::string sent;
    const wchar_t* refusal;
  } cases[] = {
      {"free", 5, false, 0, "ab010600" "050a", nullptr},
      {"paid", 5, true, 50, "ab010600" "050b", nullptr},
      {"paid without the amount", 5, true, 49, "", L"M11022"},
      {"no meridian", 255, false, 0, "", L"M11023"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    m_Notice.Clear();
    // Written directly, because SelectMeridian refuses indexes above 12 and the last case needs
    // 255, no meridian.
    State().m_byMeridian = c.meridian;
    g_Global.m_dwCashBalance = c.cash;
    // The return value has to agree with the sending: true exactly in the cases that expect bytes.
    EXPECT_EQ(State().RefineOnce(c.paid), !c.sent.empty());
    EXPECT_EQ(JmSent(), c.sent);
    EXPECT_EQ(m_Notice.Texts(), c.refusal != nullptr ? std::vector<std::wstring>{c.refusal} : std::vector<std::wstring>{});
  }
  // A single edge without the refining item sends nothing.
  Sent().clear();
  State().m_byMeridian = 5;
  EXPECT_FALSE(State().RefineEdge(2));
  EXPECT_EQ(JmSent(), "");
}

TEST_F(Meridians, ASwapExchangesTheRecordsAndTellsTheServer) {
  Set(1, 3, 1, 1, 1, 1);
  Set(7, 4, 2, 2, 2, 2);
  State().SwapMeridians(1, 7);
  EXPECT_EQ(JM::GetMeridian(1)[0], 4);
  EXPECT_EQ(JM::GetMeridian(7)[0], 3);
  // 9e 01 is type 414 (0x019e) with the low byte first; the two swapped indexes follow the length.
  EXPECT_EQ(JmSent(), "9e010600" "0107");
  Sent().clear();
  // 13 is one past the last meridian, so the swap is refused and the server hears nothing.
  State().SwapMeridians(1, 13);
  EXPECT_EQ(JmSent(), "");
}

TEST_F(Meridians, SixteenLitLinksGiveWingOneAndSixteenOfOneColourWingTwo) {
  // Link k joins meridian k / 4 with meridian 12 on edge k % 4 of both.
  std::vector<JingMai::CBian> links;
  // Link 5, for example, joins meridian 1 with meridian 12 on edge 1 of both. Meridians 0 to 3
  // with four edges each give the 16 links.
  for (BYTE k = 0; k < 16; ++k) links.push_back(JmLink(static_cast<BYTE>(k / 4), 12, k % 4, k % 4));
  CVLMCommon::m_Table_JingMaiMgr.m_vecBians[0] = links;
  const struct {
    const char* name;
    BYTE colours[4];
    BYTE odd;  // meridian 0's top edge
    BYTE wing, highest, total;
  } cases[] = {
      {"one colour", {1, 1, 1, 1}, 1, 2, 16, 16},
      {"two colours", {1, 2, 1, 2}, 1, 1, 8, 16},
      {"one link unlit", {1, 1, 1, 1}, 3, 0, 15, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (BYTE n : {0, 1, 2, 3, 12}) Set(n, 1, c.colours[0], c.colours[1], c.colours[2], c.colours[3]);
    // Replaces meridian 0's top edge after the loop. With colour 3 against meridian 12's 1, link 0
    // goes dark and 15 remain, which gives no wing. With colours 1, 2, 1, 2 all 16 are lit but
    // split 8 and 8, hence wing 1.
    Set(0, 1, c.odd, c.colours[1], c.colours[2], c.colours[3]);
    std::map<std::pair<BYTE, BYTE>, BYTE> lit;
    State().ComputeLinks(lit);
    EXPECT_EQ(State().m_byWing, c.wing);
    EXPECT_EQ(State().m_byHighest, c.highest);
    EXPECT_EQ(State().m_byTotal, c.total);
  }
  EXPECT_EQ(CVLMClient_GUI_JingMai::LinkID(7, 3), 2055);
}

// Feeds a meridian index and a soul count just past their limits, then a valid load and a refusal.
TEST_F(Meridians, ThePlugChecksItsIndexesAndAnswersStopTheRun) {
  Feed(JmMsg(409).U8(13).U8(1).Record(9, 9, 9, 9, 9));
  for (BYTE n = 0; n < 13; ++n) EXPECT_EQ(JM::GetRecord(n)[0], 1);
  JmMsg four(380);
  four.U8(4);
  // All four souls' bytes are present, 4 * 65, so the message can only fail on its count and not
  // on its length.
  for (int i = 0; i < 4 * 65; ++i) four.U8(7);
  Feed(four);
  EXPECT_EQ(JM::GetRecord(0)[0], 1);
  EXPECT_EQ(State().m_byDataReceived, 0);
  JmMsg one(380);
  one.U8(1);
  // Every fifth byte is a level (2), the rest are colours (6). Meridian 12 starts at byte 60, so
  // checking its level and last edge proves that the load reached the end of the 65 bytes.
  for (int i = 0; i < 65; ++i) one.U8(static_cast<BYTE>(i % 5 == 0 ? 2 : 6));
  Feed(one);
  EXPECT_EQ(State().m_byDataReceived, 1);
  EXPECT_EQ(JM::GetRecord(12)[0], 2);
  EXPECT_EQ(JM::GetRecord(12)[4], 6);
  State().SelectMeridian(0);
  State().SetWantedValue(0, 1);
  State().StartAutoRefine();
  // The refusal arrives before any refine was sent and still ends the run.
  Feed(JmMsg(671).U8(1));
  EXPECT_EQ(State().m_dwRunState, JM::RUN_IDLE);
  EXPECT_EQ(m_Notice.Texts().back(), L"M11004");
}

TEST_F(Meridians, TheRevealWithoutItsIntervalShowsEveryEffectAtOnce) {
  m_Refine.m_RevealCount = 20;
  m_Refine.m_RevealTimer = 0.0;
  EXPECT_EQ(m_Refine.RevealShown(), 20);  // no interval yet: all at once, no division by 0
  m_Refine.SetEffectParam(1, 1.0f, 0.05f, 30);
  EXPECT_EQ(m_Refine.m_RevealCount, 20);
  m_Refine.m_RevealTimer = 0.12;
  // 0.12 s at 0.05 s per effect is two whole intervals and part of a third, so three effects show.
  // Later times are capped at the count of 20, and a time before the start shows none.
  EXPECT_EQ(m_Refine.RevealShown(), 3);
  m_Refine.m_RevealTimer = 9.0;
  EXPECT_EQ(m_Refine.RevealShown(), 20);
  m_Refine.m_RevealTimer = -1.0;
  EXPECT_EQ(m_Refine.RevealShown(), 0);
  // More refines used than the day allows leave none, not a wrapped count.
  State().m_byFreeUsed = 5;
  EXPECT_EQ(CVLMClient_GUI_XiBian::FreeRefinesLeft(), 0u);
}

// The grade's value is scaled by 30, 50, 100 or 130 percent; ten pieces at +10, +12 or +20 or
// better lift it from the first step. Nine at +20 and one at +12 make ten at +12 or better, so 100
// percent with 130 next.
TEST_F(Meridians, TheSetBonusTierTakesTenPiecesOrMoreAtEachEnhancement) {
  constexpr DWORD kJmSword = 522001;  // equipment: its type's sort is 5
  JingMai::CBianAttr& grade = CVLMCommon::m_Table_JingMaiBianActiveAttrMgr.m_Attrs[0][0];
  const JingMai::CBianAttr oldGrade = grade;
  // The index is the highest link count: 5 gives 100 and a full board of 16 gives 200. At 130
  // percent the full board reads 200 * 130 / 100 = 260.
  grade.m_nValues[5] = 100;
  grade.m_nValues[16] = 200;
  CVLMClient_YuanShen::CSoul* soul = m_Hero.m_YuanShen.GetCurrentSoul();
  ASSERT_NE(soul, nullptr);
  // Deletes the worn items and empties their slots. It runs before each new set and once at the
  // end, so no test item is left in the soul.
  auto clear = [&] {
    for (DWORD slot = 0; slot < CVLMClient_YuanShen::msc_dwEquipCount; ++slot) {
      if (soul->m_pItems[slot] != nullptr) CVLMClient_Core_Global::DeleteClientItem(soul->m_pItems[slot]);
      soul->m_pItems[slot] = nullptr;
    }
  };
  // Worn pieces by enhancement, from the first slot on.
  auto wear = [&](const std::vector<std::pair<BYTE, BYTE>>& pieces) {
    clear();
    DWORD slot = 0;
    for (const auto& p : pieces)
      for (BYTE n = 0; n < p.first; ++n, ++slot) {
        CItem2Client r;
        r.Init(kJmSword, 9000 + slot, 1, 0);
        r.m_dwTime = 0xFFFFFFFFu;
        auto* item = dynamic_cast<CVLMClient_ItemEquip*>(VLMClient_NewItem(&r));
        // An ASSERT inside a lambda leaves only the lambda, not the test; here it keeps a null
        // item from being used on the next line.
        ASSERT_NE(item, nullptr);
        item->m_byReclaimLevel = p.second;
        soul->m_pItems[slot] = item;
      }
  };
  const struct {
    const char* name;
    BYTE highest;
    std::vector<std::pair<BYTE, BYTE>> pieces;  // (count, enhancement)
    const wchar_t* text;
  } cases[] = {
      {"ten at +20", 5, {{10, 20}}, L"P11050:130"},
      {"eleven at +20 keep the tier", 5, {{11, 20}}, L"P11050:130"},
      {"fifteen at +25", 5, {{15, 25}}, L"P11050:130"},
      {"nine at +20 and one at +12", 5, {{9, 20}, {1, 12}}, L"P11049:100>130"},
      {"twelve at +12", 5, {{12, 12}}, L"P11049:100>130"},
      {"ten at +10", 5, {{10, 10}}, L"P11048:50>100"},
      {"nine at +10 and six at +9", 5, {{9, 10}, {6, 9}}, L"P11047:30>50"},
      {"none worn", 5, {}, L"P11047:30>50"},
      {"a full board, eleven at +20", 16, {{11, 20}}, L"F11046:260"},
      {"a full board, eleven at +12", 16, {{11, 12}}, L"F11045:200"},
  };
  CVLMClient_GUI_JingMai board;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_JingMai.m_byHighest = c.highest;
    wear(c.pieces);
    EXPECT_EQ(board.GetSetBonusText(), c.text);
  }
  clear();
  // The grade lives in a global table that TearDown does not restore, so the test puts it back
  // itself.
  grade = oldGrade;
}

TEST_F(Meridians, AColourChoiceClosesThePopupAndItsClickDoesNotReopenItBeneath) {
  for (WORD id : {WORD(22), WORD(24)}) {
    CRXGUI_Button* button = RX_NEW(CRXGUI_Button, 1);
    button->CRXGUI_Control::Create(nullptr, id, 0);
    m_Refine.Push(id, button);
  }
  CRXGUI_Cooking* popup = CRXGUI_Cooking::NewCooking();
  popup->Create(39, 0);
  m_Refine.Push(39, popup);
  popup->Show(0);
  // Imitates a control's message: OnCommand finds the control's number in the high word of the
  // first argument and the event in the high word of the second.
  auto click = [&](WORD id) { m_Refine.OnCommand(MAKELONG(0, id), MAKELONG(0, CRXGUI_Control::EVENT_BUTTON_CLICK)); };
  State().SelectMeridian(2);
  click(22);  // the top edge's target
  ASSERT_EQ(popup->m_bShow, 1);
  EXPECT_EQ(m_Refine.m_TargetButton, 22);
  // Red chosen; the same click then lands on the bottom edge's button beneath the popup.
  click(41);
  // No Process call lies between the two clicks, so this one still counts as part of the choice's
  // click and must change neither the popup nor the target button.
  click(24);
  EXPECT_EQ(popup->m_bShow, 0) << "the choice's click does not open the popup again";
  EXPECT_EQ(m_Refine.m_TargetButton, 22);
  EXPECT_EQ(State().m_byWanted[0], 2);
  EXPECT_EQ(State().m_byWanted[1], 0);
  // A later click on the bottom edge's button opens the popup for that edge.
  m_Refine.Process(0.02);
  // Process has run since the choice, so the same button works again.
  click(24);
  EXPECT_EQ(popup->m_bShow, 1);
  EXPECT_EQ(m_Refine.m_TargetButton, 24);
  click(24);
  EXPECT_EQ(popup->m_bShow, 0) << "a second click closes it";
}
