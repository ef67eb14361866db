#pragma once
// The player and hero tests' fixture: a scratch working folder with the client tables the
// players read (player actions, rider poses, NPC actions, NPC base rows, player base rows),
// a recording 3-D object in place of every actor model, the kernel boxes and the messages
// sent, and the game object's fields the actors use, restored after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "TableSupport.h"
#include "TestSupport.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "RXKernel_Memory.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "tzp_msgbox.h"
#include "tzp_text.h"

namespace actor_player_test {

// A model that loads nothing and remembers what was asked of it.
class RecObj : public CVLMClient_Core_3DObj {
public:
  int Create(const wchar_t* pszMesh, const wchar_t* pszAnim, int) override {
    m_strMesh = pszMesh != nullptr ? pszMesh : L"";
    m_strAnim = pszAnim != nullptr ? pszAnim : L"";
    return 1;
  }
  int AddAnimation(const wchar_t*) override { return ++m_nAnims; }
  void Release() override {}
  void BindBone(CVLMClient_Core_3DObj* const*, const wchar_t* pszBone) override { m_strBone = pszBone; }
  void Process(double, int, int) override {}
  void Draw() override {}
  std::wstring m_strMesh;
  std::wstring m_strAnim;
  std::wstring m_strBone;
  int m_nAnims = 0;
};

inline std::set<CVLMClient_Core_3DObj*>& LiveObjs() {
  static std::set<CVLMClient_Core_3DObj*> s_Objs;
  return s_Objs;
}
inline CVLMClient_Core_3DObj* NewRecObj() {
  RecObj* p = new RecObj;
  LiveObjs().insert(p);
  return p;
}
inline void DeleteRecObj(CVLMClient_Core_3DObj* p) {
  if (LiveObjs().erase(p) != 0) delete p;
}

// The bytes of every message sent.
inline std::vector<std::string>& Sent() {
  static std::vector<std::string> s_Sent;
  return s_Sent;
}
inline void RecordSend(const CRXNetwork_Parser_Msg* pMsg) {
  Sent().emplace_back(reinterpret_cast<const char*>(pMsg), pMsg->m_wLength);
}
// The messages of one type.
inline std::vector<std::string> SentOfType(WORD wType) {
  std::vector<std::string> out;
  for (const std::string& m : Sent()) {
    WORD type = 0;
    if (m.size() >= 4) std::memcpy(&type, m.data(), 2);
    if (type == wType) out.push_back(m);
  }
  return out;
}
template <class T>
T At(const std::string& bytes, size_t offset) {
  T v{};
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
  return v;
}

// Player type 100001: class 0, male. Its action n plays frames n * 100 to n * 100 + 50.
constexpr DWORD kPlayerType = 100001;
constexpr DWORD kFemaleType = 100002;
inline DWORD FirstFrame(DWORD dwAction) { return dwAction * 100; }
inline DWORD LastFrame(DWORD dwAction) { return dwAction * 100 + 50; }

// Mount item 7001 (rider poses: standing 20, walking 21, fidget 22) and the creature
// vehicle set 700038 (30, 31, 32); the NPC resource 900 acts frames r * 10 to r * 10 + 5.
constexpr DWORD kMountItem = 7001;
constexpr DWORD kMountRes = 960;  // the NPC resource of the partner's mount model
constexpr DWORD kCreatureSet = 700038;

// A rolling notice in place of the modal chain's while it lives: the texts it was given,
// oldest first (at most its five lines). Its lines are never laid out, so Clear may drop them.
class TestNotice {
public:
  TestNotice() : m_pOld(g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) { g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = &m_Notice; }
  ~TestNotice() { g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling = m_pOld; }
  TestNotice(const TestNotice&) = delete;
  TestNotice& operator=(const TestNotice&) = delete;
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const CVLMClient_GUI_Rolling::Line& line : m_Notice.m_Lines) texts.push_back(line.strText);
    return texts;
  }
  void Clear() {
    m_Notice.m_Lines.clear();
    m_Notice.m_strText.clear();
  }
  CVLMClient_GUI_Rolling m_Notice;

private:
  CVLMClient_GUI_Rolling* m_pOld;
};

class PlayerTest : public testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call.text);
      return call.type == MB_ABORTRETRYIGNORE ? IDIGNORE : IDOK;
    });
    m_pfnOldNew = CVLMClient_Core_Animal::ms_pfnNewObj;
    m_pfnOldDelete = CVLMClient_Core_Animal::ms_pfnDeleteObj;
    CVLMClient_Core_Animal::ms_pfnNewObj = NewRecObj;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = DeleteRecObj;
    Sent().clear();
    CVLMClient_Core_Global::ms_pfnSendTrace = RecordSend;
    m_pOldHero = g_Global.m_pHero;
    m_dwOldMapType = g_Global.m_Map.m_dwMapTypeID;
    m_OldConfig = CVLMCommon::m_TableConfig;
    WriteTables();
  }
  void TearDown() override {
    g_Global.m_pHero = m_pOldHero;
    g_Global.m_Players.clear();
    g_Global.m_NPCs.clear();
    g_Global.m_Map.m_dwMapTypeID = m_dwOldMapType;
    CVLMCommon::m_TableConfig = m_OldConfig;
    g_Global.m_TablePlayerActionMgr.Quit();
    g_Global.m_PlayerZuoqiActionMgr.Quit();
    g_Global.m_TableNPCActionMgr.Quit();
    g_Global.m_TableNPCMgr.Quit();
    g_Global.m_TablePlayerBaseMgr.Quit();
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    FreeModels();
    CVLMClient_Core_Animal::ms_pfnNewObj = m_pfnOldNew;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = m_pfnOldDelete;
    tzp::SetMessageBoxHandler(nullptr);
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }
  // Frees the models the actors left (the fixture's objects only).
  static void FreeModels() {
    for (CVLMClient_Core_3DObj* p : LiveObjs()) delete p;
    LiveObjs().clear();
  }

  static void Write(const std::string& name, size_t columns, const std::vector<std::vector<std::wstring>>& rows) {
    tzt::TableText t = tzt::TableText::WithColumns(columns);
    for (const auto& r : rows) t.Row(r);
    ASSERT_TRUE(tzt::WriteTable("table/client/" + name, t));
  }
  static std::wstring N(long long n) { return std::to_wstring(n); }

  void WriteTables() {
    std::vector<std::wstring> action = {N(kPlayerType)};
    for (DWORD a = 0; a < CVLMClient_Table_PlayerAction::msc_dwActions; ++a) {
      action.push_back(N(FirstFrame(a)));
      action.push_back(N(LastFrame(a)));
    }
    Write("playeraction.txt", CVLMClient_Table_PlayerAction::msc_dwColumns, {action});
    // Columns: mount, pose 0, pose 2, pose 1.
    Write("ZuoqiPlayerAciont.txt", 4, {{N(kMountItem), L"20", L"22", L"21"}, {N(kCreatureSet), L"30", L"32", L"31"},
                                       {N(kMountRes), L"40", L"42", L"41"}});
    std::vector<std::wstring> npcAction = {L"900"};
    for (int c = 0; c < 6; ++c) {
      npcAction.push_back(N(c * 10));
      npcAction.push_back(N(c * 10 + 5));
    }
    Write("NPCAction.txt", CVLMClient_Table_NPCAction::msc_dwColumns, {npcAction});
    // NPC base rows: 202001 a talking NPC that turns (column 14 is 0), 202002 one that
    // keeps its facing; 202010 a creature vehicle of set 700038 whose female look is 901.
    auto npc = [](DWORD type, DWORD mount, DWORD female, DWORD noName) {
      return std::vector<std::wstring>{N(type), L"npc", N(mount), L"0", L"0", L"0", L"0",
                                       L"0",    N(female), L"0", L"0", L"0", L"0", N(noName)};
    };
    Write("NpcBase.txt", CVLMClient_Table_NPC::msc_dwColumns,
          {npc(202001, 0, 0, 0), npc(202002, 0, 0, 1), npc(202010, kCreatureSet, 901, 0)});
    // Player base: type 100001 with a body (part 3), a head (part 0) and a default weapon.
    auto part = [](DWORD type, int kind, const std::wstring& model, const std::wstring& item) {
      std::vector<std::wstring> row = {N(type), L"1.8", L"1.25", L".", N(kind), model, L"t", item};
      for (int i = 0; i < 8; ++i) row.push_back(model + L"_a" + N(i));
      for (int i = 0; i < 4; ++i) row.push_back(L".");
      row.push_back(L"show_" + N(type));
      return row;
    };
    Write("PlayerBase.txt", CVLMClient_Table_PlayerBaseMgr::msc_dwColumns,
          {part(kPlayerType, 3, L"body", L"x"), part(kPlayerType, 0, L"head", L"x"), part(kPlayerType, 11, L"sword", L"0")});
    ASSERT_TRUE(g_Global.m_TablePlayerActionMgr.Init());
    ASSERT_TRUE(g_Global.m_PlayerZuoqiActionMgr.Init());
    ASSERT_TRUE(g_Global.m_TableNPCActionMgr.Init());
    ASSERT_TRUE(g_Global.m_TableNPCMgr.Init());
    ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::vector<std::wstring> m_Boxes;
  CVLMClient_Hero* m_pOldHero = nullptr;
  DWORD m_dwOldMapType = 0;
  CVLMCommon_Table_Config m_OldConfig;
  CVLMClient_Core_3DObj* (*m_pfnOldNew)() = nullptr;
  void (*m_pfnOldDelete)(CVLMClient_Core_3DObj*) = nullptr;
};

// A player that records the skill plays it is asked to start.
class RecPlayer : public CVLMClient_Player {
public:
  void PlaySkill(CVLMClient_Skill_PlayParam* pParam, int bFlag) override {
    m_vecPlays.emplace_back(pParam->dwID, bFlag);
  }
  std::vector<std::pair<DWORD, int>> m_vecPlays;
};

// A vehicle whose bones are where the test puts them.
class BoneNPC : public CVLMClient_NPC {
public:
  bool GetBonePos(const char* pszBone, D3DXVECTOR3* pOut) override {
    m_strBone = pszBone;
    *pOut = m_vBone;
    return true;
  }
  bool GetBoneDir(const char*, D3DXVECTOR3* pOut) override {
    *pOut = m_vUp;
    return true;
  }
  std::string m_strBone;
  D3DXVECTOR3 m_vBone{5.0f, 2.0f, 7.0f};
  D3DXVECTOR3 m_vUp{0.0f, 0.0f, 1.0f};
};

}  // namespace actor_player_test
