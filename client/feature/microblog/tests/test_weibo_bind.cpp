// The microblog binding reward: the binding check and the share through the download
// service against a local web server, the claim (C2G 403) and the server's answers (G2C 550).
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ActorTest_Player.h"
#include "TestHttpServer.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugCopyInfo.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_WeiboBind.h"

using namespace actor_player_test;

namespace {

class WeiboBind : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_TRUE(m_Http.Start());
    vlm_web::SetAccountHost("127.0.0.1", m_Http.Port());
    m_OldAccount = g.m_Login.m_AccountID;
    g.m_Login.m_AccountID = 4321;
    g.m_Download.m_fnHaveNetWork = [] { return 1; };
    g.m_Download.m_fnVisitWeb = [] { return 1; };
    ASSERT_TRUE(g.m_Download.Start());
    // Texts by id: the box texts and the notices.
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {1522, 10802, 10803, 10804, 10805, 10806, 10807, 10808, 10809})
      texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.m_Bag.SetOpenSlots(10);
    g.m_pHero = &m_Hero;
    Bind().SetStep(CVLMClient_WeiboBind::S_IDLE);
    Box().m_strText.clear();
  }
  // The download worker, once started, serves every test of the process (it cannot start
  // again after its Quit); the game object ends it at exit.
  void TearDown() override {
    vlm_web::SetAccountHost("", 0);
    g.m_Login.m_AccountID = m_OldAccount;
    Bind().SetStep(CVLMClient_WeiboBind::S_IDLE);
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_WeiboBind& Bind() { return g.m_WeiboBind; }
  CVLMClient_GUI_MsgBoxInfo& Box() { return g.m_GUI_Mgr.MsgBoxInfo(); }
  // Frames until the step leaves the download (or a generous time passed).
  void RunUntilSettled(DWORD dwWhile) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Bind().GetStep() == dwWhile && std::chrono::steady_clock::now() < end) {
      Bind().Process();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  static std::string CheckPath() { return "/index.php/txweibo/isBind/userid/4321"; }
  static std::string SharePath() { return "/index.php/txweibo/sendtext/userid/4321"; }
  void Answer550(const std::string& body) {
    std::string bytes(4, '\0');
    const WORD type = 550, length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes += body;
    m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(&bytes[0]));
  }

  CVLMClient_Global& g = g_Global;
  tzt::HttpServer m_Http;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugCopyInfo m_Plug;
  TestNotice m_Notice;
  DWORD m_OldAccount = 0;
};

}  // namespace

TEST_F(WeiboBind, BoundAccountSharesThenClaimsTheRewardWithTheBareRequest) {
  m_Http.SetFile(CheckPath(), "1");
  m_Http.SetFile(SharePath(), "1");
  Bind().OnButton();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CHECKING);
  RunUntilSettled(CVLMClient_WeiboBind::S_CHECKING);
  ASSERT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_BOUND);
  EXPECT_EQ(Box().m_nType, 71);
  EXPECT_EQ(Box().m_strText, L"text10803");
  // The button asks again; box 71's OK (through its seam) starts the share.
  Box().m_strText.clear();
  Bind().OnButton();
  EXPECT_EQ(Box().m_strText, L"text10803");
  BoxSeams().Global_ConfirmWeiboBind();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_SHARING);
  RunUntilSettled(CVLMClient_WeiboBind::S_SHARING);
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CLAIMED);
  const auto sent = SentOfType(403);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 4u);
  EXPECT_EQ(m_Http.CountRequests(CheckPath()), 1u);
  EXPECT_EQ(m_Http.CountRequests(SharePath()), 1u);
  // Waiting for the answer and after it, the button does nothing.
  Bind().OnButton();
  Answer550(std::string(1, '\0'));
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_DONE);
  Bind().OnButton();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_DONE);
  EXPECT_EQ(SentOfType(403).size(), 1u);
  EXPECT_EQ(m_Notice.Texts().back(), L"text10804");
}

TEST_F(WeiboBind, OnlyExactlyOneIsABindingAndAFailedDownloadIsNoSuccess) {
  // Anything but the one character "1" is not bound: box 70 (the binding page), idle again.
  for (const char* answer : {"0", "11", "1\n", "", "true"}) {
    SCOPED_TRACE(answer);
    m_Http.SetFile(CheckPath(), answer);
    Bind().OnButton();
    RunUntilSettled(CVLMClient_WeiboBind::S_CHECKING);
    EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_IDLE);
    EXPECT_EQ(Box().m_nType, 70);
    EXPECT_EQ(Box().m_strText, L"text10802");
  }
  EXPECT_TRUE(SentOfType(403).empty());
  // The check that fails is told and claims nothing; the button checks again.
  m_Http.RemoveFile(CheckPath());
  Box().m_strText.clear();
  Bind().OnButton();
  RunUntilSettled(CVLMClient_WeiboBind::S_CHECKING);
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_IDLE);
  EXPECT_EQ(m_Notice.Texts().back(), L"text10808");
  EXPECT_TRUE(Box().m_strText.empty());
  EXPECT_TRUE(SentOfType(403).empty());
  // A share that fails goes back to the bound step, so that sharing can be tried again.
  Bind().SetStep(CVLMClient_WeiboBind::S_SHARING);
  RunUntilSettled(CVLMClient_WeiboBind::S_SHARING);
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_BOUND);
  EXPECT_EQ(m_Notice.Texts().back(), L"text10809");
  EXPECT_TRUE(SentOfType(403).empty());
  // Without an account web server there is nothing to ask: told at once, nothing queued.
  vlm_web::SetAccountHost("", 0);
  Bind().SetStep(CVLMClient_WeiboBind::S_IDLE);
  Bind().OnButton();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CHECKING);
  Bind().Process();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_IDLE);
}

TEST_F(WeiboBind, AFullBagWaitsForTheButtonAndTheServersAnswersSetTheStep) {
  m_Hero.m_Bag.SetOpenSlots(0);
  Bind().ClaimReward();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_NOT_GIVEN);
  EXPECT_EQ(m_Notice.Texts().back(), L"text1522");
  EXPECT_TRUE(SentOfType(403).empty());
  m_Hero.m_Bag.SetOpenSlots(10);
  Bind().OnButton();
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CLAIMED);
  EXPECT_EQ(SentOfType(403).size(), 1u);
  const struct {
    BYTE code;
    DWORD step;
    const wchar_t* text;
  } answers[] = {
      {0, CVLMClient_WeiboBind::S_DONE, L"text10804"},      {2, CVLMClient_WeiboBind::S_DONE, L"text10807"},
      {3, CVLMClient_WeiboBind::S_DONE, L"text10806"},      {4, CVLMClient_WeiboBind::S_NOT_GIVEN, L"text1522"},
      {1, CVLMClient_WeiboBind::S_NOT_GIVEN, L"text10805"}, {255, CVLMClient_WeiboBind::S_NOT_GIVEN, L"text10805"},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.code);
    Bind().SetStep(CVLMClient_WeiboBind::S_CLAIMED);
    Answer550(std::string(1, static_cast<char>(a.code)));
    EXPECT_EQ(Bind().GetStep(), a.step);
    EXPECT_EQ(m_Notice.Texts().back(), a.text);
  }
  // An answer cut short is dropped; without a hero the answer is dropped too.
  Bind().SetStep(CVLMClient_WeiboBind::S_CLAIMED);
  Answer550("");
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CLAIMED);
  g.m_pHero = nullptr;
  Answer550(std::string(1, '\0'));
  EXPECT_EQ(Bind().GetStep(), CVLMClient_WeiboBind::S_CLAIMED);
}
