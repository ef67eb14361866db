// The scene-object file reader and writer.
#include "VLMCommon_MapObj.h"

#include <algorithm>
#include <cstdint>

#include "VLMCommon.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Map_Writer.h"

using VLMCommon_MapFile::CReader;
using VLMCommon_MapFile::CWriter;

namespace {

// Loads and saves placed objects together with the per-cell lists of object indices. Load checks
// each count against the bytes that remain before it sizes a container, so a corrupt count cannot
// cause a huge allocation. It releases the old content first and again after damage, which leaves
// either a complete set or an empty one. Save mirrors the same layout, and both use the same
// version limits to decide which trailing floats a record has.
void Damaged(const wchar_t* pszFunction, const wchar_t* pszPath, size_t offset) {
  CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"%s: %s is damaged at byte %u: a count passes the end of the file\n",
                  pszFunction, pszPath, static_cast<unsigned>(offset));
}

// Whether n records of the given size fit in the bytes that remain.
bool Fits(const CReader& r, uint64_t n, uint64_t size) { return n * size <= r.Left(); }

}  // namespace

int CVLMCommon_MapObj::Load(const wchar_t* pszPath) {
  Release();
  VLMCommon_MapFile::CBytes bytes;
  if (!VLMCommon_MapFile::ReadWhole(pszPath, bytes)) return 0;
  CReader r(bytes);
  uint32_t version = 0, objects = 0;
  int32_t columns = 0, rows = 0;
  // Negative counts are refused before the casts, which would turn them into huge values. Each
  // cell list takes at least its own 4-byte count, so columns * rows * 4 must fit; even for two
  // counts of 2147483647 that product stays below 2^64.
  bool ok = r.U32(version) && r.I32(columns) && r.I32(rows) && columns >= 0 && rows >= 0 &&
            Fits(r, static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows), 4);
  if (ok) {
    m_nColumns = columns;
    m_nRows = rows;
    m_vecCells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (std::vector<DWORD>& cell : m_vecCells) {
      int32_t count = 0;
      if (!r.I32(count) || count < 0 || !Fits(r, static_cast<uint32_t>(count), 4)) {
        ok = false;
        break;
      }
      cell.resize(static_cast<size_t>(count));
      // The result needs no check, because Fits has just confirmed that count * 4 bytes remain.
      if (count) r.Bytes(cell.data(), static_cast<size_t>(count) * 4);
    }
  }
  // The smallest object is its value, an empty name and five floats: 28 bytes.
  ok = ok && r.U32(objects) && Fits(r, objects, 28);
  if (ok) {
    m_vecObjs.reserve(objects);
    for (uint32_t i = 0; ok && i < objects; ++i) {
      CVLMCommon_ObjInfo obj;
      // The 28 bytes per object checked above are only a lower bound, so each read is still
      // tested: names and later-version floats make records longer.
      ok = r.U32(obj.m_dwValue) && r.WStr(obj.m_wstrName) && r.Bytes(&obj.m_vPos, 12) && r.F32(obj.m_fDir) &&
           r.F32(obj.m_fScale);
      // A version 10001 record adds 16 bytes here and no tilt; version 10002 adds 16 + 4 = 20.
      // Absent values keep their zero defaults.
      if (ok && version > 10000) ok = r.Bytes(obj.m_fExtra, sizeof(obj.m_fExtra));
      if (ok && version > 10001) ok = r.F32(obj.m_fTilt);
      if (ok) m_vecObjs.push_back(std::move(obj));
    }
    m_dwObjCount = static_cast<DWORD>(m_vecObjs.size());
  }
  if (!ok) {
    Damaged(L"CVLMCommon_MapObj::Load", pszPath, r.Offset());
    Release();
    return 0;
  }
  return 1;
}

void CVLMCommon_MapObj::Save(const wchar_t* pszPath, DWORD dwVersion) {
  const DWORD version = dwVersion ? dwVersion : msc_dwVersion;
  // A negative size is written as 0, since Load refuses negative counts.
  const int32_t columns = std::max(m_nColumns, 0), rows = std::max(m_nRows, 0);
  CWriter w;
  w.U32(version);
  w.I32(columns);
  w.I32(rows);
  const size_t lists = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  // The number of lists must equal columns * rows, or a reader would take later data for counts.
  // With a 2 x 3 grid and four lists held, the last two are written as zero counts.
  for (size_t i = 0; i < lists; ++i) {
    if (i >= m_vecCells.size()) {
      w.I32(0);
      continue;
    }
    const std::vector<DWORD>& cell = m_vecCells[i];
    w.I32(static_cast<int32_t>(cell.size()));
    if (!cell.empty()) w.Bytes(cell.data(), cell.size() * 4);
  }
  // Never more objects than are held, so that the count always matches the records.
  const size_t objects = std::min<size_t>(m_dwObjCount, m_vecObjs.size());
  w.U32(static_cast<uint32_t>(objects));
  for (size_t i = 0; i < objects; ++i) {
    const CVLMCommon_ObjInfo& obj = m_vecObjs[i];
    w.U32(obj.m_dwValue);
    w.WStr(obj.m_wstrName);
    w.Bytes(&obj.m_vPos, 12);
    w.F32(obj.m_fDir);
    w.F32(obj.m_fScale);
    if (version > 10000) w.Bytes(obj.m_fExtra, sizeof(obj.m_fExtra));
    if (version > 10001) w.F32(obj.m_fTilt);
  }
  w.Save(pszPath);
}

void CVLMCommon_MapObj::Release() {
  m_nColumns = 0;
  m_nRows = 0;
  m_vecCells.clear();
  m_dwObjCount = 0;
  m_vecObjs.clear();
}
