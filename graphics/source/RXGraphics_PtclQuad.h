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
#include <cstring>

#include <emmintrin.h>
#include <vector>

#include "RXGraphics_Track.h"

class CRXGraphics_Camera;
class CRXGraphics_IB;
class CRXGraphics_Material;
class CRXGraphics_RA;
template <class T>
class CRXGraphics_VB;
class CRXKernel_AsynFile;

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
// CRXGraphics_Track on a flat copy of the keys, taken once per build (the first keys in a
// fixed array, so that the fill loop reads them without indirection).
class CTimeColor {
public:
  CTimeColor() : m_Count(0), m_White(1.0f, 1.0f, 1.0f, 1.0f) {}
  void Set(const CRXGraphics_Track<D3DXCOLOR>* pTrack) {
    m_Count = 0;
    m_MoreTimes.clear();
    m_MoreColors.clear();
    if (pTrack == nullptr) return;
    for (const auto& key : pTrack->m_Keys) {
      if (m_Count < msc_nFixed) {
        m_Times[m_Count] = key.first;
        m_Colors[m_Count] = key.second;
      }
      m_MoreTimes.push_back(key.first);
      m_MoreColors.push_back(key.second);
      ++m_Count;
    }
  }
  bool Constant() const { return m_Count <= 1; }
  // The colour at t (the first key's before it, the last key's after it).
#if defined(__GNUC__)
  __attribute__((always_inline))
#endif
  inline D3DXCOLOR Color(float t) const {
    const size_t n = m_Count;
    if (n == 0) return D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f);
    const float* times = n <= msc_nFixed ? m_Times : m_MoreTimes.data();
    const D3DXCOLOR* colors = n <= msc_nFixed ? m_Colors : m_MoreColors.data();
    // The first key whose time is not below t.
    size_t k = 0;
    while (k < n && times[k] < t) ++k;
    if (k == n) return colors[n - 1];
    if (k == 0 || times[k] == t) return colors[k];
    const D3DXCOLOR& p = colors[k - 1];
    const D3DXCOLOR& q = colors[k];
    const float f = (t - times[k - 1]) / (times[k] - times[k - 1]);
    D3DXCOLOR c;
    c.r = p.r + (q.r - p.r) * f;
    c.g = p.g + (q.g - p.g) * f;
    c.b = p.b + (q.b - p.b) * f;
    c.a = p.a + (q.a - p.a) * f;
    return c;
  }
  inline DWORD At(float t) const { return m_Count == 0 ? 0xFFFFFFFFu : Pack(Color(t)); }
  // At(t) in every lane, computed in four lanes: the channels interpolated between the two
  // keys of Keys as Color does it, then x 255, truncated, the low 8 bits (0 for what no
  // 32-bit integer holds) as Channel does it, in ARGB order.
#if defined(__GNUC__)
  __attribute__((always_inline))
#endif
  inline __m128i Splat(float t) const {
    const D3DXCOLOR* p = nullptr;
    const D3DXCOLOR* q = nullptr;
    float ct = 0.0f, ct0 = 0.0f, ct1 = 1.0f;
    Keys(t, &p, &q, &ct, &ct0, &ct1);
    const __m128 f = _mm_set1_ps((ct - ct0) / (ct1 - ct0));
    const __m128 vp = _mm_loadu_ps(&p->r), vq = _mm_loadu_ps(&q->r);
    __m128 v = _mm_add_ps(vp, _mm_mul_ps(_mm_sub_ps(vq, vp), f));  // r g b a
    v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 1, 2));               // b g r a
    const __m128i bytes = _mm_and_si128(_mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(255.0f))), _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(bytes, bytes);  // 0..255: nothing saturates
    return _mm_shuffle_epi32(_mm_packus_epi16(words, words), 0x00);
  }

  // The two keys Color interpolates between at t and the times it takes the factor from,
  // for a caller that interpolates several lookups at once: the colour is then
  // p + (q - p) x (t - t0) / (t1 - t0), channel by channel, as Color computes it. Where
  // Color takes one key unchanged, p = q and the factor is 0.
#if defined(__GNUC__)
  __attribute__((always_inline))
#endif
  inline void Keys(float t, const D3DXCOLOR** pP, const D3DXCOLOR** pQ, float* pT, float* pT0, float* pT1) const {
    const size_t n = m_Count;
    *pT = 0.0f;
    *pT0 = 0.0f;
    *pT1 = 1.0f;
    if (n == 0) {
      *pP = *pQ = &m_White;
      return;
    }
    const float* times = n <= msc_nFixed ? m_Times : m_MoreTimes.data();
    const D3DXCOLOR* colors = n <= msc_nFixed ? m_Colors : m_MoreColors.data();
    size_t k = 0;
    while (k < n && times[k] < t) ++k;
    if (k == n || k == 0 || times[k] == t) {
      *pP = *pQ = &colors[k == n ? n - 1 : k];
      return;
    }
    *pP = &colors[k - 1];
    *pQ = &colors[k];
    *pT = t;
    *pT0 = times[k - 1];
    *pT1 = times[k];
  }

private:
  static constexpr size_t msc_nFixed = 8;
  size_t m_Count;
  D3DXCOLOR m_White;
  float m_Times[msc_nFixed];
  D3DXCOLOR m_Colors[msc_nFixed];
  std::vector<float> m_MoreTimes;
  std::vector<D3DXCOLOR> m_MoreColors;
};

// sin and cos of x for the fill loops: reduced by quarter turns, then minimax polynomials
// on [-pi/4, pi/4] (errors near 1e-7); very large angles go to the C library.
inline void SinCos(float x, float* s, float* c) {
  if (!(std::fabs(x) < 65536.0f)) {
    *s = std::sin(x);
    *c = std::cos(x);
    return;
  }
  const int k = _mm_cvtss_si32(_mm_set_ss(x * 0.63661977236758134f));  // nearest
  const float q = static_cast<float>(k);
  const int quadrant = k & 3;
  float r = x - q * 1.5707963705062866f;
  r = r - q * -4.37113900018624283e-8f;
  const float r2 = r * r;
  const float sn = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
  const float cs = 1.0f - 0.5f * r2 + r2 * r2 * (4.166664568298827e-2f + r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f));
  // Quadrants without branches (the angles of a frame's particles are random): odd ones
  // swap sine and cosine, the sine's sign flips in quadrants 2 and 3, the cosine's in 1
  // and 2.
  const bool swap = (quadrant & 1) != 0;
  float sv = swap ? cs : sn;
  float cv = swap ? sn : cs;
  uint32_t sb, cb;
  std::memcpy(&sb, &sv, 4);
  std::memcpy(&cb, &cv, 4);
  sb ^= static_cast<uint32_t>(quadrant & 2) << 30;
  cb ^= static_cast<uint32_t>((quadrant + 1) & 2) << 30;
  std::memcpy(s, &sb, 4);
  std::memcpy(c, &cb, 4);
}

// SinCos of 4 angles at once (the same reduction and polynomials); every |x| below 65536.
inline void SinCos4(const float* x, float* s, float* c) {
  const __m128 v = _mm_load_ps(x);
  const __m128i k = _mm_cvtps_epi32(_mm_mul_ps(v, _mm_set1_ps(0.63661977236758134f)));
  const __m128 q = _mm_cvtepi32_ps(k);
  __m128 r = _mm_sub_ps(v, _mm_mul_ps(q, _mm_set1_ps(1.5707963705062866f)));
  r = _mm_sub_ps(r, _mm_mul_ps(q, _mm_set1_ps(-4.37113900018624283e-8f)));
  const __m128 r2 = _mm_mul_ps(r, r);
  __m128 ps = _mm_add_ps(_mm_set1_ps(8.3321608736e-3f), _mm_mul_ps(r2, _mm_set1_ps(-1.9515295891e-4f)));
  ps = _mm_add_ps(_mm_set1_ps(-1.6666654611e-1f), _mm_mul_ps(r2, ps));
  const __m128 sn = _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(r, r2), ps));
  __m128 pc = _mm_add_ps(_mm_set1_ps(-1.388731625493765e-3f), _mm_mul_ps(r2, _mm_set1_ps(2.443315711809948e-5f)));
  pc = _mm_add_ps(_mm_set1_ps(4.166664568298827e-2f), _mm_mul_ps(r2, pc));
  const __m128 cs = _mm_add_ps(_mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(_mm_set1_ps(0.5f), r2)),
                               _mm_mul_ps(_mm_mul_ps(r2, r2), pc));
  const __m128i one = _mm_set1_epi32(1);
  const __m128i two = _mm_set1_epi32(2);
  const __m128 swap = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(k, one), one));
  __m128 sv = _mm_or_ps(_mm_and_ps(swap, cs), _mm_andnot_ps(swap, sn));
  __m128 cv = _mm_or_ps(_mm_and_ps(swap, sn), _mm_andnot_ps(swap, cs));
  sv = _mm_xor_ps(sv, _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(k, two), 30)));
  cv = _mm_xor_ps(cv, _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(_mm_add_epi32(k, one), two), 30)));
  _mm_store_ps(s, sv);
  _mm_store_ps(c, cv);
}

// Pack of 4 colours given by channels: each x 255, truncated, the low 8 bits (0 for what no
// 32-bit integer holds, as Channel), as ARGB.
inline void Pack4(const float* r, const float* g, const float* b, const float* a, DWORD* out) {
  const __m128 scale = _mm_set1_ps(255.0f);
  const __m128i low = _mm_set1_epi32(0xFF);
  auto channel = [&](const float* v) {
    return _mm_and_si128(_mm_cvttps_epi32(_mm_mul_ps(_mm_load_ps(v), scale)), low);
  };
  __m128i argb = _mm_slli_epi32(channel(a), 24);
  argb = _mm_or_si128(argb, _mm_slli_epi32(channel(r), 16));
  argb = _mm_or_si128(argb, _mm_slli_epi32(channel(g), 8));
  argb = _mm_or_si128(argb, channel(b));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), argb);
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
  q[0].nx = q[0].ny = q[0].nz = 0.0f;
  q[0].color = colour;
  q[0].u = cell.uLeft;
  q[0].v = cell.vBottom;
  q[1].x = px - ux + rx;
  q[1].y = py - uy + ry;
  q[1].z = pz - uz + rz;
  q[1].nx = q[1].ny = q[1].nz = 0.0f;
  q[1].color = colour;
  q[1].u = cell.uRight;
  q[1].v = cell.vBottom;
  q[2].x = px + ux + rx;
  q[2].y = py + uy + ry;
  q[2].z = pz + uz + rz;
  q[2].nx = q[2].ny = q[2].nz = 0.0f;
  q[2].color = colour;
  q[2].u = cell.uRight;
  q[2].v = cell.vTop;
  q[3].x = px + ux - rx;
  q[3].y = py + uy - ry;
  q[3].z = pz + uz - rz;
  q[3].nx = q[3].ny = q[3].nz = 0.0f;
  q[3].color = colour;
  q[3].u = cell.uLeft;
  q[3].v = cell.vTop;
}

// WriteQuad with SSE2: the quad's 144 bytes as nine 16-byte stores, in order. The lanes of
// the 36 floats that do not depend on the position (normals 0, colour, u, v) are laid out
// once per cell (CQuadTail) and per colour; positions are computed as WriteQuad computes
// them, so the vertices are bit-identical. p, r and u hold (x, y, z, 0).
struct CQuadTail {
  // The cell's u and v in the lanes of stores 1, 2, 4, 6 and 8 (the other lanes 0).
  __m128 s1, s2, s4, s6, s8;
  void Set(const CCell& cell) {
    s1 = _mm_setr_ps(0.0f, 0.0f, 0.0f, cell.uLeft);
    s2 = _mm_setr_ps(cell.vBottom, 0.0f, 0.0f, 0.0f);
    s4 = _mm_setr_ps(cell.uRight, cell.vBottom, 0.0f, 0.0f);
    s6 = _mm_setr_ps(0.0f, cell.uRight, cell.vTop, 0.0f);
    s8 = _mm_setr_ps(0.0f, 0.0f, cell.uLeft, cell.vTop);
  }
};
// The colour lanes of stores 1, 3, 6 and 8 (colour in every lane of `colour`).
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void StoreQuad(CRXGraphics_PtclVertex* q, __m128 p, __m128 r, __m128 u, __m128i colour,
                      const CQuadTail& tail) {
  const __m128 c = _mm_castsi128_ps(colour);
  const __m128 lane0 = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, 0, 0));
  const __m128 lane1 = _mm_castsi128_ps(_mm_setr_epi32(0, -1, 0, 0));
  const __m128 lane2 = _mm_castsi128_ps(_mm_setr_epi32(0, 0, -1, 0));
  const __m128 lane3 = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
  const __m128 pmu = _mm_sub_ps(p, u), ppu = _mm_add_ps(p, u);
  const __m128i a = _mm_castps_si128(_mm_sub_ps(pmu, r));  // P - U - R
  const __m128i b = _mm_castps_si128(_mm_add_ps(pmu, r));  // P - U + R
  const __m128i e = _mm_castps_si128(_mm_add_ps(ppu, r));  // P + U + R
  const __m128i d = _mm_castps_si128(_mm_sub_ps(ppu, r));  // P + U - R
  float* f = reinterpret_cast<float*>(q);
  _mm_storeu_ps(f + 0, _mm_castsi128_ps(a));                                            // x0 y0 z0 0
  _mm_storeu_ps(f + 4, _mm_or_ps(tail.s1, _mm_and_ps(c, lane2)));                       // 0 0 c u0
  _mm_storeu_ps(f + 8, _mm_or_ps(tail.s2, _mm_castsi128_ps(_mm_slli_si128(b, 4))));    // v0 x1 y1 z1
  _mm_storeu_ps(f + 12, _mm_and_ps(c, lane3));                                          // 0 0 0 c
  _mm_storeu_ps(f + 16, _mm_or_ps(tail.s4, _mm_castsi128_ps(_mm_slli_si128(e, 8))));   // u1 v1 x2 y2
  _mm_storeu_ps(f + 20, _mm_castsi128_ps(_mm_srli_si128(e, 8)));                        // z2 0 0 0
  _mm_storeu_ps(f + 24, _mm_or_ps(_mm_or_ps(tail.s6, _mm_and_ps(c, lane0)),
                                  _mm_castsi128_ps(_mm_slli_si128(d, 12))));            // c u2 v2 x3
  _mm_storeu_ps(f + 28, _mm_castsi128_ps(_mm_srli_si128(d, 4)));                        // y3 z3 0 0
  _mm_storeu_ps(f + 32, _mm_or_ps(tail.s8, _mm_and_ps(c, lane1)));                      // 0 c u3 v3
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

// Turn for four particles: angles and sizes (16-byte aligned), R and U as (x, y, z, 0)
// vectors, the same values as SinCos and Turn give one by one.
inline void Turn4(const CAxes& axes, const float* angle, const float* size, __m128 r[4], __m128 u[4]) {
  alignas(16) float s[4], c[4];
  const __m128 a = _mm_load_ps(angle);
  const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  if (_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(a, signless), _mm_set1_ps(65536.0f))) != 0xF) {
    for (int k = 0; k < 4; ++k) SinCos(angle[k], &s[k], &c[k]);  // huge or not a number
  } else {
    SinCos4(angle, s, c);
  }
  const __m128 vs = _mm_load_ps(s), vc = _mm_load_ps(c), vsize = _mm_load_ps(size);
  const __m128 xx = _mm_set1_ps(axes.right.x), xy = _mm_set1_ps(axes.right.y), xz = _mm_set1_ps(axes.right.z);
  const __m128 yx = _mm_set1_ps(axes.up.x), yy = _mm_set1_ps(axes.up.y), yz = _mm_set1_ps(axes.up.z);
  __m128 r0 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xx, vc), _mm_mul_ps(yx, vs)), vsize);
  __m128 r1 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xy, vc), _mm_mul_ps(yy, vs)), vsize);
  __m128 r2 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xz, vc), _mm_mul_ps(yz, vs)), vsize);
  __m128 r3 = _mm_setzero_ps();
  __m128 u0 = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yx, vc), _mm_mul_ps(xx, vs)), vsize);
  __m128 u1 = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yy, vc), _mm_mul_ps(xy, vs)), vsize);
  __m128 u2 = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yz, vc), _mm_mul_ps(xz, vs)), vsize);
  __m128 u3 = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  _MM_TRANSPOSE4_PS(u0, u1, u2, u3);
  r[0] = r0, r[1] = r1, r[2] = r2, r[3] = r3;
  u[0] = u0, u[1] = u1, u[2] = u2, u[3] = u3;
}

// Pass p of a part of draw mode `mode` in the current environment, or -1 when the part is
// not drawn in it (pass 1 skips blended parts). With fog, additive and multiplying parts
// use p + 3.
long long Pass(DWORD mode);

// Sets stream 0 (stride 36), the indices, "g_WVP" = view x projection of the environment's
// camera on the material's effect and the blend mode with alpha test; part of every
// particle and ribbon Prepare.
void Prepare(IDirect3DVertexBuffer9* pVB, IDirect3DIndexBuffer9* pIB, CRXGraphics_Material* pMaterial,
             DWORD mode);
// Activates the material at the frame for pass p, calls the environment's callback with
// (effect, a, b), and draws quads x 4 vertices and quads x 2 triangles in pass p; culling
// off around the pass when noCull.
void Draw(CRXGraphics_Material* pMaterial, float frame, DWORD pass, DWORD a, DWORD b, DWORD quads, bool noCull);

// Pass of draw mode `mode`, the instance's frame and Draw in one: the tail of every particle
// and ribbon Draw. Nothing when the part is not drawn in the current pass.
void DrawPart(CRXGraphics_RA* pRA, CRXGraphics_Material* pMaterial, DWORD mode, unsigned long a, unsigned long b,
              DWORD quads, bool noCull);

// Moves the buffers of `fromVB` / `fromIB` into `vb` / `ib` and leaves the source ones empty,
// so that the moved-from instance releases nothing it no longer owns.
void TakeBuffers(CRXGraphics_VB<unsigned char>& vb, CRXGraphics_IB& ib, CRXGraphics_VB<unsigned char>& fromVB,
                 CRXGraphics_IB& fromIB);

// The material that follows a part's record in its embedded form (LoadEx / SaveEx). Load
// replaces *ppMaterial by a new one read from the file; false when it cannot be made or read.
// Save writes the material, or an empty one when there is none, so the record stays readable.
bool LoadMaterial(CRXKernel_AsynFile* pFile, CRXGraphics_Material** ppMaterial);
void SaveMaterial(FILE* pFile, unsigned long mode, CRXGraphics_Material* pMaterial);

}  // namespace RXGraphics_PtclQuad
