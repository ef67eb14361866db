#pragma once
// The water surface of one map block: a flat mesh at the water level over the block's water
// cells, four vertices per unit cell (corners shared by neighbouring cells are repeated).
// Vertex (44 bytes): position, normal (0, 1, 0), colour 0x4F0000FF, first texture
// coordinate (x, z) / 16, second (w, w) with w the water's opacity at that corner, from the
// depth d = level - ground height: 0.05 where the ground is above the water, 0.25 + 0.2 d
// below a depth of 1, then min(0.45 + max(0.125 (d - 1), 0.15), 0.75).
// Drawn through the render queue with its own material once the material, its effect and
// textures and the shared environment texture have loaded.
//
// Indices are 16 bits wide, so one sub-mesh holds at most 16,384 cells (65,536 vertices):
// the mesh itself takes the block's first 16,384 cells, and every further 16,384 go into
// a piece of their own (m_Pieces) with the same layout and material, queued beside it.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <utility>
#include <vector>

#include "RXGraphics_Mesh.h"

class CRXGraphics_Material;
class CRXGraphics_Texture;

class CVLMClient_WaterEffect : public CRXGraphics_Mesh::CSub {
public:
#pragma pack(push, 1)
  struct CVertex {
    float vPos[3];
    float vNormal[3];
    DWORD dwColor;
    float vUV0[2];
    float vUV1[2];
  };
#pragma pack(pop)
  static_assert(sizeof(CVertex) == 44, "water vertex");

  static constexpr DWORD msc_dwColor = 0x4F0000FF;
  // Cells one sub-mesh holds with 16-bit indices (four vertices a cell).
  static constexpr size_t msc_nMaxCells = 16384;

  CVLMClient_WaterEffect();
  ~CVLMClient_WaterEffect() override;
  CVLMClient_WaterEffect(const CVLMClient_WaterEffect&) = delete;
  CVLMClient_WaterEffect& operator=(const CVLMClient_WaterEffect&) = delete;

  // The mesh of the unit cells (x, z) at the level with the material of the path; 0 when
  // there are no cells or no material path. Cells beyond the first msc_nMaxCells go into
  // the pieces.
  int Build(const std::vector<std::pair<int, int>>& cells, float fLevel, const std::wstring& strMaterial);
  // Sets the effect's parameters and queues the mesh; nothing until the material, its
  // effect and textures and the environment texture have loaded.
  void Draw();
  // Drops the current material, releases the buffers, gives the own material back.
  void Release() override;
  // One grid corner at the level: world position and opacity (from the world map's cell
  // size and ground height).
  void GetVertex(int gx, int gz, float fLevel, float* pX, float* pY, float* pZ, float* pW) const;
  // The opacity at a depth of the water over the ground.
  static float Opacity(float fDepth);

  // The environment texture all water shares, made at start-up and freed at shutdown.
  static void LoadWaterTexture();
  static void FreeWaterTexture();
  static CRXGraphics_Texture* ms_pEnvTexture;
  // The two wave-map offsets, scrolled by the map every frame.
  static float ms_fWaveOffset[2][2];

  CRXGraphics_Material* m_pMaterial;  // the water material, owned
  std::vector<D3DXVECTOR3> m_Positions;
  std::vector<D3DXVECTOR2> m_UV0;
  std::vector<D3DXVECTOR2> m_UV1;
  // The sub-meshes of the cells beyond the first msc_nMaxCells, owned; they share
  // m_pMaterial without owning it.
  std::vector<CRXGraphics_Mesh::CSub*> m_Pieces;

private:
  // Fills the sub-mesh's buffers with the vertices [first, first + count) of the vectors
  // (count a multiple of four, at most 4 x msc_nMaxCells).
  void Fill(CRXGraphics_Mesh::CSub* pSub, size_t first, size_t count);
  void ReleasePieces();
};
