// The device wrapper on the recording back end: start-up, the blend-mode, alpha-test and fog
// caches (also across a reset), stencil, render targets and viewports, the lost -> reset
// sequence, and a whole frame's exact calls.
#include "test_graphics_fixture.h"

#include <cstring>

#include "RXGraphics_Texture.h"

namespace {

using tzgt::Engine;


// Each test gets a fresh engine on the recording back end. The engine has to be declared before
// the reference g, which is bound from it during construction.
class GraphicsDevice : public ::testing::Test {
protected:
  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  CRXGraphics& g = *engine.m_pGraphics;

  DWORD State(D3DRENDERSTATETYPE state) {
    // A marker value, so that a query which leaves the variable untouched fails the comparison
    // instead of passing by chance as 0.
    DWORD value = 0xdeadbeef;
    engine.device()->GetRenderState(state, &value);
    return value;
  }
};

TEST_F(GraphicsDevice, InitCreatesTheGameDeviceForTheClientArea) {
  ASSERT_TRUE(engine.ok());
  EXPECT_EQ(g.m_hWnd, engine.m_hWnd);
  EXPECT_EQ(g.m_Present.BackBufferWidth, 64u);
  EXPECT_EQ(g.m_Present.BackBufferHeight, 48u);
  EXPECT_EQ(g.m_Present.BackBufferCount, 1u);
  EXPECT_EQ(g.m_Present.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(g.m_Present.Windowed, TRUE);
  EXPECT_EQ(g.m_Present.EnableAutoDepthStencil, TRUE);
  EXPECT_EQ(g.m_Present.AutoDepthStencilFormat, D3DFMT_D24S8);
  EXPECT_EQ(g.m_Present.Flags, static_cast<DWORD>(D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL |
                                                  D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
  // D3DPRESENT_INTERVAL_IMMEDIATE: Present does not wait for the vertical blank.
  EXPECT_EQ(g.m_Present.PresentationInterval, 0x80000000u);
  EXPECT_EQ(g.m_Viewport.Width, 64u);
  EXPECT_EQ(g.m_Viewport.Height, 48u);
  EXPECT_EQ(g.m_Viewport.MaxZ, 1.0f);
  EXPECT_GT(g.m_Caps.MaxTextureWidth, 0u);
  EXPECT_EQ(State(D3DRS_LIGHTING), 0u);
  EXPECT_EQ(State(D3DRS_COLORVERTEX), 1u);
  EXPECT_EQ(State(D3DRS_LOCALVIEWER), 0u);
  EXPECT_EQ(State(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
  D3DDEVICE_CREATION_PARAMETERS creation;
  engine.device()->GetCreationParameters(&creation);
  // D3DCREATE_HARDWARE_VERTEXPROCESSING (0x40) plus D3DCREATE_FPU_PRESERVE (0x02).
  EXPECT_EQ(creation.BehaviorFlags, 0x42u);
  EXPECT_EQ(creation.DeviceType, D3DDEVTYPE_HAL);

}

// Builds the wrapper by hand instead of through the fixture, since it needs other Init arguments
// and several Init and Quit rounds on one object. The back end is global, so the old one is kept
// and put back at the end.
TEST(GraphicsDeviceAlone, AdapterSearchQuitAndTheMinimalDevice) {
  const tzp::D3D9Backend old = tzp::D3D9SetBackend(tzp::D3D9Backend::Record);
  HWND window = tzgt::MakeWindow(32, 16);
  ASSERT_NE(window, nullptr);
  CRXGraphics* g = RX_NEW(CRXGraphics, 1);
  ASSERT_EQ(CRXGraphics::getSingletonPtr(), g);
  // No adapter here is called "PerfHUD": the search changes nothing.
  EXPECT_EQ(g->Init(0, window, 1, 0), 1);
  D3DDEVICE_CREATION_PARAMETERS creation;
  g->m_pDevice->GetCreationParameters(&creation);
  EXPECT_EQ(creation.DeviceType, D3DDEVTYPE_HAL);
  EXPECT_EQ(creation.AdapterOrdinal, 0u);
  // With 0 as the last Init argument the back buffer is not lockable, so only the discard flag
  // remains.
  EXPECT_EQ(g->m_Present.Flags, static_cast<DWORD>(D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL));
  EXPECT_EQ(g->m_Present.BackBufferWidth, 32u);
  g->Quit();
  g->Quit();  // twice is harmless
  EXPECT_EQ(g->m_pDevice, nullptr);
  EXPECT_EQ(g->m_pD3D, nullptr);
  // Init works again on the same object after Quit. With the window alone it makes a 1 x 1 device
  // of type NULLREF, whatever the size of the window.
  EXPECT_EQ(g->Init(window), 1);  // the minimal device
  g->m_pDevice->GetCreationParameters(&creation);
  EXPECT_EQ(creation.DeviceType, D3DDEVTYPE_NULLREF);
  EXPECT_EQ(g->m_Present.BackBufferWidth, 1u);
  EXPECT_EQ(g->m_Present.SwapEffect, D3DSWAPEFFECT_COPY);
  // Goes before DestroyWindow, so the device is gone before its window. Deleting the object also
  // clears the singleton pointer.
  RX_DELETE(g);
  EXPECT_EQ(CRXGraphics::getSingletonPtr(), nullptr);
  DestroyWindow(window);
  tzp::D3D9SetBackend(old);
}

// The sixteen matrix values as the recorder prints them, where 0x3f800000 is the bit pattern of
// 1.0f. The closing bracket is included because the text is appended to an open "SetTransform(n,
// ".
constexpr const char* kIdentity =
    "0x3f800000, 0, 0, 0, 0, 0x3f800000, 0, 0, 0, 0, 0x3f800000, 0, 0, 0, 0, 0x3f800000)";

TEST_F(GraphicsDevice, AFrameRecordsItsExactCalls) {
  ASSERT_TRUE(engine.ok());
  g.SetMode(CRXGraphics::MODE_ADD, 1);  // so that the sprites' mode 0 reaches the device
  engine.ClearCalls();
  g.Fill(1, 0, 1, 0xff000000);
  g.Begin();
  // Both sprites share the null texture and the opaque operation, so they are expected in one
  // batch: 2 x 4 = 8 vertices and 2 x 2 = 4 triangles in a single DrawIndexedPrimitive.
  tzgt::Sprite(nullptr, 2, 3, 10, 5, CRXGraphics_SpriteMgr::DRAWOP_OPAQUE, 10, 20, 30);
  tzgt::Sprite(nullptr, 20, 3, 10, 5, CRXGraphics_SpriteMgr::DRAWOP_OPAQUE, 10, 20, 30);
  engine.m_pSprites->Process();
  g.End();
  g.Swap(nullptr, nullptr);
  const std::string identity = kIdentity;
  // The order is part of the check. Clear precedes BeginScene, the states precede the draw, and
  // depth testing is switched off for the sprites and on again after them. The flags 3 in Clear
  // are colour (1) and depth (2), without stencil (4).
  const std::vector<std::string> expected = {
      "Clear(0, 0, 3, 0xff000000, 0x3f800000, 0)",
      "BeginScene()",
      "SetTransform(256, " + identity,
      "SetTransform(2, " + identity,
      "SetTransform(3, " + identity,
      "SetRenderState(D3DRS_ZENABLE, 1)",
      "SetRenderState(D3DRS_ZWRITEENABLE, 1)",
      "SetRenderState(D3DRS_ALPHABLENDENABLE, 0)",
      "SetTextureStageState(0, D3DTSS_COLOROP, 4)",
      "SetTextureStageState(0, D3DTSS_COLORARG1, 2)",
      "SetTextureStageState(0, D3DTSS_COLORARG2, 0)",
      "SetTextureStageState(0, D3DTSS_ALPHAOP, 1)",
      "SetTextureStageState(1, D3DTSS_COLOROP, 1)",
      "SetSamplerState(0, D3DSAMP_MAGFILTER, 1)",
      "SetSamplerState(0, D3DSAMP_MINFILTER, 1)",
      "SetTexture(0, 0)",
      "SetFVF(324)",
      "SetRenderState(D3DRS_ZENABLE, 0)",
      "SetStreamSource",
      "SetIndices",
      "DrawIndexedPrimitive(4, 0, 0, 8, 0, 4)",
      "SetRenderState(D3DRS_ZENABLE, 1)",
      "EndScene()",
      "Present(0, 0, " + std::to_string(reinterpret_cast<uintptr_t>(engine.m_hWnd)) + ", 0)",
  };
  const std::vector<tzp::D3D9Call> raw = engine.Raw();
  const std::vector<std::string> calls = engine.Calls();
  // Must stop the test on a mismatch, because the loop indexes expected by the position in calls.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    // Buffer addresses differ from run to run, so the expected list holds just the method name and
    // the arguments are compared with the batcher's live pointers.
    if (raw[i].method == "SetStreamSource") {
      EXPECT_EQ(expected[i], "SetStreamSource");
      ASSERT_EQ(raw[i].args.size(), 4u);
      EXPECT_EQ(raw[i].args[1], reinterpret_cast<uintptr_t>(engine.m_pSprites->m_VB.m_pVB));
      EXPECT_EQ(raw[i].args[2], 0u);
      // Bytes in a vertex of format 324 (0x144): 16 for the transformed position, 4 for the
      // diffuse colour and 8 for one pair of texture coordinates.
      EXPECT_EQ(raw[i].args[3], 28u);
    } else if (raw[i].method == "SetIndices") {
      EXPECT_EQ(expected[i], "SetIndices");
      EXPECT_EQ(raw[i].args[0], reinterpret_cast<uintptr_t>(engine.m_pSprites->m_IB.m_pIB));
    } else {
      EXPECT_EQ(calls[i], expected[i]) << i;
    }
  }
  // The positions count elements, not bytes: two sprites take 2 x 4 vertices and 2 x 6 indices.
  // They move on after the draw, while the sprite queue is emptied.
  EXPECT_EQ(engine.m_pSprites->m_VBPos, 8u);
  EXPECT_EQ(engine.m_pSprites->m_IBPos, 12u);
  EXPECT_EQ(engine.m_pSprites->m_Sprites.Size(), 0u);
}

TEST_F(GraphicsDevice, ModeAlphaTestAndFogSkipWhatTheySetLast) {
  ASSERT_TRUE(engine.ok());
  engine.ClearCalls();
  g.SetMode(CRXGraphics::MODE_ALPHABLEND, 1);
  const size_t first = engine.Calls().size();
  // Blend factors 5 and 6 are D3DBLEND_SRCALPHA and D3DBLEND_INVSRCALPHA. Depth is still tested
  // but no longer written.
  EXPECT_EQ(engine.Calls(), (std::vector<std::string>{
                                "SetRenderState(D3DRS_ZENABLE, 1)", "SetRenderState(D3DRS_ZWRITEENABLE, 0)",
                                "SetRenderState(D3DRS_ALPHABLENDENABLE, 1)", "SetRenderState(D3DRS_SRCBLEND, 5)",
                                "SetRenderState(D3DRS_DESTBLEND, 6)"}));  // alpha test already off
  g.SetMode(CRXGraphics::MODE_ALPHABLEND, 1);
  EXPECT_EQ(engine.Calls().size(), first);
  // The mode alone decides whether the call is skipped; a different second argument does not make
  // it go through.
  g.SetMode(CRXGraphics::MODE_ALPHABLEND, 0);
  EXPECT_EQ(engine.Calls().size(), first);

  // Mode 1 without the alpha test: blending on, the test left as it was.
  g.SetMode(CRXGraphics::MODE_OPAQUE, 1);
  g.SetMode(CRXGraphics::MODE_ALPHATEST, 0);
  EXPECT_EQ(State(D3DRS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(State(D3DRS_ALPHATESTENABLE), 0u);
  EXPECT_EQ(g.m_AlphaTest, 0);
  // Going through opaque is needed, since asking for the alpha-test mode twice in a row would be
  // skipped even though the second argument has changed.
  g.SetMode(CRXGraphics::MODE_OPAQUE, 1);
  g.SetMode(CRXGraphics::MODE_ALPHATEST, 1);
  EXPECT_EQ(State(D3DRS_ALPHATESTENABLE), 1u);
  EXPECT_EQ(State(D3DRS_ALPHAFUNC), static_cast<DWORD>(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(State(D3DRS_ALPHAREF), 176u);
  // The test is already on, so this shows that the cache compares the reference as well as the
  // switch.
  g.AlphaTest(1, 128);  // a new reference
  EXPECT_EQ(State(D3DRS_ALPHAREF), 128u);

  const struct {
    CRXGraphics::MODE mode;
    DWORD zwrite, blend, src, dest;
  } modes[] = {{CRXGraphics::MODE_ADD, 0, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
               {CRXGraphics::MODE_MUL, 0, 1, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
               {CRXGraphics::MODE_OPAQUE, 1, 0, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR}};  // opaque keeps the factors
  // The order of the table matters. Its first entry has to switch off the alpha test left on
  // above, and the opaque entry comes last to show that it still finds the factors of MODE_MUL.
  for (const auto& m : modes) {
    g.SetMode(m.mode, 1);
    EXPECT_EQ(State(D3DRS_ZWRITEENABLE), m.zwrite) << m.mode;
    EXPECT_EQ(State(D3DRS_ALPHABLENDENABLE), m.blend) << m.mode;
    EXPECT_EQ(State(D3DRS_SRCBLEND), m.src) << m.mode;
    EXPECT_EQ(State(D3DRS_DESTBLEND), m.dest) << m.mode;
    EXPECT_EQ(State(D3DRS_ALPHATESTENABLE), 0u) << m.mode;
  }
  engine.ClearCalls();
  // The cache takes the value although no state is sent, so m_Mode can hold a number that matches
  // nothing on the device.
  g.SetMode(static_cast<CRXGraphics::MODE>(7), 1);  // no such mode: stored only
  EXPECT_TRUE(engine.Calls().empty());
  EXPECT_EQ(g.m_Mode, 7);

  // Fog distances travel as the raw bits of a float in a DWORD, hence 0x42c80000 for 100.0f. Table
  // mode 3 is D3DFOG_LINEAR.
  g.Fog(1, 100.0f, 500.0f, 0xff112233);
  EXPECT_EQ(engine.Calls(), (std::vector<std::string>{
                                "SetRenderState(D3DRS_FOGENABLE, 1)", "SetRenderState(D3DRS_FOGTABLEMODE, 3)",
                                "SetRenderState(D3DRS_FOGSTART, 0x42c80000)",  // 100.0f
                                "SetRenderState(D3DRS_FOGEND, 0x43fa0000)",    // 500.0f
                                "SetRenderState(D3DRS_FOGCOLOR, 0xff112233)"}));
  // The cache looks only at on or off, so a new range or colour does not reach the device while
  // fog is on.
  g.Fog(1, 1.0f, 2.0f, 0xff000000);  // fog already on: nothing changes
  EXPECT_EQ(State(D3DRS_FOGSTART), 0x42c80000u);  // 100.0f
  EXPECT_EQ(State(D3DRS_FOGCOLOR), 0xff112233u);
  g.Fog(0, 0.0f, 0.0f, 0);
  EXPECT_EQ(State(D3DRS_FOGENABLE), 0u);
}

TEST_F(GraphicsDevice, ResetForgetsTheCachesAndRestoresTheFixedStates) {
  ASSERT_TRUE(engine.ok());
  // Alpha test and fog are switched on first, so that stale caches would show up after the reset
  // as calls wrongly skipped.
  g.SetMode(CRXGraphics::MODE_ALPHATEST, 1);
  g.Fog(1, 10.0f, 20.0f, 0xff808080);
  ASSERT_EQ(State(D3DRS_ALPHATESTENABLE), 1u);
  // The sprite batcher has to drop its buffers first, or Reset would fail.
  engine.m_pSprites->DeviceLost();
  engine.ClearCalls();
  ASSERT_EQ(g.Reset(), 1);
  const std::vector<std::string> calls = engine.Calls();
  // First the fixed states, then the viewport, then the opaque mode with the alpha test off. The
  // fixed states have to be sent again because a reset returns the device to its defaults.
  const std::vector<std::string> expected = {
      "Reset",
      "SetRenderState(D3DRS_LIGHTING, 0)",
      "SetRenderState(D3DRS_COLORVERTEX, 1)",
      "SetRenderState(D3DRS_LOCALVIEWER, 0)",
      "SetRenderState(D3DRS_CULLMODE, 2)",
      "SetViewport",
      "SetRenderState(D3DRS_ZENABLE, 1)",
      "SetRenderState(D3DRS_ZWRITEENABLE, 1)",
      "SetRenderState(D3DRS_ALPHABLENDENABLE, 0)",
      "SetRenderState(D3DRS_ALPHATESTENABLE, 0)",
  };
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    // Compares only the beginning of each call, so the bare names "Reset" and "SetViewport" match
    // whatever arguments follow them.
    EXPECT_EQ(calls[i].compare(0, expected[i].size(), expected[i]), 0) << calls[i];
  }
  EXPECT_EQ(State(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
  EXPECT_EQ(State(D3DRS_LIGHTING), 0u);
  // The device turned the alpha test and fog off; the calls that turn them on again reach it.
  g.AlphaTest(1, 176);
  EXPECT_EQ(State(D3DRS_ALPHATESTENABLE), 1u);
  EXPECT_EQ(State(D3DRS_ALPHAREF), 176u);
  // The same arguments as before the reset: if the cache still said that fog was on, the call
  // would be skipped and fog would stay off.
  g.Fog(1, 10.0f, 20.0f, 0xff808080);
  EXPECT_EQ(State(D3DRS_FOGENABLE), 1u);
  g.SetMode(CRXGraphics::MODE_ALPHABLEND, 1);
  EXPECT_EQ(State(D3DRS_ALPHABLENDENABLE), 1u);
  // Creates the buffers that DeviceLost released, so the batcher is usable again.
  EXPECT_EQ(engine.m_pSprites->Init(), 1);
}

TEST_F(GraphicsDevice, StencilOperationsSetTheirStatesInOrder) {
  ASSERT_TRUE(engine.ok());
  engine.ClearCalls();
  g.WriteStencil(1);
  g.DrawInStencil(7);
  g.CloseStencil();
  // Writing uses function 8 (always) with pass operation 3 (replace), so drawn pixels store the
  // reference 1. Drawing inside uses function 3 (equal) with operation 1 (keep), so only pixels
  // holding 7 pass and the stencil is unchanged. Closing just disables the stencil.
  EXPECT_EQ(engine.Calls(),
            (std::vector<std::string>{"SetRenderState(D3DRS_STENCILENABLE, 1)", "SetRenderState(D3DRS_STENCILREF, 1)",
                                      "SetRenderState(D3DRS_STENCILFUNC, 8)", "SetRenderState(D3DRS_STENCILPASS, 3)",
                                      "SetRenderState(D3DRS_STENCILENABLE, 1)", "SetRenderState(D3DRS_STENCILREF, 7)",
                                      "SetRenderState(D3DRS_STENCILFUNC, 3)", "SetRenderState(D3DRS_STENCILPASS, 1)",
                                      "SetRenderState(D3DRS_STENCILENABLE, 0)"}));
}

TEST_F(GraphicsDevice, RenderTargetsAndViewports) {
  ASSERT_TRUE(engine.ok());
  CRXGraphics_Texture target;
  // A render-target texture has to live in the default pool, which is also why the Lock further
  // down is refused.
  ASSERT_EQ(target.Create(16, 8, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), 1);
  g.SetViewport(2, 3, 10, 20);
  D3DVIEWPORT9 vp;
  engine.device()->GetViewport(&vp);
  EXPECT_EQ(vp.X, 2u);
  EXPECT_EQ(vp.Height, 20u);
  // Changing the target replaces the viewport with the full size of the new one: the 10 x 20 area
  // set above gives way to 16 x 8.
  g.SetRenderTarget(&target);
  EXPECT_EQ(g.m_Viewport.Width, 16u);
  EXPECT_EQ(g.m_Viewport.Height, 8u);
  g.SetViewport(1, 1, 4, 4);
  // A zero size stands for the whole current target, here 16 x 8, and not for the back buffer.
  g.SetViewport(0, 0, 0, 0);  // the whole texture
  engine.device()->GetViewport(&vp);
  EXPECT_EQ(vp.X, 0u);
  EXPECT_EQ(vp.Width, 16u);
  EXPECT_EQ(vp.Height, 8u);
  EXPECT_EQ(vp.MaxZ, 1.0f);
  IDirect3DSurface9* current = nullptr;
  // GetRenderTarget and GetSurfaceLevel each add a reference, so both pointers are released after
  // the comparison; a reference left behind would keep the default-pool surface alive.
  engine.device()->GetRenderTarget(0, &current);
  IDirect3DSurface9* level = nullptr;
  static_cast<IDirect3DTexture9*>(target.m_pTexture)->GetSurfaceLevel(0, &level);
  EXPECT_EQ(current, level);
  level->Release();
  current->Release();
  g.SetRenderTarget(nullptr);
  EXPECT_EQ(g.m_Viewport.Width, 64u);
  EXPECT_EQ(g.m_Viewport.Height, 48u);
  // A failed lock is reported as pitch 0 with a null pointer, so callers have to check the pointer
  // before writing.
  EXPECT_EQ(target.Lock(nullptr), (std::pair<int, void*>(0, nullptr)));  // default pool
  target.Release();
}

// The client's recovery: holders of default-pool resources let go, Reset, they create them
// again. A reset with a default-pool resource still held fails and is tried again later.
TEST_F(GraphicsDevice, LostDeviceIsRecoveredThroughEveryHolder) {
  ASSERT_TRUE(engine.ok());
  CRXGraphics_Texture shadow;
  ASSERT_EQ(shadow.Create(32, 32, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT), 1);
  g.Begin();
  tzgt::Sprite(nullptr, 0, 0, 4, 4);
  engine.m_pSprites->Process();  // binds the batcher's buffers
  g.End();

  // With false the device stays lost and cannot be reset yet; the later call with true moves it on
  // to D3DERR_DEVICENOTRESET, the state in which a reset may be tried.
  ASSERT_TRUE(tzp::D3D9LoseDevice(engine.device(), false));
  EXPECT_EQ(engine.device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(g.Reset(), 0);  // still lost
  tzp::D3D9LoseDevice(engine.device(), true);
  ASSERT_EQ(engine.device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(g.Reset(), 0);  // the holders have not let go yet

  // The manager, the texture and the batcher all let go before the next Reset. The one above
  // failed in the same device state while they still held on.
  engine.m_pMgr->DeviceLost();
  shadow.Release();
  engine.m_pSprites->DeviceLost();
  EXPECT_EQ(engine.m_pSprites->m_VB.m_pVB, nullptr);
  EXPECT_EQ(engine.m_pSprites->m_IB.m_pIB, nullptr);
  // A resized window: the new size goes into both the parameters and the viewport.
  g.m_Present.BackBufferWidth = 80;
  g.m_Present.BackBufferHeight = 60;
  g.m_Viewport.Width = 80;
  g.m_Viewport.Height = 60;
  ASSERT_EQ(g.Reset(), 1);
  EXPECT_EQ(engine.device()->TestCooperativeLevel(), D3D_OK);
  // Holders create their resources again only after Reset has returned 1.
  engine.m_pMgr->DeviceRest();
  EXPECT_EQ(shadow.Create(32, 32, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT), 1);
  engine.m_pSprites->DeviceRest();
  ASSERT_NE(engine.m_pSprites->m_VB.m_pVB, nullptr);
  ASSERT_NE(engine.m_pSprites->m_IB.m_pIB, nullptr);
  D3DVIEWPORT9 vp;
  engine.device()->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 80u);

  // The positions stay; the next upload that does not fit starts over with a discard.
  const DWORD position = engine.m_pSprites->m_VBPos;
  // One sprite was drawn before the loss, so four vertices were used. The new buffer is empty, but
  // writing simply goes on behind that position.
  EXPECT_EQ(position, 4u);
  engine.ClearCalls();
  g.Begin();
  tzgt::Sprite(nullptr, 0, 0, 4, 4);
  engine.m_pSprites->Process();
  g.End();
  bool drawn = false;
  for (const auto& call : engine.Raw()) {
    if (call.method == "DrawIndexedPrimitive") {
      drawn = true;
      // The earlier sprite used indices 0 to 5, so the next one starts at 6.
      EXPECT_EQ(call.args[4], 6u);  // start index: after the sprite drawn before the loss
    }
  }
  // Without this flag the loop would pass even if no draw had been recorded.
  EXPECT_TRUE(drawn);
  shadow.Release();
}

}  // namespace
