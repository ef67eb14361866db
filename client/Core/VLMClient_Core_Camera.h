#pragma once
// The client's camera: a graphics camera with the world's orbit around a target (yaw,
// pitch and distance within their ranges), a shake, and the orthographic screen form the
// GUI's 3-D effects use.
#include <d3dx9math.h>

#include "RXGraphics_Camera.h"

class CVLMClient_Core_Camera : public CRXGraphics_Camera {
public:
  CVLMClient_Core_Camera();
  virtual ~CVLMClient_Core_Camera();

  // Orthographic over the render size divided by the scale, eye at z -10.
  void SetScreenOrtho(float fScale);
  // The orbit camera around m_vTarget (follow set: the target is the hero); sets the view.
  void Update(double dt, int bFollow, D3DXVECTOR3 vUp);
  // Adds dt to the camera's clock; while a shake lasts, offsets eye and look-at.
  void UpdateShake(double dt);
  // Starts a shake of the given strength for the given seconds.
  void Shake(float fStrength, double dTime);
  // The default view: no rotation, distance 15 within 3 to 15, yaw 0, pitch 0.80285144.
  void Reset();

  D3DXVECTOR3 m_vTarget;
  float m_fYaw;
  float m_fPitch;
  float m_fDistance;
  float m_fMinDistance;
  float m_fMaxDistance;
  int m_bRotate;
  double m_dClock;
  double m_dShakeEnd;
  float m_fShake;
  // The pitch limits (radians).
  float m_fPitchMin = 0.0f;
  float m_fPitchMax = 1.5533431f;
};
