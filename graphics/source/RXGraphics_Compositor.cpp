/*
 * Sends the scene into an off-screen texture, runs the switched-on full-screen effects over it and
 * puts the result on the back buffer. Active comes before the scene and End after it; End does
 * nothing unless m_Active is 1. SetEffect makes effects on demand; each borrows its shader object
 * from the resource manager and draws through the compositor's static quad. Init must have
 * succeeded before an effect can be switched on, and Device_Lost and Device_Rest must enclose a
 * device reset, because default-pool targets do not survive one.
 */
#include "RXGraphics_Compositor.h"

#include <d3d9.h>

#include <utility>

#include "RXGraphics.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

namespace {

CRXGraphics* Graphics() { return CRXGraphics::getSingletonPtr(); }

// A default-pool render target of the back buffer's format, or null.
CRXGraphics_Texture* NewTarget(DWORD width, DWORD height) {
  CRXGraphics* graphics = Graphics();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) {
    return nullptr;
  }
  CRXGraphics_Texture* texture = RX_NEW(CRXGraphics_Texture, 1);
  if (texture == nullptr) {
    return nullptr;
  }
  if (texture->Create(width, height, D3DUSAGE_RENDERTARGET, graphics->m_Present.BackBufferFormat, D3DPOOL_DEFAULT) ==
      0) {
    RX_DELETE(texture);
    return nullptr;
  }
  return texture;
}

void FreeTexture(CRXGraphics_Texture*& texture) {
  if (texture != nullptr) {
    RX_DELETE(texture);
    texture = nullptr;
  }
}

bool Loaded(const CRXGraphics_Fx* fx) { return fx != nullptr && fx->m_Loaded != 0 && fx->m_pEffect != nullptr; }

// The manager owns the effect object, so nothing is deleted here directly; with the manager gone
// the pointer is simply dropped.
void GiveBack(CRXGraphics_Fx*& fx) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr != nullptr) {
    mgr->DeleteFx(&fx);
  }
  fx = nullptr;
}

// D3DX hands parameters to the device in BeginPass, so callers set them before this call; a value
// set between BeginPass and EndPass would need CommitChanges.
void Pass(ID3DXEffect* effect, UINT pass) {
  effect->BeginPass(pass);
  CRXGraphics_Compositor::DrawScreen();
  effect->EndPass();
}

}  // namespace

// ---- bloom ----

CRXGraphics_HDR_OffScreen::CRXGraphics_HDR_OffScreen() : m_Half{nullptr, nullptr}, m_Factor(msc_fDefaultFactor) {}

CRXGraphics_HDR_OffScreen::~CRXGraphics_HDR_OffScreen() {
  GiveBack(m_pFx);
  FreeHalf();
}

// Makes both half-size targets or neither. Freeing first lets Setup or a reset call it again
// without leaking the old pair. The shift rounds down: a viewport 1023 wide gives 511.
int CRXGraphics_HDR_OffScreen::CreateHalf() {
  CRXGraphics* graphics = Graphics();
  if (graphics == nullptr) {
    return 0;
  }
  FreeHalf();
  const DWORD width = graphics->m_Viewport.Width >> 1;
  const DWORD height = graphics->m_Viewport.Height >> 1;
  m_Half[0] = NewTarget(width, height);
  m_Half[1] = NewTarget(width, height);
  if (m_Half[0] == nullptr || m_Half[1] == nullptr) {
    FreeHalf();
    return 0;
  }
  return 1;
}

void CRXGraphics_HDR_OffScreen::FreeHalf() {
  FreeTexture(m_Half[0]);
  FreeTexture(m_Half[1]);
}

int CRXGraphics_HDR_OffScreen::Setup() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr) {
    return 0;
  }
  if (m_pFx == nullptr) {
    m_pFx = mgr->NewFx(L"fx/HDR", 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
  }
  // Success does not mean that the effect file has loaded: only the pointer is tested here, and
  // Active checks m_Loaded before each frame.
  return m_pFx != nullptr ? CreateHalf() : 0;
}

void CRXGraphics_HDR_OffScreen::Render(CRXGraphics_Texture* pSource, CRXGraphics_Texture* pDestination) {
  CRXGraphics* graphics = Graphics();
  if (!Loaded(m_pFx) || graphics == nullptr || m_Half[0] == nullptr || m_Half[1] == nullptr) {
    return;
  }
  ID3DXEffect* effect = m_pFx->m_pEffect;
  effect->SetTechnique("Main");
  UINT passes = 0;
  if (FAILED(effect->Begin(&passes, 0))) {
    return;
  }
  effect->SetFloat("k", m_Factor);
  // The scalers are one texel of the texture being read, so they follow the input: 1/1024 for a
  // source 1024 wide, then 1/512 for the half target. Pass 2 keeps the second pair of values
  // because both half targets have the same size.
  effect->SetFloat("g_texScalerH", 1.0f / static_cast<float>(pSource->m_Width));
  effect->SetFloat("g_texScalerV", 1.0f / static_cast<float>(pSource->m_Height));
  graphics->SetRenderTarget(m_Half[0]);
  effect->SetTexture("g_Texture0", pSource->m_pTexture);
  Pass(effect, 0);
  effect->SetFloat("g_texScalerH", 1.0f / static_cast<float>(m_Half[0]->m_Width));
  effect->SetFloat("g_texScalerV", 1.0f / static_cast<float>(m_Half[0]->m_Height));
  graphics->SetRenderTarget(m_Half[1]);
  effect->SetTexture("g_FilterH", m_Half[0]->m_pTexture);
  Pass(effect, 1);
  // g_Texture0 still holds pSource during this pass, so pDestination must be a different texture.
  graphics->SetRenderTarget(pDestination);
  effect->SetTexture("g_FilterV", m_Half[1]->m_pTexture);
  Pass(effect, 2);
  effect->End();
}

void CRXGraphics_HDR_OffScreen::OnLost() { FreeHalf(); }

// A failed creation leaves both targets null, and Render then returns at its first test.
void CRXGraphics_HDR_OffScreen::OnReset() { CreateHalf(); }

// ---- black and white ----

CRXGraphics_BlackWhite_OffScreen::~CRXGraphics_BlackWhite_OffScreen() { GiveBack(m_pFx); }

int CRXGraphics_BlackWhite_OffScreen::Setup() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr) {
    return 0;
  }
  if (m_pFx == nullptr) {
    m_pFx = mgr->NewFx(L"fx/BlackWhite", 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
  }
  return m_pFx != nullptr ? 1 : 0;
}

void CRXGraphics_BlackWhite_OffScreen::Render(CRXGraphics_Texture* pSource, CRXGraphics_Texture* pDestination) {
  CRXGraphics* graphics = Graphics();
  if (!Loaded(m_pFx) || graphics == nullptr) {
    return;
  }
  ID3DXEffect* effect = m_pFx->m_pEffect;
  graphics->SetRenderTarget(pDestination);
  effect->SetTechnique("Main");
  effect->SetTexture("g_Texture0", pSource->m_pTexture);
  UINT passes = 0;
  if (FAILED(effect->Begin(&passes, 0))) {
    return;
  }
  Pass(effect, 0);
  effect->End();
}

// ---- compositor ----

CRXGraphics_Compositor::CRXGraphics_Compositor()
    : m_Effects{nullptr, nullptr}, m_Enabled{0, 0}, m_Targets{nullptr, nullptr}, m_Ready(0), m_Active(0) {}

CRXGraphics_Compositor::~CRXGraphics_Compositor() { Release(); }

void CRXGraphics_Compositor::Init() {
  CRXGraphics* graphics = Graphics();
  if (graphics == nullptr) {
    return;
  }
  FreeTargets();
  const DWORD width = graphics->m_Viewport.Width;
  const DWORD height = graphics->m_Viewport.Height;
  m_Targets[0] = NewTarget(width, height);
  if (m_Targets[0] == nullptr) {
    return;
  }
  m_Targets[1] = NewTarget(width, height);
  if (m_Targets[1] == nullptr) {
    FreeTargets();
    return;
  }
  m_Ready = 1;
}

void CRXGraphics_Compositor::FreeTargets() {
  FreeTexture(m_Targets[0]);
  FreeTexture(m_Targets[1]);
}

int CRXGraphics_Compositor::AddOneEffect(int index) {
  if (index != 0 && index != 1) {
    return 0;
  }
  if (m_Effects[index] != nullptr) {
    return 1;
  }
  CRXGraphics_Base_OffScreen* effect = nullptr;
  if (index == 0) {
    effect = RX_NEW(CRXGraphics_HDR_OffScreen, 1);
  } else {
    effect = RX_NEW(CRXGraphics_BlackWhite_OffScreen, 1);
  }
  if (effect == nullptr) {
    return 0;
  }
  // The slot is filled only after Setup succeeds; on failure the virtual destructor gives back
  // whatever Setup had already obtained.
  if (effect->Setup() == 0) {
    RX_DELETE(effect);
    return 0;
  }
  m_Effects[index] = effect;
  return 1;
}

void CRXGraphics_Compositor::SetEffect(int index, int on) {
  if ((index != 0 && index != 1) || m_Ready == 0) {
    return;
  }
  if (on == 0) {
    m_Enabled[index] = 0;
    return;
  }
  m_Enabled[index] = AddOneEffect(index) != 0 ? 1 : 0;
}

// A strength set before the bloom effect exists is dropped, and the effect later starts at its
// default. The cast holds because AddOneEffect puts no other class into slot 0.
void CRXGraphics_Compositor::SetHDRFactor(float strength, float /*second*/) {
  if (m_Effects[0] != nullptr) {
    static_cast<CRXGraphics_HDR_OffScreen*>(m_Effects[0])->m_Factor = strength;
  }
}

void CRXGraphics_Compositor::Active() {
  CRXGraphics* graphics = Graphics();
  if (m_Ready == 0 || !AnyOn() || m_Targets[0] == nullptr || m_Targets[1] == nullptr || graphics == nullptr) {
    return;
  }
  m_Active = 1;
  // Each existing effect is checked, even one that is switched off, so one file still loading
  // holds back both slots.
  for (CRXGraphics_Base_OffScreen* effect : m_Effects) {
    if (effect != nullptr && effect->m_pFx != nullptr && effect->m_pFx->m_Loaded == 0) {
      m_Active = 0;
      return;
    }
  }
  graphics->SetRenderTarget(m_Targets[0]);
}

void CRXGraphics_Compositor::End() {
  CRXGraphics* graphics = Graphics();
  if (m_Ready == 0 || m_Active != 1 || !AnyOn() || m_Targets[0] == nullptr || m_Targets[1] == nullptr ||
      graphics == nullptr || graphics->m_pDevice == nullptr) {
    return;
  }
  CRXGraphics_Texture* source = m_Targets[0];
  CRXGraphics_Texture* destination = m_Targets[1];
  for (int i = 0; i < 2; ++i) {
    if (m_Effects[i] != nullptr && m_Enabled[i] != 0) {
      m_Effects[i]->Render(source, destination);
      // This output becomes the next effect's input, so after the loop source names the last
      // result.
      std::swap(source, destination);
    }
  }
  // The last result is still bound as the render target. It is unbound before being sampled, since
  // Direct3D 9 leaves reading and writing one surface at once undefined.
  graphics->SetRenderTarget(nullptr);
  IDirect3DDevice9* device = graphics->m_pDevice;
  device->SetTexture(0, source->m_pTexture);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  DrawScreen();
}

void CRXGraphics_Compositor::DrawScreen() {
  CRXGraphics* graphics = Graphics();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) {
    return;
  }
  graphics->SetMode(CRXGraphics::MODE_OPAQUE, 1);
  // Direct3D 9 puts pixel centres at whole coordinates, so a quad from 0 to 1023.5 covers pixels 0
  // to 1023 of a viewport 1024 wide. The texel read at pixel 1023 is 1023 * 1024 / 1023.5, just
  // under 1023.5, so point sampling still picks texel 1023.
  const float w = static_cast<float>(graphics->m_Viewport.Width) - 0.5f;
  const float h = static_cast<float>(graphics->m_Viewport.Height) - 0.5f;
  struct Vertex {
    float x, y, z, rhw, u, v;
  };
  static_assert(sizeof(Vertex) == 24, "the quad's stride");
  const Vertex quad[6] = {
      {w, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 0, 0}, {0, h, 0, 1, 0, 1},
      {w, 0, 0, 1, 1, 0}, {0, h, 0, 1, 0, 1}, {w, h, 0, 1, 1, 1},
  };
  graphics->m_pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
  // Reads the vertices straight from the stack array and leaves stream 0 unset, so a later draw
  // from a vertex buffer must bind its stream again.
  graphics->m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(Vertex));
}

// Reset fails while default-pool resources exist, so this runs before it. m_Enabled and the effect
// objects stay, and the same effects run again after Device_Rest.
void CRXGraphics_Compositor::Device_Lost() {
  for (CRXGraphics_Base_OffScreen* effect : m_Effects) {
    if (effect != nullptr) effect->OnLost();
  }
  FreeTargets();
  m_Ready = 0;
}

void CRXGraphics_Compositor::Device_Rest() {
  for (CRXGraphics_Base_OffScreen* effect : m_Effects) {
    if (effect != nullptr) effect->OnReset();
  }
  Init();
}

// Pointers are nulled as they are freed, so the destructor may follow an explicit call.
void CRXGraphics_Compositor::Release() {
  for (CRXGraphics_Base_OffScreen*& effect : m_Effects) {
    if (effect != nullptr) {
      RX_DELETE(effect);
      effect = nullptr;
    }
  }
  FreeTargets();
  m_Ready = 0;
}
