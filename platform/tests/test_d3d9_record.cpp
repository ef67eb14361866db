// The Direct3D layer without drawing: the recording mode's call log, kept state, locks on
// memory, reference counts, result codes, device loss and the Direct3D object.
#include "test_d3d9_fixture.h"
#include "tzp_d3d9_local.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using tzt9::Device;

// GoogleTest builds a new fixture object for each test, so kept state, bindings and the call log
// of one test never reach the next. A member initializer cannot stop a test, which is why each
// body starts by asserting device.ok() before it touches the device.
class D3D9Record : public ::testing::Test {
protected:
  // Several expectations rest on this size: the viewport that returns with the back buffer is 64
  // by 48, and the locked back buffer has a pitch of 64 * 4 = 256 bytes.
  Device device{tzp::D3D9Backend::Record, 64, 48};
};

TEST_F(D3D9Record, LogsEveryCallInOrderWithItsArguments) {
  ASSERT_TRUE(device.ok());
  // The checks below address the log by position, so anything recorded earlier would shift every
  // index. After this, calls[0] is the first SetRenderState.
  tzp::D3D9ClearCalls(device.get());
  device->SetRenderState(D3DRS_ZENABLE, TRUE);  // already TRUE: recorded, state unchanged
  device->SetRenderState(D3DRS_ALPHAREF, 176);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  device->BeginScene();
  tzt9::TexturedVertex quad[4];
  tzt9::Quad(quad, 0, 0, 4, 4, 0xffffffff);
  device->SetFVF(tzt9::kTexturedFvf);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0]));
  device->EndScene();
  const std::vector<tzp::D3D9Call> calls = tzp::D3D9Calls(device.get());
  // Entry i is the expected text of call i. State enums print by name and values in decimal:
  // D3DTOP_DISABLE is 1, D3DTEXF_LINEAR is 2, and the vertex format is 0x004 + 0x040 + 0x100 =
  // 324. A null entry skips the text comparison, and those two calls are checked by argument
  // further down.
  const char* expected[] = {"SetRenderState(D3DRS_ZENABLE, 1)",
                            "SetRenderState(D3DRS_ALPHAREF, 176)",
                            "SetTextureStageState(1, D3DTSS_COLOROP, 1)",
                            "SetSamplerState(0, D3DSAMP_MAGFILTER, 2)",
                            nullptr,  // Clear: pointers and float bits
                            "BeginScene()",
                            "SetFVF(324)",
                            nullptr,
                            "EndScene()"};
  // This has to stop the test on a mismatch, because the loop indexes expected by calls.size() and
  // the later lines read calls[4] and calls[7] directly.
  ASSERT_EQ(calls.size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < calls.size(); ++i) {
    if (expected[i] != nullptr) {
      EXPECT_EQ(calls[i].Text(), expected[i]);
    }
  }
  EXPECT_EQ(calls[4].method, "Clear");
  // Arguments are numbered from zero without the device itself, so for Clear 0 is the rectangle
  // count, 1 the rectangles, 2 the flags and 3 the colour.
  EXPECT_EQ(calls[4].args[2], static_cast<uint64_t>(D3DCLEAR_TARGET));
  EXPECT_EQ(calls[4].args[3], 0xff000000u);
  EXPECT_EQ(calls[7].method, "DrawPrimitiveUP");
  // The logged count is in primitives, not vertices: a strip of 2 triangles uses the 4 vertices of
  // the quad.
  EXPECT_EQ(calls[7].args[1], 2u);
  tzp::D3D9ClearCalls(device.get());
  EXPECT_TRUE(tzp::D3D9Calls(device.get()).empty());
}

TEST_F(D3D9Record, StartsWithDirect3DDefaultsAndKeepsWhatIsSet) {
  ASSERT_TRUE(device.ok());
  // Float states travel as the bits of the float in a DWORD, so the fog end of 1.0f is listed as
  // 0x3f800000.
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } defaults[] = {{D3DRS_ZENABLE, D3DZB_TRUE},          {D3DRS_ZWRITEENABLE, TRUE},
                  {D3DRS_CULLMODE, D3DCULL_CCW},        {D3DRS_LIGHTING, TRUE},
                  {D3DRS_SRCBLEND, D3DBLEND_ONE},       {D3DRS_DESTBLEND, D3DBLEND_ZERO},
                  {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},     {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
                  {D3DRS_STENCILMASK, 0xffffffff},      {D3DRS_TEXTUREFACTOR, 0xffffffff},
                  {D3DRS_COLORWRITEENABLE, 0xf},        {D3DRS_FOGEND, 0x3f800000}};
  for (const auto& d : defaults) {
    // None of the expected defaults is zero (even D3DBLEND_ZERO is 1), so a getter that succeeds
    // without writing the value still fails the comparison.
    DWORD value = 0;
    ASSERT_EQ(device->GetRenderState(d.state, &value), D3D_OK);
    EXPECT_EQ(value, d.value) << tzp::D3D9RenderStateName(d.state);
  }
  DWORD op = 0;
  // Only stage 0 starts out active: its colour operation is modulate, while stage 1 is disabled,
  // which ends the cascade there.
  device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_MODULATE));
  device->GetTextureStageState(1, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_DISABLE));
  // The default texture coordinate set of a stage is the stage's own number, so it differs per
  // stage and cannot come from one shared constant.
  device->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &op);
  EXPECT_EQ(op, 3u);
  // Vertex texture samplers are numbered from 257, far from the pixel samplers 0 to 15, yet they
  // need kept state with the same defaults.
  device->GetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_ADDRESSU, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTADDRESS_WRAP));

  device->SetRenderState(D3DRS_FOGCOLOR, 0x12345678);
  DWORD fog = 0;
  device->GetRenderState(D3DRS_FOGCOLOR, &fog);
  EXPECT_EQ(fog, 0x12345678u);
  // Rows are listed one after another: a scale by 2 with the translation (1, 2, 3) in the fourth
  // row, as Direct3D's row vectors need it.
  D3DMATRIX world = {{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}}};
  device->SetTransform(D3DTS_WORLD, &world);
  // The kept matrix is replaced by the product. Both factors are equal, so the result does not
  // depend on the order of multiplication: _11 is 2·2 = 4 and _43 is 3·2 + 3 = 9.
  device->MultiplyTransform(D3DTS_WORLD, &world);
  D3DMATRIX product;
  device->GetTransform(D3DTS_WORLD, &product);
  EXPECT_EQ(product._11, 4.0f);
  EXPECT_EQ(product._41, 3.0f);  // row 4 of world × world: 1·2 + 1
  EXPECT_EQ(product._43, 9.0f);
}

TEST_F(D3D9Record, SettingTargetZeroResetsViewportAndScissor) {
  ASSERT_TRUE(device.ok());
  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(device->CreateRenderTarget(16, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr),
            D3D_OK);
  // Every field differs from what the 16 by 8 target should give, so a viewport that merely
  // survived SetRenderTarget fails all the checks below. It must be set before the target for that
  // reason.
  D3DVIEWPORT9 small{1, 2, 10, 10, 0.25f, 0.75f};
  ASSERT_EQ(device->SetViewport(&small), D3D_OK);
  ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
  D3DVIEWPORT9 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.X, 0u);
  EXPECT_EQ(vp.Width, 16u);
  EXPECT_EQ(vp.Height, 8u);
  EXPECT_EQ(vp.MinZ, 0.0f);
  EXPECT_EQ(vp.MaxZ, 1.0f);
  RECT scissor;
  device->GetScissorRect(&scissor);
  EXPECT_EQ(scissor.right, 16);
  EXPECT_EQ(scissor.bottom, 8);
  // The limit is the current target and not the back buffer: 0 + 17 exceeds the width of 16,
  // though it would fit in 64.
  D3DVIEWPORT9 tooWide{0, 0, 17, 8, 0.0f, 1.0f};
  EXPECT_EQ(device->SetViewport(&tooWide), D3DERR_INVALIDCALL);
  IDirect3DSurface9* backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // Target 0 cannot be set to null, so the way to unbind the small target is to put the back
  // buffer back. That resets the viewport again, this time to the larger size.
  device->SetRenderTarget(0, backBuffer);
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 64u);
  EXPECT_EQ(vp.Height, 48u);
  // GetBackBuffer handed out a reference of its own, which has to be returned here even though the
  // device goes on using the surface.
  backBuffer->Release();
  target->Release();
}

TEST_F(D3D9Record, LocksWorkOnMemoryWithRectanglesAndPitch) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* texture = nullptr;
  // A level count of 0 asks for the full chain down to one pixel: 8x4, 4x2, 2x1 and 1x1, so 4
  // levels. Each side is halved but stays at least 1.
  ASSERT_EQ(device->CreateTexture(8, 4, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  EXPECT_EQ(texture->GetLevelCount(), 4u);
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(3, &desc);
  EXPECT_EQ(desc.Width, 1u);
  EXPECT_EQ(desc.Height, 1u);
  D3DLOCKED_RECT locked;
  // Right and bottom are exclusive, so this covers columns 2 and 3 of rows 1 and 2.
  const RECT rect{2, 1, 4, 3};
  ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
  // The pitch belongs to the whole level and not to the rectangle: 8 pixels of 2 bytes give 16,
  // while a row of the rectangle is only 4 bytes.
  EXPECT_EQ(locked.Pitch, 16);
  // pBits already points at the rectangle's corner (2, 1), so index 1 is one pixel to the right of
  // it.
  static_cast<uint16_t*>(locked.pBits)[1] = 0xbeef;  // pixel (3, 1)
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  // A failed lock must clear the pointer, since the structure still held the address from the
  // first lock.
  EXPECT_EQ(locked.pBits, nullptr);
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // From the start of the level, pixel (3, 1) is one pitch of 16 bytes plus three pixels, which is
  // byte 22. This shows that the earlier rectangle write landed at the right place.
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.pBits) + 16)[3], 0xbeef);
  texture->UnlockRect(0);
  // The right edge of 9 passes the width of 8. Such a rectangle is refused as a whole, not
  // clipped.
  const RECT outside{6, 0, 9, 1};
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
  texture->Release();

  // Compressed levels lock whole blocks; the pitch is a row of blocks.
  IDirect3DTexture9* dxt = nullptr;
  // DXT5 stores each 4x4 block in 16 bytes. A width of 16 is 4 blocks, so the pitch checked below
  // is 4 * 16 = 64.
  ASSERT_EQ(device->CreateTexture(16, 8, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &dxt, nullptr), D3D_OK);
  const RECT block{4, 4, 8, 8};
  ASSERT_EQ(dxt->LockRect(0, &locked, &block, 0), D3D_OK);
  EXPECT_EQ(locked.Pitch, 64);
  dxt->UnlockRect(0);
  // The left edge of 2 falls inside a block. Rectangle edges within the level must lie on
  // multiples of 4, because the bytes of a block cannot be divided.
  const RECT unaligned{2, 0, 8, 4};
  EXPECT_EQ(dxt->LockRect(0, &locked, &unaligned, 0), D3DERR_INVALIDCALL);
  dxt->Release();

  // A render target of the default pool cannot be locked; the lockable back buffer can.
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  target->Release();
  IDirect3DSurface9* backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(locked.Pitch, 64 * 4);
  backBuffer->UnlockRect();
  backBuffer->Release();

  IDirect3DVertexBuffer9* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3D_OK);
  void* data = nullptr;
  // The range would end at 60 + 8 = 68, beyond the 64 bytes. As with surfaces, the failed lock
  // leaves a null pointer and does not count as a lock.
  EXPECT_EQ(vb->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(data, nullptr);
  ASSERT_EQ(vb->Lock(48, 0, &data, D3DLOCK_NOOVERWRITE), D3D_OK);  // size 0: to the end
  ASSERT_EQ(vb->Unlock(), D3D_OK);
  EXPECT_EQ(vb->Unlock(), D3DERR_INVALIDCALL);
  vb->Release();
}

// What a program has not written in a buffer reads as zero, however it first locked it;
// a first lock that discards the whole buffer gives back exactly what its writer wrote.
TEST_F(D3D9Record, BufferBytesNeverWrittenReadAsZero) {
  ASSERT_TRUE(device.ok());
  struct Case {
    const char* name;
    DWORD usage;
    UINT offset, size;  // the first lock, written with 0xAB (size 0: to the end)
    DWORD flags;
  };
  // The rows differ in what the first lock promises: to read only, to write a part, or to discard.
  // The flags D3DLOCK_DISCARD and D3DLOCK_NOOVERWRITE mostly go with dynamic buffers, and the last
  // row also tries a discard on a static one.
  const Case cases[] = {
      {"read first", 0, 0, 0, D3DLOCK_READONLY},
      {"part", 0, 16, 16, 0},
      {"whole", 0, 0, 0, 0},
      {"part discarded", D3DUSAGE_DYNAMIC, 16, 16, D3DLOCK_DISCARD},
      {"part without overwrite", D3DUSAGE_DYNAMIC, 40, 8, D3DLOCK_NOOVERWRITE},
      {"whole discarded", D3DUSAGE_DYNAMIC, 0, 0, D3DLOCK_DISCARD},
      {"whole discarded, static", 0, 0, 64, D3DLOCK_DISCARD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kind 0 is a vertex buffer and kind 1 an index buffer. Both are made anew for each case, so
    // the lock under test really is the buffer's first.
    for (int kind = 0; kind < 2; ++kind) {
      IDirect3DVertexBuffer9* vb = nullptr;
      IDirect3DIndexBuffer9* ib = nullptr;
      // Direct3D does not allow dynamic resources in the managed pool, so the dynamic cases must
      // use the default pool.
      const D3DPOOL pool = (c.usage & D3DUSAGE_DYNAMIC) != 0 ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
      if (kind == 0) {
        ASSERT_EQ(device->CreateVertexBuffer(64, c.usage, 0, pool, &vb, nullptr), D3D_OK);
      } else {
        ASSERT_EQ(device->CreateIndexBuffer(64, c.usage, D3DFMT_INDEX16, pool, &ib, nullptr), D3D_OK);
      }
      auto lock = [&](UINT offset, UINT size, void** data, DWORD flags) {
        return kind == 0 ? vb->Lock(offset, size, data, flags) : ib->Lock(offset, size, data, flags);
      };
      auto unlock = [&] { return kind == 0 ? vb->Unlock() : ib->Unlock(); };
      void* data = nullptr;
      ASSERT_EQ(lock(c.offset, c.size, &data, c.flags), D3D_OK);
      // Turns the "to the end" size into a byte count for memset and for the comparison: offset 0
      // with size 0 becomes 64.
      const UINT size = c.size != 0 ? c.size : 64 - c.offset;
      const bool written = (c.flags & D3DLOCK_READONLY) == 0;
      if (written) std::memset(data, 0xAB, size);
      ASSERT_EQ(unlock(), D3D_OK);
      ASSERT_EQ(lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
      const uint8_t* bytes = static_cast<const uint8_t*>(data);
      for (UINT i = 0; i < 64; ++i) {
        // For offset 16 and size 16, bytes 16 to 31 must read 0xAB and the other 48 must read 0.
        // In the read-only case nothing was written, so all 64 must be 0.
        const bool mine = written && i >= c.offset && i < c.offset + size;
        ASSERT_EQ(bytes[i], mine ? 0xAB : 0) << "byte " << i;
      }
      ASSERT_EQ(unlock(), D3D_OK);
      if (vb != nullptr) vb->Release();
      if (ib != nullptr) ib->Release();
    }
  }
}

TEST_F(D3D9Record, CountsReferencesAsDirect3DDoes) {
  ASSERT_TRUE(device.ok());
  // AddRef returns the new count, so subtracting 1 gives the count before the call. The Release
  // that follows undoes the probe, and the same pair is used below whenever the count is read.
  const ULONG deviceRefs = device->AddRef() - 1;
  device->Release();
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  EXPECT_EQ(device->AddRef() - 1, deviceRefs + 1);  // the texture holds its device
  device->Release();
  IDirect3DSurface9* level = nullptr;
  texture->GetSurfaceLevel(0, &level);
  // One reference is the texture's own, one was added by GetSurfaceLevel and the third comes from
  // this AddRef. Surface and texture share one count.
  EXPECT_EQ(texture->AddRef(), 3u);  // the level counts on its texture
  texture->Release();
  IDirect3DTexture9* container = nullptr;
  ASSERT_EQ(level->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&container)), D3D_OK);
  EXPECT_EQ(container, texture);
  // GetContainer added a reference to the texture although the pointer is the same. Without this
  // Release the shared count would end one too high.
  container->Release();
  // The level's Release returns the shared count, so the 1 that remains is the texture's own
  // reference.
  EXPECT_EQ(level->Release(), 1u);

  // Binding keeps the texture for the device without a public reference.
  device->SetTexture(0, texture);
  // The public count falls to 0, but the object must live on while it is bound. Only pointers
  // fetched anew from the device may be used from here on.
  EXPECT_EQ(texture->Release(), 0u);
  IDirect3DBaseTexture9* bound = nullptr;
  ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->GetLevelCount(), 1u);
  // GetTexture raised the public count from 0 to 1. Dropping it back to 0 a second time must not
  // destroy the texture either, as stage 0 still holds it.
  EXPECT_EQ(bound->Release(), 0u);
  device->SetTexture(0, nullptr);  // now it goes
  // The texture gives back its reference on the device when it is destroyed, so an unchanged
  // device count shows that it is really gone.
  EXPECT_EQ(device->AddRef() - 1, deviceRefs);
  device->Release();

  IUnknown* unknown = nullptr;
  EXPECT_EQ(device->QueryInterface(IID_IDirect3DTexture9, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
  EXPECT_EQ(unknown, nullptr);
}

TEST_F(D3D9Record, InvalidCallsChangeNothing) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* texture = nullptr;
  IDirect3DVertexBuffer9* vb = nullptr;
  IDirect3DSurface9* surface = nullptr;
  tzt9::TexturedVertex quad[4];
  tzt9::Quad(quad, 0, 0, 4, 4, 0xffffffff);
  // With a valid vertex format set, the first draw below can fail only for the missing scene.
  device->SetFVF(tzt9::kTexturedFvf);
  // The calls run while the array is being filled, from top to bottom, and all of them before
  // BeginScene. Each row breaks one rule: for example, a 4x4 texture has the levels 4, 2 and 1, so
  // asking for 4 levels is one too many.
  const struct {
    const char* name;
    HRESULT result;
  } cases[] = {
      {"draw outside a scene", device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0]))},
      {"end without begin", device->EndScene()},
      {"target 0 null", device->SetRenderTarget(0, nullptr)},
      {"stage 8", device->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_MODULATE)},
      {"sampler 16", device->SetSamplerState(16, D3DSAMP_MAGFILTER, D3DTEXF_POINT)},
      {"render state 256", device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(256), 0)},
      {"managed render target",
       device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)},
      {"unknown format",
       device->CreateTexture(4, 4, 1, 0, static_cast<D3DFORMAT>(12345), D3DPOOL_MANAGED, &texture, nullptr)},
      {"too many levels", device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)},
      {"empty buffer", device->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vb, nullptr)},
      {"depth target", device->CreateRenderTarget(4, 4, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, FALSE, &surface, nullptr)},
      {"clear z 2", device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0)},
      {"clear rects null", device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.result, D3DERR_INVALIDCALL) << c.name;
  }
  // Several failing calls shared these pointers. They must still be null, or a caller would
  // release an object that was never made.
  EXPECT_EQ(texture, nullptr);
  EXPECT_EQ(vb, nullptr);
  EXPECT_EQ(surface, nullptr);

  device->BeginScene();
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);  // no indices
  // The draw declares 4 vertices starting at 0, so indices 0 to 3 are valid. The final 9 would
  // read beyond the quad in the caller's memory.
  const uint16_t wild[6] = {0, 1, 2, 2, 1, 9};
  EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, wild, D3DFMT_INDEX16, quad, sizeof(quad[0])),
            D3DERR_INVALIDCALL);
  device->EndScene();
  // The depth of 1.0 used next is in range, unlike the 2.0 above, so only the missing depth
  // surface can make that clear fail.
  device->SetDepthStencilSurface(nullptr);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST_F(D3D9Record, SimulatedLossUntilResetSucceeds) {
  ASSERT_TRUE(device.ok());
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  // With false the device is lost and cannot be reset yet. With true, further down, it moves on to
  // the state in which Reset is allowed.
  ASSERT_TRUE(tzp::D3D9LoseDevice(device.get(), false));
  D3DPRESENT_PARAMETERS params = device.params();
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // Reset cannot shorten the first phase: it reports the loss again, and the program has to keep
  // polling TestCooperativeLevel.
  EXPECT_EQ(device->Reset(&params), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);  // draws do nothing, but succeed
  tzp::D3D9LoseDevice(device.get(), true);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  IDirect3DSurface9* backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // A reference held by the program blocks Reset. The refusal is not final, because the same call
  // succeeds as soon as the surface is released.
  EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);  // the back buffer is still held
  backBuffer->Release();
  EXPECT_EQ(device->Reset(&params), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST(D3D9Object, ReportsOneAdapterAndCreatesCompletedDevices) {
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  EXPECT_EQ(d3d->GetAdapterCount(), 1u);
  D3DADAPTER_IDENTIFIER9 id;
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  // Programs may search the description for this word to choose a special adapter, so it must not
  // turn up by accident.
  EXPECT_EQ(std::string(id.Description).find("PerfHUD"), std::string::npos);
  // Each format is asked for as display and as back buffer format, in windowed mode. D3DFMT_A8 has
  // no colour channels and so cannot serve as either.
  const struct {
    D3DFORMAT format;
    HRESULT result;
  } types[] = {{D3DFMT_X8R8G8B8, D3D_OK}, {D3DFMT_R5G6B5, D3D_OK}, {D3DFMT_X1R5G5B5, D3D_OK},
               {D3DFMT_A8, D3DERR_NOTAVAILABLE}};
  for (const auto& t : types) {
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, t.format, t.format, TRUE), t.result) << t.format;
  }
  // Whether a format can be rendered to depends on the format: a single-channel float texture can
  // be a target, while a block-compressed one cannot.
  EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                   D3DFMT_R32F),
            D3D_OK);
  EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                   D3DFMT_DXT1),
            D3DERR_NOTAVAILABLE);
  D3DCAPS9 caps;
  ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_GE(D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion), 1u);
  EXPECT_GT(caps.MaxTextureWidth, 2048u);

  // A null-reference device records, whatever back end is chosen; zero sizes and an unknown
  // format are completed and written back.
  const tzp::D3D9Backend old = tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
  D3DPRESENT_PARAMETERS params{};
  params.SwapEffect = D3DSWAPEFFECT_COPY;
  params.Windowed = TRUE;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_NULLREF, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
            D3D_OK);
  EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_GT(params.BackBufferWidth, 0u);
  EXPECT_EQ(params.BackBufferCount, 1u);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  // Exactly one entry shows two things: the call was recorded, and creating the device left
  // nothing of its own in the log.
  EXPECT_EQ(tzp::D3D9Calls(device).size(), 1u);
  // Starting from a live pointer shows that the failing CreateDevice writes null. The behaviour
  // flags are 0, but Direct3D requires one kind of vertex processing to be chosen.
  IDirect3DDevice9* none = device;
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &none), D3DERR_INVALIDCALL);
  EXPECT_EQ(none, nullptr);
  tzp::D3D9SetBackend(old);
  // The program's reference goes first and the device's remains, so d3d must not be used after
  // this. The last Release of the device then ends both.
  EXPECT_EQ(d3d->Release(), 1u);  // the device keeps the Direct3D object
  EXPECT_EQ(device->Release(), 0u);
}

TEST(D3D9Layout, FlexibleVertexFormatsGiveDirect3DStrides) {
  // Strides are sums of the parts: XYZRHW is 16 bytes and one 2D coordinate pair 8, giving 24.
  // XYZB5 with a packed last beta is 12 + 16 + 4 = 32, and normal and coordinates add 12 + 8 to
  // make 52. Its weights and indices count as two elements.
  const struct {
    DWORD fvf;
    UINT stride;
    size_t elements;
  } cases[] = {
      {D3DFVF_XYZRHW | D3DFVF_TEX1, 24, 2},
      {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 3},
      {D3DFVF_XYZ, 12, 1},
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, 3},
      {D3DFVF_XYZB5 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1, 52, 5},
      {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1), 40, 5},
      {D3DFVF_XYZW | D3DFVF_PSIZE, 20, 2},
      {0x4004, 0, 0},  // two position kinds at once
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so that the invalid format must actively write 0.
    UINT stride = 99;
    const auto elements = tzp::d3d9::FvfElements(c.fvf, &stride);
    EXPECT_EQ(stride, c.stride) << std::hex << c.fvf;
    EXPECT_EQ(elements.size(), c.elements) << std::hex << c.fvf;
  }
}

}  // namespace
