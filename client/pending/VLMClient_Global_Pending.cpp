// Placeholders of game-object operations whose own file is still to come. The CMake file
// defines VL_HAVE_<name> for every operation that another file of the client defines.
#include <cstdio>

#include <d3dx9tex.h>

#include "RXGraphics.h"
#include "VLMClient_Global.h"

#if !defined(VL_HAVE_OnSetFocus)
void CVLMClient_Global::OnSetFocus() {
  // The settings hold percentages and the sound manager takes fractions: 80 becomes 0.8.
  m_SoundMgr.SetMP3Volume(static_cast<float>(m_Config.MusicValue) / 100.0f);
  m_SoundMgr.SetWaveVolume(static_cast<float>(m_Config.SoundEffectValue) / 100.0f);
}
#endif

#if !defined(VL_HAVE_OnKillFocus)
void CVLMClient_Global::OnKillFocus() {
  // Only the sound manager is muted; m_Config keeps its values, from which OnSetFocus restores the
  // volumes.
  m_SoundMgr.SetMP3Volume(0.0f);
  m_SoundMgr.SetWaveVolume(0.0f);
}
#endif

#if !defined(VL_HAVE_WaterRefelect)
int CVLMClient_Global::WaterRefelect(double, int) { return 0; }
#endif

#if !defined(VL_HAVE_TerrainRender)
int CVLMClient_Global::TerrainRender() {
  // A reference, so the draw works on the game object's own map: the second one in the F_CHALLENGE
  // state, otherwise the first.
  CVLMClient_Map& map = m_nState == F_CHALLENGE ? m_Map2 : m_Map;
  return m_bLowEnd != 0 ? map.DrawTerrainSimple() : map.DrawTerrain();
}
#endif

#if !defined(VL_HAVE_ConfirmExit)
void CVLMClient_Global::ConfirmExit(WPARAM, LPARAM, int bQuit) {
  m_GUI_Mgr.m_MsgBoxInfo.ShowMsg(bQuit != 0 ? L"你确定退出客户端吗？" : L"你确定下线吗？", bQuit != 0 ? 16 : 9);
}
#endif

#if !defined(VL_HAVE_SaveScreenshot)
void CVLMClient_Global::SaveScreenshot() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) return;
  IDirect3DSurface9* surface = nullptr;
  // GetBackBuffer hands over a counted reference, so every path after this check must reach the
  // Release below.
  if (FAILED(graphics->m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface)) || surface == nullptr) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t folder[260] = {0};
  GetCurrentDirectoryW(260, folder);
  wchar_t path[512];
  // Zero-padded parts make the names sort by time, as in 2021-01-02_03-04-05.jpg; the resolution
  // is one second.
  swprintf(path, 512, L"%s\\screenshot\\%d-%02d-%02d_%02d-%02d-%02d.jpg", folder, now.wYear, now.wMonth, now.wDay,
           now.wHour, now.wMinute, now.wSecond);
  // A failed save is passed over silently, and the surface is released either way.
  if (SUCCEEDED(D3DXSaveSurfaceToFileW(path, D3DXIFF_JPG, surface, nullptr, nullptr))) {
    OutputDebugStringW((std::wstring(L"图片保存成功 目录：") + path + L"\n").c_str());
  }
  surface->Release();
}
#endif

#if !defined(VL_HAVE_PlayMapSounds)
void CVLMClient_Global::PlayMapSounds() {}
#endif

#if !defined(VL_HAVE_ClearSceneEffects)
void CVLMClient_Global::ClearSceneEffects() { m_SceneMgr.Clear(); }
#endif

#if !defined(VL_HAVE_RefreshPlayerBoards)
void CVLMClient_Global::RefreshPlayerBoards() {}
#endif

#if !defined(VL_HAVE_WriteClientLog)
void WriteClientLog(const char* pszText) {
  // Opening and closing around each line hands it to the system at once, so it outlasts a later
  // crash of the client. If the file cannot be opened, the line is dropped.
  FILE* file = _wfopen(L"client.log", L"a");
  if (file == nullptr) return;
  std::fprintf(file, " %s\n", pszText);
  std::fclose(file);
}
#endif

#if !defined(VL_HAVE_WriteProfileLog)
void WriteProfileLog(std::string strText) {
  FILE* file = _wfopen(L"XL.txt", L"a");
  if (file == nullptr) return;
  // Written by length with no line break added, so the caller supplies its own: "step=1;" and then
  // "step=2\n" end up on one line.
  std::fwrite(strText.data(), 1, strText.size(), file);
  std::fclose(file);
}

#endif
#if !defined(VL_HAVE_IsPlayerVisible)
int CVLMClient_Config::IsPlayerVisible(CVLMCommon_Animal*) { return 1; }
#endif
