// NPC talk menus and the menus of NPC menu type 18.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableGen_Task.h"
#include "VLMCommon_Table_NPCMenu_NMT_18Mgr.h"
#include "VLMCommon_Table_NPCTalkMenuMgr.h"
#include "test_table_skill_support.h"

namespace {

// Each row of the talk table is an NPC type, a menu label and the answer to it. The talk tests
// load such rows into the library's global manager through LoadTalk, which also sets the server
// flag and keeps the console output for the message checks. The menus of type 18 use a local
// manager instead, whose groups hold pointers into its own list of entries. Pointers and
// references taken from either manager are therefore good only until its next load.
typedef std::vector<std::vector<std::wstring>> Rows;

class NPCMenuTest : public TableFolderTest {
protected:
  void SetUp() override {
    TableFolderTest::SetUp();
    // The talk manager is global and outlives the test, so the base class is given a function that
    // empties it.
    m_fnQuit = [] { CVLMCommon::m_NPCTalkMenuMgr.Quit(); };
  }
  bool LoadTalk(const Rows& rows, bool bGS) {
    // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(tzt::WriteTable(Common("NPCTalkMenu.txt"), tzt::NPCTalkMenuTable(rows)));
    CVLMCommon::m_NPCTalkMenuMgr.Quit();
    // The flag has to be set before Init: with it on, the same rows load without their talks.
    CVLMCommon::ms_IsGS = bGS;
    bool ok = false;
    // The result is handed back and not asserted here, since some tests want the load to fail.
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_NPCTalkMenuMgr.Init(); });
    return ok;
  }
  std::wstring m_wstrOut;
};

TEST_F(NPCMenuTest, TalkMenusGatherTheLinesOfEachType) {
  const Rows rows = {{L"5", L"你好", L"欢迎"}, {L"6", L"任务", L"去吧"}, {L"5", L"再见", L"慢走"}};
  ASSERT_TRUE(LoadTalk(rows, false)) << m_wstrOut;
  const CVLMCommon_Table_NPCTalkMenu* five = CVLMCommon::m_NPCTalkMenuMgr.Query(5);
  ASSERT_NE(nullptr, five);
  EXPECT_EQ(5u, five->m_dwNPCTypeID);
  // Rows of one type are merged even when another type stands between them. Menus and talks stay
  // parallel, so index 1 of both comes from the third row.
  EXPECT_EQ((std::vector<std::wstring>{L"你好", L"再见"}), five->m_vecMenus);
  EXPECT_EQ((std::vector<std::wstring>{L"欢迎", L"慢走"}), five->m_vecTalks);
  ASSERT_NE(nullptr, CVLMCommon::m_NPCTalkMenuMgr.Query(6));
  EXPECT_EQ(1u, CVLMCommon::m_NPCTalkMenuMgr.Query(6)->m_vecMenus.size());
  EXPECT_EQ(nullptr, CVLMCommon::m_NPCTalkMenuMgr.Query(7));
  EXPECT_TRUE(CVLMCommon::m_NPCTalkMenuMgr.CheckTable());

  ASSERT_TRUE(LoadTalk(rows, true));
  // The pointer is fetched again because LoadTalk emptied and refilled the manager.
  five = CVLMCommon::m_NPCTalkMenuMgr.Query(5);
  ASSERT_NE(nullptr, five);
  EXPECT_EQ(2u, five->m_vecMenus.size());
  EXPECT_TRUE(five->m_vecTalks.empty());
}

TEST_F(NPCMenuTest, LabelsAreBoundedInUtf16Units) {
  struct Case {
    const char* name;
    std::wstring label;
    bool ok;
    std::wstring message;
  };
  std::wstring wide16;
  // This character lies outside the basic plane and takes two UTF-16 units. Where wchar_t has 32
  // bits, the string's own size is 16, so a check by size() would count the last case as 17 and
  // let it pass.
  for (int i = 0; i < 16; ++i) wide16 += L'\U00020000';  // 32 units
  const Case cases[] = {
      {"32 units", std::wstring(32, L'菜'), true, L""},
      {"33 units", std::wstring(33, L'a'), false, L"NPCTypeID=[9] 说话菜单[" + std::wstring(33, L'a') + L"] 长度[33] 必须 <= [32]"},
      {"16 pairs", wide16, true, L""},
      {"16 pairs and one", wide16 + L"x", false, L"长度[33] 必须 <= [32]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ok, LoadTalk({{L"8", L"好", L"嗯"}, {L"9", c.label, L"回答"}}, false));
    EXPECT_NE(std::wstring::npos, m_wstrOut.find(c.message)) << m_wstrOut;
    const CVLMCommon_Table_NPCTalkMenu* nine = CVLMCommon::m_NPCTalkMenuMgr.Query(9);
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(c.label, nine->m_vecMenus.back());  // a label too long stays appended
    // The label is appended before its length is checked and the talk after it, so a refused row
    // leaves one menu without a talk.
    EXPECT_EQ(c.ok ? 1u : 0u, nine->m_vecTalks.size());
  }
}

TEST_F(NPCMenuTest, PortalMenuGroups) {
  ASSERT_TRUE(tzt::WriteTable(Common("NPCMenu_NMT_18.txt"),
                              tzt::NMT18Table({tzt::NMT18Row(1, 10), tzt::NMT18Row(0, 0),
                                               tzt::NMT18Row(1, 65540), tzt::NMT18Row(2, 20)})));
  CVLMCommon_Table_NPCMenu_NMT_18Mgr mgr;
  ASSERT_TRUE(mgr.Init());
  ASSERT_EQ(4u, mgr.Size());
  const CVLMCommon_Table_NPCMenu_NMT_18& third = mgr.GetIndexData(2);
  EXPECT_EQ(2u, third.m_dwIndex);
  EXPECT_EQ(1u, third.m_dwGroupID);
  EXPECT_EQ(65540u, third.m_dwMapID);
  EXPECT_EQ(65540.5f, third.m_fValue1);
  EXPECT_EQ(2.25f, third.m_fValue2);
  // 65541 - 65536 = 5.
  EXPECT_EQ(5, third.m_wValue1);  // 65541, low 16 bits
  EXPECT_EQ(65544u, third.m_dwValue4);
  EXPECT_EQ(0u, mgr.GetIndexData(4).m_dwMapID);  // past the entries

  const CVLMCommon_Table_NPCMenu_NMT_18Mgr::GROUP& one = mgr.GetGroupDatas(1);
  ASSERT_EQ(2u, one.size());
  EXPECT_EQ(10u, one[0]->m_dwMapID);
  // The group holds the address of the entry itself and not a copy.
  EXPECT_EQ(&third, one[1]);
  EXPECT_TRUE(mgr.HaveGroup(0));  // group 0 is stored like any other
  EXPECT_FALSE(mgr.HaveGroup(7));
  EXPECT_TRUE(mgr.GetGroupDatas(7).empty());
  // Asking for the unknown group 7 has created it as an empty one. HaveGroup therefore has to be
  // called before GetGroupDatas to learn whether the table had the group.
  EXPECT_TRUE(mgr.HaveGroup(7));

  // A second load replaces the entries, and the groups point at the new ones.
  ASSERT_TRUE(tzt::WriteTable(Common("NPCMenu_NMT_18.txt"), tzt::NMT18Table({tzt::NMT18Row(3, 30)})));
  // From here on, third and one refer to the earlier load and must not be read.
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(1u, mgr.Size());
  EXPECT_FALSE(mgr.HaveGroup(1));
  ASSERT_EQ(1u, mgr.GetGroupDatas(3).size());
  EXPECT_EQ(&mgr.GetIndexData(0), mgr.GetGroupDatas(3)[0]);
}

TEST_F(NPCMenuTest, ReadFailures) {
  CVLMCommon_Table_NPCMenu_NMT_18Mgr mgr;
  // Both start as true, so a false afterwards can only come from Init.
  bool nmt = true, talk = true;
  const std::wstring out = ConsoleOf([&] {
    nmt = mgr.Init();
    talk = CVLMCommon::m_NPCTalkMenuMgr.Init();
  });
  EXPECT_FALSE(nmt);
  EXPECT_FALSE(talk);
  EXPECT_NE(std::wstring::npos, out.find(L"NPCMenu_NMT_18.txt]表读取出错"));
  EXPECT_NE(std::wstring::npos, out.find(L"函数[CVLMCommon_Table_NPCTalkMenuMgr::Init]"));
}

}  // namespace
