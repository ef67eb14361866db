#pragma once
// The ground height of a map's height map at a point, in line: game logic asks it through
// the map, and every actor of the client asks it every frame.
#include <cstdint>
#include <cstring>
#include <xmmintrin.h>
#include <vector>

#include "VLMCommon_MapInfo.h"

namespace VLMCommon_MapHeight {

// A quotient truncated toward zero into 32 bits, saturating outside the range (NaN gives
// the lowest value, so that it clamps to the first cell).
inline int32_t Trunc32(float v) {
  if (v >= 2147483648.0f) return INT32_MAX;
  if (!(v > -2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// A positive normal power of two whose reciprocal is a normal number too.
inline bool IsPowerOfTwo(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const uint32_t exponent = bits >> 23;  // the sign bit makes negatives fail the range below
  return (bits & 0x7FFFFFu) == 0 && exponent >= 2 && exponent <= 252;
}

// Whether a map description fits its heights: cells of a positive size, at least one column
// and row, one vertex more than cells across, and every vertex's height.
inline bool Fits(const CVLMCommon_MapInfo& info, const std::vector<float>& heights) {
  const int32_t C = info.m_nGridCol, R = info.m_nGridRow, V = info.m_nVertexCol;
  return info.m_fGridSize > 0 && C > 0 && R > 0 && V == C + 1 &&
         heights.size() == static_cast<uint64_t>(V) * static_cast<uint64_t>(R + 1);
}

// The bilinear height in cell (i, j), (du, dv) from its first vertex; inv is 1 / g, used
// in place of dividing by g when g is a power of two.
inline float Blend(const float* h, int32_t V, int32_t i, int32_t j, float du, float dv, float g, float inv, bool pow2) {
  const size_t row0 = static_cast<size_t>(j) * V, row1 = static_cast<size_t>(j + 1) * V;
  const float h00 = h[row0 + i], h10 = h[row0 + i + 1];
  const float h01 = h[row1 + i], h11 = h[row1 + i + 1];
  const float u = pow2 ? du * inv : du / g, v = pow2 ? dv * inv : dv / g;
  return h00 * (1 - v) * (1 - u) + h10 * (1 - v) * u + h01 * v * (1 - u) + h11 * v * u;
}

// The height at (x, z), bilinear between the four vertices of its cell; points off the
// grid take the nearest edge cell's border. 0 without a height map of the description's size.
inline float SceneY(const CVLMCommon_MapInfo& info, const std::vector<float>& heights, float x, float z) {
  if (!Fits(info, heights)) return 0.0f;
  const float g = info.m_fGridSize;
  const int32_t C = info.m_nGridCol, R = info.m_nGridRow, V = info.m_nVertexCol;
  // Dividing by a power of two is multiplying by its exact reciprocal (the same rounding of
  // the same value), which spares the four divisions of every lookup on such grids.
  const bool pow2 = IsPowerOfTwo(g);
  const float inv = 1.0f / g;
  int32_t i = Trunc32(pow2 ? x * inv : x / g), j = Trunc32(pow2 ? z * inv : z / g);
  if (i < 0) i = 0, x = 0;
  if (j < 0) j = 0, z = 0;
  if (i > C - 1) i = C - 1, x = i * g;
  if (j > R - 1) j = R - 1, z = j * g;
  return Blend(heights.data(), V, i, j, x - i * g, z - j * g, g, inv, pow2);
}

// SceneY for a point whose cell lies on the grid (nothing clamped), the case of nearly every
// lookup: true with the height in *pY; false, *pY untouched, for any other point (off the
// grid, not finite) or a description that does not fit its heights. The cell's indices are
// truncated by the processor's conversion, which gives 0x80000000 for every value out of
// range (NaN too), so one unsigned test per axis stands for the saturation and the clamps.
inline __attribute__((always_inline)) bool SceneYOnGrid(const CVLMCommon_MapInfo& info, const std::vector<float>& heights, float x, float z, float* pY) {
  if (!Fits(info, heights)) return false;
  const float g = info.m_fGridSize;
  const bool pow2 = IsPowerOfTwo(g);
  const float inv = 1.0f / g;
  const int32_t i = _mm_cvttss_si32(_mm_set_ss(pow2 ? x * inv : x / g));
  const int32_t j = _mm_cvttss_si32(_mm_set_ss(pow2 ? z * inv : z / g));
  if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(info.m_nGridCol) ||
      static_cast<uint32_t>(j) >= static_cast<uint32_t>(info.m_nGridRow))
    return false;
  *pY = Blend(heights.data(), info.m_nVertexCol, i, j, x - i * g, z - j * g, g, inv, pow2);
  return true;
}

}  // namespace VLMCommon_MapHeight
