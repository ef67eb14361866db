// The sprite batcher drawing on the GL back end (headless, EGL surfaceless): rectangles at
// exact pixels, texels, vertex colours, the blend modes, the alpha test, outlines and the
// stencil.
#include "test_graphics_fixture.h"

#include <cstring>

#include "RXGraphics_Texture.h"

namespace {

using tzgt::Engine;
typedef CRXGraphics_SpriteMgr SM;

constexpr int kGlSize = 32;

int Distance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

// One engine for the suite (GL contexts and programs are slow to make).
class GraphicsGL : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_Engine = new Engine(tzp::D3D9Backend::GL, kGlSize, kGlSize); }
  static void TearDownTestSuite() {
    delete s_Engine;
    s_Engine = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(engine.m_pGraphics->m_Present.BackBufferWidth, static_cast<UINT>(kGlSize));
  }

  // A managed texture of width x height filled by a function of (x, y).
  template <class F>
  void Fill(CRXGraphics_Texture& texture, DWORD width, DWORD height, F pixel) {
    ASSERT_EQ(texture.Create(width, height, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
    const std::pair<int, void*> locked = texture.Lock(nullptr);
    ASSERT_NE(locked.second, nullptr);
    for (DWORD y = 0; y < height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.second) + y * locked.first);
      for (DWORD x = 0; x < width; ++x) row[x] = pixel(x, y);
    }
    texture.Unlock();
  }

  // Clears to the colour, runs draw inside the scene, processes the sprites and reads the
  // back buffer.
  template <class F>
  std::vector<uint32_t> Frame(DWORD background, F draw) {
    CRXGraphics& g = *engine.m_pGraphics;
    g.Fill(1, 1, 1, background);
    g.Begin();
    draw();
    engine.m_pSprites->Process();
    g.End();
    return Read();
  }

  std::vector<uint32_t> Read() { return tzgt::ReadTarget(engine.device(), kGlSize, kGlSize); }
  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kGlSize + x] | 0xff000000u;
  }
  void Untextured(int x, int y, DWORD w, DWORD h, SM::DRAWOP op, DWORD rgb, BYTE alpha = 255,
                  SM::STENCILOP stencil = SM::STENCILOP_NONE) {
    engine.m_pSprites->Draw(nullptr, 0, 0, 0, 0, x, y, w, h, 0.0f, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff,
                            op, SM::FILTER_POINT, stencil, alpha, 0);
  }

  static Engine* s_Engine;
  Engine& engine = *s_Engine;
};

Engine* GraphicsGL::s_Engine = nullptr;

TEST_F(GraphicsGL, RectanglesCoverExactlyTheirPixels) {
  const auto pixels = Frame(0xff000000, [&] { Untextured(2, 3, 4, 5, SM::DRAWOP_OPAQUE, 0xff0000); });
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kGlSize * kGlSize));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(At(pixels, x, y), inside ? 0xffff0000u : 0xff000000u) << x << "," << y;
    }
  }
}

TEST_F(GraphicsGL, TexelsAndVertexColours) {
  CRXGraphics_Texture texture;
  Fill(texture, 4, 4, [](DWORD x, DWORD y) { return 0xff000000u | (x * 0x40u) << 16 | (y * 0x40u) << 8 | 0x11u; });
  CRXGraphics_Texture white;
  Fill(white, 1, 1, [](DWORD, DWORD) { return 0xffffffffu; });
  const auto pixels = Frame(0xff000000, [&] {
    engine.m_pSprites->Draw(&texture, 0, 0, 4, 4, 8, 8, 4, 4, 0.0f, 255, 255, 255, SM::DRAWOP_OPAQUE,
                            SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0);
    // A one-texel texture stretched over 6 x 3 pixels, tinted.
    engine.m_pSprites->Draw(&white, 0, 0, 1, 1, 20, 2, 6, 3, 0.0f, 0x40, 0x80, 0xc0, SM::DRAWOP_OPAQUE,
                            SM::FILTER_LINEAR, SM::STENCILOP_NONE, 255, 0);
  });
  // Pixel i of a texture drawn at its size samples texel i * w / (w - 1): texels 0 to 2 land
  // on the first three pixels of each row and column.
  for (DWORD y = 0; y < 3; ++y) {
    for (DWORD x = 0; x < 3; ++x) {
      EXPECT_EQ(At(pixels, 8 + x, 8 + y), 0xff000000u | (x * 0x40u) << 16 | (y * 0x40u) << 8 | 0x11u)
          << x << "," << y;
    }
  }
  for (int y = 2; y < 5; ++y) {
    for (int x = 20; x < 26; ++x) EXPECT_LE(Distance(At(pixels, x, y), 0xff4080c0), 1) << x << "," << y;
  }
  EXPECT_EQ(At(pixels, 26, 2), 0xff000000u);
  EXPECT_EQ(At(pixels, 20, 5), 0xff000000u);
  texture.Release();
  white.Release();
}

TEST_F(GraphicsGL, BlendModes) {
  struct Case {
    const char* name;
    SM::DRAWOP op;
    DWORD background, rgb;
    BYTE alpha;
    uint32_t expected;
  };
  const Case cases[] = {
      {"alpha blend", SM::DRAWOP_ALPHABLEND, 0xff0000ff, 0xff0000, 0x80, 0xff80007f},
      {"additive", SM::DRAWOP_ADD, 0xff202020, 0x405060, 0x10, 0xff607080},
      {"multiply", SM::DRAWOP_MUL, 0xff808080, 0x80ff40, 0x10, 0xff408020},
      {"opaque", SM::DRAWOP_OPAQUE, 0xff808080, 0x123456, 0x10, 0xff123456},
  };
  for (const Case& c : cases) {
    const auto pixels = Frame(c.background, [&] { Untextured(4, 4, 8, 8, c.op, c.rgb, c.alpha); });
    EXPECT_LE(Distance(At(pixels, 6, 6), c.expected), 1) << c.name << std::hex << " " << At(pixels, 6, 6);
    EXPECT_EQ(At(pixels, 2, 2), c.background | 0xff000000u) << c.name;
  }
}

TEST_F(GraphicsGL, AlphaTestAndMaskedMultiplyKeepOnlyTexelsAboveTheReference) {
  CRXGraphics_Texture low, high;
  Fill(low, 1, 1, [](DWORD, DWORD) { return 0x40ffffffu; });
  Fill(high, 1, 1, [](DWORD, DWORD) { return 0xff00ff00u; });
  const auto pixels = Frame(0xff404040, [&] {
    // Alpha-tested (reference 176): the faint texture fails, the opaque one draws.
    engine.m_pSprites->Draw(&low, 0, 0, 1, 1, 0, 0, 8, 8, 0.0f, 255, 255, 255, SM::DRAWOP_ALPHATEST,
                            SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0);
    engine.m_pSprites->Draw(&high, 0, 0, 1, 1, 8, 0, 8, 8, 0.0f, 255, 255, 255, SM::DRAWOP_ALPHATEST,
                            SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0);
    // Masked multiply with reference 0x80: only the opaque texture multiplies the background.
    engine.m_pSprites->Draw(&low, 0, 0, 1, 1, 0, 16, 8, 8, 0.0f, 255, 255, 255, SM::DRAWOP_MASKMUL,
                            SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0x80);
    engine.m_pSprites->Draw(&high, 0, 0, 1, 1, 8, 16, 8, 8, 0.0f, 255, 255, 255, SM::DRAWOP_MASKMUL,
                            SM::FILTER_POINT, SM::STENCILOP_NONE, 255, 0x80);
  });
  EXPECT_EQ(At(pixels, 3, 3), 0xff404040u);
  EXPECT_EQ(At(pixels, 11, 3), 0xff00ff00u);
  EXPECT_EQ(At(pixels, 3, 19), 0xff404040u);
  EXPECT_LE(Distance(At(pixels, 11, 19), 0xff004000), 1);
  low.Release();
  high.Release();
}

TEST_F(GraphicsGL, OutlinesAndStencil) {
  const auto outline = Frame(0xff000000, [&] { Untextured(5, 5, 10, 6, SM::DRAWOP_LINE, 0xffffff, 0xff); });
  EXPECT_EQ(At(outline, 9, 5), 0xffffffffu);   // top edge
  EXPECT_EQ(At(outline, 9, 10), 0xffffffffu);  // bottom edge on the last row
  EXPECT_EQ(At(outline, 5, 8), 0xffffffffu);   // left edge
  EXPECT_EQ(At(outline, 14, 8), 0xffffffffu);  // right edge on the last column
  EXPECT_EQ(At(outline, 9, 8), 0xff000000u);   // inside
  EXPECT_EQ(At(outline, 16, 8), 0xff000000u);
  EXPECT_EQ(At(outline, 9, 12), 0xff000000u);

  // The first sprite writes the stencil; the second, over the whole screen, shows only there.
  const auto stencil = Frame(0xff000000, [&] {
    Untextured(4, 4, 6, 6, SM::DRAWOP_OPAQUE, 0x0000ff, 255, SM::STENCILOP_WRITE);
    Untextured(0, 0, kGlSize, kGlSize, SM::DRAWOP_OPAQUE, 0x00ff00, 255, SM::STENCILOP_DRAWIN);
  });
  EXPECT_EQ(At(stencil, 6, 6), 0xff00ff00u);
  EXPECT_EQ(At(stencil, 2, 2), 0xff000000u);
  EXPECT_EQ(At(stencil, 20, 20), 0xff000000u);
}

}  // namespace
