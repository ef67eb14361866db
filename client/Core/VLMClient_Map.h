#pragma once
// The client map: the scene with its water, its fog, its music and map sounds, ground
// sampling, and the front-end scene kept across the switch between maps 6666 and 6667.
// Water (".water", read by the shared container): its value is the water level's bits and
// polygon i lists the water cells of block i (block row x block columns + block column)
// as points (x, z), each naming the unit square from (x, z) to (x + 1, z + 1).
// "table/Client/mapsound.txt" is XML: "Sound" (Type, NPC1, NPC2, Path) and "MapSound"
// (Type, MAXVOL, Path) elements under the root, names compared without case.
#include <map>
#include <string>
#include <vector>

#include "VLMClient_Core_Map.h"
#include "VLMCommon_MapWater.h"
#include "VLMMapMusic_Mgr.h"

class CRXSound_MP3_Sound;
class CVLMClient_WaterEffect;

class CVLMClient_Map : public CVLMClient_Core_Map {
public:
  struct CSpecialMusic {
    DWORD dwNPC1 = 0;
    DWORD dwNPC2 = 0;
    std::wstring strPath;
  };
  struct CMapMusic {
    float fMaxVolume = 1.0f;
    std::wstring strPath;
  };

  CVLMClient_Map();
  virtual ~CVLMClient_Map();

  void Release() override;
  // 1 at once for the current id or a switch between 6666 and 6667 (only the value is
  // stored); else the scene, the water, the fog and the map music.
  int LoadScene(DWORD dwMapID, DWORD dwValue) override;
  void Process(double dt, const D3DXVECTOR3* pFocus) override;

  // Scrolls the two wave-map offsets shared by all water, then draws the water of every
  // block seen in the last Process.
  void DrawWater(double dt);
  // Reads the water file and builds one water mesh per block with water cells, with the
  // surface material of the path.
  void LoadWater(const std::wstring& strFile, const std::wstring& strSurface);
  // 1 when (x, z) lies on a water cell of its block and y is not above the water level.
  int IsInWater(float x, float y, float z);
  // Bilinear ground height and normal of the ground data; points outside are held to the
  // edge cells.
  float GetGroundHeight(float x, float z);
  void GetGroundNormal(D3DXVECTOR3* pOut, float x, float z);
  // Reads "table/Client/mapsound.txt"; false when the file is missing.
  bool LoadMapSound();
  // The map-music entry of a map id (0: the login music), or null.
  const CMapMusic* FindMapSound(DWORD dwType) const;
  void EnableMusic(int bOn);
  void EnableWav(int bOn);
  void EnableSound(int bOn) { EnableWav(bOn); }
  void SetWaveVolume(float f) { m_MapMusic.m_Mgr.SetWaveVolume(f); }
  void SetMP3Volume(float f) { m_MapMusic.m_Mgr.SetMP3Volume(f); }
  void SelectMapMusic();
  void UpdateMapMusic(double dt);

  // Set by the owner: whether an NPC of a type is in view, whether the hero rides a shared
  // vehicle, the shader-model-3 flag and the game master flag.
  bool (*m_pfnNPCInView)(DWORD dwType);
  bool (*m_pfnHeroRiding)();
  int m_bShaderModel3;
  int m_bGM;

  CVLMCommon_MapWater m_Water;
  float m_fWaterLevel;
  std::vector<std::vector<std::pair<int, int>>> m_vecWaterCells;  // per block
  // Water meshes by (block column, block row), owned.
  std::map<std::pair<int, int>, CVLMClient_WaterEffect*> m_WaterMeshes;
  // The water surface's material: the map row's water path, taken when a scene loads;
  // while it is empty the water cells are read but no mesh is built.
  std::wstring m_strWaterPath;
  float m_fFogColor[4];
  float m_fFogStartDepth;
  float m_fFogEndDepth;
  DWORD m_dwSkillPermission;
  CVLMMapMusic_Mgr m_MapMusic;
  std::map<DWORD, CSpecialMusic> m_SpecialMusic;
  std::map<DWORD, CMapMusic> m_MapMusicTable;
  DWORD m_dwMusicState;  // 0 idle, 1 switching to the special music, 2 switching back
  double m_dMusicTime;
  int m_bMusicEntered;  // the current state's entry step has run
  CRXSound_MP3_Sound* m_pNormalMusic;
  CRXSound_MP3_Sound* m_pSpecialMusic;
  float m_fWaveOffset[2][2];
};
