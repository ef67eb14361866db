#pragma once
// The client map: the scene with its water, its map sounds and its music manager.
#include <string>
#include <vector>

#include "VLMClient_Core_Map.h"
#include "VLMMapMusic_Mgr.h"

class CVLMClient_Map : public CVLMClient_Core_Map {
public:
  // One row of "table/Client/mapsound.txt": a music entry of a type, its volume and file.
  struct CMapSound {
    DWORD dwType = 0;
    float fMaxVolume = 1.0f;
    std::wstring strPath;
  };

  // The two front-end scenes: the login scene and the role screen.
  static constexpr DWORD msc_dwLoginMapID = 6666;
  static constexpr DWORD msc_dwRoleMapID = 6667;

  CVLMClient_Map();
  virtual ~CVLMClient_Map();

  // As the core map's, and a switch between the two front-end scenes, in either direction,
  // keeps the scene loaded (with its music): only the instance id is stored.
  int LoadScene(DWORD dwMapID, DWORD dwInstanceID) override;

  // Scrolls the wave maps and queues the water meshes.
  void DrawWater(double dt);
  // Reads "table/Client/mapsound.txt" (tab-separated: type, maximum volume, path; a first
  // header row) into m_MapSounds; false when the file is missing.
  bool LoadMapSound();
  // The first entry of the type, or null.
  const CMapSound* FindMapSound(DWORD dwType) const;
  void EnableMusic(int bOn);
  void EnableSound(int bOn);
  void Release() override;

  std::vector<CMapSound> m_MapSounds;
  CVLMMapMusic_Mgr m_MapMusic;
  float m_fWaveOffset[2];
};
