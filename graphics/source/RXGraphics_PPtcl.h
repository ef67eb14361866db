#pragma once
// A live particle system: the emission parameters one composite model (RXGraphics_C.h)
// stores for it. Particles are born at m_Offset in the space of node m_BindNode (a node of
// kind 4), m_Rate per time unit, live m_Life, fly m_Speed per time unit in a random
// direction, grow from m_StartSize to m_EndSize (half sides of their quads) and start at an
// angle of [m_AngleMin, m_AngleMax] degrees turning by [m_SpinMin, m_SpinMax] degrees per
// time unit. The running simulation is CRXGraphics_RPPtcl.
//
// Record (little-endian):
//   name: mode 0 and the plain form u32 count of UTF-16 units + units, mode 1 u32 byte count
//   + UTF-8, mode 2 absent; u32 draw mode; u32 bind node; offset 3 x f32; u32 face motion,
//   tile X, tile Y, rate; f32 speed; f64 life; f32 start size, end size; i32 angle min,
//   angle max, spin min, spin max; the embedded-material form then the material's block in
//   the same mode. Only the plain form and mode 0 are read back; a record that ends early
//   is refused.
//
// Not copied; moves (the composite's vector relocating its parts) hand the material over.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <string>

class CRXKernel_AsynFile;
class CRXGraphics_Material;

class CRXGraphics_PPtcl {
public:
  // The fixed part of a record after the name.
  static constexpr DWORD msc_dwRecordBytes = 2 * 4 + 12 + 4 * 4 + 4 + 8 + 2 * 4 + 4 * 4;

  CRXGraphics_PPtcl();
  virtual ~CRXGraphics_PPtcl();
  CRXGraphics_PPtcl(const CRXGraphics_PPtcl&) = delete;
  CRXGraphics_PPtcl& operator=(const CRXGraphics_PPtcl&) = delete;
  CRXGraphics_PPtcl(CRXGraphics_PPtcl&& other) noexcept;
  CRXGraphics_PPtcl& operator=(CRXGraphics_PPtcl&& other) noexcept;

  // The plain record; true when all of it was there.
  bool Load(CRXKernel_AsynFile* pFile);
  void Save(FILE* pFile);
  // The record, then a new owned material reading its mode-0 block.
  bool LoadEx(CRXKernel_AsynFile* pFile);
  // The record in mode 0, 1 or 2, then the material's block in that mode (an empty
  // material's block when there is none).
  void SaveEx(FILE* pFile, unsigned long mode);
  // Empties the name and deletes the material.
  void Release();

  std::wstring m_Name;
  DWORD m_DrawMode;
  DWORD m_BindNode;
  D3DXVECTOR3 m_Offset;
  DWORD m_FaceMotion;
  DWORD m_TileX;
  DWORD m_TileY;
  DWORD m_Rate;
  float m_Speed;
  double m_Life;
  float m_StartSize;
  float m_EndSize;
  int m_AngleMin;
  int m_AngleMax;
  int m_SpinMin;
  int m_SpinMax;
  CRXGraphics_Material* m_pMaterial;  // owned

private:
  bool ReadRecord(CRXKernel_AsynFile* pFile);
  void WriteRecord(FILE* pFile, DWORD nameMode);
};
