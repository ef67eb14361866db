// The friend state's operations, the friend, private chat, search and group-name windows,
// and matchmaking: the bytes each request sends, the lists the state keeps and what the
// windows show, on windows built as their scripts build them (no pictures).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Rich.h"
#include "RXNetwork_Parser_Msg.h"
#include "TableGen_Task.h"
#include "VLMClient_CuoHe.h"
#include "VLMClient_Friend.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Plugs.h"
#include "VLMClient_PlugCuoHe.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_CuoHe.h"
#include "VLMClient_GUI_FaceBox.h"
#include "VLMClient_GUI_Friend.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_FriendHistroy.h"
#include "VLMClient_GUI_FriendSetting.h"
#include "VLMClient_GUI_Horn.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SearchFriend.h"

using namespace actor_player_test;

namespace {

// No friend or candidate record in these tests uses this id, so a lookup by id never mistakes the
// hero for one of them.
constexpr DWORD kHeroID = 7001;

// Returns the control with its concrete type, so each builder below can create, register and hand
// back its control in one go.
template <class T>
T* PutControl(CRXGUI_Dialog& dialog, T* control, WORD id) {
  dialog.Push(id, control);
  return control;
}
// The id goes to the inner text layout and to the control itself. The friend list test later asks
// that inner layout for rows and headers by their own ids.
CRXGUI_Rich* RichOf(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
  rich->m_Cooking.Create(id, 0);
  rich->m_Cooking.SetDefault("", 12, 0xffffffff, 300);
  rich->SetID(id);
  rich->SetSize(300, 300);
  return PutControl(dialog, rich, id);
}
// The limit has to exceed the longest text a test sets, so that a refusal comes from the window's
// own check. The search field gets 20 for names of up to 7 characters, the chat input 1000 for a
// line of 520.
CRXGUI_Edit* EditOf(CRXGUI_Dialog& dialog, WORD id, DWORD limit = 513) {
  CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
  edit->Create(id, 0);
  edit->SetLimit(limit, 1);
  return PutControl(dialog, edit, id);
}
CRXGUI_Cooking* TextOf(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, 0);
  return PutControl(dialog, text, id);
}
CRXGUI_Button* ButtonOf(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_Button* button = CRXGUI_Button::NewButton();
  button->Create(nullptr, id, 0);
  return PutControl(dialog, button, id);
}
CRXGUI_RadioButton* RadioOf(CRXGUI_Dialog& dialog, WORD id) {
  CRXGUI_RadioButton* radio = CRXGUI_RadioButton::NewRadioButton();
  radio->Create(nullptr, id, 0);
  return PutControl(dialog, radio, id);
}

// A message of the type: the body bytes, then UTF-16 units; its length is what it holds.
class FriendMsg {
public:
  // The four header bytes are the type at 0 and the length at 2. The length stays zero until Get
  // fills it in, because the body is still growing.
  explicit FriendMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  // The appending calls return the message so they can be chained. Nothing is padded between
  // values, so a value's offset is 4 plus the sizes of those before it.
  FriendMsg& U8(BYTE v) { return Raw(&v, 1); }
  FriendMsg& U16(WORD v) { return Raw(&v, 2); }
  FriendMsg& U32(DWORD v) { return Raw(&v, 4); }
  // Writes a field of fixed width: a longer text is cut, a shorter one is filled with zeros. A
  // text of 3 units in a field of 10 gives 6 bytes of text and 14 zero bytes. A text that fills
  // the field has no terminator.
  FriendMsg& Field(const std::u16string& s, size_t units) {
    std::u16string f = s.substr(0, units);
    f.resize(units, u'\0');
    for (char16_t c : f) Raw(&c, 2);
    return *this;
  }
  // The pointer leads into this object's own buffer, so it holds only while the object lives and
  // nothing more is appended. Calling Get again after an append writes the new length.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  FriendMsg& Raw(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

// Reads the length the request declares about itself, at offset 2, not the size of the string that
// holds it. The string must have at least the 4 header bytes.
WORD LengthOf(const std::string& m) {
  WORD w = 0;
  std::memcpy(&w, m.data() + 2, 2);
  return w;
}

// Puts a hero and a set of windows owned by the fixture into the global game object, so the code
// under test reaches them the way it would in the game. TearDown puts the earlier window pointers
// back, because the global outlives each test.
class Friends : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is "T" and its own id, so a notice such as "T3201" tells which text was shown. A
    // test that expects another notice needs its id added here.
    for (int id : {1204, 3201, 3202, 3205, 3207, 4201}) texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    // The two smileys differ in their last column, 0 and 3. With the hero's VIP level at 0, the
    // tests expect smiley 1 to be accepted and smiley 7 to be refused.
    Write("Smiles.txt", CVLMClient_Table_Smiles::msc_dwColumns,
          {{L"1", L"gui/smile/1.tga", L"0", L"3", L"0.1", L"0"}, {L"7", L"gui/smile/7.tga", L"0", L"3", L"0.1", L"3"}});
    ASSERT_TRUE(g_Global.m_TableSmilesMgr.Init());
    ASSERT_TRUE(tzt::WriteTable("table/common/InvalidString.txt", tzt::InvalidStringTable({{L"坏词", 7}})));
    // Quit comes before Init so that the table is filled from the file just written, with its
    // single forbidden word, and not left as an earlier user of this shared table had it.
    CVLMCommon::m_TableInvalidStringMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableInvalidStringMgr.Init());
    m_Hero.Create(kPlayerType, kHeroID);
    m_Hero.m_strName = L"英雄";
    g_Global.m_pHero = &m_Hero;
    m_dwOldRights = g_Global.m_dwAccountRights;
    // Account rights let a forbidden word through in the rename test, so they start at zero here
    // and a test that wants them sets them itself.
    g_Global.m_dwAccountRights = 0;
    // The controls are in place before the chain points to these windows, so code that goes
    // through the chain cannot meet one half built.
    BuildWindows();
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    CVLMClient_GUI_Chain& chain = gui.m_Chain;
    // The order here is a contract with TearDown, which takes the pointers back by index and casts
    // each one down. An entry moved or inserted in only one of the two places would give a chain
    // pointer the wrong type, with no error from the compiler.
    m_OldPointers = {chain.m_pFriend, chain.m_pFriendChat, chain.m_pFriendHistroy, chain.m_pSearchFriend,
                     chain.m_pFriendSetting, chain.m_pCuoHe, chain.m_pFaceBox, chain.m_pHorn, chain.m_pBase,
                     chain.m_pChat};
    chain.m_pFriend = &m_FriendWnd;
    chain.m_pFriendChat = &m_Chat;
    chain.m_pFriendHistroy = &m_History;
    chain.m_pSearchFriend = &m_Search;
    chain.m_pFriendSetting = &m_Setting;
    chain.m_pCuoHe = &m_CuoHe;
    chain.m_pFaceBox = &m_Face;
    chain.m_pHorn = &m_Horn;
    chain.m_pBase = &m_Base;
    // There is no main chat window in these tests, so an action aimed at it has no input to write
    // to.
    chain.m_pChat = nullptr;
    m_pOldRolling = gui.m_ModalChain.m_pRolling;
    gui.m_ModalChain.m_pRolling = &m_Rolling;
  }
  void TearDown() override {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    CVLMClient_GUI_Chain& chain = gui.m_Chain;
    // The list holds base class pointers, so each needs its cast back to the type stored at the
    // same index in SetUp. A null pointer stays null through the cast.
    chain.m_pFriend = static_cast<CVLMClient_GUI_Friend*>(m_OldPointers[0]);
    chain.m_pFriendChat = static_cast<CVLMClient_GUI_FriendChat*>(m_OldPointers[1]);
    chain.m_pFriendHistroy = static_cast<CVLMClient_GUI_FriendHistroy*>(m_OldPointers[2]);
    chain.m_pSearchFriend = static_cast<CVLMClient_GUI_SearchFriend*>(m_OldPointers[3]);
    chain.m_pFriendSetting = static_cast<CVLMClient_GUI_FriendSetting*>(m_OldPointers[4]);
    chain.m_pCuoHe = static_cast<CVLMClient_GUI_CuoHe*>(m_OldPointers[5]);
    chain.m_pFaceBox = static_cast<CVLMClient_GUI_FaceBox*>(m_OldPointers[6]);
    chain.m_pHorn = static_cast<CVLMClient_GUI_Horn*>(m_OldPointers[7]);
    chain.m_pBase = static_cast<CVLMClient_GUI_Base*>(m_OldPointers[8]);
    chain.m_pChat = static_cast<CVLMClient_GUI_Chat*>(m_OldPointers[9]);
    gui.m_ModalChain.m_pRolling = m_pOldRolling;
    g_Global.m_dwAccountRights = m_dwOldRights;
    CVLMCommon::m_TableInvalidStringMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    g_Global.m_TableSmilesMgr.Quit();
    // The hero's models go before the base class takes down what it set up, the reverse of the
    // order in SetUp.
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  // The ids must be those the window classes look up, since no script is loaded to supply them.
  void BuildWindows() {
    ButtonOf(m_FriendWnd, 0);
    // Radio buttons 2 to 5 are the tabs and the rich controls 100 to 400 their lists. Both are
    // registered before InitTabs runs over the window.
    for (WORD id = 2; id <= 5; ++id) RadioOf(m_FriendWnd, id);
    for (WORD id : {100, 200, 300, 400}) RichOf(m_FriendWnd, id);
    m_FriendWnd.InitTabs();
    m_FriendWnd.Show(0);
    for (WORD id : {0, 1, 2, 3, 7, 8}) ButtonOf(m_Chat, id);
    EditOf(m_Chat, 4, 1000);
    RichOf(m_Chat, 5);
    TextOf(m_Chat, 6);
    m_Chat.Query(3)->Show(0);
    m_Chat.Show(0);
    ButtonOf(m_History, 1);
    RichOf(m_History, 2);
    m_History.Show(0);
    // These are the ids from the search window's header: close, search and add as buttons 0 to 2,
    // then the name input 3, the details 4 and the "not found" text 5.
    for (WORD id : {0, 1, 2}) ButtonOf(m_Search, id);
    EditOf(m_Search, 3, 20);
    TextOf(m_Search, 4);
    TextOf(m_Search, 5);
    for (WORD id : {0, 1, 2}) ButtonOf(m_Setting, id);
    for (WORD id : {5, 6, 7}) EditOf(m_Setting, id, 20);
    CRXGUI_ListCtrl* list = CRXGUI_ListCtrl::NewListCtrl();
    list->Create(3, 0);
    RECT row{0, 0, 239, 19};
    // Ten rows, one for each candidate the matchmaking state can keep.
    list->SetRowButtons(10, "", &row, 1);
    PutControl(m_CuoHe, list, 3);
    TextOf(m_CuoHe, 15);
    m_CuoHe.Init();
    ButtonOf(m_Face, 0);
    RichOf(m_Face, 1);
    RichOf(m_Face, 2);
    RadioOf(m_Face, 3);
    RadioOf(m_Face, 4);
    m_Face.Init();
    m_Face.Show(0);
    for (WORD id : {0, 1, 2}) RichOf(m_Horn, id);
    m_Horn.Show(0);
  }
  CVLMClient_Friend& State() { return m_Hero.m_Friend; }
  // Puts a record straight into the hero's state, past the message plug, so no window is refreshed
  // as it would be after a server message.
  void AddFriend(DWORD id, const std::wstring& name, BYTE kind, BYTE online, DWORD type = 100001, WORD level = 20) {
    CVLMClient_Friend::CFriend rec = {};
    rec.m_dwID = id;
    rec.m_dwTypeID = type;
    rec.m_wLevel = level;
    rec.m_byGroup = kind;
    rec.m_byOnline = online;
    // At most 9 units are copied. The record's 32 bytes leave 20 for the name after 12 bytes of
    // other fields, which is 10 units, and the last one stays zero as the terminator.
    for (size_t i = 0; i < name.size() && i < 9; ++i) rec.m_wszName[i] = static_cast<WCHAR>(name[i]);
    State().AddFriend(rec);
  }
  // Reading the notices also empties them, so each call returns only those shown since the call
  // before. In a loop, one case's notice therefore cannot satisfy the next.
  std::vector<std::wstring> Notices() {
    std::vector<std::wstring> out;
    for (const CVLMClient_GUI_Rolling::Line& line : m_Rolling.m_Lines) out.push_back(line.strText);
    m_Rolling.m_Lines.clear();
    return out;
  }
  // The markup the private chat's view shows, joined.
  static std::wstring Joined(const std::vector<std::wstring>& lines) {
    // Joining the lines lets a check search for a text without depending on which line it landed
    // in.
    std::wstring out;
    for (const std::wstring& line : lines) out += line;
    return out;
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Friend m_FriendWnd;
  CVLMClient_GUI_FriendChat m_Chat;
  CVLMClient_GUI_FriendHistroy m_History;
  CVLMClient_GUI_SearchFriend m_Search;
  CVLMClient_GUI_FriendSetting m_Setting;
  CVLMClient_GUI_CuoHe m_CuoHe;
  CVLMClient_GUI_FaceBox m_Face;
  CVLMClient_GUI_Horn m_Horn;
  CVLMClient_GUI_Base m_Base;
  CVLMClient_GUI_Rolling m_Rolling;
  CVLMClient_GUI_Rolling* m_pOldRolling = nullptr;
  // The chain's window pointers as they were before SetUp, in the order TearDown reads them.
  std::vector<CRXGUI_Dialog*> m_OldPointers;
  DWORD m_dwOldRights = 0;
};

}  // namespace

TEST_F(Friends, RenameGroupSendsOnlyAChangedAllowedNameOfOneToSixCharacters) {
  struct Case {
    const char* name;
    BYTE group;
    std::wstring text;
    DWORD rights;
    WORD length;  // 0: nothing sent
  };
  // The length is 4 bytes of header, 1 for the group, 2 for each character and 2 for the
  // terminator: six characters give 4 + 1 + 12 + 2 = 19, one gives 9 and three give 13. Groups run
  // from 0 to 2, so 3 is the first that does not exist.
  const Case cases[] = {
      {"unchanged", 0, L"好友I", 0, 0},
      {"empty", 1, L"", 0, 0},
      {"seven characters", 1, L"一二三四五六七", 0, 0},
      {"six characters", 1, L"一二三四五六", 0, 19},
      {"one character", 2, L"甲", 0, 9},
      {"forbidden word", 2, L"有坏词", 0, 0},
      {"forbidden word, game master", 2, L"有坏词", 1, 13},
      {"no such group", 3, L"甲", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    g_Global.m_dwAccountRights = c.rights;
    // The return value and the message have to agree: true exactly when a request went out.
    EXPECT_EQ(State().RenameGroup(c.group, c.text), c.length != 0);
    const std::vector<std::string> sent = SentOfType(99);
    ASSERT_EQ(sent.size(), c.length != 0 ? 1u : 0u);
    if (c.length == 0) continue;
    EXPECT_EQ(LengthOf(sent[0]), c.length);
    EXPECT_EQ(static_cast<BYTE>(sent[0][4]), c.group);
  }
  // The names change only with the server's answer.
  EXPECT_EQ(State().m_strGroupNames[1], L"好友II");
  // The group-name window: saving with only group 1 changed sends one request.
  g_Global.m_dwAccountRights = 0;
  // Open fills the inputs from the state. Inputs 5, 6 and 7 stand for groups 0, 1 and 2, so input
  // 6 holds the name of group 1.
  m_Setting.Open();
  EXPECT_EQ(dynamic_cast<CRXGUI_Edit*>(m_Setting.Query(6))->GetString(), L"好友II");
  dynamic_cast<CRXGUI_Edit*>(m_Setting.Query(6))->SetString(L"密友");
  Sent().clear();
  EXPECT_EQ(m_Setting.Save(), 1);
  // A single request shows that the two names left alone were compared with the state and not sent
  // again.
  EXPECT_EQ(SentOfType(99).size(), 1u);
  m_Setting.Close();
  // No answer has come from the server, so the state still has the old name, and the input falls
  // back to it instead of keeping what was typed.
  EXPECT_EQ(dynamic_cast<CRXGUI_Edit*>(m_Setting.Query(6))->GetString(), L"好友II");
}

TEST_F(Friends, KindListPutsOnlineFriendsFirstAndTheRecentListKeepsTwenty) {
  AddFriend(10, L"十", 1, 0);
  AddFriend(20, L"二十", 1, 1);
  AddFriend(30, L"三十", 1, 1);
  AddFriend(40, L"四十", 1, 0);
  AddFriend(50, L"五十", 2, 1);
  State().BuildKindList(1);
  // Friend 50 is of another kind and stays out. The order is what results when ids are taken in
  // rising order, online ones going to the front and offline ones to the back: 10, then 20 10,
  // then 30 20 10, then 30 20 10 40.
  EXPECT_EQ(State().m_listDisplay, (std::list<DWORD>{30, 20, 10, 40}));

  // One id more than the list holds: each new id goes to the front, so the twenty-first pushes out
  // id 1.
  for (DWORD id = 1; id <= 21; ++id) State().AddRecent(id);
  ASSERT_EQ(State().m_listRecent.size(), 20u);
  EXPECT_EQ(State().m_listRecent.front(), 21u);
  EXPECT_EQ(State().m_listRecent.back(), 2u);  // the oldest went
  // The recent tab shown: a move refreshes it, the id already first does not.
  m_FriendWnd.m_dwTab = CVLMClient_GUI_Friend::C_TAB_RECENT;
  m_FriendWnd.RefreshList();
  const DWORD before = m_FriendWnd.m_dwRefreshes;
  State().AddRecent(21);
  EXPECT_EQ(m_FriendWnd.m_dwRefreshes, before);
  // Id 5 is already in the list, further back. It moves to the front instead of being added twice,
  // so the size stays at 20.
  State().AddRecent(5);
  EXPECT_EQ(State().m_listRecent.front(), 5u);
  EXPECT_EQ(State().m_listRecent.size(), 20u);
  EXPECT_EQ(m_FriendWnd.m_dwRefreshes, before + 1);
}

TEST_F(Friends, AddFriendByNameSendsByTheRecordsKind) {
  AddFriend(11, L"友人", 0, 1);
  AddFriend(12, L"过客", 3, 1);
  AddFriend(13, L"仇人", 5, 1);
  AddFriend(14, L"黑名", 4, 1);
  struct Case {
    std::wstring name;
    int result;
    WORD type;    // 0: nothing sent
    WORD length;
    const wchar_t* notice;
  };
  // Kind 0 is already a friend and gives only a notice. Kinds 4 and 5 have a record that message
  // 94 moves to kind 0, in 4 + 4 + 1 = 9 bytes. A temporary contact (kind 3) and a stranger are
  // asked for by name with message 7: 4 bytes, 2 for each character and 2 for the terminator, so
  // 10 and 12.
  const Case cases[] = {
      {L"英雄", 0, 0, 0, L"T3207"}, {L"友人", 0, 0, 0, L"T3205"}, {L"过客", 1, 7, 10, nullptr},
      {L"黑名", 1, 94, 9, nullptr}, {L"仇人", 1, 94, 9, nullptr}, {L"路人甲", 1, 7, 12, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    Sent().clear();
    EXPECT_EQ(State().AddFriendByName(c.name), c.result);
    // Counts messages of all types, so a second request of another type would fail here as well.
    EXPECT_EQ(Sent().size(), c.type != 0 ? 1u : 0u);
    if (c.type != 0) {
      ASSERT_EQ(SentOfType(c.type).size(), 1u);
      EXPECT_EQ(LengthOf(SentOfType(c.type)[0]), c.length);
      if (c.type == 94) {
        EXPECT_EQ(SentOfType(94)[0][8], 0);  // list kind 0
      }
    }
    EXPECT_EQ(Notices(), c.notice != nullptr ? std::vector<std::wstring>{c.notice} : std::vector<std::wstring>{});
  }
}

TEST_F(Friends, PrivateMessagesKeepAHundredAndAnUnknownSenderBecomesATemporaryContact) {
  // The last value marks a message as already read. Of the 101 messages, the one numbered 0 is the
  // oldest and has to go.
  for (int i = 0; i < 101; ++i) State().AddPrivateMessage({100, L"甲", L"<div>" + N(i) + L"</div>", 1});
  State().AddPrivateMessage({200, L"乙", L"<div>b</div>", 1});
  ASSERT_EQ(State().GetMessages(100)->size(), 100u);
  EXPECT_EQ(State().GetMessages(100)->front().m_strMarkup, L"<div>1</div>");
  // The limit counts for each sender separately: a message from 200 takes no place in the list of
  // 100.
  EXPECT_EQ(State().GetMessages(200)->size(), 1u);
  // Messages stored read touch no unread list and no flash.
  EXPECT_TRUE(State().m_listUnread.empty());
  // FlashMode gives -1 for a button that is not flashing, while 0 means flashing without end.
  EXPECT_EQ(m_Base.FlashMode(16), -1);
  // The senders became temporary contacts, listed on the recent tab by name alone.
  ASSERT_NE(State().GetFriend(100), nullptr);
  EXPECT_EQ(State().GetFriend(100)->m_byGroup, 3);
  EXPECT_EQ(State().GetFriend(100)->m_byOnline, 1);
  // The sender of the latest message comes first, and 101 messages from the same sender leave a
  // single entry.
  EXPECT_EQ(State().m_listRecent, (std::list<DWORD>{200, 100}));
  m_FriendWnd.m_dwTab = CVLMClient_GUI_Friend::C_TAB_RECENT;
  m_FriendWnd.RefreshList();
  ASSERT_EQ(m_FriendWnd.m_mapEntries.size(), 2u);
  // Rows are numbered from 500 in display order, so entry 500 is the first friend shown.
  EXPECT_EQ(m_FriendWnd.m_mapEntries[500], 200u);
  EXPECT_EQ(m_FriendWnd.m_mapEntryText[500].find(L"级"), std::wstring::npos);

  // An unread message: its sender first in the unread list, the friend button flashes; the
  // button then opens the private chat on it, which shows the line once.
  State().AddPrivateMessage({300, L"丙", L"<div Algin = Left><char>你好</char></div>", 0});
  EXPECT_EQ(State().m_listUnread, std::list<DWORD>{300});
  EXPECT_EQ(m_Base.FlashMode(16), 0);  // flashing without end
  // With a message unread, the button leads to the chat with its sender, and the friend window
  // itself stays hidden.
  EXPECT_EQ(m_FriendWnd.Toggle(), 1);
  EXPECT_EQ(m_FriendWnd.m_bShow, 0);
  EXPECT_EQ(m_Chat.m_bShow, 1);
  EXPECT_EQ(m_Chat.Partner(), 300u);
  EXPECT_NE(Joined(m_Chat.m_vecShown).find(L"你好"), std::wstring::npos);
  // Showing the message is what marks it read: the unread list empties and the flashing stops with
  // it.
  EXPECT_TRUE(State().m_listUnread.empty());
  EXPECT_EQ(m_Base.FlashMode(16), -1);
  EXPECT_EQ(m_Chat.Query(CVLMClient_GUI_FriendChat::C_ADD)->m_bShow, 1);  // a temporary contact
  m_Chat.Open(300);
  // The chat shows only what is still unread when it opens, so a second opening finds nothing. The
  // stored message is still there, as the history shows next.
  EXPECT_EQ(Joined(m_Chat.m_vecShown), L"");
  // The history shows everything, beside the chat.
  m_History.Open(300);
  EXPECT_NE(Joined(m_History.m_vecLines).find(L"你好"), std::wstring::npos);
  // Closing the chat closes the history and the emoticon box opened from it.
  m_Face.Toggle(CVLMClient_GUI_FaceBox::msc_byTargetFriendChat);
  m_Chat.SetVisible(0);
  EXPECT_EQ(m_History.m_bShow, 0);
  EXPECT_EQ(m_Face.m_bShow, 0);
  EXPECT_EQ(m_Face.m_byTarget, CVLMClient_GUI_FaceBox::msc_byTargetChat);
}

TEST_F(Friends, CollapsedGroupHeadersSitAtTheBottomOfTheListArea) {
  using Headers = std::vector<std::pair<BYTE, int>>;
  // A fresh window: group 2 open, the headers of groups 0 and 1 above it.
  m_FriendWnd.RefreshList();
  EXPECT_EQ(m_FriendWnd.m_byOpenGroup, 2);
  EXPECT_EQ(m_FriendWnd.m_vecHeaders, (Headers{{0, 0}, {1, 0}, {2, 0}}));
  // Three friends in the open group 0: the next header 290 - 3 x 45 lower, the last none.
  for (DWORD id = 1; id <= 3; ++id) AddFriend(id, L"友" + N(id), 0, 1);
  // A click as the windows receive it: the control's id in the high word of the first argument and
  // the notification code in the high word of the second. Headers have the id 2000 plus their
  // group, so this opens group 0.
  m_FriendWnd.OnCommand(MAKEWPARAM(0, 2000), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(m_FriendWnd.m_byOpenGroup, 0);
  EXPECT_EQ(m_FriendWnd.m_mapEntries.size(), 3u);
  // Each pair is a group and the gap above its header. Three rows of 45 take 135 of the 290, which
  // leaves 155.
  EXPECT_EQ(m_FriendWnd.m_vecHeaders, (Headers{{0, 0}, {1, 155}, {2, 0}}));
  // Seven or more: no gap at all.
  for (DWORD id = 4; id <= 7; ++id) AddFriend(id, L"友" + N(id), 0, 0);
  // Friends added straight to the state do not rebuild the window's list, so the test asks for it.
  // Seven rows need 315, more than the 290 there is, and the gap stops at 0 instead of becoming
  // -25.
  m_FriendWnd.RefreshList();
  EXPECT_EQ(m_FriendWnd.m_vecHeaders, (Headers{{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(Friends, FriendListShowsOnlineFirstAndOfflineGrey) {
  AddFriend(10, L"离", 0, 0);
  AddFriend(20, L"在", 0, 1);
  m_FriendWnd.m_byOpenGroup = 0;
  m_FriendWnd.RefreshList();
  ASSERT_EQ(m_FriendWnd.m_mapEntries.size(), 2u);
  // The offline friend was added first and has the lower id, so only the online flag can put 20
  // ahead.
  EXPECT_EQ(m_FriendWnd.m_mapEntries[500], 20u);
  EXPECT_EQ(m_FriendWnd.m_mapEntries[501], 10u);
  EXPECT_NE(m_FriendWnd.m_mapEntryText[500].find(L"20级"), std::wstring::npos);
  auto* list = dynamic_cast<CRXGUI_Rich*>(m_FriendWnd.Query(100));
  auto* box = dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(501));
  ASSERT_NE(box, nullptr);
  // The label's id is its row's id plus 1500, here 2001, which is also the id of a group header.
  // The lookup goes through the row's container, so the two do not meet.
  auto* label = dynamic_cast<CRXGUI_Cooking*>(box->Query(501 + 1500));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->m_dwColor, 0xff7c7c7cu);
  // The group headers of the open group and those above it, then the others.
  for (WORD header : {2000, 2001, 2002}) EXPECT_NE(list->m_Cooking.Query(header), nullptr);
  // On this tab the kind is that of the open group. The message plug uses IsTabKind to decide
  // whether a newly added friend needs the list rebuilt.
  EXPECT_EQ(m_FriendWnd.GetTabKind(), 0);
  EXPECT_TRUE(m_FriendWnd.IsTabKind(0));
  EXPECT_FALSE(m_FriendWnd.IsTabKind(3));
  // The tab already shown does not rebuild its list on a click.
  const DWORD before = m_FriendWnd.m_dwRefreshes;
  m_FriendWnd.OnCommand(MAKEWPARAM(0, 2), static_cast<long>(MAKELPARAM(0, 1301)));
  EXPECT_EQ(m_FriendWnd.m_dwRefreshes, before);
  // The tabs have ids 2 to 5, so 0 stands for no tab: there is no kind to report, and a new friend
  // calls for no refresh.
  m_FriendWnd.m_dwTab = 0;
  EXPECT_EQ(m_FriendWnd.GetTabKind(), CVLMClient_GUI_Friend::msc_byNoKind);
  EXPECT_FALSE(m_FriendWnd.IsTabKind(6));
}

TEST_F(Friends, PrivateChatSendsOnChannelFiveOnlyWhatFitsAndIsAllowed) {
  AddFriend(40, L"路人", 0, 1);
  AddFriend(41, L"睡者", 0, 0);
  auto* input = dynamic_cast<CRXGUI_Edit*>(m_Chat.Query(CVLMClient_GUI_FriendChat::C_INPUT));
  ASSERT_EQ(m_Chat.Open(41), 1);
  input->SetString(L"在吗");
  m_Chat.Send();
  EXPECT_TRUE(Sent().empty());
  // For an offline friend the reason appears as a line in the chat view, and the input is emptied
  // although nothing went out.
  EXPECT_NE(Joined(m_Chat.m_vecShown).find(L"该好友不在线，信息无法发送"), std::wstring::npos);
  EXPECT_EQ(input->GetString(), L"");

  ASSERT_EQ(m_Chat.Open(40), 1);
  EXPECT_EQ(m_Chat.Query(CVLMClient_GUI_FriendChat::C_ADD)->m_bShow, 0);  // a friend
  struct Case {
    const char* name;
    std::wstring text;
    bool sent;
    const wchar_t* red;
  };
  // The length is checked twice over: 520 characters are too many as typed, while a hundred "#1"
  // are only 200 characters and become too long once each code turns into its markup. The "]]>" in
  // the plain case tries to close the section that wraps the text.
  const Case cases[] = {
      {"plain", L"你好]]>吗", true, nullptr},
      {"forbidden", L"说坏词", false, L"发送的聊天信息中包含敏感字符"},
      {"smiley above the VIP level", L"看#7", false, L"VIP等级不够无法使用次表情"},
      {"too long once expanded", [] { std::wstring t; for (int i = 0; i < 100; ++i) t += L"#1"; return t; }(), false,
       L"发送的信息过长，无法发送"},
      {"too long", std::wstring(520, L'长'), false, L"发送的信息过长，无法发送"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    m_Chat.View()->SetXML(L"<Root></Root>", 0, 0);
    input->SetString(c.text.c_str());
    m_Chat.Send();
    // The input is emptied after a refusal as well as after a send.
    EXPECT_EQ(input->GetString(), L"");
    ASSERT_EQ(SentOfType(124).size(), c.sent ? 1u : 0u);
    if (c.red != nullptr) {
      EXPECT_NE(Joined(m_Chat.m_vecShown).find(c.red), std::wstring::npos);
    }
    if (!c.sent) continue;
    const std::string m = SentOfType(124)[0];
    // Message 124 has the partner's id as a u32 at 4 and the channel at 9.
    DWORD id = 0;
    std::memcpy(&id, m.data() + 4, 4);
    EXPECT_EQ(id, 40u);
    EXPECT_EQ(static_cast<BYTE>(m[9]), 5);
    // The upper bound is 30 bytes around the text plus 513 units of 2 bytes, 1056 in all.
    EXPECT_LE(LengthOf(m), 30u + 2u * 513u);
  }
  // The sent line is stored read with the hero's name and is in the history.
  const std::list<CVLMClient_Friend::CMessage>* messages = State().GetMessages(40);
  ASSERT_NE(messages, nullptr);
  // Only the line that was sent is stored; the four refused ones leave no trace in the messages.
  ASSERT_EQ(messages->size(), 1u);
  EXPECT_EQ(messages->front().m_dwRead, 1u);
  EXPECT_NE(messages->front().m_strMarkup.find(L"【英雄】"), std::wstring::npos);
  // The "]]>" the player typed is split across two sections, never ending one early.
  EXPECT_NE(messages->front().m_strMarkup.find(L"]]></char><char><![CDATA[>"), std::wstring::npos);
  EXPECT_TRUE(State().m_listUnread.empty());
}

TEST_F(Friends, SearchSendsTwoToSixCharactersAndShowsTheAnswer) {
  auto* edit = dynamic_cast<CRXGUI_Edit*>(m_Search.Query(CVLMClient_GUI_SearchFriend::C_NAME));
  // One character and seven are the nearest lengths outside the range of 2 to 6, and the empty
  // name is the case of nothing typed.
  for (const wchar_t* name : {L"甲", L"一二三四五六七", L""}) {
    Sent().clear();
    edit->SetString(name);
    EXPECT_FALSE(m_Search.Search());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notices(), std::vector<std::wstring>{L"T3201"});
  }
  edit->SetString(L"路人");
  EXPECT_TRUE(m_Search.Search());
  ASSERT_EQ(SentOfType(296).size(), 1u);
  // 4 bytes of header, two characters of 2 bytes and a terminator of 2.
  EXPECT_EQ(LengthOf(SentOfType(296)[0]), 10u);
  // The add button does nothing before a search found someone; then adds that player.
  Sent().clear();
  m_Search.Show(1);
  m_Search.OnCommand(MAKEWPARAM(0, CVLMClient_GUI_SearchFriend::C_ADD), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_TRUE(Sent().empty());
  // Stands in for what the plug does with message 427: it stores the found name in the state
  // before it calls ShowResult. The add button depends on that stored name.
  State().m_strSearchedName = L"路人";
  // The angle brackets check that a name with markup characters still yields visible details.
  m_Search.ShowResult(102001, 30, L"路<人>");
  auto* details = dynamic_cast<CRXGUI_Cooking*>(m_Search.Query(CVLMClient_GUI_SearchFriend::C_DETAILS));
  EXPECT_GT(details->m_Lines.Count(), 0u);
  m_Search.OnCommand(MAKEWPARAM(0, CVLMClient_GUI_SearchFriend::C_ADD), static_cast<long>(MAKELPARAM(0, 1101)));
  // The name belongs to no record in the list, so the request is message 7, by name.
  EXPECT_EQ(SentOfType(7).size(), 1u);
  EXPECT_EQ(m_Search.m_bShow, 0);  // sent: hidden, the name and the texts emptied
  EXPECT_EQ(edit->GetString(), L"");
  EXPECT_EQ(details->m_Lines.Count(), 0u);
}

TEST_F(Friends, MatchmakingKeepsAtMostTenWholeRecordsAndListsThem) {
  // Count and records are set separately, so a message can announce more records than it carries.
  // A record has 4 + 4 + 2 + 20 = 30 bytes and the first starts at 5, right after the count.
  auto candidates = [](BYTE count, int entries) {
    FriendMsg m(623);
    m.U8(count);
    for (int i = 0; i < entries; ++i)
      m.U32(static_cast<DWORD>(900 + i)).U32(101001).U16(static_cast<WORD>(30 + i)).Field(u"候选" + std::u16string(1, u'a' + i), 10);
    return m;
  };
  CVLMClient_CuoHe& state = m_Hero.m_CuoHe;
  struct Case {
    const char* name;
    BYTE count;
    int entries;
    BYTE kept;
  };
  // What is kept is the smallest of the announced count, the records that arrived and the limit of
  // ten.
  const Case cases[] = {
      {"three", 3, 3, 3}, {"none", 0, 0, 0},      {"twelve said and sent", 12, 12, 10},
      {"five said, three sent", 5, 3, 3}, {"255 said, one sent", 255, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With an id left in every slot, the check below also proves that slots beyond the new list
    // are cleared and not merely left uncounted.
    for (auto& rec : state.m_Candidates) rec.m_dwID = 77;  // whatever an earlier list left
    FriendMsg m = candidates(c.count, c.entries);
    EXPECT_EQ(g_Global.m_PlugCuoHe.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    EXPECT_EQ(state.m_byCount, c.kept);
    for (BYTE r = 0; r < CVLMClient_CuoHe::msc_byRecords; ++r) EXPECT_EQ(state.m_Candidates[r].m_dwID != 0, r < c.kept);
    // Valid rows are 0 to 9, so 10 is the first one outside.
    EXPECT_FALSE(state.IsCandidateRow(10));
    if (c.kept > 0) {
      EXPECT_EQ(state.m_Candidates[0].m_strName, L"候选a");
      EXPECT_EQ(state.m_Candidates[0].m_strLevel, L"30");
      EXPECT_EQ(state.m_Candidates[0].m_strClass, GetFactionName(1));
    }
  }
  // A message cut before its count changes nothing; other types are not its own.
  FriendMsg cut(623);
  EXPECT_EQ(g_Global.m_PlugCuoHe.ProcessMsg(cut.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  // The 1 comes from the last case in the table above, so a case added after it has to keep this
  // number in step.
  EXPECT_EQ(state.m_byCount, 1);
  FriendMsg other(622);
  EXPECT_EQ(g_Global.m_PlugCuoHe.ProcessMsg(other.Get()), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
  // The search request is the header alone.
  Sent().clear();
  m_CuoHe.Search();
  ASSERT_EQ(SentOfType(379).size(), 1u);
  EXPECT_EQ(LengthOf(SentOfType(379)[0]), 4u);
  // Nobody found: the first cell says so.
  FriendMsg none = candidates(0, 0);
  g_Global.m_PlugCuoHe.ProcessMsg(none.Get());
  ASSERT_NE(m_CuoHe.List()->Cell(0, 0), nullptr);
  // The message for an empty result sits in the first cell alone; the cell beside it stays empty.
  EXPECT_GT(m_CuoHe.List()->Cell(0, 0)->m_Lines.Count(), 0u);
  EXPECT_EQ(m_CuoHe.List()->Cell(0, 1)->m_Lines.Count(), 0u);
  // Three candidates fill rows 0-2 and leave the others empty.
  FriendMsg three = candidates(3, 3);
  g_Global.m_PlugCuoHe.ProcessMsg(three.Get());
  EXPECT_GT(m_CuoHe.List()->Cell(2, 2)->m_Lines.Count(), 0u);
  EXPECT_EQ(m_CuoHe.List()->Cell(3, 0)->m_Lines.Count(), 0u);
}

TEST_F(Friends, EmoticonBoxInsertsAllowedCodesIntoItsTargetsInput) {
  AddFriend(40, L"路人", 0, 1);
  m_Chat.Open(40);
  auto* input = dynamic_cast<CRXGUI_Edit*>(m_Chat.Query(CVLMClient_GUI_FriendChat::C_INPUT));
  m_Face.Toggle(CVLMClient_GUI_FaceBox::msc_byTargetFriendChat);
  // A pick writes "#" and the smiley's number into the input of the window the box was opened for,
  // and closes the box.
  EXPECT_TRUE(m_Face.Pick(1));
  EXPECT_EQ(input->GetString(), L"#1");
  EXPECT_EQ(m_Face.m_bShow, 0);
  // A smiley above the hero's VIP level (0 here) is refused; nothing is inserted.
  m_Face.Toggle(CVLMClient_GUI_FaceBox::msc_byTargetFriendChat);
  m_Face.m_dwTab = CVLMClient_GUI_FaceBox::C_TAB_VIP;
  // Smiley 7 has 3 in its last column against the hero's 0, and the input keeps just the code from
  // the first pick.
  EXPECT_FALSE(m_Face.Pick(7));
  EXPECT_EQ(input->GetString(), L"#1");
  // Esc resets the target: the next pick goes to the chat input (none here).
  m_Face.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(m_Face.m_byTarget, CVLMClient_GUI_FaceBox::msc_byTargetChat);
  // The VIP tab is still the one selected. It accepts 3 and not 0, the two values in the last
  // column of the smiley rows.
  EXPECT_TRUE(m_Face.IsInTab(3));
  EXPECT_FALSE(m_Face.IsInTab(0));
  // More smileys: only a web address is opened.
  m_Face.m_strVIPSmileUrl = L"file:///etc/passwd";
  EXPECT_FALSE(m_Face.OpenMore());
}

TEST_F(Friends, FourHornsShowThreeAndTheFourthWhenTheOldestExpires) {
  for (int i = 0; i < 4; ++i) m_Horn.AddHorn(0, L"<Root><div><char>号" + N(i) + L"</char></div></Root>");
  EXPECT_EQ(m_Horn.m_bShow, 1);
  for (WORD line = 0; line < 3; ++line) EXPECT_EQ(m_Horn.Line(line)->m_bShow, 1);
  EXPECT_NE(m_Horn.m_strLines[0].find(L"号0"), std::wstring::npos);
  EXPECT_NE(m_Horn.m_strLines[2].find(L"号2"), std::wstring::npos);
  // Only three lines exist, so the fourth horn waits, and its time does not run while it does.
  EXPECT_FALSE(m_Horn.m_Entries[3].m_bStarted);
  m_Horn.Tick(14.0);
  EXPECT_EQ(m_Horn.m_Entries.size(), 4u);
  // This makes 15.5 in all. The three shown horns lasted through 14 and end here, and the waiting
  // one starts within the same call.
  m_Horn.Tick(1.5);
  ASSERT_EQ(m_Horn.m_Entries.size(), 1u);  // the three shown ones ran out together
  EXPECT_TRUE(m_Horn.m_Entries[0].m_bStarted);
  EXPECT_EQ(m_Horn.Line(0)->m_bShow, 0);
  EXPECT_EQ(m_Horn.Line(1)->m_bShow, 0);
  EXPECT_NE(m_Horn.m_strLines[2].find(L"号3"), std::wstring::npos);
  // The fourth horn's time counted from its own start: it survived the call that ended the others
  // and needs this further 15.5 to run out.
  m_Horn.Tick(15.5);
  EXPECT_TRUE(m_Horn.m_Entries.empty());
  EXPECT_EQ(m_Horn.m_bShow, 1);  // it stays shown with its lines hidden
  EXPECT_EQ(m_Horn.Line(2)->m_bShow, 0);
}
