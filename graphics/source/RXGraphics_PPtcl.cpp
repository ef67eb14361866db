/*
 * Stores the settings of one live particle system, moves them between a file and memory, and owns
 * the material that goes with them. The plain and the embedded-material forms share one reader and
 * one writer, and the latter form adds the material's block directly after the record. The reader
 * and the writer must list the fields in the same order and with the same types, since nothing in
 * the record marks where a field starts.
 */
#include "RXGraphics_PPtcl.h"

#include "RXGraphics_Material.h"
#include "RXGraphics_ModelIO.h"
#include "RXGraphics_PtclQuad.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

typedef CRXGraphics_ModelIO IO;

namespace {
template <class T>
bool Get(CRXKernel_AsynFile* pFile, T* pOut) {
  return IO::Read(pFile, pOut, sizeof(T));
}
template <class T>
void Put(FILE* pFile, const T& value) {
  IO::Write(pFile, &value, sizeof(T));
}
}  // namespace

CRXGraphics_PPtcl::CRXGraphics_PPtcl()
    : m_DrawMode(0),
      m_BindNode(0),
      m_Offset(0.0f, 0.0f, 0.0f),
      m_FaceMotion(0),
      m_TileX(1),
      m_TileY(1),
      m_Rate(0),
      m_Speed(0.0f),
      m_Life(1.0),
      m_StartSize(1.0f),
      m_EndSize(1.0f),
      m_AngleMin(0),
      m_AngleMax(0),
      m_SpinMin(0),
      m_SpinMax(0),
      m_pMaterial(nullptr) {}

CRXGraphics_PPtcl::~CRXGraphics_PPtcl() { Release(); }

// The default constructor runs first so that m_pMaterial is null when the assignment calls
// Release; otherwise Release would delete an indeterminate pointer.
CRXGraphics_PPtcl::CRXGraphics_PPtcl(CRXGraphics_PPtcl&& other) noexcept : CRXGraphics_PPtcl() {
  *this = std::move(other);
}

CRXGraphics_PPtcl& CRXGraphics_PPtcl::operator=(CRXGraphics_PPtcl&& other) noexcept {
  // Moving onto itself must do nothing, because Release would delete the very material that is to
  // be kept.
  if (this != &other) {
    Release();
    m_Name = std::move(other.m_Name);
    m_DrawMode = other.m_DrawMode;
    m_BindNode = other.m_BindNode;
    m_Offset = other.m_Offset;
    m_FaceMotion = other.m_FaceMotion;
    m_TileX = other.m_TileX;
    m_TileY = other.m_TileY;
    m_Rate = other.m_Rate;
    m_Speed = other.m_Speed;
    m_Life = other.m_Life;
    m_StartSize = other.m_StartSize;
    m_EndSize = other.m_EndSize;
    m_AngleMin = other.m_AngleMin;
    m_AngleMax = other.m_AngleMax;
    m_SpinMin = other.m_SpinMin;
    m_SpinMax = other.m_SpinMax;
    m_pMaterial = other.m_pMaterial;
    // Ownership has passed on; were the pointer left here, both destructors would delete the same
    // material.
    other.m_pMaterial = nullptr;
  }
  return *this;
}

bool CRXGraphics_PPtcl::ReadRecord(CRXKernel_AsynFile* pFile) {
  // The fixed part is 8 + 12 + 16 + 4 + 8 + 8 + 16 = 72 bytes, tested in one go so that a short
  // record leaves the numeric fields as they were. The name has already been replaced by then.
  if (!IO::ReadName(pFile, &m_Name) || IO::Left(pFile) < msc_dwRecordBytes) {
    return false;
  }
  float offset[3] = {0, 0, 0};
  const bool ok = Get(pFile, &m_DrawMode) && Get(pFile, &m_BindNode) && IO::Read(pFile, offset, sizeof offset) &&
                  Get(pFile, &m_FaceMotion) && Get(pFile, &m_TileX) && Get(pFile, &m_TileY) && Get(pFile, &m_Rate) &&
                  Get(pFile, &m_Speed) && Get(pFile, &m_Life) && Get(pFile, &m_StartSize) &&
                  Get(pFile, &m_EndSize) && Get(pFile, &m_AngleMin) && Get(pFile, &m_AngleMax) &&
                  Get(pFile, &m_SpinMin) && Get(pFile, &m_SpinMax);
  m_Offset = D3DXVECTOR3(offset[0], offset[1], offset[2]);
  return ok;
}

bool CRXGraphics_PPtcl::Load(CRXKernel_AsynFile* pFile) { return ReadRecord(pFile); }

bool CRXGraphics_PPtcl::LoadEx(CRXKernel_AsynFile* pFile) {
  // A failed record returns before the material is touched, so a material held from earlier stays
  // in place.
  if (!ReadRecord(pFile)) {
    return false;
  }
  return RXGraphics_PtclQuad::LoadMaterial(pFile, &m_pMaterial);
}

// The mode affects only the name; the 72 bytes after it are the same in each mode and follow the
// order of ReadRecord.
void CRXGraphics_PPtcl::WriteRecord(FILE* pFile, DWORD nameMode) {
  IO::WriteName(pFile, m_Name, nameMode);
  Put(pFile, m_DrawMode);
  Put(pFile, m_BindNode);
  Put(pFile, m_Offset.x);
  Put(pFile, m_Offset.y);
  Put(pFile, m_Offset.z);
  Put(pFile, m_FaceMotion);
  Put(pFile, m_TileX);
  Put(pFile, m_TileY);
  Put(pFile, m_Rate);
  Put(pFile, m_Speed);
  Put(pFile, m_Life);
  Put(pFile, m_StartSize);
  Put(pFile, m_EndSize);
  Put(pFile, m_AngleMin);
  Put(pFile, m_AngleMax);
  Put(pFile, m_SpinMin);
  Put(pFile, m_SpinMax);
}

void CRXGraphics_PPtcl::Save(FILE* pFile) { WriteRecord(pFile, 0); }

void CRXGraphics_PPtcl::SaveEx(FILE* pFile, unsigned long mode) {
  WriteRecord(pFile, static_cast<DWORD>(mode));
  RXGraphics_PtclQuad::SaveMaterial(pFile, mode, m_pMaterial);
}

// The numeric settings keep their values. Nulling the pointer makes a second call harmless, as
// happens when the destructor follows an explicit Release.
void CRXGraphics_PPtcl::Release() {
  m_Name.clear();
  if (m_pMaterial != nullptr) {
    RX_DELETE(m_pMaterial);
    m_pMaterial = nullptr;
  }
}
