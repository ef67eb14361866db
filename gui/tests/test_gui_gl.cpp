// A dialog drawn headless on the GL back end: its background, a caption drawn from the
// glyph cache and two image controls, each pixel compared with where the dialog, the
// glyphs and the sprites must land.
#include <algorithm>
#include <cmath>

#include "RXGraphics_FontMgr.h"
#include "test_gui_fixture.h"

namespace {

using tzft::Probe;

constexpr int kW = 64;
constexpr int kH = 48;

// A caption: the text with its baseline at the control's position, in white.
class Caption : public CRXGUI_Control {
public:
  void Draw(double s, int debug, CRXGUI_TextureCache::MAP* cache) override {
    if (m_bShow) CRXGraphics_FontMgr::getSingleton().Draw(m_Text.c_str(), m_nX, m_nY, 255, 255, 255, m_pFace, nullptr);
    CRXGUI_Control::Draw(s, debug, cache);
  }
  std::wstring m_Text;
  CRXGraphics_Font_Face* m_pFace = nullptr;
};

class GuiGL : public tzft::GuiTest {
protected:
  GuiGL() : tzft::GuiTest(tzp::D3D9Backend::GL, kW, kH) {}

  std::vector<uint32_t> Read() {
    return tzgt::ReadTarget(engine.device(), kW, kH);
  }
};

int Distance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
    worst = std::max(worst, std::abs(d));
  }
  return worst;
}

TEST_F(GuiGL, ADialogWithACaptionAndTwoControls) {
  CRXGraphics_FontMgr fonts;
  ASSERT_EQ(fonts.Init(), 1);
  CRXGraphics_Font_Face* face = RX_NEW(CRXGraphics_Font_Face, 1);
  ASSERT_EQ(face->Create("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10), 1);

  const DWORD blue = 0xFF2040C0, red = 0xFFE01010, green = 0xFF10D020;
  CRXGUI_Chain chain;
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(Png("dialog.png", 48, 32, blue).c_str(), 1, Wnd());
  RECT back = {0, 0, 39, 23};  // 40 x 24 of the 48 x 32 image
  dialog->SetOneSub(0, &back);
  dialog->SetPos(8, 10);
  Caption* caption = RX_NEW(Caption, 1);
  caption->Create(nullptr, 1, Wnd());
  caption->m_Text = L"Hi";
  caption->m_pFace = face;
  caption->SetPos(3, 10);  // baseline 10 below the dialog's top
  Probe* left = Probe::New(2, Wnd(), 4, 14, 6, 6, Png("red.png", 8, 8, red).c_str());
  Probe* right = Probe::New(3, Wnd(), 28, 14, 8, 6, Png("green.png", 8, 8, green).c_str());
  dialog->Push(1, caption);
  dialog->Push(2, left);
  dialog->Push(3, right);
  chain.Push(dialog, CRXGUI_Chain::LAYER_TOP);
  dialog->Process(0.0);
  ASSERT_TRUE(Loaded({dialog, left, right}));

  CRXGraphics& g = *engine.m_pGraphics;
  for (int frame = 0; frame < 2; ++frame) {  // the second frame from a warm glyph cache
    g.Fill(1, 1, 1, 0xFF000000);
    g.Begin();
    chain.Draw(0.033, 0, nullptr);
    engine.m_pSprites->Process();
    g.End();
  }
  const std::vector<uint32_t> pixels = Read();
  ASSERT_EQ(pixels.size(), size_t(kW * kH));

  // The expected picture: black, the dialog's background, the two controls, then the
  // plain glyph images blended in white at their pens.
  std::vector<uint32_t> expected(kW * kH, 0xFF000000);
  auto fill = [&](int x0, int y0, int w, int h, uint32_t c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) expected[y * kW + x] = c;
  };
  fill(8, 10, 40, 24, blue);
  fill(12, 24, 6, 6, red);
  fill(36, 24, 8, 6, green);
  CRXGraphics_Font_Cache* cache = fonts.QueryCache(face);
  int pen = 8 + 3;
  const int baseline = 10 + 10;
  std::vector<std::pair<int, int>> inked;
  for (wchar_t c : std::wstring(L"Hi")) {
    CRXGraphics_Font_Char* glyph = cache->Query(c, face);
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(FT_Load_Char(face->m_Face, c, FT_LOAD_RENDER), 0);
    const FT_Bitmap& bitmap = face->m_Face->glyph->bitmap;
    for (unsigned i = 0; i < bitmap.rows; ++i) {
      for (unsigned j = 0; j < bitmap.width; ++j) {
        const int x = pen + glyph->m_Left + 1 + int(j);
        const int y = baseline - glyph->m_Top + 1 + int(i);
        const unsigned a = bitmap.buffer[i * bitmap.pitch + j];
        if (a == 0) continue;
        uint32_t& p = expected[y * kW + x];
        uint32_t out = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
          const unsigned d = (p >> shift) & 0xff;
          out |= uint32_t(std::lround((255.0 * a + d * (255.0 - a)) / 255.0)) << shift;
        }
        p = out;
        if (a == 255) inked.push_back({x, y});
      }
    }
    pen += glyph->m_Advance;
  }
  EXPECT_GE(inked.size(), 4u);
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (Distance(pixels[y * kW + x], expected[y * kW + x]) > 3) {
        if (++wrong < 10)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixels[y * kW + x] << " expected "
                        << expected[y * kW + x];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  for (const auto& p : inked) EXPECT_EQ(pixels[p.second * kW + p.first] & 0xFFFFFF, 0xFFFFFFu);

  chain.Release();
  RX_DELETE(face);
  fonts.Quit();
}

}  // namespace
