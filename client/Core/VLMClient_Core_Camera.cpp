/*
 * Places an orbiting view around a target point and also builds two screen-space orthographic
 * views. Mouse input changes only distance, yaw and pitch; Update later turns these into eye, view
 * and projection, so input shows up at the next Update. Shaking is a countdown shared by Update
 * and ShakeStep: both advance the same elapsed time, so calling both in one frame uses it up
 * faster.
 */
#include "VLMClient_Core_Camera.h"

#include <algorithm>
#include <cmath>

#include "RXGraphics.h"
#include "VLMClient_Map.h"

// While this is null, Update skips the ground and map edge test.
CVLMClient_Map* CVLMClient_Core_Camera::ms_pWorldMap = nullptr;
int CVLMClient_Core_Camera::ms_bDeveloperServer = 0;

CVLMClient_Core_Camera::CVLMClient_Core_Camera()
    : m_vTarget(0.0f, 1.0f, 0.0f), m_bRotate(0), m_nLastX(0), m_nLastY(0), m_fDistance(15.0f), m_fMinDistance(3.0f),
      m_fMaxDistance(15.0f), m_fYaw(0.0f), m_fPitch(msc_fPitch), m_fMinPitch(msc_fPitch), m_fMaxPitch(msc_fPitch),
      m_fTilt(15.0f), m_dShakeTime(0.0), m_dShakeElapsed(0.0), m_fShake(0.0f) {
  Reset();
}

CVLMClient_Core_Camera::~CVLMClient_Core_Camera() {}

// Equal pitch limits make TurnBy's clamp hold the pitch, so dragging then changes only the yaw.
// The target point is kept.
void CVLMClient_Core_Camera::Reset() {
  m_bRotate = 0;
  m_fMinDistance = 3.0f;
  m_fMaxDistance = 15.0f;
  m_fDistance = 15.0f;
  m_fYaw = 0.0f;
  m_fPitch = m_fMinPitch = m_fMaxPitch = msc_fPitch;
  m_fTilt = 15.0f;
  Shake(0.0, 0.0f);
}

void CVLMClient_Core_Camera::Zoom(WPARAM wParam, LPARAM) {
  // The wheel delta is signed: one notch forward, 120, gives a step of -0.24 and moves the eye
  // closer.
  const short delta = static_cast<short>(HIWORD(wParam));
  float step = -static_cast<float>(delta) / 500.0f;
  if (ms_bDeveloperServer != 0 && (GetKeyState(VK_CONTROL) & 0x8000) != 0) step *= 3.0f;
  m_fDistance = std::max(m_fMinDistance, std::min(m_fMaxDistance, m_fDistance + step));
  if (m_fMaxDistance < 49.0f) {
    const float span = m_fMaxDistance - m_fMinDistance;
    // With limits 3 and 15, distance 9 gives t = 0.5 and a pitch 7.5 degrees below msc_fPitch at a
    // tilt of 15. An empty span counts as fully zoomed out, which avoids dividing by zero.
    const float t = span > 0.0f ? (m_fDistance - m_fMinDistance) / span : 1.0f;
    m_fPitch = msc_fPitch - m_fTilt * 0.017453292f * (1.0f - t);
    m_fMinPitch = m_fMaxPitch = m_fPitch;
  }
}

void CVLMClient_Core_Camera::BeginRotate(LPARAM lParam) {
  m_bRotate = 1;
  // The casts keep the sign, since client coordinates go negative left of or above the window.
  m_nLastX = static_cast<short>(LOWORD(lParam));
  m_nLastY = static_cast<short>(HIWORD(lParam));
}

void CVLMClient_Core_Camera::TurnBy(int dx, int dy) {
  m_fYaw -= static_cast<float>(dx) * msc_fTurn;
  m_fPitch = std::max(m_fMinPitch, std::min(m_fMaxPitch, m_fPitch + static_cast<float>(dy) * msc_fTurn));
}

void CVLMClient_Core_Camera::Rotate(int dx, int dy) {
  if (m_bRotate == 0) return;
  TurnBy(dx, dy);
  // Moving the stored position along keeps a later OnMouseMove from counting the same motion
  // twice.
  m_nLastX += dx;
  m_nLastY += dy;
  SetCursor(nullptr);
}

void CVLMClient_Core_Camera::OnMouseMove(LPARAM lParam) {
  if (m_bRotate == 0) return;
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  TurnBy(x - m_nLastX, y - m_nLastY);
  m_nLastX = x;
  m_nLastY = y;
}

// Restarts the countdown; a time of 0 stops the shaking. The sign of the amplitude is dropped
// because ShakeOffset draws from -a to a on each axis.
void CVLMClient_Core_Camera::Shake(double dTime, float fAmplitude) {
  m_dShakeTime = dTime;
  m_dShakeElapsed = 0.0;
  m_fShake = std::fabs(fAmplitude);
}

D3DXVECTOR3 CVLMClient_Core_Camera::ShakeOffset() {
  const double a = m_fShake;
  if (!(a > 0.0)) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  return D3DXVECTOR3(static_cast<float>(m_Random.Die(-a, a)), static_cast<float>(m_Random.Die(-a, a)),
                     static_cast<float>(m_Random.Die(-a, a)));
}

// Falls back to 1024 x 768, separately for each dimension, when there is no graphics object or its
// back buffer size is 0.
void CVLMClient_Core_Camera::RenderSize(DWORD& w, DWORD& h) const {
  w = 1024;
  h = 768;
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    if (graphics->m_Present.BackBufferWidth != 0) w = graphics->m_Present.BackBufferWidth;
    if (graphics->m_Present.BackBufferHeight != 0) h = graphics->m_Present.BackBufferHeight;
  }
}

void CVLMClient_Core_Camera::Update(double dt, int bAvoid, D3DXVECTOR3 vUp) {
  m_dShakeElapsed += dt;
  D3DXMATRIX rx, ry;
  // The negated angle makes a positive pitch raise the eye: distance 10, pitch 30 degrees and yaw
  // 0 give the offset (0, 5, 8.66).
  D3DXMatrixRotationX(&rx, -m_fPitch);
  D3DXMatrixRotationY(&ry, m_fYaw);
  D3DXVECTOR3 o(0.0f, 0.0f, m_fDistance), o1, offset;
  D3DXVec3TransformCoord(&o1, &o, &rx);
  D3DXVec3TransformCoord(&offset, &o1, &ry);
  D3DXVECTOR3 target = m_vTarget;
  if (m_dShakeTime != 0.0 && m_dShakeTime > m_dShakeElapsed) {
    // The eye is derived from the shaken target, so both shift together and the viewing angle
    // stays the same.
    target += ShakeOffset();
  } else if (m_dShakeTime != 0.0) {
    m_dShakeTime = 0.0;
    m_dShakeElapsed = 0.0;
  }
  D3DXVECTOR3 r;
  D3DXVec3Normalize(&r, &offset);
  D3DXVECTOR3 eye = target + offset;
  Set(&eye, &target, &vUp);
  DWORD w, h;
  RenderSize(w, h);
  Perspective(0.7853982f, w, h, 0.1f, 399.99f);
  if (bAvoid == 0 || ms_pWorldMap == nullptr) return;
  // The near plane's points under the screen's bottom-left and top-right corners: (0, H)
  // and (W, 0). Points given as (0, W) and (H, 0) lie below the screen on a window wider
  // than high.
  D3DVIEWPORT9 vp{0, 0, w, h, 0.0f, 1.0f};
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  auto clear = [this](const D3DXVECTOR3& p) { return p.y >= ms_pWorldMap->GetGroundHeight(p.x, p.z) + 0.15f; };
  // Pulls the eye towards the target in steps of 0.1 until it and both near plane corners clear
  // the ground by 0.15 and the eye is inside the map. It gives up before reaching the target,
  // keeping the last view tried. m_fDistance is unchanged, so the full distance returns once the
  // way is clear.
  for (float s = 0.0f;;) {
    const D3DXVECTOR3 s0(0.0f, static_cast<float>(h), 0.0f), s1(static_cast<float>(w), 0.0f, 0.0f);
    D3DXVECTOR3 p0, p1;
    D3DXVec3Unproject(&p0, &s0, &vp, &m_Proj, &m_View, &world);
    D3DXVec3Unproject(&p1, &s1, &vp, &m_Proj, &m_View, &world);
    if (clear(m_Eye) && clear(p0) && clear(p1) && ms_pWorldMap->IsInMap(m_Eye.x, m_Eye.z)) break;
    s += 0.1f;
    if (s >= m_fDistance) break;
    eye = target + r * (m_fDistance - s);
    // A pulled-in view uses the world's up, not vUp.
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    Set(&eye, &target, &up);
  }
}

// Shifts the view as it currently stands instead of rebuilding it from the target, so offsets add
// up unless the view is set again between calls.
void CVLMClient_Core_Camera::ShakeStep(double dt) {
  m_dShakeElapsed += dt;
  if (m_dShakeTime != 0.0 && m_dShakeTime > m_dShakeElapsed) {
    const D3DXVECTOR3 d = ShakeOffset();
    D3DXVECTOR3 eye = m_Eye + d, at = m_At + d, up = m_Up;
    Set(&eye, &at, &up);
  } else {
    m_dShakeTime = 0.0;
    m_dShakeElapsed = 0.0;
  }
}

void CVLMClient_Core_Camera::SetOrtho(float fScale) {
  DWORD w, h;
  RenderSize(w, h);
  // A scale of 2 turns 1024 x 768 into 512 x 384 units, so things appear twice as large; zero or
  // negative scales leave the size alone.
  if (fScale > 0.0f && fScale != 1.0f) {
    w = static_cast<DWORD>(static_cast<float>(w) / fScale);
    h = static_cast<DWORD>(static_cast<float>(h) / fScale);
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  D3DXVECTOR3 at(fw / 2, -fh / 2, -10.0f), eye(fw / 2, -fh / 2, 2.0f), up(0.0f, 1.0f, 0.0f);
  Set(&eye, &at, &up);
  Ortho(w, h, 0.0f, 12.0f);
}

void CVLMClient_Core_Camera::SetScreenOrtho(float fScale) {
  DWORD w, h;
  RenderSize(w, h);
  if (fScale <= 0.0f) fScale = 1.0f;
  const DWORD sw = static_cast<DWORD>(w / fScale), sh = static_cast<DWORD>(h / fScale);
  // The eye at z -10 over the middle of the screen's rectangle (x to the right, y up to 0 at
  // the top edge): a model at (x, -y, 0) lands on the pixel (x, y) of the scaled screen, where
  // the GUI effects place theirs over their controls.
  const float cx = static_cast<float>(sw) / 2, cy = -static_cast<float>(sh) / 2;
  D3DXVECTOR3 eye(cx, cy, -10.0f), at(cx, cy, 0.0f), up(0.0f, 1.0f, 0.0f);
  Set(&eye, &at, &up);
  // Must precede the sign change below, which edits the projection this call sets up.
  Ortho(sw, sh, 0.1f, 100.0f);
  // Seen from z -10 the right-handed view mirrors x; the projection turns it back.
  m_Proj._11 = -m_Proj._11;
}
