// The marriage state, its plug and the marriage windows: the proposal's checks in order, the
// bytes of every request, the wedding (only the three rings make one), divorce, the couple
// skill, titles and sex changes, and what the windows show and send.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CoupleInfo.h"
#include "VLMClient_GUI_CouplePropose.h"
#include "VLMClient_GUI_CoupleRequest.h"
#include "VLMClient_GUI_CoupleWeddingC.h"
#include "VLMClient_GUI_CoupleWeddingR.h"
#include "VLMClient_GUI_Divorce.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_PlugCouple.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kCoupleHeroID = 7301;

// Builds a server message as raw bytes: type word, length word, then the fields in the order of
// the calls. Each call returns the object, so a message reads as one chain.
class CoupleMsg {
public:
  // The four bytes reserve the header. The type is written at once, the length only in Get.
  explicit CoupleMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  CoupleMsg& U8(BYTE v) { return Raw(&v, 1); }
  CoupleMsg& U16(WORD v) { return Raw(&v, 2); }
  CoupleMsg& U32(DWORD v) { return Raw(&v, 4); }
  // One byte with the count of characters, then two bytes for each and no terminator. A name of
  // two characters takes 5 bytes.
  CoupleMsg& SText(const std::u16string& s) {
    U8(static_cast<BYTE>(s.size()));
    for (char16_t c : s) Raw(&c, 2);
    return *this;
  }
  // The length includes the header and is set last, when all fields are in. The pointer refers to
  // m_Bytes, so it holds only while this object lives and no further field is added.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  CoupleMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

template <class T>
T* CouplePut(CRXGUI_Dialog& dialog, T* control, WORD id) {
  dialog.Push(id, control);
  return control;
}
// The windows here are built without their scripts, so the controls they look up by id are created
// by hand.
void CoupleTextCtl(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, 0);
  CouplePut(dialog, text, id);
}
void CoupleButton(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Button* button = CRXGUI_Button::NewButton();
  button->Create(nullptr, id, 0);
  CouplePut(dialog, button, id);
}
void CoupleRadio(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_RadioButton* radio = CRXGUI_RadioButton::NewRadioButton();
  radio->Create(nullptr, id, 0);
  CouplePut(dialog, radio, id);
}
// The event belongs in the high word of lParam, where OnCommand reads it. The id is unused here,
// as it travels in wParam.
long CoupleClick(WORD /*id*/) { return MAKELONG(0, CRXGUI_Control::EVENT_BUTTON_CLICK); }
// MAKELONG takes the low word first, so the id lands in the high word: 10 becomes 0x000A0000.
DWORD CoupleID(WORD id) { return MAKELONG(0, id); }

// Gives each test a hero with open bag slots, a table of made-up texts and five hidden windows.
// The chain pointers and the lock state that SetUp replaces are kept in the m_pOld and m_nOld
// members for TearDown to put back.
class Couple : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is C and its id, so a notice tells which id was asked for. The added patterns take
    // the number or names that the code passes in: 20049 with code 9 becomes C20049:9.
    for (int id = 19991; id <= 20108; ++id) {
      std::wstring text = L"C" + N(id);
      if (id == 20019 || id == 20049 || id == 20105) text += L":%d";
      if (id == 20020 || id == 20024 || (id >= 20070 && id <= 20072)) text += L":%s";
      if ((id >= 20021 && id <= 20023) || id == 20027) text += L":%s,%s";
      texts.push_back({N(id), text, L"1"});
    }
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, kCoupleHeroID);
    m_Hero.m_strName = L"新郎";
    m_Hero.m_eState = CVLMCommon_Animal::STATE_STAND;
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(20));
    g_Global.m_pHero = &m_Hero;
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = nullptr;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldDivorce = chain.m_pDivorce;
    m_pOldRequest = chain.m_pCoupleRequest;
    m_pOldTip = chain.m_pRevolvingTip;
    chain.m_pDivorce = &m_Divorce;
    chain.m_pCoupleRequest = &m_Request;
    // Without a tip window OnWedding skips the announcement, and the wedding tests check only
    // state and effect.
    chain.m_pRevolvingTip = nullptr;
    CoupleTextCtl(m_Divorce, 200);
    for (WORD id : {100, 300, 400, 500}) CoupleButton(m_Divorce, id);
    CoupleTextCtl(m_Propose, 1);
    for (WORD id : {10, 11, 12}) CoupleRadio(m_Propose, id);
    m_Propose.InitRadios();
    CoupleTextCtl(m_Request, 1);
    for (WORD id : {1, 2}) CoupleRadio(m_WeddingC, id);
    m_WeddingC.InitRadios();
    for (WORD id : {20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51, 52}) CoupleTextCtl(m_WeddingR, id);
    // All windows start hidden, so a window found open was opened by the step under test.
    for (CRXGUI_Dialog* dialog : std::initializer_list<CRXGUI_Dialog*>{&m_Divorce, &m_Propose, &m_Request, &m_WeddingC, &m_WeddingR})
      dialog->Show(0);
  }
  // The windows are members of the fixture, so the chain must stop pointing at them before they
  // are destroyed.
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pDivorce = m_pOldDivorce;
    chain.m_pCoupleRequest = m_pOldRequest;
    chain.m_pRevolvingTip = m_pOldTip;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    // The kind-two wedding leaves a duration of 20.0 in the shared manager, which would spoil
    // another test's check for 0.0.
    g_Global.m_GUI_Mgr.m_ScreenEffect.dDuration = 0.0;
    g_Global.m_TableShowInfoMgr.Quit();
    m_Hero.m_Team.FreeMembers();
    m_Hero.m_Bag.ReleaseAll();
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  // Goes through the global plug and expects the message to be claimed. The message is taken by
  // value, so its bytes live until the call is over.
  void Feed(CoupleMsg m) { EXPECT_EQ(g_Global.m_PlugCouple.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED); }
  // The item id is 5000 plus the ring index, which lets a test recognise the ring in the bytes
  // sent.
  void Ring(BYTE index, BYTE slot) {
    auto* item = RX_NEW(CVLMClient_CaiLiaoItem, 1);
    item->m_dwTypeID = CVLMClient_Couple::GetRingItemID(index);
    item->m_dwID = 5000 + index;
    m_Hero.m_Bag.PutItem(item, slot);
  }
  // At most 9 characters go into the zeroed record. The type is female unless given, the opposite
  // of the hero's.
  void AddFriend(DWORD id, const std::wstring& name, DWORD type = kFemaleType) {
    CVLMClient_Friend::CFriend rec = {};
    rec.m_dwID = id;
    rec.m_dwTypeID = type;
    for (size_t i = 0; i < name.size() && i < 9; ++i) rec.m_wszName[i] = static_cast<WCHAR>(name[i]);
    m_Hero.m_Friend.AddFriend(rec);
  }
  template <class W>
  static std::wstring TextOf(W& w, WORD id) {
    // Reads with find, so asking for a text never set gives an empty string and adds no entry to
    // the window's map.
    auto it = w.m_mapMarkup.find(id);
    return it != w.m_mapMarkup.end() ? it->second : L"";
  }
  static bool Shown(CRXGUI_Dialog& d, WORD id) {
    CRXGUI_Control* p = d.Query(id);
    return p != nullptr && p->m_bShow != 0;
  }
  CVLMClient_Couple& C() { return m_Hero.m_Couple; }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Divorce m_Divorce;
  CVLMClient_GUI_CouplePropose m_Propose;
  CVLMClient_GUI_CoupleRequest m_Request;
  CVLMClient_GUI_CoupleWeddingC m_WeddingC;
  CVLMClient_GUI_CoupleWeddingR m_WeddingR;
  CVLMClient_GUI_Divorce* m_pOldDivorce = nullptr;
  CVLMClient_GUI_CoupleRequest* m_pOldRequest = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pOldTip = nullptr;
  int m_nOldLock = 0;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
  TestNotice m_Notice;
};

}  // namespace

// Each attempt removes one more reason to refuse: no ring gives 20015, a ring without the status
// bits 20006, the bits without a team member 20007. Only with member 420 in the team is anything
// sent.
TEST_F(Couple, AProposalIsRefusedInOrderThenSentAsBytes) {
  EXPECT_FALSE(C().Propose(CVLMClient_Couple::GetRingItemID(0)));
  Ring(0, 0);
  EXPECT_FALSE(C().Propose(CVLMClient_Couple::GetRingItemID(0)));
  m_Hero.m_StatusBits.Set(0);
  m_Hero.m_StatusBits.Set(1);
  m_Hero.m_Team.RebuildOrder();
  EXPECT_FALSE(C().Propose(CVLMClient_Couple::GetRingItemID(0)));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"C20015", L"C20006", L"C20007"}));
  EXPECT_TRUE(Sent().empty());
  m_Hero.m_Team.PutMember(420);
  EXPECT_TRUE(C().Propose(CVLMClient_Couple::GetRingItemID(0)));
  const std::vector<std::string> sent = SentOfType(263);
  ASSERT_EQ(sent.size(), 1u);
  // Header 4, the member's id 4 and the ring's item id 4.
  EXPECT_EQ(sent[0].size(), 12u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 420u);
  EXPECT_EQ(At<DWORD>(sent[0], 8), 5000u);
}

TEST_F(Couple, TheAnswersSendTheStoredValues) {
  Feed(CoupleMsg(339).U32(88).U32(613002).U32(2).U32(3).U32(4));
  EXPECT_NE(m_Request.m_bShow, 0);
  EXPECT_EQ(TextOf(m_Request, 1), L"C20020:") << "the proposer is not in view";
  // Button 2 closes the window and answers with 1, the last byte checked below.
  m_Request.OnCommand(CoupleID(2), CoupleClick(2));
  EXPECT_EQ(m_Request.m_bShow, 0);
  const std::vector<std::string> answer = SentOfType(262);
  ASSERT_EQ(answer.size(), 1u);
  // Header 4, the proposer's id and four values at 4 bytes each, then the answer byte: 4 + 20 + 1.
  EXPECT_EQ(answer[0].size(), 25u);
  EXPECT_EQ(At<DWORD>(answer[0], 4), 88u);
  EXPECT_EQ(At<DWORD>(answer[0], 8), 613002u);
  EXPECT_EQ(At<DWORD>(answer[0], 20), 4u);
  EXPECT_EQ(At<BYTE>(answer[0], 24), 1u);
  C().m_dwSpouseID = 90;
  // The first field, 0, is skipped by the plug. Only 11 and 12 have to come back in the reply.
  Feed(CoupleMsg(324).U32(0).U32(11).U32(12));
  ASSERT_TRUE(C().ReplyDivorce(0));
  const std::vector<std::string> divorce = SentOfType(252);
  ASSERT_EQ(divorce.size(), 1u);
  // Header 4, the spouse id, the two stored values and the answer byte: 4 + 12 + 1.
  EXPECT_EQ(divorce[0].size(), 17u);
  EXPECT_EQ(At<DWORD>(divorce[0], 4), 90u);
  EXPECT_EQ(At<DWORD>(divorce[0], 8), 11u);
  EXPECT_EQ(At<DWORD>(divorce[0], 12), 12u);
  EXPECT_EQ(At<BYTE>(divorce[0], 16), 0u);
}

TEST_F(Couple, OnlyTheThreeRingsMakeAWeddingAndKindTwoCelebrates) {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The spouse id is taken from the friend list by name, so without this friend it would stay 0
  // even after a valid wedding.
  AddFriend(91, L"新娘");
  // 613004 and 613000 lie just outside the two ends of the ring range, so neither may touch the
  // spouse id or the grade.
  Feed(CoupleMsg(338).U32(613004).SText(u"新郎").SText(u"新娘"));
  EXPECT_EQ(C().m_dwSpouseID, 0u);
  Feed(CoupleMsg(338).U32(613000).SText(u"新郎").SText(u"新娘"));
  EXPECT_EQ(C().m_dwSpouseID, 0u);
  EXPECT_EQ(m_Hero.m_byCoupleGrade, 0);
  Feed(CoupleMsg(338).U32(613002).SText(u"新郎").SText(u"新娘"));
  EXPECT_EQ(gui.m_ScreenEffect.dDuration, 0.0) << "ring kind 1 does not celebrate";
  EXPECT_EQ(m_Hero.m_byCoupleGrade, 2);
  // A second wedding message overwrites the first: the grade goes from 2 to 3, and this kind alone
  // starts the screen effect.
  Feed(CoupleMsg(338).U32(613003).SText(u"新郎").SText(u"新娘"));
  EXPECT_EQ(gui.m_ScreenEffect.dDuration, 20.0);
  EXPECT_EQ(C().m_dwSpouseID, 91u);
  EXPECT_EQ(m_Hero.m_strSpouseName, L"新娘");
  EXPECT_EQ(m_Hero.m_byCoupleGrade, 3);
  // The title joins the spouse's name with a word chosen by the bearer's own sex, so the male hero
  // is the bride's husband and a female bearer the groom's wife.
  EXPECT_EQ(GetCoupleTitle(&m_Hero), L"新娘的老公");
  EXPECT_EQ(FormatCoupleTitle(L"新郎", kFemaleType), L"新郎的老婆");
  Feed(CoupleMsg(321).U32(kCoupleHeroID));
  EXPECT_EQ(C().m_dwSpouseID, 0u);
  EXPECT_TRUE(m_Hero.m_strSpouseName.empty());
  EXPECT_EQ(m_Hero.m_byCoupleGrade, 0);
}

TEST_F(Couple, ASecondCoupleSkillBeforeTheAnswerSendsNothing) {
  EXPECT_TRUE(C().RequestSkill());
  EXPECT_FALSE(C().RequestSkill());
  EXPECT_EQ(SentOfType(261).size(), 1u);
  // Code 9 is past the seven entries of kCodes335. It takes the fallback that shows the number,
  // and it must still clear the pending mark so that the next request goes out.
  Feed(CoupleMsg(335).U8(9));
  EXPECT_EQ(C().m_dwSkillPending, 0u);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"C20049:9"}));
  EXPECT_TRUE(C().RequestSkill());
  EXPECT_EQ(SentOfType(261).size(), 2u);
}

TEST_F(Couple, ASexChangeOfAnotherPlayerChangesNothing) {
  const DWORD before = m_Hero.GetTypeID();
  // One above the hero's id, so the message is claimed but the hero's type stays.
  Feed(CoupleMsg(329).U32(kCoupleHeroID + 1));
  EXPECT_EQ(m_Hero.GetTypeID(), before);
  EXPECT_EQ(FlipSex(kPlayerType), kFemaleType);
  EXPECT_EQ(FlipSex(kFemaleType), kPlayerType);
  AddFriend(91, L"友");
  // The friend was added with the female type, so one flip has to give the male one.
  Feed(CoupleMsg(326).U32(91));
  EXPECT_EQ(m_Hero.m_Friend.GetFriend(91)->m_dwTypeID, kPlayerType);
}

// The cases sit mostly at the ends of the tables, and nullptr means that no notice may appear.
// Type 322 has 14 entries, so code 13 shows the last one and 14 nothing, while type 330 has 12 and
// answers code 12 with its fallback.
TEST_F(Couple, ResultCodesShowTheirTexts) {
  struct Case {
    WORD type;
    BYTE code;
    const wchar_t* text;
  } cases[] = {
      {322, 7, L"C20073"}, {322, 13, L"C20095"}, {322, 14, nullptr}, {323, 6, L"C20079"}, {323, 7, L"C20079"},
      {323, 13, nullptr},  {328, 3, L"C20105:3"}, {328, 6, L"C20108"}, {330, 11, L"C20069"}, {330, 12, L"C20060"},
      {332, 3, nullptr},   {333, 0, nullptr},     {333, 1, L"C20036"}, {333, 7, L"C20033"}, {333, 11, L"C20036"},
      {336, 0, nullptr},   {336, 2, L"C20026"},   {340, 14, L"C20018"}, {340, 15, L"C20019:15"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison also catches a second notice.
    m_Notice.Clear();
    Feed(CoupleMsg(c.type).U8(c.code));
    const std::vector<std::wstring> want = c.text != nullptr ? std::vector<std::wstring>{c.text} : std::vector<std::wstring>{};
    EXPECT_EQ(m_Notice.Texts(), want) << c.type << " code " << int(c.code);
  }
}

// Ring index n belongs to radio 10 + n. With rings 0 and 2 in the bag, the window has to pick 12
// and not 10.
TEST_F(Couple, RingsZeroAndTwoInTheBagCheckRadio12) {
  Ring(0, 0);
  Ring(2, 1);
  m_Propose.Open();
  EXPECT_EQ(m_Propose.m_dwRadio, 12u);
  EXPECT_EQ(TextOf(m_Propose, 1), L"C20003");
}

TEST_F(Couple, TheDivorceWindowByMode) {
  m_Divorce.Open(0);
  EXPECT_EQ(m_Divorce.m_bShow, 0);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"C20073"})) << "without a spouse only the text";
  // The name ends in a markup character on purpose: it has to reach the text escaped, as &lt;.
  AddFriend(91, L"配偶<");
  C().m_dwSpouseID = 91;
  m_Divorce.Open(2);
  EXPECT_FALSE(Shown(m_Divorce, 300));
  EXPECT_FALSE(Shown(m_Divorce, 400));
  EXPECT_TRUE(Shown(m_Divorce, 500));
  EXPECT_EQ(TextOf(m_Divorce, 200), L"C20072:配偶&lt;");
  m_Divorce.Open(3);
  EXPECT_TRUE(Shown(m_Divorce, 400));
  C().m_dwDivorce[0] = 5;
  m_Divorce.OnCommand(CoupleID(400), CoupleClick(400));
  // In mode 3 button 400 answers the spouse with 252 and must not start a request of its own with
  // 253.
  EXPECT_TRUE(SentOfType(253).empty());
  const std::vector<std::string> sent = SentOfType(252);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 16), 1u);
  m_Divorce.Open(1);
  m_Divorce.OnCommand(CoupleID(400), CoupleClick(400));
  ASSERT_EQ(SentOfType(253).size(), 1u);
  EXPECT_EQ(SentOfType(253)[0].size(), 5u);
  // Mode 1 is sent as 2; mode 0 would be sent as 1.
  EXPECT_EQ(At<BYTE>(SentOfType(253)[0], 4), 2u);
  m_Divorce.Open(2);
  m_Divorce.OnCommand(CoupleID(500), CoupleClick(500));
  ASSERT_EQ(SentOfType(251).size(), 1u);
  EXPECT_EQ(SentOfType(251)[0].size(), 4u);
}

// The spouse, ring, team member and wedding record are prepared first, so that the lock is what
// holds the requests back. The slots window never asks the lock, so its request is the one that
// goes out.
TEST_F(Couple, WithTheItemLockOnOnlyTheWeddingSlotRequestIsSent) {
  AddFriend(91, L"配偶");
  C().m_dwSpouseID = 91;
  Ring(0, 0);
  m_Hero.m_StatusBits.Set(1);
  m_Hero.m_Team.PutMember(420);
  Feed(CoupleMsg(334).U32(100).U8(3).U32(77).SText(u"甲").SText(u"乙"));
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  m_Propose.Open();
  m_Propose.OnCommand(CoupleID(2), CoupleClick(2));
  Feed(CoupleMsg(339).U32(88).U32(613001).U32(0).U32(0).U32(0));
  m_Request.OnCommand(CoupleID(2), CoupleClick(2));
  m_Request.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_NE(m_Request.m_bShow, 0) << "the answer window stays open even on Esc";
  m_WeddingC.Open();
  m_WeddingC.OnCommand(CoupleID(3), CoupleClick(3));
  m_Divorce.Open(0);
  // Button 500 is hidden in mode 0 but clicked too, since OnCommand does not look at visibility
  // and the lock check has to stop it there.
  for (WORD id : {300, 400, 500}) m_Divorce.OnCommand(CoupleID(id), CoupleClick(id));
  m_WeddingR.OnCommand(CoupleID(10), CoupleClick(10));
  // Counts messages of every type, so a request that slipped past the lock would show here.
  ASSERT_EQ(Sent().size(), 1u);
  const std::vector<std::string> slot = SentOfType(258);
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_EQ(slot[0].size(), 8u);
  EXPECT_EQ(At<DWORD>(slot[0], 4), 77u);
}

TEST_F(Couple, WeddingChoicesAndSlots) {
  m_WeddingC.Open();
  // No radio is clicked before, so the byte 1 is the choice the window made on opening.
  m_WeddingC.OnCommand(CoupleID(3), CoupleClick(3));
  ASSERT_EQ(SentOfType(260).size(), 1u);
  EXPECT_EQ(SentOfType(260)[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(SentOfType(260)[0], 4), 1u);
  // The fixture neither saves nor restores this pointer, so it is set for this one message only
  // and cleared before m_WeddingR goes away.
  g_Global.m_GUI_Mgr.m_Chain.m_pCoupleWeddingR = &m_WeddingR;
  Feed(CoupleMsg(334).U32(100).U8(3).U32(77).SText(u"甲").SText(u"乙"));
  g_Global.m_GUI_Mgr.m_Chain.m_pCoupleWeddingR = nullptr;
  EXPECT_EQ(TextOf(m_WeddingR, 20), L"C20027:甲,乙");
  EXPECT_EQ(TextOf(m_WeddingR, 50), L"") << "a kind-3 record leaves its kind text";
  // Dropping the records also sends request 259, and slot 0 has no record afterwards.
  C().ClearWeddingRecords();
  EXPECT_EQ(C().GetWeddingSlot(0), nullptr);
  EXPECT_EQ(SentOfType(259).size(), 1u);
}

TEST_F(Couple, TheCouplePageShowsTheWeddingDateAsText) {
  CVLMClient_GUI_CoupleInfo info;
  CoupleTextCtl(info, 1);
  // Hidden first, so that Toggle opens the window.
  info.Show(0);
  C().m_dwCoupleValue = 1768017600u;  // 2026-01-10, midday at UTC+8
  info.Toggle();
  EXPECT_NE(info.m_bShow, 0);
  const std::wstring date = TextOf(info, 1);
  EXPECT_NE(date.find(L"<char>2026-01-10"), std::wstring::npos) << std::string(date.begin(), date.end());
  // A remaining %d would mean that the date pattern was shown without its numbers filled in.
  EXPECT_EQ(date.find(L"%d"), std::wstring::npos);
}
