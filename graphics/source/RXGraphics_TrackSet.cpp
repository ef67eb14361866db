/*
 * Reads and writes the matrix and box sections of a node's animation frames. Each section is a
 * count followed by its entries: ReadCount checks the count against the bytes left, and only then
 * does ReadEntries append the entries. Mesh and particle sets run the base class's matrix step
 * first and the box step second, in both Load and Save, because the sections follow each other in
 * the file.
 */
#include "RXGraphics_TrackSet.h"

#include <cstring>

#include "RXKernel_AsynFile.h"

static_assert(sizeof(D3DXMATRIX) == 64, "a matrix is 16 floats in files");

namespace {

// Entry sizes in the file, frame number included: 3 matrices take 204 bytes after their count.
constexpr DWORD kMatrixEntry = 4 + 64;
constexpr DWORD kBoxEntry = 4 + 24;

// The position test also keeps the unsigned subtraction from wrapping when the position is past
// the end.
DWORD Remaining(const CRXKernel_AsynFile* file) {
  if (file->m_nState != CRXKernel_AsynFile::STATE_LOADED || file->m_dwPos >= file->m_dwSize) {
    return 0;
  }
  return file->m_dwSize - file->m_dwPos;
}

// The count at the read position when its entries fit in what remains after it; otherwise
// the position moves to the end and the result is false.
bool ReadCount(CRXKernel_AsynFile* file, DWORD entry, DWORD* count) {
  DWORD n = 0;
  // The product needs 64 bits: a count of 0x40000000 times 68 would wrap to 0 in 32 bits and pass
  // the test. Remaining is called after the read, so the count's own 4 bytes are no longer
  // included.
  if (file->Read(&n, 4) != 4 || static_cast<unsigned long long>(n) * entry > Remaining(file)) {
    file->Seek(0, 2);
    return false;
  }
  *count = n;
  return true;
}

// Relies on ReadCount having accepted n, as the reads here are not checked. An entry's index comes
// from its place in the file; the stored frame number is dropped.
template <class T>
void ReadEntries(CRXKernel_AsynFile* file, DWORD n, std::vector<T>& out) {
  out.reserve(out.size() + n);
  for (DWORD i = 0; i < n; ++i) {
    DWORD frame = 0;
    T value;
    file->Read(&frame, 4);
    file->Read(&value, sizeof(T));
    out.push_back(value);
  }
}

void WriteU32(FILE* file, DWORD value) { std::fwrite(&value, 4, 1, file); }

}  // namespace

CRXGraphics_TrackSet::~CRXGraphics_TrackSet() { CRXGraphics_TrackSet::Release(); }

int CRXGraphics_TrackSet::Load(CRXKernel_AsynFile* pFile) {
  DWORD n = 0;
  if (pFile == nullptr || !ReadCount(pFile, kMatrixEntry, &n)) {
    return 0;
  }
  ReadEntries(pFile, n, m_Matrices);
  return 1;
}

void CRXGraphics_TrackSet::Save(FILE* pFile, DWORD mode) {
  if (pFile == nullptr) {
    return;
  }
  WriteU32(pFile, static_cast<DWORD>(m_Matrices.size()));
  // The count is already written, so mode 2 leaves just those 4 bytes. Two frames take 140 bytes
  // in mode 0 and 132 in mode 1.
  if (mode != 0 && mode != 1) {
    return;
  }
  for (size_t i = 0; i < m_Matrices.size(); ++i) {
    if (mode == 0) {
      WriteU32(pFile, static_cast<DWORD>(i));
    }
    std::fwrite(&m_Matrices[i], 64, 1, pFile);
  }
}

void CRXGraphics_TrackSet::Release() { m_Matrices.clear(); }

// Has no null test of its own: the callers reach it only after the matrix step has refused a null
// file.
int CRXGraphics_TrackSet::LoadBoxes(CRXKernel_AsynFile* pFile, std::vector<CRXGraphics_AABB>& boxes) {
  DWORD m = 0;
  if (!ReadCount(pFile, kBoxEntry, &m)) {
    return 0;
  }
  ReadEntries(pFile, m, boxes);
  return 1;
}

void CRXGraphics_TrackSet::SaveBoxes(FILE* pFile, DWORD mode, const std::vector<CRXGraphics_AABB>& boxes) {
  // Modes 1 and 2 get no box section at all, not even a count.
  if (pFile == nullptr || mode != 0) {
    return;
  }
  WriteU32(pFile, static_cast<DWORD>(boxes.size()));
  for (size_t i = 0; i < boxes.size(); ++i) {
    WriteU32(pFile, static_cast<DWORD>(i));
    std::fwrite(&boxes[i], 24, 1, pFile);
  }
}

CRXGraphics_MeshTrackSet::~CRXGraphics_MeshTrackSet() { CRXGraphics_MeshTrackSet::Release(); }

int CRXGraphics_MeshTrackSet::Load(CRXKernel_AsynFile* pFile) {
  // A failed box section gives 0, yet the matrices read before it stay in m_Matrices.
  return CRXGraphics_TrackSet::Load(pFile) != 0 && LoadBoxes(pFile, m_Boxes) != 0 ? 1 : 0;
}

void CRXGraphics_MeshTrackSet::Save(FILE* pFile, DWORD mode) {
  CRXGraphics_TrackSet::Save(pFile, mode);
  SaveBoxes(pFile, mode, m_Boxes);
}

// Load appends, so both vectors must be emptied for a later Load to start again at frame 0.
void CRXGraphics_MeshTrackSet::Release() {
  CRXGraphics_TrackSet::Release();
  m_Boxes.clear();
}

CRXGraphics_PtclTrackSet::~CRXGraphics_PtclTrackSet() { CRXGraphics_PtclTrackSet::Release(); }

int CRXGraphics_PtclTrackSet::Load(CRXKernel_AsynFile* pFile) {
  return CRXGraphics_TrackSet::Load(pFile) != 0 && LoadBoxes(pFile, m_Boxes) != 0 ? 1 : 0;
}

void CRXGraphics_PtclTrackSet::Save(FILE* pFile, DWORD mode) {
  CRXGraphics_TrackSet::Save(pFile, mode);
  SaveBoxes(pFile, mode, m_Boxes);
}

void CRXGraphics_PtclTrackSet::Release() { CRXGraphics_TrackSet::Release(); }
