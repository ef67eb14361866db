// End to end, headless on the GL back end: the login dialog built by the data folder's
// script through the host, pushed into a chain, drawn (its background, framed panel and
// button where the script put them), and clicked: the button posts 1101 to the window.
#include <algorithm>
#include <cmath>

#include "RXGUI_Button.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Slider.h"
#include "test_script_fixture.h"

namespace {

constexpr int kScriptW = 256;
constexpr int kScriptH = 192;

class ScriptGL : public tzft::ScriptTest {
protected:
  ScriptGL() : tzft::ScriptTest(tzp::D3D9Backend::GL, kScriptW, kScriptH) {}

  std::vector<uint32_t> Read() {
    return tzgt::ReadTarget(engine.device(), kScriptW, kScriptH);
  }
  void Frame(CRXGUI_Chain& chain) {
    CRXGraphics& g = *engine.m_pGraphics;
    g.Fill(1, 1, 1, 0xFF000000);
    g.Begin();
    chain.Draw(0.033, 0, nullptr);
    engine.m_pSprites->Process();
    g.End();
  }
};

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 3) return false;
  return true;
}

TEST_F(ScriptGL, ScriptBuiltLoginDialogDrawsAndItsButtonPostsAClick) {
  LoginPictures();
  ASSERT_TRUE(LoadLogin());
  char name[] = "Login_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(boxes.empty());

  CRXGUI_Chain chain;
  chain.Push(dialog, CRXGUI_Chain::LAYER_MIDDLE);
  CRXGUI_Control* button = dialog->Query(3);
  CRXGUI_Control* volume = dialog->Query(5);
  CRXGUI_Control* panel = dialog->m_mapBKControl.at(1);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(volume, nullptr);
  // The frame's pieces are images embedded in its lines.
  auto* merge = static_cast<CRXGUI_Merge*>(panel);
  ASSERT_EQ(merge->m_Lines.Count(), 3u);
  CRXGUI_Control* corner = merge->m_Lines.Head()->m_vControl.Data()[0]->m_pControl;
  ASSERT_TRUE(engine.Pump([&] {
    Frame(chain);  // drawing ticks the lazy loads
    for (CRXGUI_Control* c : {static_cast<CRXGUI_Control*>(dialog), button, volume, corner})
      if (!c->m_pTexture || !c->m_pTexture->m_Loaded) return false;
    return true;
  }));
  Events();  // the slider's range setting

  Frame(chain);
  Frame(chain);
  const std::vector<uint32_t> pixels = Read();
  ASSERT_EQ(pixels.size(), size_t(kScriptW * kScriptH));
  auto at = [&](int x, int y) { return pixels[y * kScriptW + x]; };
  // Outside the dialog: the cleared screen.
  EXPECT_TRUE(Near(at(20, 20), 0xFF000000)) << std::hex << at(20, 20);
  // The dialog's background at (40, 30), 160 x 120: a corner free of controls.
  EXPECT_TRUE(Near(at(40 + 155, 30 + 3), kBack)) << std::hex << at(195, 33);
  EXPECT_TRUE(Near(at(40 + 2, 30 + 118), kBack)) << std::hex << at(42, 148);
  // The framed panel at (10, 6) of the dialog: its top-left corner piece.
  EXPECT_TRUE(Near(at(40 + 10 + 1, 30 + 6 + 1), kFrame)) << std::hex << at(51, 37);
  // The button at (110, 96), 40 x 20 in its normal state; its caption is in the middle.
  EXPECT_TRUE(Near(at(40 + 110 + 1, 30 + 96 + 1), kButton)) << std::hex << at(151, 127);
  EXPECT_TRUE(Near(at(40 + 110 + 38, 30 + 96 + 18), kButton)) << std::hex << at(188, 144);
  // Just right of the button: the background again.
  EXPECT_TRUE(Near(at(40 + 152, 30 + 104), kBack)) << std::hex << at(192, 134);

  // A click on the button: press and release inside it.
  const long inside = tzft::Pos(40 + 120, 30 + 104);
  EXPECT_NE(chain.OnLButtonDown(MK_LBUTTON, inside), 0);
  EXPECT_NE(chain.OnLButtonUp(0, inside), 0);
  std::vector<tzft::Event> events = Events();
  const tzft::Event click{100, 3, 0, 1101};
  EXPECT_EQ(std::count(events.begin(), events.end(), click), 1) << ::testing::PrintToString(events);

  chain.Release();
}

}  // namespace
