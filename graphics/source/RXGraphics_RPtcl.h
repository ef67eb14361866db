#pragma once
// The render instance of a baked emitter (RXGraphics_Ptcl.h): every frame Build writes the
// particles of the model instance's current frame as camera-facing quads into a dynamic
// vertex buffer; the render queue calls Prepare and Draw. With the half-loop flag, once the
// model has played half its frames a second copy half a loop ahead is drawn as well.
//
// Buffers: 2 x min(m_MaxCount, 8192) quads (vertex buffer in the default pool, dynamic and
// write-only; index buffer managed). Device loss drops the vertex buffer only.
//
// The owner of a build may be null: the emitter then shows its first recorded frame.
//
// Game thread only. Not copied; moves hand the buffers over.
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

#include "RXGraphics_IB.h"
#include "RXGraphics_VB.h"

class CRXGraphics_Ptcl;
class CRXGraphics_RA;

class CRXGraphics_RPtcl {
public:
  CRXGraphics_RPtcl();
  virtual ~CRXGraphics_RPtcl();
  CRXGraphics_RPtcl(const CRXGraphics_RPtcl&) = delete;
  CRXGraphics_RPtcl& operator=(const CRXGraphics_RPtcl&) = delete;
  CRXGraphics_RPtcl(CRXGraphics_RPtcl&& other) noexcept;
  CRXGraphics_RPtcl& operator=(CRXGraphics_RPtcl&& other) noexcept;

  // Binds the description and creates both buffers: 1, or 0 (not valid). The half-loop
  // copy starts over.
  int Create(CRXGraphics_Ptcl* pPtcl);
  void Build(CRXGraphics_RA* pRA);
  void Prepare(CRXGraphics_RA* pRA);
  void Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b);
  void DeviceLost();
  void DeviceReset();
  // Empties the scratch positions and releases both buffers.
  void Release();

  // The frame index of copy 0 and copy 1 at the instance's frame (-1: none), by the rule
  // of Build; copy 1 only once the half-loop copy has started.
  void FrameIndices(CRXGraphics_RA* pRA, long long* pFirst, long long* pSecond) const;
  // Particles drawn of a frame index: its count cut to the buffers' room, 0 outside.
  DWORD CountOf(long long index) const;

  CRXGraphics_Ptcl* m_pPtcl;  // not owned
  std::vector<D3DXVECTOR3> m_WorldPositions;
  int m_SecondCopy;
  CRXGraphics_VB<unsigned char> m_VB;
  CRXGraphics_IB m_IB;
  int m_Valid;

private:
  DWORD Room() const;
  int CreateVB();
  void Take(CRXGraphics_RPtcl& other);
};
