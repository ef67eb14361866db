/*
 * Plays back recorded particle frames: Create binds a description and sizes both buffers, Build
 * writes the quads of the current frame, and Prepare and Draw send them to the device.
 * FrameIndices and CountOf serve both Build and Draw, so the number drawn matches the number
 * written as long as the instance's frame has not moved in between. m_Valid gates Build, Prepare
 * and Draw; it is set once both buffers exist and cleared by Release, DeviceLost or a move away.
 */
#include "RXGraphics_RPtcl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Ptcl.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_RA.h"

using namespace RXGraphics_PtclQuad;

CRXGraphics_RPtcl::CRXGraphics_RPtcl() : m_pPtcl(nullptr), m_SecondCopy(0), m_Valid(0) {}

CRXGraphics_RPtcl::~CRXGraphics_RPtcl() { Release(); }

CRXGraphics_RPtcl::CRXGraphics_RPtcl(CRXGraphics_RPtcl&& other) noexcept : CRXGraphics_RPtcl() { Take(other); }

CRXGraphics_RPtcl& CRXGraphics_RPtcl::operator=(CRXGraphics_RPtcl&& other) noexcept {
  if (this != &other) {
    Release();
    Take(other);
  }
  return *this;
}

// Expects this object to hold no buffers: the move constructor arrives freshly constructed and the
// assignment calls Release first. The source keeps its m_pPtcl, but with m_Valid at 0 its Build,
// Prepare and Draw return at once.
void CRXGraphics_RPtcl::Take(CRXGraphics_RPtcl& other) {
  m_pPtcl = other.m_pPtcl;
  m_WorldPositions = std::move(other.m_WorldPositions);
  m_SecondCopy = other.m_SecondCopy;
  TakeBuffers(m_VB, m_IB, other.m_VB, other.m_IB);
  m_Valid = other.m_Valid;
  other.m_Valid = 0;
}

DWORD CRXGraphics_RPtcl::Room() const {
  return m_pPtcl != nullptr ? std::min(m_pPtcl->m_MaxCount, CRXGraphics_Ptcl::msc_dwMaxCount) : 0;
}

int CRXGraphics_RPtcl::CreateVB() {
  return m_VB.Create(Room() * 2 * msc_dwQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, msc_dwFVF, D3DPOOL_DEFAULT);
}

int CRXGraphics_RPtcl::Create(CRXGraphics_Ptcl* pPtcl) {
  Release();
  m_pPtcl = pPtcl;
  m_SecondCopy = 0;
  if (pPtcl == nullptr || Room() == 0) {
    return 0;
  }
  // Holds the transformed positions of both copies back to back, so Build can write the second
  // copy behind the first without resizing.
  m_WorldPositions.assign(2 * static_cast<size_t>(Room()), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  if (CreateVB() == 0) {
    return 0;
  }
  if (FillIndices(m_IB, 2 * Room(), PATTERN_PARTICLE) == 0) {
    m_VB.Release();
    return 0;
  }
  m_Valid = 1;
  return 1;
}

namespace {
// The model's frame range and the instance's frame; false when the frame is not a number
// a frame index can be taken from.
bool Range(CRXGraphics_RA* pRA, long long* pFirst, long long* pLast, long long* pFrame) {
  *pFirst = *pLast = *pFrame = 0;
  if (pRA == nullptr) {
    return true;
  }
  if (pRA->m_pA != nullptr) {
    *pFirst = pRA->m_pA->m_FirstFrame;
    *pLast = pRA->m_pA->m_LastFrame;
  }
  const float f = pRA->m_Frame;
  // A NaN fails both comparisons, so the negated form rejects it along with infinities and values
  // outside the 32-bit range. The cast that follows drops the fraction: 7.9 becomes frame 7.
  if (!(f > -2147483648.0f && f < 2147483648.0f)) {
    return false;
  }
  *pFrame = static_cast<long long>(f);
  return true;
}
}  // namespace

void CRXGraphics_RPtcl::FrameIndices(CRXGraphics_RA* pRA, long long* pFirst, long long* pSecond) const {
  long long first = 0, last = 0, frame = 0;
  *pFirst = *pSecond = -1;
  if (!Range(pRA, &first, &last, &frame)) {
    return;
  }
  *pFirst = frame - first;
  // The length leaves out the last frame. With first 10, last 50 and frame 45, copy 0 gets index
  // 35 and copy 1 gets (35 + 20) % 40 = 15. The test for a positive length also keeps the modulo
  // from dividing by zero.
  const long long length = last - first;
  if (m_SecondCopy != 0 && length > 0) {
    *pSecond = (*pFirst + length / 2) % length;
  }
}

DWORD CRXGraphics_RPtcl::CountOf(long long index) const {
  if (m_pPtcl == nullptr || index < 0 || index >= static_cast<long long>(m_pPtcl->m_Frames.size())) {
    return 0;
  }
  const CRXGraphics_Ptcl::CFrame& frame = m_pPtcl->m_Frames[static_cast<size_t>(index)];
  size_t n = std::min<size_t>(frame.m_Count, Room());
  // Cutting to the shortest array lets Build index all five of them without further checks, even
  // when m_Count claims more than was recorded.
  n = std::min({n, frame.m_Positions.size(), frame.m_Directions.size(), frame.m_Ages.size(), frame.m_Sizes.size(),
                frame.m_Angles.size()});
  return static_cast<DWORD>(n);
}

void CRXGraphics_RPtcl::Build(CRXGraphics_RA* pRA) {
  if (m_Valid == 0 || m_pPtcl == nullptr) {
    return;
  }
  const CRXGraphics_Ptcl& d = *m_pPtcl;
  CRXGraphics_Camera* camera = Camera();
  const CAxes axes = Axes(camera);
  // The half-loop copy starts once the model has played half its frames.
  long long first = 0, last = 0, frame = 0;
  // The flag is only ever raised here and stays up when the animation wraps back to its start;
  // Create is what clears it. For frames 0 to 40 the copy starts at frame 21, since 20 is not
  // above half.
  if (d.m_HalfLoop != 0 && m_SecondCopy == 0 && Range(pRA, &first, &last, &frame) && last > first &&
      frame - first > (last - first) / 2) {
    m_SecondCopy = 1;
  }
  // Discarding gives up the old contents, so the device can go on reading the previous quads while
  // new ones are written. Everything to be drawn must therefore be written again in this call.
  CRXGraphics_PtclVertex* out = reinterpret_cast<CRXGraphics_PtclVertex*>(m_VB.Lock(0, 0, D3DLOCK_DISCARD));
  if (out == nullptr) {
    return;
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  if (graphics != nullptr) world = graphics->m_Envionment.m_World;
  CTimeColor colours;
  colours.Set(d.m_pMaterial != nullptr ? &d.m_pMaterial->m_TimeColorTrack : nullptr);
  CCells cells;
  cells.Set(d.m_TileX, d.m_TileY);
  // One cell's share of a particle's life. With 16 cells the step is 0.0625, so an age of 0.5
  // hands 8.0 to CellAt.
  const double step = 1.0 / static_cast<double>(cells.Cells());
  std::vector<CQuadTail> tails;  // the cells of a small sheet as StoreQuad takes them
  if (cells.Cells() <= 1024) {
    tails.resize(static_cast<size_t>(cells.Cells()));
    for (size_t c = 0; c < tails.size(); ++c) tails[c].Set(cells.At(c));
  }

  long long indices[2];
  FrameIndices(pRA, &indices[0], &indices[1]);
  DWORD counter = 0;
  for (int copy = 0; copy < (m_SecondCopy != 0 ? 2 : 1); ++copy) {
    const DWORD count = CountOf(indices[copy]);
    if (count == 0) {
      continue;
    }
    const CRXGraphics_Ptcl::CFrame& f = d.m_Frames[static_cast<size_t>(indices[copy])];
    D3DXVECTOR3* placed = m_WorldPositions.data() + counter;
    D3DXVec3TransformCoordArray(placed, sizeof(D3DXVECTOR3), f.m_Positions.data(), sizeof(D3DXVECTOR3), &world,
                                count);
    // Four particles at a time: their angles and sizes turned into R and U together, then
    // per particle its colour, cell and quad.
    for (DWORD j = 0; j < count; j += 4) {
      // The last group may be short: 10 particles run as 4, 4 and 2, and the unused lanes stay at
      // zero.
      const DWORD m = count - j < 4 ? count - j : 4;
      alignas(16) float angle[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      alignas(16) float size[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (DWORD k = 0; k < m; ++k) {
        const DWORD i = j + k;
        angle[k] = f.m_Angles[i];
        // The recorded angle is replaced by one found from two world-space points, the particle
        // and the point one direction vector ahead of it.
        if (d.m_FaceMotion != 0) {
          const D3DXVECTOR3 ahead = f.m_Positions[i] + f.m_Directions[i];
          D3DXVECTOR3 tip;
          D3DXVec3TransformCoord(&tip, &ahead, &world);
          angle[k] = FaceAngle(camera, placed[i], tip);
        }
        size[k] = f.m_Sizes[i];
      }
      __m128 r[4], u[4];
      Turn4(axes, angle, size, r, u);
      for (DWORD k = 0; k < m; ++k) {
        const DWORD i = j + k;
        const float age = f.m_Ages[i];
        const unsigned long long cell = CellAt(static_cast<double>(age) / step, cells.Cells());
        CQuadTail spare;
        const CQuadTail* tail = &spare;
        if (cell < tails.size()) {
          tail = &tails[static_cast<size_t>(cell)];
        } else {
          spare.Set(cells.At(cell));
        }
        // The pointer placed already starts at counter, so i alone is enough here, while out still
        // needs counter added.
        const D3DXVECTOR3& p = placed[i];
        StoreQuad(out + 4 * (counter + i), _mm_setr_ps(p.x, p.y, p.z, 0.0f), r[k], u[k], colours.Splat(age), *tail);
      }
    }
    // Only written quads count, so an empty first copy leaves no hole and Draw can treat both
    // copies as one run.
    counter += count;
  }
  m_VB.Unlock();
}

void CRXGraphics_RPtcl::Prepare(CRXGraphics_RA* pRA) {
  (void)pRA;
  if (m_Valid == 0 || m_pPtcl == nullptr) {
    return;
  }
  RXGraphics_PtclQuad::Prepare(m_VB.m_pVB, m_IB.m_pIB, m_pPtcl->m_pMaterial, m_pPtcl->m_DrawMode);
}

void CRXGraphics_RPtcl::Draw(CRXGraphics_RA* pRA, unsigned long a, unsigned long b) {
  if (m_Valid == 0 || m_pPtcl == nullptr || m_WorldPositions.empty()) {
    return;
  }
  long long indices[2];
  FrameIndices(pRA, &indices[0], &indices[1]);
  const DWORD count = CountOf(indices[0]) + (m_SecondCopy != 0 ? CountOf(indices[1]) : 0);
  DrawPart(pRA, m_pPtcl->m_pMaterial, m_pPtcl->m_DrawMode, a, b, count, false);
}

void CRXGraphics_RPtcl::DeviceLost() {
  m_VB.Release();
  m_Valid = 0;
}

// Works only after DeviceLost on an object whose index buffer survived. The new vertex buffer has
// no quads in it until the next Build.
void CRXGraphics_RPtcl::DeviceReset() {
  if (m_pPtcl == nullptr || m_IB.m_pIB == nullptr || m_VB.m_pVB != nullptr) {
    return;
  }
  m_Valid = CreateVB() != 0 ? 1 : 0;
}

void CRXGraphics_RPtcl::Release() {
  m_WorldPositions.clear();
  m_VB.Release();
  m_IB.Release();
  m_Valid = 0;
}
