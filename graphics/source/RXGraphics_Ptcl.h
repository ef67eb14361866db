#pragma once
// A baked particle emitter: particles simulated ahead of time by the content tools, one
// list per model frame (from the model's first frame) with their model-space positions,
// motion per frame, normalised ages, sizes (half the quad's side) and angles. A composite
// model (RXGraphics_C.h) owns a list of them; CRXGraphics_RPtcl turns the particles of the
// current frame into camera-facing quads.
//
// Record (little-endian):
//   name: mode 0 and the plain form u32 count of UTF-16 units + units, mode 1 u32 byte count
//   + UTF-8, mode 2 absent; u32 draw mode, bind node (a node of kind 2), max count; u32
//   frame count, per frame: u32 particle count N, N x 3 f32 positions, N x 3 f32
//   directions, N f32 ages, N f32 sizes, N f32 angles; u32 reserved, face motion, half
//   loop, tile X, tile Y; the embedded-material form then the material's block in the same
//   mode. Only the plain form and mode 0 are read back.
//
// Limits: the buffers hold 2 x m_MaxCount quads with 16-bit indices, so a record whose max
// count exceeds 8192 is refused, as is one whose counts claim more bytes than remain.
// Frames with more particles than m_MaxCount are read; a build draws at most m_MaxCount of
// them per copy.
//
// Not copied; moves (the composite's vector relocating its parts) hand the frames and the
// material over.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;
class CRXGraphics_Material;
class CRXGraphics_OBB;
class CRXGraphics_RA;

class CRXGraphics_Ptcl {
public:
  class CFrame {
  public:
    CFrame() : m_Count(0) {}
    virtual ~CFrame() {}
    CFrame(const CFrame&) = default;
    CFrame& operator=(const CFrame&) = default;
    CFrame(CFrame&&) = default;
    CFrame& operator=(CFrame&&) = default;

    DWORD m_Count;
    std::vector<D3DXVECTOR3> m_Positions;   // model space
    std::vector<D3DXVECTOR3> m_Directions;  // motion per frame
    std::vector<float> m_Ages;              // 0 at birth, 1 at death
    std::vector<float> m_Sizes;             // half the quad's side
    std::vector<float> m_Angles;            // radians
  };

  // The most particles of one frame the buffers can take.
  static constexpr DWORD msc_dwMaxCount = 8192;

  CRXGraphics_Ptcl();
  virtual ~CRXGraphics_Ptcl();
  CRXGraphics_Ptcl(const CRXGraphics_Ptcl&) = delete;
  CRXGraphics_Ptcl& operator=(const CRXGraphics_Ptcl&) = delete;
  CRXGraphics_Ptcl(CRXGraphics_Ptcl&& other) noexcept;
  CRXGraphics_Ptcl& operator=(CRXGraphics_Ptcl&& other) noexcept;

  // The plain record; true when all of it was there and within the limits.
  bool Load(CRXKernel_AsynFile* pFile);
  void Save(FILE* pFile);
  // The record, then a new owned material reading its mode-0 block.
  bool LoadEx(CRXKernel_AsynFile* pFile);
  // The record in mode 0, 1 or 2, then the material's block in that mode (an empty
  // material's block when there is none).
  void SaveEx(FILE* pFile, unsigned long mode);
  // Empties the name and the frames, max count 0, deletes the material.
  void Release();
  // The emitter's box at the instance's frame, through node m_BindNode's per-frame boxes
  // and its matrix times the environment's world. Nothing without an instance, a node or
  // boxes.
  void Temp_OBB(CRXGraphics_OBB* pOut, CRXGraphics_RA* pRA);

  std::wstring m_Name;
  DWORD m_DrawMode;
  DWORD m_BindNode;
  DWORD m_MaxCount;
  std::vector<CFrame> m_Frames;
  DWORD m_Reserved;  // carried through every form, never interpreted
  DWORD m_FaceMotion;
  DWORD m_HalfLoop;
  DWORD m_TileX;
  DWORD m_TileY;
  CRXGraphics_Material* m_pMaterial;  // owned

private:
  bool ReadRecord(CRXKernel_AsynFile* pFile);
  void WriteRecord(FILE* pFile, DWORD nameMode);
};
