#pragma once
// The shared model of one map: its type, its description (".map"), its navigation cells
// (".barrier") and its height map, and the questions game logic asks of the ground.
// The client derives its map scene from this class; its own virtual operations follow
// the ones below.
//
// Packed positions: a coordinate travels as hundredths of a map unit in 16 bits, so the
// packed form holds 0 to 655.35 in steps of 0.01; anything outside wraps.
// Copy maps: map type ids from msc_dwCopyMapTypeIDBegin up, instance ids from
// msc_dwCopyMapIDBegin up.
// Height map file (little-endian): u32 version (10000; skipped), u32 count n, n f32, the
// height of grid vertex (i, j) (i along x, j along z) at j * vertex columns + i.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdint>
#include <vector>

#include "VLMCommon_MapInfo.h"
#include "VLMCommon_NavigationFinding.h"

class CRXGraphics_Ray;  // RXGraphics_Ray.h of the graphics library, a header-only type
class CVLMCommon_Table_Map;

class CVLMCommon_Map {
public:
  static constexpr DWORD msc_dwHeightMapVersion = 10000;
  static constexpr DWORD msc_dwMapCount = 1000;  // map ids per map type
  static constexpr DWORD msc_dwCopyMapTypeIDBegin = 10000;
  static constexpr DWORD msc_dwCopyMapIDBegin = 10000000;
  static constexpr DWORD msc_dwXinShouCunMapIDBegin = 1;
  static constexpr DWORD msc_dwXinShouCunMapIDEnd = 999;
  static constexpr float msc_fPickFloor = -76.8f;     // picking stops below this height
  static constexpr float msc_fPickStep = 0.3f;        // picking step, in ray directions
  static constexpr uint32_t msc_dwPickStepMax = 1u << 16;  // steps of one pick at most

  CVLMCommon_Map() = default;
  // Copies every member; the map-table row is shared, not owned.
  CVLMCommon_Map(const CVLMCommon_Map&) = default;
  CVLMCommon_Map& operator=(const CVLMCommon_Map&) = default;

  // The description's IsInMap.
  virtual bool IsInMap(float x, float z);
  // The navigation cells' IsInBarrier: the border strip and points on no cell are blocked.
  virtual bool IsInBarrier(float x, float z);
  // Loads the description (base + ".map"), the navigation cells (base + ".barrier") and the
  // height map of the map type, base being the map-table row's path. 1 on success; 0 when
  // the type has no row or a step fails (logged with the call stack; later steps are not
  // tried and what was loaded stays).
  virtual int Load(DWORD dwMapTypeID);
  // The description's Save.
  virtual void Save(const wchar_t* pszPath);
  // Where the ray meets the terrain: marches from the origin in steps of 0.3 directions
  // and returns 1 at the first sample below the terrain (in *pOut). 0 when the ray leaves
  // the map, falls below msc_fPickFloor, has no length, or has taken msc_dwPickStepMax
  // steps (a ray pointing up); *pOut then holds the last sample.
  virtual int GetPick(CRXGraphics_Ray* pRay, D3DXVECTOR3* pOut);
  // Bilinear terrain height; points outside the grid take the height of the nearest cell
  // (the far edges that of the last cell's near edge). 0 while no height map of the
  // description's size is loaded.
  virtual float SceneY(float x, float z);
  virtual ~CVLMCommon_Map() {}

  // Reads the height map into this map. False when the static reader fails, or when the
  // count is not vertex columns x vertex rows of the description (logged; no heights then).
  bool LoadHeightmap(const wchar_t* pszPath);
  // Reads a height-map file into vecHeights. A file that cannot be opened shows
  // "无法找到文件 <path>" in the kernel message box; a file shorter than its count says is
  // logged. Both return false and leave vecHeights alone. The count is not compared with
  // any grid here.
  static bool LoadHeightmap(std::vector<float>& vecHeights, const wchar_t* pszPath);
  // Writes version 10000, the count and the heights to a new file; nothing when it cannot
  // be created.
  void SaveHeightmap(const wchar_t* pszPath);
  // Whether the map-table row forbids the skill index; false without a row.
  bool BanSkillIndex(DWORD dwSkillIndex);

  // The low 16 bits of v * 100 (a double product, truncated toward zero to 32 bits).
  static WORD Float2WORD(float v);
  // w / 100.
  static float WORD2Float(WORD w);
  // Float2WORD(x) in the low half, Float2WORD(z) in the high half.
  static DWORD Point2DWORD(float x, float z);
  // The inverse of Point2DWORD, to hundredths.
  static void DWORD2Point(DWORD dwValue, float& x, float& z);

  // The map type of a map instance id (id / msc_dwMapCount).
  static DWORD GetTypeIDByID(DWORD dwMapID);
  DWORD GetTypeIDByID() const { return GetTypeIDByID(m_dwMapID); }
  // Map type ids from 10000 up are copy maps.
  static bool IsCopyMapByTypeID(DWORD dwMapTypeID);
  // Map instance ids from 10000000 up are copy-map instances.
  static bool IsCopyMap(DWORD dwMapID);
  bool IsCopyMap() const { return IsCopyMap(m_dwMapID); }
  // Instance ids 1 to 999 are copies of the novice village.
  static bool IsFuXinShouCunMap(DWORD dwMapID);
  bool IsFuXinShouCunMap() const { return IsFuXinShouCunMap(m_dwMapID); }

  DWORD m_dwMapTypeID = 0;                           // set by Load
  DWORD m_dwMapID = 0;                               // the instance id, written by the owner
  CVLMCommon_Table_Map* m_pTableMap = nullptr;       // the map-table row; not owned
  CVLMCommon_NavigationFinding m_NavigationFinding;  // the navigation cells
  CVLMCommon_MapInfo m_MapInfo;                      // the description
  std::vector<float> m_vecHeightMap;                 // the heights
};
