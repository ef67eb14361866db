// The game object's focus volumes, task-bar flash, error file, server-name suffixes and the
// terrain pass with its shadow map.
#include <windows.h>

#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Util.h"

namespace {

// The three sound managers of the GUI manager, which play wave sounds only.
CRXSound_Mgr* GUISoundMgr(CVLMClient_GUI_Mgr& gui, int n) {
  switch (n) {
    case 0:
      return &gui.m_ModalChain.m_SoundMgr;
    case 1:
      return &gui.m_GameChain.m_SoundMgr;
    default:
      return &gui.m_LoginChain.m_SoundMgr;
  }
}

// The light camera of the shadow map: from the light's side, 20 units off the focus.
void SetLightCamera(CRXGraphics_Camera& camera, const D3DXVECTOR3& vFocus, const D3DXVECTOR3& vLightDir) {
  D3DXVECTOR3 eye = vFocus + vLightDir * -20.0f;
  D3DXVECTOR3 at = vFocus;
  D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  camera.Set(&eye, &at, &up);
}

}  // namespace

void CVLMClient_Global::OnSetFocus() {
  const float fMusic = m_Config.MusicValue / 100.0f;
  const float fWave = m_Config.SoundEffectValue / 100.0f;
  m_Map.m_MapMusic.m_Mgr.SetMP3Volume(fMusic);
  m_Map.m_MapMusic.m_Mgr.SetWaveVolume(fWave);
  m_SoundMgr.SetMP3Volume(fMusic);
  m_SoundMgr.SetWaveVolume(fWave);
  for (int i = 0; i < 3; ++i) GUISoundMgr(m_GUI_Mgr, i)->SetWaveVolume(fWave);
}

void CVLMClient_Global::OnKillFocus() {
  m_Map.m_MapMusic.m_Mgr.SetMP3Volume(0.0f);
  m_Map.m_MapMusic.m_Mgr.SetWaveVolume(0.0f);
  m_SoundMgr.SetMP3Volume(0.0f);
  m_SoundMgr.SetWaveVolume(0.0f);
  for (int i = 0; i < 3; ++i) GUISoundMgr(m_GUI_Mgr, i)->SetWaveVolume(0.0f);
}

BOOL CVLMClient_Global::FlashTaskbar(DWORD dwCount) {
  FLASHWINFO info{};
  info.cbSize = 20;
  info.hwnd = m_hWnd;
  info.dwFlags = dwCount != 0 ? FLASHW_TRAY : FLASHW_STOP;
  info.uCount = dwCount;
  info.dwTimeout = 0;
  return FlashWindowEx(&info);
}

void CVLMClient_Global::WriteErrInfo(std::string strText) { CVLMClient_Util::WriteErrInfo(std::move(strText)); }

void CVLMClient_Global::AppendServerSuffix(const std::wstring& strServer, std::wstring* pName) {
  CVLMClient_Util::AppendServerSuffix(strServer, pName);
}

void CVLMClient_Global::AppendKuaFuServer(const std::wstring& strServer, std::wstring* pName) {
  CVLMClient_Util::AppendKuaFuServer(strServer, pName);
}

const CVLMCommon_Table_GSData* CVLMClient_Global::QueryGSData(DWORD dwGSID) {
  return CVLMClient_Util::QueryGSData(dwGSID);
}

int CVLMClient_Global::WaterRefelect(double dt, int bWater) {
  (void)dt;
  (void)bWater;
  return 0;
}

int CVLMClient_Global::TerrainRender() {
  int nCount = 0;
  // Without a shadow map (off, lost, never made) the terrain is drawn plainly.
  if (!m_bShadow || m_RenderTexture.m_pTexture == nullptr) {
    m_bShadow = 0;
    CVLMClient_Map& map = m_nState == F_CHALLENGE ? m_Map2 : m_Map;
    nCount += m_bLowEnd ? map.DrawTerrainSimple() : map.DrawTerrain();
    return nCount;
  }
  CVLMClient_Map* pMap = nullptr;
  D3DXVECTOR3 vFocus(0.0f, 0.0f, 0.0f);
  switch (m_nState) {
    case F_GAME:
      if (m_pHero == nullptr) return m_bLowEnd ? m_Map.DrawTerrainSimple() : m_Map.DrawTerrain();
      pMap = &m_Map;
      vFocus = m_pHero->m_vPos;
      break;
    case F_CHALLENGE:
      if (m_bLowEnd) return m_Map2.DrawTerrainSimple();
      pMap = &m_Map2;
      vFocus = m_Challenge.GetArenaCenter();
      break;
    case F_LOGIN:
    case F_WAITTINGCONNECT:
    case F_CONNECTED:
    case F_SELECTROLE:
      // The front-end scenes have no shadow casters of their own, but their terrain is drawn.
      return m_bLowEnd ? m_Map.DrawTerrainSimple() : m_Map.DrawTerrain();
    default:
      return nCount;
  }

  CRXGraphics* pGraphics = CRXGraphics::getSingletonPtr();
  IDirect3DDevice9* pDevice = pGraphics ? pGraphics->m_pDevice : nullptr;
  if (pDevice == nullptr) return pMap->DrawTerrain();

  // 1. Into the shadow map, without fog.
  IDirect3DSurface9* pOldTarget = nullptr;
  pDevice->GetRenderTarget(0, &pOldTarget);
  pGraphics->SetRenderTarget(&m_RenderTexture);
  pGraphics->Fog(0, 0.0f, 0.0f, 0);
  // 2. The light camera, now the device's camera.
  SetLightCamera(m_OrthoCamera, vFocus, pMap->m_vLightDir);
  pDevice->SetTransform(D3DTS_VIEW, &m_OrthoCamera.m_View);
  pDevice->SetTransform(D3DTS_PROJECTION, &m_OrthoCamera.m_Proj);
  // 3. White, with a one-texel border inside the target.
  pGraphics->Fill(1, 0, 1, 0xFFFFFFFFu);
  pGraphics->SetViewport(1, 1, m_dwShadowSize[0] - 2, m_dwShadowSize[1] - 2);
  // 4. The shadow casters.
  if (m_nState == F_GAME) {
    m_pHero->DrawPass2();
    for (auto& entry : m_Players) {
      CVLMClient_Player* pPlayer = entry.second;
      if (pPlayer && m_Config.IsPlayerVisible(reinterpret_cast<CVLMCommon_Animal*>(pPlayer)))
        pPlayer->DrawPass2();
    }
    for (auto& entry : m_NPCs)
      if (entry.second) entry.second->DrawPass2();
  } else {
    m_Challenge.DrawPass2();
  }
  // 5. Draw them.
  if (CRXGraphics_RenderPool* pPool = CRXGraphics_RenderPool::getSingletonPtr()) nCount += pPool->Process();
  // 6. Back to the scene's target and camera.
  pGraphics->SetRenderTarget(nullptr);
  if (pOldTarget) {
    pDevice->SetRenderTarget(0, pOldTarget);
    pOldTarget->Release();
  }
  pGraphics->Fill(1, 0, 0, 0xFFFFFFFFu);
  pDevice->SetTransform(D3DTS_VIEW, &m_Camera.m_View);
  pDevice->SetTransform(D3DTS_PROJECTION, &m_Camera.m_Proj);
  // 7. The map's fog.
  if (pMap->m_bFog) pGraphics->Fog(1, pMap->m_fFogStart, pMap->m_fFogEnd, pMap->m_dwFogColor);
  // 8. The terrain with the shadow map.
  nCount += pMap->DrawTerrainShadowed();
  return nCount;
}
