#include "VLMClient_Core_Map.h"

#include "RXKernel_String.h"

CVLMClient_Core_Map::CVLMClient_Core_Map()
    : m_dwMapID(0),
      m_dwInstanceID(0),
      m_dwClearColor(0xFF000000),
      m_vLightDir(-0.5f, -0.7f, -0.5f),
      m_bFog(0),
      m_dwFogColor(0xFF808080),
      m_fFogStart(50.0f),
      m_fFogEnd(200.0f) {
  // The default poses look over the scene's centre from the south.
  for (int i = 0; i < 3; ++i) {
    m_vPoseEye[i] = D3DXVECTOR3(0.0f, 6.0f + 2.0f * static_cast<float>(i), -20.0f + 5.0f * static_cast<float>(i));
    m_vPoseAt[i] = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  }
}

CVLMClient_Core_Map::~CVLMClient_Core_Map() {}

int CVLMClient_Core_Map::LoadScene(DWORD dwMapID, DWORD dwInstanceID) {
  if (dwMapID == m_dwMapID && m_dwMapID != 0) {
    m_dwInstanceID = dwInstanceID;
    return 1;
  }
  m_dwMapID = dwMapID;
  m_dwInstanceID = dwInstanceID;
  m_strLoadStep = L"map " + std::to_wstring(dwMapID) + L" " + std::to_wstring(dwInstanceID) + L" load";
  const int loaded = Load(dwMapID);
  m_strLoadStep.clear();
  return loaded != 0 ? 1 : 0;
}

void CVLMClient_Core_Map::Process(double, D3DXVECTOR3) {}

int CVLMClient_Core_Map::DrawObj() { return 0; }

int CVLMClient_Core_Map::DrawTerrain() { return 0; }

int CVLMClient_Core_Map::DrawTerrainShadowed() { return 0; }

int CVLMClient_Core_Map::DrawTerrainSimple() { return 0; }

void CVLMClient_Core_Map::Release() {
  m_dwMapID = 0;
  m_dwInstanceID = 0;
}

std::wstring CVLMClient_Core_Map::GetLoadInfo() const { return m_strLoadStep; }
