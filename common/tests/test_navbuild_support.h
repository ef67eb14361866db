#pragma once
// The points, polygons and lines the navigation-build tests are made of.
#include <vector>

#include "VLMCommon_Line2D.h"
#include "VLMCommon_NPolygon.h"

namespace vlnb {

using Vec2 = D3DXVECTOR2;

inline CVLMCommon_NPolygon Poly(const std::vector<Vec2>& points) {
  CVLMCommon_NPolygon p;
  for (const Vec2& v : points) p.Push(&v);
  p.EndPush();
  return p;
}

inline CVLMCommon_Line2D Line(Vec2 a, Vec2 b) { return CVLMCommon_Line2D(&a, &b); }

}  // namespace vlnb
