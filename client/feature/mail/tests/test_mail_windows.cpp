// The mail list and mail windows on controls made here: the page counter and rows, pages past
// 256 mails, the time left by the server's clock, opening a mail, the body filled after its
// download, the slots, the take and delete requests as bytes, the
// filtered body and its links.
#include "MailTest.h"
#include "VLMClient_GUI_MsgBoxInfo.h"

namespace mail_test {

namespace {

// Hands a control that is already created to the dialog under wID, the id by which Query finds it
// later.
template <class T>
T* MailPut(CRXGUI_Dialog& dialog, WORD wID, T* pControl) {
  dialog.Push(wID, pControl);
  return pControl;
}
void MailButton(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Button* p = CRXGUI_Button::NewButton();
  p->Create("", id, 0);
  MailPut(d, id, p);
}
void MailRadio(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_RadioButton* p = CRXGUI_RadioButton::NewRadioButton();
  p->Create("", id, 0);
  MailPut(d, id, p);
}
void MailRich(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Cooking* p = CRXGUI_Cooking::NewCooking();
  p->Create(id, 0);
  MailPut(d, id, p);
}
// The icon starts hidden, so a test that finds one shown knows that the window under test showed
// it.
void MailIcon(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_ImageList* p = CRXGUI_ImageList::NewImageList();
  p->Create("", 64, 64, 32, 32, 0, id, 0);
  p->Show(0);
  MailPut(d, id, p);
}
// Buttons and check boxes keep their disabled state in different classes, so both casts are tried.
// A missing control, or one of another kind, counts as disabled.
bool MailEnabled(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Control* p = d.Query(id);
  if (auto* button = dynamic_cast<CRXGUI_Button*>(p)) return button->IsDisable() == 0;
  auto* check = dynamic_cast<CRXGUI_CheckBox*>(p);
  return check != nullptr && check->IsDisable() == 0;
}
// Reads the control's own flag, whatever the state of its dialog; an id without a control counts
// as hidden.
bool MailShown(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Control* p = d.Query(id);
  return p != nullptr && p->m_bShow != 0;
}

}  // namespace

// Builds both windows control by control, with the ids the window code asks for, and registers
// them globally. Each test gets its own pair, so page, open mail and markup start fresh.
class MailWindows : public MailFixture {
protected:
  void SetUp() override {
    MailFixture::SetUp();
    CVLMClient_GUI_MailMenu& m = m_Menu;
    m.Create("", 6600, 0);
    // Row r owns the ids 100 + r (radio), 200 + r (title text), 300 + r (time left) and 400 + r
    // and 500 + r (icons). They are all pushed before InitRows runs.
    for (WORD id : {0, 1, 2, 3}) MailButton(m, id);
    MailRich(m, 4);
    for (WORD r = 0; r < 5; ++r) {
      MailRadio(m, 100 + r);
      MailRich(m, 200 + r);
      MailRich(m, 300 + r);
      MailIcon(m, 400 + r);
      MailIcon(m, 500 + r);
    }
    m.InitRows();
    m.Show(0);
    CVLMClient_GUI_Mail& w = m_Mail;
    w.Create("", 6700, 0);
    for (WORD id : {0, 8, 9}) MailButton(w, id);
    // Text 1 holds the title and 2 the body. The count text of slot n is 100 + n, so 103 to 107
    // belong to the icons 3 to 7.
    for (WORD id : {1, 2, 103, 104, 105, 106, 107}) MailRich(w, id);
    for (WORD id = 3; id <= 7; ++id) MailIcon(w, id);
    w.Show(0);
    // A click in the menu opens the mail window without the test passing it on, so the chain has
    // to point at this fixture's two windows.
    g_Global.m_GUI_Mgr.m_Chain.m_pMailMenu = &m_Menu;
    g_Global.m_GUI_Mgr.m_Chain.m_pMail = &m_Mail;
    // The message box is global and outlives a test; text left from an earlier one could satisfy a
    // check here.
    Box().m_strText.clear();
    Box().m_nType = 0;
  }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  // Sends the ids 1 to n in lists of at most 100 entries. The lists add up: 300 mails go as three
  // lists, and all of them are held at the end.
  void Mails(DWORD n) {
    std::vector<MailEntry> list;
    for (DWORD i = 1; i <= n; ++i) list.push_back(MailEntry{i});
    for (size_t at = 0; at < list.size(); at += 100)
      List(std::vector<MailEntry>(list.begin() + at, list.begin() + std::min(list.size(), at + 100)));
  }
  std::wstring Shown(CRXGUI_Dialog& d, const vlm_mail_gui::MarkupMap& m, WORD id) {
    (void)d;
    auto it = m.find(id);
    return it == m.end() ? L"" : it->second;
  }
  // The counter is compared as a whole string, so this must match the window's markup character by
  // character.
  static std::wstring Counter(DWORD a, DWORD b) {
    return L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(a) + L" / " + std::to_wstring(b) +
           L"</char></Root>";
  }

  CVLMClient_GUI_MailMenu m_Menu;
  CVLMClient_GUI_Mail m_Mail;
};

TEST_F(MailWindows, TheCounterAndRowsFollowThePages) {
  m_Menu.Toggle();
  ASSERT_EQ(m_Menu.IsShow(), 1);
  // An empty mailbox still counts as one page, so the counter never reads 1 / 0.
  EXPECT_EQ(m_Menu.m_mapMarkup[4], Counter(1, 1));
  for (WORD r = 0; r < 5; ++r) {
    EXPECT_FALSE(MailEnabled(m_Menu, 100 + r));
    EXPECT_FALSE(MailShown(m_Menu, 400 + r));
    EXPECT_FALSE(MailShown(m_Menu, 500 + r));
    EXPECT_EQ(m_Menu.m_mapMarkup.count(200 + r), 0u);
  }
  struct Case {
    DWORD mails;
    DWORD pages;
    DWORD rowsOnLast;
  };
  // Five rows make a page: 6 mails need 2 pages with one row on the last, and 11 need 3, since 11
  // = 5 + 5 + 1.
  const Case cases[] = {{5, 1, 5}, {6, 2, 1}, {11, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mails);
    // A new list adds to the mails already held, so the map is emptied and the page reset before
    // each case.
    mail().m_mapMails.clear();
    m_Menu.m_dwPage = 0;
    Mails(c.mails);
    m_Menu.RefreshPage();
    EXPECT_EQ(m_Menu.m_mapMarkup[4], Counter(1, c.pages));
    // The newest mail is the first row of the first page.
    EXPECT_NE(m_Menu.m_mapMarkup[200].find(L"标题:信"), std::wstring::npos);
    // Clicks next more often than there are pages to turn (4 clicks for 3 pages), so the last
    // clicks prove that the page stops at the end. The way back does the same at page 0.
    for (DWORD p = 1; p < c.pages + 2; ++p) MailClick(m_Menu, 2);
    EXPECT_EQ(m_Menu.m_dwPage, c.pages - 1);
    EXPECT_EQ(m_Menu.m_mapMarkup[4], Counter(c.pages, c.pages));
    for (WORD r = 0; r < 5; ++r) EXPECT_EQ(MailEnabled(m_Menu, 100 + r), r < c.rowsOnLast);
    for (DWORD p = 0; p < c.pages + 2; ++p) MailClick(m_Menu, 1);
    EXPECT_EQ(m_Menu.m_dwPage, 0u);
  }
}

// The newest mail is row 0, so row 260 holds id 300 - 260 = 40. An index cut to one byte would
// turn 260 into 4 and show mail 296 instead.
TEST_F(MailWindows, RowsPastTheFirst256MailsShowTheirOwnMail) {
  Mails(300);
  mail().GetMail(300 - 260)->strTitle = L"第二百六十一封";
  m_Menu.m_dwPage = 52;  // rows 260-264
  m_Menu.RefreshPage();
  EXPECT_NE(m_Menu.m_mapMarkup[200].find(L"第二百六十一封"), std::wstring::npos);
  EXPECT_EQ(m_Menu.m_mapMarkup[4], Counter(53, 60));
  // The click has to resolve to the same mail as the drawn row.
  MailClick(m_Menu, 100, 1301);
  EXPECT_EQ(m_Mail.m_dwMailID, 40u);
  EXPECT_EQ(m_Mail.IsShow(), 1);
}

TEST_F(MailWindows, TheTimeLeftIsCountedOnTheServersClock) {
  // From 24 hours up whole days are shown, rounded down, so 30 hours read as one day. Below that
  // whole hours are shown, and under one hour a fixed text.
  const struct {
    DWORD left;
    const wchar_t* text;
  } cases[] = {{30 * 3600, L"1天"}, {48 * 3600, L"2天"}, {24 * 3600, L"1天"}, {23 * 3600 + 59, L"23小时"},
               {5 * 3600, L"5小时"}, {3600, L"1小时"}, {20 * 60, L"1小时内"}, {0, L"1小时内"}};
  const DWORD now = 1700000000;
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_GUI_MailMenu::FormatTimeToExpiry(now + c.left, now), c.text) << c.left;
  // An expiry already past must give the lowest text; a plain unsigned subtraction would wrap to a
  // huge number of days.
  EXPECT_EQ(CVLMClient_GUI_MailMenu::FormatTimeToExpiry(now - 10, now), L"1小时内");
  // The row reads the server's clock, not the machine's.
  g_Global.m_dwServerTime = 1000;
  g_Global.m_dServerTimeElapsed = 0.0;
  MailEntry e{1};
  // Five hours after the server's 1000. Measured by the machine's present time this mail would
  // have expired long ago.
  e.expiry = 1000 + 5 * 3600;
  List({e});
  m_Menu.RefreshPage();
  EXPECT_NE(m_Menu.m_mapMarkup[300].find(L">5小时<"), std::wstring::npos);
}

TEST_F(MailWindows, AMailOpensEmptyAndFillsInTheFirstFrameAfterItsBodyArrived) {
  MailEntry e{7};
  e.title = u"<b>礼物";
  e.body = 70;
  // A nonzero item id makes the first part after the text an item list; with zero that part would
  // be read as currencies.
  e.item = 1;
  e.sent = 1700000000;
  // Each attachment takes the next value slot. The two items in the body use slots 0 and 1, so the
  // two currencies get 500 and 60 from slots 2 and 3.
  e.values[2] = 500;
  e.values[3] = 60;
  List({e});
  mail().GetMail(7);
  m_Menu.Show(1);
  m_Menu.RefreshPage();
  // The title goes into the markup escaped.
  EXPECT_NE(m_Menu.m_mapMarkup[200].find(L"标题:&lt;b&gt;礼物"), std::wstring::npos);
  MailClick(m_Menu, 100, 1301);
  ASSERT_EQ(m_Mail.IsShow(), 1);
  EXPECT_EQ(m_Mail.m_dwWaiting, 1u);
  EXPECT_EQ(m_Mail.m_mapMarkup.count(2), 0u);
  const std::string query = mail().GetBodyQuery(7);
  m_Mail.Draw(0.0, 0, nullptr);  // queued: still waiting
  EXPECT_EQ(m_Mail.m_dwWaiting, 1u);
  EXPECT_EQ(g_Global.m_Download.GetState(query), CVLMClient_Download::S_REQUESTED);
  // The body file is in place (the download's result gone): the first frame after fills it.
  g_Global.m_Download.EraseDownload(query);
  WriteBody(7, "正文\n第二行a>b&1001|0|1|1002|0|20&0|0|1|0");
  m_Mail.Draw(0.0, 0, nullptr);
  EXPECT_EQ(m_Mail.m_dwWaiting, 0u);
  const CVLMClient_Mail::CRecord* r = mail().GetMail(7);
  ASSERT_EQ(r->dwBodyLoaded, 1u);
  const std::wstring body = m_Mail.m_mapMarkup[2];
  // The file's line break is a break; markup characters of a plain body stay characters.
  EXPECT_NE(body.find(L"正文</char><br Gap = 0/><char>第二行a&gt;b"), std::wstring::npos) << body;
  EXPECT_NE(body.find(g_Global.FormatDateTime(1700000000, 0)), std::wstring::npos);
  EXPECT_NE(m_Mail.m_mapMarkup[1].find(L"&lt;b&gt;礼物"), std::wstring::npos);
  // Two items and two currencies: slots 3-6; the count 1 has no text, 20 reads "20".
  EXPECT_EQ(m_Mail.m_mapMarkup.count(103), 0u);
  EXPECT_EQ(m_Mail.m_mapMarkup[104], L"<Root><div Algin = Right><char Stroke = ff221f0d>20</char></div></Root>");
  EXPECT_EQ(m_Mail.m_mapMarkup.count(105), 0u);
  EXPECT_FALSE(MailShown(m_Mail, 7));
  ASSERT_EQ(r->vecOthers.size(), 2u);
  EXPECT_EQ(r->vecOthers[0].dwValue, 500u);
  EXPECT_EQ(r->vecOthers[1].dwValue, 60u);
  // Opening it again fills it at once, without waiting.
  m_Mail.Show(0);
  MailClick(m_Menu, 3);  // no row checked: nothing
  EXPECT_EQ(m_Mail.IsShow(), 0);
  MailClick(m_Menu, 100, 1301);
  EXPECT_EQ(m_Mail.m_dwWaiting, 0u);
}

TEST_F(MailWindows, TakeAndDeleteSendTheirRequests) {
  MailEntry with{0x0A0B0C0D};
  with.item = 1;
  List({with, MailEntry{3}});
  // The body is parsed straight into the record and the loaded flag set by hand, so Open can fill
  // the window without a file or a download.
  ASSERT_TRUE(CVLMClient_Mail::ParseBody(*mail().GetMail(0x0A0B0C0D), L"t&1001|0|1"));
  mail().GetMail(0x0A0B0C0D)->dwBodyLoaded = 1;
  mail().GetMail(3)->dwBodyLoaded = 1;
  m_Mail.Open(*mail().GetMail(3));
  // Mail 3 has no attachments, so the take button must send nothing.
  MailClick(m_Mail, 8);
  EXPECT_TRUE(SentOfType(103).empty());
  MailClick(m_Mail, 9);
  EXPECT_EQ(Box().m_nType, 39);
  // The question depends on the attachments: 4701 for a mail without any, 4700 further down for
  // one that still has some.
  EXPECT_NE(Box().m_strText.find(L"T4701"), std::wstring::npos);
  m_Mail.Open(*mail().GetMail(0x0A0B0C0D));
  MailClick(m_Mail, 8);
  const std::vector<std::string> take = SentOfType(103);
  ASSERT_EQ(take.size(), 1u);
  // Type 103 (0x67), size 8, then the id, each with the low byte first. The length is given
  // because the zero bytes would end the string early.
  EXPECT_EQ(take[0], std::string("\x67\x00\x08\x00\x0D\x0C\x0B\x0A", 8));
  MailClick(m_Mail, 9);
  EXPECT_NE(Box().m_strText.find(L"T4700"), std::wstring::npos);
  // Two questions were opened but only this one is confirmed, so exactly one delete request may go
  // out.
  Box().Confirm();
  const std::vector<std::string> del = SentOfType(13);
  ASSERT_EQ(del.size(), 1u);
  EXPECT_EQ(del[0], std::string("\x0D\x00\x08\x00\x0D\x0C\x0B\x0A", 8));
  // The server's answers: the attachments go, then the mail and its window.
  Offer(std::move(MailMsg(103).U32(0x0A0B0C0D)));
  // Taking the attachments hides the slot but keeps the window open; only the deletion closes it.
  EXPECT_FALSE(MailShown(m_Mail, 3));
  EXPECT_EQ(m_Mail.IsShow(), 1);
  Offer(std::move(MailMsg(13).U32(0x0A0B0C0D)));
  EXPECT_EQ(m_Mail.IsShow(), 0);
}

// A line break closes the running char tag and opens a new one around the br, and \r\n gives one
// break, not two.
TEST_F(MailWindows, TheBodyKeepsTextBreaksAndPositionLinksOnly) {
  const struct {
    std::wstring body;
    std::wstring shown;
  } cases[] = {
      {L"平常的字", L"平常的字"},
      {L"a\r\nb", L"a</char><br Gap = 0/><char>b"},
      {L"1 > 0", L"1 &gt; 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_GUI_Mail::SafeBody(c.body), c.shown);
  // A body with markup keeps what the received-markup filter keeps: no embedded controls.
  for (const wchar_t* body : {L"<control Type = button ID = 5/>字", L"</char><control Type = button ID = 5/><char>字"}) {
    const std::wstring shown = CVLMClient_GUI_Mail::SafeBody(body);
    EXPECT_EQ(shown.find(L"control"), std::wstring::npos) << shown;
  }
  // Only position links run.
  std::vector<std::wstring> ran;
  // The lambda has no captures, so it reaches the test's vector through a static pointer.
  static std::vector<std::wstring>* s_MailRan = nullptr;
  s_MailRan = &ran;
  auto* old = CVLMClient_GUI_Mail::ms_pfnDoLink;
  CVLMClient_GUI_Mail::ms_pfnDoLink = [](const std::wstring& link) { s_MailRan->push_back(link); };
  MailEntry e{1};
  List({e});
  mail().GetMail(1)->dwBodyLoaded = 1;
  m_Mail.Open(*mail().GetMail(1));
  auto* body = dynamic_cast<CRXGUI_Cooking*>(m_Mail.Query(2));
  ASSERT_NE(body, nullptr);
  // One link is queued for each click. A refused link must be taken off the list too, or the next
  // click would meet it again.
  for (const wchar_t* link : {L"WebSitex4001", L"Mapx1xPosx10x20", L"Transferx7"}) {
    body->m_listClickData.push_back(link);
    MailClick(m_Mail, 2, 1501);
  }
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"Mapx1xPosx10x20"}));
  EXPECT_TRUE(body->m_listClickData.empty());
  // The hook is static and outlives this test; left in place it would write to a vector that is
  // gone.
  CVLMClient_GUI_Mail::ms_pfnDoLink = old;
}

}  // namespace mail_test
