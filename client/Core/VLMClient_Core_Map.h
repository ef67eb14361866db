#pragma once
// The client's scene of one map over the shared map model: the map id, the clear colour,
// the light and fog values, the three front-end camera poses and the terrain draws. The
// scene loads only the shared model (description, navigation, heights) so far; the
// terrain mesh, the scene objects and the streaming come with the client world.
#include <windows.h>

#include <d3dx9math.h>

#include <string>

#include "VLMCommon_Map.h"

class CVLMClient_Core_Map : public CVLMCommon_Map {
public:
  CVLMClient_Core_Map();
  virtual ~CVLMClient_Core_Map();

  // Loads the scene of the map into this object at once; an unchanged id keeps the scene.
  // 1 when the shared model loaded (the scene stays usable, empty, when it did not).
  virtual int LoadScene(DWORD dwMapID, DWORD dwInstanceID);
  // The per-frame step: scene objects and sounds near the listener.
  virtual void Process(double dt, D3DXVECTOR3 vListener);
  // The object pass; the number of render items queued.
  virtual int DrawObj();
  // Terrain draws: plain, with the shadow map, and the simple form of weak devices; each
  // returns the number of render items drawn.
  virtual int DrawTerrain();
  virtual int DrawTerrainShadowed();
  virtual int DrawTerrainSimple();
  // Frees the scene; the map id becomes 0.
  virtual void Release();

  // The description of the map object being loaded, for crash reports; empty when none.
  std::wstring GetLoadInfo() const;

  DWORD m_dwMapID;
  DWORD m_dwInstanceID;
  DWORD m_dwClearColor;
  D3DXVECTOR3 m_vLightDir;
  int m_bFog;
  DWORD m_dwFogColor;
  float m_fFogStart;
  float m_fFogEnd;
  // Front-end camera poses: login view, role-selection view, class-selection view.
  D3DXVECTOR3 m_vPoseEye[3];
  D3DXVECTOR3 m_vPoseAt[3];
  // What LoadScene is loading (two numbers and the step), for GetLoadInfo.
  std::wstring m_strLoadStep;
};
