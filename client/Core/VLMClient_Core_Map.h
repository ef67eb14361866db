#pragma once
// The client's scene of one map over the shared map model: the ground data, the terrain in
// one of two forms (grid terrain built from ".grid" and ".uv" with one material, or one
// chunk model per block), the scene objects and the grass streamed in by blocks around the
// focus, the clear colour, the light and fog values and the three front-end camera poses.
//
// Files beside the map's base path (little-endian):
//   ".uv"    u32 unused, u32 atlas width, u32 atlas height, u32 n, n x {u32 key, i32 left,
//            top, right, bottom}; a repeated key keeps its first entry.
//   ".grid"  u32 version, u32 width, u32 height, then width x height cells: version 10000
//            four u32 per cell (the layer-2 descriptor copies layer 1's), version 10001 the
//            20-byte records. Other versions are refused (the map uses chunk terrain), as is
//            a size other than the map's cells (box "格子信息与高度信息不对应！").
//   chunk    "<folder>/TZ/%02d%02d.tz" by block column and row.
// Every count is checked against the bytes that remain before anything is read.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RXGraphics_Mesh.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMCommon_GroundData.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_MapObj.h"

class CRXGraphics_C;
class CRXGraphics_Camera;
class CRXGraphics_Fx;
class CRXGraphics_Material;
class CRXGraphics_RC;

class CVLMClient_Core_Map : public CVLMCommon_Map {
public:
#pragma pack(push, 1)
  // One cell of ".grid".
  struct CCell {
    DWORD dwKey0;      // atlas key of layer 0
    BYTE Tile0[4];     // u-count, v-count, tile index, flags (bit 7: triangle split)
    DWORD dwKey1;      // atlas key of layers 1 and 2 (0 = none)
    BYTE Tile1[4];
    BYTE Tile2[4];
  };
  // One terrain vertex.
  struct CTerrainVertex {
    float vPos[3];
    float vNormal[3];
    float vUV0[2];
    float vUV1[2];
    float vUV2[2];
    float vUVMap[2];
  };
#pragma pack(pop)
  static_assert(sizeof(CCell) == 20, "grid cell record");
  static_assert(sizeof(CTerrainVertex) == 56, "terrain vertex");

  struct CAtlasRect {
    int32_t nLeft, nTop, nRight, nBottom;
  };
  // A streamed object: its reference count (one per live block that lists it) and itself.
  struct CLiveObj {
    int nRef = 0;
    CVLMClient_Core_3DObj* pObj = nullptr;
  };
  // Scene objects or grass: the file, the live blocks with their index lists, the live
  // objects and the ones shown this frame.
  struct CObjSet {
    CVLMCommon_MapObj File;
    std::map<std::pair<int, int>, std::vector<DWORD>> LiveBlocks;
    std::map<DWORD, CLiveObj> LiveObjs;
    std::set<CVLMClient_Core_3DObj*> Visible;
  };

  static constexpr DWORD msc_dwGridVersion0 = 10000;
  static constexpr DWORD msc_dwGridVersion1 = 10001;
  static constexpr int msc_nBlockCells = 32;  // cells per grid-terrain piece along each axis

  CVLMClient_Core_Map();
  virtual ~CVLMClient_Core_Map();

  // Frees everything loaded; the map id becomes 0.
  virtual void Release();
  // Release, then the description, barrier and heights, ".ground", the terrain, ".obj"
  // and ".grass" in that order. 1 on success; 0 when a step other than the grass fails.
  virtual int LoadScene(DWORD dwMapID, DWORD dwValue);
  // Per-frame visibility of the blocks around the focus, and object and grass streaming.
  virtual void Process(double dt, const D3DXVECTOR3* pFocus);
  // Terrain with effect pass 0, 1 (after the shadow depth pass) and 2 (weak devices); the
  // number of render items drawn.
  virtual int DrawTerrain();
  virtual int DrawTerrainShadowed();
  virtual int DrawTerrainSimple();
  // Scene objects and grass; the number of objects queued.
  virtual int DrawObj();

  // 1 when the material of every grid-terrain piece, its textures and its effect have
  // loaded (always 1 with chunk terrain); a piece not built yet gets that material too.
  int IsAllLoaded();
  // Loads barrier n of the map (base + ".barrier" for 0, base + n + ".barrier" else); 0
  // without a map row, else the navigation loader's result.
  int LoadBarrier(BYTE byBarrier);
  // The terrain material's trace for crash reports, or "null".
  std::wstring GetLoadInfo() const;

  int LoadTerrain();
  int LoadUV();
  int LoadGrid();
  // Gives every sub-mesh of the chunk its material "<chunk>.<mesh>.<sub>.material".
  static void OnChunkLoaded(CRXGraphics_C* pC, const std::wstring& strPath);
  // Attaches the material's effect and textures (shared with the 3-D object).
  static void OnMaterialLoaded(CRXGraphics_Material* pMaterial);

  // Parsers over whole file contents; false (nothing changed) on a malformed file.
  static bool ParseUV(const uint8_t* p, size_t n, std::map<DWORD, CAtlasRect>& rects, DWORD& dwWidth,
                      DWORD& dwHeight);
  // 1 parsed, 0 malformed, -1 unknown version, -2 size differs from the map.
  static int ParseGrid(const uint8_t* p, size_t n, int nCols, int nRows, std::vector<CCell>& cells);
  // The smallest power of two at least n, from 2.
  static DWORD PowerOf2(DWORD n);
  // A tile-local (u, v) in the atlas rectangle of the key; (0, 0) for key 0 or a missing key.
  D3DXVECTOR2 MapAtlasUV(DWORD dwKey, float u, float v) const;
  // The same in a rectangle already looked up (null: (0, 0)).
  D3DXVECTOR2 MapRectUV(const CAtlasRect* pRect, float u, float v) const;
  // The four corners of layer 0, 1 or 2 of a cell, for vertices 0 to 3.
  void GetCellUV(const CCell& cell, int nLayer, D3DXVECTOR2 out[4]) const;
  // The six indices of cell e of a piece by its triangle split.
  static void CellIndices(const CCell& cell, DWORD e, WORD out[6]);
  // Fills the vertices and indices of cells x0 <= x < x1, z0 <= z < z1.
  void FillTerrain(int x0, int z0, int x1, int z1, CTerrainVertex* pVertices, WORD* pIndices) const;
  // A piece of cells x0 <= x < x1, z0 <= z < z1 with its buffers and the terrain material.
  CRXGraphics_Mesh::CSub* BuildTerrainMesh(int x0, int z0, int x1, int z1);
  // The grid-terrain piece of block (x, z), built on its first request; null outside the
  // block grid or with chunk terrain.
  CRXGraphics_Mesh::CSub* TerrainPiece(int x, int z);

  // Streaming of one set around block (bx, bz); bGrass picks the set and its rules.
  void UpdateObjCells(int bx, int bz);
  void UpdateGrassCells(int bx, int bz);
  void LoadObjCell(int x, int z) { LoadCell(m_Objs, x, z, false); }
  void LoadGrassCell(int x, int z) { LoadCell(m_Grass, x, z, true); }
  void ReleaseObj(DWORD dwIndex) { ReleaseLive(m_Objs, dwIndex); }
  void ReleaseGrass(DWORD dwIndex) { ReleaseLive(m_Grass, dwIndex); }
  // The colour-variant file of scene object n: "<folder>/obj/<n>.diffuse".
  std::wstring ColorExPath(DWORD dwIndex) const;
  // The load and unload radius in blocks (1 and 2; 10 both with the wide switch).
  int LoadRadius() const { return m_bWideStream ? 10 : 1; }
  int KeepRadius() const { return m_bWideStream ? 10 : 2; }

  void OnDrawTerrain(CRXGraphics_Fx* pFx, DWORD, DWORD);
  void OnDrawTerrainSimple(CRXGraphics_Fx* pFx, DWORD, DWORD);

  // What the terrain hook passes to the effect for the shadow map while shadows are on,
  // filled by the owner around its shadow pass.
  struct CShadowInfo {
    int bOn = 0;
    D3DXVECTOR3 vHero = D3DXVECTOR3(0.0f, 0.0f, 0.0f);  // the hero's position
    IDirect3DBaseTexture9* pDepthTex = nullptr;         // the shadow depth texture
    D3DXMATRIX LightView;
    D3DXMATRIX LightProj;
    float fMapSize = 1.0f;  // texels along the shadow map's side
  };

  // Set by the owner: the scene camera the frustum comes from, the game state (the model
  // format of streamed objects), the wide-streaming debug switch, the shadow values (none:
  // no shadow constants).
  const CShadowInfo* m_pShadowInfo;
  CRXGraphics_Camera* m_pSceneCamera;
  const int* m_pGameState;
  int m_bWideStream;

  DWORD m_dwValue;
  DWORD m_dwClearColor;
  D3DXVECTOR3 m_vLightDir;
  int m_bFog;
  DWORD m_dwFogColor;
  float m_fFogStart;
  float m_fFogEnd;
  // Front-end camera poses: login view, role-selection view, class-selection view.
  D3DXVECTOR3 m_vPoseEye[3];
  D3DXVECTOR3 m_vPoseAt[3];

  std::wstring m_strBasePath;
  std::vector<CRXGraphics_RC*> m_vecChunks;
  std::vector<CRXGraphics_RC*> m_vecVisibleChunks;
  CObjSet m_Objs;
  CObjSet m_Grass;
  std::vector<std::pair<int, int>> m_vecVisibleBlocks;
  double m_dTime;
  CVLMCommon_GroundData m_GroundData;
  DWORD m_bGrass;
  DWORD m_dwTerrainType;  // 1 grid terrain, 0 chunk models
  std::map<DWORD, CAtlasRect> m_AtlasRects;
  DWORD m_dwAtlasWidth;
  DWORD m_dwAtlasHeight;
  std::vector<CCell> m_vecCells;
  std::vector<CRXGraphics_Mesh::CSub*> m_vecTerrainSubs;  // one per block, null until built
  std::vector<CRXGraphics_Mesh::CSub*> m_vecVisibleSubs;
  CRXGraphics_Material* m_pTerrainMaterial;

private:
  void LoadCell(CObjSet& set, int x, int z, bool bGrass);
  void ReleaseLive(CObjSet& set, DWORD dwIndex);
  void UpdateCells(CObjSet& set, int bx, int bz, bool bGrass);
  void FreeSet(CObjSet& set);
  int DrawTerrainPass(DWORD dwPass, bool bSimple);
  CRXGraphics_Material* FirstTerrainMaterial() const;
};
