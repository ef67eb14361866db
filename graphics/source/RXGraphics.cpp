/*
 * Creates the Direct3D 9 device and passes on the drawing state that callers ask for. One Init has
 * to succeed before the stencil, target, viewport, clear, scene and present calls, because these
 * use m_pDevice without a check. The full Init fills m_Present, which Reset hands to the device
 * again, and m_Viewport holds the rectangle that Reset puts back. m_Mode, m_AlphaTest, m_AlphaRef
 * and m_Fog mirror what was last requested, so a render state they cover must be changed through
 * these methods, or the mirror goes stale and a later call is skipped.
 */
#include "RXGraphics.h"

#include <cstring>

#include "RXGraphics_Texture.h"

RX_SINGLETON_DEFINE(CRXGraphics)

namespace {

// SetRenderState takes only DWORD values, so float states such as the fog distances travel as
// their raw bit pattern: 1.0f becomes 0x3F800000, not 1. memcpy does this without breaking the
// aliasing rules.
DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

}  // namespace

CRXGraphics::CRXGraphics()
    : m_pD3D(nullptr),
      m_hWnd(nullptr),
      m_pDevice(nullptr),
      m_Mode(MODE_OPAQUE),
      m_AlphaTest(0),
      m_AlphaRef(0),
      m_Fog(0),
      m_TexCreated(0),
      m_TexReleased(0) {
  std::memset(&m_Caps, 0, sizeof(m_Caps));
  std::memset(&m_Present, 0, sizeof(m_Present));
  std::memset(&m_Viewport, 0, sizeof(m_Viewport));
}

CRXGraphics::~CRXGraphics() { Quit(); }

// Works in stages: capabilities, a back buffer format matching the desktop depth, presentation
// parameters, adapter choice, then the device itself. A failure part way leaves m_pD3D in place,
// so a second call reuses it and Quit still releases it.
int CRXGraphics::Init(int noPerfHUD, HWND hWnd, int backBufferCount, int lockableBackBuffer) {
  if (m_pD3D == nullptr) {
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  }
  if (m_pD3D == nullptr) {
    return 0;
  }
  if (FAILED(m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &m_Caps))) {
    return 0;
  }
  m_hWnd = hWnd;

  DEVMODEW desktop;
  std::memset(&desktop, 0, sizeof(desktop));
  // EnumDisplaySettingsW needs dmSize filled in before the call.
  desktop.dmSize = sizeof(desktop);
  EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
  D3DFORMAT format = D3DFMT_UNKNOWN;  // another depth: the display's own format
  if (desktop.dmBitsPerPel == 16) {
    // At 16 bits the desktop may be 5-6-5 or 5-5-5, so both are tried. The last argument asks
    // about windowed use, matching m_Present.Windowed below.
    if (SUCCEEDED(m_pD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, TRUE))) {
      format = D3DFMT_R5G6B5;
    } else if (SUCCEEDED(m_pD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X1R5G5B5,
                                                 D3DFMT_X1R5G5B5, TRUE))) {
      format = D3DFMT_X1R5G5B5;
    } else {
      return 0;
    }
  } else if (desktop.dmBitsPerPel == 32) {
    if (FAILED(m_pD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE))) {
      return 0;
    }
    format = D3DFMT_X8R8G8B8;
  }

  RECT client{0, 0, 0, 0};
  GetClientRect(hWnd, &client);
  const UINT width = static_cast<UINT>(client.right - client.left);
  const UINT height = static_cast<UINT>(client.bottom - client.top);

  std::memset(&m_Present, 0, sizeof(m_Present));
  m_Present.BackBufferWidth = width;
  m_Present.BackBufferHeight = height;
  m_Present.BackBufferFormat = format;
  m_Present.BackBufferCount = static_cast<UINT>(backBufferCount);
  m_Present.SwapEffect = D3DSWAPEFFECT_DISCARD;
  m_Present.hDeviceWindow = hWnd;
  m_Present.Windowed = TRUE;
  m_Present.EnableAutoDepthStencil = TRUE;
  // The 8 stencil bits of this format are what WriteStencil and DrawInStencil work on.
  m_Present.AutoDepthStencilFormat = D3DFMT_D24S8;
  // Depth and stencil contents are undefined after a present with this flag, so each frame has to
  // clear them (Fill) before relying on them.
  m_Present.Flags = D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
  if (lockableBackBuffer != 0) {
    m_Present.Flags |= D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  }
  m_Present.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

  UINT adapter = D3DADAPTER_DEFAULT;
  D3DDEVTYPE type = D3DDEVTYPE_HAL;
  // On a match the reference device type is requested on that adapter; otherwise the default
  // adapter and the hardware type stay.
  if (noPerfHUD == 0) {
    const UINT count = m_pD3D->GetAdapterCount();
    for (UINT a = 0; a < count; ++a) {
      D3DADAPTER_IDENTIFIER9 id;
      if (SUCCEEDED(m_pD3D->GetAdapterIdentifier(a, 0, &id)) &&
          std::strstr(id.Description, "PerfHUD") != nullptr) {
        adapter = a;
        type = D3DDEVTYPE_REF;
        break;
      }
    }
  }

  // Ordered from fastest to most compatible; the first one that creates a device wins.
  // D3DCREATE_FPU_PRESERVE keeps Direct3D from switching the calling thread's floating-point unit
  // to single precision, which would change double arithmetic elsewhere.
  const DWORD behaviours[3] = {D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                               D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE};
  for (DWORD behaviour : behaviours) {
    if (SUCCEEDED(m_pD3D->CreateDevice(adapter, type, hWnd, behaviour, &m_Present, &m_pDevice))) {
      break;
    }
    m_pDevice = nullptr;
  }
  if (m_pDevice == nullptr) {
    return 0;
  }
  // Needs the device, so it comes after creation. For a client area of 0x0 all four arguments are
  // 0, and SetViewport then takes the size from the real render target.
  SetViewport(0, 0, width, height);
  SetFixedStates();
  return 1;
}

// Unlike the full Init, this one sets neither the viewport nor the fixed states. A null-reference
// device accepts calls and creates resources but draws nothing.
int CRXGraphics::Init(HWND hWnd) {
  if (m_pD3D == nullptr) {
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  }
  if (m_pD3D == nullptr) {
    return 0;
  }
  D3DDISPLAYMODE mode;
  std::memset(&mode, 0, sizeof(mode));
  m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  std::memset(&m_Present, 0, sizeof(m_Present));
  m_Present.BackBufferWidth = 1;
  m_Present.BackBufferHeight = 1;
  m_Present.BackBufferFormat = mode.Format;
  m_Present.BackBufferCount = 1;
  // The copy swap effect allows exactly one back buffer, hence the count of 1 above.
  m_Present.SwapEffect = D3DSWAPEFFECT_COPY;
  m_Present.hDeviceWindow = hWnd;
  m_Present.Windowed = TRUE;
  m_hWnd = hWnd;
  if (FAILED(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_NULLREF, nullptr,
                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, &m_Present, &m_pDevice))) {
    m_pDevice = nullptr;
  }
  return m_pDevice != nullptr ? 1 : 0;
}

void CRXGraphics::Quit() {
  if (m_pDevice != nullptr) {
    // The pointers are nulled after release, so the destructor's call to Quit does nothing after
    // an explicit one.
    m_pDevice->Release();
    m_pDevice = nullptr;
  }
  if (m_pD3D != nullptr) {
    m_pD3D->Release();
    m_pD3D = nullptr;
  }
}

// States no other method here changes. They are lost with a device reset, so both the full Init
// and Reset apply them.
void CRXGraphics::SetFixedStates() {
  m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  m_pDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  m_pDevice->SetRenderState(D3DRS_LOCALVIEWER, FALSE);
  m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
}

int CRXGraphics::Reset() {
  if (m_pDevice == nullptr) {
    return 0;
  }
  const HRESULT hr = m_pDevice->Reset(&m_Present);
  // The device has its default states again (or unknown ones when the reset failed): what
  // the caches remember no longer holds.
  m_Mode = static_cast<MODE>(msc_nUnknown);
  m_AlphaTest = msc_nUnknown;
  m_Fog = msc_nUnknown;
  SetFixedStates();
  m_pDevice->SetViewport(&m_Viewport);
  // Has to follow the clearing of the caches: if m_Mode still held MODE_OPAQUE, SetMode would
  // return at once and leave the device untouched.
  SetMode(MODE_OPAQUE, 1);
  return SUCCEEDED(hr) ? 1 : 0;
}

// With withAlphaTest 0 only depth and blend states change and the current alpha test stays as it
// is.
void CRXGraphics::SetMode(MODE mode, int withAlphaTest) {
  if (mode == m_Mode) {
    return;
  }
  struct Row {
    DWORD zwrite, blend, src, dest;
    BYTE ref;
    int alphaTest;
  };
  // Indexed by MODE, so the row order must follow the enum. The last row gives target times
  // source: 0.8 on the target and 0.5 drawn leave 0.4. The additive row gives source times its
  // alpha, plus the target.
  static const Row rows[5] = {
      {TRUE, FALSE, 0, 0, 0, 0},
      {TRUE, TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 176, 1},
      {FALSE, TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0, 0},
      {FALSE, TRUE, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0, 0},
      {FALSE, TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0, 0},
  };
  if (m_pDevice != nullptr && mode >= MODE_OPAQUE && mode <= MODE_MUL) {
    const Row& row = rows[mode];
    m_pDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_ZWRITEENABLE, row.zwrite);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, row.blend);
    // Blend factors have no effect while blending is off, so the zeros in the opaque row, which
    // are not valid factors, are never sent.
    if (row.blend) {
      m_pDevice->SetRenderState(D3DRS_SRCBLEND, row.src);
      m_pDevice->SetRenderState(D3DRS_DESTBLEND, row.dest);
    }
    if (withAlphaTest != 0) {
      AlphaTest(row.alphaTest, row.ref);
    }
  }
  m_Mode = mode;
}

// Both values must match for the call to be skipped, so a new reference alone still gets through.
// A pixel passes when its alpha is at least ref: with 176, alpha 176 is drawn and 175 is dropped,
// depth write included.
void CRXGraphics::AlphaTest(int on, BYTE ref) {
  if (on == m_AlphaTest && ref == m_AlphaRef) {
    return;
  }
  if (m_pDevice != nullptr) {
    if (on != 0) {
      m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
      m_pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
      m_pDevice->SetRenderState(D3DRS_ALPHAREF, ref);
    } else {
      m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }
  }
  m_AlphaTest = on;
  m_AlphaRef = ref;
}

void CRXGraphics::Fog(int on, float start, float end, DWORD colour) {
  if (on == m_Fog) {
    return;
  }
  if (m_pDevice != nullptr) {
    if (on != 0) {
      m_pDevice->SetRenderState(D3DRS_FOGENABLE, TRUE);
      m_pDevice->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
      m_pDevice->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
      m_pDevice->SetRenderState(D3DRS_FOGEND, FloatBits(end));
      m_pDevice->SetRenderState(D3DRS_FOGCOLOR, colour);
    } else {
      m_pDevice->SetRenderState(D3DRS_FOGENABLE, FALSE);
    }
  }
  m_Fog = on;
}

// First half of masking: what is drawn now stores ref wherever it passes the depth test. With the
// stencil cleared to 0 by Fill and ref 1, the covered pixels become 1 and the rest stay 0.
void CRXGraphics::WriteStencil(DWORD ref) {
  m_pDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  m_pDevice->SetRenderState(D3DRS_STENCILREF, ref);
  m_pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  m_pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
}

// Second half: only pixels whose stencil equals ref are drawn, and KEEP leaves the mask intact for
// further draws. CloseStencil must follow, or later drawing stays masked.
void CRXGraphics::DrawInStencil(DWORD ref) {
  m_pDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  m_pDevice->SetRenderState(D3DRS_STENCILREF, ref);
  m_pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  m_pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
}

void CRXGraphics::CloseStencil() { m_pDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE); }

void CRXGraphics::SetRenderTarget(CRXGraphics_Texture* pTexture) {
  IDirect3DSurface9* surface = nullptr;
  if (pTexture != nullptr) {
    // A cube texture has faces rather than plain levels, so the cast below would be wrong for it;
    // the current target is kept.
    if (pTexture->m_pTexture == nullptr || pTexture->m_Type == CRXGraphics_Texture::TYPE_CUBE) {
      return;
    }
    static_cast<IDirect3DTexture9*>(pTexture->m_pTexture)->GetSurfaceLevel(0, &surface);
  } else {
    m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
  }
  if (surface == nullptr) {
    return;
  }
  m_pDevice->SetRenderTarget(0, surface);
  D3DSURFACE_DESC desc;
  if (SUCCEEDED(surface->GetDesc(&desc))) {
    // Direct3D itself sets the viewport to the whole surface when target 0 changes; this brings
    // the stored copy into line.
    m_Viewport.X = 0;
    m_Viewport.Y = 0;
    m_Viewport.Width = desc.Width;
    m_Viewport.Height = desc.Height;
  }
  // GetSurfaceLevel and GetBackBuffer both add a reference, given back here; the device holds its
  // own on the current target.
  surface->Release();
}

void CRXGraphics::SetViewport(DWORD x, DWORD y, DWORD width, DWORD height) {
  m_Viewport.MinZ = 0.0f;
  m_Viewport.MaxZ = 1.0f;
  if (x != 0 || y != 0 || width != 0 || height != 0) {
    m_Viewport.X = x;
    m_Viewport.Y = y;
    m_Viewport.Width = width;
    m_Viewport.Height = height;
  } else {
    IDirect3DSurface9* target = nullptr;
    // GetRenderTarget adds a reference, hence the Release. If a query fails, the previous
    // rectangle is applied again.
    if (SUCCEEDED(m_pDevice->GetRenderTarget(0, &target)) && target != nullptr) {
      D3DSURFACE_DESC desc;
      if (SUCCEEDED(target->GetDesc(&desc))) {
        m_Viewport.X = 0;
        m_Viewport.Y = 0;
        m_Viewport.Width = desc.Width;
        m_Viewport.Height = desc.Height;
      }
      target->Release();
    }
  }
  m_pDevice->SetViewport(&m_Viewport);
}

// Depth is cleared to 1.0, the far end, and stencil to 0. Without a rectangle list Clear covers
// the current viewport only, so set the viewport first.
void CRXGraphics::Fill(int depth, int stencil, int target, DWORD colour) {
  DWORD flags = 0;
  if (depth != 0) flags |= D3DCLEAR_ZBUFFER;
  if (stencil != 0) flags |= D3DCLEAR_STENCIL;
  if (target != 0) flags |= D3DCLEAR_TARGET;
  m_pDevice->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

// Drawing goes between Begin and End, and Swap after End, because Direct3D 9 refuses to present
// inside an open scene.
void CRXGraphics::Begin() { m_pDevice->BeginScene(); }

void CRXGraphics::End() { m_pDevice->EndScene(); }

void CRXGraphics::Swap(HWND hWnd, RECT* pRect) {
  m_pDevice->Present(pRect, pRect, hWnd != nullptr ? hWnd : m_hWnd, nullptr);
}
