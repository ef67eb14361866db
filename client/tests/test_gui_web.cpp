// The web pages of the game in this process, in the offline world: the web panel with the
// browse and vote dialogs (waiting for the loading screen, the placeholder's click into the
// user's browser, Esc and close, the vote addresses and the vote check with its back-off
// against a local HTTPS server), and the password change (local checks, the reply table,
// the request over HTTPS with its redirect and refusal rules). The HTTPS server's
// certificate is made by the test and trusted only through the client's CA-file setting.
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <type_traits>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "TestHttpServer.h"
#include "TestHttpsFront.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_ChangePassWrod.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Https.h"
#include "tzp_browser.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Vote.h"

namespace {

// Filled by RecordOpen and shared by the whole process, so SetUp empties it; otherwise one test's
// clicks would count in the next.
std::vector<std::string> g_Opened;
bool RecordOpen(const std::string& url) {
  g_Opened.push_back(url);
  return true;
}

// Loops until Query finds nothing, so several controls under one id all go. Pop comes before the
// delete, because the dialog would otherwise still hold a pointer to freed memory.
void DropControl(CRXGUI_Dialog& dialog, WORD id) {
  while (CRXGUI_Control* old = dialog.Query(id)) {
    dialog.Pop(old);
    RX_DELETE(old);
  }
}
// Puts a fresh control under the id in place of any control the dialog already has there. The
// returned pointer is for setting up and checking; the tests never delete it themselves, they only
// delete a dialog.
template <class T>
T* AddControl(CRXGUI_Dialog& dialog, WORD id) {
  DropControl(dialog, id);
  T* control = RX_NEW(T, 1);
  // The two kinds of control have Create functions with different parameters, so the choice must
  // be made at compile time; a plain if would not compile for both. is_base_of_v is also true for
  // CRXGUI_Cooking itself.
  if constexpr (std::is_base_of_v<CRXGUI_Cooking, T>) {
    control->Create(id, 0);
    control->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, 0xffffffff, 400);
  } else {
    // The qualified name calls the base class's Create even where T declares one of its own that
    // would hide it.
    control->CRXGUI_Control::Create(nullptr, id, 0);
  }
  dialog.Push(id, control);
  return control;
}
// Packs a command as OnCommand takes it: the dialog's id in the low word of wParam and the
// control's id in the high word, the event code in the high word of lParam. Dialog 9000 with
// control 1 gives wParam 0x00012328.
void SendCommand(CRXGUI_Dialog& dialog, WORD control, WORD code) {
  dialog.OnCommand(MAKEWPARAM(dialog.m_wID, control), static_cast<long>(MAKELPARAM(0, code)));
}
void ClickControl(CRXGUI_Dialog& dialog, WORD control) { SendCommand(dialog, control, CRXGUI_Control::EVENT_BUTTON_CLICK); }

// Reads the log by a relative path, so it depends on the process's current directory. A file that
// can't be opened gives an empty list, which is why the tests that look for absent text also
// require a refusal line to be present.
std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  std::ifstream file("client.log");
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The UTF-8 byte order mark, put in front of replies to see which readers drop it and which take
// it as part of the text.
const char kBom[] = "\xEF\xBB\xBF";

class Web : public ::testing::Test {
protected:
  void SetUp() override {
    // The running test's name is part of the engine's name, so each test in the fixture starts
    // under a name of its own.
    m_pEngine = std::make_unique<vlt::Engine>(
        std::string("web_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), true);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pBrowse, nullptr);
    ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pVote, nullptr);
    // The previous hook is kept for TearDown. From here on a click that opens a page adds to
    // g_Opened and starts no browser.
    m_OldHook = tzp::SetUrlOpenHook(RecordOpen);
    g_Opened.clear();
    g.m_Login.m_AccountID = 4321;
    g.m_Login.m_Account = L"player_1";
    // The slash, &, #, ?, space and % would each change the meaning of an address if they were
    // sent as they are, so this password shows whether a builder encodes its values.
    g.m_Login.m_Password = "p/a&s#s?w rd%";
  }
  // The hook and the CA file are settings of the process, not of the engine, so they must be put
  // back by hand. The download service is stopped while the engine still exists.
  void TearDown() override {
    tzp::SetUrlOpenHook(m_OldHook);
    g.m_Download.Quit();
    VLMClient_Https::SetCAFile("");
    m_pEngine.reset();
  }
  // The local HTTPS server in front of a plain one, its certificate the only one trusted.
  void StartHttps() {
    // The plain server starts first because the HTTPS front needs its port. The certificate is
    // written before the client is pointed at the file.
    ASSERT_TRUE(m_Http.Start());
    ASSERT_TRUE(m_Https.Start(m_Http.Port()));
    const std::string ca = (m_pEngine->m_Folder / "test_ca.pem").string();
    ASSERT_TRUE(m_Https.WriteCertificate(ca));
    VLMClient_Https::SetCAFile(ca);
  }
  // The download service's worker, which the offline start leaves without the network.
  void StartDownloads() {
    // Gives the thread of the offline start up to five seconds to end before a new worker is
    // started. The two network checks are replaced before Start, so the new worker cannot run
    // ahead of them.
    if (g.m_hDownloadThread != nullptr) WaitForSingleObject(g.m_hDownloadThread, 5000);
    g.m_Download.m_fnHaveNetWork = [] { return 1; };
    g.m_Download.m_fnVisitWeb = [] { return 1; };
    ASSERT_TRUE(g.m_Download.Start());
  }
  // Runs the vote dialog's frames (no time passing) until the check ends or fails.
  void RunCheck(CVLMClient_GUI_Vote& vote) {
    // At most 1000 frames with 5 ms between them, so a check that never ends stops the loop after
    // roughly five seconds and the caller's expectations fail. If a retry wait is already running
    // on entry, no frame is run at all.
    for (int i = 0; i < 1000 && vote.m_nState == CVLMClient_GUI_Vote::S_CHECK && vote.m_dRetryWait <= 0.0; ++i) {
      vote.Process(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The expected path is written out by hand and not taken from VoteCheckUrl, so an error in the
  // encoding cannot hide on both sides. Server id and level are read from the running game, so
  // call it only after SetUp.
  std::string CheckPath() const {
    return "/index.php/vldl/merge_limit/userid/4321/pass/p%2Fa%26s%23s%3Fw%20rd%25/machineid/" +
           std::to_string(static_cast<int>(g.GetCurGSID())) + "/level/" + std::to_string(g.m_pHero->GetLevel());
  }
  CVLMClient_GUI_Browse& Browse() { return *g.m_GUI_Mgr.m_ModalChain.m_pBrowse; }
  CVLMClient_GUI_Vote& Vote() { return *g.m_GUI_Mgr.m_ModalChain.m_pVote; }
  // The browse and vote dialogs both show their page in this one panel.
  CVLMClient_WebPanel& Panel() { return g.m_WebPanel[0]; }

  CVLMClient_Global& g = g_Global;
  std::unique_ptr<vlt::Engine> m_pEngine;
  tzp::UrlOpenHook m_OldHook = nullptr;
  tzt::HttpServer m_Http;
  tzt::HttpsFront m_Https;
};

// ---- the browse dialog and the panel ----

TEST_F(Web, BrowseWaitsForTheLoadingScreenThenShowsThePagePlaceholderOverItsPageArea) {
  CVLMClient_GUI_Browse& browse = Browse();
  EXPECT_EQ(browse.m_mapWebsite.at(0), "https://127.0.0.1/");
  browse.Open(7);  // no address for the type
  EXPECT_EQ(browse.m_nState, CVLMClient_GUI_Browse::S_CLOSED);
  EXPECT_EQ(Panel().m_bCreate, 0);

  g.m_GUI_Mgr.LoadingMap().Show(1);
  browse.Open(0);
  EXPECT_EQ(browse.m_nState, CVLMClient_GUI_Browse::S_WAITING);
  EXPECT_EQ(browse.m_bShow, 0);
  // Open creates the panel at once but leaves it hidden; only a Process call after the loading
  // screen has gone shows the dialog and the panel together.
  EXPECT_EQ(Panel().m_bCreate, 1);
  EXPECT_EQ(Panel().m_bShow, 0);
  browse.Process(0.1);
  EXPECT_EQ(browse.m_bShow, 0);
  g.m_GUI_Mgr.LoadingMap().Show(0);
  browse.Process(0.1);
  EXPECT_EQ(browse.m_nState, CVLMClient_GUI_Browse::S_SHOWN);
  EXPECT_EQ(browse.m_bShow, 1);
  EXPECT_EQ(Panel().m_bShow, 1);
  EXPECT_EQ(Panel().GetLocationURL(), L"https://127.0.0.1/");
  // The panel lies over control 1 at the dialog's place.
  CRXGUI_Control* page = browse.Query(1);
  ASSERT_NE(page, nullptr);
  // The panel's rectangle is in screen coordinates, while the control's position is relative to
  // its dialog, hence the sum.
  EXPECT_EQ(Panel().m_Rect.left, browse.m_nX + page->m_nX);
  EXPECT_EQ(Panel().m_Rect.top, browse.m_nY + page->m_nY);
  EXPECT_EQ(Panel().m_Rect.right - Panel().m_Rect.left, 500);
  EXPECT_EQ(Panel().m_Rect.bottom - Panel().m_Rect.top, 340);
  // The placeholder is drawn by the frame itself: the whole frame is presented.
  std::vector<RECT> strips;
  EXPECT_EQ(Panel().GetOuterRects(&strips), 0);
  EXPECT_TRUE(strips.empty());

  // A click on the placeholder opens the page in the browser; Esc closes.
  ClickControl(browse, 1);
  EXPECT_EQ(g_Opened, std::vector<std::string>{"https://127.0.0.1/"});
  EXPECT_EQ(browse.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(browse.m_nState, CVLMClient_GUI_Browse::S_CLOSED);
  EXPECT_EQ(browse.m_bShow, 0);
  EXPECT_EQ(Panel().m_bShow, 0);
  ClickControl(browse, 1);
  EXPECT_EQ(g_Opened.size(), 1u);  // a hidden panel opens nothing
  // A closed dialog returns 0 for Esc, so the key is not reported as used; the open one above
  // returned 1.
  EXPECT_EQ(browse.OnKeyDown(VK_ESCAPE, 0), 0);

  // Control 0 and the exit confirmation close it too.
  browse.Open(0);
  ClickControl(browse, 0);
  EXPECT_EQ(browse.m_bShow, 0);
  browse.Open(0);
  g.ConfirmExit(0, 0, 1);
  EXPECT_EQ(browse.m_bShow, 0);
  EXPECT_EQ(Panel().m_bShow, 0);
}

TEST_F(Web, APageThatIsNoWebAddressIsNeverOpened) {
  CVLMClient_GUI_Browse& browse = Browse();
  // One address has a scheme other than http or https, the other is https but contains a space.
  // The dialog still shows for both; the refusal comes at the click.
  browse.SetTypeWebsite(1, "file:///etc/passwd");
  browse.SetTypeWebsite(2, "https://a.example/x y");
  for (int type : {1, 2}) {
    browse.Open(type);
    EXPECT_EQ(browse.m_bShow, 1);
    ClickControl(browse, 1);
  }
  EXPECT_TRUE(g_Opened.empty());
}

// ---- the vote dialog ----

TEST_F(Web, VoteAddressesPercentEncodeTheirValuesAndTakeOnlyHttps) {
  // The user id is 7, the server id 3 and the level 45. A slash at the end of the base does not
  // double the one in the path, ~ stays as it is, and the two UTF-8 bytes of é are encoded one by
  // one as %C3%A9. A base that is empty or not https gives an empty address from both builders.
  struct Case {
    const char* base;
    const char* password;
    const char* page;
    const char* check;
  } cases[] = {
      {"https://web.example", "abc", "https://web.example/html/alone/vote/?7&abc&3&45",
       "https://web.example/index.php/vldl/merge_limit/userid/7/pass/abc/machineid/3/level/45"},
      {"https://web.example/", "a/b&c#d?e f%g~h", "https://web.example/html/alone/vote/?7&a%2Fb%26c%23d%3Fe%20f%25g~h&3&45",
       "https://web.example/index.php/vldl/merge_limit/userid/7/pass/a%2Fb%26c%23d%3Fe%20f%25g~h/machineid/3/level/45"},
      {"https://web.example", "\xC3\xA9", "https://web.example/html/alone/vote/?7&%C3%A9&3&45",
       "https://web.example/index.php/vldl/merge_limit/userid/7/pass/%C3%A9/machineid/3/level/45"},
      {"http://web.example", "abc", "", ""},
      {"", "abc", "", ""},
      {"ftp://web.example", "abc", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CVLMClient_GUI_Vote::VotePageUrl(c.base, 7, c.password, 3, 45), c.page) << c.base;
    EXPECT_EQ(CVLMClient_GUI_Vote::VoteCheckUrl(c.base, 7, c.password, 3, 45), c.check) << c.base;
  }
  // The refusals are logged without the address.
  bool refused = false;
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("web.example"), std::string::npos) << line;
    if (line.find("vote check refused") != std::string::npos) refused = true;
  }
  EXPECT_TRUE(refused);
}

TEST_F(Web, VoteOpensTheAccountsPageHidesTheButtonsAndIgnoresTheScriptsAddress) {
  CVLMClient_GUI_Vote& vote = Vote();
  ASSERT_NE(g.m_GUI_Mgr.m_Chain.m_pBase, nullptr);
  g.m_Config.GameWeb = "https://vote.example";
  // Entering the world may have left the dialog in another state, so the test sets the idle state
  // that SetWebsite must not change.
  vote.m_nState = CVLMClient_GUI_Vote::S_IDLE;
  vote.SetWebsite("https://elsewhere.example");
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_IDLE);
  EXPECT_TRUE(vote.m_strUrl.empty());

  g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton = 1;
  vote.Open();
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_SHOWN);
  EXPECT_EQ(vote.m_bShow, 1);
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton, 0);
  // The values are separated by &, so the & inside the password has to appear as %26 or the page
  // would read one value too many.
  const std::wstring expected = L"https://vote.example/html/alone/vote/?4321&p%2Fa%26s%23s%3Fw%20rd%25&" +
                                std::to_wstring(static_cast<int>(g.GetCurGSID())) + L"&" +
                                std::to_wstring(g.m_pHero->GetLevel());
  EXPECT_EQ(Panel().GetLocationURL(), expected);
  // A second Open while shown navigates again and hides the buttons again.
  g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton = 1;
  // Moves the panel elsewhere first; without this the address would already be the expected one
  // and a second Open that did nothing would pass.
  Panel().Navigate(L"https://other.example/");
  vote.Open();
  EXPECT_EQ(Panel().GetLocationURL(), expected);
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton, 0);
  ClickControl(vote, 1);
  ASSERT_EQ(g_Opened.size(), 1u);
  // Narrowing character by character is enough because the encoded address holds only ASCII.
  EXPECT_EQ(g_Opened[0], std::string(expected.begin(), expected.end()));
  ClickControl(vote, 0);
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_IDLE);
  EXPECT_EQ(Panel().m_bShow, 0);

  // During a map load it waits.
  g.m_GUI_Mgr.LoadingMap().Show(1);
  vote.Open();
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_WAITING);
  vote.Process(0.1);
  EXPECT_EQ(vote.m_bShow, 0);
  g.m_GUI_Mgr.LoadingMap().Show(0);
  vote.Process(0.1);
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_SHOWN);
  EXPECT_EQ(vote.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_IDLE);
}

TEST_F(Web, VoteCheckBacksOffAfterFailuresAndOffersTheButtonOnOne) {
  StartHttps();
  StartDownloads();
  // The first two requests get status 503 and the third gets the stored "1", so the test sees two
  // failures and then a success.
  m_Http.SetFile(CheckPath(), "1");
  m_Http.FailNext(CheckPath(), 2, 503);
  g.m_Config.AccountWeb = m_Https.BaseUrl();
  CVLMClient_GUI_Vote& vote = Vote();
  ASSERT_NE(g.m_GUI_Mgr.m_Chain.m_pBase, nullptr);
  vote.m_nState = CVLMClient_GUI_Vote::S_CHECK;

  // First failure: 30 s without a request.
  RunCheck(vote);
  ASSERT_EQ(m_Http.CountRequests(CheckPath()), 1u);
  EXPECT_DOUBLE_EQ(vote.m_dRetryWait, 30.0);
  // 29 of the 30 seconds pass, then twenty frames without time. One second is still left, so none
  // of these frames may ask again; the single step of 1.0 below uses it up.
  for (int i = 0; i < 29; ++i) vote.Process(1.0);
  for (int i = 0; i < 20; ++i) vote.Process(0.0);
  EXPECT_EQ(m_Http.CountRequests(CheckPath()), 1u);
  vote.Process(1.0);
  // Second failure: 60 s.
  RunCheck(vote);
  ASSERT_EQ(m_Http.CountRequests(CheckPath()), 2u);
  EXPECT_DOUBLE_EQ(vote.m_dRetryWait, 60.0);
  // The wait has doubled to 60 s. 59.5 leaves half a second, in which a frame must not ask; 59.5
  // and 0.5 are exact in binary, so the next step ends the wait without a rounding remainder.
  vote.Process(59.5);
  vote.Process(0.0);
  EXPECT_EQ(m_Http.CountRequests(CheckPath()), 2u);
  vote.Process(0.5);
  RunCheck(vote);
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_IDLE);
  EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton, 1);
  EXPECT_EQ(m_Http.CountRequests(CheckPath()), 3u);
  // Nothing outside the check state asks again.
  vote.Process(100.0);
  EXPECT_EQ(m_Http.CountRequests(CheckPath()), 3u);
}

TEST_F(Web, VoteCheckRepliesAndRedirects) {
  StartHttps();
  StartDownloads();
  // The same port under another host name, which makes it a different origin although the server
  // behind it is the same.
  const std::string other = "https://localhost:" + std::to_string(m_Https.Port());
  struct Case {
    const char* name;
    std::string reply;     // body at the check path ("" with a redirect)
    std::string location;  // redirect target, or empty
    int state;             // after the check
    // -1 is the value set before the check, so it means that the button was never touched. 0 means
    // the check got an answer other than exactly "1"; a "1" behind a byte order mark counts as
    // such an answer.
    int button;
  } cases[] = {
      {"one", "1", "", CVLMClient_GUI_Vote::S_IDLE, 1},
      {"zero", "0", "", CVLMClient_GUI_Vote::S_IDLE, 0},
      {"bom", std::string(kBom) + "1", "", CVLMClient_GUI_Vote::S_IDLE, 0},
      {"same origin", "", "/moved", CVLMClient_GUI_Vote::S_IDLE, 1},
      {"plain http", "", m_Http.BaseUrl("/moved"), CVLMClient_GUI_Vote::S_CHECK, -1},
      {"other host", "", other + "/moved", CVLMClient_GUI_Vote::S_CHECK, -1},
  };
  g.m_Config.AccountWeb = m_Https.BaseUrl();
  m_Http.SetFile("/moved", "1");
  for (const Case& c : cases) {
    m_Http.ClearRequests();
    // The previous case's file and redirect are removed first, since either would otherwise answer
    // for this case.
    m_Http.RemoveFile(CheckPath());
    m_Http.Redirect(CheckPath(), "");
    if (c.location.empty()) m_Http.SetFile(CheckPath(), c.reply);
    else m_Http.Redirect(CheckPath(), c.location);
    CVLMClient_GUI_Vote& vote = Vote();
    g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton = -1;
    vote.m_nState = CVLMClient_GUI_Vote::S_CHECK;
    // A failed case leaves a wait above 0, with which RunCheck would not run a single frame, and a
    // longer delay for the next failure. Both go back to their starting values.
    vote.m_dRetryWait = 0.0;
    vote.m_dRetryDelay = CVLMClient_GUI_Vote::msc_dFirstRetry;
    RunCheck(vote);
    EXPECT_EQ(vote.m_nState, c.state) << c.name;
    EXPECT_EQ(g.m_GUI_Mgr.m_Chain.m_pBase->m_bVoteButton, c.button) << c.name;
    // Only the redirect within the same origin is followed, and once. For the two refused targets
    // the count shows that no request went out, not merely that the reply was ignored.
    EXPECT_EQ(m_Http.CountRequests("/moved"), c.location == "/moved" ? 1u : 0u) << c.name;
  }
}

TEST_F(Web, VoteCheckRefusesAPlainHttpAddressWithoutNamingIt) {
  ASSERT_TRUE(m_Http.Start());
  StartDownloads();
  g.m_Config.AccountWeb = m_Http.BaseUrl();
  CVLMClient_GUI_Vote& vote = Vote();
  vote.m_nState = CVLMClient_GUI_Vote::S_CHECK;
  vote.Process(0.0);
  // Leaves the download worker time to send a request if one had been queued by mistake. The
  // second frame falls within the 30 s wait, so it must not add a second refusal to the log.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  vote.Process(0.0);
  EXPECT_TRUE(m_Http.Requests().empty());
  EXPECT_EQ(vote.m_nState, CVLMClient_GUI_Vote::S_CHECK);
  EXPECT_DOUBLE_EQ(vote.m_dRetryWait, 30.0);
  int refusals = 0;
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    // This piece is found in the password as typed and also in its encoded form, which ends in
    // rd%25, so either one in the log fails the test.
    EXPECT_EQ(line.find("rd%"), std::string::npos) << line;
    if (line.find("vote check refused") != std::string::npos) ++refusals;
  }
  EXPECT_EQ(refusals, 1);
}

// ---- the password change ----

class ChangePassWord : public Web {
protected:
  void SetUp() override {
    Web::SetUp();
    // A failed ASSERT in Web::SetUp only returns from that function, so the failure has to be
    // checked here before the dialog is built on a game that is not running.
    if (HasFatalFailure()) return;
    m_pDialog = RX_NEW(CVLMClient_GUI_ChangePassWord, 1);
    m_pDialog->CRXGUI_Dialog::Create(nullptr, 9000, 0);
    // The fields have the ids 2, 3 and 4 and their marks 5, 6 and 7, in the order old, new,
    // repetition. The helpers and tests below count through these numbers, so a change to the
    // constants must be carried over to them.
    for (WORD id : {CVLMClient_GUI_ChangePassWord::C_OLD, CVLMClient_GUI_ChangePassWord::C_NEW,
                    CVLMClient_GUI_ChangePassWord::C_NEW2})
      AddControl<CRXGUI_Edit>(*m_pDialog, id);
    for (WORD id : {CVLMClient_GUI_ChangePassWord::C_MARK_OLD, CVLMClient_GUI_ChangePassWord::C_MARK_NEW,
                    CVLMClient_GUI_ChangePassWord::C_MARK_NEW2})
      AddControl<CRXGUI_Control>(*m_pDialog, id)->Show(1);
    m_pMessage = AddControl<CRXGUI_Cooking>(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_MESSAGE);
    AddControl<CRXGUI_Button>(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_SUBMIT);
    m_pDialog->Show(1);
  }
  void TearDown() override {
    // The dialog goes before the base class's TearDown, which takes the engine away.
    RX_DELETE(m_pDialog);
    Web::TearDown();
  }
  void Fill(const wchar_t* oldPass, const wchar_t* newPass, const wchar_t* newPass2) {
    const wchar_t* texts[3] = {oldPass, newPass, newPass2};
    for (int i = 0; i < 3; ++i) {
      CRXGUI_Edit* edit = EditOf(static_cast<WORD>(2 + i));
      edit->Clear();
      if (*texts[i]) edit->AddString(texts[i]);
      // Leaves no field taking input, the state from which the Tab test starts.
      edit->Accept(0);
    }
  }
  CRXGUI_Edit* EditOf(WORD id) { return dynamic_cast<CRXGUI_Edit*>(m_pDialog->Query(id)); }
  std::wstring Text(WORD id) { return EditOf(id)->GetString(); }
  // The marks shown, as "ONR" letters (old, new, repetition) or '-'.
  std::string Marks() {
    std::string marks;
    const char letters[] = "ONR";
    for (int i = 0; i < 3; ++i) marks += m_pDialog->Query(static_cast<WORD>(5 + i))->m_bShow ? letters[i] : '-';
    return marks;
  }
  int Message() { return m_pDialog->m_nMessage; }
  // Each box is recorded as title|text, and the title picks out the errors. The list grows during
  // a test, so callers compare it with a running total.
  std::vector<std::wstring> ErrorBoxes() {
    std::vector<std::wstring> boxes;
    for (const std::wstring& box : m_pEngine->Boxes())
      if (box.rfind(L"错误！|", 0) == 0) boxes.push_back(box);
    return boxes;
  }
  // Takes both passwords already encoded; a raw slash in one of them would add a part to the path.
  std::string ChangePath(const std::string& oldPass, const std::string& newPass) {
    return "/index.php/temp/changepass/user/player_1/oldpass/" + oldPass + "/pass/" + newPass;
  }

  CVLMClient_GUI_ChangePassWord* m_pDialog = nullptr;
  CRXGUI_Cooking* m_pMessage = nullptr;
};

TEST_F(ChangePassWord, LocalChecksStopAtTheFirstFailure) {
  // The checks run in the order old empty, new empty, repetition empty, the two new ones
  // different, characters not allowed. With all three fields empty only text 7 and the old field's
  // mark appear. The last two checks also empty the new password.
  struct Case {
    const wchar_t* oldPass;
    const wchar_t* newPass;
    const wchar_t* newPass2;
    int text;
    const char* marks;
    bool newEmptied;
  } cases[] = {
      {L"", L"", L"", 7, "O--", false},
      {L"old", L"", L"", 8, "-N-", false},
      {L"old", L"new123", L"", 9, "--R", false},
      {L"old", L"new123", L"new124", 3, "-NR", true},
      {L"old", L"new 12", L"new 12", 6, "-NR", true},
      {L"old", L"n&w123", L"n&w123", 6, "-NR", true},
  };
  for (const Case& c : cases) {
    Fill(c.oldPass, c.newPass, c.newPass2);
    ClickControl(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_SUBMIT);
    EXPECT_EQ(Message(), c.text) << c.text;
    EXPECT_EQ(Marks(), c.marks) << c.text;
    // A new password that was empty from the start is empty afterwards too, though no check
    // emptied it.
    EXPECT_EQ(Text(3).empty(), c.newEmptied || *c.newPass == 0) << c.text;
    EXPECT_EQ(Text(2), c.oldPass) << c.text;
  }
  EXPECT_TRUE(ErrorBoxes().empty());  // nothing was sent
}

TEST_F(ChangePassWord, RepliesChooseTheMessageTheMarksAndTheEmptiedFields) {
  // The words are compared exactly: "Successed" with a capital is as unknown as "failed" or an
  // empty reply. An unknown word hides the marks but leaves the message, the fields and the dialog
  // as they are.
  struct Case {
    const char* word;
    int text;  // -1: the message stays
    const char* marks;
    bool oldEmptied, newEmptied;
  } cases[] = {
      {"oldpass", 1, "O--", true, false},   {"pass", 2, "-NR", false, true},  {"error", 5, "---", false, false},
      {"pass2same", 3, "-NR", false, true}, {"pass2code", 6, "-NR", false, true},
      {"oldnull", 7, "O--", false, false},  {"newnull", 8, "-N-", false, false},
      {"new2null", 9, "--R", false, false}, {"failed", -1, "---", false, false},
      {"", -1, "---", false, false},        {"Successed", -1, "---", false, false},
  };
  for (const Case& c : cases) {
    Fill(L"old", L"new123", L"new123");
    // -1 and three visible marks are set beforehand, so that an unchanged message and marks hidden
    // by the reply can be told from leftovers of the case before.
    m_pDialog->m_nMessage = -1;
    for (WORD id = 5; id <= 7; ++id) m_pDialog->Query(id)->Show(1);
    m_pDialog->OnReply(c.word);
    EXPECT_EQ(Message(), c.text) << c.word;
    EXPECT_EQ(Marks(), c.marks) << c.word;
    EXPECT_EQ(Text(2).empty(), c.oldEmptied) << c.word;
    EXPECT_EQ(Text(3).empty(), c.newEmptied) << c.word;
    EXPECT_EQ(Text(4).empty(), c.newEmptied) << c.word;
    EXPECT_EQ(m_pDialog->m_bShow, 1) << c.word;
  }
  // Success: the rolling notice while shown, and the dialog closes.
  const size_t lines = g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_Lines.size();
  m_pDialog->OnReply("successed");
  EXPECT_EQ(m_pDialog->m_bShow, 0);
  ASSERT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_Lines.size(), lines + 1);
  EXPECT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_Lines.back().strText, CVLMClient_GUI_ChangePassWord::Text(4));
  m_pDialog->OnReply("successed");  // hidden: no notice
  EXPECT_EQ(g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_Lines.size(), lines + 1);
}

TEST_F(ChangePassWord, ReplyWordDropsOnlyAByteOrderMark) {
  EXPECT_EQ(CVLMClient_GUI_ChangePassWord::ReplyWord(std::string(kBom) + "successed"), "successed");
  EXPECT_EQ(CVLMClient_GUI_ChangePassWord::ReplyWord("successed"), "successed");
  EXPECT_EQ(CVLMClient_GUI_ChangePassWord::ReplyWord(kBom), "");
  EXPECT_EQ(CVLMClient_GUI_ChangePassWord::ReplyWord("ab"), "ab");
  // Two of the mark's three bytes are not a mark and stay in the word.
  EXPECT_EQ(CVLMClient_GUI_ChangePassWord::ReplyWord("\xEF\xBB"), "\xEF\xBB");
}

TEST_F(ChangePassWord, TabMovesTheInputAroundTheThreeFields) {
  Fill(L"", L"", L"");
  // With no field taking input, the first Tab goes to the old password; from the repetition it
  // goes round to the start. After each step exactly one field takes input.
  const WORD order[] = {2, 3, 4, 2};
  for (WORD id : order) {
    EXPECT_EQ(m_pDialog->OnKeyDown(VK_TAB, 0), 1);
    for (WORD e = 2; e <= 4; ++e) EXPECT_EQ(EditOf(e)->m_bAccept != 0, e == id) << id;
  }
}

TEST_F(ChangePassWord, RequestOverHttpsWithReplyTableRedirectsAndFailures) {
  StartHttps();
  // The slash at the end of the base must not appear twice in the request, which the comparison of
  // requests[0] with the path shows.
  g.m_Config.AccountWeb = m_Https.BaseUrl() + "/";
  // The encoded forms of o/ld&# and n?w1=2, the passwords filled in below.
  const std::string path = ChangePath("o%2Fld%26%23", "n%3Fw1%3D2");
  struct Case {
    const char* name;
    std::string body;
    std::string location;  // a redirect instead of the body
    int status;            // FailNext status, or 0
    bool closed;
    int boxes;
    // After a failed transfer all three marks set before the click are still shown, "ONR"; a reply
    // of any kind, even a bare byte order mark, hides them first and gives "---" or the marks of
    // its word.
    const char* marks;
  } cases[] = {
      {"bom and word", std::string(kBom) + "oldpass", "", 0, false, 0, "O--"},
      {"word without bom", "oldpass", "", 0, false, 0, "O--"},
      {"bom only", kBom, "", 0, false, 0, "---"},
      {"not found", "", "", 404, false, 1, "ONR"},
      {"to plain http", "", m_Http.BaseUrl("/done"), 0, false, 1, "ONR"},
      {"to another host", "", "https://localhost:" + std::to_string(m_Https.Port()) + "/done", 0, false, 1, "ONR"},
      {"same origin", "", "/done", 0, true, 0, "---"},
  };
  m_Http.SetFile("/done", "successed");
  size_t boxes = 0;
  for (const Case& c : cases) {
    m_Http.ClearRequests();
    // The old redirect is cleared before the new body is set, and a redirect or failure is laid
    // over it last, so each case starts from a plain file.
    m_Http.Redirect(path, "");
    m_Http.SetFile(path, c.body);
    if (!c.location.empty()) m_Http.Redirect(path, c.location);
    if (c.status != 0) m_Http.FailNext(path, 1, c.status);
    m_pDialog->Show(1);
    Fill(L"o/ld&#", L"n?w1=2", L"n?w1=2");
    for (WORD id = 5; id <= 7; ++id) m_pDialog->Query(id)->Show(1);
    // The request runs within the click: the results are read right after it, with no frames or
    // waiting in between.
    ClickControl(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_SUBMIT);
    boxes += static_cast<size_t>(c.boxes);
    EXPECT_EQ(m_pDialog->m_bShow, c.closed ? 0 : 1) << c.name;
    EXPECT_EQ(ErrorBoxes().size(), boxes) << c.name;
    EXPECT_EQ(Marks(), c.marks) << c.name;
    const std::vector<std::string> requests = m_Http.Requests();
    ASSERT_FALSE(requests.empty()) << c.name;
    // Only the first request is compared, since a followed redirect adds a second one for its
    // target.
    EXPECT_EQ(requests[0], path) << c.name;
    if (c.boxes != 0) {
      EXPECT_EQ(Text(2), L"o/ld&#") << c.name;  // a failure changes nothing
      EXPECT_EQ(Text(3), L"n?w1=2") << c.name;
    }
  }
  // Without the test's certificate trusted, the handshake fails and nothing is asked.
  VLMClient_Https::SetCAFile("");
  m_Http.ClearRequests();
  m_Http.Redirect(path, "");
  m_Http.SetFile(path, "successed");
  m_pDialog->Show(1);
  Fill(L"o/ld&#", L"n?w1=2", L"n?w1=2");
  ClickControl(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_SUBMIT);
  EXPECT_EQ(m_pDialog->m_bShow, 1);
  EXPECT_EQ(ErrorBoxes().size(), boxes + 1);
  EXPECT_TRUE(m_Http.Requests().empty());
  for (const std::wstring& box : ErrorBoxes()) EXPECT_EQ(box, L"错误！|CURLCodes != CURLE_OK！");
}

TEST_F(ChangePassWord, APlainHttpServiceIsNeverAsked) {
  ASSERT_TRUE(m_Http.Start());
  g.m_Config.AccountWeb = m_Http.BaseUrl();
  Fill(L"old", L"new123", L"new123");
  ClickControl(*m_pDialog, CVLMClient_GUI_ChangePassWord::C_SUBMIT);
  EXPECT_TRUE(m_Http.Requests().empty());
  // A refused address shows the user the same box as a failed transfer; only the log tells the two
  // apart, and it names neither the address nor the new password.
  EXPECT_EQ(ErrorBoxes(), std::vector<std::wstring>{L"错误！|CURLCodes != CURLE_OK！"});
  EXPECT_EQ(m_pDialog->m_bShow, 1);
  bool refused = false;
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    EXPECT_EQ(line.find("new123"), std::string::npos) << line;
    if (line.find("password change refused") != std::string::npos) refused = true;
  }
  EXPECT_TRUE(refused);
}

}  // namespace
