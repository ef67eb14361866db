// The login session of the game object against the scripted game server: the server list,
// login success and failures, the role list, creation and deletion, the reconnection with
// the last role, a server transfer, the connection loss by state, hostile answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "TestGameServer.h"
#include "TestHttpServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_Global.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_GUI_GetAwards.h"

namespace {

// Builds the text that SetUp writes to sl.dat. A GS entry holds a port and a Server entry points
// to it by its GS number, so the two are added in pairs.
std::string ServerList(uint16_t port, uint16_t port2 = 0) {
  std::string xml =
      "<List><GS><ID>1</ID><GSID>1</GSID><IP>127.0.0.1</IP><Port>" + std::to_string(port) +
      "</Port><FuncServer>127.0.0.1</FuncServer><WebPort>8888</WebPort><Weight>0</Weight></GS>"
      "<Server><ID>1</ID><Name>Demo</Name><GS>1</GS></Server>";
  // With port2 left at 0 the list holds server 1 alone.
  if (port2 != 0)
    xml += "<GS><ID>2</ID><GSID>2</GSID><IP>127.0.0.1</IP><Port>" + std::to_string(port2) +
           "</Port><FuncServer>127.0.0.1</FuncServer><Weight>1</Weight></GS>"
           "<Server><ID>2</ID><Name>Second</Name><GS>2</GS></Server>";
  return xml + "</List>";
}

// The fixture joins two scripted servers and one engine, whose folder is named after the running
// test. The client under test is the global game object, driven by hand, so network answers are
// awaited by running frames.
class LoginSession : public ::testing::Test {
protected:
  // The order matters: the servers start first because their ports go into sl.dat, and the list is
  // in place before the engine starts. A failed ASSERT here skips the test body, but TearDown
  // still runs.
  void SetUp() override {
    ASSERT_TRUE(m_Server.Start());
    ASSERT_TRUE(m_Second.Start());
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    vlt::WriteText(m_Engine->m_Folder / "sl.dat", ServerList(m_Server.Port(), m_Second.Port()));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();
  }
  // The engine is destroyed while the scripted server still runs. The reset also holds when SetUp
  // ended early and left the pointer null.
  void TearDown() override {
    m_Engine.reset();
    m_Server.Stop();
  }
  // Runs frames until the condition holds (a minute ends only a hang).
  bool Until(const std::function<bool()>& condition) {
    // 12000 turns with a sleep of 5 ms make the minute. The frames are told 0.01 each, so the
    // game's own clock can advance by up to 120 in that time, whatever the machine's speed.
    for (int i = 0; i < 12000; ++i) {
      if (condition()) return true;
      g.ProcessFrame(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check, for a condition that the final frame made true.
    return condition();
  }
  // Connected to server 1 (state 4).
  void Connect() {
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // goes on with its next line.
    ASSERT_EQ(g.ChooseServer(1, 0), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED; }));
  }
  // Logged in with the roles: the role screen (state 5).
  void LogIn(const std::vector<tzt::GameServer::Role>& roles) {
    Connect();
    // The answer is scripted before the request goes out, so the server has it ready when the
    // login arrives.
    m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, roles)});
    ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
    ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  }
  // Back in the login scene: state 2, or 7 while map 6666 waits for its frame.
  bool AtLoginScene() {
    // The empty role list is part of the condition: a return to the login scene must also have
    // dropped the account's roles.
    const int state = g.GetState();
    return (state == F_LOGIN || state == F_WAITMAPLOADING) && g.m_dwPendingMapID == 6666u &&
           g.m_Login.m_PlayerCount == 0;
  }
  // In the world, as the map entry leaves it (the world entry is not part of this test).
  void EnterWorld() {
    // The state is set by hand because the client treats a lost connection by state: F_SELECTROLE
    // falls back to the login scene, while F_GAME asks the player first.
    g.SetState(F_GAME);
    g.m_Reconnect.Reset();
  }

  // Members are destroyed in reverse order, so both servers outlive the engine declared after
  // them.
  tzt::GameServer m_Server;
  tzt::GameServer m_Second;
  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

TEST_F(LoginSession, ServerListPointsAtTheScriptedServer) {
  ASSERT_NE(g.m_Login.FindServer(1), nullptr);
  ASSERT_NE(g.m_Login.FindServer(2), nullptr);
  // The display order leaves out the servers that the server data restricts.
  size_t shown = 0;
  for (int id : {1, 2}) {
    const CVLMCommon_Table_GSData* row = g.QueryGSData(static_cast<DWORD>(g.m_Login.FindServer(id)->GS));
    // A server counts as shown when it has no data row or its m_bySwitch is 0. With no row for
    // server 1 and a switch of 1 for server 2, shown ends at 1.
    shown += row != nullptr && row->m_bySwitch != 0 ? 0 : 1;
  }
  ASSERT_EQ(g.m_Login.m_ServerOrder.size(), shown);
  // Without this an empty order would match a count of 0 and the comparison above would prove
  // nothing.
  ASSERT_GE(shown, 1u);
  Connect();
  // Choosing a server also fills the address that a later reconnection uses, and the web host and
  // port from the same list entry.
  EXPECT_EQ(g.m_strReconnectHost, "127.0.0.1");
  EXPECT_EQ(g.m_wReconnectPort, m_Server.Port());
  EXPECT_EQ(g.m_Download.m_strWebHost, "127.0.0.1");
  EXPECT_EQ(g.m_Download.m_nWebPort, 8888);
}

TEST_F(LoginSession, LoginSucceedsAndTheRoleScreenFollows) {
  LogIn({{5, 50, u"甲"}, {6, 60, u"乙"}});
  EXPECT_EQ(g.m_Login.m_PlayerCount, 2);
  EXPECT_EQ(g.m_Login.m_AccountID, 77u);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.SelectRole().IsShow(), 1);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.Login().IsShow(), 0);
  std::u16string account;
  std::string digest;
  uint32_t version = 0;
  // The login must be the first message the server received. It carries a digest in place of the
  // typed password, the same text that m_PasswordMD5 keeps for a reconnection.
  ASSERT_TRUE(tzt::GameServer::DecodeLogin(m_Server.Received()[0], account, digest, version));
  EXPECT_EQ(account, u"demo");
  EXPECT_EQ(digest, "817DBB620833CA83C7E023DD08E9D302");
  EXPECT_EQ(version, static_cast<uint32_t>(g.m_nVersion));
}

TEST_F(LoginSession, EachLoginFailureShowsItsText) {
  Connect();
  // One result can lead to different texts depending on its values: result 3 gives 2140 with v1 at
  // 0 but 2137 with v1 at 9, and result 8 gives 2141 or 2142 in the same way.
  const struct {
    uint8_t result;
    uint32_t v0, v1;
    DWORD text;
  } cases[] = {{0, 0, 0, 2130}, {3, 5, 0, 2140}, {3, 5, 9, 2137}, {8, 0, 1, 2141}, {8, 0, 0, 2142},
               {9, 0, 0, 2109}, {15, 0, 0, 2132}, {16, 0, 0, 2130}, {20, 42, 0, 2117}, {23, 120, 0, 2136},
               {26, 2, 0, 2145}, {27, 0, 0, 2130}};
  size_t sent = 0;
  for (const auto& c : cases) {
    m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::LoginRet(c.result, c.v0, c.v1)});
    ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
    ++sent;
    // Read after the request, so that a box opened by the request itself is not taken for the
    // answer's.
    const DWORD before = g.m_GUI_Mgr.MsgBoxInfo().m_dwShown;
    ASSERT_TRUE(Until([&] { return g.m_GUI_Mgr.MsgBoxInfo().m_dwShown > before && g.m_Login.m_LoginTextID != 2105; }))
        << int(c.result);
    EXPECT_EQ(g.m_Login.m_LoginTextID, c.text) << int(c.result);
    // The box fills in the kept values: no directive is left for the player to see.
    EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText.find(L'%'), std::wstring::npos) << int(c.result);
    EXPECT_EQ(g.GetState(), F_CONNECTED);
    // Put back to 2105, the value the wait above excludes; otherwise the text of this row would
    // already satisfy that half of the next row's condition.
    g.m_Login.m_LoginTextID = 2105;
  }
  // These values come from single rows and outlast the later ones: 120 from result 23, 2 from
  // result 26, and 42 from result 20, which ends up in the log file.
  EXPECT_EQ(g.m_Login.m_LoginWait, 120u);
  EXPECT_EQ(g.m_Login.m_LoginServer, 2u);
  EXPECT_EQ(vlt::ReadText(m_Engine->m_Folder / "ServerCurVersion.log"), "42");
  EXPECT_TRUE(m_Server.WaitFor(tzt::GameServer::T_LOGIN, sent, 0));
}

TEST_F(LoginSession, RolesAreCreatedAndDeleted) {
  tzt::InstallDemoAccount(m_Server);
  Connect();
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  EXPECT_EQ(g.m_Login.m_PlayerCount, 0);
  CVLMCommon_Msg_C2G_CreatePlayer create;
  create.Fill_P(1, 0, L"小明", 0, 0);
  g.Send(&create);
  ASSERT_TRUE(Until([&] { return g.m_Login.m_PlayerCount == 1; }));
  // The server hands out the id, so it is read from the list. The new role also becomes the
  // current one and the creation window closes.
  const DWORD id = g.m_Login.GetPlayerByIndex(0)->m_dwID;
  EXPECT_EQ(g.m_Login.m_CurPlayerID, id);
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.CreateRole().IsShow(), 0);
  CVLMCommon_Msg_CG_DeletePlayer remove;
  remove.Fill(id);
  g.Send(&remove);
  ASSERT_TRUE(Until([&] { return g.m_Login.m_PlayerCount == 0; }));
  EXPECT_EQ(g.m_Login.FindPlayer(id), nullptr);
  // Deleting an unknown role is refused and changes nothing.
  remove.Fill(4242);
  // A refusal leaves the role count at 0, so the box counter is the only sign here that the answer
  // has come.
  const DWORD before = g.m_GUI_Mgr.MsgBoxInfo().m_dwShown;
  g.Send(&remove);
  ASSERT_TRUE(Until([&] { return g.m_GUI_Mgr.MsgBoxInfo().m_dwShown > before; }));
  EXPECT_EQ(g.m_Login.m_PlayerCount, 0);
}

TEST_F(LoginSession, LossOnTheRoleScreenReturnsToTheLoginScene) {
  LogIn({{5, 50, u"甲"}});
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() != F_SELECTROLE; }));
  EXPECT_TRUE(AtLoginScene()) << g.GetState();
  // On the role screen a loss wipes both forms of the password, unlike a loss in the world, where
  // the digest is kept.
  EXPECT_TRUE(g.m_Login.m_PasswordMD5.empty());
  EXPECT_TRUE(g.m_Login.m_Password.empty());
  EXPECT_EQ(g.m_GUI_Mgr.m_LoginChain.Login().IsShow(), 1);
}

TEST_F(LoginSession, LossWhileConnectingOnlySetsTheFrontEnd) {
  // The refused attempt must end in F_LOGIN with no socket left behind.
  m_Server.RefuseNext(1);
  ASSERT_EQ(g.ChooseServer(1, 0), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_LOGIN; }));
  EXPECT_EQ(g.m_pSocket, nullptr);
}

TEST_F(LoginSession, LossInTheWorldAsksAndReconnectsWithTheLastRole) {
  LogIn({{5, 500, u"甲"}, {6, 600, u"乙"}, {7, 600, u"丙"}});
  EnterWorld();
  // Scripted before the drop, because the reconnection logs in by itself, without a RequestLogin
  // from the test.
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, {{5, 500, u"甲"}, {6, 600, u"乙"}, {7, 600, u"丙"}})});
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() == F_RECONNECT1; }));
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 31);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, L"和服务器的连接断开，是否尝试重新连接？");
  EXPECT_EQ(g.m_Login.m_PasswordMD5, "817DBB620833CA83C7E023DD08E9D302");  // kept for the reconnection
  g.OnReconnectAnswer(1);
  EXPECT_EQ(g.GetState(), F_RECONNECT2);
  // The old roles are cleared as soon as the player agrees, so the role picked later comes from
  // the new login's list.
  EXPECT_EQ(g.m_Login.m_PlayerCount, 0);
  ASSERT_TRUE(Until([&] { return g.m_Reconnect.m_dwStep == CVLMClient_Reconnect::S_ROLE_SENT; }));
  ASSERT_TRUE(m_Server.WaitFor(tzt::GameServer::T_SELECT));
  const std::vector<tzt::GameMessage> received = m_Server.Received();
  // The times are 500, 600 and 600 for roles 5, 6 and 7. Roles 6 and 7 tie, and the one later in
  // the list wins, so the selection carries id 7.
  EXPECT_EQ(tzt::GameServer::U32At(received.back(), 4), 7u);  // the later of equal times
  EXPECT_EQ(received.back().connection, 2);
  EXPECT_EQ(g.GetState(), F_RECONNECT3);
  EXPECT_EQ(m_Server.Connections(), 2);
}

TEST_F(LoginSession, NoToTheQuestionReturnsToTheLoginScene) {
  LogIn({{5, 50, u"甲"}});
  EnterWorld();
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() == F_RECONNECT1; }));
  g.OnReconnectAnswer(0);
  // No frame has run since the answer, so the exact state is known here; AtLoginScene would also
  // accept F_LOGIN.
  EXPECT_EQ(g.GetState(), F_WAITMAPLOADING);
  EXPECT_TRUE(AtLoginScene());
}

TEST_F(LoginSession, ARefusedReconnectionLoginEndsAtTheLoginScene) {
  LogIn({{5, 50, u"甲"}});
  EnterWorld();
  // The first login has already succeeded; this refusal meets only the one that the reconnection
  // sends.
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::LoginRet(10)});
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() == F_RECONNECT1; }));
  g.OnReconnectAnswer(1);
  ASSERT_TRUE(Until([&] { return g.m_Reconnect.m_dwStep == 0 && AtLoginScene(); }));
  EXPECT_EQ(g.m_Login.m_LoginTextID, 2110u);
  EXPECT_EQ(g.m_Reconnect.m_dwStep, 0u);
}

TEST_F(LoginSession, AFailedReconnectionAsksAgain) {
  LogIn({{5, 50, u"甲"}});
  EnterWorld();
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() == F_RECONNECT1; }));
  // The server's port taken by a socket that is bound but not listening: the attempt is
  // refused outright (a server that accepts and then closes may be seen as connected first).
  const int refusing = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(refusing, 0);
  // The port stays 0, so bind picks a free one and getsockname reads it back in network byte
  // order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(refusing, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(refusing, reinterpret_cast<sockaddr*>(&address), &size), 0);
  g.m_wReconnectPort = ntohs(address.sin_port);
  g.OnReconnectAnswer(1);
  // The result is kept instead of asserted at once, so the socket is closed even when the wait
  // fails. It must stay open until then to hold the port.
  const bool asked = Until([&] { return g.GetState() == F_RECONNECT1; });
  ::close(refusing);
  ASSERT_TRUE(asked);
  // The step still stands at the connecting stage while the question is shown again.
  EXPECT_EQ(g.m_Reconnect.m_dwStep, CVLMClient_Reconnect::S_CONNECTING);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 31);
}

TEST_F(LoginSession, ASessionClosedInTheWorldGoesStraightToTheLoginScene) {
  LogIn({{5, 50, u"甲"}});
  EnterWorld();
  m_Server.Send(tzt::GameServer::SessionClosed());
  // The notice must be handled before the connection drops, since this flag is what turns the loss
  // away from the reconnection question.
  ASSERT_TRUE(Until([&] { return g.m_Reconnect.m_bNoReconnect == 1; }));
  EXPECT_EQ(g.m_Login.m_LoginTextID, 2146u);
  m_Server.Drop();
  ASSERT_TRUE(Until([&] { return g.GetState() != F_GAME; }));
  EXPECT_TRUE(AtLoginScene()) << g.GetState();
  // The flag is used up by the loss, so it does not carry over to the next session.
  EXPECT_EQ(g.m_Reconnect.m_bNoReconnect, 0);
}

TEST_F(LoginSession, AServerTransferReconnectsToTheNewServerWithoutAsking) {
  LogIn({{5, 50, u"甲"}});
  EnterWorld();
  // The new server needs its own login answer, because the transfer logs in there without any call
  // from the test.
  m_Second.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, {{5, 50, u"甲"}})});
  g.m_GUI_Mgr.ReloadChain();  // the in-game windows, as the hero's data loads them
  CVLMClient_GUI_GetAwards* awards = g.m_GUI_Mgr.m_Chain.m_pGetAwards;
  ASSERT_NE(awards, nullptr);
  awards->Show(1);
  m_Server.Send(tzt::GameServer::ServerTransfer(2));
  // The wait sits inside Until so that frames keep running while the leave message is on its way.
  ASSERT_TRUE(Until([&] { return m_Server.WaitFor(tzt::GameServer::T_LEAVE, 1, 0); }));
  // The login's server is remembered and the award bar is hidden.
  ASSERT_TRUE(Until([&] { return g.m_Config.LoginServerID == 2; }));
  EXPECT_EQ(g.m_Reconnect.m_dwLoginGSID, 1u);
  EXPECT_EQ(awards->IsShow(), 0);
  // The old server closes once the leave has come (between two frames).
  m_Server.Drop();
  // OnReconnectAnswer is not called in this test: the client has to get from the drop to
  // F_RECONNECT3 by itself.
  ASSERT_TRUE(Until([&] { return g.GetState() == F_RECONNECT3; }));
  EXPECT_EQ(g.m_Config.LoginServerID, 2);
  EXPECT_EQ(g.m_wReconnectPort, m_Second.Port());
  ASSERT_TRUE(Until([&] { return m_Second.WaitFor(tzt::GameServer::T_SELECT, 1, 0); }));
  EXPECT_EQ(tzt::GameServer::U32At(m_Second.Received().back(), 4), 5u);
}

TEST_F(LoginSession, HostileAnswersAreDroppedWithNothingChanged) {
  Connect();
  m_Server.On(tzt::GameServer::T_LOGIN,
              {tzt::GameServer::AccountPlayers(77, {{5, 50, u"甲"}}, 3),  // count above its records
               tzt::GameServer::Message(484, {0, 1, 2})});                 // a creation cut short
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  // Dropped answers leave no change to wait for, so a fixed run of 50 frames, at least 100 ms,
  // gives them time to arrive.
  for (int i = 0; i < 50; ++i) g.ProcessFrame(0.01), std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(g.GetState(), F_CONNECTED);
  EXPECT_EQ(g.m_Login.m_PlayerCount, 0);
  EXPECT_TRUE(g.m_Login.m_Players.empty());
  EXPECT_EQ(g.m_Login.m_AccountID, 0u);
}

TEST_F(LoginSession, ASecondConnectClosesTheFirstSocket) {
  ASSERT_EQ(g.ChooseServer(1, 0), 1);
  // Called again before a frame has run, while the first attempt is still open.
  ASSERT_EQ(g.ChooseServer(1, 0), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_CONNECTED && m_Server.Connections() == 2; }));
  // Further frames would show a third connection if the client tried once more.
  for (int i = 0; i < 20; ++i) g.ProcessFrame(0.01);
  EXPECT_EQ(m_Server.Connections(), 2);  // the first attempt was closed, so the second was taken
}

TEST_F(LoginSession, ItemLockFromTheRoleListAndItsAnswers) {
  Connect();
  m_Server.On(tzt::GameServer::T_LOGIN, {tzt::GameServer::AccountPlayers(77, {{5, 50, u"甲"}}, -1, 4, 0, 30, 9)});
  ASSERT_EQ(g.RequestLogin(L"demo", L"1234"), 1);
  ASSERT_TRUE(Until([&] { return g.GetState() == F_SELECTROLE; }));
  EXPECT_EQ(g.m_PWD2.m_nLockState, CVLMClient_PWD2::L_LOCKED);
  // The 30 and the 9 at the end of the scripted role list arrive here as the two countdowns.
  EXPECT_EQ(g.m_PWD2.m_nCancelCountdown, 30);
  EXPECT_EQ(g.m_PWD2.m_dwLockoutCountdown, 9u);
  EXPECT_EQ(g.m_PWD2.CheckLock(), 0);
  m_Server.On(410, {tzt::GameServer::Message(436, {0})});
  ASSERT_EQ(g.m_PWD2.RequestUnlock(L"1234"), 1);
  // The request only starts the unlocking. The state is read once the busy mark is gone, and
  // CheckLock then turns from 0 to 1.
  ASSERT_TRUE(Until([&] { return g.m_PWD2.m_bBusy == 0; }));
  EXPECT_EQ(g.m_PWD2.m_nLockState, CVLMClient_PWD2::L_UNLOCKED);
  EXPECT_EQ(g.m_PWD2.CheckLock(), 1);
}

TEST_F(LoginSession, DownloadsThroughTheGameObject) {
  tzt::HttpServer http;
  ASSERT_TRUE(http.Start());
  http.SetFile("/face.png", "FACE");
  // Without the web switch a download needs the game connection (its address stands in for
  // the web host's on port 8888): without one the request fails and the worker goes on.
  if (g.m_Config.GetFlag(28) == 0) {
    // The query makes this address differ from the one requested below, so the failure recorded
    // here cannot be found under that one.
    const std::string early = http.BaseUrl("/face.png") + "?early";
    g.RequestDownload(early, L"avatar/early.png");
    ASSERT_TRUE(Until([&] { return g.IsDownloadFailed(early) == 1; }));
  }
  Connect();
  const std::string url = http.BaseUrl("/face.png");
  // 0 means the file is not there yet; the outcome is polled through IsDownloadDone and
  // IsDownloadFailed.
  EXPECT_EQ(g.RequestDownload(url, L"avatar/face.png"), 0);
  ASSERT_TRUE(Until([&] { return g.IsDownloadDone(url) == 1; }));
  EXPECT_EQ(vlt::ReadText(m_Engine->m_Folder / "avatar/face.png"), "FACE");
  g.EraseDownload(url);
  const std::string missing = http.BaseUrl("/none.png");
  g.RequestDownload(missing, L"avatar/none.png");
  ASSERT_TRUE(Until([&] { return g.IsDownloadFailed(missing) == 1; }));
  // A failure is remembered only for a time: after 61 steps of 1.0 the mark is gone and the same
  // address can be requested again.
  for (int i = 0; i < 61; ++i) g.ProcessDownloads(1.0);
  EXPECT_EQ(g.IsDownloadFailed(missing), 0);
  EXPECT_EQ(g.RequestDownload(missing, L"avatar/none.png"), 0);
}

}  // namespace
