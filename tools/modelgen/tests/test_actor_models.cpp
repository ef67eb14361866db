// The demo actors as the client meets them: the files tzmodels writes, loaded through the
// graphics library's manager, with the bones the client binds to where a figure has them;
// and the generated client tables, read by the client's readers, naming those files and
// playing frame pairs inside their animations.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "ModelGen.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_TrackSet.h"
#include "TableGen_Client.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_Table_Effects.h"
#include "test_graphics_fixture.h"
#include "tzp_text.h"

namespace {

using namespace tzmodels::actor;
using tzgt::Engine;

// Each process works in a folder of its own (ctest runs the suites side by side).
class ScratchFolder {
public:
  ScratchFolder() {
    char here[4096];
    if (::getcwd(here, sizeof here) != nullptr) m_Old = here;
    m_Path = m_Old + "/actors-" + std::to_string(::getpid());
    ::mkdir(m_Path.c_str(), 0755);
    if (::chdir(m_Path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << m_Path;
  }
  ~ScratchFolder() {
    if (::chdir(m_Old.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
  std::string m_Old;
  std::string m_Path;
};

class ActorModels : public ::testing::Test {
protected:
  ActorModels() : engine(tzp::D3D9Backend::Record, 64, 64) {}
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    std::string failed;
    ASSERT_TRUE(tzmodels::WriteAll(".", &failed)) << failed;
  }
  void TearDown() override {
    for (auto& held : m_Anims) engine.m_pMgr->DeleteA(&held.second);
  }

  // The node tree of a model name through the manager, loaded, or null.
  CRXGraphics_A* Anim(const std::wstring& model) {
    auto it = m_Anims.find(model);
    if (it != m_Anims.end()) return it->second;
    CRXGraphics_A* a = engine.m_pMgr->NewA(model + L".a3", CRXGraphics_A::Callback(), CRXGraphics_A::Callback());
    if (a == nullptr) return nullptr;
    m_Anims[model] = a;
    engine.Pump([a] { return a->m_Loaded != 0 || a->m_pAsynFile == nullptr; });
    return a->m_Loaded != 0 ? a : nullptr;
  }

  // An instance of the model's node tree, loaded.
  bool Instance(CRXGraphics_RA& ra, const std::wstring& model) {
    if (ra.Create((model + L".a3").c_str()) == 0) return false;
    return engine.Pump([&ra] { return ra.m_pA->m_Loaded != 0 || ra.m_pA->m_pAsynFile == nullptr; }) &&
           ra.m_pA->m_Loaded != 0;
  }

  // The matrix of a named node at a frame of an instance of the model.
  static bool NodeAt(CRXGraphics_RA& ra, const wchar_t* name, D3DXMATRIX* out) {
    const DWORD node = ra.m_pA->Query(name);
    if (node >= ra.m_Matrices.Size()) return false;
    *out = ra.m_Matrices.Data()[node];
    return true;
  }

  void CheckGeneratedRows(uint32_t scale);

  ScratchFolder scratch;  // before the engine, which is made and ended inside it
  Engine engine;
  std::map<std::wstring, CRXGraphics_A*> m_Anims;
};

D3DXVECTOR3 At(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }
D3DXVECTOR3 AxisX(const D3DXMATRIX& m) { return D3DXVECTOR3(m._11, m._12, m._13); }
D3DXVECTOR3 AxisY(const D3DXMATRIX& m) { return D3DXVECTOR3(m._21, m._22, m._23); }

::testing::AssertionResult Near(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float eps = 1e-3f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

TEST_F(ActorModels, TheHumanoidsBonesStandWhereAFigureHasThem) {
  CRXGraphics_RA ra;
  ASSERT_TRUE(Instance(ra, kHuman));
  EXPECT_EQ(ra.m_pA->m_FirstFrame, 0);
  EXPECT_EQ(ra.m_pA->m_LastFrame, kHumanFrames);
  ra.Build(0.0, 1.0 / 30, INT_MAX, INT_MAX);
  EXPECT_EQ(ra.m_Frame, 0.0f);
  D3DXMATRIX root, spine, head, right, left;
  ASSERT_TRUE(NodeAt(ra, kRoot, &root));
  ASSERT_TRUE(NodeAt(ra, kSpine, &spine));
  ASSERT_TRUE(NodeAt(ra, kHead, &head));
  ASSERT_TRUE(NodeAt(ra, kRightWeapon, &right));
  ASSERT_TRUE(NodeAt(ra, kLeftWeapon, &left));
  // Hips at a standing figure's height, the chest above them, the head above the chest.
  EXPECT_NEAR(At(root).x, 0.0f, 0.05f);
  EXPECT_GT(At(root).y, 0.8f);
  EXPECT_LT(At(root).y, 1.1f);
  EXPECT_GT(At(spine).y, At(root).y + 0.15f);
  EXPECT_GT(At(head).y, At(spine).y + 0.15f);
  EXPECT_LT(At(head).y, 1.8f);
  // The right hand at the right (+x for a figure facing -z), the left at the left, both at
  // the figure's sides about hip height.
  EXPECT_GT(At(right).x, 0.15f);
  EXPECT_LT(At(left).x, -0.15f);
  for (const D3DXMATRIX* hand : {&right, &left}) {
    EXPECT_GT(At(*hand).y, 0.6f);
    EXPECT_LT(At(*hand).y, 1.1f);
    EXPECT_TRUE(Near(AxisY(*hand), D3DXVECTOR3(0, 0, -1), 0.1f));  // a held blade points forward
  }
  // Spine and head run up their x axis (the wings' and the hat's binding).
  EXPECT_TRUE(Near(AxisX(spine), D3DXVECTOR3(0, 1, 0), 0.1f));
  EXPECT_TRUE(Near(AxisX(head), D3DXVECTOR3(0, 1, 0), 0.1f));

  // The figure's skin at frame 0: 1.8 tall, feet on y = 0, its face (the nose) in front.
  CRXGraphics_C c;
  CRXGraphics_A built;
  tzmodels::BuildHuman(c, built);
  ASSERT_EQ(c.m_Meshes.Size(), 1u);
  const CRXGraphics_Mesh::CSub& sub = c.m_Meshes.Data()[0].m_Subs.Data()[0];
  ASSERT_EQ(sub.m_Stride, CRXGraphics_Mesh::msc_dwSkinStride);
  float lo = 1e9f, hi = -1e9f, front = 1e9f;
  for (DWORD v = 0; v < sub.m_VertexCount; ++v) {
    const unsigned char* p = sub.m_VB.m_Data.Data() + v * sub.m_Stride;
    D3DXVECTOR3 local, at;
    std::memcpy(&local, p, sizeof local);
    const BYTE bone = p[28];
    ASSERT_LT(bone, ra.m_Matrices.Size());
    D3DXVec3TransformCoord(&at, &local, &ra.m_Matrices.Data()[bone]);
    lo = std::min(lo, at.y);
    hi = std::max(hi, at.y);
    front = std::min(front, at.z);
  }
  EXPECT_NEAR(lo, 0.0f, 0.03f);
  EXPECT_NEAR(hi, 1.8f, 0.05f);
  EXPECT_LT(front, -0.12f);

  // The attack lifts the right hand above the head.
  float top = -1e9f;
  for (int k = kHumanAttack.first; k < kHumanAttack.last; ++k) {
    ra.Build(k / 30.0 + 1e-4, 1.0 / 30, 0, kHumanFrames);
    ASSERT_EQ(ra.m_Frame, static_cast<float>(k));
    ASSERT_TRUE(NodeAt(ra, kRightWeapon, &right));
    top = std::max(top, At(right).y);
  }
  EXPECT_GT(top, 1.8f);
}

// Every actor's parts: closed boxes of 8 vertices, each face counter-clockwise seen from
// outside (the device's front faces; the two-sided models add each face reversed), every
// vertex on one bone of the node tree within the skin effect's 32 matrices; each file loads.
TEST_F(ActorModels, EveryPartIsABoxFacingOutOnOneBone) {
  for (const tzmodels::ActorModelFile& model : tzmodels::ActorModels()) {
    SCOPED_TRACE(tzp::WideToUtf8(model.name));
    CRXGraphics_C c;
    CRXGraphics_A a;
    model.build(c, a);
    ASSERT_EQ(c.m_Meshes.Size(), 1u);
    ASSERT_EQ(c.m_Meshes.Data()[0].m_Subs.Size(), 1u);
    const CRXGraphics_Mesh::CSub& sub = c.m_Meshes.Data()[0].m_Subs.Data()[0];
    ASSERT_EQ(sub.m_Stride, CRXGraphics_Mesh::msc_dwSkinStride);
    ASSERT_EQ(sub.m_VertexCount % 8, 0u);
    const DWORD boxes = sub.m_VertexCount / 8;
    ASSERT_GT(boxes, 0u);
    const DWORD perBox = sub.m_TriangleCount / boxes;
    ASSERT_TRUE(perBox == 12 || perBox == 24) << perBox;
    ASSERT_EQ(sub.m_TriangleCount, perBox * boxes);
    auto position = [&](DWORD v) {
      D3DXVECTOR3 p;
      std::memcpy(&p, sub.m_VB.m_Data.Data() + v * sub.m_Stride, sizeof p);
      return p;
    };
    for (DWORD v = 0; v < sub.m_VertexCount; ++v) {
      const unsigned char* p = sub.m_VB.m_Data.Data() + v * sub.m_Stride;
      float w[4];
      std::memcpy(w, p + 12, sizeof w);
      EXPECT_EQ(w[0], 1.0f);
      EXPECT_LT(p[28], a.m_Nodes.Size());
      EXPECT_LT(p[28], 32);
      EXPECT_EQ(a.m_Nodes.Data()[p[28]].m_Type, static_cast<DWORD>(CRXGraphics_A::TYPE_BONE));
    }
    const unsigned short* indices = reinterpret_cast<const unsigned short*>(sub.m_IB.m_Data.Data());
    for (DWORD t = 0; t < sub.m_TriangleCount; ++t) {
      const DWORD box = t / perBox;
      D3DXVECTOR3 centre(0, 0, 0);
      for (DWORD k = 0; k < 8; ++k) centre += position(8 * box + k) / 8.0f;
      const D3DXVECTOR3 p0 = position(indices[3 * t]), p1 = position(indices[3 * t + 1]),
                        p2 = position(indices[3 * t + 2]);
      ASSERT_EQ(indices[3 * t] / 8u, box);
      D3DXVECTOR3 normal;
      const D3DXVECTOR3 e1 = p1 - p0, e2 = p2 - p0;
      D3DXVec3Cross(&normal, &e1, &e2);
      const D3DXVECTOR3 out = (p0 + p1 + p2) / 3.0f - centre;
      const bool front = perBox == 12 || (t % perBox / 2) % 2 == 0;
      EXPECT_EQ(D3DXVec3Dot(&normal, &out) > 0.0f, front) << "triangle " << t;
    }
    // The written files load through the manager.
    CRXGraphics_RA ra;
    ASSERT_TRUE(Instance(ra, model.name));
    EXPECT_EQ(ra.m_pA->m_Nodes.Size(), a.m_Nodes.Size());
    EXPECT_EQ(ra.m_pA->m_LastFrame, a.m_LastFrame);
    CRXGraphics_C* file = engine.m_pMgr->NewCEx(std::wstring(model.name) + L".tz", CRXGraphics_C::Callback(),
                                                CRXGraphics_C::Callback());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(engine.Pump([file] { return file->m_Loaded != 0 || file->m_pAsynFile == nullptr; }));
    EXPECT_EQ(file->m_Loaded, 1);
    engine.m_pMgr->DeleteC(&file);
  }
}

TEST_F(ActorModels, TheVehiclesSeatsStandOnItsFloorFacingUp) {
  CRXGraphics_RA ra;
  ASSERT_TRUE(Instance(ra, kVehicle));
  ra.Build(0.0, 1.0 / 30, INT_MAX, INT_MAX);
  for (int seat = 1; seat <= kVehicleSeats; ++seat) {
    char name[32];
    std::snprintf(name, sizeof name, kSeatFormat, seat);
    D3DXMATRIX m;
    ASSERT_TRUE(NodeAt(ra, tzp::Utf8ToWide(name).c_str(), &m)) << name;
    EXPECT_NEAR(At(m).y, kVehicleFloor, 1e-3f) << name;
    EXPECT_LT(std::fabs(At(m).x), 1.2f) << name;
    EXPECT_LT(std::fabs(At(m).z), 1.2f) << name;
    EXPECT_TRUE(Near(AxisX(m), D3DXVECTOR3(0, 1, 0))) << name;  // the rider's up vector
  }
}

// The generated tables through the client's readers: every model they name is a pair of
// files tzmodels wrote, and every frame pair of the player and NPC action rows lies inside
// the animation of the model that plays it; at the minimal scale and at a live game's.
void ActorModels::CheckGeneratedRows(uint32_t scale) {
  ASSERT_TRUE(tzt::WriteClientTables("table", scale));
  auto exists = [this](const std::wstring& model) {
    const std::string base = tzp::WideToUtf8(model);
    return std::filesystem::exists(base + ".tz") && Anim(model) != nullptr;
  };
  auto inside = [this](const std::wstring& model, int first, int last) -> ::testing::AssertionResult {
    CRXGraphics_A* a = Anim(model);
    if (a == nullptr) return ::testing::AssertionFailure() << "no animation";
    if (first < a->m_FirstFrame || first >= last || last > a->m_LastFrame)
      return ::testing::AssertionFailure() << first << ".." << last << " outside " << a->m_FirstFrame << ".."
                                           << a->m_LastFrame;
    return ::testing::AssertionSuccess();
  };

  CVLMClient_Table_PlayerBaseMgr bases;
  ASSERT_TRUE(bases.Init());
  CVLMClient_Table_PlayerAction::ROWS actions;
  ASSERT_TRUE(CVLMClient_Table_PlayerAction::Load(CVLMClient_Table_PlayerActionMgr::msc_pszPath, actions));
  CVLMClient_Table_WingRes::ROWS wings;
  ASSERT_TRUE(CVLMClient_Table_WingRes::Load(CVLMClient_Table_WingResMgr::msc_pszPath, wings));
  for (uint32_t type : tzt::DemoPlayerTypes()) {
    SCOPED_TRACE(type);
    ASSERT_NE(bases.Query(type), nullptr);
    for (BYTE kind : {1, 2, 3, 11}) {
      const CVLMClient_Table_PlayerBaseMgr::CPart* part = bases.QueryPart(type, kind, 0, 0);
      ASSERT_NE(part, nullptr) << int(kind);
      EXPECT_TRUE(exists(part->m_wstrModel)) << tzp::WideToUtf8(part->m_wstrModel);
      for (const std::wstring& anim : part->m_wstrAnim) EXPECT_TRUE(exists(anim)) << tzp::WideToUtf8(anim);
    }
    EXPECT_EQ(bases.QueryPart(type, 3, 0, 0)->m_wstrModel, kHuman);
    EXPECT_EQ(bases.QueryPart(type, 11, 0, 0)->m_nItemTypeID, 501001);
    EXPECT_TRUE(exists(bases.Query(type)->m_wstrShowModel));
    ASSERT_EQ(actions.count(static_cast<int>(type)), 1u);
    const CVLMClient_Table_PlayerAction* row = actions[static_cast<int>(type)];
    for (DWORD k = 0; k < CVLMClient_Table_PlayerAction::msc_dwActions; ++k) {
      // Every animation set of the body plays the pair.
      for (const std::wstring& anim : bases.QueryPart(type, 3, 0, 0)->m_wstrAnim)
        EXPECT_TRUE(inside(anim, row->m_Frames[k].first, row->m_Frames[k].second)) << "action " << k;
    }
    ASSERT_EQ(wings.count(static_cast<int>(type)), 1u);
    EXPECT_TRUE(exists(wings[static_cast<int>(type)]->m_wstrModel[0]));
    EXPECT_TRUE(exists(wings[static_cast<int>(type)]->m_wstrModel[1]));
  }

  CVLMClient_Table_NPCRes::ROWS res;
  ASSERT_TRUE(CVLMClient_Table_NPCRes::Load(CVLMClient_Table_NPCResMgr::msc_pszPath, res, nullptr));
  CVLMClient_Table_NPCAction::ROWS npcActions;
  ASSERT_TRUE(CVLMClient_Table_NPCAction::Load(CVLMClient_Table_NPCActionMgr::msc_pszPath, npcActions));
  ASSERT_GE(res.size(), 10u);
  const std::map<int, std::wstring> fixed = {{1, kBooth},      {2, kBooth},
                                             {3, kGroundMark}, {4, kHeadMark},
                                             {5, kMonster},    {int(tzt::kVehicleNPCRes), kVehicle},
                                             {int(tzt::kMountNPCRes), kMount}};
  for (const auto& f : fixed) EXPECT_EQ(res[f.first]->m_wstrModel, f.second) << f.first;
  EXPECT_FLOAT_EQ(res[int(tzt::kMountNPCRes)]->m_fHeight, kMountSeatHeight);
  for (const auto& r : res) {
    SCOPED_TRACE(r.first);
    EXPECT_TRUE(exists(r.second->m_wstrModel));
    EXPECT_TRUE(exists(r.second->m_wstrModel2));
    ASSERT_EQ(npcActions.count(r.first), 1u);
    for (const auto& frames : npcActions[r.first]->m_Frames)
      EXPECT_TRUE(inside(r.second->m_wstrModel, frames.first, frames.second));
  }

  // The weapon items' resource (7) wears the blade; every item lies on the ground as the
  // pouch; the mount item's levels hold the mount's NPC resource; the glow of enhanced
  // equipment is a model that exists.
  CVLMClient_Table_ItemRes::ROWS items;
  ASSERT_TRUE(CVLMClient_Table_ItemRes::Load(CVLMClient_Table_ItemResMgr::msc_pszPath, items));
  ASSERT_EQ(items.count(7), 1u);
  for (const auto& r : items) {
    EXPECT_EQ(r.second->m_wstrGround, kLoot) << r.first;
    EXPECT_TRUE(exists(r.second->m_wstrGround)) << r.first;
  }
  EXPECT_EQ(items[7]->m_wstrMale, kBlade);
  EXPECT_EQ(items[7]->m_wstrFemale, kBlade);
  for (int level = 0; level < 6; ++level) {
    const int id = static_cast<int>(tzt::kMountItemRes) + level;
    ASSERT_EQ(items.count(id), 1u) << id;
    EXPECT_EQ(items[id]->m_wstrMale, std::to_wstring(tzt::kMountNPCRes));
    EXPECT_EQ(items[id]->m_wstrFemale, std::to_wstring(tzt::kMountNPCRes));
  }
  CVLMClient_Table_EquipEffect glow;
  ASSERT_TRUE(glow.Init());
  for (int grade : {4, 8, 12}) EXPECT_TRUE(exists(glow.GetEffectFile(501001, grade))) << grade;
  EXPECT_TRUE(engine.Boxes().empty());

  for (auto& r : actions) RX_DELETE(r.second);
  for (auto& r : wings) RX_DELETE(r.second);
  for (auto& r : res) RX_DELETE(r.second);
  for (auto& r : npcActions) RX_DELETE(r.second);
  for (auto& r : items) RX_DELETE(r.second);
}

TEST_F(ActorModels, GeneratedRowsNameTheModelsAndPlayInsideTheirAnimations) {
  for (uint32_t scale : {1u, 10u}) {
    SCOPED_TRACE(scale);
    CheckGeneratedRows(scale);
  }
}

}  // namespace

namespace {

// The demo's skill effects load through the manager with their frames; the ring and the
// burst grow over them (the mesh node's scale) and the orb spins in place; every shape is
// blended by its alpha.
TEST_F(ActorModels, TheSkillEffectsLoadAndGrowOverTheirFrames) {
  struct Case {
    const wchar_t* name;
    int frames;
    bool grows;
  } cases[] = {{L"model/fx/ring", tzmodels::kFxRingFrames, true},
               {L"model/fx/burst", tzmodels::kFxBurstFrames, true},
               {L"model/fx/orb", tzmodels::kFxOrbFrames, false},
               {L"model/fx/banner", tzmodels::kFxBannerFrames, true}};
  ASSERT_EQ(tzmodels::EffectModels().size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(tzp::WideToUtf8(c.name));
    CRXGraphics_RA ra;
    ASSERT_TRUE(Instance(ra, c.name));
    EXPECT_EQ(ra.m_pA->m_LastFrame - ra.m_pA->m_FirstFrame, c.frames - 1);
    ra.Build(0.0, 1.0 / 30, INT_MAX, INT_MAX);
    ASSERT_EQ(ra.m_Matrices.Size(), 1u);
    D3DXVECTOR3 axis = AxisX(ra.m_Matrices.Data()[0]);
    const float first = D3DXVec3Length(&axis);
    ra.Build((c.frames - 1) / 30.0 - 1e-4, 1.0 / 30, INT_MAX, INT_MAX);
    axis = AxisX(ra.m_Matrices.Data()[0]);
    const float last = D3DXVec3Length(&axis);
    if (c.grows) {
      EXPECT_GT(last, 2.0f * first);
    } else {
      EXPECT_NEAR(last, first, 0.2f);
    }
    CRXGraphics_C* composite = engine.m_pMgr->NewCEx(std::wstring(c.name) + L".tz", CRXGraphics_C::Callback(),
                                                     CRXGraphics_C::Callback());
    ASSERT_NE(composite, nullptr);
    ASSERT_TRUE(engine.Pump([composite] { return composite->m_Loaded != 0 || composite->m_pAsynFile == nullptr; }));
    ASSERT_EQ(composite->m_Meshes.Size(), 1u);
    const CRXGraphics_Mesh::CSub& sub = composite->m_Meshes.Data()[0].m_Subs.Data()[0];
    EXPECT_EQ(sub.m_Mode, 2u);
    EXPECT_GT(sub.m_TriangleCount, 8u);
    engine.m_pMgr->DeleteC(&composite);
  }
}

}  // namespace
