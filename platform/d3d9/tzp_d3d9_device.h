/*
 * Puts IDirect3D9 and IDirect3DDevice9 on top of a back end: one class answers questions about a
 * single adapter, the other holds the drawing state and carries out the calls made against it. A
 * device is built from a Direct3D object by the static Device::Create, which picks a recording
 * back end when asked. Draws that reach the back end are counted in the back end's own frame
 * record, which is closed at Present into last-frame and total figures. Resources report back to
 * their device, because Reset depends on what the application still holds.
 */
#pragma once
// The device and the Direct3D object behind IDirect3DDevice9 and IDirect3D9.
#include "tzp_d3d9_local.h"

namespace tzp {
namespace d3d9 {

// Carries no state but its reference count, so the adapter answers do not depend on which instance
// is asked. The two static helpers can be called without an instance at all.
class Direct3D final : public IDirect3D9 {
public:
  Direct3D() = default;
  virtual ~Direct3D() = default;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // With one adapter, 0 is the only valid index for the adapter parameters of the other methods.
  UINT GetAdapterCount() override { return 1; }
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* displayMode) override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) override;
  HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                          BOOL windowed) override;
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
  HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                     D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) override;
  HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                 D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
  // params is read and written: Direct3D 9 completes fields the application left open. A windowed
  // BackBufferWidth of 0, for instance, stands for the client width of the window, so the caller's
  // structure can come back changed.
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) override;

  // The caps every device reports.
  static void FillCaps(D3DDEVTYPE type, D3DCAPS9* caps);
  static bool ValidBackBufferFormat(D3DFORMAT format);

private:
  // Starts at 1, so whoever creates the object already owns a reference and must not add another
  // for itself.
  std::atomic<ULONG> m_Refs{1};
};

// The constructor is private, so outside code gets a device through Create, whose HRESULT can
// report a failure that a constructor could not return.
class Device final : public IDirect3DDevice9 {
public:
  // Creates the device, its back end, back buffer and automatic depth buffer; params are
  // checked and completed. record: the recording back end.
  static HRESULT Create(Direct3D* d3d, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                        D3DPRESENT_PARAMETERS* params, bool record, IDirect3DDevice9** device);
  ~Device();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT EvictManagedResources() override;
  HRESULT GetDirect3D(IDirect3D9** d3d) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
  HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) override;
  UINT GetNumberOfSwapChains() override { return 1; }
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) override;
  HRESULT GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** texture, HANDLE* sharedHandle) override;
  HRESULT CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DCubeTexture9** texture, HANDLE* sharedHandle) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                             HANDLE* sharedHandle) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                            HANDLE* sharedHandle) override;
  HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                             DWORD multisampleQuality, BOOL lockable, IDirect3DSurface9** surface,
                             HANDLE* sharedHandle) override;
  HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                    DWORD multisampleQuality, BOOL discard, IDirect3DSurface9** surface,
                                    HANDLE* sharedHandle) override;
  HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                        const POINT* destPoint) override;
  HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) override;
  HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) override;
  HRESULT GetFrontBufferData(UINT swapChain, IDirect3DSurface9* dest) override;
  HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                      const RECT* destRect, D3DTEXTUREFILTERTYPE filter) override;
  HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) override;
  HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DSurface9** surface, HANDLE* sharedHandle) override;
  HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
  HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT GetMaterial(D3DMATERIAL9* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT SetScissorRect(const RECT* rect) override;
  HRESULT GetScissorRect(RECT* rect) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex, UINT numVertices,
                               UINT startIndex, UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                          UINT vertexStride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT numVertices, UINT primitiveCount,
                                 const void* indexData, D3DFORMAT indexFormat, const void* vertexData,
                                 UINT vertexStride) override;
  HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** decl) override;
  HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* decl) override;
  HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** decl) override;
  // An FVF and a vertex declaration both describe the vertex layout, and in Direct3D 9 setting one
  // supersedes the other. CurrentElements gives draws one list to read whichever was set.
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT GetFVF(DWORD* fvf) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override;
  HRESULT GetIndices(IDirect3DIndexBuffer9** indices) override;

  // ---- for the resources and the hooks ----
  Backend& GetBackend() { return *m_pBackend; }
  bool Records() const { return m_Records; }
  // Hands out the log itself, so entries added through it bypass the m_Records test in Record.
  // Callers that want the same behaviour test Records() first.
  CallLog& Calls() { return m_Log; }
  // Resources tell the device when their public count leaves or reaches zero, so that Reset
  // knows which default-pool resources the application still holds.
  void PublicAcquired(const ResourceCore& resource);
  // Has to balance PublicAcquired. Only changes from or to zero are reported: a public count that
  // goes 0, 1, 2, 1, 0 makes one call to each method, not two.
  void PublicReleased(const ResourceCore& resource);
  // resettable separates the two lost conditions of Direct3D 9: still lost, when Reset cannot
  // succeed yet, and ready to be reset.
  void LoseDevice(bool resettable);
  // The effect pass whose shaders replace the fixed-function pipeline (null: none).
  void SetEffectProgram(std::shared_ptr<const EffectProgram> program);
  // The Device behind an interface pointer made by this layer; null otherwise.
  static Device* From(IDirect3DDevice9* device);
  // The frame statistics (D3D9GetFrameStats, D3D9PrintFrameStats).
  const D3D9FrameStats& LastFrame() const { return m_LastFrame; }
  // Both getters return references to the device's own members, so the figures change with later
  // frames. Copy them to keep a snapshot.
  const D3D9FrameStats& TotalFrames() const { return m_TotalFrames; }
  void PrintFrameStats(bool print);

private:
  Device(Direct3D* d3d, const D3DDEVICE_CREATION_PARAMETERS& creation, bool record);
  HRESULT CreateSwapChainSurfaces(const D3DPRESENT_PARAMETERS& params);
  void ReleaseSwapChainSurfaces();
  // Direct3D 9 makes the default of D3DRS_ZENABLE follow EnableAutoDepthStencil, so the present
  // parameters must be settled before the defaults are.
  void SetDefaultState();
  void ReleaseBindings();
  // Takes the layer's own Surface, so an interface pointer from the application must be converted
  // before it gets here.
  void BindRenderTarget(DWORD index, Surface* surface);
  void BindDepthStencil(Surface* surface);
  // Direct3D 9 resets the viewport when render target 0 changes: after binding a 256x256 surface
  // it covers 0, 0, 256, 256 with depth 0 to 1.
  void ResetViewportToTarget();
  // Const, so a draw can be refused with the returned HRESULT before any device state has been
  // touched.
  HRESULT CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) const;
  // In Direct3D 9 a user-pointer draw leaves stream 0 unset, and an indexed one also leaves the
  // index buffer unset; indices selects the second case.
  void UnbindForUserDraw(bool indices);
  // The vertex elements of the declaration or of the FVF in force.
  const std::vector<D3DVERTEXELEMENT9>& CurrentElements();
  // usage, pool and lockable carry the differences between the kinds of surface. Multisampling and
  // shared handles are not passed on, so a caller that receives them must deal with them first.
  HRESULT CreateSurfaceChecked(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool, bool lockable,
                               IDirect3DSurface9** surface);
  // Counts a draw that reaches the back end.
  void CountDraw(const DrawCall& call) {
    ++m_pBackend->frame.drawCalls;
    // Adds primitives, not vertices: one call drawing 10 triangles raises drawCalls by 1 and
    // primitives by 10.
    m_pBackend->frame.primitives += call.primitiveCount;
  }
  // Closes the frame's counts at Present, and prints once a second when asked to.
  void EndFrameStats();
  // Braced arguments may not narrow, so signed and floating-point variables need an explicit cast.
  // An INT of -4 cast to uint64_t is logged as 18446744073709551612, and a plain cast of the float
  // 0.5 would log 0.
  void Record(const char* method, std::initializer_list<uint64_t> args) {
    // Skips only the storing: the arguments have already been evaluated, so they must have no side
    // effects the device relies on.
    if (m_Records) {
      m_Log.Add(method, args);
    }
  }

  std::atomic<ULONG> m_Refs{1};
  // A plain pointer, so a reference taken on it is not given back automatically and needs an
  // explicit Release.
  Direct3D* m_pD3D;
  D3DDEVICE_CREATION_PARAMETERS m_Creation;
  D3DPRESENT_PARAMETERS m_Present{};
  // Has no initializer, like m_Creation, so the constructor must set it.
  bool m_Records;
  // Declared before m_State on purpose of lifetime: members are destroyed in reverse order, so the
  // back end outlives the state. GetBackend and CountDraw dereference it without a test, so it
  // must be set before either runs.
  std::unique_ptr<Backend> m_pBackend;
  CallLog m_Log;
  DeviceState m_State;
  Surface* m_pBackBuffer = nullptr;
  // Null is a normal value, as Direct3D 9 creates this surface only when EnableAutoDepthStencil is
  // set.
  Surface* m_pAutoDepth = nullptr;
  // An HRESULT rather than a flag, since Direct3D 9 distinguishes D3DERR_DEVICELOST from
  // D3DERR_DEVICENOTRESET; D3D_OK means the device is usable.
  HRESULT m_Lost = D3D_OK;
  bool m_InScene = false;
  // Counts objects, not references: an application holding the back buffer twice and one
  // default-pool texture once accounts for 2.
  int m_HeldDefault = 0;  // default-pool resources and swap-chain surfaces the application holds
  DWORD m_ElementsFvf = 0;
  // Kept as a member because CurrentElements returns a reference. Rebuilding the list for another
  // FVF changes what an earlier reference shows, so it should not be kept across state changes.
  std::vector<D3DVERTEXELEMENT9> m_FvfElements;
  D3D9FrameStats m_LastFrame;
  D3D9FrameStats m_TotalFrames;
  bool m_PrintStats = false;
  D3D9FrameStats m_PrintSum;   // the frames since the last printed line
  // A steady clock is unaffected by changes to the system time. One second is 1000000000 units, so
  // a start of 5000000000 makes the next line due from 6000000000.
  int64_t m_PrintStart = 0;    // when they began (steady clock, nanoseconds)
};

}  // namespace d3d9
}  // namespace tzp
