#pragma once
// The per-frame data of one node of a node-tree animation: one transform matrix per frame
// and, for mesh and particle-emitter nodes, one bounding box per frame. Readers index
// m_Matrices and m_Boxes by frame directly.
//
// Binary form (little-endian), inside a node record of a node-tree file:
//   u32 matrix count n, then per frame: mode 0 {u32 frame number; 64-byte matrix},
//   mode 1 {64-byte matrix}, mode 2 nothing;
//   mesh and particle-emitter sets, mode 0 only: u32 box count m, then per frame
//   {u32 frame number; 24-byte box: min x y z, max x y z}.
// Load reads mode 0 only. Frame numbers are skipped, entries kept in file order.
//
// Copies copy the vectors.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdio>
#include <vector>

#include "RXGraphics_AABB.h"

class CRXKernel_AsynFile;

class CRXGraphics_TrackSet {
public:
  CRXGraphics_TrackSet() {}
  // Release, then the members.
  virtual ~CRXGraphics_TrackSet();
  CRXGraphics_TrackSet(const CRXGraphics_TrackSet&) = default;
  CRXGraphics_TrackSet& operator=(const CRXGraphics_TrackSet&) = default;

  // Appends the frames of a mode-0 set at the file's read position. A count that claims
  // more entries than the bytes that remain appends nothing of its section, moves the
  // position to the end of the file and gives 0; 1 when the whole set was read.
  virtual int Load(CRXKernel_AsynFile* pFile);
  // Writes the set in mode 0, 1 or 2 (any other mode counts as 2).
  virtual void Save(FILE* pFile, DWORD mode);
  // Empties m_Matrices.
  virtual void Release();

  std::vector<D3DXMATRIX> m_Matrices;

protected:
  // The box section of the mesh and particle-emitter sets.
  static int LoadBoxes(CRXKernel_AsynFile* pFile, std::vector<CRXGraphics_AABB>& boxes);
  static void SaveBoxes(FILE* pFile, DWORD mode, const std::vector<CRXGraphics_AABB>& boxes);
};

// Node type 0.
class CRXGraphics_BoneTrackSet : public CRXGraphics_TrackSet {
public:
  CRXGraphics_BoneTrackSet() {}
  virtual ~CRXGraphics_BoneTrackSet() {}
  CRXGraphics_BoneTrackSet(const CRXGraphics_BoneTrackSet&) = default;
  CRXGraphics_BoneTrackSet& operator=(const CRXGraphics_BoneTrackSet&) = default;
};

// Node type 1: matrices and boxes.
class CRXGraphics_MeshTrackSet : public CRXGraphics_TrackSet {
public:
  CRXGraphics_MeshTrackSet() {}
  virtual ~CRXGraphics_MeshTrackSet();
  CRXGraphics_MeshTrackSet(const CRXGraphics_MeshTrackSet&) = default;
  CRXGraphics_MeshTrackSet& operator=(const CRXGraphics_MeshTrackSet&) = default;

  int Load(CRXKernel_AsynFile* pFile) override;
  void Save(FILE* pFile, DWORD mode) override;
  // Empties m_Matrices and m_Boxes.
  void Release() override;

  std::vector<CRXGraphics_AABB> m_Boxes;
};

// Node type 2: matrices and boxes.
class CRXGraphics_PtclTrackSet : public CRXGraphics_TrackSet {
public:
  CRXGraphics_PtclTrackSet() {}
  virtual ~CRXGraphics_PtclTrackSet();
  CRXGraphics_PtclTrackSet(const CRXGraphics_PtclTrackSet&) = default;
  CRXGraphics_PtclTrackSet& operator=(const CRXGraphics_PtclTrackSet&) = default;

  int Load(CRXKernel_AsynFile* pFile) override;
  void Save(FILE* pFile, DWORD mode) override;
  // Empties m_Matrices only; the boxes go with the destructor.
  void Release() override;

  std::vector<CRXGraphics_AABB> m_Boxes;
};

// Node type 3.
class CRXGraphics_LineTrackSet : public CRXGraphics_TrackSet {
public:
  CRXGraphics_LineTrackSet() {}
  virtual ~CRXGraphics_LineTrackSet() {}
  CRXGraphics_LineTrackSet(const CRXGraphics_LineTrackSet&) = default;
  CRXGraphics_LineTrackSet& operator=(const CRXGraphics_LineTrackSet&) = default;
};

// Node type 4.
class CRXGraphics_PPtclTrackSet : public CRXGraphics_TrackSet {
public:
  CRXGraphics_PPtclTrackSet() {}
  virtual ~CRXGraphics_PPtclTrackSet() {}
  CRXGraphics_PPtclTrackSet(const CRXGraphics_PPtclTrackSet&) = default;
  CRXGraphics_PPtclTrackSet& operator=(const CRXGraphics_PPtclTrackSet&) = default;
};
