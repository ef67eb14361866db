#pragma once
// Outlines for the navigation-mesh builder's tests, benchmarks and fuzz seeds: a square map
// whose walkable border zigzags slightly along the map's edge, with convex obstacles on a
// jittered grid inside it. Points are (x, z) pairs; every outline is in the builder's
// clockwise order (interior on the positive side of each edge). Header only, so that
// programs that do not link the test-support library can use it too.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tzt {

struct NavOutlines {
  float size = 0;                                    // the map is size x size
  std::vector<std::pair<float, float>> border;       // the walkable border
  std::vector<std::vector<std::pair<float, float>>> obstacles;

  size_t Points() const {
    size_t n = border.size();
    for (const auto& o : obstacles) n += o.size();
    return n;
  }
};

// A map of size x size units: a border of about borderPoints points 4 units inside the
// map's edge, and grid x grid obstacle cells, each with a convex obstacle of 4 to 7 points
// around its jittered centre. The same seed gives the same outlines.
inline NavOutlines MakeNavOutlines(float size, int borderPoints, int grid, uint32_t seed) {
  uint32_t state = seed * 2654435761u + 12345u;
  auto random = [&state]() {  // uniform in [0, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  NavOutlines out;
  out.size = size;
  const float lo = 4, hi = size - 4, span = hi - lo;
  const int perSide = borderPoints / 4 > 1 ? borderPoints / 4 : 1;
  // Along each side in the builder's order (x right, then z up, ...), the in-between points
  // pushed inward by up to 1.5 units.
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < perSide; ++k) {
      const float t = span * k / perSide, in = k == 0 ? 0.0f : 0.25f + 1.25f * random();
      float x = 0, z = 0;
      switch (side) {
        case 0: x = lo + t, z = lo + in; break;
        case 1: x = hi - in, z = lo + t; break;
        case 2: x = hi - t, z = hi - in; break;
        default: x = lo + in, z = hi - t; break;
      }
      out.border.emplace_back(x, z);
    }
  }
  const float cell = (span - 16) / grid;
  for (int r = 0; r < grid; ++r) {
    for (int c = 0; c < grid; ++c) {
      const float cx = lo + 8 + cell * (c + 0.3f + 0.4f * random());
      const float cz = lo + 8 + cell * (r + 0.3f + 0.4f * random());
      const float radius = cell * (0.12f + 0.12f * random());
      const int n = 4 + static_cast<int>(random() * 4);
      const float turn = 6.2831853f * random();
      std::vector<std::pair<float, float>> poly;
      for (int k = 0; k < n; ++k) {
        // Increasing angles give counter-clockwise points with z up, which is the builder's
        // order (M(a, b, c) > 0).
        const float a = turn + 6.2831853f * (k + 0.35f * random()) / n;
        poly.emplace_back(cx + radius * std::cos(a), cz + radius * std::sin(a));
      }
      out.obstacles.push_back(poly);
    }
  }
  return out;
}

}  // namespace tzt
