#pragma once
// Private helpers of the navigation-mesh builder: the union passes over a polygon list,
// hash keys of undirected segments, and whole-file reads with the C runtime.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <vector>

#include "VLMCommon_Line2D.h"
#include "VLMCommon_NPolygon.h"

namespace VLMCommon_NavBuild {

// Merges overlapping polygons of the list until a pass makes no merge: for each pair
// (f, s), s after f, whose Union is true with results, the results go to the end of the
// list (with CalcData when bCalcData) and both are removed; the walk goes on with the
// successor of f and with s one past its successor, never past the end of the list.
// Returns false (with an error logged) when the merges do not come to an end.
bool UnionPasses(std::list<CVLMCommon_NPolygon>& polygons, bool bCalcData, const wchar_t* pszCaller);

// An undirected segment as a hash key: the two end points in a fixed order, -0 as +0, so
// that keys are equal exactly when the segments are Equal.
struct SegmentKey {
  float ax, ay, bx, by;
  SegmentKey(const D3DXVECTOR2& a, const D3DXVECTOR2& b) {
    const D3DXVECTOR2 p(a.x + 0.0f, a.y + 0.0f), q(b.x + 0.0f, b.y + 0.0f);
    const bool swap = q.x < p.x || (q.x == p.x && q.y < p.y);
    const D3DXVECTOR2& lo = swap ? q : p;
    const D3DXVECTOR2& hi = swap ? p : q;
    ax = lo.x;
    ay = lo.y;
    bx = hi.x;
    by = hi.y;
  }
  explicit SegmentKey(const CVLMCommon_Line2D& l) : SegmentKey(l.PA, l.PB) {}
  bool operator==(const SegmentKey& o) const { return ax == o.ax && ay == o.ay && bx == o.bx && by == o.by; }
};

struct SegmentKeyHash {
  size_t operator()(const SegmentKey& k) const {
    uint32_t w[4];
    std::memcpy(w, &k, sizeof w);
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : w) h = (h ^ v) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// The whole file through the C runtime; false when it cannot be opened or read.
bool ReadWholeFile(const wchar_t* pszPath, std::vector<uint8_t>& bytes);

}  // namespace VLMCommon_NavBuild
