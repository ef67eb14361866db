#pragma once
// The fixture of the NPC and actor-behaviour tests: a recording 3-D object in place of every
// actor model, a scratch working folder whose "table/client/..." files the tests write and
// load into the game object's tables, and the game object's fields the actors touch, put
// back after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "TableSupport.h"
#include "TestSupport.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "tzp_msgbox.h"

namespace npctest {

// A 3-D object that records what the actor layers do with it and loads nothing.
class RecObj : public CVLMClient_Core_3DObj {
public:
  using CVLMClient_Core_3DObj::SetScale;
  int Create(const wchar_t* pszMesh, const wchar_t* pszAnim, int nFormat) override {
    m_strMesh = pszMesh != nullptr ? pszMesh : L"";
    m_strAnim = pszAnim != nullptr ? pszAnim : L"";
    m_nFormat = nFormat;
    ++m_nCreates;
    return 1;
  }
  int AddAnimation(const wchar_t* pszAnim) override {
    m_vecAdded.push_back(pszAnim != nullptr ? pszAnim : L"");
    return 1;
  }
  void SetScale(float s) override {
    m_fUniformScale = s;
    CVLMClient_Core_3DObj::SetScale(s);
  }
  void Process(double dTime, int nFirst, int nLast) override {
    m_dLastTime = dTime;
    m_nFirst = nFirst;
    m_nLast = nLast;
    ++m_nProcessed;
  }
  void Draw() override { ++m_nDraws; }

  int m_nFormat = -1;
  int m_nCreates = 0;
  std::vector<std::wstring> m_vecAdded;
  float m_fUniformScale = -1.0f;
  double m_dLastTime = -1.0;
  int m_nFirst = -1;
  int m_nLast = -1;
  int m_nProcessed = 0;
  int m_nDraws = 0;
};

inline std::set<RecObj*>& Live() {
  static std::set<RecObj*> s_live;
  return s_live;
}
inline int& Deleted() {
  static int s_deleted = 0;
  return s_deleted;
}
inline CVLMClient_Core_3DObj* NewRec() {
  RecObj* p = RX_NEW(RecObj, 1);
  Live().insert(p);
  return p;
}
inline void DeleteRec(CVLMClient_Core_3DObj* p) {
  Live().erase(static_cast<RecObj*>(p));
  ++Deleted();
  RX_DELETE(p);
}
inline RecObj* Rec(CVLMClient_Core_3DObj* p) { return static_cast<RecObj*>(p); }

// One row of n cells, "0" but for the given cells (column numbers from 1).
inline std::vector<std::wstring> Cells(size_t n, std::initializer_list<std::pair<size_t, std::wstring>> set) {
  std::vector<std::wstring> r(n, L"0");
  for (const auto& s : set) r.at(s.first - 1) = s.second;
  return r;
}

// An NPC resource row: id, model, scale, height, second height, extra model, death sound and
// its fourth position value.
inline std::vector<std::wstring> NPCResRow(int id, const std::wstring& model2, float scale = 1.0f, float height = 2.0f,
                                           float height2 = 3.0f, const std::wstring& sound = L".",
                                           float radius = 0.0f) {
  return Cells(18, {{1, std::to_wstring(id)},
                    {2, L"n"},
                    {4, L"body"},
                    {5, std::to_wstring(scale)},
                    {7, std::to_wstring(height)},
                    {8, std::to_wstring(height2)},
                    {10, model2},
                    {12, sound},
                    {13, std::to_wstring(radius)},
                    {18, L"."}});
}

class ActorNPCTest : public testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    m_strOldTableDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call.text);
      return IDOK;
    });
    m_pfnOldNew = CVLMClient_Core_Animal::ms_pfnNewObj;
    m_pfnOldDelete = CVLMClient_Core_Animal::ms_pfnDeleteObj;
    CVLMClient_Core_Animal::ms_pfnNewObj = NewRec;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = DeleteRec;
    CVLMClient_Global& g = g_Global;
    m_nOldState = g.m_nState;
    m_pOldHero = g.m_pHero;
    m_dwOldMap = g.m_Map.m_dwMapID;
    m_bOldReflect = g.m_bReflectPass;
    g.m_nState = F_START;
    g.m_pHero = nullptr;
    g.m_DelPlayerID.Resize(0);
    g.m_DelNPCID.Resize(0);
    g.m_SceneMgr.Clear();
    Deleted() = 0;
  }
  void TearDown() override {
    CVLMClient_Global& g = g_Global;
    EXPECT_TRUE(Live().empty()) << "models left behind";
    g.m_nState = m_nOldState;
    g.m_pHero = m_pOldHero;
    g.m_Map.m_dwMapID = m_dwOldMap;
    g.m_bReflectPass = m_bOldReflect;
    g.m_DelPlayerID.Resize(0);
    g.m_DelNPCID.Resize(0);
    g.m_SceneMgr.Clear();
    g.m_TableNPCResMgr.Quit();
    g.m_TableNPCActionMgr.Quit();
    g.m_TableNPCMgr.Quit();
    g.m_TableSpecialMonsterMgr.Quit();
    g.m_TablePlayerBaseMgr.Quit();
    g.m_TableItemResMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::m_TableMapNPCMgr.Quit();
    CVLMClient_Core_Animal::ms_pfnNewObj = m_pfnOldNew;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = m_pfnOldDelete;
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::ms_wstrTableDir = m_strOldTableDir;
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  // One client table file of the given rows (the header has the row width).
  static void WriteClient(const std::string& name, size_t columns, const std::vector<std::vector<std::wstring>>& rows) {
    tzt::TableText t = tzt::TableText::WithColumns(columns);
    for (const auto& r : rows) t.Row(r);
    ASSERT_TRUE(tzt::WriteTable("table/client/" + name, t));
  }
  static void LoadNPCRes(const std::vector<std::vector<std::wstring>>& rows) {
    WriteClient("npcres.txt", 18, rows);
    g_Global.m_TableNPCResMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableNPCResMgr.Init(false));
  }
  // NPC action rows: the resource id and the six (first, last) windows.
  static void LoadNPCActions(const std::vector<std::pair<int, std::vector<std::pair<int, int>>>>& rows) {
    std::vector<std::vector<std::wstring>> cells;
    for (const auto& r : rows) {
      std::vector<std::wstring> c = {std::to_wstring(r.first)};
      for (const auto& w : r.second) {
        c.push_back(std::to_wstring(w.first));
        c.push_back(std::to_wstring(w.second));
      }
      cells.push_back(c);
    }
    WriteClient("NPCAction.txt", 13, cells);
    g_Global.m_TableNPCActionMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableNPCActionMgr.Init());
  }
  // Whether the actor core of this build loads part models (its models half); tests that
  // need loaded part models say so when it does not.
  static bool PartModelsLoad();

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::wstring m_strOldTableDir;
  std::vector<std::wstring> m_Boxes;
  CVLMClient_Core_3DObj* (*m_pfnOldNew)() = nullptr;
  void (*m_pfnOldDelete)(CVLMClient_Core_3DObj*) = nullptr;
  int m_nOldState = 0;
  CVLMClient_Hero* m_pOldHero = nullptr;
  DWORD m_dwOldMap = 0;
  int m_bOldReflect = 0;
};

// Frees the models a test put into the actor's slots, so that the actor leaves nothing to
// free (whichever core this build has).
inline void FreeSlots(CVLMClient_Core_Animal& a) {
  for (DWORD i = 0; i < CVLMClient_Core_Animal::msc_dwParts; ++i) {
    CVLMClient_Core_Animal::DeleteObj(a.m_pPart[i]);
    CVLMClient_Core_Animal::DeleteObj(a.m_pPartEffect[i]);
    a.SetPartModel(i, nullptr);
    a.SetPartEffect(i, nullptr);
  }
  for (CVLMClient_Core_3DObj** pp : {&a.m_pBooth, &a.m_pTransform, &a.m_pFashion, &a.m_pWing, &a.m_pWing2,
                                     &a.m_pGroundMark, &a.m_pMark}) {
    CVLMClient_Core_Animal::DeleteObj(*pp);
    *pp = nullptr;
  }
}

inline bool ActorNPCTest::PartModelsLoad() {
  CVLMClient_NPC probe;
  probe.LoadPartModel(2, L"probe", L"probe");
  const bool bLoads = probe.m_pPart[2] != nullptr;
  FreeSlots(probe);
  return bLoads;
}

}  // namespace npctest
