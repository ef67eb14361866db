// Direct3DCreate9 and the Direct3D object: adapter, display modes, format checks, caps and
// device creation; the layer's own calls of tzp_d3d9.h.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tzp_d3d9_device.h"

// Answers an application's questions about adapter 0 and then hands it a rendering device, with
// SDL supplying the display modes behind the Direct3D 9 interface. Direct3DCreate9 makes the root
// object; its check functions share a few rules (adapter 0, a device type in range, a known
// format) that device creation and resource creation in the device code apply too, so an answer
// given here has to match what is accepted there. CreateDevice settles whether the device records
// calls or draws through OpenGL and passes the rest to Device::Create. The free functions in
// namespace tzp reach behind a public device pointer through Device::From and treat a null result
// as "not one of ours". The state shared between calls is the atomic backend choice, read when a
// device is created.
const IID IID_IDirect3D9 = {0x81bdcbca, 0x64d4, 0x426d, {0xae, 0x8d, 0xad, 0x01, 0x47, 0xf4, 0x27, 0x5c}};

namespace tzp {

namespace {

// Process-wide choice that can be changed from any thread. Automatic leaves the decision to the
// environment variable read in RecordChosen.
std::atomic<D3D9Backend> g_Backend{D3D9Backend::Automatic};

// An explicit choice in g_Backend wins over the environment. Under Automatic the variable is read
// anew on each call, and the comparison is exact: "record" selects recording, while "Record", an
// empty value or an unset variable selects OpenGL.
bool RecordChosen() {
  switch (g_Backend.load()) {
    case D3D9Backend::GL:
      return false;
    case D3D9Backend::Record:
      return true;
    case D3D9Backend::Automatic:
      break;
  }
  const char* value = std::getenv("TZ_D3D9_BACKEND");
  return value != nullptr && std::strcmp(value, "record") == 0;
}

// Formats a display can be in, which are fewer than those a back buffer can have: A8R8G8B8 passes
// ValidBackBufferFormat but fails here because a display mode has no alpha.
bool IsDisplayFormat(D3DFORMAT format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

// The desktop mode of SDL display 0. If SDL video is not initialised, the query fails or a size is
// not positive, the caller still gets a usable 1024 × 768 at 60 Hz, so there is no error to
// handle.
D3DDISPLAYMODE CurrentMode() {
  D3DDISPLAYMODE mode{1024, 768, 60, D3DFMT_X8R8G8B8};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_DisplayMode sdl;
    if (SDL_GetDesktopDisplayMode(0, &sdl) == 0 && sdl.w > 0 && sdl.h > 0) {
      mode.Width = static_cast<UINT>(sdl.w);
      mode.Height = static_cast<UINT>(sdl.h);
      // SDL reports a refresh rate of 0 when it is unknown; 60 stands in for it, so callers never
      // see 0.
      mode.RefreshRate = sdl.refresh_rate > 0 ? static_cast<UINT>(sdl.refresh_rate) : 60;
    }
  }
  return mode;
}

// Builds the mode list afresh from SDL on each call. The result is never empty, and each entry
// carries X8R8G8B8 whatever pixel format SDL gave; EnumAdapterModes puts the requested format in
// its place.
std::vector<D3DDISPLAYMODE> Modes() {
  std::vector<D3DDISPLAYMODE> modes;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // SDL returns a negative number on failure, in which case the loop does not run and the
    // fallback below applies.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode sdl;
      if (SDL_GetDisplayMode(0, i, &sdl) == 0 && sdl.w > 0 && sdl.h > 0) {
        modes.push_back({static_cast<UINT>(sdl.w), static_cast<UINT>(sdl.h),
                         sdl.refresh_rate > 0 ? static_cast<UINT>(sdl.refresh_rate) : 60, D3DFMT_X8R8G8B8});
      }
    }
  }
  // With no usable entry the current mode becomes the single one, so an application that
  // enumerates modes finds at least one to choose.
  if (modes.empty()) {
    modes.push_back(CurrentMode());
  }
  return modes;
}

}  // namespace

// Returns the previous choice so that a caller can put it back afterwards. Devices that already
// exist keep their backend, since the choice is read during CreateDevice.
D3D9Backend D3D9SetBackend(D3D9Backend backend) { return g_Backend.exchange(backend); }

// The list is returned by value, so the caller's copy does not change when the device records more
// calls or is cleared. A foreign or null device and a device that does not record both give an
// empty list.
std::vector<D3D9Call> D3D9Calls(IDirect3DDevice9* device) {
  d3d9::Device* impl = d3d9::Device::From(device);
  if (impl == nullptr || !impl->Records()) {
    return {};
  }
  return impl->Calls().Calls();
}

void D3D9ClearCalls(IDirect3DDevice9* device) {
  d3d9::Device* impl = d3d9::Device::From(device);
  if (impl != nullptr) {
    impl->Calls().Clear();
  }
}

// Adds field by field, which lets totals be built from single frames. A counter added to the
// struct needs a line here, or it stays out of such sums.
D3D9FrameStats& D3D9FrameStats::operator+=(const D3D9FrameStats& other) {
  frames += other.frames;
  drawCalls += other.drawCalls;
  primitives += other.primitives;
  stateChanges += other.stateChanges;
  textureBinds += other.textureBinds;
  textures += other.textures;
  bufferUploadBytes += other.bufferUploadBytes;
  textureUploadBytes += other.textureUploadBytes;
  programSwitches += other.programSwitches;
  return *this;
}

// Either output may be null when the caller wants just the other. On false neither is written.
bool D3D9GetFrameStats(IDirect3DDevice9* device, D3D9FrameStats* lastFrame, D3D9FrameStats* total) {
  d3d9::Device* impl = d3d9::Device::From(device);
  if (impl == nullptr) {
    return false;
  }
  if (lastFrame != nullptr) {
    *lastFrame = impl->LastFrame();
  }
  if (total != nullptr) {
    *total = impl->TotalFrames();
  }
  return true;
}

bool D3D9PrintFrameStats(IDirect3DDevice9* device, bool print) {
  d3d9::Device* impl = d3d9::Device::From(device);
  if (impl == nullptr) {
    return false;
  }
  impl->PrintFrameStats(print);
  return true;
}

// Turns summed counters into per-frame averages and one line of text. The frame rate comes from
// the true frame count, so zero frames or a time of zero or less prints 0.0 fps.
std::string D3D9FrameStatsLine(const D3D9FrameStats& sum, double seconds) {
  // Zero frames would divide by zero below, so the averages then use 1 and show the raw sums.
  const double frames = sum.frames > 0 ? static_cast<double>(sum.frames) : 1.0;
  const double fps = seconds > 0.0 ? static_cast<double>(sum.frames) / seconds : 0.0;
  // Adding half a frame count before the division rounds to the nearest whole number, because the
  // cast cuts off the fraction. With 10 draws in 4 frames it is (10 + 2) / 4 = 3, where 10 / 4
  // alone would give 2.
  auto each = [frames](uint64_t value) { return static_cast<unsigned long long>((static_cast<double>(value) + frames / 2) / frames); };
  char line[320];
  // The snprintf bound keeps the text inside the buffer: a line that is too long is cut and still
  // ends in a zero byte.
  std::snprintf(line, sizeof(line),
                "d3d9: %.1f fps, per frame: %llu draws, %llu primitives, %llu state changes, %llu texture binds "
                "(%llu textures), %.1f KiB buffer uploads, %.1f KiB texture uploads, %llu program switches",
                fps, each(sum.drawCalls), each(sum.primitives), each(sum.stateChanges), each(sum.textureBinds),
                each(sum.textures),
                static_cast<double>(sum.bufferUploadBytes) / frames / 1024.0,
                static_cast<double>(sum.textureUploadBytes) / frames / 1024.0, each(sum.programSwitches));
  return line;
}

// Puts the device into a lost state on request, so an application's recovery path can be run. With
// resettable true the next Reset may succeed; with false Reset keeps returning D3DERR_DEVICELOST.
bool D3D9LoseDevice(IDirect3DDevice9* device, bool resettable) {
  d3d9::Device* impl = d3d9::Device::From(device);
  if (impl == nullptr) {
    return false;
  }
  impl->LoseDevice(resettable);
  return true;
}

namespace d3d9 {

// Clears the output before comparing, so a caller that ignores E_NOINTERFACE holds null and not an
// old pointer. On success the caller owns one reference.
HRESULT Direct3D::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDirect3D9)) {
    AddRef();
    *object = static_cast<IDirect3D9*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG Direct3D::AddRef() { return ++m_Refs; }

// Deletes the object when the last reference goes. Each Device holds a reference of its own, so an
// application may release this object before its devices.
ULONG Direct3D::Release() {
  // A count already at 0 is left alone; decrementing it would wrap to a huge unsigned value.
  if (m_Refs.load() == 0) {
    return 0;
  }
  // The new count is kept in a local because m_Refs no longer exists once the object has deleted
  // itself.
  const ULONG count = --m_Refs;
  if (count == 0) {
    delete this;
  }
  return count;
}

HRESULT Direct3D::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier) {
  if (identifier == nullptr || adapter != 0) {
    return D3DERR_INVALIDCALL;
  }
  // The zero fill also ends the strings: each strncpy below copies at most the field size less
  // one, so the last byte stays 0. It leaves the fields not set here at 0 as well.
  std::memset(identifier, 0, sizeof(*identifier));
  std::strncpy(identifier->Driver, "tzp_d3d9 (OpenGL 4.5)", sizeof(identifier->Driver) - 1);
  std::strncpy(identifier->Description, "Direct3D 9 on OpenGL", sizeof(identifier->Description) - 1);
  std::strncpy(identifier->DeviceName, "\\\\.\\DISPLAY1", sizeof(identifier->DeviceName) - 1);
  identifier->DriverVersion.QuadPart = 0x0009000000000000LL;
  identifier->WHQLLevel = 1;
  return D3D_OK;
}

// Must accept the same formats as EnumAdapterModes, since applications use this count as the bound
// of their index. Another format or adapter gives 0, so the usual enumeration loop ends at once.
UINT Direct3D::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
  if (adapter != 0 || (format != D3DFMT_X8R8G8B8 && format != D3DFMT_R5G6B5)) {
    return 0;
  }
  return static_cast<UINT>(Modes().size());
}

HRESULT Direct3D::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) {
  if (displayMode == nullptr || adapter != 0) {
    return D3DERR_INVALIDCALL;
  }
  // An unsupported format is reported as not available, while an index past the end is an invalid
  // call; an application that loops until an error can tell the two apart.
  if (format != D3DFMT_X8R8G8B8 && format != D3DFMT_R5G6B5) {
    return D3DERR_NOTAVAILABLE;
  }
  const std::vector<D3DDISPLAYMODE> modes = Modes();
  if (mode >= modes.size()) {
    return D3DERR_INVALIDCALL;
  }
  *displayMode = modes[mode];
  // The list is built with X8R8G8B8 alone, so the requested format is written over it. The same
  // sizes are thus offered for R5G6B5.
  displayMode->Format = format;
  return D3D_OK;
}

// Reports the desktop mode, not the size of a device's back buffer. Device::GetDisplayMode
// forwards to this function.
HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) {
  if (displayMode == nullptr || adapter != 0) {
    return D3DERR_INVALIDCALL;
  }
  *displayMode = CurrentMode();
  return D3D_OK;
}

// Shared by CheckDeviceType and by the checks on presentation parameters, so what is reported as
// possible and what device creation accepts stay the same. D3DFMT_UNKNOWN fails here; both callers
// deal with it first.
bool Direct3D::ValidBackBufferFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A2R10G10B10:
      return true;
    default:
      return false;
  }
}

// Rejects bad arguments before unsupported combinations, which give D3DERR_NOTAVAILABLE. The
// device types form a range from HAL to NULLREF, and SW is taken out of it because no software
// rasteriser can be plugged in.
HRESULT Direct3D::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                                  BOOL windowed) {
  if (adapter != 0 || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF) {
    return D3DERR_INVALIDCALL;
  }
  if (type == D3DDEVTYPE_SW) {
    return D3DERR_NOTAVAILABLE;
  }
  if (!IsDisplayFormat(displayFormat)) {
    return D3DERR_NOTAVAILABLE;
  }
  // An unknown back buffer format means "use the display's", which Direct3D allows for windowed
  // devices alone.
  if (backBufferFormat == D3DFMT_UNKNOWN) {
    return windowed ? D3D_OK : D3DERR_INVALIDCALL;
  }
  if (!ValidBackBufferFormat(backBufferFormat)) {
    return D3DERR_NOTAVAILABLE;
  }
  return D3D_OK;
}

// Decides by elimination. Buffers have their own formats and are answered first, volumes are
// refused, and for the rest the FormatInfo flags are compared with the requested usage. The order
// matters, because the depth tests must run before the render-target and texture tests.
HRESULT Direct3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                    D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
  if (adapter != 0 || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF) {
    return D3DERR_INVALIDCALL;
  }
  if (!IsDisplayFormat(adapterFormat)) {
    return D3DERR_NOTAVAILABLE;
  }
  if (resourceType == D3DRTYPE_VERTEXBUFFER) {
    return checkFormat == D3DFMT_VERTEXDATA ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  if (resourceType == D3DRTYPE_INDEXBUFFER) {
    return checkFormat == D3DFMT_INDEX16 || checkFormat == D3DFMT_INDEX32 ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  if (resourceType == D3DRTYPE_VOLUME || resourceType == D3DRTYPE_VOLUMETEXTURE) {
    return D3DERR_NOTAVAILABLE;
  }
  const FormatInfo* info = FindFormat(checkFormat);
  if (info == nullptr) {
    return D3DERR_NOTAVAILABLE;
  }
  // These usages ask for optional abilities that the layer does not offer, so a request containing
  // one of them is refused whatever the format.
  if (usage & (D3DUSAGE_QUERY_VERTEXTEXTURE | D3DUSAGE_DMAP | D3DUSAGE_QUERY_LEGACYBUMPMAP |
               D3DUSAGE_QUERY_SRGBREAD | D3DUSAGE_QUERY_SRGBWRITE)) {
    return D3DERR_NOTAVAILABLE;
  }
  // Depth formats are accepted as plain surfaces with depth-stencil usage. Depth textures are
  // refused, as they are in CreateTexture.
  if (usage & D3DUSAGE_DEPTHSTENCIL) {
    return info->depth && resourceType == D3DRTYPE_SURFACE ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  // Without depth-stencil usage a depth format has no accepted use, matching CreateSurfaceChecked,
  // which refuses a depth format with usage 0.
  if (info->depth) {
    return D3DERR_NOTAVAILABLE;
  }
  // The blending query is answered by the render-target flag: a format that can be drawn to is
  // taken to support blending as well.
  if ((usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING)) && !info->renderTarget) {
    return D3DERR_NOTAVAILABLE;
  }
  if (resourceType != D3DRTYPE_SURFACE && !info->texture) {
    return D3DERR_NOTAVAILABLE;
  }
  // D3DOK_NOAUTOGEN is a success code, so SUCCEEDED is still true. It says that the texture can be
  // created but gets no generated mip levels, which fits CreateTexture giving such a texture a
  // single level.
  if (usage & D3DUSAGE_AUTOGENMIPMAP) {
    return D3DOK_NOAUTOGEN;
  }
  return D3D_OK;
}

HRESULT Direct3D::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                             D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) {
  // The output is 0 on each failing path and becomes 1 on success, so it is never left unset.
  // Without multisampling there is exactly one quality level.
  if (qualityLevels != nullptr) {
    *qualityLevels = 0;
  }
  if (adapter != 0 || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF || FindFormat(surfaceFormat) == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  if (multiSample != D3DMULTISAMPLE_NONE) {
    return D3DERR_NOTAVAILABLE;
  }
  if (qualityLevels != nullptr) {
    *qualityLevels = 1;
  }
  return D3D_OK;
}

// Tests the three formats one by one; there is no rule about pairs, so any render-target format
// goes with any depth format that FindFormat knows.
HRESULT Direct3D::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                         D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) {
  if (adapter != 0 || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF) {
    return D3DERR_INVALIDCALL;
  }
  const FormatInfo* target = FindFormat(renderTargetFormat);
  const FormatInfo* depth = FindFormat(depthStencilFormat);
  if (!IsDisplayFormat(adapterFormat) || target == nullptr || !target->renderTarget || depth == nullptr ||
      !depth->depth) {
    return D3DERR_NOTAVAILABLE;
  }
  return D3D_OK;
}

// Shared by Direct3D::GetDeviceCaps and Device::GetDeviceCaps, so an application sees the same
// abilities before and after it creates a device. A bit set here is a promise that the drawing
// code and the state calls must keep.
void Direct3D::FillCaps(D3DDEVTYPE type, D3DCAPS9* caps) {
  // Fields not assigned below stay 0, which means unsupported. The volume texture fields are among
  // them, as CheckDeviceFormat refuses volumes.
  std::memset(caps, 0, sizeof(*caps));
  caps->DeviceType = type;
  caps->AdapterOrdinal = 0;
  caps->Caps2 = D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_FULLSCREENGAMMA;
  caps->Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD | D3DCAPS3_COPY_TO_VIDMEM | D3DCAPS3_COPY_TO_SYSTEMMEM;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
  caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TLVERTEXVIDEOMEMORY |
                  D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY | D3DDEVCAPS_DRAWPRIMTLVERTEX |
                  D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 | D3DDEVCAPS_DRAWPRIMITIVES2EX |
                  D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                            D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_CLIPTLVERTS | D3DPMISCCAPS_TSSARGTEMP |
                            D3DPMISCCAPS_BLENDOP | D3DPMISCCAPS_SEPARATEALPHABLEND | D3DPMISCCAPS_PERSTAGECONSTANT;
  caps->RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE |
                     D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_WFOG |
                     D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_FOGRANGE | D3DPRASTERCAPS_SCISSORTEST |
                     D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS;
  const DWORD compare = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                        D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL | D3DPCMPCAPS_ALWAYS;
  caps->ZCmpCaps = compare;
  caps->AlphaCmpCaps = compare;
  const DWORD blend = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR | D3DPBLENDCAPS_INVSRCCOLOR |
                      D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA | D3DPBLENDCAPS_DESTALPHA |
                      D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR | D3DPBLENDCAPS_INVDESTCOLOR |
                      D3DPBLENDCAPS_SRCALPHASAT | D3DPBLENDCAPS_BOTHSRCALPHA | D3DPBLENDCAPS_BOTHINVSRCALPHA |
                      D3DPBLENDCAPS_BLENDFACTOR;
  caps->SrcBlendCaps = blend;
  caps->DestBlendCaps = blend;
  caps->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB |
                    D3DPSHADECAPS_ALPHAGOURAUDBLEND | D3DPSHADECAPS_FOGGOURAUD;
  caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PROJECTED |
                      D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_MIPCUBEMAP;
  const DWORD filter = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MINFANISOTROPIC |
                       D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                       D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MAGFANISOTROPIC;
  caps->TextureFilterCaps = filter;
  caps->CubeTextureFilterCaps = filter;
  caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                             D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
  caps->LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP |
                   D3DLINECAPS_FOG;
  // The same 8192 is the limit in CompleteParams and in the texture and surface creation
  // functions; change them together.
  caps->MaxTextureWidth = 8192;
  caps->MaxTextureHeight = 8192;
  caps->MaxTextureRepeat = 8192;
  caps->MaxTextureAspectRatio = 8192;
  caps->MaxAnisotropy = 16;
  caps->MaxVertexW = 1e10f;
  caps->GuardBandLeft = -32768.0f;
  caps->GuardBandTop = -32768.0f;
  caps->GuardBandRight = 32768.0f;
  caps->GuardBandBottom = 32768.0f;
  caps->StencilCaps = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_ZERO | D3DSTENCILCAPS_REPLACE | D3DSTENCILCAPS_INCRSAT |
                      D3DSTENCILCAPS_DECRSAT | D3DSTENCILCAPS_INVERT | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR |
                      D3DSTENCILCAPS_TWOSIDED;
  // The low bits of FVFCaps hold the number of texture coordinate sets, here 8, and flags are
  // combined with it.
  caps->FVFCaps = 8 | D3DFVFCAPS_PSIZE;
  caps->TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                        D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_MODULATE4X | D3DTEXOPCAPS_ADD |
                        D3DTEXOPCAPS_ADDSIGNED | D3DTEXOPCAPS_ADDSIGNED2X | D3DTEXOPCAPS_SUBTRACT |
                        D3DTEXOPCAPS_ADDSMOOTH | D3DTEXOPCAPS_BLENDDIFFUSEALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHA |
                        D3DTEXOPCAPS_BLENDFACTORALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHAPM |
                        D3DTEXOPCAPS_BLENDCURRENTALPHA | D3DTEXOPCAPS_PREMODULATE |
                        D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR | D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA |
                        D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR | D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA |
                        D3DTEXOPCAPS_DOTPRODUCT3 | D3DTEXOPCAPS_MULTIPLYADD | D3DTEXOPCAPS_LERP;
  // These limits use the constants that bound the device's state arrays, so an application that
  // stays within the caps also passes the index checks of the Set calls.
  caps->MaxTextureBlendStages = kMaxStages;
  caps->MaxSimultaneousTextures = kMaxStages;
  caps->VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                               D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
  // LightEnable enforces this limit when a light is switched on.
  caps->MaxActiveLights = kMaxActiveLights;
  caps->MaxUserClipPlanes = 0;
  caps->MaxVertexBlendMatrices = 0;
  caps->MaxVertexBlendMatrixIndex = 0;
  caps->MaxPointSize = 1.0f;
  // Three times 0x555555 is 0xffffff, the highest vertex index reported on the next line.
  caps->MaxPrimitiveCount = 0x555555;
  caps->MaxVertexIndex = 0xffffff;
  caps->MaxStreams = kMaxStreams;
  caps->MaxStreamStride = 508;
  caps->VertexShaderVersion = D3DVS_VERSION(3, 0);
  caps->MaxVertexShaderConst = 256;
  caps->PixelShaderVersion = D3DPS_VERSION(3, 0);
  caps->PixelShader1xMaxValue = 8.0f;
  caps->DevCaps2 = D3DDEVCAPS2_STREAMOFFSET | D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES;
  caps->MasterAdapterOrdinal = 0;
  caps->AdapterOrdinalInGroup = 0;
  caps->NumberOfAdaptersInGroup = 1;
  caps->DeclTypes = D3DDTCAPS_UBYTE4 | D3DDTCAPS_UBYTE4N | D3DDTCAPS_SHORT2N | D3DDTCAPS_SHORT4N |
                    D3DDTCAPS_USHORT2N | D3DDTCAPS_USHORT4N | D3DDTCAPS_UDEC3 | D3DDTCAPS_DEC3N |
                    D3DDTCAPS_FLOAT16_2 | D3DDTCAPS_FLOAT16_4;
  caps->NumSimultaneousRTs = kMaxRenderTargets;
  caps->StretchRectFilterCaps =
      D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
  caps->VS20Caps = {1, 24, 32, 4};
  caps->PS20Caps = {0x1f, 24, 32, 4, 512};
  caps->MaxVShaderInstructionsExecuted = 65535;
  caps->MaxPShaderInstructionsExecuted = 65535;
  caps->MaxVertexShader30InstructionSlots = 32768;
  caps->MaxPixelShader30InstructionSlots = 32768;
}

HRESULT Direct3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
  if (caps == nullptr || adapter != 0 || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF) {
    return D3DERR_INVALIDCALL;
  }
  if (type == D3DDEVTYPE_SW) {
    return D3DERR_NOTAVAILABLE;
  }
  FillCaps(type, caps);
  return D3D_OK;
}

// Checks what concerns the adapter and the flags; Device::Create checks and completes the
// presentation parameters. The output is set to null early, so after a failure the caller holds no
// stale device.
HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
  if (device == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *device = nullptr;
  if (adapter != 0 || params == nullptr || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_NULLREF) {
    return D3DERR_INVALIDCALL;
  }
  if (type == D3DDEVTYPE_SW) {
    return D3DERR_NOTAVAILABLE;
  }
  // Exactly one of the three vertex processing flags must be set. Software and hardware together
  // leave a value equal to none of the three, and so do no flags at all; both fail.
  const DWORD processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                            D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING);
  if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
      processing != D3DCREATE_MIXED_VERTEXPROCESSING) {
    return D3DERR_INVALIDCALL;
  }
  // A NULLREF device is not expected to draw, so it records whatever backend was chosen. The other
  // types follow RecordChosen.
  const bool record = type == D3DDEVTYPE_NULLREF || RecordChosen();
  return Device::Create(this, adapter, type, focusWindow, behaviorFlags, params, record, device);
}

}  // namespace d3d9
}  // namespace tzp

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
  // Programs built against the debug headers set the top bit of the version. The mask removes it,
  // so 0x80000020 and 0x20 both match SDK version 32.
  if ((sdkVersion & 0x7fffffffu) != D3D_SDK_VERSION) {
    tzp::d3d9::Log("Direct3DCreate9: unsupported SDK version " + std::to_string(sdkVersion));
    return nullptr;
  }
  // The caller expects a COM-style interface and no C++ exceptions, so a failed allocation becomes
  // the null pointer that Direct3D uses to report failure.
  try {
    return new tzp::d3d9::Direct3D();
  } catch (...) {
    return nullptr;
  }
}
