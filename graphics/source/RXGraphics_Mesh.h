#pragma once
// Meshes: the static or skinned geometry of one part of a composite model. A mesh is a
// named list of sub-meshes, each one indexed triangle list (16-bit indices) with its own
// vertex bytes, blend mode, material and node of the animating node tree. Meshes are read
// and written only inside composite files (RXGraphics_C.h); there is no mesh file.
//
// Vertex bytes are opaque here; their layout is the one the material's effect declares.
// Two layouts are standard, and the reduced save forms (modes 1 and 2) depend on them:
//   static, 36 bytes:  position [0, 12), normal [12, 24), colour [24, 28), uv [28, 36);
//   skinned, 56 bytes: position [0, 12), weights [12, 28), indices (4 bytes) [28, 32),
//                      normal [32, 44), colour [44, 48), uv [48, 56).
// A sub-mesh counts as skinned when its material's effect name contains "fx/skin".
//
// Sub-mesh record (little-endian):
//   u32 stride, u32 vertex count V, V x stride vertex bytes, u32 triangle count T,
//   3 T x u16 indices, u32 name length L + name (UTF-16 units; UTF-8 bytes in mode 1),
//   u32 mode, u32 node, and in the embedded-material form the material's binary block.
// Mesh record: u32 name length + name (absent in mode 2), u32 sub-mesh count N, N
// sub-mesh records, u32 node. Only the plain form and mode 0 are read back; the readers
// check every count against the bytes that remain and fail on a short or damaged record.
//
// Buffers live in D3DPOOL_MANAGED (no device-lost handling). Without a device a reader
// keeps the bytes in system memory (buffer type 1), so tools can read, edit and write
// models headless; such sub-meshes are never drawn.
//
// Copies share the Direct3D buffers and the material without references: only one copy
// may release them. Moves (the containing vector relocating its elements) hand them over.
#include <windows.h>

#include <cstdio>
#include <string>

#include <boost/function.hpp>

#include "RXGraphics_IB.h"
#include "RXGraphics_VB.h"
#include "RXKernel_Vector.h"

class CRXKernel_AsynFile;
class CRXGraphics_Material;
class CRXGraphics_OBB;
class CRXGraphics_RA;

class CRXGraphics_Mesh {
public:
  // Builds (destination bytes, source bytes, stride, vertex count) in place of a plain
  // copy when two sub-meshes are merged; empty: copy.
  typedef boost::function<void(unsigned char*, const unsigned char*, DWORD, DWORD)> Converter;

  // Standard strides.
  static constexpr DWORD msc_dwStaticStride = 36;
  static constexpr DWORD msc_dwSkinStride = 56;

  class CSub {
  public:
    CSub();
    virtual ~CSub();
    // Member by member: the copy shares the buffers and the material.
    CSub(const CSub& other);
    CSub& operator=(const CSub& other);
    // Hands the buffers and the material over; the source keeps none of them.
    CSub(CSub&& other) noexcept;
    CSub& operator=(CSub&& other) noexcept;

    // The plain record. True when the whole record was read.
    virtual bool Load(CRXKernel_AsynFile* pFile);
    // Strip 0: vertices as they are; otherwise converted as in mode 2.
    virtual void Save(FILE* pFile, int strip);
    // The plain record followed by a new material read from its binary block.
    virtual bool LoadEx(CRXKernel_AsynFile* pFile);
    // The record in mode 0, 1 or 2, then the material's block in the same mode.
    virtual void SaveEx(FILE* pFile, DWORD mode);
    // Empties the name, zeroes both counts, releases both buffers and deletes the
    // material; stride, mode and node stay.
    virtual void Release();

    // Binds the buffers, sets the blend mode and the effect's matrices (g_WVP, and g_Bones
    // when the effect reads blend indices). Instance may be null.
    void Prepare(CRXGraphics_RA* pRA);
    // Draws the triangle list with the material's effect at the instance's frame; part and
    // sub go to the draw environment's callback. Instance may be null.
    void Draw(CRXGraphics_RA* pRA, DWORD part, DWORD sub);

    // Whether the material's effect name contains "fx/skin".
    bool IsSkin() const;

    // Editing (content tools). 1 when no two triangles are the same triangle (same three
    // indices, same winding), else 0.
    int Verify();
    // Welds byte-equal vertices and reorders faces and vertices for the vertex cache.
    void Optimize();
    // Replaces a static sub-mesh by n copies of itself, copy i moved by pMatrices[i] and
    // coloured from pColours[n * i + j] (vertex j). Always 1; other layouts and counts that
    // do not fit 16-bit indices are left unchanged.
    int Temp_More(DWORD n, D3DXMATRIX* pMatrices, DWORD* pColours);
    // Appends the other sub-mesh's geometry (same stride, the caller's guarantee); takes
    // its mode and a clone of its material; node 0. Always 1.
    int Temp_Merge(CSub* pOther, const Converter& converter);

    DWORD m_Stride;
    DWORD m_VertexCount;
    CRXGraphics_VB<unsigned char> m_VB;
    DWORD m_TriangleCount;
    CRXGraphics_IB m_IB;
    std::wstring m_Name;
    DWORD m_Mode;  // CRXGraphics::MODE; 0xFFFFFFFF in a new sub-mesh
    DWORD m_Node;  // node of the node-tree instance whose matrix places this sub-mesh
    CRXGraphics_Material* m_pMaterial;  // owned

  private:
    bool ReadRecord(CRXKernel_AsynFile* pFile);
    // The record without the material; nameMode as CRXGraphics_ModelIO::WriteName (but
    // never 2: sub-mesh names are written in every mode); vertexMode 0 unchanged, 1 and 2
    // the reduced forms.
    void WriteRecord(FILE* pFile, DWORD nameMode, DWORD vertexMode);
    void Steal(CSub& other);
    void DeleteMaterial();
  };

  // The sub-mesh vector; it relocates its elements by moving them.
  class CSubs : public CRXKernel_Vector<CSub> {
  public:
    CSubs() {}
    CSubs(CSubs&& other) noexcept { Take(other); }
    CSubs& operator=(CSubs&& other) noexcept {
      if (this != &other) {
        Clear();
        Take(other);
      }
      return *this;
    }

  private:
    void Take(CSubs& other) {
      m_pData = other.m_pData;
      m_dwSize = other.m_dwSize;
      m_dwCapacity = other.m_dwCapacity;
      other.m_pData = nullptr;
      other.m_dwSize = 0;
      other.m_dwCapacity = 0;
    }
  };

  CRXGraphics_Mesh();
  virtual ~CRXGraphics_Mesh();
  CRXGraphics_Mesh(CRXGraphics_Mesh&& other) noexcept;
  CRXGraphics_Mesh& operator=(CRXGraphics_Mesh&& other) noexcept;

  // A mesh record whose sub-meshes use CSub::Load / CSub::LoadEx. True when complete.
  bool Load(CRXKernel_AsynFile* pFile);
  bool LoadEx(CRXKernel_AsynFile* pFile);
  void Save(FILE* pFile, int strip);
  void SaveEx(FILE* pFile, DWORD mode);
  // The first sub-mesh of exactly this name, or null.
  CSub* QuerySub(const wchar_t* pszName);
  // The mesh's world box at the instance's current frame (planes not computed). Nothing
  // when the node or its boxes are missing.
  void Temp_OBB(CRXGraphics_OBB* pOut, CRXGraphics_RA* pRA);
  // Empties the name and destroys all sub-meshes.
  void Release();

  // Editing (content tools).
  int Verify();
  void Optimize();
  // Merges every sub-mesh of the other mesh into the first matching one of this mesh
  // (stride, mode, buffer kinds, equal material), or into a new one; names them by their
  // position; the mesh becomes "Merge" with node 0.
  void Temp_Merge(CRXGraphics_Mesh* pOther, const Converter& converter);

  std::wstring m_Name;
  CSubs m_Subs;
  DWORD m_Node;  // node whose per-frame boxes bound this mesh
};
