/*
 * Keeps a baked particle animation as a list of frames, each with parallel arrays for its
 * particles, and reads and writes it together with an optional owned material. Loading checks each
 * count against the bytes left before it sizes an array, and drops the frames read so far if one
 * of them is cut short. Saving walks the same fields in the same order, so the reader and the
 * writer have to change together. Apart from the file work, it can turn the bound node's box for
 * the current frame into an oriented box.
 */
#include "RXGraphics_Ptcl.h"

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_Algorithm.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_ModelIO.h"
#include "RXGraphics_PtclQuad.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_RA.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

typedef CRXGraphics_ModelIO IO;

namespace {
// One particle in a frame: position, direction, age, size, angle.
constexpr DWORD kParticleBytes = 36;

template <class T>
bool Get(CRXKernel_AsynFile* pFile, T* pOut) {
  return IO::Read(pFile, pOut, sizeof(T));
}
// Sizes the array before reading, so n must already have been checked against the remaining bytes,
// as ReadRecord does with kParticleBytes.
template <class T>
bool GetArray(CRXKernel_AsynFile* pFile, std::vector<T>& out, DWORD n) {
  out.resize(n);
  return IO::Read(pFile, out.data(), static_cast<DWORD>(sizeof(T) * n));
}
template <class T>
void Put(FILE* pFile, const T& value) {
  IO::Write(pFile, &value, sizeof(T));
}
template <class T>
void PutArray(FILE* pFile, const std::vector<T>& values, DWORD n) {
  // A frame whose arrays are shorter than its count writes zeros for the rest, so the
  // record stays readable.
  for (DWORD i = 0; i < n; ++i) {
    const T value = i < values.size() ? values[i] : T();
    IO::Write(pFile, &value, sizeof(T));
  }
}
}  // namespace

// The material has to start as null: Release and LoadMaterial both delete whatever non-null
// pointer they find.
CRXGraphics_Ptcl::CRXGraphics_Ptcl()
    : m_DrawMode(0),
      m_BindNode(0),
      m_MaxCount(0),
      m_Reserved(0),
      m_FaceMotion(0),
      m_HalfLoop(0),
      m_TileX(1),
      m_TileY(1),
      m_pMaterial(nullptr) {}

CRXGraphics_Ptcl::~CRXGraphics_Ptcl() { Release(); }

CRXGraphics_Ptcl::CRXGraphics_Ptcl(CRXGraphics_Ptcl&& other) noexcept : CRXGraphics_Ptcl() { *this = std::move(other); }

CRXGraphics_Ptcl& CRXGraphics_Ptcl::operator=(CRXGraphics_Ptcl&& other) noexcept {
  if (this != &other) {
    // The material held so far is deleted here, before its pointer is overwritten below and lost.
    Release();
    m_Name = std::move(other.m_Name);
    m_DrawMode = other.m_DrawMode;
    m_BindNode = other.m_BindNode;
    m_MaxCount = other.m_MaxCount;
    m_Frames = std::move(other.m_Frames);
    m_Reserved = other.m_Reserved;
    m_FaceMotion = other.m_FaceMotion;
    m_HalfLoop = other.m_HalfLoop;
    m_TileX = other.m_TileX;
    m_TileY = other.m_TileY;
    m_pMaterial = other.m_pMaterial;
    other.m_pMaterial = nullptr;
  }
  return *this;
}

bool CRXGraphics_Ptcl::ReadRecord(CRXKernel_AsynFile* pFile) {
  // Frames of an earlier load go first, so a record refused early does not leave them behind.
  m_Frames.clear();
  DWORD frames = 0;
  // A frame takes at least the 4 bytes of its own particle count, even with no particles, which is
  // why 4 is the minimum size for the frame count.
  if (!IO::ReadName(pFile, &m_Name) || !Get(pFile, &m_DrawMode) || !Get(pFile, &m_BindNode) ||
      !Get(pFile, &m_MaxCount) || !IO::ReadCount(pFile, 4, &frames)) {
    return false;
  }
  // Two copies of 8192 particles at 4 vertices each make 65536 vertices, whose last index, 65535,
  // is the highest that 16 bits can hold.
  if (m_MaxCount > msc_dwMaxCount) {
    return false;  // more than 16-bit indices reach
  }
  for (DWORD f = 0; f < frames; ++f) {
    CFrame frame;
    // A particle takes 12 + 12 + 4 + 4 + 4 = 36 bytes over the five arrays, so a count of 100
    // needs 3600 bytes still to come. This one check covers all five reads below.
    if (!IO::ReadCount(pFile, kParticleBytes, &frame.m_Count)) {
      m_Frames.clear();
      return false;
    }
    const DWORD n = frame.m_Count;
    if (!GetArray(pFile, frame.m_Positions, n) || !GetArray(pFile, frame.m_Directions, n) ||
        !GetArray(pFile, frame.m_Ages, n) || !GetArray(pFile, frame.m_Sizes, n) ||
        !GetArray(pFile, frame.m_Angles, n)) {
      m_Frames.clear();
      return false;
    }
    m_Frames.push_back(std::move(frame));
  }
  // These fields follow the frames, so a file that ends here gives false with the frames already
  // in place.
  return Get(pFile, &m_Reserved) && Get(pFile, &m_FaceMotion) && Get(pFile, &m_HalfLoop) && Get(pFile, &m_TileX) &&
         Get(pFile, &m_TileY);
}

bool CRXGraphics_Ptcl::Load(CRXKernel_AsynFile* pFile) { return ReadRecord(pFile); }

bool CRXGraphics_Ptcl::LoadEx(CRXKernel_AsynFile* pFile) {
  if (!ReadRecord(pFile)) {
    return false;
  }
  return RXGraphics_PtclQuad::LoadMaterial(pFile, &m_pMaterial);
}

void CRXGraphics_Ptcl::WriteRecord(FILE* pFile, DWORD nameMode) {
  IO::WriteName(pFile, m_Name, nameMode);
  Put(pFile, m_DrawMode);
  Put(pFile, m_BindNode);
  Put(pFile, m_MaxCount);
  IO::WriteU32(pFile, static_cast<DWORD>(m_Frames.size()));
  for (const CFrame& frame : m_Frames) {
    // The stored count decides how many elements each array writes, not the array's own size,
    // which keeps the five blocks in step with the count in front of them.
    const DWORD n = frame.m_Count;
    Put(pFile, n);
    PutArray(pFile, frame.m_Positions, n);
    PutArray(pFile, frame.m_Directions, n);
    PutArray(pFile, frame.m_Ages, n);
    PutArray(pFile, frame.m_Sizes, n);
    PutArray(pFile, frame.m_Angles, n);
  }
  Put(pFile, m_Reserved);
  Put(pFile, m_FaceMotion);
  Put(pFile, m_HalfLoop);
  Put(pFile, m_TileX);
  Put(pFile, m_TileY);
}

void CRXGraphics_Ptcl::Save(FILE* pFile) { WriteRecord(pFile, 0); }

void CRXGraphics_Ptcl::SaveEx(FILE* pFile, unsigned long mode) {
  WriteRecord(pFile, static_cast<DWORD>(mode));
  RXGraphics_PtclQuad::SaveMaterial(pFile, mode, m_pMaterial);
}

void CRXGraphics_Ptcl::Release() {
  m_Name.clear();
  // With the frames gone no particle is left to draw, so the limit goes to 0 with them; the draw
  // mode, node and tile fields stay as they are.
  m_MaxCount = 0;
  m_Frames.clear();
  if (m_pMaterial != nullptr) {
    RX_DELETE(m_pMaterial);
    m_pMaterial = nullptr;
  }
}

void CRXGraphics_Ptcl::Temp_OBB(CRXGraphics_OBB* pOut, CRXGraphics_RA* pRA) {
  // The node number comes from the file unchecked, so it is tested against both the model's nodes
  // and the instance's matrices before it indexes either. On each early return pOut is left
  // untouched.
  if (pOut == nullptr || pRA == nullptr || pRA->m_pA == nullptr || m_BindNode >= pRA->m_pA->m_Nodes.Size() ||
      m_BindNode >= pRA->m_Matrices.Size()) {
    return;
  }
  CRXGraphics_A* model = pRA->m_pA;
  std::vector<CRXGraphics_AABB>* boxes = CRXGraphics_A::Boxes(model->m_Nodes.Data()[m_BindNode].m_pTrackSet);
  if (boxes == nullptr || boxes->empty()) {
    return;
  }
  const DWORD index = CRXGraphics_A::BoxIndex(pRA->m_Frame, model->m_FirstFrame, static_cast<DWORD>(boxes->size()));
  D3DXMATRIX matrix = pRA->m_Matrices.Data()[m_BindNode];
  // The node's matrix comes first and the world second, as D3DX row vectors require. The product
  // goes into a local copy, so the instance's own matrix does not change; without the graphics
  // singleton the world step is left out.
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) matrix = matrix * graphics->m_Envionment.m_World;
  CRXGraphics_Algorithm::AABB2OBB(&(*boxes)[index], &matrix, pOut);
}
