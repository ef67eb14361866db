// The device: creation, counting, Reset, loss, resource creation and the state calls.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tzp_d3d9_device.h"
#include "tzp_window_sdl.h"

// Creates the Direct3D 9 device on a recording or an OpenGL backend and keeps the state that the
// application sets on it. The Set calls check their arguments, store the value in m_State and mark
// dirty bits for the groups it affects; a value equal to the stored one usually marks nothing.
// Objects bound to the device are held by private references, apart from the public ones that an
// application counts with AddRef and Release, and the number of default-pool resources held
// publicly decides whether Reset may go ahead. Creation and Reset share one sequence: complete the
// parameters, build the swap-chain surfaces, then load the default state, which binds those
// surfaces. Many calls also go to Record before they are checked, so refused calls are passed on
// too.
const IID IID_IDirect3DDevice9 = {0xd0223b96, 0xbf7a, 0x43fd, {0x92, 0xbd, 0xa4, 0x3b, 0x0d, 0x82, 0xb9, 0xeb}};

namespace tzp {
namespace d3d9 {

namespace {

// An identity matrix reads the same by rows and by columns, so the flat list of 16 values works
// with either order.
const D3DMATRIX kIdentity = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};

// Direct3D passes float render states as the DWORD with the same bits: 1.0f becomes 0x3f800000,
// not 1. Copying the bytes avoids reading a float through a DWORD pointer, which C++ leaves
// undefined.
DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

// Counts the levels down to 1 × 1 along the longer side; the shorter one has reached 1 by then.
// For 256 × 64 the size is halved 8 times, which gives 9 levels. For 640 × 480 it goes 640, 320,
// 160, 80, 40, 20, 10, 5, 2, 1, which gives 10.
UINT FullMipCount(UINT width, UINT height) {
  UINT levels = 1;
  UINT size = std::max(width, height);
  while (size > 1) {
    size >>= 1;
    ++levels;
  }
  return levels;
}

// Checks and completes presentation parameters (zero sizes, unknown format, count 0).
HRESULT CompleteParams(D3DPRESENT_PARAMETERS& p, HWND window) {
  // Works in place on the caller's copy. The tests that can refuse come before most of the
  // completion, but p may be partly filled in on failure, so callers must not hand it back to the
  // application then.
  if (p.BackBufferCount > 3 || p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY) {
    return D3DERR_INVALIDCALL;
  }
  // The copy swap effect allows one back buffer; a count of 0 also passes and becomes 1 at the
  // end.
  if (p.SwapEffect == D3DSWAPEFFECT_COPY && p.BackBufferCount > 1) {
    return D3DERR_INVALIDCALL;
  }
  // Matches CheckDeviceMultiSampleType, which reports D3DMULTISAMPLE_NONE as the one available
  // type.
  if (p.MultiSampleType != D3DMULTISAMPLE_NONE) {
    return D3DERR_INVALIDCALL;
  }
  // Windowed devices may leave the format open and get the display's, which CurrentMode always
  // reports as X8R8G8B8. A fullscreen device has to name one.
  if (p.BackBufferFormat == D3DFMT_UNKNOWN) {
    if (!p.Windowed) {
      return D3DERR_INVALIDCALL;
    }
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
  }
  if (!Direct3D::ValidBackBufferFormat(p.BackBufferFormat)) {
    return D3DERR_INVALIDCALL;
  }
  // CreateSwapChainSurfaces uses the FindFormat result without a null test, so an unknown format
  // or one without depth must be stopped here.
  if (p.EnableAutoDepthStencil) {
    const FormatInfo* depth = FindFormat(p.AutoDepthStencilFormat);
    if (depth == nullptr || !depth->depth) {
      return D3DERR_INVALIDCALL;
    }
  }
  if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
    // The window's client size, as Direct3D takes it; a device without a window gets 640 × 480.
    int width = 640;
    int height = 480;
    SDL_Window* sdl = window != nullptr ? WindowSdlHandle(window) : nullptr;
    if (sdl != nullptr) {
      SDL_GetWindowSize(sdl, &width, &height);
    }
    // Just the side that is 0 is filled in. With a window of 800 × 500, a request of 0 × 600
    // becomes 800 × 600.
    if (p.BackBufferWidth == 0) {
      // A side below 1 is raised to 1, so that the surfaces always have some area.
      p.BackBufferWidth = static_cast<UINT>(std::max(1, width));
    }
    if (p.BackBufferHeight == 0) {
      p.BackBufferHeight = static_cast<UINT>(std::max(1, height));
    }
  }
  // Tested after completion, so that a size taken from the window is held to the limit as well.
  if (p.BackBufferWidth > 8192 || p.BackBufferHeight > 8192) {
    return D3DERR_INVALIDCALL;
  }
  // Zero means one back buffer. GetBackBuffer compares its index with this count, so with 0 it
  // would refuse index 0.
  if (p.BackBufferCount == 0) {
    p.BackBufferCount = 1;
  }
  return D3D_OK;
}

}  // namespace

// ---- life cycle ------------------------------------------------------------------------

Device::Device(Direct3D* d3d, const D3DDEVICE_CREATION_PARAMETERS& creation, bool record)
    : m_pD3D(d3d), m_Creation(creation), m_Records(record) {
  // Keeps the Direct3D object alive as long as the device; the destructor gives the reference
  // back.
  m_pD3D->AddRef();
  // One matrix for each transform state from 256 to 511. SetDefaultState fills this vector without
  // resizing it, and SetTransform indexes it unchecked beyond its range test, so its size must
  // stay 256.
  m_State.world.assign(256, kIdentity);
}

// Builds a device in steps and hands it over once they have all succeeded. On failure the
// unique_ptr destroys the half-built device, so the destructor has to cope with missing surfaces
// and a missing backend. Neither *params nor *result is written before success.
HRESULT Device::Create(Direct3D* d3d, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, bool record, IDirect3DDevice9** result) {
  try {
    D3DPRESENT_PARAMETERS p = *params;
    // Without a device window the focus window takes its place, and it also supplies the size when
    // that is left open.
    if (p.hDeviceWindow == nullptr) {
      p.hDeviceWindow = focusWindow;
    }
    const HRESULT checked = CompleteParams(p, p.hDeviceWindow);
    if (FAILED(checked)) {
      return checked;
    }
    std::unique_ptr<Device> device(new Device(d3d, {adapter, type, focusWindow, behaviorFlags}, record));
    // The OpenGL backend needs the window; the recording one is made without it. A null result
    // means that the backend cannot run here.
    device->m_pBackend = record ? CreateRecordBackend() : CreateGlBackend(p.hDeviceWindow);
    if (!device->m_pBackend) {
      return D3DERR_NOTAVAILABLE;
    }
    // Must be set before SetDefaultState, which reads EnableAutoDepthStencil from it to choose the
    // default of the depth test.
    device->m_Present = p;
    const HRESULT surfaces = device->CreateSwapChainSurfaces(p);
    if (FAILED(surfaces)) {
      return surfaces;
    }
    // Has to follow the creation of the surfaces, because it binds the back buffer and the depth
    // surface and takes the viewport size from them.
    device->SetDefaultState();
    const char* stats = std::getenv("TZ_D3D9_STATS");
    // Statistics are on for any value except an empty one and "0"; an unset variable leaves them
    // off.
    device->m_PrintStats = stats != nullptr && stats[0] != '\0' && std::strcmp(stats, "0") != 0;
    *params = p;
    *result = device.release();
    return D3D_OK;
  } catch (const std::exception& e) {
    // Exceptions from the constructors or the backend end here as an error code, since callers of
    // a COM-style interface do not expect them.
    Log(std::string("IDirect3D9::CreateDevice: ") + e.what());
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

// The order is deliberate: first the references held by the state, then the swap-chain surfaces,
// then the backend, and last the Direct3D object, which may be deleted by this release.
Device::~Device() {
  ReleaseBindings();
  ReleaseSwapChainSurfaces();
  m_pBackend.reset();
  m_pD3D->Release();
}

// The cast gives null for a null pointer and for a device of another implementation, which lets
// the functions of tzp_d3d9.h report failure without touching foreign memory.
Device* Device::From(IDirect3DDevice9* device) { return dynamic_cast<Device*>(device); }

HRESULT Device::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDirect3DDevice9)) {
    AddRef();
    *object = static_cast<IDirect3DDevice9*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG Device::AddRef() { return ++m_Refs; }

// Follows the same pattern as Direct3D::Release: a count of 0 is not decremented again, and the
// result is kept in a local because the object may be gone.
ULONG Device::Release() {
  if (m_Refs.load() == 0) {
    return 0;
  }
  const ULONG count = --m_Refs;
  if (count == 0) {
    delete this;
  }
  return count;
}

// Expects parameters that CompleteParams has accepted, as the formats are looked up without a null
// test; FindFormat therefore has to know each format that ValidBackBufferFormat lets through. One
// back buffer surface is made whatever BackBufferCount says. A failure shows as an exception, not
// through the result.
HRESULT Device::CreateSwapChainSurfaces(const D3DPRESENT_PARAMETERS& p) {
  const FormatInfo* format = FindFormat(p.BackBufferFormat);
  m_pBackBuffer = new Surface(this, *format, p.BackBufferWidth, p.BackBufferHeight, D3DUSAGE_RENDERTARGET,
                              D3DPOOL_DEFAULT, (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
  m_pBackBuffer->Core()->MarkImplicit();
  // The automatic depth surface has the size of the back buffer, so the two can be bound together.
  if (p.EnableAutoDepthStencil) {
    const FormatInfo* depth = FindFormat(p.AutoDepthStencilFormat);
    m_pAutoDepth = new Surface(this, *depth, p.BackBufferWidth, p.BackBufferHeight, D3DUSAGE_DEPTHSTENCIL,
                               D3DPOOL_DEFAULT, false);
    m_pAutoDepth->Core()->MarkImplicit();
  }
  return D3D_OK;
}

// Drops the device's own private reference to each surface. Setting the pointers to null makes a
// second call harmless, as when the destructor runs for a device that never got its surfaces.
void Device::ReleaseSwapChainSurfaces() {
  if (m_pBackBuffer != nullptr) {
    m_pBackBuffer->ReleasePrivate();
    m_pBackBuffer = nullptr;
  }
  if (m_pAutoDepth != nullptr) {
    m_pAutoDepth->ReleasePrivate();
    m_pAutoDepth = nullptr;
  }
}

// Counts the default-pool resources that the application holds. Each call has to be matched by one
// to PublicReleased, because Reset refuses to run while the count is above 0. The other pools
// survive a Reset and are not counted.
void Device::PublicAcquired(const ResourceCore& resource) {
  if (resource.Pool() == D3DPOOL_DEFAULT) {
    ++m_HeldDefault;
  }
}

void Device::PublicReleased(const ResourceCore& resource) {
  if (resource.Pool() == D3DPOOL_DEFAULT) {
    --m_HeldDefault;
  }
}

// m_Lost is what TestCooperativeLevel returns. D3DERR_DEVICENOTRESET invites the application to
// call Reset, while D3DERR_DEVICELOST makes Reset return at once.
void Device::LoseDevice(bool resettable) { m_Lost = resettable ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST; }

// Gives up the private references held by the state, so that resources kept alive by a binding
// alone can go. Each pointer is cleared as it is released, which allows a repeated call. No dirty
// bits are set here; after a Reset, SetDefaultState does that.
void Device::ReleaseBindings() {
  DeviceState& s = m_State;
  for (auto& texture : s.textures) {
    if (texture != nullptr) {
      texture->Core().ReleasePrivate();
      texture = nullptr;
    }
  }
  for (auto& stream : s.streams) {
    if (stream.buffer != nullptr) {
      stream.buffer->Core().ReleasePrivate();
    }
    // Assigning a fresh binding clears the offset and stride along with the pointer.
    stream = StreamBinding{};
  }
  if (s.indices != nullptr) {
    s.indices->Core().ReleasePrivate();
    s.indices = nullptr;
  }
  if (s.declaration != nullptr) {
    s.declaration->ReleasePrivate();
    s.declaration = nullptr;
  }
  for (auto& target : s.renderTargets) {
    if (target != nullptr) {
      target->ReleasePrivate();
      target = nullptr;
    }
  }
  if (s.depthStencil != nullptr) {
    s.depthStencil->ReleasePrivate();
    s.depthStencil = nullptr;
  }
}

// Loads the values that Direct3D documents for a new device, both after creation and after Reset.
// It writes the arrays directly and skips the Set calls, so nothing is recorded and no groups are
// marked one by one; the final lines mark the whole state as changed. m_Present and the swap-chain
// surfaces must be up to date.
void Device::SetDefaultState() {
  DeviceState& s = m_State;
  s.effect.reset();
  s.dirty |= kDirtyEffect;
  DWORD* rs = s.renderStates;
  // Everything starts at 0, so the list below names just the states with another default, along
  // with a few whose default is worth spelling out.
  std::fill(rs, rs + kRenderStates, 0u);
  // The depth test starts switched on when the device has an automatic depth surface and off when
  // it has none.
  rs[D3DRS_ZENABLE] = m_Present.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_LASTPIXEL] = TRUE;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // States with a float meaning are stored as bit patterns, in the same form in which an
  // application passes them to SetRenderState.
  rs[D3DRS_FOGSTART] = FloatBits(0.0f);
  rs[D3DRS_FOGEND] = FloatBits(1.0f);
  rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
  rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_STENCILMASK] = 0xffffffff;
  rs[D3DRS_STENCILWRITEMASK] = 0xffffffff;
  rs[D3DRS_TEXTUREFACTOR] = 0xffffffff;
  rs[D3DRS_CLIPPING] = TRUE;
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_COLORVERTEX] = TRUE;
  rs[D3DRS_LOCALVIEWER] = TRUE;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = FloatBits(1.0f);
  rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
  rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
  rs[D3DRS_MULTISAMPLEMASK] = 0xffffffff;
  rs[D3DRS_DEBUGMONITORTOKEN] = 0xbaadcafe;
  rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
  rs[D3DRS_COLORWRITEENABLE] = 0xf;
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  rs[D3DRS_POSITIONDEGREE] = 3;
  rs[D3DRS_NORMALDEGREE] = 1;
  rs[D3DRS_MINTESSELLATIONLEVEL] = FloatBits(1.0f);
  rs[D3DRS_MAXTESSELLATIONLEVEL] = FloatBits(1.0f);
  rs[D3DRS_ADAPTIVETESS_Z] = FloatBits(1.0f);
  rs[D3DRS_CCW_STENCILFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_CCW_STENCILZFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_CCW_STENCILPASS] = D3DSTENCILOP_KEEP;
  rs[D3DRS_CCW_STENCILFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_COLORWRITEENABLE1] = 0xf;
  rs[D3DRS_COLORWRITEENABLE2] = 0xf;
  rs[D3DRS_COLORWRITEENABLE3] = 0xf;
  rs[D3DRS_BLENDFACTOR] = 0xffffffff;
  rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
  rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;

  for (int stage = 0; stage < kMaxStages; ++stage) {
    DWORD* t = s.stageStates[stage];
    std::fill(t, t + kStageStates, 0u);
    // Stage 0 multiplies the texture with the current colour and the later stages are off, so a
    // plain textured draw works without any stage setup.
    t[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    t[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads the coordinate set with its own number: stage 2 uses set 2.
    t[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(stage);
    t[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    t[D3DTSS_COLORARG0] = D3DTA_CURRENT;
    t[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
    t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
  }
  for (int slot = 0; slot < kMaxTextureSlots; ++slot) {
    DWORD* t = s.samplerStates[slot];
    std::fill(t, t + kSamplerStates, 0u);
    t[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    t[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    t[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    t[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    t[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    t[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    t[D3DSAMP_MAXANISOTROPY] = 1;
  }
  s.view = kIdentity;
  s.projection = kIdentity;
  for (auto& m : s.textureMatrices) {
    m = kIdentity;
  }
  // Fills the existing elements; the constructor has given the vector its 256 matrices.
  std::fill(s.world.begin(), s.world.end(), kIdentity);
  s.material = D3DMATERIAL9{};
  // Removes the light slots themselves, so GetLight fails for an index until the application
  // defines that light again.
  s.lights.clear();
  s.fvf = 0;

  // Goes through the bind functions so that the state takes its own private references, separate
  // from those in m_pBackBuffer and m_pAutoDepth.
  BindRenderTarget(0, m_pBackBuffer);
  for (DWORD i = 1; i < kMaxRenderTargets; ++i) {
    BindRenderTarget(i, nullptr);
  }
  // m_pAutoDepth is null without an automatic depth surface, which leaves no depth surface bound.
  BindDepthStencil(m_pAutoDepth);
  // Needs render target 0 to be bound already, since it copies that surface's size.
  ResetViewportToTarget();
  // Set last and by assignment: whatever the steps above marked, the next user of the state has to
  // treat all of it as new.
  s.dirty = kDirtyAll;
  // One bit for each texture slot, as SetTexture marks them; all ones makes each slot count as
  // changed. The sampler mask below works the same way.
  s.dirtyTextures = ~0u;
  s.dirtySamplers = ~0u;
}

// Covers the whole of render target 0 with the viewport and the scissor rectangle and sets the
// depth range to 0 to 1. Without a target both become empty. The transforms are marked as well,
// just as SetViewport does.
void Device::ResetViewportToTarget() {
  Surface* target = m_State.renderTargets[0];
  const UINT width = target != nullptr ? target->Width() : 0;
  const UINT height = target != nullptr ? target->Height() : 0;
  m_State.viewport = {0, 0, width, height, 0.0f, 1.0f};
  m_State.scissor = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  m_State.dirty |= kDirtyViewport | kDirtyScissor | kDirtyTransforms;
}

// Swaps the binding and its private reference. The index is not checked here, so callers must keep
// it below kMaxRenderTargets. Binding the surface already in the slot does nothing and marks
// nothing.
void Device::BindRenderTarget(DWORD index, Surface* surface) {
  Surface*& slot = m_State.renderTargets[index];
  if (slot == surface) {
    return;
  }
  // The new reference is taken before the old one is dropped, so the incoming surface is held
  // throughout the exchange.
  if (surface != nullptr) {
    surface->AddRefPrivate();
  }
  if (slot != nullptr) {
    slot->ReleasePrivate();
  }
  slot = surface;
  m_State.dirty |= kDirtyFramebuffer;
}

// Works as BindRenderTarget does for the single depth slot, and also marks the depth-stencil
// group, because a depth surface appearing, changing or going away affects that state too.
void Device::BindDepthStencil(Surface* surface) {
  Surface*& slot = m_State.depthStencil;
  if (slot == surface) {
    return;
  }
  if (surface != nullptr) {
    surface->AddRefPrivate();
  }
  if (slot != nullptr) {
    slot->ReleasePrivate();
  }
  slot = surface;
  m_State.dirty |= kDirtyFramebuffer | kDirtyDepthStencil;
}

HRESULT Device::TestCooperativeLevel() {
  Record("TestCooperativeLevel", {});
  return m_Lost;
}

UINT Device::GetAvailableTextureMem() {
  Record("GetAvailableTextureMem", {});
  return m_pBackend->AvailableTextureMemory();
}

// The call is recorded and reports success; nothing is evicted.
HRESULT Device::EvictManagedResources() {
  Record("EvictManagedResources", {});
  return D3D_OK;
}

// The caller receives a reference of its own and has to release it.
HRESULT Device::GetDirect3D(IDirect3D9** d3d) {
  if (d3d == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  m_pD3D->AddRef();
  *d3d = m_pD3D;
  return D3D_OK;
}

// Uses the device type given at creation, so the result equals what Direct3D::GetDeviceCaps gives
// for that type.
HRESULT Device::GetDeviceCaps(D3DCAPS9* caps) {
  if (caps == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  Direct3D::FillCaps(m_Creation.DeviceType, caps);
  return D3D_OK;
}

// Passes on the desktop mode of adapter 0. It does not describe the back buffer, whose size is in
// the presentation parameters.
HRESULT Device::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) {
  if (mode == nullptr || swapChain != 0) {
    return D3DERR_INVALIDCALL;
  }
  return m_pD3D->GetAdapterDisplayMode(0, mode);
}

HRESULT Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) {
  if (params == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *params = m_Creation;
  return D3D_OK;
}

// Rebuilds the swap chain and puts the state back to its defaults. It runs in two halves: up to
// the failure test nothing is released, so a refused Reset leaves surfaces and bindings in place;
// after it the old surfaces go and new ones are made. The backend and resources outside the swap
// chain are kept.
HRESULT Device::Reset(D3DPRESENT_PARAMETERS* params) {
  Record("Reset", {Ptr(params)});
  if (params == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // A device in this state cannot be reset yet; the application has to wait until
  // TestCooperativeLevel returns D3DERR_DEVICENOTRESET.
  if (m_Lost == D3DERR_DEVICELOST) {
    return D3DERR_DEVICELOST;
  }
  try {
    D3DPRESENT_PARAMETERS p = *params;
    if (p.hDeviceWindow == nullptr) {
      p.hDeviceWindow = m_Creation.hFocusWindow;
    }
    HRESULT checked = CompleteParams(p, p.hDeviceWindow);
    // Default-pool resources must be released by the application before a Reset. Bindings do not
    // count here, since the state holds private references and ReleaseBindings drops them below.
    if (SUCCEEDED(checked) && m_HeldDefault > 0) {
      Log("IDirect3DDevice9::Reset: " + std::to_string(m_HeldDefault) +
          " default-pool resources or swap-chain surfaces are still held");
      checked = D3DERR_INVALIDCALL;
    }
    if (FAILED(checked)) {
      // A failed Reset leaves the device unusable until a later one succeeds, even if it was not
      // lost before.
      m_Lost = D3DERR_DEVICENOTRESET;
      return checked;
    }
    // Bindings first, because the state holds its own references to the back buffer and depth
    // surface; releasing just the device's would keep the old surfaces alive.
    ReleaseBindings();
    ReleaseSwapChainSurfaces();
    // Stored before SetDefaultState, which reads the depth setting from it.
    m_Present = p;
    CreateSwapChainSurfaces(p);
    SetDefaultState();
    // A scene that was open when Reset was called is forgotten, so the application starts again
    // with BeginScene.
    m_InScene = false;
    m_Lost = D3D_OK;
    *params = p;
    return D3D_OK;
  } catch (const std::exception& e) {
    Log(std::string("IDirect3DDevice9::Reset: ") + e.what());
    // The old surfaces may already be gone at this point, so the device asks for another Reset.
    m_Lost = D3DERR_DEVICENOTRESET;
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

// Each index below BackBufferCount gives the same surface, because one is created: with a count of
// 3, indices 0, 1 and 2 all return it. The caller gets a public reference, and while it is held
// Reset is refused.
HRESULT Device::GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) {
  Record("GetBackBuffer", {swapChain, backBuffer, static_cast<uint64_t>(type)});
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  if (swapChain != 0 || backBuffer >= m_Present.BackBufferCount || type != D3DBACKBUFFER_TYPE_MONO) {
    return D3DERR_INVALIDCALL;
  }
  m_pBackBuffer->AddRef();
  *surface = m_pBackBuffer;
  return D3D_OK;
}

// ---- resource creation -----------------------------------------------------------------

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DTexture9** texture, HANDLE* sharedHandle) {
  // Records the arguments as the application passed them, before levels is changed below.
  Record("CreateTexture", {width, height, levels, usage, static_cast<uint64_t>(format), static_cast<uint64_t>(pool)});
  if (texture == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  const FormatInfo* info = FindFormat(format);
  if (sharedHandle != nullptr || width == 0 || height == 0 || width > 8192 || height > 8192 || info == nullptr ||
      !info->texture || pool > D3DPOOL_SCRATCH) {
    return D3DERR_INVALIDCALL;
  }
  // A depth format has no place in a texture here, and a render target needs a format that can be
  // drawn to. CheckDeviceFormat gives the same answers in advance.
  const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
  if ((usage & D3DUSAGE_DEPTHSTENCIL) || (target && !info->renderTarget)) {
    return D3DERR_INVALIDCALL;
  }
  // Render targets and dynamic textures have to be in the default pool, so an application must
  // release them before Reset.
  if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC)) && pool != D3DPOOL_DEFAULT) {
    return D3DERR_INVALIDCALL;
  }
  if (target && (usage & D3DUSAGE_DYNAMIC)) {
    return D3DERR_INVALIDCALL;
  }
  const UINT full = FullMipCount(width, height);
  // Generated mip levels are not provided, so such a texture gets one level and the requested
  // number is ignored. CheckDeviceFormat announces this with D3DOK_NOAUTOGEN.
  if (usage & D3DUSAGE_AUTOGENMIPMAP) {
    levels = 1;
  }
  // Zero asks for the full chain. A 256 × 64 texture then gets 9 levels, and an explicit request
  // for 10 is refused by the next test.
  if (levels == 0) {
    levels = full;
  }
  if (levels > full) {
    return D3DERR_INVALIDCALL;
  }
  try {
    *texture = new Texture(this, *info, width, height, levels, usage, pool);
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

HRESULT Device::CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DCubeTexture9** texture, HANDLE* sharedHandle) {
  // The checks follow CreateTexture with a single edge length for both sides. Calling with levels
  // 0 and an edge of 128 gives 8 levels, from 128 down to 1.
  Record("CreateCubeTexture", {edgeLength, levels, usage, static_cast<uint64_t>(format), static_cast<uint64_t>(pool)});
  if (texture == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  const FormatInfo* info = FindFormat(format);
  if (sharedHandle != nullptr || edgeLength == 0 || edgeLength > 8192 || info == nullptr || !info->texture ||
      pool > D3DPOOL_SCRATCH) {
    return D3DERR_INVALIDCALL;
  }
  const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
  if ((usage & D3DUSAGE_DEPTHSTENCIL) || (target && !info->renderTarget)) {
    return D3DERR_INVALIDCALL;
  }
  if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC)) && pool != D3DPOOL_DEFAULT) {
    return D3DERR_INVALIDCALL;
  }
  const UINT full = FullMipCount(edgeLength, edgeLength);
  if (usage & D3DUSAGE_AUTOGENMIPMAP) {
    levels = 1;
  }
  if (levels == 0) {
    levels = full;
  }
  if (levels > full) {
    return D3DERR_INVALIDCALL;
  }
  try {
    *texture = new CubeTexture(this, *info, edgeLength, levels, usage, pool);
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

HRESULT Device::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                   HANDLE* sharedHandle) {
  // Takes the buffer through argument checks and an optional vertex format check. An fvf of 0
  // means that the buffer has no fixed layout, so there is no stride to compare with.
  Record("CreateVertexBuffer", {length, usage, fvf, static_cast<uint64_t>(pool)});
  if (buffer == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *buffer = nullptr;
  if (sharedHandle != nullptr || length == 0 || pool > D3DPOOL_SCRATCH ||
      (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))) {
    return D3DERR_INVALIDCALL;
  }
  // Dynamic buffers are refused in the managed pool but allowed in system memory, unlike dynamic
  // textures, which must be in the default pool.
  if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED) {
    return D3DERR_INVALIDCALL;
  }
  if (fvf != 0) {
    UINT stride = 0;
    // The format has to be valid and the buffer must hold at least one whole vertex. Position and
    // diffuse colour take 12 + 4 = 16 bytes, so a length of 12 is refused.
    if (FvfElements(fvf, &stride).empty() || length < stride) {
      return D3DERR_INVALIDCALL;
    }
  }
  try {
    *buffer = new VertexBuffer(this, length, usage, fvf, pool);
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

HRESULT Device::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DIndexBuffer9** buffer, HANDLE* sharedHandle) {
  Record("CreateIndexBuffer", {length, usage, static_cast<uint64_t>(format), static_cast<uint64_t>(pool)});
  if (buffer == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *buffer = nullptr;
  // The index size comes from the format, so only the 16-bit and 32-bit index formats are
  // accepted, the same two that CheckDeviceFormat reports.
  if (sharedHandle != nullptr || length == 0 || pool > D3DPOOL_SCRATCH ||
      (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) ||
      (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))) {
    return D3DERR_INVALIDCALL;
  }
  if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED) {
    return D3DERR_INVALIDCALL;
  }
  try {
    *buffer = new IndexBuffer(this, length, usage, format, pool);
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

// Common end of the three surface creation functions, which record the call and check their own
// arguments first. The usage says which kind is wanted: render target, depth-stencil, or 0 for a
// plain surface, and the format must be able to serve it.
HRESULT Device::CreateSurfaceChecked(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                                     bool lockable, IDirect3DSurface9** surface) {
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  const FormatInfo* info = FindFormat(format);
  if (width == 0 || height == 0 || width > 8192 || height > 8192 || info == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  if ((usage & D3DUSAGE_RENDERTARGET) && !info->renderTarget) {
    return D3DERR_INVALIDCALL;
  }
  if ((usage & D3DUSAGE_DEPTHSTENCIL) && !info->depth) {
    return D3DERR_INVALIDCALL;
  }
  // A plain surface cannot have a depth format, so CreateOffscreenPlainSurface refuses those
  // through this test.
  if (usage == 0 && info->depth) {
    return D3DERR_INVALIDCALL;
  }
  try {
    *surface = new Surface(this, *info, width, height, usage, pool, lockable);
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

HRESULT Device::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                   DWORD, BOOL lockable, IDirect3DSurface9** surface, HANDLE* sharedHandle) {
  // The quality level has no name and no effect, since multisampling is refused.
  Record("CreateRenderTarget", {width, height, static_cast<uint64_t>(format), static_cast<uint64_t>(lockable)});
  // Cleared here as well as in CreateSurfaceChecked, because the test below can return before that
  // function is reached. A null output pointer is left for it to refuse.
  if (surface != nullptr) {
    *surface = nullptr;
  }
  if (sharedHandle != nullptr || multiSample != D3DMULTISAMPLE_NONE) {
    return D3DERR_INVALIDCALL;
  }
  return CreateSurfaceChecked(width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, lockable != FALSE,
                              surface);
}

HRESULT Device::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                          DWORD, BOOL, IDirect3DSurface9** surface, HANDLE* sharedHandle) {
  // Neither the quality level nor the discard flag is used, and the surface is never lockable.
  Record("CreateDepthStencilSurface", {width, height, static_cast<uint64_t>(format)});
  if (surface != nullptr) {
    *surface = nullptr;
  }
  if (sharedHandle != nullptr || multiSample != D3DMULTISAMPLE_NONE) {
    return D3DERR_INVALIDCALL;
  }
  return CreateSurfaceChecked(width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, false, surface);
}

HRESULT Device::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DSurface9** surface, HANDLE* sharedHandle) {
  Record("CreateOffscreenPlainSurface", {width, height, static_cast<uint64_t>(format), static_cast<uint64_t>(pool)});
  if (surface != nullptr) {
    *surface = nullptr;
  }
  // Plain surfaces may be in the default, system memory or scratch pool; Direct3D has no managed
  // ones.
  if (sharedHandle != nullptr || pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH) {
    return D3DERR_INVALIDCALL;
  }
  // Usage 0 marks a plain surface, and lockable is always true, because the application fills and
  // reads these directly.
  return CreateSurfaceChecked(width, height, format, 0, pool, true, surface);
}

// Copies the application's array up to its end marker, checking each element on the way, and gives
// the finished list to the new declaration. The application's array is not needed after the call.
HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** decl) {
  Record("CreateVertexDeclaration", {Ptr(elements)});
  if (decl == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *decl = nullptr;
  if (elements == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  std::vector<D3DVERTEXELEMENT9> list;
  try {
    list.reserve(MAXD3DDECLLENGTH);  // the loop below adds no more
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  for (int i = 0;; ++i) {
    // The marker has to be found within the first MAXD3DDECLLENGTH entries; this bound keeps a
    // list without one from being read on and on.
    if (i >= MAXD3DDECLLENGTH) {
      return D3DERR_INVALIDCALL;
    }
    const D3DVERTEXELEMENT9& e = elements[i];
    // Tested before the range checks, which would refuse the marker itself for its unused type.
    if (e.Stream == 0xFF) {
      break;
    }
    // Offsets have to be multiples of 4, so 12 passes and 14 is refused.
    if (e.Stream >= kMaxStreams || e.Type >= D3DDECLTYPE_UNUSED || e.Usage > D3DDECLUSAGE_SAMPLE ||
        e.Method > D3DDECLMETHOD_LOOKUPPRESAMPLED || (e.Offset & 3) != 0) {
      return D3DERR_INVALIDCALL;
    }
    // A usage and its index may occur once in the declaration, even across streams, so that each
    // vertex input has one source. Texture coordinates 0 and 1 together are fine; two with index 0
    // are not.
    for (const auto& other : list) {
      if (other.Usage == e.Usage && other.UsageIndex == e.UsageIndex) {
        return D3DERR_INVALIDCALL;
      }
    }
    list.push_back(e);
  }
  try {
    *decl = new VertexDeclaration(this, std::move(list));
    return D3D_OK;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
}

// ---- state -----------------------------------------------------------------------------

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  // The log gets the state and the 16 matrix values, where most calls with a pointer argument log
  // the pointer. The list is built for recording devices alone, which spares the others the
  // allocation on a frequent call. A null matrix logs the state by itself.
  if (m_Records) {
    std::vector<uint64_t> args{static_cast<uint64_t>(state)};
    if (matrix != nullptr) {
      for (int i = 0; i < 16; ++i) {
        args.push_back(Bits(matrix->m[i / 4][i % 4]));
      }
    }
    m_Log.Add("SetTransform", std::move(args));
  }
  if (matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  D3DMATRIX* target = nullptr;
  // Finds the matrix that the state names. World matrices use the numbers 256 to 511, so
  // D3DTS_WORLD, which is 256, is world[0] and 511 is world[255]. Numbers outside the known ranges
  // are refused.
  const DWORD s = static_cast<DWORD>(state);
  if (s == D3DTS_VIEW) {
    target = &m_State.view;
  } else if (s == D3DTS_PROJECTION) {
    target = &m_State.projection;
  } else if (s >= D3DTS_TEXTURE0 && s <= D3DTS_TEXTURE7) {
    target = &m_State.textureMatrices[s - D3DTS_TEXTURE0];
  } else if (s >= 256 && s < 512) {
    target = &m_State.world[s - 256];
  } else {
    return D3DERR_INVALIDCALL;
  }
  // Compares bytes. Setting an equal matrix again costs no update, while 0.0 against -0.0 counts
  // as a change, which merely causes an extra one.
  if (std::memcmp(target, matrix, sizeof(D3DMATRIX)) == 0) {
    return D3D_OK;
  }
  *target = *matrix;
  m_State.dirty |= kDirtyTransforms;
  if (s == D3DTS_PROJECTION) {
    m_State.dirty |= kDirtyVertexPipe;  // decides between depth and eye-distance fog
  }
  return D3D_OK;
}

// Maps state numbers exactly as SetTransform does; a range added there has to be added here, since
// MultiplyTransform uses both.
HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (matrix == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const DWORD s = static_cast<DWORD>(state);
  if (s == D3DTS_VIEW) {
    *matrix = m_State.view;
  } else if (s == D3DTS_PROJECTION) {
    *matrix = m_State.projection;
  } else if (s >= D3DTS_TEXTURE0 && s <= D3DTS_TEXTURE7) {
    *matrix = m_State.textureMatrices[s - D3DTS_TEXTURE0];
  } else if (s >= 256 && s < 512) {
    *matrix = m_State.world[s - 256];
  } else {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

// Reads the current matrix, multiplies and stores the product through SetTransform, which marks
// the dirty bits. GetTransform also serves as the check on the state number.
HRESULT Device::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  Record("MultiplyTransform", {static_cast<uint64_t>(state), Ptr(matrix)});
  D3DMATRIX current;
  if (matrix == nullptr || FAILED(GetTransform(state, &current))) {
    return D3DERR_INVALIDCALL;
  }
  D3DMATRIX product;
  // The new matrix stands on the left, so with Direct3D's row vectors it acts before the current
  // one. If the current matrix moves x by 10 and the new one scales by 2, x = 1 becomes 1 × 2 + 10
  // = 12.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        sum += matrix->m[r][k] * current.m[k][c];
      }
      product.m[r][c] = sum;
    }
  }
  const bool records = m_Records;
  m_Records = false;  // the inner call is part of this one
  const HRESULT result = SetTransform(state, &product);
  // Puts back the former value, not simply true, so a device that does not record stays that way.
  m_Records = records;
  return result;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* viewport) {
  if (viewport != nullptr) {
    Record("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height, Bits(viewport->MinZ),
                           Bits(viewport->MaxZ)});
  } else {
    Record("SetViewport", {0});
  }
  if (viewport == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  Surface* target = m_State.renderTargets[0];
  // The viewport must have an area and lie within render target 0. The sums are made in 64 bits
  // because X + Width can wrap in 32: 0xffffffff + 2 would become 1 and pass.
  if (viewport->Width == 0 || viewport->Height == 0 || target == nullptr ||
      static_cast<uint64_t>(viewport->X) + viewport->Width > target->Width() ||
      static_cast<uint64_t>(viewport->Y) + viewport->Height > target->Height() || !std::isfinite(viewport->MinZ) ||
      !std::isfinite(viewport->MaxZ)) {
    return D3DERR_INVALIDCALL;
  }
  if (std::memcmp(&m_State.viewport, viewport, sizeof(D3DVIEWPORT9)) != 0) {
    m_State.viewport = *viewport;
    // The transforms are marked too, as in ResetViewportToTarget.
    m_State.dirty |= kDirtyViewport | kDirtyTransforms;
  }
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* viewport) {
  if (viewport == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *viewport = m_State.viewport;
  return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* material) {
  Record("SetMaterial", {Ptr(material)});
  if (material == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // A byte comparison, so a material set again without changes does not cause the lighting to be
  // updated.
  if (std::memcmp(&m_State.material, material, sizeof(D3DMATERIAL9)) != 0) {
    m_State.material = *material;
    m_State.dirty |= kDirtyLighting;
  }
  return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL9* material) {
  if (material == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *material = m_State.material;
  return D3D_OK;
}

// Stores the light under any index the application likes; the slots are in a map, so gaps cost
// nothing. A slot that already exists keeps its enabled flag. There is no comparison with the old
// light, so each accepted call marks the lighting and the vertex pipeline.
HRESULT Device::SetLight(DWORD index, const D3DLIGHT9* light) {
  Record("SetLight", {index, Ptr(light)});
  if (light == nullptr || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL || light->Range < 0.0f) {
    return D3DERR_INVALIDCALL;
  }
  try {
    m_State.lights[index].light = *light;
  } catch (const std::bad_alloc&) {
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  m_State.dirty |= kDirtyLighting | kDirtyVertexPipe;
  return D3D_OK;
}

HRESULT Device::GetLight(DWORD index, D3DLIGHT9* light) {
  auto it = m_State.lights.find(index);
  if (light == nullptr || it == m_State.lights.end()) {
    return D3DERR_INVALIDCALL;
  }
  *light = it->second.light;
  return D3D_OK;
}

// Switches a light on or off. An index that was never set gets a default light first, even when
// the call is to switch it off, so GetLight works for that index afterwards.
HRESULT Device::LightEnable(DWORD index, BOOL enable) {
  Record("LightEnable", {index, static_cast<uint64_t>(enable)});
  auto it = m_State.lights.find(index);
  if (it == m_State.lights.end()) {
    // Direct3D makes a default light: white, directional, along +z.
    LightSlot slot;
    slot.light.Type = D3DLIGHT_DIRECTIONAL;
    slot.light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    slot.light.Direction = {0.0f, 0.0f, 1.0f};
    try {
      it = m_State.lights.emplace(index, slot).first;
    } catch (const std::bad_alloc&) {
      return D3DERR_OUTOFVIDEOMEMORY;
    }
  }
  const bool on = enable != FALSE;
  // The limit applies to lights that are on at the same time, not to those defined. Counting is
  // needed just when a light goes from off to on; enabling one that is already on succeeds even at
  // the limit.
  if (on && !it->second.enabled) {
    int active = 0;
    for (const auto& entry : m_State.lights) {
      active += entry.second.enabled ? 1 : 0;
    }
    if (active >= kMaxActiveLights) {
      return D3DERR_INVALIDCALL;
    }
  }
  if (it->second.enabled != on) {
    it->second.enabled = on;
    // The vertex pipeline is marked along with the lighting values, as in SetLight.
    m_State.dirty |= kDirtyLighting | kDirtyVertexPipe;
  }
  return D3D_OK;
}

HRESULT Device::GetLightEnable(DWORD index, BOOL* enable) {
  auto it = m_State.lights.find(index);
  if (enable == nullptr || it == m_State.lights.end()) {
    return D3DERR_INVALIDCALL;
  }
  // Direct3D reports an enabled light with a non-zero value of its own choosing.
  *enable = it->second.enabled ? 128 : FALSE;
  return D3D_OK;
}

// Checks the state number but not the value, which is stored as given. RenderStateGroup then picks
// the dirty bits, so a state that comes to affect another group has to be mapped there.
HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  Record("SetRenderState", {static_cast<uint64_t>(state), value});
  const DWORD s = static_cast<DWORD>(state);
  if (s >= kRenderStates) {
    return D3DERR_INVALIDCALL;
  }
  if (m_State.renderStates[s] == value) {
    return D3D_OK;
  }
  m_State.renderStates[s] = value;
  m_State.dirty |= RenderStateGroup(s);
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = 0;
  const DWORD s = static_cast<DWORD>(state);
  if (s >= kRenderStates) {
    return D3DERR_INVALIDCALL;
  }
  *value = m_State.renderStates[s];
  return D3D_OK;
}

// SamplerSlot turns the application's stage number into an index and gives a negative one for
// numbers it does not accept. The caller gets a public reference to the bound texture, or null
// with D3D_OK for an empty slot.
HRESULT Device::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
  if (texture == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  const int slot = SamplerSlot(stage);
  if (slot < 0) {
    return D3DERR_INVALIDCALL;
  }
  BaseTexture* bound = m_State.textures[slot];
  if (bound != nullptr) {
    bound->Core().AddRefPublic();
    *texture = bound->Interface();
  }
  return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
  Record("SetTexture", {stage, Ptr(texture)});
  const int slot = SamplerSlot(stage);
  if (slot < 0) {
    return D3DERR_INVALIDCALL;
  }
  BaseTexture* impl = ToBaseTexture(texture);
  // A null texture unbinds the slot. A non-null one must be of a known kind and belong to this
  // device, because the backend objects of another device mean nothing here.
  if (texture != nullptr && (impl == nullptr || impl->Core().GetDeviceImpl() != this)) {
    return D3DERR_INVALIDCALL;
  }
  BaseTexture*& bound = m_State.textures[slot];
  if (bound == impl) {
    return D3D_OK;
  }
  // Tells whether the slot becomes filled or empty or the number of faces changes, as between a
  // flat and a cube texture. Exchanging one texture for another of the same kind is then the
  // cheaper case.
  const bool kindChanged = bound == nullptr || impl == nullptr || bound->Faces() != impl->Faces();
  if (impl != nullptr) {
    impl->Core().AddRefPrivate();
  }
  if (bound != nullptr) {
    bound->Core().ReleasePrivate();
  }
  bound = impl;
  m_State.dirty |= kDirtyTextures;
  // One bit for each slot, so slot 3 sets the value 8, and the other slots need no new look.
  m_State.dirtyTextures |= 1u << slot;
  // Just the slots below kMaxStages, those with texture stages, affect the pixel pipeline in this
  // way.
  if (kindChanged && slot < kMaxStages) {
    m_State.dirty |= kDirtyPixelPipe;
  }
  return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = 0;
  // Stage state numbers start at 1, so 0 is refused although the array has an element for it.
  // SetTextureStageState applies the same test.
  const DWORD t = static_cast<DWORD>(type);
  if (stage >= kMaxStages || t == 0 || t >= kStageStates) {
    return D3DERR_INVALIDCALL;
  }
  *value = m_State.stageStates[stage][t];
  return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  Record("SetTextureStageState", {stage, static_cast<uint64_t>(type), value});
  const DWORD t = static_cast<DWORD>(type);
  if (stage >= kMaxStages || t == 0 || t >= kStageStates) {
    return D3DERR_INVALIDCALL;
  }
  // The slot is a reference into the state array, so the assignment below changes the stored state
  // itself. Just as with render states, the value is not checked.
  DWORD& slot = m_State.stageStates[stage][t];
  if (slot == value) {
    return D3D_OK;
  }
  slot = value;
  m_State.dirty |= StageStateGroup(t);
  return D3D_OK;
}

HRESULT Device::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
  if (value == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *value = 0;
  const int slot = SamplerSlot(sampler);
  const DWORD t = static_cast<DWORD>(type);
  if (slot < 0 || t == 0 || t >= kSamplerStates) {
    return D3DERR_INVALIDCALL;
  }
  *value = m_State.samplerStates[slot][t];
  return D3D_OK;
}

// Uses the same slot numbers as SetTexture, and marks the changed slot in a mask of its own, so
// that new filter settings do not count as a new texture.
HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  Record("SetSamplerState", {sampler, static_cast<uint64_t>(type), value});
  const int slot = SamplerSlot(sampler);
  const DWORD t = static_cast<DWORD>(type);
  if (slot < 0 || t == 0 || t >= kSamplerStates) {
    return D3DERR_INVALIDCALL;
  }
  DWORD& current = m_State.samplerStates[slot][t];
  if (current == value) {
    return D3D_OK;
  }
  current = value;
  m_State.dirty |= kDirtySamplers;
  m_State.dirtySamplers |= 1u << slot;
  return D3D_OK;
}

HRESULT Device::SetScissorRect(const RECT* rect) {
  if (rect != nullptr) {
    // The sides are signed; the casts extend the sign, so -1 is logged as a 64-bit value with all
    // bits set.
    Record("SetScissorRect", {static_cast<uint64_t>(rect->left), static_cast<uint64_t>(rect->top),
                              static_cast<uint64_t>(rect->right), static_cast<uint64_t>(rect->bottom)});
  } else {
    Record("SetScissorRect", {0});
  }
  if (rect == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // The rectangle is kept as given, without comparing it to the render target as SetViewport does.
  if (std::memcmp(&m_State.scissor, rect, sizeof(RECT)) != 0) {
    m_State.scissor = *rect;
    m_State.dirty |= kDirtyScissor;
  }
  return D3D_OK;
}

HRESULT Device::GetScissorRect(RECT* rect) {
  if (rect == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *rect = m_State.scissor;
  return D3D_OK;
}

// A declaration and an FVF code exclude each other: setting either one clears the other, so at
// most one describes the vertices.
HRESULT Device::SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) {
  Record("SetVertexDeclaration", {Ptr(decl)});
  VertexDeclaration* impl = static_cast<VertexDeclaration*>(decl);
  // A null declaration when none is bound is a repeat only if no FVF is set either; otherwise the
  // call still has to clear the FVF code.
  if (m_State.declaration == impl && (impl != nullptr || m_State.fvf == 0)) {
    return D3D_OK;
  }
  if (impl != nullptr) {
    impl->AddRefPrivate();
  }
  if (m_State.declaration != nullptr) {
    m_State.declaration->ReleasePrivate();
  }
  m_State.declaration = impl;
  m_State.fvf = 0;
  m_State.dirty |= kDirtyVertexFormat | kDirtyVertexPipe | kDirtyPixelPipe;
  return D3D_OK;
}

// Gives null with D3D_OK when no declaration is bound, for instance while an FVF code is in use. A
// non-null result carries a reference for the caller.
HRESULT Device::GetVertexDeclaration(IDirect3DVertexDeclaration9** decl) {
  if (decl == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *decl = m_State.declaration;
  if (m_State.declaration != nullptr) {
    m_State.declaration->AddRef();
  }
  return D3D_OK;
}

// Replaces the effect program held by the state; null goes back to drawing without one. The state
// shares ownership, so the caller may drop its pointer. Setting the same program again marks the
// effect as changed.
void Device::SetEffectProgram(std::shared_ptr<const EffectProgram> program) {
  if (program == nullptr) {
    Record("SetEffectProgram", {0});
  } else {
    // Logged before the pointer is moved into the state, since program is empty after that. The
    // log notes whether each of the two shader texts is present, not the texts themselves.
    Record("SetEffectProgram", {Ptr(program.get()), program->vertexGlsl.empty() ? 0u : 1u,
                                program->pixelGlsl.empty() ? 0u : 1u, program->samplers});
  }
  if (program == nullptr && m_State.effect == nullptr) {
    return;
  }
  m_State.effect = std::move(program);
  m_State.dirty |= kDirtyEffect;
}

HRESULT Device::SetFVF(DWORD fvf) {
  Record("SetFVF", {fvf});
  // An fvf of 0 is accepted and leaves no vertex format set; any other code has to describe at
  // least one element.
  if (fvf != 0 && FvfElements(fvf, nullptr).empty()) {
    return D3DERR_INVALIDCALL;
  }
  // The same code counts as a repeat just when no declaration is bound. With one bound, the call
  // must go on and release it.
  if (m_State.fvf == fvf && m_State.declaration == nullptr) {
    return D3D_OK;
  }
  if (m_State.declaration != nullptr) {
    m_State.declaration->ReleasePrivate();
    m_State.declaration = nullptr;
  }
  m_State.fvf = fvf;
  m_State.dirty |= kDirtyVertexFormat | kDirtyVertexPipe | kDirtyPixelPipe;
  return D3D_OK;
}

// Returns 0 while a declaration is bound, because SetVertexDeclaration clears the code.
HRESULT Device::GetFVF(DWORD* fvf) {
  if (fvf == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *fvf = m_State.fvf;
  return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  Record("SetStreamSource", {stream, Ptr(buffer), offset, stride});
  if (stream >= kMaxStreams) {
    return D3DERR_INVALIDCALL;
  }
  VertexBuffer* impl = static_cast<VertexBuffer*>(buffer);
  if (impl != nullptr && impl->Core().GetDeviceImpl() != this) {
    return D3DERR_INVALIDCALL;
  }
  StreamBinding& binding = m_State.streams[stream];
  // A repeat needs all three to match; the same buffer with another offset or stride is a real
  // change.
  if (binding.buffer == impl && binding.offset == offset && binding.stride == stride) {
    return D3D_OK;
  }
  // The order matters when just the offset changes and both pointers are the same buffer: if the
  // binding held the last reference, releasing first could destroy the buffer that is about to be
  // bound again.
  if (impl != nullptr) {
    impl->Core().AddRefPrivate();
  }
  if (binding.buffer != nullptr) {
    binding.buffer->Core().ReleasePrivate();
  }
  binding = {impl, offset, stride};
  m_State.dirty |= kDirtyStreams;
  return D3D_OK;
}

HRESULT Device::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) {
  if (buffer == nullptr || offset == nullptr || stride == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *buffer = nullptr;
  *offset = 0;
  *stride = 0;
  if (stream >= kMaxStreams) {
    return D3DERR_INVALIDCALL;
  }
  const StreamBinding& binding = m_State.streams[stream];
  if (binding.buffer != nullptr) {
    // The caller owns this public reference, apart from the private one that the binding keeps.
    binding.buffer->AddRef();
    *buffer = binding.buffer;
  }
  *offset = binding.offset;
  *stride = binding.stride;
  return D3D_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* indices) {
  Record("SetIndices", {Ptr(indices)});
  IndexBuffer* impl = static_cast<IndexBuffer*>(indices);
  // A buffer from another device is refused; null passes and unbinds the index buffer.
  if (impl != nullptr && impl->Core().GetDeviceImpl() != this) {
    return D3DERR_INVALIDCALL;
  }
  if (m_State.indices == impl) {
    return D3D_OK;
  }
  if (impl != nullptr) {
    impl->Core().AddRefPrivate();
  }
  if (m_State.indices != nullptr) {
    m_State.indices->Core().ReleasePrivate();
  }
  m_State.indices = impl;
  m_State.dirty |= kDirtyIndices;
  return D3D_OK;
}

// As with the other getters, an empty binding gives null and success, and a bound buffer comes
// with a reference that the caller must release.
HRESULT Device::GetIndices(IDirect3DIndexBuffer9** indices) {
  if (indices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *indices = m_State.indices;
  if (m_State.indices != nullptr) {
    m_State.indices->AddRef();
  }
  return D3D_OK;
}

}  // namespace d3d9
}  // namespace tzp
