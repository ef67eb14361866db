/*
 * Reads, writes and owns a line's record. Load and LoadEx share ReadRecord, and Save and SaveEx
 * share WriteRecord; the Ex forms continue with the material's block, so the record must be
 * consumed exactly. ReadRecord and WriteRecord have to keep the same field order.
 */
#include "RXGraphics_Line.h"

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

CRXGraphics_Line::CRXGraphics_Line()
    : m_DrawMode(0), m_BindNode(0), m_Life(0.0), m_Width(0.0f), m_pMaterial(nullptr) {
  m_Points[0] = m_Points[1] = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

CRXGraphics_Line::~CRXGraphics_Line() { CRXGraphics_Line::Release(); }

// Delegates to the default constructor first, because the assignment calls Release, which reads
// m_pMaterial.
CRXGraphics_Line::CRXGraphics_Line(CRXGraphics_Line&& other) noexcept : CRXGraphics_Line() { *this = std::move(other); }

CRXGraphics_Line& CRXGraphics_Line::operator=(CRXGraphics_Line&& other) noexcept {
  if (this != &other) {
    // Frees the material held so far before the pointer is overwritten.
    Release();
    m_Name = std::move(other.m_Name);
    m_DrawMode = other.m_DrawMode;
    m_BindNode = other.m_BindNode;
    m_Points[0] = other.m_Points[0];
    m_Points[1] = other.m_Points[1];
    m_Life = other.m_Life;
    m_Width = other.m_Width;
    m_pMaterial = other.m_pMaterial;
    // Leaves one owner; otherwise both destructors would delete the same material.
    other.m_pMaterial = nullptr;
  }
  return *this;
}

bool CRXGraphics_Line::ReadRecord(CRXKernel_AsynFile* pFile) {
  // The fixed part is 8 + 24 + 8 + 4 = 44 bytes. A shorter rest is refused before any of these
  // fields change, though m_Name has been read by then.
  if (!IO::ReadName(pFile, &m_Name) || IO::Left(pFile) < msc_dwRecordBytes) {
    return false;
  }
  float points[6] = {0, 0, 0, 0, 0, 0};
  const bool ok = Get(pFile, &m_DrawMode) && Get(pFile, &m_BindNode) && IO::Read(pFile, points, sizeof points) &&
                  Get(pFile, &m_Life) && Get(pFile, &m_Width);
  m_Points[0] = D3DXVECTOR3(points[0], points[1], points[2]);
  m_Points[1] = D3DXVECTOR3(points[3], points[4], points[5]);
  return ok;
}

bool CRXGraphics_Line::Load(CRXKernel_AsynFile* pFile) { return ReadRecord(pFile); }

bool CRXGraphics_Line::LoadEx(CRXKernel_AsynFile* pFile) {
  if (!ReadRecord(pFile)) {
    return false;
  }
  return RXGraphics_PtclQuad::LoadMaterial(pFile, &m_pMaterial);
}

void CRXGraphics_Line::WriteRecord(FILE* pFile, DWORD nameMode) {
  IO::WriteName(pFile, m_Name, nameMode);
  Put(pFile, m_DrawMode);
  Put(pFile, m_BindNode);
  // Gives the six floats A.x, A.y, A.z, B.x, B.y, B.z that ReadRecord takes back as one block.
  for (const D3DXVECTOR3& p : m_Points) {
    Put(pFile, p.x);
    Put(pFile, p.y);
    Put(pFile, p.z);
  }
  Put(pFile, m_Life);
  Put(pFile, m_Width);
}

void CRXGraphics_Line::Save(FILE* pFile) { WriteRecord(pFile, 0); }

void CRXGraphics_Line::SaveEx(FILE* pFile, unsigned long mode) {
  WriteRecord(pFile, static_cast<DWORD>(mode));
  RXGraphics_PtclQuad::SaveMaterial(pFile, mode, m_pMaterial);
}

void CRXGraphics_Line::Release() {
  if (m_pMaterial != nullptr) {
    RX_DELETE(m_pMaterial);
    m_pMaterial = nullptr;
  }
}
