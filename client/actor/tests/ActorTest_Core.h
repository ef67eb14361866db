#pragma once
// The actor core tests' fixture: a recording 3-D object in place of every actor model, a
// concrete actor of the core layer, and a scratch working folder with the tables the
// core reads (skills, items, item and NPC resources, equipment effects, NPC actions,
// player base, item effects). The game object's fields a test touches are restored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "RXGraphics_RA.h"
#include "TableGen_Client.h"
#include "TableGen_Item.h"
#include "TableGen_Skill.h"
#include "TestSupport.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "tzp_msgbox.h"

namespace actortest {

// Every call made on a recording model, in order: "<what> <model's mesh>".
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
inline int& LiveObjs() {
  static int n = 0;
  return n;
}
// Meshes whose Create fails.
inline std::vector<std::wstring>& FailingMeshes() {
  static std::vector<std::wstring> v;
  return v;
}

inline std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

// A model that records its calls; it counts as inside the view (one animation set that
// never loads, and no camera).
class RecObj : public CVLMClient_Core_3DObj {
public:
  RecObj() {
    ++LiveObjs();
    m_vecAnims.push_back(RX_NEW(CRXGraphics_RA, 1));
    m_dwCurAnim = 0;
  }
  ~RecObj() override { --LiveObjs(); }
  int Create(const wchar_t* pszMesh, const wchar_t* pszAnim, int) override {
    m_strMesh = pszMesh;
    m_strAnim = pszAnim;
    Log("Create");
    for (const std::wstring& f : FailingMeshes())
      if (f == pszMesh) return 0;
    return 1;
  }
  int AddAnimation(const wchar_t* pszAnim) override {
    Log("AddAnimation " + Narrow(pszAnim));
    return 1;
  }
  void BindBone(CVLMClient_Core_3DObj* const* ppParent, const wchar_t* pszBone) override {
    CVLMClient_Core_3DObj::BindBone(ppParent, pszBone);
    Log("BindBone");
  }
  void SetScale(float s) override {
    CVLMClient_Core_3DObj::SetScale(s);
  }
  void Process(double dTime, int nFirst, int nLast) override {
    m_dTime = dTime;
    m_nFirst = nFirst;
    m_nLast = nLast;
    ++m_nProcessed;
  }
  void Draw() override { Log("Draw"); }
  void Log(const std::string& what) { Calls().push_back(what + " " + Narrow(m_strMesh)); }

  int m_nFirst = 0, m_nLast = 0, m_nProcessed = 0;
};

inline CVLMClient_Core_3DObj* NewRec() { return RX_NEW(RecObj, 1); }
inline void DeleteRec(CVLMClient_Core_3DObj* p) { RX_DELETE(p); }
inline RecObj* Rec(CVLMClient_Core_3DObj* p) { return dynamic_cast<RecObj*>(p); }

// A concrete actor of the core layer.
class TestActor : public CVLMClient_Core_Animal {
public:
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  double QuerySkill(uint32_t) override { return -1.0; }
  void OnSkillUsed(uint32_t, bool) override {}
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX) override { return 0; }
  uint16_t GetLevel() override { return m_wLevel; }
  int Mount() override {
    ++m_nMount;
    return 1;
  }
  void SetMount(DWORD dwItemTypeID) override { m_vecSetMount.push_back(dwItemTypeID); }

  int m_nMount = 0;
  std::vector<DWORD> m_vecSetMount;
};

// Table ids of the fixture.
const DWORD kPlayMale = 102001;     // player, sub-sort 2 (dual weapons), male
const DWORD kPlayDual3 = 103002;    // player, sub-sort 3 index 2 (dual weapons at scale 1)
const DWORD kNPC = 201001;
const DWORD kSword = 522001;        // sword (resource 522, effect file from grade 4)
const DWORD kShield = 525001;       // weapon of sub-sort 25: never a left-hand model
const DWORD kArmor = 501001;        // armour (resource 501)
const DWORD kMount = 701001;        // mount: levels 0-5 give resources 700-705, effect file
const DWORD kMountPlain = 701002;   // mount without an effect file
const DWORD kSkillPlay = 1001;      // a skill with a play, cast time 0
const DWORD kSkillCast = 1002;      // a skill with a play and a cast time of 1 s
const DWORD kSkillNoPlay = 2001;    // "." play, cast 0
const DWORD kSkill91 = 91001;       // family 91: ignored by command 2
const DWORD kSkillGround = 3001;    // launch type 2

class ActorCore : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    m_strOldDir = cwd;
    ASSERT_EQ(0, chdir(m_Dir.Path().c_str()));
    m_wstrOldTableDir = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = L"table";
    tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall& call) {
      ADD_FAILURE() << "box: " << Narrow(call.text);
      return IDOK;
    });
    m_nOldState = g_Global.m_nState;
    m_fOld14 = g_Global.m_f14Scale;
    CVLMClient_Core_Animal::ms_pfnNewObj = NewRec;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = DeleteRec;
    Calls().clear();
    FailingMeshes().clear();
    WriteTables();
  }
  void TearDown() override {
    g_Global.ClearSkillPlays(0);
    g_Global.m_TableSkillPlay.Quit();
    g_Global.m_TableNPCResMgr.Quit();
    g_Global.m_TableItemResMgr.Quit();
    g_Global.m_TableEquipEffectRes.Quit();
    g_Global.m_TableNPCActionMgr.Quit();
    g_Global.m_TablePlayerBaseMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    CVLMCommon::m_TableSkillMgr.Quit();
    g_Global.m_nState = m_nOldState;
    g_Global.m_f14Scale = m_fOld14;
    CVLMClient_Core_Animal::ms_pfnNewObj = m_pfnOldNew;
    CVLMClient_Core_Animal::ms_pfnDeleteObj = m_pfnOldDelete;
    tzp::SetMessageBoxHandler(nullptr);
    CVLMCommon::ms_wstrTableDir = m_wstrOldTableDir;
    ASSERT_EQ(0, chdir(m_strOldDir.c_str()));
  }

  static std::vector<std::wstring> Cells(size_t n, std::initializer_list<std::pair<size_t, std::wstring>> set) {
    std::vector<std::wstring> r(n, L"0");
    for (const auto& s : set) r[s.first - 1] = s.second;
    return r;
  }
  static void Client(const std::string& name, size_t columns, const std::vector<std::vector<std::wstring>>& rows) {
    tzt::TableText t = tzt::TableText::WithColumns(columns);
    for (const auto& r : rows) t.Row(r);
    ASSERT_TRUE(tzt::WriteTable("table/client/" + name, t));
  }

  void WriteTables() {
    // Skills: cast time in column 20, channel time in 25, play name in 48.
    ASSERT_TRUE(tzt::WriteFile("table/client/skillplay/SkillPlay1.xml", tzt::SkillPlayXml1()));
    ASSERT_TRUE(tzt::WriteFile("table/client/skillplay/SkillPlay2.xml", tzt::SkillPlayXml2()));
    const std::vector<std::vector<std::wstring>> skills = {
        tzt::SkillRow(kSkillPlay, 1, 1),
        tzt::SkillRow(kSkillCast, 1, 2, {{20, L"1"}}),
        tzt::SkillRow(kSkillNoPlay, 2, 1, {{48, L"."}}),
        tzt::SkillRow(kSkill91, 91, 1),
        tzt::SkillRow(kSkillGround, 3, 1, {{6, L"2"}}),
    };
    ASSERT_TRUE(tzt::WriteTable("table/common/skill.txt", tzt::SkillTable(skills)));
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
    // Items.
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    for (DWORD id : {kSword, kShield, kArmor}) {
      tzt::TableRow row = tzt::EquipRow(id);
      row[tzt::EquipCol::kResID] = std::to_wstring(id / 1000);
      items.equip.Row(row);
    }
    for (DWORD id : {kMount, kMountPlain}) items.zuoqi.Row(tzt::ZuoQiRow(id));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    // Client tables.
    Client("Itemres.txt", 15,
           {Cells(15, {{1, L"522"}, {7, L"w/sword"}, {8, L"w/sword_f"}}), Cells(15, {{1, L"525"}, {7, L"w/shield"}, {8, L"w/shield"}}),
            Cells(15, {{1, L"501"}, {7, L"e/armor"}, {8, L"e/armor_f"}}), Cells(15, {{1, L"700"}, {7, L"50"}, {8, L"50"}}),
            Cells(15, {{1, L"701"}, {7, L"horse"}, {8, L"horse"}}), Cells(15, {{1, L"702"}, {7, L"999"}, {8, L"999"}})});
    Client("npcres.txt", 18,
           {Cells(18, {{1, L"1"}, {4, L"booth/one"}}), Cells(18, {{1, L"2"}, {4, L"booth/two"}}),
            Cells(18, {{1, L"3"}, {4, L"mark/ground"}}), Cells(18, {{1, L"4"}, {4, L"mark/head"}}),
            Cells(18, {{1, L"50"}, {4, L"m/horse"}, {5, L"1"}, {7, L"1.5"}, {9, L"2"}}),
            Cells(18, {{1, L"60"}, {4, L"m/wolf"}, {5, L"2"}, {9, L"1"}, {11, L"3"}, {14, L"90"}})});
    Client("EquipEffect.txt", 6,
           {{std::to_wstring(kSword), L"x", L"fx/sword4", L"fx/sword8", L"fx/sword12", L"fx/sword20"},
            {std::to_wstring(kMount), L"x", L"fx/horse", L".", L".", L"."}});
    std::vector<std::wstring> actions = {L"50"};  // column c: frames 30c + 1 to 30c + 30
    for (int c = 0; c < 6; ++c) {
      actions.push_back(std::to_wstring(30 * c + 1));
      actions.push_back(std::to_wstring(30 * c + 30));
    }
    Client("NPCAction.txt", 13, {actions});
    std::vector<std::wstring> body = Cells(21, {{1, std::to_wstring(kPlayMale)}, {4, L"."}, {5, L"3"}, {6, L"."}});
    for (int i = 0; i < 8; ++i) body[8 + i] = L"a/body" + std::to_wstring(i);
    Client("PlayerBase.txt", 21, {body});
    Client("ItemEffect.txt", 4, {{std::to_wstring(kMount), L"table/client/skillplay/SkillPlay1.xml", L"0", L"0"}});
    ASSERT_TRUE(g_Global.m_TableNPCResMgr.Init(false));
    ASSERT_TRUE(g_Global.m_TableItemResMgr.Init());
    ASSERT_TRUE(g_Global.m_TableEquipEffectRes.Init());
    ASSERT_TRUE(g_Global.m_TableNPCActionMgr.Init());
    ASSERT_TRUE(g_Global.m_TablePlayerBaseMgr.Init());
    ASSERT_TRUE(g_Global.m_TableSkillPlay.Init(g_Global.m_TableBufferMgr));
  }

  tzt::ScratchDir m_Dir;
  std::string m_strOldDir;
  std::wstring m_wstrOldTableDir;
  int m_nOldState = 0;
  float m_fOld14 = 1.0f;
  CVLMClient_Core_3DObj* (*m_pfnOldNew)() = CVLMClient_Core_Animal::ms_pfnNewObj;
  void (*m_pfnOldDelete)(CVLMClient_Core_3DObj*) = CVLMClient_Core_Animal::ms_pfnDeleteObj;
};

}  // namespace actortest
