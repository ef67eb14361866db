// The login plug's messages read through their structures, whole and cut short, straight
// into the plug of an offline game object; the role screen's return and the role-creation
// scene; the game object's trace files and the downloads' write callback.
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_G2C.h"

namespace {

// A message of the given bytes, its header's length set to their number.
class RawMsg {
public:
  RawMsg(WORD wType, const std::vector<BYTE>& body) : m_Bytes(4 + body.size()) {
    const WORD length = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &wType, 2);
    std::memcpy(&m_Bytes[2], &length, 2);
    if (!body.empty()) std::memcpy(&m_Bytes[4], body.data(), body.size());
  }
  // The first bytes of a structure, with the length cut to them.
  template <class T>
  static RawMsg Cut(const T& msg, WORD wLength) {
    std::vector<BYTE> body(reinterpret_cast<const BYTE*>(&msg) + 4, reinterpret_cast<const BYTE*>(&msg) + wLength);
    return RawMsg(msg.m_wType, body);
  }
  CRXNetwork_Parser_Msg* Get() { return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data()); }

private:
  std::vector<BYTE> m_Bytes;
};

std::vector<BYTE> U32(DWORD v) {
  std::vector<BYTE> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlugLogin : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    // A notice of the test's own in place of the modal chain's: its lines are never laid
    // out, so that a case may drop them.
    m_pOldNotice = g.m_GUI_Mgr.m_ModalChain.m_pRolling;
    g.m_GUI_Mgr.m_ModalChain.m_pRolling = &m_Notice;
    AddRoles();
  }
  // Roles 11 (current, "Old") and 12 ("Other"), both marked for a rename.
  void AddRoles() {
    g.m_Login.ClearPlayers();
    for (DWORD id : {11u, 12u}) {
      CPlayer2Client role;
      role.m_dwID = id;
      role.m_byRename = 1;
      std::memset(role.m_wszName, 0, sizeof role.m_wszName);  // the constructor leaves the tail
      const wchar_t* name = id == 11 ? L"Old" : L"Other";
      for (DWORD i = 0; name[i] != 0; ++i) role.m_wszName[i] = name[i];
      g.m_Login.AddPlayer(role);
    }
    g.m_Login.m_CurPlayerID = 11;
    m_Notice.m_Lines.clear();
  }
  void TearDown() override {
    if (g.m_GUI_Mgr.m_ModalChain.m_pRolling == &m_Notice) g.m_GUI_Mgr.m_ModalChain.m_pRolling = m_pOldNotice;
    m_Engine.reset();
  }
  // The rolling notice's texts, oldest first.
  std::vector<std::wstring> Notices() const {
    std::vector<std::wstring> texts;
    for (const CVLMClient_GUI_Rolling::Line& line : m_Notice.m_Lines) texts.push_back(line.strText);
    return texts;
  }
  CVLMCommon_Plug::PROCESS_MSG_RESULT Offer(CRXNetwork_Parser_Msg* pMsg) { return g.m_PlugLogin.ProcessMsg(pMsg); }
  // A rolling notice as the game object writes it.
  std::wstring Rolling(DWORD dwTextID) {
    const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
    return row != nullptr ? row->m_wstrText : std::wstring();
  }
  // A box text as the game object shows it.
  std::wstring Boxed(DWORD dwTextID) {
    const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
    return row != nullptr ? row->m_wstrText : std::to_wstring(dwTextID);
  }
  std::wstring Name(DWORD id) {
    const CPlayer2Client* role = g.m_Login.FindPlayer(id);
    std::wstring name;
    for (DWORD i = 0; role != nullptr && i < CPlayer2Client::msc_dwNameMax && role->m_wszName[i] != 0; ++i)
      name.push_back(role->m_wszName[i]);
    return name;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
  CVLMClient_GUI_Rolling m_Notice;
  CVLMClient_GUI_Rolling* m_pOldNotice = nullptr;
};

TEST_F(PlugLogin, DeletionAnswerWholeAndCut) {
  struct Case {
    const char* name;
    DWORD id;
    BYTE result;
    WORD length;
    size_t count;
    DWORD text;  // 0: no box
  } cases[] = {
      {"deleted", 12, 0, 9, 1, 2113},
      {"refused", 12, 1, 9, 2, 2114},
      {"other result", 12, 7, 9, 2, 0},
      {"unknown role", 99, 0, 9, 2, 2113},
      {"cut before the result", 12, 0, 8, 2, 0},
      {"header only", 12, 0, 4, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddRoles();
    g.m_GUI_Mgr.MsgBoxInfo().m_strText.clear();
    g.m_GUI_Mgr.MsgBoxInfo().Show(1);
    CVLMCommon_Msg_GC_DeletePlayer msg;
    msg.Fill(c.id, c.result);
    RawMsg raw = RawMsg::Cut(msg, c.length);
    EXPECT_EQ(Offer(raw.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    EXPECT_EQ(g.m_Login.m_Players.size(), c.count);
    EXPECT_EQ(g.m_Login.m_PlayerCount, c.count);
    if (c.text != 0) {
      EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_strText, Boxed(c.text));
    } else {
      EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().IsShow(), 0);
      EXPECT_TRUE(g.m_GUI_Mgr.MsgBoxInfo().m_strText.empty());
    }
  }
}

TEST_F(PlugLogin, CashBalanceRisesStaysAndIsCut) {
  g.SetState(F_GAME);
  g.m_dwCashBalance = 100;
  CVLMCommon_Msg_G2C_CashBalance msg;
  msg.Fill(150);
  EXPECT_EQ(Offer(&msg), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(g.m_dwCashBalance, 150u);
  ASSERT_EQ(Notices().size(), 1u);
  // The rise, as money of the cash currency, fills the text.
  EXPECT_EQ(Notices()[0], CVLMClient_TextFormat::Fill(Rolling(1545), CVLMClient_Hero::FormatMoney(3, 50)));
  EXPECT_NE(Notices()[0].find(L"50"), std::wstring::npos);
  EXPECT_EQ(Notices()[0].find(L"%s"), std::wstring::npos);

  msg.Fill(150);  // equal
  Offer(&msg);
  msg.Fill(20);  // drops
  Offer(&msg);
  EXPECT_EQ(g.m_dwCashBalance, 20u);
  EXPECT_EQ(Notices().size(), 1u);

  for (WORD length : {4, 6}) {  // no whole balance: nothing is stored
    msg.Fill(500);
    RawMsg raw = RawMsg::Cut(msg, length);
    Offer(raw.Get());
    EXPECT_EQ(g.m_dwCashBalance, 20u) << length;
  }
  EXPECT_EQ(Notices().size(), 1u);

  g.SetState(F_SELECTROLE);  // a rise outside the world is only stored
  msg.Fill(900);
  Offer(&msg);
  EXPECT_EQ(g.m_dwCashBalance, 900u);
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(PlugLogin, SoulSlotIDsCountOnlySetBits) {
  CPlayer2Client* role = g.m_Login.FindPlayer(11);
  ASSERT_NE(role, nullptr);
  for (auto& soul : role->m_YuanShen)
    for (auto& item : soul.m_Items) item.m_dwTypeID = 7;
  CVLMCommon_Msg_G2C_SoulSlotIDs msg;
  msg.Fill(100, 0x5, 0, 0x1);

  CPlayer2Client before = *role;
  RawMsg cut = RawMsg::Cut(msg, 12);  // the third mask missing: nothing changes
  Offer(cut.Get());
  EXPECT_EQ(std::memcmp(&before, role, sizeof before), 0);

  EXPECT_EQ(Offer(&msg), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(DWORD(role->m_YuanShen[0].m_Items[0].m_dwID), 100u);
  EXPECT_EQ(DWORD(role->m_YuanShen[0].m_Items[2].m_dwID), 101u);
  EXPECT_EQ(DWORD(role->m_YuanShen[2].m_Items[0].m_dwID), 102u);
  EXPECT_EQ(DWORD(role->m_YuanShen[0].m_Items[0].m_dwTypeID), 7u);  // a set slot keeps its type
  EXPECT_EQ(DWORD(role->m_YuanShen[0].m_Items[1].m_dwTypeID), 0u);  // a clear slot loses it
  EXPECT_EQ(DWORD(role->m_YuanShen[1].m_Items[14].m_dwTypeID), 0u);
  // The other role is never touched.
  EXPECT_EQ(DWORD(g.m_Login.FindPlayer(12)->m_YuanShen[0].m_Items[1].m_dwID), 0u);
}

TEST_F(PlugLogin, NpcFuncResultTexts) {
  struct Case {
    BYTE result;
    WORD length;
    DWORD text;
  } cases[] = {{1, 5, 2151}, {2, 5, 2155}, {0, 5, 2150}, {9, 5, 2150}, {1, 4, 2150}};
  for (const Case& c : cases) {
    m_Notice.m_Lines.clear();
    CVLMCommon_Msg_G2C_NpcFuncResult265 msg;
    msg.Fill(c.result);
    RawMsg raw = RawMsg::Cut(msg, c.length);
    EXPECT_EQ(Offer(raw.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], Rolling(c.text)) << int(c.result) << " " << c.length;
  }
}

TEST_F(PlugLogin, RenameByState) {
  CVLMCommon_Msg_G2C_PlayerRenamed msg;
  msg.Fill_P(11, L"NewOne");
  EXPECT_EQ(msg.m_wLength, 8 + 2 * 7);

  g.SetState(F_WAITMAPLOADING);  // loading: nothing
  EXPECT_EQ(Offer(&msg), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(Name(11), L"Old");
  EXPECT_TRUE(Notices().empty());

  g.SetState(F_SELECTROLE);
  Offer(&msg);
  EXPECT_EQ(Name(11), L"NewOne");
  EXPECT_EQ(g.m_Login.FindPlayer(11)->m_byRename, 0);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0], Rolling(2149));

  msg.Fill_P(99, L"Nobody");  // an unknown role: the notice, no record changes
  Offer(&msg);
  EXPECT_EQ(Name(11), L"NewOne");
  EXPECT_EQ(Name(12), L"Other");

  // The world: only the hero's record is renamed, with the hero.
  g.SetState(F_GAME);
  ASSERT_NE(g.m_pHero, nullptr);
  g.m_pHero->m_dwID = 11;
  m_Notice.m_Lines.clear();
  msg.Fill_P(11, L"Hero");
  Offer(&msg);
  EXPECT_EQ(Name(11), L"Hero");
  EXPECT_EQ(g.m_pHero->m_strName, L"Hero");
  EXPECT_EQ(Notices().size(), 1u);
  msg.Fill_P(12, L"Else");
  Offer(&msg);
  EXPECT_EQ(Name(12), L"Other");
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(PlugLogin, RenameCutOrUnterminated) {
  g.SetState(F_SELECTROLE);
  CVLMCommon_Msg_G2C_PlayerRenamed msg;
  msg.Fill_P(11, L"Abc");
  for (WORD length : {4, 8, 9}) {  // no whole unit of a name
    RawMsg raw = RawMsg::Cut(msg, length);
    Offer(raw.Get());
    EXPECT_EQ(Name(11), L"Old") << length;
  }
  RawMsg one = RawMsg::Cut(msg, 11);  // one unit and half of the next
  Offer(one.Get());
  EXPECT_EQ(Name(11), L"A");
  // A full room without a terminator: its seven units and no more.
  std::vector<BYTE> body = U32(12);
  for (int i = 0; i < 7; ++i) body.insert(body.end(), {BYTE('a' + i), 0});
  RawMsg full(392, body);
  Offer(full.Get());
  EXPECT_EQ(Name(12), L"abcdefg");
}

TEST_F(PlugLogin, SessionClosedAndReturnToRoles) {
  CVLMCommon_Msg_G2C_SessionClosed closed;
  EXPECT_EQ(closed.m_wLength, 8);
  EXPECT_EQ(Offer(&closed), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(g.m_Login.m_LoginTextID, 2146u);
  EXPECT_EQ(g.m_Reconnect.m_bNoReconnect, 1);
  EXPECT_EQ(g.m_GUI_Mgr.MsgBoxInfo().m_nType, 3);

  // Back to the role screen: the hero's record takes the play time.
  g.SetState(F_GAME);
  ASSERT_NE(g.m_pHero, nullptr);
  g.m_pHero->m_dwID = 12;
  const DWORD before = static_cast<DWORD>(time(nullptr));
  CVLMCommon_Msg_GC_ReturnToRoles back;
  EXPECT_EQ(Offer(&back), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  EXPECT_EQ(g.GetState() == F_SELECTROLE || g.GetState() == F_WAITMAPLOADING, true);
  EXPECT_GE(DWORD(g.m_Login.FindPlayer(12)->m_dwLastTime), before);
  EXPECT_EQ(DWORD(g.m_Login.FindPlayer(11)->m_dwLastTime), 0u);
}

TEST_F(PlugLogin, OtherTypesAreNotTaken) {
  RawMsg raw(201, {});
  EXPECT_EQ(Offer(raw.Get()), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
  EXPECT_EQ(Offer(nullptr), CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

// ---- the role-creation scene over a recording model set ----

class RecordingModels : public CVLMClient_Login::CCreateModels {
public:
  void Request(int nKey, const CVLMClient_Table_PlayerBaseMgr::CPlayerBase&) override { m_Requested.push_back(nKey); }
  CVLMClient_Modal* Find(int nKey) override {
    return nKey % 2 == 0 ? reinterpret_cast<CVLMClient_Modal*>(&m_Tokens[nKey % 8]) : nullptr;
  }
  void Prepare(CVLMClient_Modal*, const float (&pos)[3], float fDir, int nState) override {
    ++m_nPrepared;
    EXPECT_FLOAT_EQ(pos[0], 71.5f);
    EXPECT_FLOAT_EQ(pos[1], 41.6f);
    EXPECT_FLOAT_EQ(pos[2], 49.8f);
    EXPECT_EQ(fDir, 0.0f);
    EXPECT_EQ(nState, 19);
  }
  bool HasMainModel(CVLMClient_Modal*) override { return true; }
  bool IsMainModelLoaded(CVLMClient_Modal*) override { return m_bMainLoaded; }
  bool ArePartsLoaded(CVLMClient_Modal*) override { return m_bPartsLoaded; }

  char m_Tokens[8] = {};
  std::vector<int> m_Requested;
  int m_nPrepared = 0;
  bool m_bMainLoaded = true;
  bool m_bPartsLoaded = true;
};

TEST_F(PlugLogin, CreateSceneLayoutOnceAndModelsPerRow) {
  CVLMClient_Login& login = g.m_Login;
  login.m_pCreateModels = nullptr;
  login.BuildCreateScene();
  ASSERT_EQ(login.m_CreatePos.size(), 8u);
  ASSERT_EQ(login.m_CreateDir.size(), 8u);
  ASSERT_EQ(login.m_CreateCamera.size(), 8u);
  EXPECT_FLOAT_EQ(login.m_CreatePos[0][0], 100.8f);
  EXPECT_FLOAT_EQ(login.m_CreatePos[7][2], 187.8f);
  EXPECT_EQ(login.m_CreateDir[2], 190);
  EXPECT_NEAR(login.m_CreateCamera[5].fAngle1, -390.5f * 0.017453292f, 1e-5);
  EXPECT_FLOAT_EQ(login.m_CreateCamera[1].fAngle2, 0.5f * 0.017453292f);
  const size_t rows = g.m_TablePlayerBaseMgr.Rows().size();
  EXPECT_EQ(login.m_CreateBases.size(), rows);
  EXPECT_TRUE(login.m_CreateModels.empty());
  EXPECT_TRUE(login.IsCreateSceneLoaded());

  RecordingModels models;
  login.m_pCreateModels = &models;
  login.BuildCreateScene();
  EXPECT_EQ(login.m_CreatePos.size(), 8u);  // filled once
  EXPECT_EQ(models.m_Requested.size(), rows);
  EXPECT_EQ(login.m_CreateModels.size(), (rows + 1) / 2);
  EXPECT_EQ(models.m_nPrepared, int((rows + 1) / 2));
  EXPECT_EQ(login.m_CreateBases.size(), rows);
  EXPECT_TRUE(login.IsCreateSceneLoaded());
  models.m_bPartsLoaded = false;
  EXPECT_EQ(login.IsCreateSceneLoaded(), rows == 0);
  login.m_pCreateModels = nullptr;
}

// ---- trace files and the downloads' write callback ----

TEST_F(PlugLogin, TraceFilesAppend) {
  std::remove("client.log");
  std::remove("XL.txt");
  CVLMClient_Global::WriteClientLog("LoadMap 1");
  CVLMClient_Global::WriteClientLog("LoadMap 2");
  CVLMClient_Global::WriteProfileLog("a=1;");
  CVLMClient_Global::WriteProfileLog(std::string("b\0c", 3));
  EXPECT_EQ(ReadAll("client.log"), " LoadMap 1\n LoadMap 2\n");
  EXPECT_EQ(ReadAll("XL.txt"), std::string("a=1;b\0c", 7));
}

TEST_F(PlugLogin, DownloadWriteTakesAllOrAborts) {
  FILE* file = std::fopen("dl.bin", "wb");
  ASSERT_NE(file, nullptr);
  char data[12] = "hello world";
  EXPECT_EQ(CVLMClient_Global::DownloadWrite(data, 1, 11, file), 11u);
  EXPECT_EQ(CVLMClient_Global::DownloadWrite(data, 4, 2, file), 8u);
  std::fclose(file);
  EXPECT_EQ(ReadAll("dl.bin"), std::string("hello worldhello wo"));
  // A stream that takes nothing: the box and 0, which aborts the transfer.
  FILE* readOnly = std::fopen("dl.bin", "rb");
  ASSERT_NE(readOnly, nullptr);
  const size_t boxes = m_Engine->BoxCount();
  EXPECT_EQ(CVLMClient_Global::DownloadWrite(data, 1, 5, readOnly), 0u);
  std::fclose(readOnly);
  const std::vector<std::wstring> after = m_Engine->Boxes();
  ASSERT_EQ(after.size(), boxes + 1);
  EXPECT_EQ(after.back(), L"错误！|写入文件失败，是否磁盘空间不够！");
}

}  // namespace
