#include "VLMClient_Core_Camera.h"

#include <cmath>
#include <cstdlib>

#include "RXGraphics.h"

CVLMClient_Core_Camera::CVLMClient_Core_Camera()
    : m_vTarget(0.0f, 1.0f, 0.0f),
      m_fYaw(0.0f),
      m_fPitch(0.80285144f),
      m_fDistance(15.0f),
      m_fMinDistance(3.0f),
      m_fMaxDistance(15.0f),
      m_bRotate(0),
      m_dClock(0.0),
      m_dShakeEnd(0.0),
      m_fShake(0.0f) {}

CVLMClient_Core_Camera::~CVLMClient_Core_Camera() {}

void CVLMClient_Core_Camera::SetScreenOrtho(float fScale) {
  DWORD width = 1024, height = 768;
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    if (graphics->m_Present.BackBufferWidth != 0) width = graphics->m_Present.BackBufferWidth;
    if (graphics->m_Present.BackBufferHeight != 0) height = graphics->m_Present.BackBufferHeight;
  }
  if (fScale <= 0.0f) fScale = 1.0f;
  D3DXVECTOR3 eye(0.0f, 0.0f, -10.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  Set(&eye, &at, &up);
  Ortho(static_cast<DWORD>(width / fScale), static_cast<DWORD>(height / fScale), 0.1f, 100.0f);
}

void CVLMClient_Core_Camera::Update(double dt, int bFollow, D3DXVECTOR3 vUp) {
  (void)dt;
  (void)bFollow;
  const float horizontal = m_fDistance * std::cos(m_fPitch);
  D3DXVECTOR3 eye(m_vTarget.x + horizontal * std::sin(m_fYaw), m_vTarget.y + m_fDistance * std::sin(m_fPitch),
                  m_vTarget.z - horizontal * std::cos(m_fYaw));
  Set(&eye, &m_vTarget, &vUp);
}

void CVLMClient_Core_Camera::UpdateShake(double dt) {
  m_dClock += dt;
  if (m_fShake == 0.0f) return;
  if (m_dClock >= m_dShakeEnd) {
    m_fShake = 0.0f;
    return;
  }
  const float dx = m_fShake * (static_cast<float>(std::rand() % 200) / 100.0f - 1.0f);
  const float dy = m_fShake * (static_cast<float>(std::rand() % 200) / 100.0f - 1.0f);
  D3DXVECTOR3 eye = m_Eye, at = m_At, up = m_Up;
  eye.x += dx;
  eye.y += dy;
  at.x += dx;
  at.y += dy;
  Set(&eye, &at, &up);
}

void CVLMClient_Core_Camera::Shake(float fStrength, double dTime) {
  m_fShake = fStrength;
  m_dShakeEnd = m_dClock + dTime;
}

void CVLMClient_Core_Camera::Reset() {
  m_bRotate = 0;
  m_fMinDistance = 3.0f;
  m_fMaxDistance = 15.0f;
  m_fDistance = 15.0f;
  m_fYaw = 0.0f;
  m_fPitch = 0.80285144f;
  Update(0.0, 0, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}
