// Map-id classification, packed positions, the height map, loading and the ground queries.
#include "VLMCommon_Map.h"

#include <cmath>
#include <cstring>
#include <string>

#include "../../graphics/source/RXGraphics_Ray.h"
#include "RXKernel.h"
#include "VLMCommon.h"
#include "VLMCommon_MapHeight.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"

namespace {

// The level-16 report of a failed step: function, source file and line, then the stack.
void Report(const wchar_t* pszFunction, int nLine) {
  // The caller passes its line because __LINE__ here would name this helper; __FILE__ is the same
  // for every caller in this source.
  const std::string file = CVLMCommon::SourceName(__FILE__);
  CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%S %d行]\n ", pszFunction, file.c_str(), nLine);
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
}

}  // namespace

WORD CVLMCommon_Map::Float2WORD(float v) {
  // Hundredths in double precision, truncated toward zero (1.15 gives 114, 655.36 gives
  // 65535): the positions the client sends are packed this way. Values outside 32 bits
  // wrap instead of being undefined.
  const double scaled = static_cast<double>(v) * 100.0;
  // Converting a double beyond the 64-bit range is undefined, so such values become 0; NaN fails
  // both comparisons and becomes 0 too.
  const int64_t whole = (scaled >= -9.2e18 && scaled <= 9.2e18) ? static_cast<int64_t>(scaled) : 0;
  // Only the low 16 bits survive: 656.0 gives 65600, which wraps to 64 and unpacks as 0.64, and
  // -1.0 gives 65436.
  return static_cast<WORD>(static_cast<uint32_t>(whole) & 0xFFFFu);
}

float CVLMCommon_Map::WORD2Float(WORD w) { return static_cast<float>(w) / 100.0f; }

// For example, (1.5, 2.0) packs as 150 and 200, or 0x00C80096. Each half is masked to 16 bits, so
// an x out of range cannot spill into z.
DWORD CVLMCommon_Map::Point2DWORD(float x, float z) {
  return static_cast<DWORD>(Float2WORD(x)) | (static_cast<DWORD>(Float2WORD(z)) << 16);
}

void CVLMCommon_Map::DWORD2Point(DWORD dwValue, float& x, float& z) {
  x = WORD2Float(static_cast<WORD>(dwValue & 0xFFFFu));
  z = WORD2Float(static_cast<WORD>(dwValue >> 16));
}

// The two copy-map limits agree through this division: 10000000 / 1000 = 10000, while 9999999
// gives 9999. Changing one constant means changing the others.
DWORD CVLMCommon_Map::GetTypeIDByID(DWORD dwMapID) { return dwMapID / msc_dwMapCount; }

bool CVLMCommon_Map::IsCopyMapByTypeID(DWORD dwMapTypeID) { return dwMapTypeID >= msc_dwCopyMapTypeIDBegin; }

bool CVLMCommon_Map::IsCopyMap(DWORD dwMapID) { return dwMapID >= msc_dwCopyMapIDBegin; }

bool CVLMCommon_Map::IsFuXinShouCunMap(DWORD dwMapID) {
  // Id 0 divides to the same map type 0 as these ids but is left out by the lower bound.
  return dwMapID >= msc_dwXinShouCunMapIDBegin && dwMapID <= msc_dwXinShouCunMapIDEnd;
}

bool CVLMCommon_Map::LoadHeightmap(std::vector<float>& vecHeights, const wchar_t* pszPath) {
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) {
    wchar_t text[1024];
    _snwprintf(text, 1023, L"无法找到文件 %s", pszPath ? pszPath : L"");
    // _snwprintf writes no terminator when the text is cut off, so the last element is set by
    // hand.
    text[1023] = L'\0';
    CRXKernel::MessageBox(text);
    return false;
  }
  VLMCommon_MapFile::CReader reader(bytes);
  uint32_t version = 0, count = 0;
  // Checked before the resize, so a damaged count neither causes a huge allocation nor disturbs
  // the caller's vector. The 64-bit product keeps a large count from wrapping.
  if (!reader.U32(version) || !reader.U32(count) || static_cast<uint64_t>(count) * 4 > reader.Left()) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Map::LoadHeightmap: %s holds %u bytes, too few for %u heights\n",
                    pszPath, static_cast<unsigned>(bytes.size()), count);
    return false;
  }
  vecHeights.resize(count);
  reader.Bytes(vecHeights.data(), static_cast<size_t>(count) * 4);
  return true;
}

bool CVLMCommon_Map::LoadHeightmap(const wchar_t* pszPath) {
  if (!LoadHeightmap(m_vecHeightMap, pszPath)) return false;
  // The grid comes from m_MapInfo, so the description must be loaded first. Negative vertex counts
  // are taken as 0 rather than turning into huge unsigned numbers.
  const uint64_t expected = static_cast<uint64_t>(m_MapInfo.m_nVertexCol > 0 ? m_MapInfo.m_nVertexCol : 0) *
                            static_cast<uint64_t>(m_MapInfo.m_nVertexRow > 0 ? m_MapInfo.m_nVertexRow : 0);
  if (m_vecHeightMap.size() != expected) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                    L"CVLMCommon_Map::LoadHeightmap: %s holds %u heights, the grid has %u x %u vertices\n", pszPath,
                    static_cast<unsigned>(m_vecHeightMap.size()), static_cast<unsigned>(m_MapInfo.m_nVertexCol),
                    static_cast<unsigned>(m_MapInfo.m_nVertexRow));
    // Cleared so that no height is looked up with the wrong row length.
    m_vecHeightMap.clear();
    return false;
  }
  return true;
}

void CVLMCommon_Map::SaveHeightmap(const wchar_t* pszPath) {
  VLMCommon_MapFile::CWriter w;
  w.U32(msc_dwHeightMapVersion);
  w.U32(static_cast<uint32_t>(m_vecHeightMap.size()));
  if (!m_vecHeightMap.empty()) w.Bytes(m_vecHeightMap.data(), m_vecHeightMap.size() * 4);
  w.Save(pszPath);
}

bool CVLMCommon_Map::BanSkillIndex(DWORD dwSkillIndex) {
  return m_pTableMap && m_pTableMap->m_setBanSkill.count(dwSkillIndex) != 0;
}

bool CVLMCommon_Map::IsInMap(float x, float z) { return m_MapInfo.IsInMap(x, z); }

bool CVLMCommon_Map::IsInBarrier(float x, float z) { return m_NavigationFinding.IsInBarrier(x, z); }

int CVLMCommon_Map::Load(DWORD dwMapTypeID) {
  // The type id and the row pointer are replaced before anything is checked, so they describe the
  // requested type even when the load fails.
  m_dwMapTypeID = dwMapTypeID;
  m_pTableMap = CVLMCommon::m_TableMapMgr.Query(dwMapTypeID);
  if (!m_pTableMap) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Map::Load: map type %u has no row in the map table\n",
                    dwMapTypeID);
    Report(L"CVLMCommon_Map::Load", __LINE__);
    return 0;
  }
  const std::wstring base = m_pTableMap->m_wstrPath;
  // This step has to precede the height map, because the description supplies both that file's
  // path and the vertex counts it is checked against.
  if (!m_MapInfo.Load((base + L".map").c_str())) {
    Report(L"CVLMCommon_Map::Load", __LINE__);
    return 0;
  }
  if (!m_NavigationFinding.Load((base + L".barrier").c_str())) {
    Report(L"CVLMCommon_Map::Load", __LINE__);
    return 0;
  }
  if (!LoadHeightmap(m_MapInfo.m_wstrHeightMap.c_str())) {
    Report(L"CVLMCommon_Map::Load", __LINE__);
    return 0;
  }
  return 1;
}

void CVLMCommon_Map::Save(const wchar_t* pszPath) { m_MapInfo.Save(pszPath); }

float CVLMCommon_Map::SceneY(float x, float z) { return VLMCommon_MapHeight::SceneY(m_MapInfo, m_vecHeightMap, x, z); }

int CVLMCommon_Map::GetPick(CRXGraphics_Ray* pRay, D3DXVECTOR3* pOut) {
  if (!pRay || !pOut) return 0;
  *pOut = pRay->m_vOrigin;
  // The direction is not normalised here, so the distance between samples grows with its length.
  const D3DXVECTOR3 step = pRay->m_vDirection * msc_fPickStep;
  if (step.x == 0 && step.y == 0 && step.z == 0) return 0;  // a ray without direction meets nothing
  // The floor ends downward rays over ground they never meet; the step limit ends rays that stay
  // above the floor without leaving the map, such as one pointing straight up.
  for (uint32_t n = 0; pOut->y > msc_fPickFloor && n < msc_dwPickStepMax; ++n) {
    // Tested before the height because SceneY clamps outside points to the edge cells and would
    // report ground there. An origin outside the map therefore fails at once, even if the ray
    // would enter later.
    if (pOut->x < 0 || pOut->x > m_MapInfo.m_fWidth || pOut->z < 0 || pOut->z > m_MapInfo.m_fHeight) return 0;
    // The hit is not refined, so it may lie up to one step under the surface: from y = 1.0
    // straight down with a unit direction over ground at 0, the samples are 1.0, 0.7, 0.4, 0.1 and
    // -0.2, and the last is returned. SceneY is virtual, so a derived map's override also decides
    // picks.
    if (SceneY(pOut->x, pOut->z) > pOut->y) return 1;
    *pOut += step;
  }
  return 0;
}
