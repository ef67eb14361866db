// The water file reader and writer.
#include "VLMCommon_MapWater.h"

#include <algorithm>
#include <cstdint>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"

using VLMCommon_MapFile::CReader;
using VLMCommon_MapFile::CWriter;

namespace {

// Loads and saves water polygons as counted lists of points. Load empties the polygons, then tests
// each count against the remaining bytes before resizing, and drops all polygons if one count is
// too large. Save writes the same order with a fixed version number.
void Damaged(const wchar_t* pszFunction, const wchar_t* pszPath, size_t offset) {
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"%s: %s is damaged at byte %u: a count passes the end of the file\n",
                  pszFunction, pszPath, static_cast<unsigned>(offset));
}

// Whether n records of the given size fit in the bytes that remain.
bool Fits(const CReader& r, uint64_t n, uint64_t size) { return n * size <= r.Left(); }

}  // namespace

int CVLMCommon_MapWater::Load(const wchar_t* pszPath) {
  Release();
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) return 0;
  CReader r(bytes);
  uint32_t version = 0, value = 0, polygons = 0;
  // Each polygon needs at least its 4-byte point count, so 10 polygons require 40 remaining bytes
  // before the vector is sized.
  bool ok = r.U32(version) && r.U32(value) && r.U32(polygons) && Fits(r, polygons, 4);
  if (ok) {
    // Set once the header has passed its checks; damage found later in a polygon does not undo it,
    // because Release leaves this value alone.
    m_dwValue = value;
    m_vecPolygons.resize(polygons);
    for (std::vector<D3DXVECTOR2>& polygon : m_vecPolygons) {
      uint32_t points = 0;
      // A point is two floats, 8 bytes, so the copy below cannot fall short.
      if (!r.U32(points) || !Fits(r, points, 8)) {
        ok = false;
        break;
      }
      polygon.resize(points);
      if (points) r.Bytes(polygon.data(), static_cast<size_t>(points) * 8);
    }
  }
  if (!ok) {
    Damaged(L"CVLMCommon_MapWater::Load", pszPath, r.Offset());
    Release();
    return 0;
  }
  return 1;
}

void CVLMCommon_MapWater::Save(const wchar_t* pszPath) {
  CWriter w;
  w.U32(msc_dwVersion);
  w.U32(m_dwValue);
  w.U32(static_cast<uint32_t>(m_vecPolygons.size()));
  for (const std::vector<D3DXVECTOR2>& polygon : m_vecPolygons) {
    w.U32(static_cast<uint32_t>(polygon.size()));
    if (!polygon.empty()) w.Bytes(polygon.data(), polygon.size() * 8);
  }
  w.Save(pszPath);
}

void CVLMCommon_MapWater::Release() { m_vecPolygons.clear(); }

