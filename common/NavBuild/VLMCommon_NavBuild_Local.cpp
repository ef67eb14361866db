// Private helpers of the navigation-mesh builder.
#include "VLMCommon_NavBuild_Local.h"

#include <windows.h>

#include <cstdio>

#include "VLMCommon.h"

namespace VLMCommon_NavBuild {

bool UnionPasses(std::list<CVLMCommon_NPolygon>& polygons, bool bCalcData, const wchar_t* pszCaller) {
  // Every merge takes two polygons whose outlines cross; sound input runs out of such pairs
  // long before this many merges.
  size_t points = 0;
  for (const CVLMCommon_NPolygon& p : polygons) points += p.m_vecPoints.size();
  // Scales with the input: two squares have 8 points, which allows 4 * (8 + 2) + 16 = 56 merges.
  const size_t mergesMax = 4 * (points + polygons.size()) + 16;
  size_t merges = 0;
  std::vector<CVLMCommon_NPolygon> results;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto f = polygons.begin(); f != polygons.end();) {
      auto s = std::next(f);
      while (s != polygons.end()) {
        results.clear();
        // A union that reports success without an outline counts as no merge; removing the pair
        // then would lose both polygons.
        if (!f->Union(&*s, &results) || results.empty()) {
          ++s;
          continue;
        }
        if (++merges > mergesMax) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"%s: the polygons still overlap after %u merges; the union stops\n",
                          pszCaller, static_cast<unsigned>(mergesMax));
          // The list keeps the merges made so far, and the pair at hand stays in it.
          return false;
        }
        // The results are appended before the pair is erased, which leaves f and s valid because
        // list iterators survive insertions. With A, B, C where A and B give R, the list becomes
        // C, R and the walk goes on with f at C and s at R.
        for (CVLMCommon_NPolygon& r : results) {
          if (bCalcData) r.CalcData();
          polygons.push_back(r);
        }
        s = polygons.erase(s);
        f = polygons.erase(f);
        merged = true;
        if (s != polygons.end()) ++s;
      }
      if (f != polygons.end()) ++f;
    }
  }
  return true;
}

bool ReadWholeFile(const wchar_t* pszPath, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!pszPath) return false;
  FILE* f = _wfopen(pszPath, L"rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
  // needs the stream still open. An empty file is a success with no bytes.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace VLMCommon_NavBuild
