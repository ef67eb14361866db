// The ".map" description reader.
#include "VLMCommon_MapInfo.h"

#include <vector>

#include "RXKernel.h"
#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"

namespace {

// Reads a map description field by field, refusing a bad grid before the rest is parsed, and
// writes it back in the newest layout. Load walks the file's bytes with one cursor, so its reads
// must keep the order in which Save writes. A missing file or a bad grid is shown in a message
// box, an early end goes to the log. IsInMap relies on the width and height that Load derives.
template <class... Args>
void Box(const wchar_t* pszFormat, Args... args) {
  wchar_t text[1024];
  _snwprintf(text, 1023, pszFormat, args...);
  // _snwprintf adds no terminator when the text fills its limit of 1023 characters, so the last
  // slot is set by hand.
  text[1023] = L'\0';
  CRXKernel::MessageBox(text);
}

void Truncated(const wchar_t* pszPath, size_t offset) {
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_MapInfo::Load: %s ends at byte %u, before its last field\n",
                  pszPath, static_cast<unsigned>(offset));
}

}  // namespace

bool CVLMCommon_MapInfo::Load(const wchar_t* pszPath) {
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) {
    Box(L"无法找到文件 %s", pszPath ? pszPath : L"");
    return false;
  }
  VLMCommon_MapFile::CReader r(bytes);
  uint32_t version = 0;
  if (!r.U32(version) || !r.F32(m_fGridSize) || !r.I32(m_nGridCol)) {
    Truncated(pszPath, r.Offset());
    return false;
  }
  if (m_nGridCol <= 0) {
    Box(L"文件 %s m_nGridCol=%d 必须>0", pszPath, m_nGridCol);
    return false;
  }
  if (!r.I32(m_nGridRow)) {
    Truncated(pszPath, r.Offset());
    return false;
  }
  if (m_nGridRow <= 0) {
    Box(L"文件 %s m_nGridRow=%d 必须>0", pszPath, m_nGridRow);
    return false;
  }
  m_fWidth = static_cast<float>(m_nGridCol) * m_fGridSize;
  // The minimum is 2 * 5 + 3 = 13 and equality passes: 13 columns of size 1 are accepted, 12 are
  // refused.
  if (msc_fWidthMin > m_fWidth) {
    Box(L"文件 %s m_fWidth=%f 必须>=%f", pszPath, m_fWidth, msc_fWidthMin);
    return false;
  }
  m_fHeight = static_cast<float>(m_nGridRow) * m_fGridSize;
  if (msc_fHeightMin > m_fHeight) {
    Box(L"文件 %s m_fHeight=%f 必须>=%f", pszPath, m_fHeight, msc_fHeightMin);
    return false;
  }
  // Added unsigned: a count at the top of the range wraps instead of overflowing.
  m_nVertexCol = static_cast<int32_t>(static_cast<uint32_t>(m_nGridCol) + 1u);
  m_nVertexRow = static_cast<int32_t>(static_cast<uint32_t>(m_nGridRow) + 1u);

  // Version 10001 gives one vector, 10002 three and 10003 seven.
  const int vectors = version > 10002 ? 7 : (version > 10001 ? 3 : 1);
  // The chain stops at the first read that fails, and a failed read does not move the cursor, so
  // the logged offset is where the missing field starts.
  bool ok = r.F32(m_fBlockSize) && r.I32(m_nBlockCol) && r.I32(m_nBlockRow) && r.WStr(m_wstrHeightMap) &&
            r.WStr(m_wstrPath1) && r.WStr(m_wstrPath2) && r.U32(m_dwFogOn) && r.U32(m_dwFogColor) &&
            r.F32(m_fFogStart) && r.F32(m_fFogEnd);
  for (int v = 0; ok && v < vectors; ++v) ok = r.Bytes(m_fVector[v], sizeof(m_fVector[v]));
  if (!ok) {
    Truncated(pszPath, r.Offset());
    return false;
  }
  return true;
}

// Points exactly on an edge are outside, and while the size is still zero no point is inside.
bool CVLMCommon_MapInfo::IsInMap(float x, float z) const { return x > 0 && x < m_fWidth && z > 0 && z < m_fHeight; }

void CVLMCommon_MapInfo::Save(const wchar_t* pszPath) {
  VLMCommon_MapFile::CWriter w;
  w.U32(msc_dwCurrentVersion);
  w.F32(m_fGridSize);
  w.I32(m_nGridCol);
  w.I32(m_nGridRow);
  w.F32(m_fBlockSize);
  w.I32(m_nBlockCol);
  w.I32(m_nBlockRow);
  w.WStr(m_wstrHeightMap);
  w.WStr(m_wstrPath1);
  w.WStr(m_wstrPath2);
  w.U32(m_dwFogOn);
  w.U32(m_dwFogColor);
  w.F32(m_fFogStart);
  w.F32(m_fFogEnd);
  // One block of 7 * 3 * 4 = 84 bytes, which Load takes back as seven reads of 12.
  w.Bytes(m_fVector, sizeof(m_fVector));
  w.Save(pszPath);
}
