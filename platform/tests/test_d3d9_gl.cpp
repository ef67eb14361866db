// Pixel tests of the Direct3D layer on GL (headless, EGL surfaceless): exact where
// Direct3D 9's rules are exact (coverage, texel mapping, clears, tests), within one step
// of 255 where colours are computed.
#include "test_d3d9_fixture.h"

#include <cstring>
#include <string>

namespace {

using tzt9::ColorDistance;
using tzt9::Device;

// Draws small scenes through the Direct3D 9 interface on the GL back end and compares pixels read
// back with colours worked out by hand. The tests share one device, which SetUp resets to a 32 ×
// 32 back buffer and default states, so a test sets just the states it needs. The usual path is
// clear, set states, draw between BeginScene and EndScene, then Read and look up pixels with At.
// Default-pool objects must be released before a test ends, because the next Reset refuses while
// one is held.
constexpr UINT kSize = 32;

// One device for the suite (GL contexts and program variants are slow to make); each test
// starts from Reset, which restores every state and the 32 × 32 back buffer.
class D3D9GL : public ::testing::Test {
protected:
  // Runs before the first fixture object is built, which the reference member below depends on.
  static void SetUpTestSuite() { s_Device = new Device(tzp::D3D9Backend::GL, kSize, kSize); }
  static void TearDownTestSuite() {
    delete s_Device;
    s_Device = nullptr;
  }
  void SetUp() override {
    // Checked before the Reset, as the arrow operator would hand out a null pointer if the device
    // could not be made.
    ASSERT_TRUE(device.ok());
    // A copy, because Reset takes a pointer to non-const parameters and the stored ones should
    // stay as they were. The size is set again since one test leaves the back buffer at 24 × 20.
    D3DPRESENT_PARAMETERS params = device.params();
    params.BackBufferWidth = kSize;
    params.BackBufferHeight = kSize;
    ASSERT_EQ(device->Reset(&params), D3D_OK);
  }
  // Assumes rows of kSize pixels and an image that was read in full. A test that changes the back
  // buffer's size has to index the vector itself.
  uint32_t At(const std::vector<uint32_t>& pixels, UINT x, UINT y) const { return pixels[y * kSize + x]; }
  // Pre-transformed quads in their diffuse colour from a vertex buffer, no depth test, on a
  // cleared black target.
  void PrepareDiffuseQuads(IDirect3DVertexBuffer9* vb) {
    device.PrepareQuads();
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // Selecting the first argument and making it the diffuse colour keeps textures out of the
    // result, so a pixel shows exactly the colour written into the vertices.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    // The device keeps this buffer bound after the test's drawing. The callers unbind stream 0
    // before they release the buffer.
    device->SetStreamSource(0, vb, 0, sizeof(tzt9::TexturedVertex));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  }

  static Device* s_Device;
  // Bound anew for each fixture object, so s_Device must already be set when the object is
  // constructed.
  Device& device = *s_Device;
};

Device* D3D9GL::s_Device = nullptr;

TEST_F(D3D9GL, ClearsTheViewportOrTheRectanglesWithTheColour) {
  ASSERT_TRUE(device.ok());
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xff102030, 1.0f, 0),
            D3D_OK);
  // Right and bottom are exclusive: the first rectangle covers x 2 to 5 and y 3 to 4, so (5, 4) is
  // filled while (6, 4) and (5, 5) keep the background.
  D3DRECT rects[2] = {{2, 3, 6, 5}, {30, 30, 40, 40}};  // the second is cut at the edge
  ASSERT_EQ(device->Clear(2, rects, D3DCLEAR_TARGET, 0xffa0b0c0, 1.0f, 0), D3D_OK);
  // A Clear without rectangles fills the current viewport, here x and y from 16 to 23. The test
  // leaves this viewport set, and the next SetUp restores the full one.
  D3DVIEWPORT9 vp{16, 16, 8, 8, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&vp), D3D_OK);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff00ff00, 1.0f, 0), D3D_OK);
  const auto pixels = device.Read();
  // Guards the lookups below, because Read returns an empty vector when the copy fails.
  ASSERT_EQ(pixels.size(), kSize * kSize);
  // The points sit in pairs on both sides of an edge, such as (23, 23) inside the viewport and
  // (24, 23) just outside it, so an area off by one pixel shows up.
  const struct {
    UINT x, y;
    uint32_t color;
  } cases[] = {{0, 0, 0xff102030},  {2, 3, 0xffa0b0c0},  {5, 4, 0xffa0b0c0},  {6, 4, 0xff102030},
               {5, 5, 0xff102030},  {31, 31, 0xffa0b0c0}, {29, 31, 0xff102030}, {16, 16, 0xff00ff00},
               {23, 23, 0xff00ff00}, {24, 23, 0xff102030}, {15, 16, 0xff102030}};
  for (const auto& c : cases) {
    EXPECT_EQ(At(pixels, c.x, c.y), c.color) << c.x << "," << c.y;
  }
}

// Draws a 4 × 4 texture over 4 × 4 pixels, so a shift of one pixel, a flip or any filtering would
// change a colour.
TEST_F(D3D9GL, TexturedQuadPutsEachTexelOnItsPixel) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* texture =
      tzt9::MakeTexture(device.get(), 4, 4, [](UINT x, UINT y) { return 0xff000000u | (x * 0x40u) << 16 | (y * 0x40u) << 8 | 0x11u; });
  ASSERT_NE(texture, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  device->SetTexture(0, texture);
  // The first colour argument is the texture by default, so the texel passes through without being
  // multiplied by the diffuse colour.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device.DrawQuad(10, 12, 14, 16, 0xffffffff);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  const auto pixels = device.Read();
  // The loop goes past the quad on all four sides, to catch pixels drawn outside it as well as
  // missing ones.
  for (UINT y = 8; y < 20; ++y) {
    for (UINT x = 8; x < 18; ++x) {
      const bool inside = x >= 10 && x < 14 && y >= 12 && y < 16;
      const uint32_t expected = inside ? 0xff000000u | ((x - 10) * 0x40u) << 16 | ((y - 12) * 0x40u) << 8 | 0x11u
                                       : 0xff000000u;
      EXPECT_EQ(At(pixels, x, y), expected) << x << "," << y;
    }
  }
  // The stage holds a reference to the texture while it is bound. Unbinding first lets the Release
  // below bring the count to zero.
  device->SetTexture(0, nullptr);
  EXPECT_EQ(texture->Release(), 0u);
}


// Stage operations and blending: each case draws one texel over a background.
TEST_F(D3D9GL, StageOperationsAndBlendingGiveDirect3DColours) {
  ASSERT_TRUE(device.ok());
  // Expected colours follow from the eight-bit values. In "alpha blend", alpha 0x80 gives red 128
  // and leaves blue 255 - 128 = 127, hence 0xff80007f. In "modulate diffuse", 0xc0 × 0x80 / 255 is
  // 96.4, hence 0x60. In "complement", blue becomes 255 - 128 = 127, hence 0x7f.
  const struct {
    const char* name;
    uint32_t texel, diffuse, factor, background;
    DWORD colorOp, colorArg1, colorArg2, alphaOp;
    bool blend;
    uint32_t expected;
  } cases[] = {
      {"alpha blend", 0x80ff0000, 0xffffffff, 0, 0xff0000ff, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       D3DTOP_MODULATE, true, 0xff80007f},
      {"modulate diffuse", 0xffc0c0c0, 0xff808080, 0, 0xff000000, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       D3DTOP_SELECTARG1, false, 0xff606060},
      {"modulate factor", 0xff8040ff, 0xffffffff, 0xff80ff00, 0xff000000, D3DTOP_MODULATE, D3DTA_TEXTURE,
       D3DTA_TFACTOR, D3DTOP_SELECTARG1, false, 0xff404000},
      {"factor alone", 0xffffffff, 0xffffffff, 0xff123456, 0xff000000, D3DTOP_SELECTARG1, D3DTA_TFACTOR,
       D3DTA_DIFFUSE, D3DTOP_SELECTARG1, false, 0xff123456},
      {"add", 0xff404040, 0xff102030, 0, 0xff000000, D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       false, 0xff506070},
      {"complement", 0xff00ff80, 0xffffffff, 0, 0xff000000, D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT,
       D3DTA_DIFFUSE, D3DTOP_SELECTARG1, false, 0xffff007f},
      {"multiply blend", 0xff808080, 0xffffffff, 0, 0xff40ff80, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       D3DTOP_SELECTARG1, true, 0xff208040},
  };
  device.PrepareQuads();
  for (const auto& c : cases) {
    IDirect3DTexture9* texture = tzt9::MakeTexture(device.get(), 1, 1, [&](UINT, UINT) { return c.texel; });
    ASSERT_NE(texture, nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, c.background, 1.0f, 0);
    device->SetTexture(0, texture);
    // The factor is set for all cases but affects just those whose colour arguments include
    // D3DTA_TFACTOR.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, c.factor);
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, c.colorArg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colorArg2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // The case's name picks the blend factors, so renaming "multiply blend" in the table would
    // change what it tests. Zero and source colour give background × texel: 0x40 × 0x80 / 255 is
    // 32.1, hence red 0x20.
    const bool multiply = std::string(c.name) == "multiply blend";
    // Set in each round, also to false, because render states persist from one case to the next.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blend);
    device->SetRenderState(D3DRS_SRCBLEND, multiply ? D3DBLEND_ZERO : D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, multiply ? D3DBLEND_SRCCOLOR : D3DBLEND_INVSRCALPHA);
    device->BeginScene();
    // Covers the single pixel (3, 3), so its right neighbour must still show the background.
    device.DrawQuad(3, 3, 4, 4, c.diffuse);
    device->EndScene();
    const auto pixels = device.Read();
    // One step of tolerance allows for rounding of products such as 64.25, which may end up on
    // either side.
    EXPECT_LE(ColorDistance(At(pixels, 3, 3), c.expected), 1)
        << c.name << ": " << std::hex << At(pixels, 3, 3) << " expected " << c.expected;
    EXPECT_EQ(At(pixels, 4, 3), c.background) << c.name;
    device->SetTexture(0, nullptr);
    texture->Release();
  }
}

TEST_F(D3D9GL, AlphaTestKeepsAlphaFromTheReferenceUp) {
  ASSERT_TRUE(device.ok());
  // One alpha below the reference, one equal to it and one above. The three texels land on pixels
  // 4, 5 and 6 of row 4, so the equal value tells GREATEREQUAL from GREATER.
  const BYTE alphas[3] = {175, 176, 177};
  IDirect3DTexture9* texture = tzt9::MakeTexture(device.get(), 3, 1, [&](UINT x, UINT) {
    return static_cast<uint32_t>(alphas[x]) << 24 | 0xffffff;
  });
  ASSERT_NE(texture, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  device->SetTexture(0, texture);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  device->SetRenderState(D3DRS_ALPHAREF, 176);
  device->BeginScene();
  device.DrawQuad(4, 4, 7, 5, 0xffffffff);
  device->EndScene();
  const auto pixels = device.Read();
  // The texel with alpha 175 is rejected and the cleared black stays. Blending is off, so the two
  // texels that pass show as full white whatever their alpha.
  EXPECT_EQ(At(pixels, 4, 4), 0xff000000u);
  EXPECT_EQ(At(pixels, 5, 4), 0xffffffffu);
  EXPECT_EQ(At(pixels, 6, 4), 0xffffffffu);
  device->SetTexture(0, nullptr);
  texture->Release();
}

// Relies on depth testing being on after Reset, the Direct3D default for a device with an
// automatic depth buffer, with a less-or-equal comparison.
TEST_F(D3D9GL, DepthTestKeepsTheNearestQuad) {
  ASSERT_TRUE(device.ok());
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->BeginScene();
  device.DrawQuad(0, 0, 16, 16, 0xffff0000, 0.5f);
  // Overlaps the red quad from (8, 8) to (15, 15) but lies farther away, 0.7 against 0.5, so red
  // must survive there although green is drawn later.
  device.DrawQuad(8, 8, 24, 24, 0xff00ff00, 0.7f);
  // A strip at depth 0.2 that crosses both earlier quads and must cover red at (13, 10) as well as
  // green at (13, 20).
  device.DrawQuad(12, 0, 14, 32, 0xff0000ff, 0.2f);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device.DrawQuad(28, 28, 32, 32, 0xffffffff, 0.1f);  // drawn, but leaves the depth as it was
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  // At 0.9 this passes against the cleared depth of 1.0. Had the white quad stored its 0.1,
  // magenta would be rejected and (30, 30) would stay white.
  device.DrawQuad(28, 28, 32, 32, 0xffff00ff, 0.9f);
  device->EndScene();
  const auto pixels = device.Read();
  const struct {
    UINT x, y;
    uint32_t color;
  } cases[] = {{4, 4, 0xffff0000}, {10, 10, 0xffff0000}, {20, 20, 0xff00ff00}, {13, 10, 0xff0000ff},
               {13, 20, 0xff0000ff}, {30, 30, 0xffff00ff}, {26, 26, 0xff000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(At(pixels, c.x, c.y), c.color) << c.x << "," << c.y;
  }
}

TEST_F(D3D9GL, StencilMaskLimitsDrawingToWhereItWasWritten) {
  ASSERT_TRUE(device.ok());
  // Stencil starts at 0 throughout, so the later comparison with 1 can succeed just where the mask
  // quad wrote.
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  // Depth testing is off so that the stencil test alone decides; both quads lie at the same depth.
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->BeginScene();
  // Write 1 into the stencil where the mask is, without colour.
  device->SetRenderState(D3DRS_STENCILENABLE, TRUE);
  device->SetRenderState(D3DRS_STENCILREF, 1);
  // The test passes everywhere the quad covers, so REPLACE stores the reference value 1 in pixels
  // 8 to 15 both ways.
  device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  device.DrawQuad(8, 8, 16, 16, 0xffffffff);
  // Then draw everywhere, shown only inside.
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xf);
  // The reference is still 1. KEEP leaves the mask unchanged while the full-screen red quad is
  // filtered by it.
  device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  device.DrawQuad(0, 0, 32, 32, 0xffff0000);
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_EQ(At(pixels, 8, 8), 0xffff0000u);
  EXPECT_EQ(At(pixels, 15, 15), 0xffff0000u);
  // One pixel past the mask's right edge; (7, 8) below does the same for the left edge.
  EXPECT_EQ(At(pixels, 16, 15), 0xff000000u);
  EXPECT_EQ(At(pixels, 7, 8), 0xff000000u);
}

TEST_F(D3D9GL, LinearTableFogMixesTheFogColourByDepth) {
  ASSERT_TRUE(device.ok());
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  const float start = 0.0f;
  const float end = 1.0f;
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  // Fog distances are floats handed over as the bits of a DWORD. A plain conversion would pass the
  // integer 1 for the end instead of 0x3f800000, so the bytes are copied.
  DWORD startBits = 0, endBits = 0;
  std::memcpy(&startBits, &start, sizeof startBits);
  std::memcpy(&endBits, &end, sizeof endBits);
  device->SetRenderState(D3DRS_FOGSTART, startBits);
  device->SetRenderState(D3DRS_FOGEND, endBits);
  device->SetRenderState(D3DRS_FOGCOLOR, 0xff0000ff);
  device->BeginScene();
  // Linear fog keeps (end - z) / (end - start) of the drawn colour. At 0.25 that is 0.75, so red
  // and green become 255 × 0.75 = 191.25, or 0xbf, and blue stays 255 in both colours.
  device.DrawQuad(0, 0, 4, 4, 0xffffffff, 0.25f);
  // At the fog's end nothing of the white is left, so the pixel must equal the fog colour exactly.
  device.DrawQuad(4, 0, 8, 4, 0xffffffff, 1.0f);
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  // Same colour and depth as the first quad but with fog off, which shows that the switch takes
  // effect between two draws of one scene.
  device.DrawQuad(8, 0, 12, 4, 0xffffffff, 0.25f);
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_LE(ColorDistance(At(pixels, 1, 1), 0xffbfbfff), 1) << std::hex << At(pixels, 1, 1);
  EXPECT_EQ(At(pixels, 5, 1), 0xff0000ffu);
  EXPECT_EQ(At(pixels, 9, 1), 0xffffffffu);
}

// Draws a red square into a 16 × 16 texture, then shows that texture on the back buffer texel by
// pixel.
TEST_F(D3D9GL, DrawingIntoATextureAndSamplingIt) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
  // Kept so that the original target can be set again; GetRenderTarget adds a reference that has
  // to be released at the end.
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);

  ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
  D3DVIEWPORT9 vp;
  // Setting a render target must also set the viewport to that target's full size. The same is
  // checked again on the way back to the back buffer.
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 16u);
  EXPECT_EQ(vp.Height, 16u);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff00ff00, 1.0f, 0);
  device->BeginScene();
  device.DrawQuad(4, 4, 8, 8, 0xffff0000);
  device->EndScene();

  ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, kSize);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  // Bound for sampling after the back buffer has become the target again, so the texture is not
  // read and drawn to at the same time.
  device->SetTexture(0, target);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->BeginScene();
  // Texel (x, y) lands on pixel (16 + x, 16 + y), so the red square from 4 to 7 appears from 20 to
  // 23. The square is off centre on purpose of the check: flipped vertically it would cover rows
  // 24 to 27, and (20, 20) would be green.
  device.DrawQuad(16, 16, 32, 32, 0xffffffff);
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_EQ(At(pixels, 16, 16), 0xff00ff00u);
  EXPECT_EQ(At(pixels, 20, 20), 0xffff0000u);
  EXPECT_EQ(At(pixels, 23, 23), 0xffff0000u);
  EXPECT_EQ(At(pixels, 24, 23), 0xff00ff00u);
  EXPECT_EQ(At(pixels, 15, 16), 0xff000000u);
  device->SetTexture(0, nullptr);
  surface->Release();
  backBuffer->Release();
  // The count reaches zero once the stage has let go of the texture and its level surface has been
  // released.
  EXPECT_EQ(target->Release(), 0u);
}

TEST_F(D3D9GL, FloatTargetKeepsRedAsAFloat) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  IDirect3DSurface9* surface = nullptr;
  target->GetSurfaceLevel(0, &surface);
  IDirect3DSurface9* backBuffer = nullptr;
  device->GetRenderTarget(0, &backBuffer);
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetRenderTarget(0, surface);
  // Red 0x40 is stored as 64 / 255, about 0.251, and the quad's 0x80 as 128 / 255, about 0.502.
  // The alpha, green and blue parts have no place in this format.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff400000, 1.0f, 0);
  device->BeginScene();
  device.DrawQuad(2, 2, 4, 4, 0xff800000);
  device->EndScene();
  IDirect3DSurface9* copy = nullptr;
  // GetRenderTargetData copies without converting, so the system-memory surface has the same size
  // and format as the target.
  ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 8, D3DFMT_R32F, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
  ASSERT_EQ(device->GetRenderTargetData(surface, copy), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto value = [&](int x, int y) {
    // Rows are found by the pitch in bytes, which may be larger than 8 × 4; x then counts floats
    // within the row.
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
  };
  EXPECT_NEAR(value(0, 0), 64.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(value(2, 2), 128.0f / 255.0f, 1e-6f);
  // Pixel (4, 4) lies just past the quad's exclusive corner and must still hold the clear value.
  EXPECT_NEAR(value(4, 4), 64.0f / 255.0f, 1e-6f);
  copy->UnlockRect();
  copy->Release();
  // The back buffer goes back in place before the float surface is released, so the shared device
  // does not end the test with it as its target.
  device->SetRenderTarget(0, backBuffer);
  backBuffer->Release();
  surface->Release();
  target->Release();
}

// The last stage's result is clamped to [0, 1] on every target: by GL on a fixed-point one,
// by the pixel stage on a float one, also when the same states drew on the back buffer first.
TEST_F(D3D9GL, LastStageResultIsClampedOnFloatTargetsToo) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  IDirect3DSurface9* surface = nullptr;
  target->GetSurfaceLevel(0, &surface);
  IDirect3DSurface9* backBuffer = nullptr;
  device->GetRenderTarget(0, &backBuffer);
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  // 0x80 / 255 squared, four times: 1.008 before the clamp.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE4X);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  device->BeginScene();
  device.DrawQuad(2, 2, 4, 4, 0xff800000);
  device->EndScene();
  // The fixed-point back buffer cannot hold more than 1, so this shows the expected colour but not
  // where the clamp took place.
  EXPECT_EQ(At(device.Read(), 3, 3), 0xffff0000u);
  device->SetRenderTarget(0, surface);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  device->BeginScene();
  device.DrawQuad(2, 2, 4, 4, 0xff800000);
  device->EndScene();
  IDirect3DSurface9* copy = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 8, D3DFMT_R32F, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
  ASSERT_EQ(device->GetRenderTargetData(surface, copy), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto value = [&](int x, int y) {
    return reinterpret_cast<const float*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
  };
  // Compared exactly: without a clamp in the pixel stage the float target would hold 1.008. The
  // pixel at (0, 0) shows that the clear value outside the quad is unaffected.
  EXPECT_EQ(value(3, 3), 1.0f);
  EXPECT_EQ(value(0, 0), 0.0f);
  copy->UnlockRect();
  copy->Release();
  device->SetRenderTarget(0, backBuffer);
  backBuffer->Release();
  surface->Release();
  target->Release();
}

TEST_F(D3D9GL, ManagedTexturesSurviveResetAndDefaultOnesMustGoFirst) {
  ASSERT_TRUE(device.ok());
  // The two colours lie on the diagonals, so a texture restored with swapped rows or columns would
  // be noticed.
  IDirect3DTexture9* managed = tzt9::MakeTexture(device.get(), 2, 2, [](UINT x, UINT y) {
    return x == y ? 0xffff8000u : 0xff0080ffu;
  });
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            D3D_OK);
  D3DPRESENT_PARAMETERS params = device.params();
  // The render target texture lives in the default pool and is still held, so Reset must refuse.
  // After that the device reports that it needs a reset until one succeeds.
  EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  target->Release();
  // A new size shows that the successful Reset applies the parameters it is given; the viewport
  // must follow to 24 × 20.
  params.BackBufferWidth = 24;
  params.BackBufferHeight = 20;
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  D3DVIEWPORT9 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 24u);
  EXPECT_EQ(vp.Height, 20u);
  DWORD lighting = 0;
  device->GetRenderState(D3DRS_LIGHTING, &lighting);
  // Lighting is on by default in Direct3D 9, so a TRUE here after the Reset is the default state.
  EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));

  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device.PrepareQuads();
  // The texture was filled before the Reset and is not locked again, so its texels must come from
  // the copy kept for the managed pool.
  device->SetTexture(0, managed);
  device->BeginScene();
  device.DrawQuad(0, 0, 2, 2, 0xffffffff);
  device->EndScene();
  const auto pixels = device.Read();
  ASSERT_EQ(pixels.size(), 24u * 20u);
  EXPECT_EQ(pixels[0], 0xffff8000u);
  EXPECT_EQ(pixels[1], 0xff0080ffu);
  // Rows are 24 pixels wide here, so At, which counts in 32s, cannot be used. Index 24 + 1 is
  // pixel (1, 1), on the diagonal with the first colour.
  EXPECT_EQ(pixels[24 + 1], 0xffff8000u);
  device->SetTexture(0, nullptr);
  managed->Release();
}

TEST_F(D3D9GL, CullingFollowsDirect3DWinding) {
  ASSERT_TRUE(device.ok());
  // On the screen (y down) these corners run clockwise.
  const tzt9::TexturedVertex clockwise[3] = {{0, 0, 0.5f, 1, 0xffffffff, 0, 0},
                                             {8, 0, 0.5f, 1, 0xffffffff, 0, 0},
                                             {0, 8, 0.5f, 1, 0xffffffff, 0, 0}};
  // The mode names the winding that is dropped: D3DCULL_CW removes this clockwise triangle and
  // D3DCULL_CCW keeps it.
  const struct {
    DWORD cull;
    bool shown;
  } cases[] = {{D3DCULL_NONE, true}, {D3DCULL_CW, false}, {D3DCULL_CCW, true}};
  device.PrepareQuads();
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  for (const auto& c : cases) {
    // Cleared in each round, so that a triangle left by the preceding case cannot pass for one
    // drawn now.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, c.cull);
    device->BeginScene();
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(tzt9::TexturedVertex));
    device->EndScene();
    const auto pixels = device.Read();
    // Pixel (1, 1) lies well inside the triangle, whose long edge runs from (8, 0) to (0, 8), so
    // edge rules play no part.
    EXPECT_EQ(At(pixels, 1, 1), c.shown ? 0xffffffffu : 0xff000000u) << c.cull;
  }
}

TEST_F(D3D9GL, TransformedGeometryHasPixelCentresOnIntegers) {
  ASSERT_TRUE(device.ok());
  struct Vertex {
    float x, y, z;
    D3DCOLOR color;
  };
  // Maps pixel coordinates to clip space: x' = 2x/W - 1, y' = 1 - 2y/H.
  D3DMATRIX projection = {{{2.0f / kSize, 0, 0, 0, 0, -2.0f / kSize, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}}};
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  // These corners are whole numbers, without the half-pixel shift that Quad applies to
  // pre-transformed vertices.
  const Vertex quad[4] = {{10, 10, 0.5f, 0xff00ff00}, {14, 10, 0.5f, 0xff00ff00}, {10, 14, 0.5f, 0xff00ff00},
                          {14, 14, 0.5f, 0xff00ff00}};
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device->BeginScene();
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
  device->EndScene();
  const auto pixels = device.Read();
  for (UINT y = 8; y < 16; ++y) {
    for (UINT x = 8; x < 16; ++x) {
      // With pixel centres on integers, the left and top edges at 10 take in pixel 10, and the
      // right and bottom edges at 14 leave out pixel 14.
      const bool inside = x >= 10 && x < 14 && y >= 10 && y < 14;
      EXPECT_EQ(At(pixels, x, y), inside ? 0xff00ff00u : 0xff000000u) << x << "," << y;
    }
  }
}

TEST_F(D3D9GL, TextureFormatsSampleAsDirect3DDefinesThem) {
  ASSERT_TRUE(device.ok());
  // Texel bytes stand in memory order, low byte first. For R5G6B5, 00 f8 is the word 0xf800, full
  // red. For A4R4G4B4, 0f 8f is 0x8f0f: alpha 8, red f, green 0, blue f. The DXT blocks have index
  // bits of zero, so all sixteen texels take the first colour, 0xf800.
  const struct {
    D3DFORMAT format;
    std::vector<uint8_t> texel;  // one texel, or one 4 × 4 block
    uint32_t color;              // sampled colour (alpha from the X8 back buffer)
    uint32_t alpha;              // sampled alpha, replicated
  } cases[] = {
      {D3DFMT_R5G6B5, {0x00, 0xf8}, 0xffff0000, 0xffffffff},
      {D3DFMT_X1R5G5B5, {0x1f, 0x00}, 0xff0000ff, 0xffffffff},
      {D3DFMT_A1R5G5B5, {0xe0, 0x03}, 0xff00ff00, 0xff000000},
      {D3DFMT_A4R4G4B4, {0x0f, 0x8f}, 0xffff00ff, 0xff888888},
      {D3DFMT_A8, {0x80}, 0xff000000, 0xff808080},
      {D3DFMT_L8, {0x40}, 0xff404040, 0xffffffff},
      {D3DFMT_A8L8, {0x40, 0x20}, 0xff404040, 0xff202020},
      {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xff102030, 0xffffffff},
      {D3DFMT_DXT1, {0x00, 0xf8, 0x1f, 0x00, 0, 0, 0, 0}, 0xffff0000, 0xffffffff},
      {D3DFMT_DXT3, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0xf8, 0x1f, 0x00, 0, 0, 0, 0}, 0xffff0000,
       0xff888888},
      {D3DFMT_DXT5, {0x80, 0x80, 0, 0, 0, 0, 0, 0, 0x00, 0xf8, 0x1f, 0x00, 0, 0, 0, 0}, 0xffff0000, 0xff808080},
  };
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  for (const auto& c : cases) {
    const bool block = c.format == D3DFMT_DXT1 || c.format == D3DFMT_DXT3 || c.format == D3DFMT_DXT5;
    // DXT data comes in 4 × 4 blocks, so these textures are one block in size and the others a
    // single texel.
    const UINT size = block ? 4 : 1;
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(size, size, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK)
        << tzp::D3D9FormatName(c.format);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // The data fills one row of texels or of blocks, so the pitch does not matter for this copy.
    std::memcpy(locked.pBits, c.texel.data(), c.texel.size());
    texture->UnlockRect(0);
    device->SetTexture(0, texture);
    // The second pass copies alpha into the colour channels, because the X8 back buffer cannot
    // show the sampled alpha itself.
    for (int pass = 0; pass < 2; ++pass) {
      device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
      device->SetTextureStageState(0, D3DTSS_COLORARG1, pass == 0 ? D3DTA_TEXTURE : D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
      device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
      device->BeginScene();
      device.DrawQuad(0, 0, static_cast<float>(size), static_cast<float>(size), 0xffffffff);
      device->EndScene();
      const auto pixels = device.Read();
      const uint32_t expected = pass == 0 ? c.color : c.alpha;
      EXPECT_LE(ColorDistance(At(pixels, 0, 0), expected), 1)
          << tzp::D3D9FormatName(c.format) << " pass " << pass << ": " << std::hex << At(pixels, 0, 0);
    }
    device->SetTexture(0, nullptr);
    texture->Release();
  }
}

TEST_F(D3D9GL, DynamicBufferLocksDiscardAndAppend) {
  ASSERT_TRUE(device.ok());
  IDirect3DVertexBuffer9* vb = nullptr;
  // Room for two quads of four vertices, so that the second can be appended behind the first.
  ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(tzt9::TexturedVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                       tzt9::kTexturedFvf, D3DPOOL_DEFAULT, &vb, nullptr),
            D3D_OK);
  IDirect3DIndexBuffer9* ib = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(6 * 4, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib, nullptr),
            D3D_OK);
  uint32_t* indices = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, reinterpret_cast<void**>(&indices), 0), D3D_OK);
  // The same two triangles as the four-vertex strip, written as a list.
  const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
  std::memcpy(indices, quad, sizeof(quad));
  ib->Unlock();
  PrepareDiffuseQuads(vb);
  device->SetIndices(ib);
  // Locks just the four vertices from the given index. A failed ASSERT inside leaves the lambda,
  // not the test.
  auto write = [&](UINT first, DWORD flags, float x, D3DCOLOR color) {
    tzt9::TexturedVertex* v = nullptr;
    ASSERT_EQ(vb->Lock(first * sizeof(tzt9::TexturedVertex), 4 * sizeof(tzt9::TexturedVertex),
                       reinterpret_cast<void**>(&v), flags),
              D3D_OK);
    tzt9::Quad(v, x, 0, x + 4, 4, color);
    vb->Unlock();
  };
  device->BeginScene();
  write(0, D3DLOCK_DISCARD, 0, 0xffff0000);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  // The no-overwrite flag promises not to touch vertices 0 to 3, which the red draw may still be
  // reading.
  write(4, D3DLOCK_NOOVERWRITE, 8, 0xff00ff00);
  // The base vertex 4 is added to the indices 0 to 3, so this draws the vertices just appended.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
  // Reuses the start of the buffer after a discard. The red quad drawn from there earlier must
  // still come out red, which the check at (1, 1) confirms.
  write(0, D3DLOCK_DISCARD, 16, 0xff0000ff);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  // A strip of two triangles from vertex 6 needs vertices 6 to 9, but the buffer ends at 7, so the
  // draw must be refused.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 6, 2), D3DERR_INVALIDCALL);  // past the buffer
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_EQ(At(pixels, 1, 1), 0xffff0000u);
  EXPECT_EQ(At(pixels, 9, 1), 0xff00ff00u);
  EXPECT_EQ(At(pixels, 17, 1), 0xff0000ffu);
  EXPECT_EQ(At(pixels, 5, 1), 0xff000000u);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetIndices(nullptr);
  vb->Release();
  ib->Release();
}

// A discard a frame over presented frames: each frame's draws read what that frame wrote,
// whichever storage the discard gave (the frames are read back only after the last).
TEST_F(D3D9GL, DynamicBufferDiscardsOverPresentedFramesKeepEachFramesVertices) {
  ASSERT_TRUE(device.ok());
  IDirect3DVertexBuffer9* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(tzt9::TexturedVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                       tzt9::kTexturedFvf, D3DPOOL_DEFAULT, &vb, nullptr),
            D3D_OK);
  PrepareDiffuseQuads(vb);
  constexpr int kFrames = 12;  // more than the frames in flight and the storages kept
  // Gives each quad a place of its own: six columns 5 pixels apart and rows 8 apart. Frame 7's
  // second quad goes to x = 5, y = 16 + 8 = 24; the rightmost column starts at 25 and ends within
  // the 32 pixels.
  auto place = [](int frame, int second, float* x, float* y) {
    *x = static_cast<float>((frame % 6) * 5);
    *y = static_cast<float>((frame / 6) * 16 + second * 8);
  };
  // The level runs from 20 to 240, so it fits a byte and differs per frame. Frame 7 has 160: its
  // first quad is 0xffa0005f, its second 0xff00a000.
  auto colour = [](int frame, int second) -> D3DCOLOR {
    const uint32_t level = static_cast<uint32_t>(frame + 1) * 20;
    return second ? 0xff000000u | level << 8 : 0xff000000u | level << 16 | (255 - level);
  };
  for (int frame = 0; frame < kFrames; ++frame) {
    // The target is not cleared between frames. The quads gather on the back buffer, whose
    // contents must last through Present for the final check.
    device->BeginScene();
    for (int second = 0; second < 2; ++second) {
      tzt9::TexturedVertex* v = nullptr;
      const UINT first = second ? 4 : 0;
      // The first lock of a frame discards the old contents and the second appends, so both draws
      // of a frame read from the storage that this frame's discard gave.
      ASSERT_EQ(vb->Lock(first * sizeof(tzt9::TexturedVertex), 4 * sizeof(tzt9::TexturedVertex),
                         reinterpret_cast<void**>(&v), second ? D3DLOCK_NOOVERWRITE : D3DLOCK_DISCARD),
                D3D_OK);
      float x = 0;
      float y = 0;
      place(frame, second, &x, &y);
      tzt9::Quad(v, x, y, x + 4, y + 4, colour(frame, second));
      vb->Unlock();
      EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, first, 2), D3D_OK);
    }
    device->EndScene();
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }
  const auto pixels = device.Read();
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int second = 0; second < 2; ++second) {
      float x = 0;
      float y = 0;
      place(frame, second, &x, &y);
      // Looks one pixel inside the quad's corner. A draw that read another frame's vertices would
      // leave this place black or in another frame's colour.
      EXPECT_EQ(At(pixels, static_cast<UINT>(x) + 1, static_cast<UINT>(y) + 1), colour(frame, second))
          << "frame " << frame << ", quad " << second;
    }
  }
  device->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();
}

// The lock rules of both kinds of dynamic buffer: write-only ones, whose locks write GL's
// memory, and readable ones, which keep a copy in the layer. A fresh buffer reads as zeros;
// a read lock sees what earlier locks wrote; a no-overwrite append keeps the rest; a lock
// without flags keeps every byte and waits for the draws that read the old ones.
TEST_F(D3D9GL, DynamicBufferLocksReadBackWhatWasWrittenAndKeepTheRest) {
  ASSERT_TRUE(device.ok());
  using V = tzt9::TexturedVertex;
  const struct {
    const char* name;
    DWORD usage;
  } kinds[] = {{"write-only", D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY}, {"readable", D3DUSAGE_DYNAMIC}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    IDirect3DVertexBuffer9* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(V), kind.usage, tzt9::kTexturedFvf, D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    // Copies the vertices out under a read-only lock. If the lock gives no pointer the result
    // stays zeroed, and the failed expectation reports it.
    auto read = [&](UINT first, UINT count) {
      std::vector<V> out(count);
      void* v = nullptr;
      EXPECT_EQ(vb->Lock(first * sizeof(V), count * sizeof(V), &v, D3DLOCK_READONLY), D3D_OK);
      if (v != nullptr) std::memcpy(out.data(), v, count * sizeof(V));
      vb->Unlock();
      return out;
    };
    auto quad = [](float x, D3DCOLOR color) {
      std::vector<V> v(4);
      tzt9::Quad(v.data(), x, 0, x + 4, 4, color);
      return v;
    };
    auto write = [&](UINT first, DWORD flags, const std::vector<V>& v) {
      V* to = nullptr;
      ASSERT_EQ(vb->Lock(first * sizeof(V), 4 * sizeof(V), reinterpret_cast<void**>(&to), flags), D3D_OK);
      ASSERT_NE(to, nullptr);
      std::memcpy(to, v.data(), 4 * sizeof(V));
      vb->Unlock();
    };
    auto same = [](const std::vector<V>& a, const std::vector<V>& b) {
      // Comparing bytes works because a vertex is seven four-byte fields, 28 bytes without
      // padding.
      return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0;
    };
    // Has to come before the first write, as it checks the contents of a buffer nobody has locked
    // yet.
    EXPECT_TRUE(same(read(0, 8), std::vector<V>(8, V{})));

    PrepareDiffuseQuads(vb);
    device->BeginScene();
    const auto red = quad(0, 0xffff0000), green = quad(8, 0xff00ff00), blue = quad(16, 0xff0000ff);
    write(0, D3DLOCK_DISCARD, red);
    EXPECT_TRUE(same(read(0, 4), red));
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    write(4, D3DLOCK_NOOVERWRITE, green);
    // Read again after the append to show that the first quad's bytes were left alone.
    EXPECT_TRUE(same(read(0, 4), red));
    EXPECT_TRUE(same(read(4, 4), green));
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
    // Over the vertices the red quad's draw read, without flags: the draw keeps red.
    write(0, 0, blue);
    // The lock without flags replaced vertices 0 to 3 for later reads and draws, while the
    // appended green quad must keep its bytes.
    EXPECT_TRUE(same(read(0, 4), blue));
    EXPECT_TRUE(same(read(4, 4), green));
    // Draws from the same vertices as the red quad did, which now hold the blue one at x = 16.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // Frames later the bytes are still those written.
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(same(read(0, 4), blue));
    EXPECT_TRUE(same(read(4, 4), green));
    const auto pixels = device.Read();
    // Red must still be on the target although its vertices were overwritten before the scene
    // ended.
    EXPECT_EQ(At(pixels, 1, 1), 0xffff0000u);
    EXPECT_EQ(At(pixels, 9, 1), 0xff00ff00u);
    EXPECT_EQ(At(pixels, 17, 1), 0xff0000ffu);
    EXPECT_EQ(At(pixels, 5, 1), 0xff000000u);
    // Unbinding before the release lets the buffer go, so the next round and the next SetUp's
    // Reset start without it.
    device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
  }
}

// Write-only dynamic buffers live in the default pool like any other: Reset refuses while
// one is held, a lost device still locks them, and a buffer made after the Reset draws.
TEST_F(D3D9GL, WriteOnlyDynamicBuffersGoBeforeResetAndLockWhileLost) {
  ASSERT_TRUE(device.ok());
  using V = tzt9::TexturedVertex;
  // Used before and after the Reset, so both buffers have the same size, usage and pool.
  auto make = [&]() {
    IDirect3DVertexBuffer9* vb = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(4 * sizeof(V), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, tzt9::kTexturedFvf,
                                         D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    return vb;
  };
  IDirect3DVertexBuffer9* held = make();
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(tzp::D3D9LoseDevice(device.get(), false));
  V* v = nullptr;
  // Offset and size 0 lock the whole buffer. A lost device must still give writable memory, since
  // programs may fill buffers before they notice the loss.
  ASSERT_EQ(held->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), D3D_OK);
  ASSERT_NE(v, nullptr);
  tzt9::Quad(v, 0, 0, 4, 4, 0xffff0000);
  held->Unlock();
  ASSERT_TRUE(tzp::D3D9LoseDevice(device.get(), true));
  D3DPRESENT_PARAMETERS params = device.params();
  // The refusal comes from the buffer still held: the same parameters succeed after its release.
  EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
  held->Release();
  ASSERT_EQ(device->Reset(&params), D3D_OK);

  IDirect3DVertexBuffer9* vb = make();
  ASSERT_NE(vb, nullptr);
  ASSERT_EQ(vb->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), D3D_OK);
  // The pointer from the earlier lock belongs to the released buffer, so the new lock above had to
  // replace it.
  tzt9::Quad(v, 2, 2, 6, 6, 0xff00ff00);
  vb->Unlock();
  PrepareDiffuseQuads(vb);
  device->BeginScene();
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_EQ(At(pixels, 3, 3), 0xff00ff00u);
  EXPECT_EQ(At(pixels, 1, 1), 0xff000000u);
  device->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();
}

TEST_F(D3D9GL, CopiesBetweenSurfacesAndTheLockableBackBuffer) {
  ASSERT_TRUE(device.ok());
  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr), D3D_OK);
  ASSERT_EQ(device->ColorFill(target, nullptr, 0xff203040), D3D_OK);
  // Fills the top left quarter of the 4 × 4 target red, so a flipped or shifted copy can be told
  // apart.
  const RECT corner{0, 0, 2, 2};
  ASSERT_EQ(device->ColorFill(target, &corner, 0xffff0000), D3D_OK);
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  // Twice the source's size, so with point filtering each source pixel becomes a 2 × 2 block and
  // the red quarter covers 8 to 11 both ways.
  const RECT doubled{8, 8, 16, 16};
  ASSERT_EQ(device->StretchRect(target, nullptr, backBuffer, &doubled, D3DTEXF_POINT), D3D_OK);

  // The lockable back buffer: read what was drawn, write a pixel back.
  D3DLOCKED_RECT locked;
  const RECT row{8, 11, 16, 12};
  // Locks the single row 11, and pBits points at the rectangle's first pixel, x = 8. That row
  // comes from source row 1, so indices 0 to 3 are red and index 4, at x = 12, has the fill
  // colour.
  ASSERT_EQ(backBuffer->LockRect(&locked, &row, 0), D3D_OK);
  const uint32_t* pixels = static_cast<const uint32_t*>(locked.pBits);
  // The top byte is masked off because an X8 format gives it no meaning.
  EXPECT_EQ(pixels[0] & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixels[3] & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixels[4] & 0xffffff, 0x203040u);
  // Index 7 is pixel (15, 11), which is looked up again below, both in the render target and in
  // the front buffer.
  static_cast<uint32_t*>(locked.pBits)[7] = 0xff00ff00;
  ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
  const auto read = device.Read();
  EXPECT_EQ(At(read, 15, 11), 0xff00ff00u);
  // Source row 3 lies below the red quarter, so the fill colour here shows that the copy kept its
  // top at the top.
  EXPECT_EQ(At(read, 8, 15), 0xff203040u);
  EXPECT_EQ(At(read, 7, 8), 0xff000000u);

  // Headless, the front buffer is the back buffer as presented.
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  IDirect3DSurface9* front = nullptr;
  // GetFrontBufferData takes a system-memory surface in A8R8G8B8, whatever the back buffer's
  // format.
  ASSERT_EQ(device->CreateOffscreenPlainSurface(kSize, kSize, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &front, nullptr),
            D3D_OK);
  ASSERT_EQ(device->GetFrontBufferData(0, front), D3D_OK);
  ASSERT_EQ(front->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[11 * kSize + 15], 0xff00ff00u);
  front->UnlockRect();
  front->Release();
  backBuffer->Release();
  target->Release();
}


TEST_F(D3D9GL, DirectionalLightAndAmbientLightAMaterial) {
  ASSERT_TRUE(device.ok());
  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
  };
  // The same mapping from pixel coordinates to clip space as in the test of transformed geometry.
  D3DMATRIX projection = {{{2.0f / kSize, 0, 0, 0, 0, -2.0f / kSize, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}}};
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // Lighting itself is not switched on here, since it is the default state after Reset. The
  // ambient level 0x40 is multiplied by the material's ambient colour, which leaves blue alone.
  device->SetRenderState(D3DRS_AMBIENT, 0xff404040);
  D3DMATERIAL9 material{};
  material.Diffuse = {1.0f, 0.5f, 0.0f, 1.0f};
  material.Ambient = {0.0f, 0.0f, 1.0f, 1.0f};
  device->SetMaterial(&material);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  // The direction is the way the light travels, so a surface facing it has a normal of -z. The
  // vertices carry no colour, so the material supplies the diffuse part.
  light.Direction = {0.0f, 0.0f, 1.0f};
  device->SetLight(0, &light);
  device->LightEnable(0, TRUE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  // Facing the light, and turned away from it.
  const Vertex lit[4] = {{0, 0, 0.5f, 0, 0, -1}, {4, 0, 0.5f, 0, 0, -1}, {0, 4, 0.5f, 0, 0, -1}, {4, 4, 0.5f, 0, 0, -1}};
  const Vertex dark[4] = {{8, 0, 0.5f, 0, 0, 1}, {12, 0, 0.5f, 0, 0, 1}, {8, 4, 0.5f, 0, 0, 1}, {12, 4, 0.5f, 0, 0, 1}};
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device->BeginScene();
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, lit, sizeof(Vertex));
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, dark, sizeof(Vertex));
  device->EndScene();
  const auto pixels = device.Read();
  // Facing the light, diffuse adds 1, 0.5 and 0 and ambient adds 0x40 of blue, which makes
  // 0xffff8040. Turned away, the diffuse term drops to zero and just the ambient blue remains.
  EXPECT_LE(ColorDistance(At(pixels, 1, 1), 0xffff8040), 1) << std::hex << At(pixels, 1, 1);
  EXPECT_LE(ColorDistance(At(pixels, 9, 1), 0xff000040), 1) << std::hex << At(pixels, 9, 1);
}

TEST_F(D3D9GL, DeclarationsReadSeveralStreams) {
  ASSERT_TRUE(device.ok());
  // Positions come from stream 0 and colours from stream 1, both at offset 0. POSITIONT marks them
  // as screen coordinates, so no transform applies.
  const D3DVERTEXELEMENT9 elements[] = {
      {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
      {1, 0, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
      D3DDECL_END(),
  };
  IDirect3DVertexDeclaration9* decl = nullptr;
  ASSERT_EQ(device->CreateVertexDeclaration(elements, &decl), D3D_OK);
  UINT count = 0;
  // A null array asks for the number of elements alone, which includes the end marker: two
  // elements and the end make 3.
  decl->GetDeclaration(nullptr, &count);
  EXPECT_EQ(count, 3u);
  // Corners at 1.5 and 5.5 are the pixels 2 to 5 with the half-pixel shift already applied, so (5,
  // 5) is covered and (6, 5) is not.
  const float positions[4][4] = {{1.5f, 1.5f, 0.5f, 1}, {5.5f, 1.5f, 0.5f, 1}, {1.5f, 5.5f, 0.5f, 1}, {5.5f, 5.5f, 0.5f, 1}};
  const D3DCOLOR colors[4] = {0xff00ffff, 0xff00ffff, 0xff00ffff, 0xff00ffff};
  IDirect3DVertexBuffer9* streams[2] = {};
  // No FVF is given for either buffer; the declaration and the strides set below describe their
  // layout.
  ASSERT_EQ(device->CreateVertexBuffer(sizeof(positions), 0, 0, D3DPOOL_MANAGED, &streams[0], nullptr), D3D_OK);
  ASSERT_EQ(device->CreateVertexBuffer(sizeof(colors), 0, 0, D3DPOOL_MANAGED, &streams[1], nullptr), D3D_OK);
  void* data = nullptr;
  streams[0]->Lock(0, 0, &data, 0);
  std::memcpy(data, positions, sizeof(positions));
  streams[0]->Unlock();
  streams[1]->Lock(0, 0, &data, 0);
  std::memcpy(data, colors, sizeof(colors));
  streams[1]->Unlock();
  device->SetVertexDeclaration(decl);
  device->SetStreamSource(0, streams[0], 0, sizeof(positions[0]));
  device->SetStreamSource(1, streams[1], 0, sizeof(colors[0]));
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
  device->BeginScene();
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  device->EndScene();
  const auto pixels = device.Read();
  EXPECT_EQ(At(pixels, 2, 2), 0xff00ffffu);
  EXPECT_EQ(At(pixels, 5, 5), 0xff00ffffu);
  EXPECT_EQ(At(pixels, 6, 5), 0xff000000u);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetStreamSource(1, nullptr, 0, 0);
  // Streams and declaration are detached before their release, so the shared device keeps none of
  // them for later tests.
  device->SetVertexDeclaration(nullptr);
  streams[0]->Release();
  streams[1]->Release();
  decl->Release();
}

TEST_F(D3D9GL, CubeTexturesSampleTheFaceOfTheDirection) {
  ASSERT_TRUE(device.ok());
  IDirect3DCubeTexture9* cube = nullptr;
  ASSERT_EQ(device->CreateCubeTexture(1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
  // In the order of the face enumeration: +X, -X, +Y, -Y, +Z, -Z. The directions further down
  // follow the same order, so one index serves both.
  const uint32_t faceColors[6] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xffff00ff, 0xff00ffff};
  for (int face = 0; face < 6; ++face) {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(locked.pBits) = faceColors[face];
    cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
  }
  struct Vertex {
    float x, y, z, rhw;
    float u, v, w;
  };
  const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // The size flag makes the first texture coordinate three floats, matching u, v and w in Vertex;
  // with the usual two the stride and the direction would not fit.
  device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0));
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetTexture(0, cube);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  device->BeginScene();
  for (int face = 0; face < 6; ++face) {
    // One-pixel quads with a gap between them. Face 3 spans 5.5 to 6.5 and so covers pixel 6.
    const float x = static_cast<float>(face * 2) - 0.5f;
    const float* d = directions[face];
    // The four corners share one direction, so the whole quad samples a single face.
    const Vertex quad[4] = {{x, -0.5f, 0.5f, 1, d[0], d[1], d[2]},
                            {x + 1, -0.5f, 0.5f, 1, d[0], d[1], d[2]},
                            {x, 0.5f, 0.5f, 1, d[0], d[1], d[2]},
                            {x + 1, 0.5f, 0.5f, 1, d[0], d[1], d[2]}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
  }
  device->EndScene();
  const auto pixels = device.Read();
  for (int face = 0; face < 6; ++face) {
    EXPECT_EQ(At(pixels, face * 2, 0), faceColors[face]) << face;
  }
  device->SetTexture(0, nullptr);
  cube->Release();
}


// An outline as the sprite batcher draws it: a line list around a rectangle whose right and
// bottom edges lie on the last pixel.
TEST_F(D3D9GL, LineListOutlineCoversItsPixels) {
  ASSERT_TRUE(device.ok());
  // Corners sit on pixel centres, without the half-pixel shift of filled quads, so the lines run
  // along rows and columns 5 and 14.
  tzt9::TexturedVertex corners[4] = {{5, 5, 1, 1, 0xffffffff, 0, 0},
                                     {14, 5, 1, 1, 0xffffffff, 0, 0},
                                     {5, 14, 1, 1, 0xffffffff, 0, 0},
                                     {14, 14, 1, 1, 0xffffffff, 0, 0}};
  // The lines form a closed loop: top, right, bottom, left. Direct3D leaves out a line's last
  // pixel, and each line starts where the one before it ended, so the corners are still filled.
  const uint16_t lines[8] = {0, 1, 1, 3, 3, 2, 2, 0};
  device.PrepareQuads();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
  device->BeginScene();
  ASSERT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 0, 4, 4, lines, D3DFMT_INDEX16, corners,
                                           sizeof(corners[0])),
            D3D_OK);
  device->EndScene();
  const auto pixels = device.Read();
  // The unset points lie just inside the outline at (6, 6) and just beyond it on the right, bottom
  // and left, which catches lines that are too thick or too long.
  const struct {
    UINT x, y;
    bool set;
  } cases[] = {{5, 5, true},  {14, 5, true},  {14, 14, true}, {5, 14, true},  {9, 5, true},  {14, 9, true},
               {9, 14, true}, {5, 9, true},   {6, 6, false},  {15, 5, false}, {5, 15, false}, {4, 9, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(At(pixels, c.x, c.y), c.set ? 0xffffffffu : 0xff000000u) << c.x << "," << c.y;
  }
}

}  // namespace
