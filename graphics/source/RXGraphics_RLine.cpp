/*
 * Keeps a list of two-ended samples and turns neighbouring pairs into textured quads in a dynamic
 * vertex buffer. Create binds the description, sizes the buffers and sets m_Valid, without which
 * Build, Prepare and Draw return at once. Build ages the list, adds samples, then writes vertices
 * and leaves the quad count in m_DrawCount, the only thing that tells Draw how much of the buffer
 * to use. A description with a life leaves a trail of past positions; one with a life of zero
 * gives a single camera-facing band made afresh.
 */
#include "RXGraphics_RLine.h"

#include <cmath>

#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXKernel_Memory.h"

using namespace RXGraphics_PtclQuad;

CRXGraphics_RLine::CRXGraphics_RLine() : m_pLine(nullptr), m_Capacity(0), m_DrawCount(0), m_LastTime(0.0), m_Valid(0) {}

CRXGraphics_RLine::~CRXGraphics_RLine() { Release(); }

CRXGraphics_RLine::CRXGraphics_RLine(CRXGraphics_RLine&& other) noexcept : CRXGraphics_RLine() { Take(other); }

CRXGraphics_RLine& CRXGraphics_RLine::operator=(CRXGraphics_RLine&& other) noexcept {
  if (this != &other) {
    // Take appends to m_Nodes and overwrites the buffers, so what this instance holds has to go
    // first.
    Release();
    Take(other);
  }
  return *this;
}

void CRXGraphics_RLine::Take(CRXGraphics_RLine& other) {
  m_pLine = other.m_pLine;
  m_Capacity = other.m_Capacity;
  // Nodes are relinked from head to tail, which keeps them oldest first and allocates nothing.
  // Ownership moves with them, so the source's destructor finds an empty list.
  while (CNode* node = other.m_Nodes.Head()) {
    other.m_Nodes.Remove(node);
    m_Nodes.PushTail(node);
  }
  m_DrawCount = other.m_DrawCount;
  TakeBuffers(m_VB, m_IB, other.m_VB, other.m_IB);
  m_LastTime = other.m_LastTime;
  m_Valid = other.m_Valid;
  other.m_Valid = 0;
  other.m_DrawCount = 0;
}

DWORD CRXGraphics_RLine::Capacity(const CRXGraphics_Line* pLine) {
  if (pLine == nullptr) {
    return 1;
  }
  // A life of 0.5 gives 33, 0.01 gives 0.66 and so 1, and 300 gives 19800, cut to 16384. The
  // limits are tested on the double, before a cast that could overflow.
  const double wanted = pLine->m_Life * 66.0;
  if (!(wanted >= 1.0)) {
    return 1;  // also a life that is not a number
  }
  if (wanted >= static_cast<double>(msc_dwMaxCapacity)) {
    return msc_dwMaxCapacity;
  }
  return static_cast<DWORD>(wanted);
}

int CRXGraphics_RLine::CreateVB() {
  return m_VB.Create(m_Capacity * msc_dwQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, msc_dwFVF, D3DPOOL_DEFAULT);
}

// On failure m_pLine stays bound but m_Valid stays 0 and no index buffer is held, so DeviceReset
// will not revive the instance.
int CRXGraphics_RLine::Create(CRXGraphics_Line* pLine) {
  Release();
  m_pLine = pLine;
  if (pLine == nullptr) {
    return 0;
  }
  m_Capacity = Capacity(pLine);
  if (CreateVB() == 0) {
    return 0;
  }
  if (FillIndices(m_IB, m_Capacity, PATTERN_RIBBON) == 0) {
    m_VB.Release();
    return 0;
  }
  m_Valid = 1;
  return 1;
}

void CRXGraphics_RLine::Process(double dt) {
  const double life = m_pLine != nullptr ? m_pLine->m_Life : 0.0;
  for (CNode* node = m_Nodes.Head(); node != nullptr;) {
    // Read before the node may be freed, since its links go with it.
    CNode* next = m_Nodes.Next(node);
    node->m_Age += dt;
    // A sample whose age equals the life is kept. With a life of zero, a positive dt removes every
    // sample.
    if (node->m_Age > life) {
      m_Nodes.Remove(node);
      RX_DELETE(node);
    }
    node = next;
  }
}

void CRXGraphics_RLine::ReleaseNode() {
  while (CNode* node = m_Nodes.Head()) {
    m_Nodes.Remove(node);
    RX_DELETE(node);
  }
}

void CRXGraphics_RLine::Append(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DCOLOR colour) {
  CNode* node = RX_NEW(CNode, 1);
  if (node == nullptr) {
    return;
  }
  node->m_A = a;
  node->m_B = b;
  node->m_Color = colour;
  node->m_Age = 0.0;
  m_Nodes.PushTail(node);
}

// Runs u from the right edge of the material's cell at the oldest sample to the left edge at the
// newest, in proportion to the distance between segment midpoints. With u going from 1 to 0 and
// gaps of 1 and 3, the samples get 1, 0.75 and 0.
void CRXGraphics_RLine::CalcUV(CRXGraphics_RA* pRA) {
  const CRXGraphics_Material* material = m_pLine != nullptr ? m_pLine->m_pMaterial : nullptr;
  const float frame = pRA != nullptr ? pRA->m_Frame : 0.0f;
  unsigned long cell = 0;
  DWORD tileX = 1, tileY = 1;
  if (material != nullptr) {
    material->m_TileTrack.Get(frame, &cell);
    tileX = Tiles(material->m_TileX);
    tileY = Tiles(material->m_TileY);
  }
  const CCell uv = CellUV(cell, tileX, tileY);
  double total = 0.0;
  for (CNode* n = m_Nodes.Head(); n != nullptr && m_Nodes.Next(n) != nullptr; n = m_Nodes.Next(n)) {
    const D3DXVECTOR3 d = (m_Nodes.Next(n)->m_A + m_Nodes.Next(n)->m_B) * 0.5f - (n->m_A + n->m_B) * 0.5f;
    total += D3DXVec3Length(&d);
  }
  // When all midpoints coincide each gap is zero too, so this divisor only prevents 0/0 and u
  // stays at the right edge.
  if (total == 0.0) {
    total = 99999.9;
  }
  float u = uv.uRight;
  const float width = uv.uRight - uv.uLeft;
  for (CNode* n = m_Nodes.Head(); n != nullptr; n = m_Nodes.Next(n)) {
    n->m_UVA = D3DXVECTOR2(u, uv.vBottom);
    n->m_UVB = D3DXVECTOR2(u, uv.vTop);
    if (CNode* next = m_Nodes.Next(n)) {
      const D3DXVECTOR3 d = (next->m_A + next->m_B) * 0.5f - (n->m_A + n->m_B) * 0.5f;
      u = static_cast<float>(u - width * D3DXVec3Length(&d) / total);
    }
  }
}

void CRXGraphics_RLine::Build(CRXGraphics_RA* pRA) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (m_Valid == 0 || m_pLine == nullptr || graphics == nullptr) {
    return;
  }
  const CRXGraphics_Line& d = *m_pLine;
  const CRXGraphics_Envionment& env = graphics->m_Envionment;
  // The first build only starts the clock; a build at the same time does nothing.
  const double now = env.m_Time;
  if (m_LastTime == 0.0) {
    m_LastTime = now;
  }
  const double dt = now - m_LastTime;
  if (dt == 0.0) {
    return;
  }
  m_LastTime = now;
  const float frame = pRA != nullptr ? pRA->m_Frame : 0.0f;
  int emit = 1;
  if (d.m_pMaterial != nullptr) {
    d.m_pMaterial->m_DrawTrack.Get(frame, &emit);
  }
  // Ageing runs even when the draw track forbids new samples, so a trail fades out from its old
  // end and a zero-life band disappears.
  Process(dt);
  D3DXMATRIX node;
  if (emit != 0 && CRXGraphics_RC::OwnerMatrix(pRA, d.m_BindNode, &node)) {
    D3DXCOLOR tint(1.0f, 1.0f, 1.0f, 1.0f);
    if (d.m_pMaterial != nullptr) {
      d.m_pMaterial->m_TimeColorTrack.Get(frame, &tint);
    }
    const D3DCOLOR colour = Pack(tint);
    const D3DXMATRIX world = node * env.m_World;
    D3DXVECTOR3 a, b;
    D3DXVec3TransformCoord(&a, &d.m_Points[0], &world);
    D3DXVec3TransformCoord(&b, &d.m_Points[1], &world);
    if (d.m_Life != 0.0) {
      // Leaving here skips the reset of m_DrawCount, which is what lets Draw repeat the earlier
      // quads.
      if (m_Nodes.Count() >= m_Capacity) {
        return;  // full: the previous geometry stays until old samples age out
      }
      Append(a, b, 0xFFFFFFFFu);
    } else {
      // The band needs two samples, hence one quad, which fits the capacity of 1 that a zero life
      // gives.
      ReleaseNode();
      CRXGraphics_Camera* camera = Camera();
      D3DXVECTOR3 axis = a - b;
      D3DXVECTOR3 view = camera->m_At - camera->m_Eye;
      D3DXVECTOR3 side;
      // Ends that coincide (or a camera without a direction) give no band.
      if (D3DXVec3Length(&axis) > 0.0f && D3DXVec3Length(&view) > 0.0f) {
        D3DXVec3Normalize(&axis, &axis);
        D3DXVec3Normalize(&view, &view);
        // The side is perpendicular to both view and segment. For a view along +z, a segment along
        // +y and a width of 2, it is (-1, 0, 0), and the samples lie at x +1 and -1 from the
        // segment. Looking straight along the segment gives a zero vector and no band.
        D3DXVec3Cross(&side, &view, &axis);
        if (D3DXVec3Length(&side) > 0.0f) {
          D3DXVec3Normalize(&side, &side);
          const D3DXVECTOR3 half = side * (d.m_Width / 2.0f);
          Append(a - half, b - half, colour);
          Append(a + half, b + half, colour);
        }
      }
    }
  }
  // Cleared before the exits below, so too few samples or a failed lock draw nothing.
  m_DrawCount = 0;
  if (m_Nodes.Count() < 2) {
    return;
  }
  CalcUV(pRA);
  CRXGraphics_PtclVertex* out = reinterpret_cast<CRXGraphics_PtclVertex*>(m_VB.Lock(0, 0, D3DLOCK_DISCARD));
  if (out == nullptr) {
    return;
  }
  DWORD quads = 0;
  for (CNode* n = m_Nodes.Head(); n != nullptr && quads < m_Capacity; n = m_Nodes.Next(n)) {
    CNode* next = m_Nodes.Next(n);
    if (next == nullptr) {
      break;
    }
    CRXGraphics_PtclVertex* q = out + 4 * quads;
    // Corners go A, next A, B, next B. The indices were written once in Create, so this order has
    // to stay in step with PATTERN_RIBBON.
    const CNode* corner[4] = {n, next, n, next};
    for (int k = 0; k < 4; ++k) {
      const bool edgeA = k < 2;
      const D3DXVECTOR3& p = edgeA ? corner[k]->m_A : corner[k]->m_B;
      const D3DXVECTOR2& t = edgeA ? corner[k]->m_UVA : corner[k]->m_UVB;
      q[k].x = p.x;
      q[k].y = p.y;
      q[k].z = p.z;
      q[k].nx = q[k].ny = q[k].nz = 0.0f;
      q[k].color = corner[k]->m_Color;
      q[k].u = t.x;
      q[k].v = t.y;
    }
    ++quads;
  }
  m_VB.Unlock();
  m_DrawCount = quads;
}

void CRXGraphics_RLine::Prepare(CRXGraphics_RA* pRA) {
  (void)pRA;
  if (m_Valid == 0 || m_pLine == nullptr) {
    return;
  }
  RXGraphics_PtclQuad::Prepare(m_VB.m_pVB, m_IB.m_pIB, m_pLine->m_pMaterial, m_pLine->m_DrawMode);
}

void CRXGraphics_RLine::Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b) {
  if (m_Valid == 0 || m_pLine == nullptr || m_DrawCount == 0) {
    return;
  }
  DrawPart(pRA, m_pLine->m_pMaterial, m_pLine->m_DrawMode, a, b, m_DrawCount, true);
}

// Clearing m_Valid stops Build from locking the released buffer. m_LastTime is kept, so the first
// Build after the reset ages the samples by the whole gap.
void CRXGraphics_RLine::DeviceLost() {
  m_VB.Release();
  m_Valid = 0;
}

// Acts only after a successful Create, shown by the index buffer, and only while the vertex buffer
// is gone. It reuses the m_Capacity that the indices were made for.
void CRXGraphics_RLine::DeviceReset() {
  if (m_pLine == nullptr || m_IB.m_pIB == nullptr || m_VB.m_pVB != nullptr) {
    return;
  }
  m_Valid = CreateVB() != 0 ? 1 : 0;
}

void CRXGraphics_RLine::Release() {
  ReleaseNode();
  m_VB.Release();
  m_IB.Release();
  m_Valid = 0;
  m_DrawCount = 0;
}
