// Composites and their instances through the resource manager and the kernel's loader
// (plain and embedded-material forms, refused files, shared and private instances), and
// sub-meshes drawn with their effect: the matrices they set (g_WVP, g_Bones clamped to the
// effect's array), the draw track and the passes, on the recording back end; and on the GL
// back end the two-bone strip at its two key frames.
#include <cfloat>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include "ModelGen.h"
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_TrackSet.h"
#include "test_graphics_fixture.h"
#include "test_graphics_models_support.h"

namespace {

using namespace tzmt;
using tzgt::Engine;

void WriteDemo() {
  std::string failed;
  ASSERT_TRUE(tzmodels::WriteAll(".", &failed)) << failed;
}

int Draws(const std::vector<std::string>& calls) {
  int n = 0;
  for (const std::string& c : calls) n += c.find("DrawIndexedPrimitive") != std::string::npos ? 1 : 0;
  return n;
}

// Tests of this program run side by side under ctest in one working folder, and each writes
// the demo models: each process works in a folder of its own, removed at the end.
class ScratchFolder {
public:
  ScratchFolder() {
    char here[4096];
    if (::getcwd(here, sizeof here) != nullptr) m_Old = here;
    m_Path = m_Old + "/models-" + std::to_string(::getpid());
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

class Models : public ::testing::Test {
protected:
  Models() : engine(tzp::D3D9Backend::Record, 64, 64) {}
  ScratchFolder scratch;  // before the engine, which is made and ended inside it
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    WriteDemo();
  }
  template <class T>
  bool Loaded(T* object) {
    return engine.Pump([object] { return object->m_Loaded != 0; });
  }
  Engine engine;
};

TEST_F(Models, FiveZeroCountsLoadAnEmptyComposite) {
  WriteFile("empty.tz", Bytes(20, 0));
  int onProcess = 0;
  CRXGraphics_C* c = engine.m_pMgr->NewC(L"Empty.TZ", CRXGraphics_C::Callback(),
                                         [&onProcess](CRXGraphics_C*) { ++onProcess; });
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(Loaded(c));
  EXPECT_EQ(onProcess, 1);
  EXPECT_EQ(c->Nodes(), 0u);
  EXPECT_EQ(c->m_Name, L"empty.tz");
  EXPECT_EQ(c->m_pAsynFile, nullptr);
  engine.m_pMgr->DeleteC(&c);
  EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
}

TEST_F(Models, EmbeddedMaterialFormLoadsTheDemoComposite) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/demo.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(Loaded(c));
  ASSERT_EQ(c->m_Meshes.Size(), 2u);
  EXPECT_EQ(c->Nodes(), 4u);  // two meshes, two bones
  CRXGraphics_Mesh& strip = c->m_Meshes.Data()[0];
  CRXGraphics_Mesh& box = c->m_Meshes.Data()[1];
  EXPECT_EQ(strip.m_Name, L"strip");
  EXPECT_EQ(strip.m_Node, 2u);
  ASSERT_EQ(strip.m_Subs.Size(), 1u);
  const CRXGraphics_Mesh::CSub& skin = strip.m_Subs.Data()[0];
  EXPECT_EQ(skin.m_Stride, 56u);
  EXPECT_EQ(skin.m_VertexCount, 6u);
  EXPECT_EQ(skin.m_TriangleCount, 4u);
  EXPECT_EQ(skin.m_VB.m_Type, 0u);  // device buffers
  EXPECT_NE(skin.m_VB.m_pVB, nullptr);
  ASSERT_NE(skin.m_pMaterial, nullptr);
  EXPECT_EQ(skin.m_pMaterial->m_FxName, tzmodels::kSkinFx);
  EXPECT_TRUE(skin.IsSkin());
  ASSERT_EQ(box.m_Subs.Size(), 1u);
  EXPECT_FALSE(box.m_Subs.Data()[0].IsSkin());
  ASSERT_EQ(box.m_Subs.Data()[0].m_pMaterial->m_TextureNames.Size(), 1u);
  EXPECT_EQ(box.m_Subs.Data()[0].m_pMaterial->m_TextureNames.Data()[0].m_Keys.begin()->second,
            tzmodels::kBoxTexture);
  // Bones come back in their stored layout: 6 characters, the first 3 from the 6 bytes.
  ASSERT_EQ(c->m_Bones.Size(), 2u);
  EXPECT_EQ(c->m_Bones.Data()[1].m_Name, std::wstring(L"Bon\0\0\0", 6));
  // The same name through NewC is the same cached object, one more reference.
  CRXGraphics_C* again = engine.m_pMgr->NewC(L"MODEL/demo.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  EXPECT_EQ(again, c);
  engine.m_pMgr->DeleteC(&again);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.size(), 1u);
  engine.m_pMgr->DeleteC(&c);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
}

TEST_F(Models, SaveAndLoadInModeZeroOfEveryWriter) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/demo.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(Loaded(c));
  // Embedded-material form: written again from the loaded composite, the same bytes.
  ASSERT_EQ(c->SaveEx(L"again.tz", 0), 1);
  EXPECT_EQ(ReadFile("again.tz"), ReadFile("model/demo.tz"));
  // Plain form: the geometry without materials, read by NewC.
  ASSERT_EQ(c->Save(L"plain.tz", 0), 1);
  CRXGraphics_C* plain = engine.m_pMgr->NewC(L"plain.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(Loaded(plain));
  ASSERT_EQ(plain->m_Meshes.Size(), 2u);
  EXPECT_EQ(plain->m_Meshes.Data()[1].m_Subs.Data()[0].m_pMaterial, nullptr);
  EXPECT_EQ(plain->m_Meshes.Data()[1].m_Subs.Data()[0].m_VertexCount, 24u);
  ASSERT_EQ(plain->Save(L"plain2.tz", 0), 1);
  EXPECT_EQ(ReadFile("plain2.tz"), ReadFile("plain.tz"));
  // The node tree.
  CRXGraphics_A* a = engine.m_pMgr->NewA(L"model/demo.a3", CRXGraphics_A::Callback(), CRXGraphics_A::Callback());
  ASSERT_TRUE(Loaded(a));
  EXPECT_EQ(a->m_Nodes.Size(), 4u);
  ASSERT_EQ(a->Save(L"again.a3", 0), 1);
  EXPECT_EQ(ReadFile("again.a3"), ReadFile("model/demo.a3"));
  EXPECT_EQ(a->Save(L"no/such/folder/x.a3", 0), 0);
  EXPECT_EQ(c->SaveEx(L"no/such/folder/x.tz", 0), 0);
  engine.m_pMgr->DeleteA(&a);
  engine.m_pMgr->DeleteC(&plain);
  engine.m_pMgr->DeleteC(&c);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
}

TEST_F(Models, DamagedCompositesAreRefusedAndNamed) {
  const Bytes good = ReadFile("model/box.tz");
  // An emitter count this library cannot read, a cut file, a huge mesh count.
  Bytes emitters = Bytes(20, 0);
  emitters[4] = 1;
  Bytes huge = good;
  huge[3] = 0x40;
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"emitters.tz", emitters}, {"cut.tz", Bytes(good.begin(), good.end() - 3)}, {"huge.tz", huge}};
  for (const auto& file : files) {
    WriteFile(file.first, file.second);
    int onProcess = 0;
    CRXGraphics_C* c = engine.m_pMgr->NewCEx(tzp::Utf8ToWide(file.first), CRXGraphics_C::Callback(),
                                             [&onProcess](CRXGraphics_C*) { ++onProcess; });
    ASSERT_TRUE(engine.Pump([c] { return c->m_pAsynFile == nullptr; })) << file.first;
    EXPECT_EQ(c->m_Loaded, 0) << file.first;
    EXPECT_EQ(c->m_Meshes.Size(), 0u) << file.first;
    EXPECT_EQ(onProcess, 0) << file.first;
    const std::vector<std::wstring> boxes = engine.Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), L"Model file damaged ..." + tzp::Utf8ToWide(file.first));
    engine.m_pMgr->DeleteC(&c);
  }
}

TEST_F(Models, InstancesHoldTheirCompositeSharedOrPrivate) {
  CRXGraphics_RC rc;
  ASSERT_EQ(rc.Create(L"model/box.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 1), 1);
  EXPECT_EQ(engine.m_pMgr->m_RCs.count(&rc), 1u);
  CRXGraphics_C* first = rc.m_pC;
  rc.Build(0.0, nullptr);  // not loaded yet: nothing
  ASSERT_TRUE(Loaded(first));
  // A second Create gives the first composite back before it takes the next.
  ASSERT_EQ(rc.Create(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 1), 1);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.count(L"model/box.tz"), 0u);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.count(L"model/strip.tz"), 1u);
  EXPECT_EQ(engine.m_pMgr->m_RCs.size(), 1u);
  // Two instances share it: releasing one only drops its reference.
  CRXGraphics_RC other;
  ASSERT_EQ(other.Create(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 1), 1);
  EXPECT_EQ(other.m_pC, rc.m_pC);
  other.Release();
  EXPECT_EQ(other.m_pC, nullptr);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.count(L"model/strip.tz"), 1u);
  EXPECT_EQ(engine.m_pMgr->m_RCs.count(&other), 0u);
  ASSERT_TRUE(Loaded(rc.m_pC));
  // The owner's model must be loaded; a null owner is accepted.
  CRXGraphics_RA ra;
  ASSERT_EQ(ra.Create(L"model/strip.a3"), 1);
  rc.Build(0.5, &ra);
  rc.Build(0.5, nullptr);
  EXPECT_EQ(rc.IsPPtclPlay(), 0);
  rc.StopPPtclCreate();
  engine.m_pMgr->DeviceLost();
  engine.m_pMgr->DeviceRest();
  // A private instance owns its own copy, not cached.
  CRXGraphics_RC mine;
  ASSERT_EQ(mine.Create(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 0), 1);
  EXPECT_NE(mine.m_pC, rc.m_pC);
  ASSERT_TRUE(Loaded(mine.m_pC));
  EXPECT_EQ(mine.m_pC->m_Meshes.Size(), 1u);
  mine.Release();
  EXPECT_EQ(mine.m_pC, nullptr);
  EXPECT_EQ(engine.m_pMgr->m_RCs.size(), 1u);
  rc.Release();
  ra.Release();
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
  EXPECT_TRUE(engine.m_pMgr->m_RCs.empty());
}

namespace {
struct FakePart {
  int id = 0;
};
struct FakeInstance {
  const FakePart* part = nullptr;
  int creates = 0;
  int Create(FakePart* p) {
    part = p;
    ++creates;
    return 1;
  }
};
}  // namespace

TEST(CompositeInstanceParts, MadeWhenTheCountsDifferAndPlacedByTheOwner) {
  CRXKernel_Vector<FakePart> parts;
  CRXKernel_Vector<FakeInstance> instances;
  EXPECT_EQ(CRXGraphics_RC::MatchParts(instances, parts), 0);  // nothing loaded: none
  for (int i = 0; i < 3; ++i) parts.Append().id = 10 + i;
  ASSERT_EQ(CRXGraphics_RC::MatchParts(instances, parts), 1);  // the first build after the load
  ASSERT_EQ(instances.Size(), 3u);
  for (DWORD k = 0; k < 3; ++k) {
    EXPECT_EQ(instances.Data()[k].part, &parts.Data()[k]);
    EXPECT_EQ(instances.Data()[k].creates, 1);
  }
  EXPECT_EQ(CRXGraphics_RC::MatchParts(instances, parts), 0);  // later builds keep them
  EXPECT_EQ(instances.Data()[0].creates, 1);
  parts.Resize(1);
  ASSERT_EQ(CRXGraphics_RC::MatchParts(instances, parts), 1);
  ASSERT_EQ(instances.Size(), 1u);
  EXPECT_EQ(instances.Data()[0].part->id, 10);
  EXPECT_EQ(instances.Data()[0].creates, 1);  // made anew, not carried over

  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 7, 7, 7);
  ASSERT_EQ(CRXGraphics_RC::OwnerMatrix(nullptr, 5, &m), 1);  // no owner: the identity
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_EQ(m, identity);
  CRXGraphics_RA owner;
  D3DXMatrixTranslation(&owner.m_Matrices[0], 1, 2, 3);
  D3DXMatrixTranslation(&owner.m_Matrices[1], 4, 5, 6);
  ASSERT_EQ(owner.m_Matrices.Size(), 2u);
  ASSERT_EQ(CRXGraphics_RC::OwnerMatrix(&owner, 1, &m), 1);
  EXPECT_FLOAT_EQ(m._41, 4.0f);
  D3DXMATRIX untouched = m;
  EXPECT_EQ(CRXGraphics_RC::OwnerMatrix(&owner, 2, &m), 0);  // no such node: refused
  EXPECT_EQ(CRXGraphics_RC::OwnerMatrix(&owner, 0xFFFFFFFFu, &m), 0);
  EXPECT_EQ(m, untouched);
  EXPECT_EQ(CRXGraphics_RC::OwnerMatrix(&owner, 0, nullptr), 0);
}

TEST_F(Models, NodeTreeModelsAreCachedAndLoadedOnce) {
  int onProcess = 0;
  CRXGraphics_A* a = engine.m_pMgr->NewA(L"Model/Strip.A3", CRXGraphics_A::Callback(),
                                         [&onProcess](CRXGraphics_A*) { ++onProcess; });
  CRXGraphics_A* b = engine.m_pMgr->NewA(L"model/strip.a3", CRXGraphics_A::Callback(),
                                         [&onProcess](CRXGraphics_A*) { onProcess += 100; });
  EXPECT_EQ(a, b);
  ASSERT_TRUE(Loaded(a));
  EXPECT_EQ(onProcess, 1);
  engine.m_pMgr->DeleteA(&b);
  EXPECT_EQ(engine.m_pMgr->m_Nodes.size(), 1u);
  engine.m_pMgr->DeleteA(&a);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
  CRXGraphics_A outside;
  CRXGraphics_A* p = &outside;
  engine.m_pMgr->DeleteA(&p);  // not the manager's: left as it was
  EXPECT_EQ(p, &outside);
  // A missing file never loads and runs no callback.
  CRXGraphics_A* missing =
      engine.m_pMgr->NewA(L"none.a3", CRXGraphics_A::Callback(), [&onProcess](CRXGraphics_A*) { ++onProcess; });
  ASSERT_TRUE(engine.Pump([missing] { return missing->m_pAsynFile == nullptr; }));
  EXPECT_EQ(missing->m_Loaded, 0);
  EXPECT_EQ(onProcess, 1);
  engine.m_pMgr->DeleteA(&missing);
}

TEST_F(Models, CompositeBoxesFollowTheInstance) {
  CRXGraphics_RC rc;
  ASSERT_EQ(rc.Create(L"model/demo.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback(), 1), 1);
  CRXGraphics_RA ra;
  ASSERT_EQ(ra.Create(L"model/demo.a3"), 1);
  CRXKernel_Vector<CRXGraphics_OBB> boxes;
  ASSERT_TRUE(Loaded(rc.m_pC));
  CRXGraphics_A loading;
  CRXGraphics_RA waiting;
  waiting.m_pA = &loading;
  rc.m_pC->Temp_OBBs(&boxes, &waiting, 0);
  EXPECT_EQ(boxes.Size(), 0u);  // the model is not loaded yet
  waiting.m_pA = nullptr;
  ASSERT_TRUE(Loaded(ra.m_pA));
  D3DXMatrixTranslation(&engine.m_pGraphics->m_Envionment.m_World, 0, 0, 5);
  ra.Build(0.001, 1.0 / 30);
  rc.m_pC->Temp_OBBs(&boxes, &ra, 1);
  ASSERT_EQ(boxes.Size(), 2u);
  EXPECT_FLOAT_EQ(boxes.Data()[0].m_Corners[0].x, -1.0f);  // the strip's box
  EXPECT_FLOAT_EQ(boxes.Data()[0].m_Corners[0].z, 5.0f);
  EXPECT_FLOAT_EQ(boxes.Data()[1].m_Corners[7].x, 2.0f);  // the box's, max corner
  D3DXMatrixIdentity(&engine.m_pGraphics->m_Envionment.m_World);
}

// Effects through the manager, as the client attaches them to a loaded composite.
class Drawing : public Models {
protected:
  void SetUp() override {
    Models::SetUp();
    CopyData({"fx/skin.define", "fx/skin.hlsl", "fx/mesh.define", "fx/mesh.hlsl"});
  }
  CRXGraphics_Fx* Fx(const wchar_t* name) {
    CRXGraphics_Fx* fx = engine.m_pMgr->NewFx(name, 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
    EXPECT_TRUE(Loaded(fx)) << "effect " << tzp::WideToUtf8(name);
    return fx;
  }
  // Effects for every sub-mesh of the composite, from their materials' names.
  void Attach(CRXGraphics_C* c) {
    for (DWORD m = 0; m < c->m_Meshes.Size(); ++m) {
      for (DWORD s = 0; s < c->m_Meshes.Data()[m].m_Subs.Size(); ++s) {
        CRXGraphics_Material* material = c->m_Meshes.Data()[m].m_Subs.Data()[s].m_pMaterial;
        material->m_pFx = Fx(material->m_FxName.c_str());
      }
    }
  }
};

TEST_F(Drawing, BonesAreClampedToTheEffectsArray) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(Loaded(c));
  Attach(c);
  CRXGraphics_Mesh::CSub& sub = c->m_Meshes.Data()[0].m_Subs.Data()[0];
  ID3DXEffect* effect = sub.m_pMaterial->m_pFx->m_pEffect;
  ASSERT_NE(effect, nullptr);
  D3DXPARAMETER_DESC desc{};
  ASSERT_EQ(effect->GetParameterDesc(effect->GetParameterByName(nullptr, "g_Bones"), &desc), D3D_OK);
  ASSERT_EQ(desc.Elements, 32u);
  // A model of 40 nodes: the first 32 matrices reach the effect.
  CRXGraphics_A a;
  a.m_FirstFrame = 0;
  a.m_LastFrame = 1;
  const DWORD root = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  for (DWORD k = 0; k < 40; ++k) {
    CRXGraphics_A::CNode& node = a.m_Nodes.Append();
    node = CRXGraphics_A::CNode();
    node.m_pTrackSet = CRXGraphics_A::CNode::NewTrackSet(0);
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, static_cast<float>(k), 0, 0);
    node.m_pTrackSet->m_Matrices.push_back(m);
    a.m_Tree.Append(root, L"", k);
  }
  a.m_Loaded = 1;
  CRXGraphics_RA ra;
  ra.m_pA = &a;
  ra.Build(0.0, 1.0 / 30);
  sub.m_Node = 0;
  sub.Prepare(&ra);
  std::vector<D3DXMATRIX> bones(32);
  ASSERT_EQ(effect->GetMatrixArray("g_Bones", bones.data(), 32), D3D_OK);
  for (DWORD k = 0; k < 32; ++k) EXPECT_EQ(bones[k]._41, static_cast<float>(k)) << k;
  // Without an instance: identities, as many as the array holds.
  sub.Prepare(nullptr);
  ASSERT_EQ(effect->GetMatrixArray("g_Bones", bones.data(), 32), D3D_OK);
  for (DWORD k = 0; k < 32; ++k) {
    EXPECT_EQ(bones[k]._41, 0.0f) << k;
    EXPECT_EQ(bones[k]._11, 1.0f) << k;
  }
  // g_WVP is the node's matrix times the world (no camera here).
  D3DXMatrixTranslation(&engine.m_pGraphics->m_Envionment.m_World, 0, 7, 0);
  sub.m_Node = 3;
  sub.Prepare(&ra);
  D3DXMATRIX wvp;
  ASSERT_EQ(effect->GetMatrix("g_WVP", &wvp), D3D_OK);
  EXPECT_EQ(wvp._41, 3.0f);
  EXPECT_EQ(wvp._42, 7.0f);
  D3DXMatrixIdentity(&engine.m_pGraphics->m_Envionment.m_World);
  ra.m_pA = nullptr;
  engine.m_pMgr->DeleteC(&c);
}

TEST_F(Drawing, DrawTrackAndPassesDecideWhatIsDrawn) {
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/box.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  ASSERT_TRUE(Loaded(c));
  Attach(c);
  CRXGraphics_Mesh::CSub& sub = c->m_Meshes.Data()[0].m_Subs.Data()[0];
  CRXGraphics_A a;
  tzmodels::BuildBoxAnimation(a, D3DXVECTOR3(0, 0, 0), 0.5f);
  CRXGraphics_RA ra;
  ra.m_pA = &a;
  ra.Build(0.0, 1.0 / 30);
  CRXGraphics& g = *engine.m_pGraphics;
  std::vector<std::pair<CRXGraphics_Fx*, DWORD>> hooked;
  g.m_Envionment.m_Callback = [&hooked](CRXGraphics_Fx* fx, DWORD part, DWORD s) {
    hooked.push_back({fx, part * 10 + s});
  };
  auto drawn = [&](CRXGraphics_RA* instance) {
    engine.ClearCalls();
    g.Begin();
    sub.m_pMaterial->m_pFx->Begin();
    sub.Prepare(instance);
    sub.Draw(instance, 1, 2);
    sub.m_pMaterial->m_pFx->End();
    g.End();
    return Draws(engine.Calls());
  };
  EXPECT_EQ(drawn(&ra), 1);
  ASSERT_EQ(hooked.size(), 1u);
  EXPECT_EQ(hooked[0].first, sub.m_pMaterial->m_pFx);
  EXPECT_EQ(hooked[0].second, 12u);
  // A draw value of 0 at the instance's frame hides it; without an instance it draws.
  sub.m_pMaterial->m_DrawTrack.m_Keys[0.0f] = 0;
  EXPECT_EQ(drawn(&ra), 0);
  EXPECT_EQ(drawn(nullptr), 1);
  sub.m_pMaterial->m_DrawTrack.m_Keys.clear();
  // Pass 1 skips blended parts; opaque ones draw.
  g.m_Envionment.m_Pass = 1;
  sub.m_Mode = 2;
  EXPECT_EQ(drawn(&ra), 0);
  sub.m_Mode = 0;
  g.m_Envionment.m_Pass = 0;
  // An instance whose matrices do not reach the node sets no matrix but keeps the rest.
  sub.m_Node = 9;
  EXPECT_EQ(drawn(&ra), 1);
  sub.m_Node = 0;
  g.m_Envionment.m_Callback.clear();
  ra.m_pA = nullptr;
  engine.m_pMgr->DeleteC(&c);
}

// The GL back end: the strip drawn at frames 0 and 1, its vertices where the bones put
// them. The world maps model (x, y) to clip (0.8 x, 0.8 (y - 1)).
TEST(ModelsGL, TheTwoBoneStripFollowsItsBones) {
  Engine engine(tzp::D3D9Backend::GL, 32, 32);
  ASSERT_TRUE(engine.ok());
  WriteDemo();
  CopyData({"fx/skin.define", "fx/skin.hlsl"});
  CRXGraphics_C* c = engine.m_pMgr->NewCEx(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
  CRXGraphics_Fx* fx = engine.m_pMgr->NewFx(L"fx/skin", 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
  CRXGraphics_RA ra;
  ASSERT_EQ(ra.Create(L"model/strip.a3"), 1);
  ASSERT_TRUE(engine.Pump([&] { return c->m_Loaded && fx->m_Loaded && ra.m_pA->m_Loaded; }));
  CRXGraphics_Mesh::CSub& sub = c->m_Meshes.Data()[0].m_Subs.Data()[0];
  sub.m_pMaterial->m_pFx = fx;
  CRXGraphics& g = *engine.m_pGraphics;
  D3DXMATRIX scale, move;
  D3DXMatrixScaling(&scale, 0.8f, 0.8f, 1.0f);
  D3DXMatrixTranslation(&move, 0.0f, -0.8f, 0.5f);
  g.m_Envionment.m_World = scale * move;
  auto frame = [&](int key) {
    ra.Build(key / 30.0 + 0.001, 1.0 / 30);
    EXPECT_EQ(ra.m_Frame, static_cast<float>(key));
    g.Fill(1, 1, 1, 0xff000000);
    g.Begin();
    fx->Begin();
    sub.Prepare(&ra);
    sub.Draw(&ra, 0, 0);
    fx->End();
    g.End();
    std::vector<uint32_t> pixels(32 * 32, 0);
    IDirect3DDevice9* device = engine.device();
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    device->GetRenderTarget(0, &target);
    EXPECT_EQ(device->CreateOffscreenPlainSurface(32, 32, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(target, copy), D3D_OK);
    D3DLOCKED_RECT locked{};
    if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
      for (int y = 0; y < 32; ++y) {
        std::memcpy(&pixels[y * 32], static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch, 32 * 4);
      }
      copy->UnlockRect();
    }
    copy->Release();
    target->Release();
    return pixels;
  };
  // Where a model point lands, and whether it is covered.
  auto lit = [](const std::vector<uint32_t>& pixels, float x, float y) {
    const int px = static_cast<int>((0.8f * x + 1.0f) * 16.0f);
    const int py = static_cast<int>((1.0f - 0.8f * (y - 1.0f)) * 16.0f);
    return (pixels[py * 32 + px] & 0xffffff) == 0xffffff;
  };
  const std::vector<uint32_t> rest = frame(0);

  const std::vector<uint32_t> bent = frame(1);

  // At rest: the upright strip, nothing to its left.
  EXPECT_TRUE(lit(rest, 0.0f, 1.6f));
  EXPECT_TRUE(lit(rest, 0.0f, 0.4f));
  EXPECT_FALSE(lit(rest, -0.45f, 1.0f));
  EXPECT_FALSE(lit(rest, 0.5f, 0.3f));
  // Frame 1: bone 0 moved right by 0.25, bone 1 turned to the left around its joint.
  EXPECT_FALSE(lit(bent, 0.0f, 1.6f));
  EXPECT_TRUE(lit(bent, -0.45f, 1.0f));
  EXPECT_TRUE(lit(bent, 0.25f, 0.3f));
  EXPECT_FALSE(lit(bent, -0.1f, 0.3f));
  // Every strip vertex, by the bones' rule, lies inside (or on the edge of) what was drawn:
  // its pixel or a neighbour is covered.
  for (int key = 0; key < 2; ++key) {
    const std::vector<uint32_t>& pixels = key == 0 ? rest : bent;
    for (const tzmodels::StripVertex& v : tzmodels::StripVertices()) {
      const D3DXVECTOR3 p = tzmodels::StripPose(v, key);
      bool near = false;
      for (float dx : {-0.1f, 0.0f, 0.1f})
        for (float dy : {-0.1f, 0.0f, 0.1f}) near = near || lit(pixels, p.x + dx, p.y + dy);
      EXPECT_TRUE(near) << key << ": " << p.x << "," << p.y;
    }
  }
  D3DXMatrixIdentity(&g.m_Envionment.m_World);
  sub.m_pMaterial->m_pFx = nullptr;
  engine.m_pMgr->DeleteFx(&fx);
  ra.Release();
  engine.m_pMgr->DeleteC(&c);
}

}  // namespace
