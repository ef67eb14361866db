// The game object's focus volumes, task-bar flash, error file, server-name suffixes and the
// terrain pass with its shadow map.
#include <windows.h>

#include <type_traits>

#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Util.h"
#include "VLMCommon_Animal.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

// The three sound managers of the GUI manager (wave sounds only).
CRXSound_Mgr* GUISoundMgr(CVLMClient_GUI_Mgr& gui, int n) {
  CRXSound_Mgr* const mgrs[3] = {&gui.m_ModalChain.m_SoundMgr, &gui.m_Chain.m_SoundMgr,
                                 &gui.m_LoginChain.m_SoundMgr};
  return mgrs[n];
}

// The shared creature of a client actor, as the settings' visibility rule takes it; null
// while the actor layer does not build on the shared creature.
template <class T>
CVLMCommon_Animal* SharedAnimal(T* pActor) {
  if constexpr (std::is_base_of<CVLMCommon_Animal, T>::value) {
    return pActor;
  } else {
    (void)pActor;
    return nullptr;
  }
}

void SetTransforms(IDirect3DDevice9* pDevice, const CRXGraphics_Camera& camera) {
  pDevice->SetTransform(D3DTS_VIEW, &camera.m_View);
  pDevice->SetTransform(D3DTS_PROJECTION, &camera.m_Proj);
}

}  // namespace

void CVLMClient_Global::OnSetFocus() {
  const float fMusic = static_cast<float>(m_Config.MusicValue) / 100.0f;
  const float fWave = static_cast<float>(m_Config.SoundEffectValue) / 100.0f;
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
  info.dwTimeout = 0;  // the cursor blink rate
  return FlashWindowEx(&info);
}

void CVLMClient_Global::WriteErrInfo(std::string strText) { CVLMClient_Util::WriteErrInfo(std::move(strText)); }
void CVLMClient_Global::WriteClientLog(const char* pszText) { ::WriteClientLog(pszText); }
void CVLMClient_Global::WriteProfileLog(std::string strText) { ::WriteProfileLog(std::move(strText)); }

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
  // Without a shadow map (switched off, lost with the device, never made) the terrain is
  // drawn plainly, and shadows stay off until the settings switch them on again.
  m_ShadowInfo.bOn = 0;
  if (m_bShadow == 0 || m_RenderTexture.m_pTexture == nullptr) {
    m_bShadow = 0;
    CVLMClient_Map& map = m_nState == F_CHALLENGE ? m_Map2 : m_Map;
    nCount += m_bLowEnd != 0 ? map.DrawTerrainSimple() : map.DrawTerrain();
    return nCount;
  }
  CVLMClient_Map* pMap = nullptr;
  D3DXVECTOR3 vFocus(0.0f, 0.0f, 0.0f);
  switch (m_nState) {
    case F_GAME:
      // A weak machine never runs the pass.
      if (m_bLowEnd != 0) return m_Map.DrawTerrainSimple();
      pMap = &m_Map;
      if (m_pHero != nullptr) vFocus = m_pHero->GetPos();
      break;
    case F_CHALLENGE:
      if (m_bLowEnd != 0) return m_Map2.DrawTerrainSimple();
      pMap = &m_Map2;
      vFocus = m_Challenge.GetArenaCenter();
      break;
    case F_LOGIN:
    case F_WAITTINGCONNECT:
    case F_CONNECTED:
    case F_SELECTROLE:
      // The login scene and the role screen cast no shadows, but keep their terrain.
      return m_bLowEnd != 0 ? m_Map.DrawTerrainSimple() : m_Map.DrawTerrain();
    default:
      return nCount;
  }

  CRXGraphics* pGraphics = CRXGraphics::getSingletonPtr();
  IDirect3DDevice9* pDevice = pGraphics != nullptr ? pGraphics->m_pDevice : nullptr;
  if (pDevice == nullptr) return nCount;

  // 1. Into the shadow map, without fog.
  IDirect3DSurface9* pOldTarget = nullptr;
  pDevice->GetRenderTarget(0, &pOldTarget);
  pGraphics->SetRenderTarget(&m_RenderTexture);
  pGraphics->Fog(0, 0.0f, 0.0f, 0);
  // 2. The light camera looks at the focus from 20 units up the light, and becomes current.
  D3DXVECTOR3 vEye = vFocus + pMap->m_vLightDir * -20.0f;
  D3DXVECTOR3 vUp(0.0f, 1.0f, 0.0f);
  m_OrthoCamera.Set(&vEye, &vFocus, &vUp);
  pGraphics->m_Envionment.m_pCamera = &m_OrthoCamera;
  // What the shadowed terrain pass reads of this map.
  m_ShadowInfo.bOn = 1;
  m_ShadowInfo.vHero = vFocus;
  m_ShadowInfo.pDepthTex = m_RenderTexture.m_pTexture;
  m_ShadowInfo.LightView = m_OrthoCamera.m_View;
  m_ShadowInfo.LightProj = m_OrthoCamera.m_Proj;
  m_ShadowInfo.fMapSize = static_cast<float>(m_dwShadowSize[0]);
  SetTransforms(pDevice, m_OrthoCamera);
  // 3. White depth and target, a one-texel border inside.
  pGraphics->Fill(1, 0, 1, 0xFFFFFFFFu);
  pGraphics->SetViewport(1, 1, m_dwShadowSize[0] - 2, m_dwShadowSize[1] - 2);
  // 4. The shadow casters. The duel scene's casters are the duel's actors, which the
  // challenge keeps to itself so far.
  if (m_nState == F_GAME) {
    if (m_pHero != nullptr) m_pHero->DrawPass2();
    for (auto& entry : m_Players) {
      CVLMClient_Player* pPlayer = entry.second;
      if (pPlayer != nullptr && m_Config.IsPlayerVisible(SharedAnimal(pPlayer)) != 0) pPlayer->DrawPass2();
    }
    for (auto& entry : m_NPCs) {
      if (entry.second != nullptr) entry.second->DrawPass2();
    }
  }
  // 5. Draw them.
  if (CRXGraphics_RenderPool* pPool = CRXGraphics_RenderPool::getSingletonPtr()) nCount += pPool->Process();
  // 6. Back to the scene's target (the remembered surface) and camera, depth cleared.
  pGraphics->SetRenderTarget(nullptr);
  if (pOldTarget != nullptr) {
    pDevice->SetRenderTarget(0, pOldTarget);
    pOldTarget->Release();
  }
  pGraphics->Fill(1, 0, 0, 0xFFFFFFFFu);
  pGraphics->m_Envionment.m_pCamera = &m_Camera;
  SetTransforms(pDevice, m_Camera);
  // 7. The map's fog.
  if (pMap->m_bFog != 0) pGraphics->Fog(1, pMap->m_fFogStart, pMap->m_fFogEnd, pMap->m_dwFogColor);
  // 8. The terrain over the shadow map.
  nCount += pMap->DrawTerrainShadowed();
  return nCount;
}
