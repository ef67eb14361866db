#pragma once
// What the camera-facing quads of the baked emitters, the live particle systems and the
// ribbons share: the 36-byte vertex, the index patterns of their static index buffers,
// sprite-sheet cells, colours packed from a material's time-colour track, the on-screen
// angle of a particle that follows its motion, and the quad writer of the fill loops.
//
// Vertex (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1): position, normal,
// ARGB colour, u, v. One quad is 4 vertices (144 bytes); 16-bit indices limit a buffer to
// 16384 quads.
//
// The fill loops run once per particle per frame, so everything here that they call is
// inline, allocation-free and without virtual calls.
#include <windows.h>

#include <d3d9.h>
#include <d3dx9math.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "RXGraphics_Track.h"

class CRXGraphics_Camera;
class CRXGraphics_IB;
class CRXGraphics_Material;
class CRXGraphics_RA;

struct CRXGraphics_PtclVertex {
  float x, y, z;
  float nx, ny, nz;
  DWORD color;
  float u, v;
};
static_assert(sizeof(CRXGraphics_PtclVertex) == 36, "the particle vertex is 36 bytes");

namespace RXGraphics_PtclQuad {

constexpr DWORD msc_dwFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD msc_dwStride = 36;
constexpr DWORD msc_dwQuadBytes = 144;
// Quads one 16-bit index buffer can address.
constexpr DWORD msc_dwMaxQuads = 16384;
constexpr float msc_fFullTurn = 6.2831855f;
// Degrees to radians as the emitters convert them.
constexpr double msc_dDegree = 0.01745329238474369;

// Index patterns of quad q: (0, 1, 2, 0, 2, 3) for the particles, (1, 0, 2, 1, 2, 3) for the
// ribbons; each entry plus 4q.
enum PATTERN { PATTERN_PARTICLE = 0, PATTERN_RIBBON = 1 };
// Fills a managed index buffer of quads x 6 indices; 1, or 0 when it cannot be created or
// locked (nothing is held then).
int FillIndices(CRXGraphics_IB& ib, DWORD quads, PATTERN pattern);

// A tile count as the cell arithmetic uses it: 0 (or less) from data counts as 1.
inline DWORD Tiles(long long n) { return n < 1 ? 1u : n > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(n); }

struct CCell {
  float uLeft, uRight, vTop, vBottom;
};
// Cell `cell` of a sheet of tileX columns and tileY rows (both at least 1).
inline CCell CellUV(unsigned long long cell, DWORD tileX, DWORD tileY) {
  const unsigned long long column = cell % tileX;
  const unsigned long long row = cell / tileX;
  CCell c;
  c.uLeft = static_cast<float>(column) / static_cast<float>(tileX);
  c.uRight = static_cast<float>(column + 1) / static_cast<float>(tileX);
  c.vTop = static_cast<float>(row) / static_cast<float>(tileY);
  c.vBottom = static_cast<float>(row + 1) / static_cast<float>(tileY);
  return c;
}
// The cell of a real position x in [0, cells) (truncated; below 0 or not a number gives 0,
// at or past cells the last cell).
inline unsigned long long CellAt(double x, unsigned long long cells) {
  if (!(x > 0.0)) return 0;
  if (x >= static_cast<double>(cells)) return cells - 1;
  const unsigned long long cell = static_cast<unsigned long long>(x);
  return cell < cells ? cell : cells - 1;
}

// The cells of a sheet, laid out once per build for the fill loop (small sheets only; a
// larger one is computed per particle).
class CCells {
public:
  CCells() : m_TileX(1), m_TileY(1), m_Cells(1) {}
  void Set(long long tileX, long long tileY) {
    m_TileX = Tiles(tileX);
    m_TileY = Tiles(tileY);
    m_Cells = static_cast<unsigned long long>(m_TileX) * m_TileY;
    m_Table.clear();
    if (m_Cells <= msc_dwTable) {
      for (unsigned long long c = 0; c < m_Cells; ++c) m_Table.push_back(CellUV(c, m_TileX, m_TileY));
    }
  }
  unsigned long long Cells() const { return m_Cells; }
  CCell At(unsigned long long cell) const {
    return cell < m_Table.size() ? m_Table[static_cast<size_t>(cell)] : CellUV(cell, m_TileX, m_TileY);
  }

private:
  static constexpr unsigned long long msc_dwTable = 1024;
  DWORD m_TileX, m_TileY;
  unsigned long long m_Cells;
  std::vector<CCell> m_Table;
};

// One channel x 255, truncated, its low 8 bits.
inline DWORD Channel(float c) {
  const float v = c * 255.0f;
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<DWORD>(static_cast<int32_t>(v)) & 0xFFu;
}
inline DWORD Pack(const D3DXCOLOR& c) {
  return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

// (1, 1, 1, 1) with the time-colour track applied at t, packed: the interpolating lookup of
// CRXGraphics_Track on a flat copy of the keys, taken once per build.
class CTimeColor {
public:
  CTimeColor() : m_White(0xFFFFFFFFu) {}
  void Set(const CRXGraphics_Track<D3DXCOLOR>* pTrack) {
    m_Times.clear();
    m_Colors.clear();
    if (pTrack == nullptr) return;
    for (const auto& key : pTrack->m_Keys) {
      m_Times.push_back(key.first);
      m_Colors.push_back(key.second);
    }
  }
  bool Constant() const { return m_Times.size() <= 1; }
  DWORD At(float t) const {
    const size_t n = m_Times.size();
    if (n == 0) return m_White;
    // The first key whose time is not below t.
    size_t k = 0;
    while (k < n && m_Times[k] < t) ++k;
    D3DXCOLOR c;
    if (k == n) {
      c = m_Colors[n - 1];
    } else if (k == 0 || m_Times[k] == t) {
      c = m_Colors[k];
    } else {
      const float f = (t - m_Times[k - 1]) / (m_Times[k] - m_Times[k - 1]);
      c = m_Colors[k - 1] + (m_Colors[k] - m_Colors[k - 1]) * f;
    }
    return Pack(c);
  }

private:
  DWORD m_White;
  std::vector<float> m_Times;
  std::vector<D3DXCOLOR> m_Colors;
};

// sin and cos of x for the fill loops: reduced by quarter turns, then minimax polynomials
// on [-pi/4, pi/4] (errors near 1e-7); very large angles go to the C library.
inline void SinCos(float x, float* s, float* c) {
  if (!(std::fabs(x) < 65536.0f)) {
    *s = std::sin(x);
    *c = std::cos(x);
    return;
  }
  const float q = std::nearbyint(x * 0.63661977236758134f);
  const int quadrant = static_cast<int>(q) & 3;
  float r = x - q * 1.5707963705062866f;
  r = r - q * -4.37113900018624283e-8f;
  const float r2 = r * r;
  const float sn = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
  const float cs = 1.0f - 0.5f * r2 + r2 * r2 * (4.166664568298827e-2f + r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f));
  switch (quadrant) {
    case 0: *s = sn; *c = cs; break;
    case 1: *s = cs; *c = -sn; break;
    case 2: *s = -sn; *c = -cs; break;
    default: *s = -cs; *c = sn; break;
  }
}

// The angle of on-screen motion v: 0 for (0, 0); otherwise x = acos(v . (0, -1)) of the
// normalised v, and x when v points left, else a full turn minus x.
inline float ScreenAngle(float vx, float vy) {
  const float length = std::sqrt(vx * vx + vy * vy);
  if (!(length > 0.0f)) return 0.0f;
  float d = -vy / length;
  d = d > 1.0f ? 1.0f : d < -1.0f ? -1.0f : d;
  const float x = std::acos(d);
  return vx / length < 0.0f ? x : msc_fFullTurn - x;
}

// The camera the parts draw with: the environment's, or a default one (looking down -z with
// identity matrices) when none is set.
CRXGraphics_Camera* Camera();
// The on-screen angle of the motion from world point a to world point b seen by camera.
float FaceAngle(CRXGraphics_Camera* pCamera, const D3DXVECTOR3& a, const D3DXVECTOR3& b);

// The camera's right, up and view axes, read once per build.
struct CAxes {
  D3DXVECTOR3 right, up, view;
};
CAxes Axes(CRXGraphics_Camera* pCamera);

// Writes one quad: P - U - R at (uLeft, vBottom), P - U + R at (uRight, vBottom), P + U + R
// at (uRight, vTop), P + U - R at (uLeft, vTop), all with the colour; normals untouched.
inline void WriteQuad(CRXGraphics_PtclVertex* q, float px, float py, float pz, float rx, float ry, float rz, float ux,
                      float uy, float uz, DWORD colour, const CCell& cell) {
  q[0].x = px - ux - rx;
  q[0].y = py - uy - ry;
  q[0].z = pz - uz - rz;
  q[0].color = colour;
  q[0].u = cell.uLeft;
  q[0].v = cell.vBottom;
  q[1].x = px - ux + rx;
  q[1].y = py - uy + ry;
  q[1].z = pz - uz + rz;
  q[1].color = colour;
  q[1].u = cell.uRight;
  q[1].v = cell.vBottom;
  q[2].x = px + ux + rx;
  q[2].y = py + uy + ry;
  q[2].z = pz + uz + rz;
  q[2].color = colour;
  q[2].u = cell.uRight;
  q[2].v = cell.vTop;
  q[3].x = px + ux - rx;
  q[3].y = py + uy - ry;
  q[3].z = pz + uz - rz;
  q[3].color = colour;
  q[3].u = cell.uLeft;
  q[3].v = cell.vTop;
}

// R and U: the right and up axes turned about the view axis by angle (sin s, cos c), each
// times size.
inline void Turn(const CAxes& axes, float s, float c, float size, D3DXVECTOR3* pR, D3DXVECTOR3* pU) {
  pR->x = (axes.right.x * c + axes.up.x * s) * size;
  pR->y = (axes.right.y * c + axes.up.y * s) * size;
  pR->z = (axes.right.z * c + axes.up.z * s) * size;
  pU->x = (axes.up.x * c - axes.right.x * s) * size;
  pU->y = (axes.up.y * c - axes.right.y * s) * size;
  pU->z = (axes.up.z * c - axes.right.z * s) * size;
}

// Pass p of a part of draw mode `mode` in the current environment, or -1 when the part is
// not drawn in it (pass 1 skips blended parts). With fog, additive and multiplying parts
// use p + 3.
long long Pass(DWORD mode);

// The matrix of node `node` of the instance: identity for a null instance; false when the
// instance's matrices do not reach the node.
bool NodeMatrix(const CRXGraphics_RA* pRA, DWORD node, D3DXMATRIX* pOut);

// Sets stream 0 (stride 36), the indices, "g_WVP" = view x projection of the environment's
// camera on the material's effect and the blend mode with alpha test; part of every
// particle and ribbon Prepare.
void Prepare(IDirect3DVertexBuffer9* pVB, IDirect3DIndexBuffer9* pIB, CRXGraphics_Material* pMaterial,
             DWORD mode);
// Activates the material at the frame for pass p, calls the environment's callback with
// (effect, a, b), and draws quads x 4 vertices and quads x 2 triangles in pass p; culling
// off around the pass when noCull.
void Draw(CRXGraphics_Material* pMaterial, float frame, DWORD pass, DWORD a, DWORD b, DWORD quads, bool noCull);

}  // namespace RXGraphics_PtclQuad
