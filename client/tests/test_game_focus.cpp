// The game object's focus volumes, task-bar flash, server names through the login data and
// the terrain pass with its shadow map (on the recording device).
#include <windows.h>

#include <d3d9.h>
#include <tzp_d3d9.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_Mgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "RXSound.h"
#include "VLMClient_Global.h"
#include "VLMClient_Util.h"
#include "tzp_msgbox.h"

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
  static const bool registered = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"VLGameFocusTest";
    return RegisterClassExW(&cls) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, L"VLGameFocusTest", L"vl", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                         nullptr);
}

// Every sound manager the focus changes, with its music and wave volumes.
struct Volumes {
  float mapMusic, mapWave, coreMusic, coreWave, gui[3];
};
Volumes Take() {
  CVLMClient_Global& g = g_Global;
  return {g.m_Map.m_MapMusic.m_Mgr.m_fMP3Volume,  g.m_Map.m_MapMusic.m_Mgr.m_fWaveVolume,
          g.m_SoundMgr.m_fMP3Volume,             g.m_SoundMgr.m_fWaveVolume,
          {g.m_GUI_Mgr.m_ModalChain.m_SoundMgr.m_fWaveVolume, g.m_GUI_Mgr.m_Chain.m_SoundMgr.m_fWaveVolume,
           g.m_GUI_Mgr.m_LoginChain.m_SoundMgr.m_fWaveVolume}};
}

TEST(GameFocus, LosingTheFocusMutesAndRegainingItRestoresTheSettings) {
  ASSERT_EQ(1, CRXSound::Init());
  CVLMClient_Global& g = g_Global;
  const int music = g.m_Config.MusicValue, sound = g.m_Config.SoundEffectValue;
  g.m_Config.MusicValue = 40;
  g.m_Config.SoundEffectValue = 70;
  // Volumes set before the focus went are not what comes back.
  g.m_SoundMgr.SetMP3Volume(0.9f);
  g.m_GUI_Mgr.m_Chain.m_SoundMgr.SetWaveVolume(0.3f);
  g.OnKillFocus();
  Volumes v = Take();
  for (float f : {v.mapMusic, v.mapWave, v.coreMusic, v.coreWave, v.gui[0], v.gui[1], v.gui[2]}) EXPECT_EQ(0.0f, f);
  g.OnSetFocus();
  v = Take();
  EXPECT_FLOAT_EQ(0.4f, v.mapMusic);
  EXPECT_FLOAT_EQ(0.7f, v.mapWave);
  EXPECT_FLOAT_EQ(0.4f, v.coreMusic);
  EXPECT_FLOAT_EQ(0.7f, v.coreWave);
  for (float f : v.gui) EXPECT_FLOAT_EQ(0.7f, f);
  g.m_Config.MusicValue = music;
  g.m_Config.SoundEffectValue = sound;
  CRXSound::Quit();
}

TEST(GameFocus, TaskbarFlashStartsWithACountAndStopsWithZero) {
  CVLMClient_Global& g = g_Global;
  const HWND old = g.m_hWnd;
  g.m_hWnd = MakeWindow();
  ASSERT_NE(nullptr, g.m_hWnd);
  EXPECT_FALSE(g.FlashTaskbar(3));  // the window was not active
  EXPECT_EQ(2, tzp::WindowFlashState(g.m_hWnd));
  g.FlashTaskbar(0);
  EXPECT_EQ(0, tzp::WindowFlashState(g.m_hWnd));
  DestroyWindow(g.m_hWnd);
  g.m_hWnd = old;
}

TEST(GameFocus, ServerNamesComeFromTheLoginData) {
  CVLMClient_Global& g = g_Global;
  // Only server 101 is added and taken away again: the server order of an earlier test
  // points into the other entries.
  ASSERT_EQ(0u, g.m_Login.m_Servers.count(101));
  g.m_Login.m_Servers[101].Name = L"一区";
  std::wstring name = L"abc***101";
  g.AppendServerName(101, &name);
  EXPECT_EQ(L"abc*一区", name);
  name = L"abc";
  g.AppendServerSuffix(L"S1", &name);
  EXPECT_EQ(L"abc*S1", name);
  name = L"abcdef101";
  g.AppendKuaFuServer(L"S1", &name);
  EXPECT_EQ(L"abcdef*S1", name);
  EXPECT_EQ(L"", g.GetServerName(5));
  g.m_Login.m_Servers.erase(101);
}

TEST(GameFocus, ServerClock) {
  setenv("TZ", "CST-8", 1);
  tzset();
  CVLMClient_Global& g = g_Global;
  g.m_dServerTimeElapsed = 12.5;
  g.SetServerTime(1609430400u);  // 2021-01-01 00:00 UTC+8, a Friday
  EXPECT_EQ(1609430400u, g.m_dwServerTime);
  EXPECT_EQ(5, g.m_byServerWeekDay);
  EXPECT_EQ(0.0, g.m_dServerTimeElapsed);
  EXPECT_EQ(L"2021-01-01", g.FormatDateTime(g.m_dwServerTime, 1));
  unsetenv("TZ");
  tzset();
}

// The recording device under the graphics singletons, and the game object's shadow map on
// it; the game object's fields come back as they were.
class GameTerrain : public testing::Test {
protected:
  void SetUp() override {
    m_OldBackend = tzp::D3D9SetBackend(tzp::D3D9Backend::Record);
    m_OldBox = tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
    m_pFileMgr = RX_NEW(CRXKernel_FileMgr, 1);
    m_pLoader = RX_NEW(CRXKernel_AsynFileMgr, 1);
    ASSERT_NE(0, m_pLoader->Init());
    m_hWnd = MakeWindow();
    ASSERT_NE(nullptr, m_hWnd);
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    ASSERT_EQ(1, m_pGraphics->Init(1, m_hWnd, 1, 1));
    CVLMClient_Global& g = g_Global;
    m_nOldState = g.m_nState;
    m_bOldShadow = g.m_bShadow;
    m_bOldLowEnd = g.m_bLowEnd;
    ASSERT_EQ(1, g.m_RenderTexture.Create(512, 512, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT));
  }
  void TearDown() override {
    CVLMClient_Global& g = g_Global;
    g.m_RenderTexture.Release();
    g.m_nState = m_nOldState;
    g.m_bShadow = m_bOldShadow;
    g.m_bLowEnd = m_bOldLowEnd;
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    if (m_pLoader) m_pLoader->Quit();
    RX_DELETE(m_pLoader);
    RX_DELETE(m_pFileMgr);
    if (m_hWnd) DestroyWindow(m_hWnd);
    tzp::SetMessageBoxHandler(m_OldBox);
    tzp::D3D9SetBackend(m_OldBackend);
  }
  // The terrain pass in a state; the device's calls meanwhile, by method name.
  std::vector<std::string> Render(int nState, int bShadow) {
    CVLMClient_Global& g = g_Global;
    g.m_nState = nState;
    g.m_bShadow = bShadow;
    tzp::D3D9ClearCalls(m_pGraphics->m_pDevice);
    g.TerrainRender();
    std::vector<std::string> names;
    for (const tzp::D3D9Call& c : tzp::D3D9Calls(m_pGraphics->m_pDevice)) names.push_back(c.method);
    return names;
  }
  static size_t Count(const std::vector<std::string>& calls, const std::string& method) {
    size_t n = 0;
    for (const std::string& c : calls) n += c == method;
    return n;
  }

  CRXKernel_FileMgr* m_pFileMgr = nullptr;
  CRXKernel_AsynFileMgr* m_pLoader = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  HWND m_hWnd = nullptr;

private:
  tzp::D3D9Backend m_OldBackend = tzp::D3D9Backend::Automatic;
  tzp::MessageBoxHandler m_OldBox;
  int m_nOldState = 0, m_bOldShadow = 0, m_bOldLowEnd = 0;
};

// In the world the shadow map is drawn into and the scene's target comes back: the map,
// the back buffer, then the remembered surface.
// The shadowed terrain then reads the shadow map's values the pass filled: the depth
// texture, the light camera's matrices, the map's size; without shadows they are off.
TEST_F(GameTerrain, WorldRunsTheShadowPass) {
  const std::vector<std::string> calls = Render(F_GAME, 1);
  EXPECT_EQ(3u, Count(calls, "SetRenderTarget")) << testing::PrintToString(calls);
  EXPECT_EQ(2u, Count(calls, "Clear"));
  EXPECT_EQ(1, g_Global.m_bShadow);
  CVLMClient_Global& g = g_Global;
  EXPECT_EQ(g.m_Map.m_pShadowInfo, &g.m_ShadowInfo);
  EXPECT_EQ(g.m_Map2.m_pShadowInfo, &g.m_ShadowInfo);
  EXPECT_EQ(g.m_ShadowInfo.bOn, 1);
  EXPECT_EQ(g.m_ShadowInfo.pDepthTex, g.m_RenderTexture.m_pTexture);
  EXPECT_EQ(std::memcmp(&g.m_ShadowInfo.LightView, &g.m_OrthoCamera.m_View, sizeof(D3DXMATRIX)), 0);
  EXPECT_EQ(std::memcmp(&g.m_ShadowInfo.LightProj, &g.m_OrthoCamera.m_Proj, sizeof(D3DXMATRIX)), 0);
  EXPECT_FLOAT_EQ(g.m_ShadowInfo.fMapSize, 512.0f);
  Render(F_GAME, 0);
  EXPECT_EQ(g.m_ShadowInfo.bOn, 0);
}

// After the pass the device draws with the scene camera again, with or without fog.
TEST_F(GameTerrain, SceneCameraComesBackAfterThePass) {
  CVLMClient_Global& g = g_Global;
  D3DXVECTOR3 eye(3.0f, 12.0f, -9.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  g.m_Camera.Set(&eye, &at, &up);
  g.m_Map.m_vLightDir = D3DXVECTOR3(0.5f, -1.0f, 0.25f);
  for (int fog : {0, 1}) {
    g.m_Map.m_bFog = fog;
    Render(F_GAME, 1);
    D3DMATRIX view{};
    ASSERT_EQ(D3D_OK, m_pGraphics->m_pDevice->GetTransform(D3DTS_VIEW, &view));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g.m_Camera.m_View.m[i / 4][i % 4], view.m[i / 4][i % 4]) << fog << " " << i;
    EXPECT_EQ(&g.m_Camera, m_pGraphics->m_Envionment.m_pCamera);
  }
  g.m_Map.m_bFog = 0;
}

// Which states run the shadow pass with shadows on: only the world and the duel scene; the
// front-end scenes draw their terrain without it, map loading draws nothing.
TEST_F(GameTerrain, OtherStatesDrawNoShadowMap) {
  const int states[] = {F_START, F_LOGIN, F_WAITTINGCONNECT, F_CONNECTED, F_SELECTROLE, F_WAITMAPLOADING,
                        F_RECONNECT1, F_QUIT};
  for (int state : states) {
    const std::vector<std::string> calls = Render(state, 1);
    EXPECT_EQ(0u, Count(calls, "SetRenderTarget")) << state;
    EXPECT_EQ(1, g_Global.m_bShadow) << state;  // still on for the world
  }
  EXPECT_EQ(3u, Count(Render(F_CHALLENGE, 1), "SetRenderTarget"));
  g_Global.m_bLowEnd = 1;  // a weak machine never runs it
  EXPECT_EQ(0u, Count(Render(F_CHALLENGE, 1), "SetRenderTarget"));
  EXPECT_EQ(0u, Count(Render(F_GAME, 1), "SetRenderTarget"));
}

// A shadow map without a surface switches shadows off for good; the terrain is still drawn.
TEST_F(GameTerrain, ShadowMapWithoutSurfaceSwitchesShadowsOff) {
  g_Global.m_RenderTexture.Release();
  EXPECT_EQ(0u, Count(Render(F_GAME, 1), "SetRenderTarget"));
  EXPECT_EQ(0, g_Global.m_bShadow);
  ASSERT_EQ(1, g_Global.m_RenderTexture.Create(512, 512, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT));
  EXPECT_EQ(0u, Count(Render(F_GAME, 0), "SetRenderTarget"));
}

TEST_F(GameTerrain, WaterReflectionDrawsNothing) {
  tzp::D3D9ClearCalls(m_pGraphics->m_pDevice);
  EXPECT_EQ(0, g_Global.WaterRefelect(0.016, 1));
  EXPECT_TRUE(tzp::D3D9Calls(m_pGraphics->m_pDevice).empty());
}

}  // namespace

namespace {

// The table-check mode's resource check is the game object's, one line per finding.
TEST(GameTableCheck, TheLoadersAskTheGameObjectsCheck) {
  EXPECT_EQ(&CVLMClient_Util::CheckTableResource, CVLMClient_Table_NPCResMgr::ms_pfnCheckResource);
  const std::string dir = "tablecheck_" + std::to_string(getpid());
  ASSERT_TRUE(std::filesystem::create_directories(dir));
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  tzp::MessageBoxHandler oldBox = tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDOK; });
  EXPECT_EQ(0, g_Global.CheckTableResource("npcres", L"model/a.mdl", 2, 3));
  EXPECT_EQ(0, g_Global.CheckTableResource("npcres", L"model/b.mdl", 4, 3));
  std::ifstream in("ErrInfoByTables.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string want;
  CRXKernel_String::Unicode2Ansi(
      L"表格[npcres]中第[2]行第[3]列中的资源model/a.mdl未找到!\n表格[npcres]中第[4]行第[3]列中的资源model/b.mdl未找到!\n",
      want);
  EXPECT_EQ(want, text);
  tzp::SetMessageBoxHandler(oldBox);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
