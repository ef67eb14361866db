#pragma once
// A ray: an origin and a direction (unit length when the camera builds it). Header only, so
// that the ground picking of the shared game library can take one without linking tzg.
#include <d3dx9math.h>

class CRXGraphics_Ray {
public:
  CRXGraphics_Ray() = default;
  CRXGraphics_Ray(const D3DXVECTOR3& vOrigin, const D3DXVECTOR3& vDirection)
      : m_vOrigin(vOrigin), m_vDirection(vDirection) {}

  // Turns the ray around: direction := -direction.
  void Inverse() { m_vDirection = -m_vDirection; }

  D3DXVECTOR3 m_vOrigin;
  D3DXVECTOR3 m_vDirection;
};
