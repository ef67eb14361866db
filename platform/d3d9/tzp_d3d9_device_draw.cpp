// The device's drawing calls: scenes, clears, draws, render targets, copies and Present.
#include <algorithm>
#include <chrono>

#include "tzp_d3d9_device.h"

namespace tzp {
namespace d3d9 {

namespace {

// Accepts only a non-empty rectangle lying fully inside a width by height surface. left >= 0 and
// left < right together make right positive (likewise top and bottom), so the casts to UINT cannot
// turn a negative edge into a huge value. A zero-area or inverted rectangle fails, which lets
// callers divide by its width and height.
bool RectInside(const RECT& r, UINT width, UINT height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && static_cast<UINT>(r.right) <= width &&
         static_cast<UINT>(r.bottom) <= height;
}

// Stands in for a null rectangle argument, so the code after it handles one case only.
RECT WholeRect(const Surface& s) { return RECT{0, 0, static_cast<LONG>(s.Width()), static_cast<LONG>(s.Height())}; }

// An unchecked downcast: the pointer must be a surface of this implementation. Null stays null, so
// callers test the result rather than the argument.
Surface* ToSurface(IDirect3DSurface9* surface) { return static_cast<Surface*>(surface); }

// Copies rows of a rectangle between two memories of the same format.
void CopyRows(const FormatInfo& format, const uint8_t* source, uint32_t sourcePitch, uint8_t* dest,
              uint32_t destPitch, UINT width, UINT height) {
  // Only the used bytes of each row are copied. The two pitches may differ, and padding after a
  // row is left alone in the destination.
  const size_t rowBytes = FormatPitch(format, width);
  const UINT rows = FormatRows(format, height);
  for (UINT y = 0; y < rows; ++y) {
    std::memcpy(dest + static_cast<size_t>(y) * destPitch, source + static_cast<size_t>(y) * sourcePitch, rowBytes);
  }
}

// Byte offset of texel (x, y) in a surface's memory. For block formats a row holds 4x4 blocks and
// format.bytes is the size of one block, so x and y are divided by 4 first: with pitch 64 and
// 8-byte blocks, (8, 4) gives 1 * 64 + 2 * 8 = 80. Coordinates inside a block round down to its
// start.
size_t Offset(const FormatInfo& format, uint32_t pitch, LONG x, LONG y) {
  if (format.block) {
    return static_cast<size_t>(y / 4) * pitch + static_cast<size_t>(x / 4) * format.bytes;
  }
  return static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * format.bytes;
}

// Call after changing a surface's Memory() on the CPU. The surface is flagged dirty, and a surface
// that belongs to a container also notifies that container, so both levels learn of the new
// contents. The paths where the backend does the writing do not call it.
void MarkWritten(Surface& surface) {
  surface.SetDirty(true);
  if (surface.Container() != nullptr) {
    surface.Container()->Touch();
  }
}

}  // namespace

// Scenes do not nest: a second BeginScene without EndScene fails and leaves the open scene as it
// was. CheckDraw reads m_InScene, so every draw call has to fall between the two.
HRESULT Device::BeginScene() {
  Record("BeginScene", {});
  if (m_InScene) {
    return D3DERR_INVALIDCALL;
  }
  m_InScene = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  Record("EndScene", {});
  if (!m_InScene) {
    return D3DERR_INVALIDCALL;
  }
  m_InScene = false;
  return D3D_OK;
}

// Checks the arguments against the bound depth surface, then hands the state and rectangles to the
// backend. Argument errors are reported even while the device is lost; only a valid clear is
// dropped silently.
HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  // The log entry is built by hand because its length varies: six fixed arguments, then four
  // coordinates per rectangle. At most 16 rectangles are logged, though all of them reach the
  // backend. Testing m_Records first avoids building the vector when nothing is recorded.
  if (m_Records) {
    std::vector<uint64_t> args{count, Ptr(rects), flags, color, Bits(z), stencil};
    for (DWORD i = 0; rects != nullptr && i < count && i < 16; ++i) {
      args.insert(args.end(), {static_cast<uint64_t>(rects[i].x1), static_cast<uint64_t>(rects[i].y1),
                               static_cast<uint64_t>(rects[i].x2), static_cast<uint64_t>(rects[i].y2)});
    }
    m_Log.Add("Clear", std::move(args));
  }
  // The depth range is written as a negated test so that a NaN z, for which both comparisons are
  // false, is rejected too.
  if ((count != 0 && rects == nullptr) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
      !(z >= 0.0f && z <= 1.0f)) {
    return D3DERR_INVALIDCALL;
  }
  Surface* depth = m_State.depthStencil;
  if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && depth == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // depth cannot be null here, since a stencil clear without a depth surface has already returned
  // above.
  if ((flags & D3DCLEAR_STENCIL) && !depth->Format().stencil) {
    return D3DERR_INVALIDCALL;
  }
  if (m_Lost != D3D_OK || flags == 0) {
    return D3D_OK;
  }
  // A count of 0 goes with null rects, and means the clear is not limited to a list of rectangles.
  m_pBackend->Clear(m_State, rects != nullptr ? count : 0, rects, flags, color, z, stencil);
  return D3D_OK;
}

// Checks shared by the four draw calls, made before any of them looks at buffers or memory: a
// known primitive type, an open scene, a vertex layout from either an FVF or a declaration, and a
// bounded primitive count.
HRESULT Device::CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) const {
  if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN || !m_InScene) {
    return D3DERR_INVALIDCALL;
  }
  if (m_State.fvf == 0 && m_State.declaration == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  // A triangle list needs three vertices per primitive, so the largest accepted count gives
  // 0x555555 * 3 = 0xffffff vertices, which keeps the vertex count far from 32-bit overflow.
  if (primitiveCount > 0x555555) {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

namespace {

// The largest vertex count that every stream the layout reads can supply (stream 0 comes
// from memory when userStride is set).
UINT StreamVertexLimit(const DeviceState& state, const std::vector<D3DVERTEXELEMENT9>& elements, UINT userStride,
                       UINT userVertices) {
  // Starts at the maximum and is only ever lowered, so a layout that reads no stream, or only
  // streams with stride 0, sets no limit.
  UINT limit = 0xffffffffu;
  // Marks the streams the layout really reads; a bound stream that no element uses does not
  // restrict the draw. The array is indexed by e.Stream directly, so elements must name streams
  // below kMaxStreams.
  bool streams[kMaxStreams] = {};
  for (const auto& e : elements) {
    streams[e.Stream] = true;
  }
  for (int s = 0; s < kMaxStreams; ++s) {
    if (!streams[s]) {
      continue;
    }
    // For draws from memory the caller has already worked out how many vertices stream 0 holds.
    // The other streams are still measured from their bound buffers.
    if (s == 0 && userStride != 0) {
      limit = std::min(limit, userVertices);
      continue;
    }
    const StreamBinding& b = state.streams[s];
    if (b.buffer == nullptr) {
      return 0;
    }
    // The extent is how far into a vertex the layout reads, which can be less than the stride.
    // Elements at offset 0 with 12 bytes and offset 12 with 4 bytes give 16.
    uint32_t extent = 0;
    for (const auto& e : elements) {
      if (e.Stream == s) {
        extent = std::max<uint32_t>(extent, e.Offset + DeclTypeSize(e.Type));
      }
    }
    // Not even one vertex fits. Returning here also keeps the subtraction below from wrapping
    // under zero.
    if (b.offset + extent > b.buffer->Size()) {
      return 0;
    }
    if (b.stride == 0) {
      continue;  // every vertex reads the same data
    }
    // The last vertex needs only its extent, not a full stride, hence the + 1. With 100 bytes,
    // offset 0, extent 12 and stride 20, (100 - 12) / 20 + 1 = 5 vertices: the fifth starts at 80
    // and ends at 92.
    limit = std::min<UINT>(limit, (b.buffer->Size() - b.offset - extent) / b.stride + 1);
  }
  return limit;
}

}  // namespace

// Gives the vertex layout in force; a declaration takes precedence over the FVF. The elements for
// an FVF are built once and kept until a different FVF is needed, so repeated draws do not rebuild
// them. The result is a reference into the declaration or the cache, to be used at once rather
// than stored.
const std::vector<D3DVERTEXELEMENT9>& Device::CurrentElements() {
  if (m_State.declaration != nullptr) {
    return m_State.declaration->Elements();
  }
  if (m_ElementsFvf != m_State.fvf) {
    m_FvfElements = FvfElements(m_State.fvf, nullptr);
    m_ElementsFvf = m_State.fvf;
  }
  return m_FvfElements;
}

// Draws consecutive vertices from the bound streams. The order of checks matters to callers: a
// draw of zero primitives or on a lost device succeeds before the streams are examined, so missing
// buffers are not reported then.
HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  Record("DrawPrimitive", {static_cast<uint64_t>(type), startVertex, primitiveCount});
  const HRESULT checked = CheckDraw(type, primitiveCount);
  if (FAILED(checked)) {
    return checked;
  }
  if (primitiveCount == 0 || m_Lost != D3D_OK) {
    return D3D_OK;
  }
  DrawCall call;
  call.type = type;
  call.primitiveCount = primitiveCount;
  call.vertexCount = VertexCountOf(type, primitiveCount);
  call.startVertex = startVertex;
  // Summed in 64 bits so that a large startVertex cannot wrap round and pass the limit test.
  const uint64_t end = static_cast<uint64_t>(startVertex) + call.vertexCount;
  if (end > StreamVertexLimit(m_State, CurrentElements(), 0, 0)) {
    return D3DERR_INVALIDCALL;
  }
  CountDraw(call);
  m_pBackend->Draw(m_State, call);
  return D3D_OK;
}

// Draws through the bound index buffer. Two ranges must fit: the indices read from that buffer,
// and the vertex range the caller declares, moved by baseVertexIndex.
HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                     UINT numVertices, UINT startIndex, UINT primitiveCount) {
  Record("DrawIndexedPrimitive", {static_cast<uint64_t>(type), static_cast<uint64_t>(static_cast<int64_t>(baseVertexIndex)),
                                  minVertexIndex, numVertices, startIndex, primitiveCount});
  const HRESULT checked = CheckDraw(type, primitiveCount);
  if (FAILED(checked)) {
    return checked;
  }
  IndexBuffer* indices = m_State.indices;
  // Tested before the zero-primitive shortcut, so a missing index buffer is an error even when
  // there is nothing to draw.
  if (indices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  if (primitiveCount == 0 || m_Lost != D3D_OK) {
    return D3D_OK;
  }
  DrawCall call;
  call.type = type;
  call.primitiveCount = primitiveCount;
  call.vertexCount = VertexCountOf(type, primitiveCount);
  call.indexed = true;
  call.baseVertex = baseVertexIndex;
  call.minIndex = minVertexIndex;
  call.numVertices = numVertices;
  call.startIndex = startIndex;
  const UINT indexSize = indices->IndexFormat() == D3DFMT_INDEX32 ? 4 : 2;
  // For indexed draws vertexCount is the number of indices consumed. A list of 10 triangles from
  // startIndex 6 with 16-bit indices needs (6 + 30) * 2 = 72 bytes.
  if ((static_cast<uint64_t>(startIndex) + call.vertexCount) * indexSize > indices->Size()) {
    return D3DERR_INVALIDCALL;
  }
  // baseVertexIndex may be negative as long as the first vertex is not: -10 with minVertexIndex 20
  // starts at vertex 10. Signed 64-bit arithmetic keeps the sum exact, and the sign test must come
  // before the cast to unsigned.
  const int64_t first = static_cast<int64_t>(baseVertexIndex) + minVertexIndex;
  if (first < 0 || static_cast<uint64_t>(first) + numVertices > StreamVertexLimit(m_State, CurrentElements(), 0, 0)) {
    return D3DERR_INVALIDCALL;
  }
  CountDraw(call);
  m_pBackend->Draw(m_State, call);
  return D3D_OK;
}

// Draws from caller memory in place of stream 0. The stream is unbound once the arguments pass, so
// the binding is gone even if the draw is then empty, dropped on a lost device or refused by the
// stream check.
HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                                UINT vertexStride) {
  Record("DrawPrimitiveUP", {static_cast<uint64_t>(type), primitiveCount, Ptr(vertexData), vertexStride});
  const HRESULT checked = CheckDraw(type, primitiveCount);
  if (FAILED(checked)) {
    return checked;
  }
  if (vertexData == nullptr || vertexStride == 0) {
    return D3DERR_INVALIDCALL;
  }
  // Drawing from memory leaves stream 0 unset.
  UnbindForUserDraw(false);
  if (primitiveCount == 0 || m_Lost != D3D_OK) {
    return D3D_OK;
  }
  DrawCall call;
  call.type = type;
  call.primitiveCount = primitiveCount;
  call.vertexCount = VertexCountOf(type, primitiveCount);
  call.userVertices = vertexData;
  call.userStride = vertexStride;
  call.userVertexBytes = call.vertexCount * vertexStride;
  // Stream 0 supplies exactly vertexCount vertices, so this can fail only when another stream the
  // layout reads is unbound or too short.
  if (StreamVertexLimit(m_State, CurrentElements(), vertexStride, call.vertexCount) < call.vertexCount) {
    return D3DERR_INVALIDCALL;
  }
  CountDraw(call);
  m_pBackend->Draw(m_State, call);
  return D3D_OK;
}

// Like DrawPrimitiveUP, but the indices come from memory as well, so both stream 0 and the index
// buffer are unbound. Here the index values themselves are read and checked, not just their count.
HRESULT Device::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT numVertices,
                                       UINT primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                       const void* vertexData, UINT vertexStride) {
  Record("DrawIndexedPrimitiveUP", {static_cast<uint64_t>(type), minVertexIndex, numVertices, primitiveCount,
                                    Ptr(indexData), static_cast<uint64_t>(indexFormat), Ptr(vertexData), vertexStride});
  const HRESULT checked = CheckDraw(type, primitiveCount);
  if (FAILED(checked)) {
    return checked;
  }
  if (indexData == nullptr || vertexData == nullptr || vertexStride == 0 ||
      (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  // Comes before the zero-primitive and lost-device return, so those calls change the bindings as
  // a full draw does.
  UnbindForUserDraw(true);
  if (primitiveCount == 0 || m_Lost != D3D_OK) {
    return D3D_OK;
  }
  DrawCall call;
  call.type = type;
  call.primitiveCount = primitiveCount;
  call.vertexCount = VertexCountOf(type, primitiveCount);
  call.indexed = true;
  call.minIndex = minVertexIndex;
  call.numVertices = numVertices;
  call.userVertices = vertexData;
  call.userStride = vertexStride;
  // Indices count from the start of vertexData, not from minVertexIndex, so the memory covers the
  // vertices below the minimum too. With minimum 4, 8 vertices and stride 20 that is 12 * 20 = 240
  // bytes.
  call.userVertexBytes = (minVertexIndex + numVertices) * vertexStride;
  call.userIndices = indexData;
  call.userIndexFormat = indexFormat;
  // Every index must lie in the vertices the caller gave.
  const UINT limit = minVertexIndex + numVertices;
  for (UINT i = 0; i < call.vertexCount; ++i) {
    const UINT index = indexFormat == D3DFMT_INDEX16 ? static_cast<const uint16_t*>(indexData)[i]
                                                     : static_cast<const uint32_t*>(indexData)[i];
    if (index >= limit) {
      return D3DERR_INVALIDCALL;
    }
  }
  // The other streams are read with the same indices, so they must reach as far as the highest one
  // allowed, not merely vertexCount entries.
  if (StreamVertexLimit(m_State, CurrentElements(), vertexStride, limit) < limit) {
    return D3DERR_INVALIDCALL;
  }
  CountDraw(call);
  m_pBackend->Draw(m_State, call);
  return D3D_OK;
}

// Goes through the public setters, so unbinding takes the same path as when the application does
// it. The earlier value of m_Records is restored rather than set to true, because recording may
// have been off.
void Device::UnbindForUserDraw(bool indices) {
  const bool records = m_Records;
  m_Records = false;  // part of the draw call, not calls of their own
  SetStreamSource(0, nullptr, 0, 0);
  if (indices) {
    SetIndices(nullptr);
  }
  m_Records = records;
}

// ---- render targets --------------------------------------------------------------------

HRESULT Device::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
  // Logged before validation, as in the other recorded calls, so the log holds rejected calls too.
  Record("SetRenderTarget", {index, Ptr(surface)});
  Surface* impl = ToSurface(surface);
  // Target 0 must always be a surface; the higher slots accept null to unbind them.
  if (index >= kMaxRenderTargets || (index == 0 && impl == nullptr)) {
    return D3DERR_INVALIDCALL;
  }
  if (impl != nullptr && (!impl->IsRenderTarget() || impl->GetDeviceImpl() != this)) {
    return D3DERR_INVALIDCALL;
  }
  BindRenderTarget(index, impl);
  // Only target 0 determines the viewport. A viewport set before this call is lost, so callers set
  // their own afterwards.
  if (index == 0) {
    ResetViewportToTarget();
  }
  return D3D_OK;
}

// The caller receives a new reference and must release it. The output is cleared before the index
// is checked, so it is null on every failure that has somewhere to write.
HRESULT Device::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  if (index >= kMaxRenderTargets) {
    return D3DERR_INVALIDCALL;
  }
  Surface* target = m_State.renderTargets[index];
  if (target == nullptr) {
    return D3DERR_NOTFOUND;
  }
  target->AddRef();
  *surface = target;
  return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(IDirect3DSurface9* surface) {
  Record("SetDepthStencilSurface", {Ptr(surface)});
  Surface* impl = ToSurface(surface);
  // Null is allowed and unbinds the depth surface; later Clear calls asking for depth or stencil
  // then fail.
  if (impl != nullptr && (!impl->IsDepthStencil() || impl->GetDeviceImpl() != this)) {
    return D3DERR_INVALIDCALL;
  }
  BindDepthStencil(impl);
  return D3D_OK;
}

HRESULT Device::GetDepthStencilSurface(IDirect3DSurface9** surface) {
  if (surface == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  // An empty binding is reported as not found, with the output left null, instead of as an invalid
  // call.
  if (m_State.depthStencil == nullptr) {
    return D3DERR_NOTFOUND;
  }
  m_State.depthStencil->AddRef();
  *surface = m_State.depthStencil;
  return D3D_OK;
}

// ---- copies ----------------------------------------------------------------------------

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) {
  Record("GetRenderTargetData", {Ptr(renderTarget), Ptr(dest)});
  Surface* source = ToSurface(renderTarget);
  Surface* target = ToSurface(dest);
  // Size and format must match exactly, because the data is copied as it is with no scaling or
  // conversion. Neither surface may be locked during the copy.
  if (source == nullptr || target == nullptr || source == target || !source->IsRenderTarget() ||
      target->Pool() != D3DPOOL_SYSTEMMEM || source->Width() != target->Width() ||
      source->Height() != target->Height() || source->Format().format != target->Format().format ||
      target->Locked() || source->Locked()) {
    return D3DERR_INVALIDCALL;
  }
  // Unlike draws and clears, which succeed quietly on a lost device, a read-back must fail: the
  // caller would otherwise take old memory for the rendered image.
  if (m_Lost != D3D_OK) {
    return D3DERR_DEVICELOST;
  }
  // A surface that lives only on the GPU has to be fetched through the backend; otherwise its own
  // memory already holds the current pixels.
  if (source->GpuOnly()) {
    if (!m_pBackend->ReadSurface(source, WholeRect(*source), target->Memory().data(), target->Pitch())) {
      return D3DERR_DRIVERINTERNALERROR;
    }
  } else {
    std::copy(source->Memory().begin(), source->Memory().end(), target->Memory().begin());
  }
  MarkWritten(*target);
  return D3D_OK;
}

HRESULT Device::GetFrontBufferData(UINT swapChain, IDirect3DSurface9* dest) {
  Record("GetFrontBufferData", {swapChain, Ptr(dest)});
  Surface* target = ToSurface(dest);
  if (swapChain != 0 || target == nullptr || target->Pool() != D3DPOOL_SYSTEMMEM ||
      target->Format().format != D3DFMT_A8R8G8B8 || target->Locked()) {
    return D3DERR_INVALIDCALL;
  }
  const HWND window = m_Present.hDeviceWindow;
  // Zeroed first, because the back buffer fallback below may cover only part of a larger
  // destination.
  std::fill(target->Memory().begin(), target->Memory().end(), 0);
  if (!m_pBackend->ReadFront(window, target->Width(), target->Height(), target->Memory().data(), target->Pitch())) {
    // No window shows the frame: the back buffer is what was presented.
    const FormatInfo& format = m_pBackBuffer->Format();
    if (format.bytes != 4 || format.block) {
      return D3DERR_INVALIDCALL;
    }
    // Only the overlap is copied, at the top left corner and without scaling: an 800x600 back
    // buffer in a 1024x768 destination fills 800x600.
    const UINT width = std::min(target->Width(), m_pBackBuffer->Width());
    const UINT height = std::min(target->Height(), m_pBackBuffer->Height());
    const RECT r{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    if (m_pBackBuffer->GpuOnly()) {
      if (!m_pBackend->ReadSurface(m_pBackBuffer, r, target->Memory().data(), target->Pitch())) {
        return D3DERR_DRIVERINTERNALERROR;
      }
    } else {
      CopyRows(format, m_pBackBuffer->Memory().data(), m_pBackBuffer->Pitch(), target->Memory().data(),
               target->Pitch(), width, height);
    }
    // The X byte has no defined meaning, but the destination's fourth byte is alpha, so it is made
    // opaque over the copied area.
    if (format.format == D3DFMT_X8R8G8B8) {
      for (UINT y = 0; y < height; ++y) {
        uint8_t* row = target->Memory().data() + static_cast<size_t>(y) * target->Pitch();
        for (UINT x = 0; x < width; ++x) {
          row[x * 4 + 3] = 0xff;
        }
      }
    }
  }
  MarkWritten(*target);
  return D3D_OK;
}

// Uploads from system memory to a default-pool surface of the same format, without scaling: the
// destination rectangle takes its size from the source one. UpdateTexture uses it for each level.
HRESULT Device::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                              const POINT* destPoint) {
  Record("UpdateSurface", {Ptr(source), Ptr(sourceRect), Ptr(dest), Ptr(destPoint)});
  Surface* from = ToSurface(source);
  Surface* to = ToSurface(dest);
  if (from == nullptr || to == nullptr || from->Pool() != D3DPOOL_SYSTEMMEM || to->Pool() != D3DPOOL_DEFAULT ||
      from->Format().format != to->Format().format || to->IsDepthStencil() || from->Locked() || to->Locked()) {
    return D3DERR_INVALIDCALL;
  }
  const RECT r = sourceRect != nullptr ? *sourceRect : WholeRect(*from);
  if (!RectInside(r, from->Width(), from->Height())) {
    return D3DERR_INVALIDCALL;
  }
  const LONG dx = destPoint != nullptr ? destPoint->x : 0;
  const LONG dy = destPoint != nullptr ? destPoint->y : 0;
  const RECT d{dx, dy, dx + (r.right - r.left), dy + (r.bottom - r.top)};
  if (!RectInside(d, to->Width(), to->Height())) {
    return D3DERR_INVALIDCALL;
  }
  const FormatInfo& format = from->Format();
  // Block formats can be addressed only in whole 4x4 blocks. Or-ing the four coordinates tests
  // them together: any value that is not a multiple of 4 leaves one of the low two bits set.
  if (format.block && ((r.left | r.top | dx | dy) & 3) != 0) {
    return D3DERR_INVALIDCALL;
  }
  const uint8_t* src = from->Memory().data() + Offset(format, from->Pitch(), r.left, r.top);
  const UINT width = static_cast<UINT>(r.right - r.left);
  const UINT height = static_cast<UINT>(r.bottom - r.top);
  if (to->GpuOnly()) {
    if (!m_pBackend->WriteSurface(to, d, src, from->Pitch())) {
      return D3DERR_DRIVERINTERNALERROR;
    }
    // Returns without MarkWritten, since the backend wrote the pixels and the surface's own memory
    // was not touched.
    return D3D_OK;
  }
  CopyRows(format, src, from->Pitch(), to->Memory().data() + Offset(format, to->Pitch(), dx, dy), to->Pitch(), width,
           height);
  MarkWritten(*to);
  return D3D_OK;
}

// Copies each face and level through UpdateSurface, matching the source chain to the destination
// by size. The first failing level ends the call, and levels copied before it keep their new
// contents.
HRESULT Device::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* dest) {
  Record("UpdateTexture", {Ptr(source), Ptr(dest)});
  BaseTexture* from = ToBaseTexture(source);
  BaseTexture* to = ToBaseTexture(dest);
  if (from == nullptr || to == nullptr || from->Core().Pool() != D3DPOOL_SYSTEMMEM ||
      to->Core().Pool() != D3DPOOL_DEFAULT || from->Faces() != to->Faces() ||
      from->Format().format != to->Format().format || from->Levels() < to->Levels()) {
    return D3DERR_INVALIDCALL;
  }
  // The source may have more (larger) levels: skip to the one of the destination's size.
  UINT skip = 0;
  // A 256x256 source with 9 levels and a 64x64 destination with 7 skips two levels (256, 128), and
  // 2 + 7 = 9 levels just suffice.
  while (skip < from->Levels() && from->Level(0, skip)->Width() > to->Width()) {
    ++skip;
  }
  // The count test comes first because skip may have reached Levels(), where Level(0, skip) would
  // not exist. Height is compared as well, since the loop looks only at width.
  if (skip + to->Levels() > from->Levels() || from->Level(0, skip)->Width() != to->Width() ||
      from->Level(0, skip)->Height() != to->Height()) {
    return D3DERR_INVALIDCALL;
  }
  for (UINT face = 0; face < to->Faces(); ++face) {
    for (UINT level = 0; level < to->Levels(); ++level) {
      const HRESULT copied = UpdateSurface(from->Level(face, level + skip), nullptr, to->Level(face, level), nullptr);
      if (FAILED(copied)) {
        return copied;
      }
    }
  }
  return D3D_OK;
}

// Scales between default-pool surfaces. A GPU-only destination is left to the backend; otherwise
// the pixels are resampled here, reading a GPU-only source back first.
HRESULT Device::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                            const RECT* destRect, D3DTEXTUREFILTERTYPE filter) {
  Record("StretchRect", {Ptr(source), Ptr(sourceRect), Ptr(dest), Ptr(destRect), static_cast<uint64_t>(filter)});
  Surface* from = ToSurface(source);
  Surface* to = ToSurface(dest);
  if (from == nullptr || to == nullptr || from->Pool() != D3DPOOL_DEFAULT || to->Pool() != D3DPOOL_DEFAULT ||
      from->IsDepthStencil() || to->IsDepthStencil() || from->Locked() || to->Locked() ||
      (filter != D3DTEXF_NONE && filter != D3DTEXF_POINT && filter != D3DTEXF_LINEAR)) {
    return D3DERR_INVALIDCALL;
  }
  // The destination is a render target or an off-screen plain surface.
  if (!to->IsRenderTarget() && to->Container() != nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const RECT s = sourceRect != nullptr ? *sourceRect : WholeRect(*from);
  const RECT d = destRect != nullptr ? *destRect : WholeRect(*to);
  if (!RectInside(s, from->Width(), from->Height()) || !RectInside(d, to->Width(), to->Height())) {
    return D3DERR_INVALIDCALL;
  }
  // Within one surface the rectangles may touch but not overlap, since the copy would read texels
  // it had already overwritten. The edges are exclusive: columns 0 to 64 and 64 to 128 are
  // allowed.
  if (from == to && s.left < d.right && d.left < s.right && s.top < d.bottom && d.top < s.bottom) {
    return D3DERR_INVALIDCALL;
  }
  if (m_Lost != D3D_OK) {
    return D3D_OK;
  }
  if (to->GpuOnly()) {
    return m_pBackend->StretchRect(from, s, to, d, filter) ? D3D_OK : D3DERR_INVALIDCALL;
  }
  // Into memory: the same format only, nearest texel.
  const FormatInfo& format = from->Format();
  if (format.format != to->Format().format || format.block) {
    return D3DERR_INVALIDCALL;
  }
  std::vector<uint8_t> fetched;
  const uint8_t* pixels = nullptr;
  uint32_t pitch = from->Pitch();
  if (from->GpuOnly()) {
    try {
      // The buffer is sized for the whole surface although only s is read, so the loop below can
      // use the same offsets for fetched pixels and for the surface's own memory.
      fetched.assign(FormatSize(format, from->Width(), from->Height()), 0);
    } catch (const std::bad_alloc&) {
      return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (!m_pBackend->ReadSurface(from, s, fetched.data() + Offset(format, pitch, s.left, s.top), pitch)) {
      return D3DERR_DRIVERINTERNALERROR;
    }
    pixels = fetched.data();
  } else {
    pixels = from->Memory().data();
  }
  const LONG sw = s.right - s.left;
  const LONG sh = s.bottom - s.top;
  const LONG dw = d.right - d.left;
  const LONG dh = d.bottom - d.top;
  for (LONG y = 0; y < dh; ++y) {
    // Samples at the centre of each destination texel, (y + 0.5) * sh / dh, in integers scaled by
    // 2. Shrinking 4 rows to 2 picks rows 1 and 3; stretching 2 to 4 picks 0, 0, 1, 1. As y is
    // below dh, the result stays inside the source rectangle.
    const LONG sy = s.top + static_cast<LONG>((static_cast<int64_t>(y) * sh * 2 + sh) / (2 * dh));
    for (LONG x = 0; x < dw; ++x) {
      const LONG sx = s.left + static_cast<LONG>((static_cast<int64_t>(x) * sw * 2 + sw) / (2 * dw));
      std::memcpy(to->Memory().data() + Offset(format, to->Pitch(), d.left + x, d.top + y),
                  pixels + Offset(format, pitch, sx, sy), format.bytes);
    }
  }
  MarkWritten(*to);
  return D3D_OK;
}

// Fills a render target or a surface without a container. Block formats are refused because a
// single texel cannot be written on its own.
HRESULT Device::ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) {
  Record("ColorFill", {Ptr(surface), Ptr(rect), color});
  Surface* target = ToSurface(surface);
  if (target == nullptr || target->Pool() != D3DPOOL_DEFAULT || target->IsDepthStencil() || target->Locked() ||
      (!target->IsRenderTarget() && target->Container() != nullptr) || target->Format().block) {
    return D3DERR_INVALIDCALL;
  }
  const RECT r = rect != nullptr ? *rect : WholeRect(*target);
  if (!RectInside(r, target->Width(), target->Height())) {
    return D3DERR_INVALIDCALL;
  }
  if (m_Lost != D3D_OK) {
    return D3D_OK;
  }
  if (target->GpuOnly()) {
    return m_pBackend->ColorFill(target, r, color) ? D3D_OK : D3DERR_INVALIDCALL;
  }
  uint8_t pixel[16];
  // The color is converted to the surface's format once, before the loop, so a format that cannot
  // be packed fails with no pixel changed.
  if (!PackColor(target->Format(), color, pixel)) {
    return D3DERR_INVALIDCALL;
  }
  const uint32_t bytes = target->Format().bytes;
  for (LONG y = r.top; y < r.bottom; ++y) {
    uint8_t* row = target->Memory().data() + Offset(target->Format(), target->Pitch(), r.left, y);
    for (LONG x = r.left; x < r.right; ++x) {
      std::memcpy(row + static_cast<size_t>(x - r.left) * bytes, pixel, bytes);
    }
  }
  MarkWritten(*target);
  return D3D_OK;
}

// ---- presenting ------------------------------------------------------------------------

void Device::EndFrameStats() {
  D3D9FrameStats& frame = m_pBackend->frame;
  frame.frames = 1;
  m_LastFrame = frame;
  m_TotalFrames += frame;
  m_pBackend->EndFrame();
  if (!m_PrintStats) {
    return;
  }
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  if (m_PrintSum.frames == 0 && m_PrintStart == 0) {
    m_PrintStart = now;  // the first frame closes at this Present: the second starts here
    return;
  }
  m_PrintSum += m_LastFrame;
  const int64_t elapsed = now - m_PrintStart;
  // The interval is at least 1e9 nanoseconds and ends on a Present, so it usually runs a little
  // over. The real elapsed time is passed along so that rates are computed from it.
  if (elapsed >= 1000000000) {
    Log(D3D9FrameStatsLine(m_PrintSum, static_cast<double>(elapsed) / 1e9));
    m_PrintSum = D3D9FrameStats{};
    m_PrintStart = now;
  }
}

// Zeroing the start time makes the next Present begin a new interval, so time spent with printing
// off does not enter the first line.
void Device::PrintFrameStats(bool print) {
  m_PrintStats = print;
  m_PrintSum = D3D9FrameStats{};
  m_PrintStart = 0;
}

HRESULT Device::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) {
  Record("Present", {Ptr(sourceRect), Ptr(destRect), Ptr(destWindow), Ptr(dirtyRegion)});
  // Returns before EndFrameStats, so a Present on a lost device does not count as a frame.
  if (m_Lost != D3D_OK) {
    return D3DERR_DEVICELOST;
  }
  // Runs before the rectangles are examined: a Present that turns out to show nothing still ends a
  // frame.
  EndFrameStats();
  RECT source = WholeRect(*m_pBackBuffer);
  if (sourceRect != nullptr) {
    // Clipped to the back buffer; nothing left means nothing to show.
    source.left = std::max<LONG>(sourceRect->left, 0);
    source.top = std::max<LONG>(sourceRect->top, 0);
    source.right = std::min<LONG>(sourceRect->right, static_cast<LONG>(m_pBackBuffer->Width()));
    source.bottom = std::min<LONG>(sourceRect->bottom, static_cast<LONG>(m_pBackBuffer->Height()));
    // A source from -10 to 50 is clipped to 0 to 50. One lying wholly outside ends up with left >=
    // right, which counts as success with nothing shown.
    if (source.left >= source.right || source.top >= source.bottom) {
      return D3D_OK;
    }
  }
  if (destRect != nullptr && (destRect->left >= destRect->right || destRect->top >= destRect->bottom)) {
    return D3D_OK;
  }
  // A window given in the call overrides the device window for this Present only; m_Present is not
  // changed.
  const HWND window = destWindow != nullptr ? destWindow : m_Present.hDeviceWindow;
  return m_pBackend->Present(m_pBackBuffer, source, destRect, window);
}

}  // namespace d3d9
}  // namespace tzp
