#pragma once
// The running simulation of one particle system (RXGraphics_PPtcl.h) in a composite
// instance. Build, once a frame with the effect's clock, ages, moves and retires the live
// particles, emits new ones (with the kernel's random source) and writes one camera-facing
// quad per particle into a dynamic vertex buffer; the render queue then calls Prepare and
// Draw.
//
// Capacity: max(1, trunc(rate x (life + 0.2))), never more than 16384 (the quads that
// 16-bit indices reach); no build lets more particles live. The vertex buffer (default
// pool, dynamic, write-only) holds two quads per particle; the index buffer (managed) one.
// Device loss drops the vertex buffer only; the particles and the indices stay.
//
// The fill loop is the hot path: one pass over the particles ages, moves and retires them
// and writes their quads, without allocation or virtual calls; the colour track and the
// sprite cells are laid out flat once per build.
//
// The owner of a build may be null: the emission point is then placed by the identity. An
// owner whose matrices do not reach the bind node emits nothing.
//
// Game thread only. Not copied; moves hand the buffers and the particles over.
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

#include "RXGraphics_IB.h"
#include "RXGraphics_VB.h"

class CRXGraphics_PPtcl;
class CRXGraphics_RA;

class CRXGraphics_RPPtcl {
public:
  class CNode {
  public:
    CNode() : m_Position(0, 0, 0), m_Direction(0, 0, 0), m_Age(0.0), m_Angle(0.0f), m_Spin(0.0f) {}
    virtual ~CNode() {}
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;

    D3DXVECTOR3 m_Position;   // world space
    D3DXVECTOR3 m_Direction;  // unit length
    double m_Age;
    float m_Angle;  // radians
    float m_Spin;   // radians per time unit
  };

  // The most particles one instance keeps alive.
  static constexpr int msc_nMaxCapacity = 16384;

  CRXGraphics_RPPtcl();
  virtual ~CRXGraphics_RPPtcl();
  CRXGraphics_RPPtcl(const CRXGraphics_RPPtcl&) = delete;
  CRXGraphics_RPPtcl& operator=(const CRXGraphics_RPPtcl&) = delete;
  CRXGraphics_RPPtcl(CRXGraphics_RPPtcl&& other) noexcept;
  CRXGraphics_RPPtcl& operator=(CRXGraphics_RPPtcl&& other) noexcept;

  // Binds the description and creates both buffers: 1, or 0 (not valid) when a buffer
  // cannot be made. Buffers held before are released first.
  int Create(CRXGraphics_PPtcl* pPPtcl);
  // One frame at the clock value `time` (the first build starts the clock and emits one).
  void Build(double time, CRXGraphics_RA* pRA);
  void Prepare(CRXGraphics_RA* pRA);
  // Draws the live particles' quads; a and b go to the environment's callback.
  void Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b);
  void DeviceLost();
  void DeviceReset();
  // Releases both buffers; the particles stay.
  void Release();

  // The capacity of a description by the rule above.
  static int Capacity(const CRXGraphics_PPtcl* pPPtcl);

  CRXGraphics_PPtcl* m_pPPtcl;  // not owned
  CRXGraphics_VB<unsigned char> m_VB;
  CRXGraphics_IB m_IB;
  double m_LastTime;
  double m_Accumulator;
  int m_Capacity;
  std::vector<CNode> m_Particles;
  int m_StopEmit;
  int m_Valid;

private:
  int CreateVB();
  void Emit(DWORD n, const D3DXMATRIX& world);
  void Take(CRXGraphics_RPPtcl& other);
};
