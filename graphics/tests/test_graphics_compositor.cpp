// The post-process compositor with the game's effect files: readiness, the ping-pong order
// of its targets, frames while an effect is still loading, device loss, and on the GL back
// end the pixels of the black-and-white effect and of the bloom chain on known images.
#include "test_graphics_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "RXGraphics_Compositor.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Texture.h"
#include "TestSupport.h"
#include "test_graphics_data_folder.h"

namespace {

using tzgt::Engine;

using tzgt::DataFolder;

// GetTexture hands out an added reference. It is dropped at once, so the returned pointer is good
// only for comparing with a target's m_pTexture and must not be used to reach the object. Null
// means that stage 0 has no texture.
IDirect3DBaseTexture9* Stage0(IDirect3DDevice9* device) {
  IDirect3DBaseTexture9* t = nullptr;
  device->GetTexture(0, &t);
  if (t != nullptr) t->Release();
  return t;
}

// Member order matters here. The data folder is entered before the engine is built, and
// destruction runs the other way round: compositor, engine, then the return to the old folder.
class GraphicsCompositor : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(engine.ok()); }
  // Runs while the engine is still alive, and also after a test that has already called Release
  // itself, so a second Release has to be harmless.
  void TearDown() override { compositor.Release(); }

  // Pumps the engine until the effect in each filled slot reports m_Loaded. Empty slots are
  // skipped, but a slot that was created and then switched off still has to finish. Callers assert
  // the result, since a frame drawn too early is not redirected.
  bool LoadedSlots() {
    return engine.Pump([&] {
      for (CRXGraphics_Base_OffScreen* e : compositor.m_Effects) {
        if (e != nullptr && e->m_pFx->m_Loaded == 0) return false;
      }
      return true;
    });
  }
  // One frame: Active, the scene (a clear), the effects and the copy.
  void Frame() {
    CRXGraphics& g = *engine.m_pGraphics;
    // Has to come before the clear: Active picks the target, so a later call would leave the clear
    // on the back buffer and the effects without a scene.
    compositor.Active();
    g.Fill(1, 1, 1, 0xff336699u);
    g.Begin();
    compositor.SetHDRFactor(1.2f, 0.0f);
    // Stays between Begin and End of the device wrapper because the effects and the copy are draws
    // of their own.
    compositor.End();
    g.End();
  }

  DataFolder data;
  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  CRXGraphics_Compositor compositor;
};

TEST_F(GraphicsCompositor, StartsEmptyAndNothingHappensBeforeInit) {
  EXPECT_EQ(compositor.m_Ready, 0);
  EXPECT_EQ(compositor.m_Active, 0);
  // Before Init the request is dropped rather than remembered, which is why the slot is still off
  // after Init below.
  compositor.SetEffect(1, 1);
  EXPECT_EQ(compositor.m_Enabled[1], 0);
  EXPECT_EQ(compositor.m_Effects[1], nullptr);
  engine.ClearCalls();
  compositor.Active();
  compositor.End();
  EXPECT_TRUE(engine.Calls().empty());
  compositor.Init();
  ASSERT_EQ(compositor.m_Ready, 1);
  EXPECT_EQ(compositor.m_Enabled[1], 0);  // still off
  ASSERT_NE(compositor.m_Targets[0], nullptr);
  EXPECT_EQ(compositor.m_Targets[0]->m_Width, 64u);
  EXPECT_EQ(compositor.m_Targets[1]->m_Height, 48u);
  // The slots are 0 and 1, so 2 is the first index past the end. AddOneEffect reports it with 0,
  // while SetEffect ignores both -1 and 2 silently.
  EXPECT_EQ(compositor.AddOneEffect(2), 0);
  compositor.SetEffect(-1, 1);
  compositor.SetEffect(2, 1);
  EXPECT_EQ(compositor.m_Effects[0], nullptr);
}

TEST_F(GraphicsCompositor, ResultLandsInAWithBothSlotsAndInBWithOne) {
  compositor.Init();
  compositor.SetEffect(0, 1);
  compositor.SetEffect(1, 1);
  ASSERT_TRUE(LoadedSlots());
  auto* hdr = static_cast<CRXGraphics_HDR_OffScreen*>(compositor.m_Effects[0]);
  // Checked before the first Frame, because Frame calls SetHDRFactor(1.2f, 0.0f) and would
  // overwrite the default.
  EXPECT_FLOAT_EQ(hdr->m_Factor, CRXGraphics_HDR_OffScreen::msc_fDefaultFactor);
  ASSERT_NE(hdr->m_Half[0], nullptr);
  // Half of the 64 x 48 back buffer in each direction: 32 x 24.
  EXPECT_EQ(hdr->m_Half[0]->m_Width, 32u);
  EXPECT_EQ(hdr->m_Half[1]->m_Height, 24u);
  IDirect3DDevice9* device = engine.device();
  struct Case {
    // The scene starts in target 0 and each enabled effect reads one target and writes the other.
    // One effect goes 0 to 1 and ends in 1; two go 0 to 1 to 0 and end in 0.
    int hdr, bw, target;
  } cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
  for (const Case& c : cases) {
    compositor.SetEffect(0, c.hdr);
    compositor.SetEffect(1, c.bw);
    Frame();
    EXPECT_EQ(compositor.m_Active, 1);
    // The final copy leaves its source bound at stage 0, so after the frame the binding tells
    // which target held the result.
    EXPECT_EQ(Stage0(device), compositor.m_Targets[c.target]->m_pTexture) << c.hdr << c.bw;
    EXPECT_EQ(engine.m_pGraphics->m_Viewport.Width, 64u);  // back on the back buffer
  }
  EXPECT_EQ(compositor.m_Effects[0], hdr);  // switching off keeps the object
  // Only the first argument ends up in m_Factor; the 9.0 must not leak into it.
  compositor.SetHDRFactor(0.5f, 9.0f);
  EXPECT_FLOAT_EQ(hdr->m_Factor, 0.5f);
}

TEST_F(GraphicsCompositor, TheCopyDrawsOneOpaqueQuadOverTheViewport) {
  compositor.Init();
  compositor.SetEffect(1, 1);
  ASSERT_TRUE(LoadedSlots());
  // Cleared after loading, so that the search below sees the calls of this one frame only.
  engine.ClearCalls();
  Frame();
  const std::vector<tzp::D3D9Call> calls = engine.Raw();
  // The last draw is the copy: six pre-transformed vertices of stride 24.
  auto last = std::find_if(calls.rbegin(), calls.rend(),
                           [](const tzp::D3D9Call& c) { return c.Text().find("DrawPrimitiveUP") != std::string::npos; });
  ASSERT_NE(last, calls.rend());
  // Four floats of transformed position and two of texture coordinates: 16 + 8 = 24 bytes.
  EXPECT_NE(last->Text().find("24"), std::string::npos) << last->Text();
  bool fvf = false;
  // 0x104 is 260: D3DFVF_XYZRHW (0x004) plus D3DFVF_TEX1 (0x100). Both spellings are accepted, so
  // the test does not depend on how the recorder prints the number.
  for (const auto& c : calls) fvf = fvf || c.Text().find("SetFVF(0x104") != std::string::npos ||
                                    c.Text().find("SetFVF(260") != std::string::npos;
  EXPECT_TRUE(fvf);
}

TEST_F(GraphicsCompositor, FramesWhileAnEffectLoadsGoStraightToTheBackBuffer) {
  compositor.Init();
  compositor.SetEffect(0, 1);  // created and loading
  // Switching off keeps the object and its unfinished load, which leaves slot 0 filled, disabled
  // and not ready.
  compositor.SetEffect(0, 0);
  compositor.SetEffect(1, 1);
  CRXGraphics_Fx* hdrFx = compositor.m_Effects[0]->m_pFx;
  ASSERT_EQ(hdrFx->m_Loaded, 0);
  Frame();
  EXPECT_EQ(compositor.m_Active, 0);
  ASSERT_TRUE(LoadedSlots());
  // While the switched-off slot's effect loads again, nothing is redirected.
  hdrFx->m_Loaded = 0;
  engine.ClearCalls();
  Frame();
  EXPECT_EQ(compositor.m_Active, 0);
  for (const std::string& call : engine.Calls()) EXPECT_EQ(call.find("SetRenderTarget"), std::string::npos) << call;
  hdrFx->m_Loaded = 1;
  Frame();
  EXPECT_EQ(compositor.m_Active, 1);
  EXPECT_EQ(Stage0(engine.device()), compositor.m_Targets[1]->m_pTexture);
}

TEST_F(GraphicsCompositor, DeviceLossKeepsTheSlotsAndTheirEffects) {
  compositor.Init();
  compositor.SetEffect(0, 1);
  compositor.SetEffect(1, 1);
  ASSERT_TRUE(LoadedSlots());
  // Remembered so that the checks after the reset can tell the same objects from newly created
  // ones.
  CRXGraphics_Base_OffScreen* effects[2] = {compositor.m_Effects[0], compositor.m_Effects[1]};
  // The targets and the half-size textures must go before the device is reset, while the effect
  // objects and the enabled flags stay for Device_Rest to build on.
  compositor.Device_Lost();
  EXPECT_EQ(compositor.m_Ready, 0);
  EXPECT_EQ(compositor.m_Targets[0], nullptr);
  EXPECT_EQ(static_cast<CRXGraphics_HDR_OffScreen*>(effects[0])->m_Half[0], nullptr);
  // The other holders let go before Reset too; a reset fails while default-pool resources are
  // held. They are restored only after it has succeeded.
  engine.m_pMgr->DeviceLost();
  engine.m_pSprites->DeviceLost();
  ASSERT_EQ(engine.m_pGraphics->Reset(), 1);
  engine.m_pSprites->DeviceRest();
  engine.m_pMgr->DeviceRest();
  compositor.Device_Rest();
  EXPECT_EQ(compositor.m_Ready, 1);
  EXPECT_EQ(compositor.m_Enabled[0], 1);
  EXPECT_EQ(compositor.m_Enabled[1], 1);
  EXPECT_EQ(compositor.m_Effects[0], effects[0]);
  EXPECT_EQ(compositor.m_Effects[1], effects[1]);
  EXPECT_NE(static_cast<CRXGraphics_HDR_OffScreen*>(effects[0])->m_Half[1], nullptr);
  Frame();
  EXPECT_EQ(Stage0(engine.device()), compositor.m_Targets[0]->m_pTexture);
}

TEST_F(GraphicsCompositor, ReleaseGivesTheEffectsBack) {
  compositor.Init();
  compositor.SetEffect(0, 1);
  compositor.SetEffect(1, 1);
  // The effect can be queried as soon as its slot is created. Nothing is pumped in this test, so
  // Release is also tried on effects that have not been waited for.
  EXPECT_NE(engine.m_pMgr->QueryFx(L"fx/hdr"), nullptr);
  compositor.Release();
  EXPECT_EQ(compositor.m_Ready, 0);
  EXPECT_EQ(engine.m_pMgr->QueryFx(L"fx/hdr"), nullptr);
  EXPECT_EQ(engine.m_pMgr->QueryFx(L"fx/blackwhite"), nullptr);
  compositor.SetEffect(1, 1);  // not ready any more
  EXPECT_EQ(compositor.m_Effects[1], nullptr);
}

// ---- pixels on the GL back end ----

constexpr int kSize = 32;

// Shift 16 gives red, 8 green and 0 blue, each as 0 to 255.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

// One GL engine serves the whole suite, while each test gets its own compositor. SetUpTestSuite
// runs before a fixture is constructed, which the engine reference below relies on, as it
// dereferences s_Engine.
class GraphicsCompositorGL : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_Engine = new Engine(tzp::D3D9Backend::GL, kSize, kSize); }
  static void TearDownTestSuite() {
    delete s_Engine;
    s_Engine = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    compositor.Init();
    ASSERT_EQ(compositor.m_Ready, 1);
  }
  void TearDown() override { compositor.Release(); }

  // The scene: the image drawn over the whole target with point sampling.
  template <class F>
  std::vector<uint32_t> Frame(F pixel, float strength) {
    CRXGraphics_Texture image;
    EXPECT_EQ(image.Create(kSize, kSize, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
    const std::pair<int, void*> locked = image.Lock(nullptr);
    EXPECT_NE(locked.second, nullptr);
    for (int y = 0; y < kSize; ++y) {
      // The pitch is in bytes and may be larger than kSize * 4, so the row is found through a byte
      // pointer before the cast.
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.second) + y * locked.first);
      for (int x = 0; x < kSize; ++x) row[x] = pixel(x, y);
    }
    image.Unlock();
    CRXGraphics& g = *engine.m_pGraphics;
    compositor.Active();
    EXPECT_EQ(compositor.m_Active, 1);
    g.Fill(1, 1, 1, 0xff000000u);
    g.Begin();
    tzgt::Sprite(&image, 0, 0, kSize, kSize);
    // Draws the queued sprite now. It has to reach the target before End runs the effects, and the
    // queue refers to an image that is local to this function.
    engine.m_pSprites->Process();
    compositor.SetHDRFactor(strength, 0.0f);
    compositor.End();
    g.End();
    return Read();
  }
  // Copies render target 0, whichever is set, through a system-memory surface that can be locked.
  // On failure the result is empty, so callers check the size before they index it. The top byte
  // is not meaningful in an X8R8G8B8 surface.
  std::vector<uint32_t> Read() {
    std::vector<uint32_t> pixels;
    IDirect3DDevice9* device = engine.device();
    IDirect3DSurface9* target = nullptr;
    device->GetRenderTarget(0, &target);
    IDirect3DSurface9* copy = nullptr;
    if (device->CreateOffscreenPlainSurface(kSize, kSize, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr) ==
            D3D_OK &&
        device->GetRenderTargetData(target, copy) == D3D_OK) {
      D3DLOCKED_RECT locked;
      if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        for (int y = 0; y < kSize; ++y) {
          const uint32_t* row =
              reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
          // Appends just the kSize pixels and drops any padding, so that pixel (x, y) is at y *
          // kSize + x.
          pixels.insert(pixels.end(), row, row + kSize);
        }
        copy->UnlockRect();
      }
    }
    if (copy != nullptr) copy->Release();
    if (target != nullptr) target->Release();
    return pixels;
  }
  void Enable(int hdr, int bw) {
    // The relative effect paths need this folder until loading is done, so the pump stays within
    // its lifetime. Leaving the function restores the old folder.
    DataFolder data;
    compositor.SetEffect(0, hdr);
    compositor.SetEffect(1, bw);
    ASSERT_TRUE(engine.Pump([&] {
      for (CRXGraphics_Base_OffScreen* e : compositor.m_Effects) {
        if (e != nullptr && e->m_pFx->m_Loaded == 0) return false;
      }
      return true;
    }));
  }

  static Engine* s_Engine;
  Engine& engine = *s_Engine;
  CRXGraphics_Compositor compositor;
};

Engine* GraphicsCompositorGL::s_Engine = nullptr;

// Four quadrants: red, green, blue, a warm grey.
uint32_t Quadrants(int x, int y) {
  static const uint32_t colours[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffc08040u};
  // The lower half adds 2 and the right half adds 1: (20, 5) gives 1, green, and (5, 20) gives 2,
  // blue.
  return colours[(y >= kSize / 2 ? 2 : 0) + (x >= kSize / 2 ? 1 : 0)];
}

TEST_F(GraphicsCompositorGL, BlackWhiteShowsTheLuminance) {
  Enable(0, 1);
  const std::vector<uint32_t> pixels = Frame(Quadrants, 1.2f);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
  // The scene as the sprite drew it stays in target A (the effect's source).
  engine.m_pGraphics->SetRenderTarget(compositor.m_Targets[0]);
  const std::vector<uint32_t> scene = Read();
  engine.m_pGraphics->SetRenderTarget(nullptr);
  ASSERT_EQ(scene.size(), pixels.size());
  // The alpha bits are forced on because the read-back format does not define them.
  EXPECT_EQ(scene[5 * kSize + 5] | 0xff000000u, Quadrants(5, 5));
  EXPECT_EQ(scene[20 * kSize + 20] | 0xff000000u, Quadrants(20, 20));
  // Within 2 of 0.299 R + 0.587 G + 0.114 B, equal in all three channels, at every pixel.
  int worst = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const uint32_t in = scene[static_cast<size_t>(y) * kSize + x];
      // Computed from the scene as read back, so an error of the sprite pass is not blamed on the
      // effect. For 0xc08040 it is 57.4 + 75.1 + 7.3, about 139.8.
      const double expected = 0.299 * Channel(in, 16) + 0.587 * Channel(in, 8) + 0.114 * Channel(in, 0);
      const uint32_t out = pixels[static_cast<size_t>(y) * kSize + x];
      for (int shift : {0, 8, 16}) {
        worst = std::max(worst, static_cast<int>(std::lround(std::fabs(Channel(out, shift) - expected))));
      }
    }
  }
  EXPECT_LE(worst, 2);
}

// A grey square of 0.8 on a 0.2 background: inside it the bloom adds k x (0.8 - 0.5), far
// outside nothing, and just outside its edges a glow shows (wider on the right and at the
// bottom: the quad's corners at size - 0.5 stretch the half-size sampling a little).
uint32_t Square(int x, int y) {
  // Covers 8 to 23 in both directions. 0xcc is 204 = 0.8 x 255 and 0x33 is 51 = 0.2 x 255.
  const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
  return inside ? 0xffccccccu : 0xff333333u;
}

TEST_F(GraphicsCompositorGL, BloomAddsTheBrightPartsBlurred) {
  Enable(1, 0);
  const std::vector<uint32_t> pixels = Frame(Square, 0.5f);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
  auto at = [&](int x, int y) { return Channel(pixels[static_cast<size_t>(y) * kSize + x], 8); };
  // 0.3 is 0.8 - 0.5, the part above the threshold, and the other 0.5 is the strength given to
  // Frame: 255 x 0.95 = 242.25, so 242.
  const int inside = static_cast<int>(std::lround(255.0 * (0.8 + 0.5 * 0.3)));
  // These pixels lie at least six away from the square's edges, where the blur should still see a
  // flat area.
  for (int p : {14, 15, 16, 17}) {
    EXPECT_NEAR(at(p, p), inside, 3) << p;
    EXPECT_NEAR(at(p, 16), inside, 3) << p;
  }
  for (int p : {0, 1, 30, 31}) {
    EXPECT_NEAR(at(p, p), 0x33, 2) << p;
    EXPECT_NEAR(at(p, 2), 0x33, 2) << p;
  }
  // The glow: brighter just outside the edges than far away, fading outwards.
  EXPECT_GT(at(7, 16), 0x33);
  // Equality is allowed on the left, where the glow is narrower; on the right a strict fall is
  // required.
  EXPECT_GE(at(7, 16), at(5, 16));
  EXPECT_GT(at(24, 16), 0x33 + 8);
  EXPECT_GT(at(24, 16), at(26, 16));
  EXPECT_GT(at(16, 24), 0x33 + 8);
  // Colours stay grey.
  const uint32_t centre = pixels[16 * kSize + 16];
  EXPECT_NEAR(Channel(centre, 16), Channel(centre, 0), 1);
}

TEST_F(GraphicsCompositorGL, BothEffectsChainIntoTargetA) {
  Enable(1, 1);
  const std::vector<uint32_t> pixels = Frame(Square, 0.5f);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
  EXPECT_EQ(Stage0(engine.device()), compositor.m_Targets[0]->m_pTexture);
  // The same value as for bloom alone: the luminance weights add up to 1, so black-and-white
  // leaves a grey unchanged.
  const int inside = static_cast<int>(std::lround(255.0 * (0.8 + 0.5 * 0.3)));
  EXPECT_NEAR(Channel(pixels[16 * kSize + 16], 8), inside, 3);
  EXPECT_NEAR(Channel(pixels[kSize + 1], 0), 0x33, 2);
}

}  // namespace
