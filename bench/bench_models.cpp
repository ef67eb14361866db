// Animated models: a 60-node node tree (a chain of 59 bones and one mesh node, 30 frames)
// and 200 instances of the two-bone strip skinned by it, 640 x 480 headless.
//   Models/PoseAndDraw/GL: per frame, each instance builds its pose at its own time
//                          (CRXGraphics_RA::Build: a new frame every time) and its sub-mesh
//                          is prepared (g_WVP, g_Bones) and drawn through the effect; clear
//                          and present included.
//   Models/Pose:           the 200 poses alone.
//   Models/PlainLoop:      the same matrices (inverse bind x frame x bind x parent for the
//                          60 nodes of 200 instances) in a plain loop over arrays.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include <tzp_d3d9.h>

#include "ModelGen.h"
#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

constexpr int kNodes = 60;
constexpr int kFrames = 30;
constexpr int kInstances = 200;
constexpr double kFrameTime = 1.0 / 30;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

D3DXMATRIX FrameMatrix(int node, int frame) {
  D3DXMATRIX turn, move;
  D3DXMatrixRotationZ(&turn, 0.01f * static_cast<float>(frame + node));
  D3DXMatrixTranslation(&move, 0.0f, 0.02f, 0.0f);
  return turn * move;
}

D3DXMATRIX BindMatrix(int node) {
  D3DXMATRIX bind;
  D3DXMatrixTranslation(&bind, 0.0f, 0.03f * static_cast<float>(node), 0.0f);
  return bind;
}

// The 60-node model: bone k is the child of bone k - 1; node 59 is the mesh node.
void BuildModel(CRXGraphics_A& a) {
  a.Release();
  a.m_FirstFrame = 0;
  a.m_LastFrame = kFrames;
  DWORD parent = a.m_Tree.Append(CRXGraphics_A::msc_dwRoot, L"", CRXGraphics_A::msc_dwRoot);
  const DWORD root = parent;
  for (int k = 0; k < kNodes; ++k) {
    const DWORD type = k == kNodes - 1 ? CRXGraphics_A::TYPE_MESH : CRXGraphics_A::TYPE_BONE;
    CRXGraphics_A::CNode& node = a.m_Nodes.Append();
    node = CRXGraphics_A::CNode();
    node.m_Type = type;
    node.m_Name = L"n" + std::to_wstring(k);
    node.m_pTrackSet = CRXGraphics_A::CNode::NewTrackSet(type);
    node.m_Bind = BindMatrix(k);
    for (int f = 0; f < kFrames; ++f) node.m_pTrackSet->m_Matrices.push_back(FrameMatrix(k, f));
    if (type == CRXGraphics_A::TYPE_MESH) {
      a.m_Tree.Append(root, node.m_Name, static_cast<DWORD>(k));
    } else {
      parent = a.m_Tree.Append(parent, node.m_Name, static_cast<DWORD>(k));
    }
  }
  a.m_Loaded = 1;
}

// The engine on a headless window with the strip composite and the skinning effect loaded
// through the resource manager, in a scratch folder.
class Scene {
public:
  explicit Scene(tzp::D3D9Backend backend) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    char folder[] = "/tmp/tzbench_models_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return;
    m_Folder = folder;
    std::string failed;
    if (!tzmodels::WriteAll(".", &failed)) return;
    ::mkdir("fx", 0755);
    for (const char* name : {"fx/skin.define", "fx/skin.hlsl"}) {
      const std::string from = std::string(TZ_SOURCE_DIR) + "/data/" + name;
      if (std::system(("cp '" + from + "' " + name).c_str()) != 0) return;
    }
    tzp::D3D9SetBackend(backend);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzModelBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"models", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                             nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pLoader = RX_NEW(CRXKernel_AsynFileMgr, 1);
    m_pLoader->Init();
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    if (m_hWnd == nullptr || m_pGraphics->Init(1, m_hWnd, 1, 1) != 1) return;
    m_pC = m_pMgr->NewCEx(L"model/strip.tz", CRXGraphics_C::Callback(), CRXGraphics_C::Callback());
    m_pFx = m_pMgr->NewFx(L"fx/skin", 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
    for (int i = 0; i < 10000 && !(m_pC->m_Loaded && m_pFx->m_Loaded); ++i) {
      m_pLoader->Process();
      Sleep(1);
    }
    if (!m_pC->m_Loaded || !m_pFx->m_Loaded) return;
    m_pSub = &m_pC->m_Meshes.Data()[0].m_Subs.Data()[0];
    m_pSub->m_pMaterial->m_pFx = m_pFx;
    m_pSub->m_Node = kNodes - 1;
    BuildModel(m_Model);
    m_Instances.reset(new CRXGraphics_RA[kInstances]);
    for (int i = 0; i < kInstances; ++i) m_Instances[i].m_pA = &m_Model;
    D3DXMatrixScaling(&m_pGraphics->m_Envionment.m_World, 0.2f, 0.2f, 1.0f);
    m_Ok = true;
  }
  ~Scene() {
    if (m_Instances) {
      for (int i = 0; i < kInstances; ++i) m_Instances[i].m_pA = nullptr;
      m_Instances.reset();
    }
    if (m_pSub != nullptr) m_pSub->m_pMaterial->m_pFx = nullptr;
    if (m_pMgr != nullptr) {
      m_pMgr->DeleteFx(&m_pFx);
      m_pMgr->DeleteC(&m_pC);
    }
    m_Model.Release();
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    if (m_pLoader != nullptr) m_pLoader->Quit();
    RX_DELETE(m_pLoader);
    RX_DELETE(m_pFiles);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
    if (!m_Folder.empty()) std::system(("rm -rf '" + m_Folder + "'").c_str());
  }

  // Every instance at its own phase; frame f of the run moves all of them on a frame.
  void Pose(int f) {
    for (int i = 0; i < kInstances; ++i) m_Instances[i].Build((f + i) * kFrameTime + 0.001, kFrameTime);
  }

  void Frame(int f) {
    m_pGraphics->Fill(1, 1, 1, 0xff000000);
    m_pGraphics->Begin();
    m_pFx->Begin();
    for (int i = 0; i < kInstances; ++i) {
      m_Instances[i].Build((f + i) * kFrameTime + 0.001, kFrameTime);
      m_pSub->Prepare(&m_Instances[i]);
      m_pSub->Draw(&m_Instances[i], 0, 0);
    }
    m_pFx->End();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }

  bool m_Ok = false;
  std::string m_Folder;
  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXKernel_AsynFileMgr* m_pLoader = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_C* m_pC = nullptr;
  CRXGraphics_Fx* m_pFx = nullptr;
  CRXGraphics_Mesh::CSub* m_pSub = nullptr;
  CRXGraphics_A m_Model;
  std::unique_ptr<CRXGraphics_RA[]> m_Instances;
};

void Models_PoseAndDraw_GL(benchmark::State& state) {
  Scene scene(tzp::D3D9Backend::GL);
  if (!scene.m_Ok) {
    state.SkipWithError("no GL device or no model");
    return;
  }
  int f = 0;
  for (auto _ : state) scene.Frame(++f);
  state.counters["instances"] = kInstances;
}
BENCHMARK(Models_PoseAndDraw_GL)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond)->UseRealTime();

void Models_Pose(benchmark::State& state) {
  CRXGraphics_A model;
  BuildModel(model);
  std::unique_ptr<CRXGraphics_RA[]> instances(new CRXGraphics_RA[kInstances]);
  for (int i = 0; i < kInstances; ++i) instances[i].m_pA = &model;
  int f = 0;
  for (auto _ : state) {
    ++f;
    for (int i = 0; i < kInstances; ++i) instances[i].Build((f + i) * kFrameTime + 0.001, kFrameTime);
    benchmark::DoNotOptimize(instances[0].m_Matrices.Data());
  }
  for (int i = 0; i < kInstances; ++i) instances[i].m_pA = nullptr;
}
BENCHMARK(Models_Pose)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);

void Models_PlainLoop(benchmark::State& state) {
  std::vector<D3DXMATRIX> inverse(kNodes), bind(kNodes), frames(kNodes * kFrames);
  for (int k = 0; k < kNodes; ++k) {
    bind[k] = BindMatrix(k);
    D3DXMatrixInverse(&inverse[k], nullptr, &bind[k]);
    for (int fr = 0; fr < kFrames; ++fr) frames[k * kFrames + fr] = FrameMatrix(k, fr);
  }
  std::vector<D3DXMATRIX> out(static_cast<size_t>(kNodes) * kInstances);
  int f = 0;
  for (auto _ : state) {
    ++f;
    for (int i = 0; i < kInstances; ++i) {
      const int frame = (f + i) % kFrames;
      D3DXMATRIX* m = &out[static_cast<size_t>(i) * kNodes];
      for (int k = 0; k < kNodes; ++k) {
        D3DXMATRIX inv;  // the engine inverts the bind matrix of every node each build
        D3DXMatrixInverse(&inv, nullptr, &bind[k]);
        m[k] = inv * frames[k * kFrames + frame] * bind[k];
        if (k > 0 && k < kNodes - 1) m[k] = m[k] * m[k - 1];
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(Models_PlainLoop)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
