// The one request shape every feature uses: the item lock and the cross-server
// restriction asked in their order, the message built and sent only when both pass.
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "TableGen_Base.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Table_GSDataMgr.h"

using namespace actor_player_test;

namespace {

// The item lock's surroundings: counts the prompts it opens.
class LockHost : public CVLMClient_PWD2_Host {
public:
  void ShowText(DWORD, const std::wstring&) override {}
  std::wstring QueryText(DWORD) override { return std::wstring(); }
  void Send(CRXNetwork_Parser_Msg*) override {}
  int GetState() override { return 6; }
  DWORD GetHeroID() override { return 77; }
  void RefreshBag() override {}
  void CancelDrag() override {}
  void OpenPrompt() override { ++m_nPrompts; }
  bool IsShown(E_DIALOG) override { return false; }
  void CloseDialog(E_DIALOG) override {}
  void ResetInputs(E_DIALOG) override {}
  void ShowCancelPending(bool) override {}
  std::wstring FormatTimeLeft(DWORD, int) override { return std::wstring(); }
  int m_nPrompts = 0;
};

// A game server of its own whose data row is restricted (a cross-server server).
constexpr int kServer = 977;
// Query and the data row use this id, while the login side knows the server as 977. SetUp joins
// the two by setting GS of m_Servers[977] to 9977.
constexpr DWORD kRestrictedGS = 9977;

// The tests work on process-wide state (lock, login servers, text table), so SetUp saves or
// replaces it and TearDown puts it back. A test added here should change that state only through
// members that TearDown resets.
class Request : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pOldLockHost = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = &m_Lock;
    // Starts each test with the lock open. A first argument of 1 locks it, as the cases below do.
    g_Global.m_PWD2.SetFromLogin(0, 0, 0);
    // The text a refusing server shows. The "cross-server" notice expected in the cases comes from
    // this row.
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, {{L"21601", L"cross-server", L"1"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    // The restricted row joins the shared table once per process (the table keeps its rows).
    if (CVLMCommon::m_Table_GSDataMgr.Query(kRestrictedGS) == nullptr) {
      std::vector<std::wstring> row = tzt::GSDataRow(kRestrictedGS);
      // Column 5 carries the restriction. It must be set before the row is added to the table text
      // and loaded by Init.
      row[5] = L"1";
      tzt::TableText t = tzt::TableText::WithColumns(row.size());
      t.Row(row);
      ASSERT_TRUE(tzt::WriteTable("table/common/GSData.txt", t));
      ASSERT_TRUE(CVLMCommon::m_Table_GSDataMgr.Init());
    }
    m_OldServerID = g_Global.m_Login.m_fnLoginServerID;
    g_Global.m_Login.m_Servers[kServer].GS = static_cast<int>(kRestrictedGS);
    m_pNotice.reset(new TestNotice);
  }
  // The host pointer must go back before the fixture dies, because m_Lock is a member and g_Global
  // would otherwise keep a dangling pointer.
  void TearDown() override {
    m_pNotice.reset();
    g_Global.m_Login.m_fnLoginServerID = m_OldServerID;
    g_Global.m_Login.m_Servers.erase(kServer);
    g_Global.m_PWD2.SetFromLogin(0, 0, 0);
    g_Global.m_PWD2.m_pHost = m_pOldLockHost;
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Selects the current server: 977 leads to the restricted row 9977, while -1 has no entry set up
  // by this fixture. The lambda holds bOn by value because it is called after this method returns.
  void Restricted(bool bOn) {
    g_Global.m_Login.m_fnLoginServerID = [bOn] { return bOn ? kServer : -1; };
  }
  LockHost m_Lock;
  CVLMClient_PWD2_Host* m_pOldLockHost = nullptr;
  std::function<int()> m_OldServerID;
  std::unique_ptr<TestNotice> m_pNotice;
};

TEST_F(Request, GuardsRunInTheirOrderAndOnlyAPassingRequestSends) {
  struct Case {
    const char* name;
    unsigned guards;
    bool locked;
    bool restricted;
    bool sent;
    int prompts;
    std::vector<std::wstring> notices;
  };
  using namespace vlm_request;
  // Only the guards named in the mask count: with R_NONE a locked, restricted player still sends.
  // A refusing lock shows as one prompt, a refusing server as a notice or, with R_SERVER_SILENT,
  // as nothing but the false result.
  const std::vector<Case> cases = {
      {"no guards, locked and restricted", R_NONE, true, true, true, 0, {}},
      {"lock open", R_ITEM_LOCK, false, true, true, 0, {}},
      {"lock on: the prompt opens", R_ITEM_LOCK, true, false, false, 1, {}},
      {"server allows", R_SERVER, true, false, true, 0, {}},
      {"server refuses with its text", R_SERVER, false, true, false, 0, {L"cross-server"}},
      {"server refuses silently", R_SERVER_SILENT, false, true, false, 0, {}},
      // The lock refuses first: the server is not asked, so its text does not show.
      {"both refuse: the lock first", R_ITEM_LOCK | R_SERVER, true, true, false, 1, {}},
      {"both pass", R_ITEM_LOCK | R_SERVER, false, false, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The records add up across calls, so each case clears all three before it sends.
    Sent().clear();
    m_pNotice->Clear();
    m_Lock.m_nPrompts = 0;
    g_Global.m_PWD2.SetFromLogin(c.locked ? 1 : 0, 0, 0);
    Restricted(c.restricted);
    EXPECT_EQ(Send<CVLMCommon_Msg_C2G_QueryItemLink>(c.guards, DWORD{0x01020304}), c.sent);
    const std::vector<std::string> sent = SentOfType(CVLMCommon_Msg_C2G_QueryItemLink().m_wType);
    // Must be an ASSERT, since the next check indexes sent[0].
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    // Offset 4 is the first field after the two-byte type and two-byte length. Four different byte
    // values reveal a shifted or shortened field.
    if (c.sent) { EXPECT_EQ(At<DWORD>(sent[0], 4), 0x01020304u); }
    // Equal totals mean that no message of another type went out.
    EXPECT_EQ(Sent().size(), sent.size());
    EXPECT_EQ(m_Lock.m_nPrompts, c.prompts);
    EXPECT_EQ(m_pNotice->Texts(), c.notices);
  }
}

// The same callback runs against a locked and then an open lock, so the shared counter tells a
// skipped build (0) from a single one (1).
TEST_F(Request, AMessageBuiltInStepsIsBuiltOnlyAfterTheGuardsPassed) {
  int built = 0;
  auto build = [&built](CVLMCommon_Msg_C2G_QueryItemLink& msg) {
    ++built;
    msg.Fill(7);
  };
  g_Global.m_PWD2.SetFromLogin(1, 0, 0);
  Restricted(false);
  EXPECT_FALSE(vlm_request::SendWith<CVLMCommon_Msg_C2G_QueryItemLink>(vlm_request::R_ITEM_LOCK, build));
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(Sent().empty());
  g_Global.m_PWD2.SetFromLogin(0, 0, 0);
  EXPECT_TRUE(vlm_request::SendWith<CVLMCommon_Msg_C2G_QueryItemLink>(vlm_request::R_ITEM_LOCK, build));
  EXPECT_EQ(built, 1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(At<DWORD>(Sent()[0], 4), 7u);
}

// With networking off the send path drops the message; the request still counts as made,
// so its local after-effects happen.
TEST_F(Request, WithoutNetworkingTheRequestIsMadeAndDropped) {
  Restricted(false);
  ASSERT_EQ(g_Global.m_pSocket, nullptr);
  EXPECT_TRUE(vlm_request::Send<CVLMCommon_Msg_C2G_QueryItemLink>(vlm_request::R_ITEM_LOCK | vlm_request::R_SERVER,
                                                                   DWORD{1}));
  // Sent() lists the message even without a socket, so it shows what reached the send path, not
  // what left the client.
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
