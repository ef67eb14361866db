#pragma once
// A viewpoint with a right-handed look-at view matrix and a right-handed perspective or
// orthographic projection (D3DX row vectors; clip depth 0 at the near plane, 1 at the far
// plane). Maps world points to the device's current viewport and builds picking rays
// through its pixels. A new camera looks from (0, 0, 0) along -z with up +y and identity
// matrices; Set and a projection make it useful.
#include <d3dx9math.h>

#include "RXGraphics_Ray.h"

class CRXGraphics_Camera {
public:
  CRXGraphics_Camera();
  virtual ~CRXGraphics_Camera();
  CRXGraphics_Camera(const CRXGraphics_Camera&) = default;
  CRXGraphics_Camera& operator=(const CRXGraphics_Camera&) = default;

  void Set(D3DXVECTOR3* pEye, D3DXVECTOR3* pAt, D3DXVECTOR3* pUp);
  // Aspect = width / height.
  void Perspective(float fovY, DWORD width, DWORD height, float zNear, float zFar);
  void Ortho(DWORD width, DWORD height, float zNear, float zFar);
  // Screen x and y of the world point in the current viewport (always written); 1 when its
  // depth lies in [0, 1].
  int Project(D3DXVECTOR3* pWorld, float* pX, float* pY);
  // The ray from the near plane through the screen point, unit direction.
  void Ray(float x, float y, CRXGraphics_Ray* pRay);
  // The camera's right, up and backward axes in world space (columns of m_View).
  void XDir(D3DXVECTOR3* pOut);
  void YDir(D3DXVECTOR3* pOut);
  void ZDir(D3DXVECTOR3* pOut);
  // Rays from m_Eye along those axes.
  void XRay(CRXGraphics_Ray* pRay);
  void YRay(CRXGraphics_Ray* pRay);
  void ZRay(CRXGraphics_Ray* pRay);

  D3DXVECTOR3 m_Eye;
  D3DXVECTOR3 m_At;
  D3DXVECTOR3 m_Up;
  D3DXMATRIX m_View;
  D3DXMATRIX m_Proj;
};
