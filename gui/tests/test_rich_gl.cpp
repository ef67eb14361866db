// A rendered rich-text view on the GL back end (headless, EGL surfaceless), compared pixel
// by pixel with the picture its glyph records predict: every visible glyph's plain image
// from its page, in its colour, blended over the background at its draw position, the
// outline image under the stroked characters, and the underline bars.
#include <cmath>
#include <cstring>

#include "RXGraphics.h"
#include "RXGraphics_Texture.h"
#include "test_rich_fixture.h"

namespace {

// Draws one marked-up cooking through the sprite manager, reads the target back, and compares it
// with a picture built on the CPU from the same cooking. Frame does the drawing. Expected walks
// the placed characters, takes coverage from the glyph pages with PageAlpha and composites it with
// Blend. Both start from black and paint in the same order, so the two images can be compared
// pixel by pixel. The environment is static, so one engine and its size serve the whole suite.
constexpr int kWidth = 128;
constexpr int kHeight = 64;

// Channels run from 0 to 255 and stay fractional through all the blends; rounding happens once, at
// the comparison.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

class RichGL : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_Env = new tzft::Env(tzp::D3D9Backend::GL, kWidth, kHeight); }
  static void TearDownTestSuite() {
    delete s_Env;
    s_Env = nullptr;
  }
  // A fatal failure here makes gtest skip the test body, so nothing draws on an engine that did
  // not come up.
  void SetUp() override { ASSERT_TRUE(s_Env->m_Engine.ok()); }

  std::vector<uint32_t> Frame(CRXGUI_Cooking& c) {
    CRXGraphics& g = *s_Env->m_Engine.m_pGraphics;
    g.Fill(1, 1, 1, 0xff000000);
    g.Begin();
    c.Draw(0.0, 0, nullptr);
    // Draw only queues sprites; Process has to submit them before End, or the read-back would show
    // just the black fill.
    s_Env->m_Engine.m_pSprites->Process();
    g.End();
    return tzgt::ReadTarget(s_Env->m_Engine.device(), kWidth, kHeight);
  }

  // Alpha of a page texel.
  static int PageAlpha(CRXGraphics_Texture* page, DWORD x, DWORD y) {
    const std::pair<int, void*> locked = page->Lock(nullptr);
    if (!locked.second) return -1;
    const uint32_t texel =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.second) + y * locked.first)[x];
    page->Unlock();
    return static_cast<int>(texel >> 24);
  }

  static void Blend(std::vector<Rgb>& img, int x, int y, DWORD colour, float alpha) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    Rgb& d = img[static_cast<size_t>(y) * kWidth + x];
    // Source-over blending: red 255 at alpha 0.5 over 100 gives 127.5 + 50 = 177.5.
    d.r = ((colour >> 16) & 0xff) * alpha + d.r * (1 - alpha);
    d.g = ((colour >> 8) & 0xff) * alpha + d.g * (1 - alpha);
    d.b = (colour & 0xff) * alpha + d.b * (1 - alpha);
  }

  // The picture the cooking's placed elements predict.
  static std::vector<Rgb> Expected(CRXGUI_Cooking& c) {
    std::vector<Rgb> img(static_cast<size_t>(kWidth) * kHeight);
    for (CRXGUI_Cooking_Char* ch : tzft::Chars(c)) {
      const CRXGraphics_Font_Char* g = ch->m_pChar;
      // An empty source rectangle means no part of the glyph is visible; its underline is still
      // considered below.
      if (ch->m_rcSrc.width && ch->m_rcSrc.height) {
        // Sprites land one pixel up and left of their nominal place: a view at x 4 with a draw
        // offset of 0 starts in column 3.
        const int dx = c.m_nX + ch->m_ptDraw.x - 1, dy = c.m_nY + ch->m_ptDraw.y - 1;
        // Pass 0 is the outline and pass 1 the plain image over it; an unstroked character starts
        // at pass 1.
        for (int pass = ch->m_vStyle[CRXGUI_Cooking_Char::STYLE_STROKE] ? 0 : 1; pass < 2; ++pass) {
          const DWORD colour = pass == 0 ? ch->m_dwStrokeColor : ch->m_dwColorNormal;
          // The outline image lies one full glyph width to the left of the plain one on the page,
          // in the same rows.
          const DWORD sx = pass == 0 ? ch->m_rcSrc.x - g->m_Width : ch->m_rcSrc.x;
          for (DWORD j = 0; j < ch->m_rcSrc.height; ++j)
            for (DWORD i = 0; i < ch->m_rcSrc.width; ++i) {
              const int a = PageAlpha(g->m_pTexture, sx + i, ch->m_rcSrc.y + j);
              Blend(img, dx + static_cast<int>(i), dy + static_cast<int>(j), colour,
                    a / 255.0f * ((colour >> 24) / 255.0f));
            }
        }
      }
      if (ch->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE] && ch->m_rcUnderLine.width > 0)
        for (int i = 0; i < ch->m_rcUnderLine.width; ++i)
          Blend(img, c.m_nX + ch->m_rcUnderLine.x - 1 + i, c.m_nY + ch->m_rcUnderLine.y - 1, ch->m_dwUnderLineColor,
                (ch->m_dwUnderLineColor >> 24) / 255.0f);
    }
    return img;
  }

  static tzft::Env* s_Env;
};

tzft::Env* RichGL::s_Env = nullptr;

}  // namespace

TEST_F(RichGL, RenderedViewMatchesItsGlyphsPixelForPixel) {
  CRXGUI_Cooking c;
  tzft::Ready(c, 0, 120);
  c.SetXML(L"<Root><div Algin = Center><char Color = ffff4000>Rich</char><char Color = ff40c0ff Stroke = ff0000ff>"
           L" text</char></div><br Gap = -2/><div><char Color = ffffffff UnderLine = ff00ff00 ClickID = 1 "
           L"Data = 1>link</char><char Color = ffffff00>\x4e2d\x6587</char></div>"
           L"<div><char>jy under the cut</char></div></Root>",
           0, 0, 0);
  ASSERT_GE(c.m_Lines.Count(), 3u);
  // A view that cuts the first line's tops and the last line's bottoms.
  c.SetClip(0, 3, 120, 34);
  c.SetPos(4, 6);
  const std::vector<uint32_t> pixels = Frame(c);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);
  const std::vector<Rgb> expected = Expected(c);

  int lit = 0, worst = 0, wx = -1, wy = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
      const Rgb& e = expected[static_cast<size_t>(y) * kWidth + x];
      const int d = std::max({std::abs(static_cast<int>((p >> 16) & 0xff) - static_cast<int>(std::lround(e.r))),
                              std::abs(static_cast<int>((p >> 8) & 0xff) - static_cast<int>(std::lround(e.g))),
                              std::abs(static_cast<int>(p & 0xff) - static_cast<int>(std::lround(e.b)))});
      if (d > worst) {
        worst = d;
        wx = x;
        wy = y;
      }
      lit += (p & 0xffffff) != 0;
    }
  EXPECT_GT(lit, 200);  // something was drawn
  // The small tolerance leaves room for 8-bit rounding in the back end, which can build up where
  // layers overlap.
  EXPECT_LE(worst, 3) << "at " << wx << "," << wy;
  // Nothing outside the view window (4 + 120 wide, rows 6 to 40, less the one-pixel shift).
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // With the shift, the window's first row is 6 - 1 = 5 and its first column 4 - 1 = 3.
      if (y < 5 || y >= 6 + 34 || x < 3) {
        EXPECT_EQ(pixels[static_cast<size_t>(y) * kWidth + x] & 0xffffff, 0u) << x << "," << y;
      }
    }
}
