/*
 * Keeps a right-handed view and projection and converts between world points and screen positions.
 * Set fills the view, and Perspective or Ortho the projection; both stay identity until then, so
 * these calls belong before Project and Ray. Those two also take the device wrapper's viewport at
 * the moment of the call, so their results follow a viewport change. The axis methods read the
 * view matrix alone.
 */
#include "RXGraphics_Camera.h"

#include "RXGraphics.h"

namespace {

// The device wrapper's current viewport (empty without the wrapper).
D3DVIEWPORT9 CurrentViewport() {
  D3DVIEWPORT9 viewport{0, 0, 0, 0, 0.0f, 1.0f};
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    viewport = graphics->m_Viewport;
  }
  return viewport;
}

}  // namespace

// The vectors match the identity view: a right-handed camera at the origin looking along -z with
// +y up.
CRXGraphics_Camera::CRXGraphics_Camera() : m_Eye(0.0f, 0.0f, 0.0f), m_At(0.0f, 0.0f, -1.0f), m_Up(0.0f, 1.0f, 0.0f) {
  D3DXMatrixIdentity(&m_View);
  D3DXMatrixIdentity(&m_Proj);
}

CRXGraphics_Camera::~CRXGraphics_Camera() {}

void CRXGraphics_Camera::Set(D3DXVECTOR3* pEye, D3DXVECTOR3* pAt, D3DXVECTOR3* pUp) {
  m_Eye = *pEye;
  m_At = *pAt;
  m_Up = *pUp;
  D3DXMatrixLookAtRH(&m_View, &m_Eye, &m_At, &m_Up);
}

void CRXGraphics_Camera::Perspective(float fovY, DWORD width, DWORD height, float zNear, float zFar) {
  // Dividing as integers would cut the ratio: 1280 by 720 would give 1 instead of about 1.78.
  const float aspect = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
  D3DXMatrixPerspectiveFovRH(&m_Proj, fovY, aspect, zNear, zFar);
}

void CRXGraphics_Camera::Ortho(DWORD width, DWORD height, float zNear, float zFar) {
  D3DXMatrixOrthoRH(&m_Proj, static_cast<float>(width), static_cast<float>(height), zNear, zFar);
}

int CRXGraphics_Camera::Project(D3DXVECTOR3* pWorld, float* pX, float* pY) {
  const D3DVIEWPORT9 viewport = CurrentViewport();
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  D3DXVECTOR3 screen(0.0f, 0.0f, -1.0f);
  D3DXVec3Project(&screen, pWorld, &viewport, &m_Proj, &m_View, &world);
  *pX = screen.x;
  *pY = screen.y;
  // Only depth is tested, so a point off the side of the screen still gives 1. Under a perspective
  // projection and a 0 to 1 depth range, a point behind the eye gets a depth above 1 and gives 0.
  return screen.z >= 0.0f && screen.z <= 1.0f ? 1 : 0;
}

void CRXGraphics_Camera::Ray(float x, float y, CRXGraphics_Ray* pRay) {
  const D3DVIEWPORT9 viewport = CurrentViewport();
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  const D3DXVECTOR3 nearPoint(x, y, 0.0f);
  const D3DXVECTOR3 farPoint(x, y, 1.0f);
  D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  D3DXVECTOR3 end(0.0f, 0.0f, 0.0f);
  D3DXVec3Unproject(&origin, &nearPoint, &viewport, &m_Proj, &m_View, &world);
  D3DXVec3Unproject(&end, &farPoint, &viewport, &m_Proj, &m_View, &world);
  const D3DXVECTOR3 delta = end - origin;
  // The ray starts on the near plane, not at m_Eye. Its direction has unit length, so hit
  // distances along it are in world units.
  pRay->m_vOrigin = origin;
  D3DXVec3Normalize(&pRay->m_vDirection, &delta);
}

// The camera's axes in world space are the columns of the view's rotation part, since the inverse
// of a rotation is its transpose.
void CRXGraphics_Camera::XDir(D3DXVECTOR3* pOut) { *pOut = D3DXVECTOR3(m_View._11, m_View._21, m_View._31); }

void CRXGraphics_Camera::YDir(D3DXVECTOR3* pOut) { *pOut = D3DXVECTOR3(m_View._12, m_View._22, m_View._32); }

// In a right-handed view this axis points from the target back to the eye: the default camera
// looks along -z and gives (0, 0, 1).
void CRXGraphics_Camera::ZDir(D3DXVECTOR3* pOut) { *pOut = D3DXVECTOR3(m_View._13, m_View._23, m_View._33); }

void CRXGraphics_Camera::XRay(CRXGraphics_Ray* pRay) {
  pRay->m_vOrigin = m_Eye;
  XDir(&pRay->m_vDirection);
}

void CRXGraphics_Camera::YRay(CRXGraphics_Ray* pRay) {
  pRay->m_vOrigin = m_Eye;
  YDir(&pRay->m_vDirection);
}

void CRXGraphics_Camera::ZRay(CRXGraphics_Ray* pRay) {
  pRay->m_vOrigin = m_Eye;
  ZDir(&pRay->m_vDirection);
}
