#pragma once
// The client's scene camera: a graphics camera orbiting a target (distance, yaw and pitch,
// the pitch following the zoom), a random shake, the eye pulled in front of the terrain,
// and the orthographic screen form the GUI's 3-D drawing uses. Copies take every member.
#include <windows.h>

#include <d3dx9math.h>

#include "RXGraphics_Camera.h"
#include "RXKernel_Random.h"

class CVLMClient_Map;

class CVLMClient_Core_Camera : public CRXGraphics_Camera {
public:
  static constexpr float msc_fPitch = 0.80285144f;    // 46 degrees
  static constexpr float msc_fTurn = 0.008726646f;    // half a degree per pixel

  CVLMClient_Core_Camera();
  virtual ~CVLMClient_Core_Camera();

  // Not rotating, distance 15 within 3 to 15, yaw 0, pitch and its limits 46 degrees,
  // tilt 15 degrees, no shake.
  void Reset();
  // The wheel: a notch (120) forward comes 0.24 nearer (three times faster with Ctrl on a
  // developer server); below a maximum distance of 49 the pitch follows the distance.
  void Zoom(WPARAM wParam, LPARAM lParam);
  void BeginRotate(LPARAM lParam);
  void EndRotate() { m_bRotate = 0; }
  // Relative mouse motion while rotating; hides the cursor.
  void Rotate(int dx, int dy);
  // Absolute cursor position while rotating (model previews).
  void OnMouseMove(LPARAM lParam);
  void Shake(double dTime, float fAmplitude);
  // The orbit around m_vTarget, the perspective, and with bAvoid the eye pulled in until
  // it and the near plane's bottom corners clear the world map's ground.
  void Update(double dt, int bAvoid, D3DXVECTOR3 vUp);
  // The shake alone, for frames in which something else placed the camera.
  void ShakeStep(double dt);
  // Orthographic over the render size divided by the scale: a point (x, -y, 0) is drawn at
  // pixel (x, y) of the scaled size.
  void SetOrtho(float fScale);
  // The GUI camera: orthographic over the render size divided by the scale, eye at z -10
  // over the middle of the screen's rectangle, so that (x, -y, 0) is the pixel (x, y).
  void SetScreenOrtho(float fScale);

  // The world map the terrain avoidance reads, and whether the chosen server is one of the
  // developer servers (faster zoom with Ctrl); set by the game object.
  static CVLMClient_Map* ms_pWorldMap;
  static int ms_bDeveloperServer;

  D3DXVECTOR3 m_vTarget;
  DWORD m_bRotate;
  int m_nLastX;
  int m_nLastY;
  float m_fDistance;
  float m_fMinDistance;
  float m_fMaxDistance;
  float m_fYaw;
  float m_fPitch;
  float m_fMinPitch;
  float m_fMaxPitch;
  float m_fTilt;  // degrees
  double m_dShakeTime;
  double m_dShakeElapsed;
  float m_fShake;
  CRXKernel_Random m_Random;

private:
  void RenderSize(DWORD& w, DWORD& h) const;
  D3DXVECTOR3 ShakeOffset();
  void TurnBy(int dx, int dy);
};
