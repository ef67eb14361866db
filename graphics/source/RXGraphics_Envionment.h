#pragma once
// The values the parts of a model are drawn with: camera, world matrix, effect pass, colour
// factor, animation time and the per-pass parameter hook. The device wrapper holds the
// current one (CRXGraphics::m_Envionment); the render queue copies it into every item.
// The camera is pointed at, not owned; the hook is copied with the environment.
#include <windows.h>

#include <d3dx9math.h>

#include <boost/function.hpp>

class CRXGraphics_Camera;
class CRXGraphics_Fx;

class CRXGraphics_Envionment {
public:
  // Called before each effect pass with the effect and the item's two part indices.
  typedef boost::function<void(CRXGraphics_Fx*, DWORD, DWORD)> Callback;

  // No camera, identity world, pass 0, colour (1, 1, 1, 1), time 0, no hook.
  CRXGraphics_Envionment();
  virtual ~CRXGraphics_Envionment();
  CRXGraphics_Envionment(const CRXGraphics_Envionment&) = default;
  CRXGraphics_Envionment& operator=(const CRXGraphics_Envionment&) = default;

  CRXGraphics_Camera* m_pCamera;
  D3DXMATRIX m_World;
  DWORD m_Pass;  // 1 skips blended parts; with fog, additive and multiplying parts use + 3
  D3DXCOLOR m_Color;
  double m_Time;  // seconds
  Callback m_Callback;
};
