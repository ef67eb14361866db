#include "RXGraphics_RPPtcl.h"

#include <algorithm>
#include <cmath>

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXKernel.h"

using namespace RXGraphics_PtclQuad;

CRXGraphics_RPPtcl::CRXGraphics_RPPtcl()
    : m_pPPtcl(nullptr), m_LastTime(0.0), m_Accumulator(0.0), m_Capacity(0), m_StopEmit(0), m_Valid(0) {}

CRXGraphics_RPPtcl::~CRXGraphics_RPPtcl() { Release(); }

CRXGraphics_RPPtcl::CRXGraphics_RPPtcl(CRXGraphics_RPPtcl&& other) noexcept : CRXGraphics_RPPtcl() { Take(other); }

CRXGraphics_RPPtcl& CRXGraphics_RPPtcl::operator=(CRXGraphics_RPPtcl&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

void CRXGraphics_RPPtcl::Take(CRXGraphics_RPPtcl& other) {
  m_pPPtcl = other.m_pPPtcl;
  TakeBuffers(m_VB, m_IB, other.m_VB, other.m_IB);
  m_LastTime = other.m_LastTime;
  m_Accumulator = other.m_Accumulator;
  m_Capacity = other.m_Capacity;
  m_Particles = std::move(other.m_Particles);
  m_StopEmit = other.m_StopEmit;
  m_Valid = other.m_Valid;
  other.m_Valid = 0;
}

int CRXGraphics_RPPtcl::Capacity(const CRXGraphics_PPtcl* pPPtcl) {
  if (pPPtcl == nullptr) {
    return 1;
  }
  const double wanted = static_cast<double>(pPPtcl->m_Rate) * (pPPtcl->m_Life + 0.2);
  if (!(wanted >= 1.0)) {
    return 1;  // also a life that is not a number
  }
  if (wanted >= static_cast<double>(msc_nMaxCapacity)) {
    return msc_nMaxCapacity;
  }
  return static_cast<int>(wanted);
}

int CRXGraphics_RPPtcl::CreateVB() {
  return m_VB.Create(static_cast<DWORD>(m_Capacity) * 2 * msc_dwQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                     msc_dwFVF, D3DPOOL_DEFAULT);
}

int CRXGraphics_RPPtcl::Create(CRXGraphics_PPtcl* pPPtcl) {
  Release();
  m_pPPtcl = pPPtcl;
  if (pPPtcl == nullptr) {
    return 0;
  }
  m_Capacity = Capacity(pPPtcl);
  if (m_Particles.size() > static_cast<size_t>(m_Capacity)) {
    m_Particles.resize(static_cast<size_t>(m_Capacity));
  }
  m_Particles.reserve(static_cast<size_t>(m_Capacity));
  if (CreateVB() == 0) {
    return 0;
  }
  if (FillIndices(m_IB, static_cast<DWORD>(m_Capacity), PATTERN_PARTICLE) == 0) {
    m_VB.Release();
    return 0;
  }
  m_Valid = 1;
  return 1;
}

void CRXGraphics_RPPtcl::Emit(DWORD n, const D3DXMATRIX& world) {
  const CRXGraphics_PPtcl& d = *m_pPPtcl;
  D3DXVECTOR3 position;
  D3DXVec3TransformCoord(&position, &d.m_Offset, &world);
  CRXKernel_Random& random = CRXKernel::m_Random;
  for (DWORD k = 0; k < n; ++k) {
    CNode node;
    node.m_Position = position;
    D3DXVECTOR3 direction;
    direction.x = static_cast<float>(random.Die(-1.0, 1.0000100135803223));
    direction.y = static_cast<float>(random.Die(-1.0, 1.0000100135803223));
    direction.z = static_cast<float>(random.Die(-1.0, 1.0000100135803223));
    D3DXVec3Normalize(&node.m_Direction, &direction);
    node.m_Age = 0.0;
    node.m_Angle = static_cast<float>(random.Die(d.m_AngleMin, d.m_AngleMax) * msc_dDegree);
    node.m_Spin = static_cast<float>(random.Die(d.m_SpinMin, d.m_SpinMax) * msc_dDegree);
    m_Particles.push_back(node);
  }
}

namespace {

// What the fill reads for every particle, laid out once per build.
struct Fill {
  CAxes axes;
  CTimeColor colours;
  DWORD colour;  // when the track gives one colour for every age
  bool constant;
  CCells cells;
  std::vector<CQuadTail> tails;  // the cells of a small sheet as StoreQuad takes them
  unsigned long long cellCount;
  double inverseLife;  // a particle's age over its life is its age times this
  float startSize, sizeRange;
  bool faceMotion;
  CRXGraphics_Camera* camera;
  D3DXMATRIX world;
  float originX, originY;  // the world's origin on the screen (face motion)

  // The on-screen angle of the particle's direction.
  float FaceMotion(const CRXGraphics_RPPtcl::CNode& node) const {
    D3DXVECTOR3 tip;
    D3DXVec3TransformCoord(&tip, &node.m_Direction, &world);
    float x = 0, y = 0;
    camera->Project(&tip, &x, &y);
    return ScreenAngle(x - originX, y - originY);
  }

  // The quads are written in blocks: the per-particle values gathered into arrays as the
  // particles are aged (Gather), then the angles and axes of four particles at a time, and
  // per particle its colour and the nine stores of its quad (Flush).
  static constexpr size_t kBlock = 64;
  struct Block {
    alignas(16) float angle[kBlock], size[kBlock], t[kBlock], s[kBlock], c[kBlock];
    alignas(16) float rx[kBlock], ry[kBlock], rz[kBlock], ux[kBlock], uy[kBlock], uz[kBlock];
    unsigned long long cell[kBlock];
    size_t first = 0;  // the particle index of slot 0
    size_t n = 0;
  };

#if defined(__GNUC__)
  __attribute__((always_inline))
#endif
  inline void Gather(Block& b, const CRXGraphics_RPPtcl::CNode& node) const {
    const size_t i = b.n++;
    const double age = node.m_Age * inverseLife;
    const float a = static_cast<float>(age);
    b.angle[i] = faceMotion ? FaceMotion(node) : node.m_Angle;
    b.size[i] = startSize + sizeRange * a;
    b.t[i] = a;
    const unsigned long long cells = cellCount;
    b.cell[i] = cells == 1 ? 0 : CellAt(static_cast<double>(cells) * age, cells);
  }

  void Flush(Block& b, CRXGraphics_PtclVertex* out, const CRXGraphics_RPPtcl::CNode* nodes) const {
    const size_t n = b.n;
    const size_t lanes = (n + 3) & ~static_cast<size_t>(3);
    for (size_t i = n; i < lanes; ++i) b.angle[i] = b.size[i] = 0.0f;
    const __m128 xx = _mm_set1_ps(axes.right.x), xy = _mm_set1_ps(axes.right.y), xz = _mm_set1_ps(axes.right.z);
    const __m128 yx = _mm_set1_ps(axes.up.x), yy = _mm_set1_ps(axes.up.y), yz = _mm_set1_ps(axes.up.z);
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 limit = _mm_set1_ps(65536.0f);
    for (size_t i = 0; i < lanes; i += 4) {
      const __m128 angle = _mm_load_ps(b.angle + i);
      if (_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(angle, signless), limit)) != 0xF) {
        for (size_t k = i; k < i + 4; ++k) SinCos(b.angle[k], &b.s[k], &b.c[k]);  // huge or not a number
      } else {
        SinCos4(b.angle + i, b.s + i, b.c + i);
      }
      const __m128 vs = _mm_load_ps(b.s + i), vc = _mm_load_ps(b.c + i), vsize = _mm_load_ps(b.size + i);
      // R = (right c + up s) size, U = (up c - right s) size.
      _mm_store_ps(b.rx + i, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xx, vc), _mm_mul_ps(yx, vs)), vsize));
      _mm_store_ps(b.ry + i, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xy, vc), _mm_mul_ps(yy, vs)), vsize));
      _mm_store_ps(b.rz + i, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(xz, vc), _mm_mul_ps(yz, vs)), vsize));
      _mm_store_ps(b.ux + i, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yx, vc), _mm_mul_ps(xx, vs)), vsize));
      _mm_store_ps(b.uy + i, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yy, vc), _mm_mul_ps(xy, vs)), vsize));
      _mm_store_ps(b.uz + i, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yz, vc), _mm_mul_ps(xz, vs)), vsize));
    }
    // The quads, four particles at a time: R and U turned from the arrays into (x, y, z, 0)
    // vectors, the position read as (x, y, z, 0), nine 16-byte stores a quad.
    CRXGraphics_PtclVertex* q = out + 4 * b.first;
    const CRXGraphics_RPPtcl::CNode* block = nodes + b.first;
    const __m128 zero = _mm_setzero_ps();
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128i same = _mm_set1_epi32(static_cast<int>(colour));
    for (size_t i = 0; i < n; i += 4) {
      __m128 r0 = _mm_load_ps(b.rx + i), r1 = _mm_load_ps(b.ry + i), r2 = _mm_load_ps(b.rz + i), r3 = zero;
      __m128 u0 = _mm_load_ps(b.ux + i), u1 = _mm_load_ps(b.uy + i), u2 = _mm_load_ps(b.uz + i), u3 = zero;
      _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
      _MM_TRANSPOSE4_PS(u0, u1, u2, u3);
      const __m128 r[4] = {r0, r1, r2, r3};
      const __m128 u[4] = {u0, u1, u2, u3};
      const size_t m = n - i < 4 ? n - i : 4;
      for (size_t k = 0; k < m; ++k, q += 4) {
        const __m128 p = _mm_and_ps(_mm_loadu_ps(&block[i + k].m_Position.x), xyz);
        const __m128i c = constant ? same : colours.Splat(b.t[i + k]);
        const unsigned long long cell = b.cell[i + k];
        CQuadTail spare;
        const CQuadTail* tail = &spare;
        if (cell < tails.size()) {
          tail = &tails[static_cast<size_t>(cell)];
        } else {
          spare.Set(cells.At(cell));
        }
        StoreQuad(q, p, r[k], u[k], c, *tail);
      }
    }
    b.first += n;
    b.n = 0;
  }
};

}  // namespace

void CRXGraphics_RPPtcl::Build(double time, CRXGraphics_RA* pRA) {
  if (m_Valid == 0 || m_pPPtcl == nullptr) {
    return;
  }
  const CRXGraphics_PPtcl& d = *m_pPPtcl;
  // 1. The first build starts the clock and emits one particle.
  DWORD n = 0;
  if (m_LastTime == 0.0) {
    m_LastTime = time;
    n = 1;
  }
  // 2. A clock that went back (the model looped) counts whole model lengths forward.
  double dt = time - m_LastTime;
  if (dt < 0.0) {
    long long frames = 0;
    if (pRA != nullptr && pRA->m_pA != nullptr) {
      frames = static_cast<long long>(pRA->m_pA->m_LastFrame) - pRA->m_pA->m_FirstFrame;
    }
    if (frames > 0) {
      dt = std::fmod(dt, static_cast<double>(frames));
      if (dt < 0.0) dt += static_cast<double>(frames);
    } else {
      dt = 0.0;
    }
  }
  if (!(dt == dt)) {
    dt = 0.0;
  }
  m_LastTime = time;
  m_Accumulator += dt;

  // What the quads are made of, taken once for the build.
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  if (graphics != nullptr) {
    world = graphics->m_Envionment.m_World;
  }
  CRXGraphics_Camera* camera = Camera();
  Fill fill;
  fill.axes = Axes(camera);
  fill.colours.Set(d.m_pMaterial != nullptr ? &d.m_pMaterial->m_TimeColorTrack : nullptr);
  fill.constant = fill.colours.Constant();
  fill.colour = fill.colours.At(0.0f);
  fill.cells.Set(d.m_TileX, d.m_TileY);
  fill.cellCount = fill.cells.Cells();
  if (fill.cellCount <= 1024) {
    fill.tails.resize(static_cast<size_t>(fill.cellCount));
    for (size_t c = 0; c < fill.tails.size(); ++c) fill.tails[c].Set(fill.cells.At(c));
  }
  fill.inverseLife = 1.0 / d.m_Life;
  fill.startSize = d.m_StartSize;
  fill.sizeRange = d.m_EndSize - d.m_StartSize;
  fill.faceMotion = d.m_FaceMotion != 0;
  fill.camera = camera;
  fill.world = world;
  fill.originX = fill.originY = 0.0f;
  if (fill.faceMotion) {
    D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &origin, &world);
    camera->Project(&placed, &fill.originX, &fill.originY);
  }
  // The whole buffer is rewritten (nothing is written when the lock fails; the particles
  // live on all the same).
  CRXGraphics_PtclVertex* out = reinterpret_cast<CRXGraphics_PtclVertex*>(m_VB.Lock(0, 0, D3DLOCK_DISCARD));
  Fill::Block block;

  // The buffers hold m_Capacity quads: particles put in by hand beyond it are dropped.
  if (m_Particles.size() > static_cast<size_t>(m_Capacity)) {
    m_Particles.resize(static_cast<size_t>(m_Capacity));
  }

  // 3. Age, move and turn the live particles, retire those past their life, and gather
  //    the others' quads in the same pass.
  const float step = static_cast<float>(static_cast<double>(d.m_Speed) * dt);
  const double life = d.m_Life;
  CNode* particles = m_Particles.data();
  const size_t live = m_Particles.size();
  size_t kept = 0;
  for (size_t i = 0; i < live; ++i) {
    CNode& node = particles[i];
    node.m_Age += dt;
    if (node.m_Age > life) {
      continue;
    }
    node.m_Position.x += node.m_Direction.x * step;
    node.m_Position.y += node.m_Direction.y * step;
    node.m_Position.z += node.m_Direction.z * step;
    node.m_Angle = static_cast<float>(node.m_Angle + node.m_Spin * dt);
    if (kept != i) {
      particles[kept] = node;
    }
    if (out != nullptr) {
      fill.Gather(block, particles[kept]);
      if (block.n == Fill::kBlock) fill.Flush(block, out, particles);
    }
    ++kept;
  }
  if (out != nullptr && block.n > 0) {
    fill.Flush(block, out, particles);
  }
  m_Particles.resize(kept);

  // 4. Emission: whole intervals of the accumulated time while the clock is below 1.0, one
  //    particle a build after that; never past the capacity.
  if (m_StopEmit == 0) {
    const double interval = 1.0 / static_cast<double>(d.m_Rate);
    if (interval <= m_Accumulator) {
      if (time < 1.0) {
        const double whole = std::floor(m_Accumulator / interval);
        const double room = static_cast<double>(m_Capacity);
        n = whole > room ? static_cast<DWORD>(room) : static_cast<DWORD>(whole);
        m_Accumulator -= whole * interval;
      } else {
        n = 1;
        m_Accumulator = 0.0;
      }
    }
  }
  const size_t room = static_cast<size_t>(m_Capacity) > kept ? static_cast<size_t>(m_Capacity) - kept : 0;
  if (n > room) {
    n = static_cast<DWORD>(room);
  }

  // 5. New particles at the emission point of the bind node, and their quads.
  if (n > 0) {
    D3DXMATRIX node;
    if (CRXGraphics_RC::OwnerMatrix(pRA, d.m_BindNode, &node)) {
      Emit(n, node * world);
    }
  }
  if (out == nullptr) {
    return;
  }
  particles = m_Particles.data();
  for (size_t i = kept; i < m_Particles.size(); ++i) {
    fill.Gather(block, particles[i]);
    if (block.n == Fill::kBlock) fill.Flush(block, out, particles);
  }
  if (block.n > 0) {
    fill.Flush(block, out, particles);
  }
  m_VB.Unlock();
}

void CRXGraphics_RPPtcl::Prepare(CRXGraphics_RA* pRA) {
  (void)pRA;
  if (m_Valid == 0 || m_pPPtcl == nullptr) {
    return;
  }
  RXGraphics_PtclQuad::Prepare(m_VB.m_pVB, m_IB.m_pIB, m_pPPtcl->m_pMaterial, m_pPPtcl->m_DrawMode);
}

void CRXGraphics_RPPtcl::Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b) {
  if (m_Valid == 0 || m_pPPtcl == nullptr || m_Particles.empty()) {
    return;
  }
  DrawPart(pRA, m_pPPtcl->m_pMaterial, m_pPPtcl->m_DrawMode, a, b, static_cast<DWORD>(m_Particles.size()), false);
}

void CRXGraphics_RPPtcl::DeviceLost() {
  m_VB.Release();
  m_Valid = 0;
}

void CRXGraphics_RPPtcl::DeviceReset() {
  if (m_pPPtcl == nullptr || m_IB.m_pIB == nullptr || m_VB.m_pVB != nullptr) {
    return;
  }
  m_Valid = CreateVB() != 0 ? 1 : 0;
}

void CRXGraphics_RPPtcl::Release() {
  m_VB.Release();
  m_IB.Release();
  m_Valid = 0;
}
