#pragma once
// The render instance of a ribbon (RXGraphics_Line.h). Build, once a frame, ages the
// samples by the environment's clock, takes a new sample of the segment while the
// material's draw track allows it, lays the texture along the ribbon by arc length
// (CalcUV) and writes one quad between each two consecutive samples; the render queue then
// calls Prepare and Draw, which draws with culling off.
//
// Capacity: max(1, trunc(life x 66)) samples, never more than 16384 (the quads that 16-bit
// indices reach). Samples come from the kernel allocator one by one and are freed when
// they age out, on ReleaseNode and in the destructor. Device loss drops the vertex buffer
// only; the samples and the indices stay.
//
// The owner of a build may be null: the segment is then placed by the identity. An owner
// whose matrices do not reach the bind node takes no sample.
//
// Game thread only. Not copied; moves hand the buffers and the samples over.
#include <windows.h>

#include <d3dx9math.h>

#include "RXGraphics_IB.h"
#include "RXGraphics_VB.h"
#include "RXKernel_List.h"

class CRXGraphics_Line;
class CRXGraphics_RA;

class CRXGraphics_RLine {
public:
  class CNode : public CRXKernel_List_Node<CNode> {
  public:
    CNode() : m_A(0, 0, 0), m_B(0, 0, 0), m_Color(0xFFFFFFFFu), m_UVA(0, 0), m_UVB(0, 0), m_Age(0.0) {}
    virtual ~CNode() {}

    D3DXVECTOR3 m_A;  // world position of the A edge
    D3DXVECTOR3 m_B;  // and of the B edge
    D3DCOLOR m_Color;
    D3DXVECTOR2 m_UVA;
    D3DXVECTOR2 m_UVB;
    double m_Age;
  };

  // The most samples one instance keeps.
  static constexpr DWORD msc_dwMaxCapacity = 16384;

  CRXGraphics_RLine();
  virtual ~CRXGraphics_RLine();
  CRXGraphics_RLine(const CRXGraphics_RLine&) = delete;
  CRXGraphics_RLine& operator=(const CRXGraphics_RLine&) = delete;
  CRXGraphics_RLine(CRXGraphics_RLine&& other) noexcept;
  CRXGraphics_RLine& operator=(CRXGraphics_RLine&& other) noexcept;

  // Binds the description and creates both buffers: 1, or 0 (not valid).
  int Create(CRXGraphics_Line* pLine);
  void Build(CRXGraphics_RA* pRA);
  // Ages every sample by dt and frees those past the life.
  void Process(double dt);
  // Texture coordinates of the samples along the ribbon.
  void CalcUV(CRXGraphics_RA* pRA);
  // Removes and frees every sample.
  void ReleaseNode();
  void Prepare(CRXGraphics_RA* pRA);
  void Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b);
  void DeviceLost();
  void DeviceReset();
  // ReleaseNode, then both buffers.
  void Release();

  // The capacity of a description by the rule above.
  static DWORD Capacity(const CRXGraphics_Line* pLine);

  CRXGraphics_Line* m_pLine;  // not owned
  DWORD m_Capacity;
  CRXKernel_List<CNode> m_Nodes;  // oldest first
  DWORD m_DrawCount;
  CRXGraphics_VB<unsigned char> m_VB;
  CRXGraphics_IB m_IB;
  double m_LastTime;
  int m_Valid;

private:
  int CreateVB();
  void Append(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DCOLOR colour);
  void Take(CRXGraphics_RLine& other);
};
