#pragma once
// A ribbon: a segment (m_Points A and B) fixed to node m_BindNode of a composite model (a
// node of kind 3). Its render instance CRXGraphics_RLine samples the segment's world
// position every frame and keeps the samples for m_Life, so that a moving segment leaves a
// fading trail; a life of 0 draws a single camera-facing band of m_Width along the segment.
//
// Record (little-endian): name (mode 0 and the plain form u32 count of UTF-16 units +
// units; mode 1 u32 byte count + UTF-8; mode 2 absent), u32 draw mode, u32 bind node, the
// two points (6 x f32: A then B), f64 life, f32 width; the embedded-material form then the
// material's block in the same mode. Only the plain form and mode 0 are read back.
//
// Not copied; moves (the composite's vector relocating its parts) hand the material over.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <string>

class CRXKernel_AsynFile;
class CRXGraphics_Material;

class CRXGraphics_Line {
public:
  // The fixed part of a record after the name.
  static constexpr DWORD msc_dwRecordBytes = 2 * 4 + 6 * 4 + 8 + 4;

  CRXGraphics_Line();
  virtual ~CRXGraphics_Line();
  CRXGraphics_Line(const CRXGraphics_Line&) = delete;
  CRXGraphics_Line& operator=(const CRXGraphics_Line&) = delete;
  CRXGraphics_Line(CRXGraphics_Line&& other) noexcept;
  CRXGraphics_Line& operator=(CRXGraphics_Line&& other) noexcept;

  // The plain record; true when all of it was there.
  virtual bool Load(CRXKernel_AsynFile* pFile);
  virtual void Save(FILE* pFile);
  // The record, then a new owned material reading its mode-0 block.
  virtual bool LoadEx(CRXKernel_AsynFile* pFile);
  // The record in mode 0, 1 or 2, then the material's block in that mode (an empty
  // material's block when there is none).
  virtual void SaveEx(FILE* pFile, unsigned long mode);
  // Deletes the material.
  virtual void Release();

  std::wstring m_Name;
  DWORD m_DrawMode;
  DWORD m_BindNode;
  D3DXVECTOR3 m_Points[2];
  double m_Life;
  float m_Width;
  CRXGraphics_Material* m_pMaterial;  // owned

private:
  bool ReadRecord(CRXKernel_AsynFile* pFile);
  void WriteRecord(FILE* pFile, DWORD nameMode);
};
