#pragma once
// A triangle of the navigation-mesh builder, with its three sides and its centre computed
// on first need and cached until a vertex changes. Side k runs from vertex k to vertex
// (k + 1) mod 3.
#include <d3dx9math.h>

#include "VLMCommon_Line2D.h"

class CVLMCommon_Triangle {
public:
  CVLMCommon_Triangle() : vertices{D3DXVECTOR2(0, 0), D3DXVECTOR2(0, 0), D3DXVECTOR2(0, 0)}, centre(0, 0) {}

  void SetTriangle(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c);
  // Vertex k (0 ... 2; other indexes are ignored).
  void SetVertex(int k, const D3DXVECTOR2* p);
  // False for k outside 0 ... 2.
  bool GetVertex(int k, D3DXVECTOR2* pOut) const;
  // The index of the first vertex exactly equal to p, or -1.
  int GetVector(const D3DXVECTOR2* p) const;
  // Centre and sides from the vertices.
  void CalculateData();
  // Side k (0 ... 2), calculating the data first when needed.
  void GetSide(int k, CVLMCommon_Line2D* pOut);
  void GetCenter(D3DXVECTOR2* pOut);
  // Inside when no side has p on its negative side (tolerance 0.000001): points on a side
  // count as inside. Expects the builder's clockwise order.
  bool IsPointIn(const D3DXVECTOR2* p);
  // M(a, b, c) = (a - c) x (b - c), rounded to float.
  static float Multiply(const D3DXVECTOR2* a, const D3DXVECTOR2* b, const D3DXVECTOR2* c);
  // The turn at the lowest vertex (smallest y, then smallest x): true for the builder's
  // clockwise order.
  bool IsCWSort() const;

  D3DXVECTOR2 vertices[3];
  CVLMCommon_Line2D sides[3];
  D3DXVECTOR2 centre;
  bool DataCalculated = false;
};
