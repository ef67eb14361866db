#pragma once
// An axis-aligned box: the minimum corner, then the maximum corner (24 bytes in files).
#include <d3dx9math.h>

class CRXGraphics_AABB {
public:
  D3DXVECTOR3 m_vMin;
  D3DXVECTOR3 m_vMax;
};

static_assert(sizeof(CRXGraphics_AABB) == 24, "an AABB is two vectors in files");
