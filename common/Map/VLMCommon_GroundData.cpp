// The ground-data file reader and writer.
#include "VLMCommon_GroundData.h"

#include <algorithm>
#include <cstdint>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"

using VLMCommon_MapFile::CWriter;

namespace {

// Reads and writes the heights and vectors as two parallel arrays behind a version and a count.
// Loading checks the count against the bytes left before it sizes anything, and saving pads the
// vectors so that the same check holds on the next load.
void Damaged(const wchar_t* pszFunction, const wchar_t* pszPath, size_t offset) {
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"%s: %s is damaged at byte %u: a count passes the end of the file\n",
                  pszFunction, pszPath, static_cast<unsigned>(offset));
}

}  // namespace

int CVLMCommon_GroundData::Load(const wchar_t* pszPath) {
  // Emptied before the file is opened, so each failure path leaves no old data behind.
  Release();
  // The header first, then the heights and the vectors straight into their arrays.
  VLMCommon_MapFile::CFilePieces file(pszPath);
  if (!file.IsOpen()) return 0;
  uint32_t version = 0, count = 0;
  // Each vertex takes 4 + 12 = 16 bytes. The product is 64-bit because a count of 0x10000000 would
  // wrap to 0 in 32 bits and pass.
  if (!file.U32(version) || !file.U32(count) || static_cast<uint64_t>(count) * 16 > file.Left()) {
    Damaged(L"CVLMCommon_GroundData::Load", pszPath, file.Offset());
    return 0;
  }
  m_vecHeights.resize(count);
  m_vecVectors.resize(count);
  if (count && (!file.Bytes(m_vecHeights.data(), static_cast<size_t>(count) * 4) ||
                !file.Bytes(m_vecVectors.data(), static_cast<size_t>(count) * 12))) {
    Damaged(L"CVLMCommon_GroundData::Load", pszPath, file.Offset());
    Release();
    return 0;
  }
  return 1;
}

void CVLMCommon_GroundData::Save(const wchar_t* pszPath) {
  CWriter w;
  const size_t n = m_vecHeights.size();
  w.U32(msc_dwVersion);
  w.U32(static_cast<uint32_t>(n));
  if (n) w.Bytes(m_vecHeights.data(), n * 4);
  const size_t held = std::min(n, m_vecVectors.size());
  if (held) w.Bytes(m_vecVectors.data(), held * 12);
  // With 3 heights and 1 vector, two zero vectors are added, giving 8 + 3 * 16 = 56 bytes.
  for (size_t i = held; i < n; ++i) { const D3DXVECTOR3 zero(0, 0, 0); w.Bytes(&zero, 12); };
  w.Save(pszPath);
}

void CVLMCommon_GroundData::Release() {
  m_vecHeights.clear();
  m_vecVectors.clear();
}

