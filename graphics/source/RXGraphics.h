#pragma once
// The device wrapper: the one owner of the Direct3D 9 device. It creates the device for the
// game window, keeps the presentation parameters and the viewport, switches the fixed blend
// modes, fog, alpha test and stencil use, redirects drawing into textures, clears, begins
// and ends the scene, presents, and resets the device after it was lost.
//
// Blend modes (SetMode): 0 opaque, 1 alpha-tested blend that writes depth (alpha reference
// 176), 2 alpha blend, 3 additive, 4 multiply. SetMode, AlphaTest and Fog skip calls that
// match what they set last; Reset forgets those caches, because the device resets its
// states, so the first call after a reset always reaches the device.
//
// Device loss, driven by the client once TestCooperativeLevel reports D3DERR_DEVICENOTRESET:
// every owner of default-pool resources releases them (CRXGraphics_Mgr::DeviceLost,
// render-target textures' Release, CRXGraphics_SpriteMgr::DeviceLost, ...), then Reset,
// then the owners create them again (CRXGraphics_Mgr::DeviceRest,
// CRXGraphics_SpriteMgr::DeviceRest, ...). Managed-pool textures survive untouched.
//
// Game thread only; the device is created without multithreading.
#include <windows.h>

#include <d3d9.h>

#include "RXGraphics_Envionment.h"
#include "RXKernel_Singleton.h"

class CRXGraphics_Texture;

class CRXGraphics : public Singleton<CRXGraphics> {
public:
  enum MODE : int {
    MODE_OPAQUE = 0,
    MODE_ALPHATEST = 1,
    MODE_ALPHABLEND = 2,
    MODE_ADD = 3,
    MODE_MUL = 4,
  };
  // What the caches hold after a reset: not known, so the next call sets the device.
  static constexpr int msc_nUnknown = -1;

  CRXGraphics();
  // Quit.
  virtual ~CRXGraphics();
  CRXGraphics(const CRXGraphics&) = delete;
  CRXGraphics& operator=(const CRXGraphics&) = delete;

  // The game device for the window at its client size: 1, or 0 on any failure.
  // noPerfHUD 0 looks for an adapter named "PerfHUD" (reference device on it).
  int Init(int noPerfHUD, HWND hWnd, int backBufferCount, int lockableBackBuffer);
  // A minimal null-reference device with a 1x1 back buffer: 1, or 0.
  int Init(HWND hWnd);
  // Releases the device, then the Direct3D object; harmless when either is null.
  void Quit();
  // Resets the device with m_Present, then restores the fixed states and blend mode 0
  // (whatever the result); 1 when the device reset succeeded.
  int Reset();

  void SetMode(MODE mode, int withAlphaTest);
  void AlphaTest(int on, BYTE ref);
  // Linear table fog from start to end in colour, or off.
  void Fog(int on, float start, float end, DWORD colour);
  void WriteStencil(DWORD ref);
  void DrawInStencil(DWORD ref);
  void CloseStencil();
  // Level 0 of the texture (created as a render target), or the back buffer for null; the
  // viewport becomes the whole target.
  void SetRenderTarget(CRXGraphics_Texture* pTexture);
  // All four 0: the whole current render target.
  void SetViewport(DWORD x, DWORD y, DWORD width, DWORD height);
  void Fill(int depth, int stencil, int target, DWORD colour);
  void Begin();
  void End();
  // Presents rect of the back buffer into rect of the window (null: whole; null window:
  // m_hWnd).
  void Swap(HWND hWnd, RECT* pRect);

  IDirect3D9* m_pD3D;
  D3DCAPS9 m_Caps;
  HWND m_hWnd;
  IDirect3DDevice9* m_pDevice;
  D3DPRESENT_PARAMETERS m_Present;
  D3DVIEWPORT9 m_Viewport;
  MODE m_Mode;
  int m_AlphaTest;
  BYTE m_AlphaRef;
  int m_Fog;
  CRXGraphics_Envionment m_Envionment;
  // Set by the actors' second render pass (the shadow casters), cleared by their normal
  // draw; the device itself does not read it.
  int m_bPass2 = 0;
  // Direct3D textures created and released by CRXGraphics_Texture (real releases only);
  // both only grow.
  DWORD m_TexCreated;
  DWORD m_TexReleased;

private:
  void SetFixedStates();
};

RX_SINGLETON_DECLARE(CRXGraphics)
