// Buttons, double buttons, check boxes, radio buttons, images, image lists, emoticons and
// colour rectangles: state machines, events, caption offsets and what they draw.
#include <cmath>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "RXGraphics_Texture.h"
#include "test_rich_fixture.h"

using tzft::Pos;

namespace {

typedef CRXGraphics_SpriteMgr SM;

// The sprites queued since the last Clear, as pixel rectangles of screen and texture.
struct Quad {
  float x0, y0, x1, y1;
  long sx0, sy0, sx1, sy1;
  DWORD colour;
};

std::vector<Quad> Queued(const CRXGraphics_Texture* texture) {
  std::vector<Quad> out;
  SM& sprites = SM::getSingleton();
  for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) {
    const SM::CSprite& batch = sprites.m_Sprites.Data()[b];
    const CRXGraphics_Sprite_Vertex* v = batch.m_Vertices.Data();
    for (DWORD k = 0; k + 3 < batch.m_Vertices.Size(); k += 4) {
      const float w = texture ? static_cast<float>(texture->m_Width - 1) : 0.0f;
      const float h = texture ? static_cast<float>(texture->m_Height - 1) : 0.0f;
      out.push_back(Quad{v[k].x, v[k].y, v[k + 3].x, v[k + 3].y, std::lround(v[k].u * w), std::lround(v[k].v * h),
                         std::lround(v[k + 3].u * w), std::lround(v[k + 3].v * h), v[k].colour});
    }
  }
  return out;
}

void Clear() { SM::getSingleton().Process(); }

class RichControls : public ::testing::Test {
protected:
  tzft::Env env;
  void SetUp() override {
    env.Commands();
    Clear();
  }
  std::vector<uint32_t> Events() {
    std::vector<uint32_t> v;
    for (auto& c : env.Commands()) v.push_back(tzft::EventCode(c.second) << 16 | tzft::Detail(c.second));
    return v;
  }
  static uint32_t E(uint32_t code, uint32_t detail = 0) { return code << 16 | detail; }
};

// A 100 x 40 button at (10, 10) with four 25-pixel cells side by side.
void Make(CRXGUI_Button& b, DWORD wnd) {
  b.Create(nullptr, 3, wnd);
  RECT area = {0, 0, 99, 39};
  b.SetSub(&area, 1);
  b.SetPos(10, 10);
}

}  // namespace

TEST_F(RichControls, ButtonStatesAndClicks) {
  CRXGUI_Button b;
  Make(b, env.Wnd());
  EXPECT_EQ(b.m_dwType, 1u);
  EXPECT_EQ(b.Width(), 25u);
  const long in = Pos(20, 20), out = Pos(200, 20);
  // Press inside, move out (0), back in (2), release: one click.
  EXPECT_EQ(b.OnLButtonDown(MK_LBUTTON, in), 1);
  EXPECT_EQ(b.m_dwState, 2u);
  EXPECT_EQ(b.OnMouseMove(MK_LBUTTON, out), 0);
  EXPECT_EQ(b.m_dwState, 0u);
  EXPECT_EQ(b.OnMouseMove(MK_LBUTTON, in), 1);
  EXPECT_EQ(b.m_dwState, 2u);
  EXPECT_EQ(b.OnLButtonUp(0, in), 1);
  EXPECT_EQ(b.m_dwState, 1u);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1001), E(1101)}));  // hover came with the move
  // Press outside, release inside: nothing on a plain button (state 1), a drop on a
  // draggable one; dragging a pressed draggable button posts 1102.
  b.OnMouseMove(0, out);
  env.Commands();
  EXPECT_EQ(b.OnLButtonDown(0, out), 0);
  EXPECT_EQ(b.OnLButtonUp(0, in), 1);
  EXPECT_EQ(b.m_dwState, 1u);
  EXPECT_TRUE(Events().empty());
  b.SetCanDrag(1);
  b.OnLButtonUp(0, in);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1103)}));
  b.OnLButtonDown(MK_LBUTTON, in);
  b.OnMouseMove(MK_LBUTTON, in);
  b.OnMouseMove(0, in);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1001), E(1102)}));
  b.OnLButtonUp(MK_SHIFT, in);
  // Shift and Ctrl details; the bits are tested, so a real press message that also carries
  // the button's own bit still reports them.
  struct Case {
    DWORD keys;
    uint32_t detail;
  } cases[] = {{MK_SHIFT, 2}, {MK_CONTROL, 1}, {MK_LBUTTON | MK_SHIFT, 2}, {MK_LBUTTON, 0}};
  env.Commands();
  for (const Case& k : cases) {
    b.OnLButtonDown(k.keys, in);
    b.OnLButtonUp(k.keys, in);
    EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1101, k.detail)})) << k.keys;
  }
  // Disabled: presses and releases inside are swallowed without events; state stays 3.
  b.Disable(1);
  EXPECT_EQ(b.IsDisable(), 1);
  EXPECT_EQ(b.OnLButtonDown(0, in), 1);
  EXPECT_EQ(b.OnLButtonUp(0, in), 1);
  EXPECT_EQ(b.OnMouseMove(0, in), 1);
  EXPECT_EQ(b.OnLButtonDown(0, out), 0);
  EXPECT_EQ(b.m_dwState, 3u);
  EXPECT_TRUE(Events().empty());
  b.Disable(0);
  EXPECT_EQ(b.m_dwState, 0u);
  // Hidden buttons take nothing; without a window they still change state.
  b.Show(0);
  EXPECT_EQ(b.OnLButtonDown(0, in), 0);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1002)}));  // hiding a hovered button
  CRXGUI_Button quiet;
  Make(quiet, 0);
  EXPECT_EQ(quiet.OnLButtonDown(0, in), 1);
  EXPECT_EQ(quiet.OnLButtonUp(0, in), 1);
  EXPECT_EQ(quiet.m_dwState, 1u);
  EXPECT_TRUE(Events().empty());
  // Sounds: index 4 and up are ignored.
  quiet.SetSound(L"a.wav", 4);
  quiet.SetSound("b.wav", 1);
  EXPECT_EQ(quiet.m_strSound[1], L"b.wav");
  for (const std::wstring& s : quiet.m_strSound) EXPECT_NE(s, L"a.wav");
}

TEST_F(RichControls, DoubleButtonRightClicksAndDoubleClicks) {
  CRXGUI_DButton b;
  Make(b, env.Wnd());
  EXPECT_EQ(b.m_dwType, 2u);
  const long in = Pos(20, 20), out = Pos(200, 20);
  EXPECT_EQ(b.OnRButtonDown(MK_RBUTTON, in), 1);
  EXPECT_EQ(b.OnRButtonUp(MK_CONTROL, in), 1);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1201, 1)}));
  EXPECT_EQ(b.OnRButtonUp(0, in), 0);  // not pressed before
  b.OnRButtonDown(0, in);
  EXPECT_EQ(b.OnRButtonUp(0, out), 0);
  // A double click posts 1202 and, as it presses again, the release a click.
  EXPECT_EQ(b.OnLButtonDBClick(0, in), 1);
  EXPECT_EQ(b.OnLButtonUp(0, in), 1);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1202), E(1101)}));
  EXPECT_EQ(b.OnLButtonDBClick(0, out), 0);
  // A plain button does not claim the double click.
  CRXGUI_Button plain;
  Make(plain, env.Wnd());
  EXPECT_EQ(plain.OnLButtonDBClick(0, in), 0);
}

TEST_F(RichControls, CaptionOffsetsByAlignment) {
  CRXGUI_Button b;
  Make(b, 0);  // 25 x 40
  struct Case {
    BYTE align;
    int offset;  // with a caption 14 pixels high
  } cases[] = {{0, 13}, {1, 13}, {2, 0}, {3, 26}, {4, 13}, {5, 26}};
  for (const Case& k : cases) {
    b.SetText(L"HI", k.align, 0xFFFFFFFFu, "arial", 12, 0);
    ASSERT_EQ(b.m_Text.m_dwHeight, 14u);
    EXPECT_EQ(b.m_Text.m_nY - b.m_nY, k.offset) << int(k.align);
    EXPECT_EQ(b.m_Text.m_nX, b.m_nX);
    EXPECT_EQ(b.m_Text.Height(), 40u);
  }
  // An unknown code keeps the markup and does not move the caption.
  b.SetText(L"X", 9, 0xFFFFFFFFu, "arial", 12, 0);
  EXPECT_EQ(b.m_Text.m_nY, b.m_nY);
  EXPECT_EQ(b.m_strText, L"X");
  EXPECT_EQ(tzft::Chars(b.m_Text).size(), 2u);
  // Moving the button moves the caption with it.
  b.SetText(L"HI", 3, 0xFFFFFFFFu, "arial", 12, 0);
  b.SetPos(110, 60);
  EXPECT_EQ(b.m_Text.m_nX, 110);
  EXPECT_EQ(b.m_Text.m_nY, 60 + 26);
  // A narrow text form; null is ignored.
  b.SetText("OK", 2, 0xFFFFFFFFu, "arial", 12);
  EXPECT_EQ(b.m_strText, L"OK");
  b.SetText(static_cast<const char*>(nullptr), 2, 0xFFFFFFFFu, "arial", 12);
  EXPECT_EQ(b.m_strText, L"OK");
  // A clip that leaves nothing of the caption hides it.
  b.SetClip(0, 50, 25, 10);
  EXPECT_FALSE(b.m_Text.m_bShow);
  b.SetClip(0, 0, 25, 40);
  EXPECT_TRUE(b.m_Text.m_bShow);
}

TEST_F(RichControls, CheckBoxTogglesAndReports) {
  CRXGUI_CheckBox box;
  box.Create(nullptr, 4, env.Wnd());
  RECT area = {0, 0, 63, 15};
  box.SetSub(&area, 1);
  EXPECT_EQ(box.m_dwType, 3u);
  const long in = Pos(5, 5), out = Pos(50, 5);
  EXPECT_EQ(box.OnLButtonDown(MK_LBUTTON, in), 1);
  EXPECT_EQ(box.IsCheck(), 1);
  EXPECT_EQ(box.OnLButtonUp(0, in), 1);
  EXPECT_EQ(box.OnLButtonUp(0, out), 0);
  EXPECT_EQ(box.OnLButtonDown(MK_SHIFT, in), 1);
  EXPECT_EQ(box.IsCheck(), 0);
  EXPECT_EQ(box.OnRButtonDown(MK_CONTROL, in), 1);
  EXPECT_EQ(box.OnLButtonDown(0, out), 0);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1301), E(1301, 2), E(1303, 1)}));
  // The double click toggles again and posts 1301 first.
  EXPECT_EQ(box.OnLButtonDBClick(0, in), 1);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1301), E(1302)}));
  EXPECT_EQ(box.IsCheck(), 1);
  // Disabled boxes swallow clicks inside.
  box.Disable(1);
  EXPECT_EQ(box.m_dwState, 3u);
  EXPECT_EQ(box.OnLButtonDown(0, in), 1);
  EXPECT_EQ(box.OnRButtonDown(0, in), 1);
  EXPECT_EQ(box.OnLButtonDBClick(0, in), 1);
  EXPECT_EQ(box.m_dwState, 3u);
  EXPECT_TRUE(Events().empty());
  // Check and Disable tables.
  struct Case {
    DWORD from;
    int check;  // -1: Disable(disable) instead
    int disable;
    DWORD to;
  } cases[] = {{0, 1, 0, 2}, {2, 0, 0, 0}, {1, 1, 0, 1}, {3, 0, 0, 3}, {0, -1, 1, 1}, {2, -1, 1, 3},
               {3, -1, 0, 2}, {1, -1, 0, 0}, {3, -1, 1, 3}};
  for (const Case& k : cases) {
    box.m_dwState = k.from;
    if (k.check >= 0) box.Check(k.check);
    else box.Disable(k.disable);
    EXPECT_EQ(box.m_dwState, k.to) << k.from << " " << k.check << " " << k.disable;
  }
  // Without a window a press toggles silently.
  CRXGUI_CheckBox quiet;
  quiet.Create(nullptr, 5, 0);
  quiet.SetSub(&area, 1);
  EXPECT_EQ(quiet.OnLButtonDown(0, in), 1);
  EXPECT_EQ(quiet.IsCheck(), 1);
  EXPECT_TRUE(Events().empty());
}

TEST_F(RichControls, RadioGroupSharesOneValue) {
  DWORD selected = 0;
  CRXGUI_RadioButton radios[3];
  RECT area = {0, 0, 63, 15};
  for (int i = 0; i < 3; ++i) {
    radios[i].Create(nullptr, static_cast<WORD>(10 + i), env.Wnd());
    radios[i].SetSub(&area, 1);
    radios[i].SetPos(0, 20 * i);
    radios[i].SetPin(&selected);
    EXPECT_EQ(radios[i].m_dwType, 4u);
  }
  radios[0].Check(1);
  EXPECT_EQ(selected, 10u);
  EXPECT_EQ(radios[1].OnLButtonDown(0, Pos(5, 25)), 1);
  EXPECT_EQ(selected, 11u);
  for (CRXGUI_RadioButton& r : radios) r.Draw(0.0, 0, nullptr);
  EXPECT_EQ(radios[0].IsCheck(), 0);
  EXPECT_EQ(radios[1].IsCheck(), 1);
  EXPECT_EQ(radios[2].IsCheck(), 0);
  // Clicking the checked one toggles it off for the moment; the next draw checks it again.
  radios[1].OnLButtonDown(0, Pos(5, 25));
  EXPECT_EQ(radios[1].IsCheck(), 0);
  radios[1].Draw(0.0, 0, nullptr);
  EXPECT_EQ(radios[1].IsCheck(), 1);
  // A disabled radio button clicked inside still takes the group's value.
  radios[2].Disable(1);
  radios[2].OnLButtonDown(0, Pos(5, 45));
  EXPECT_EQ(selected, 12u);
  // The slot radio button keeps its type and moves its strips with it.
  CRXGUI_SlotRadioButton slot;
  slot.Create(nullptr, 20, 0);
  slot.SetSub(&area, 1);
  slot.m_SlotImage[0].Create(nullptr, 16, 16, 16, 16, 0, 0, 0);
  slot.SetPos(30, 40);
  EXPECT_EQ(slot.m_dwType, 5u);
  EXPECT_EQ(slot.m_SlotImage[0].m_nX, 30);
  EXPECT_EQ(slot.m_SlotImage[0].m_nY, 40);
  slot.SetClip(0, 8, 16, 8);
  EXPECT_EQ(slot.m_SlotImage[0].m_rcClip.top, 8);
  EXPECT_EQ(slot.m_SlotImage[0].m_rcClip.bottom, 8);
  slot.SetClip(20, 0, 16, 8);
  EXPECT_FALSE(slot.m_SlotImage[0].m_bShow);
}

TEST_F(RichControls, CheckBoxCaptionCentresItsFirstLine) {
  CRXGUI_CheckBox box;
  box.Create(nullptr, 4, 0);
  RECT area = {0, 0, 63, 39};  // 16 x 40 cells
  box.SetSub(&area, 1);
  const int a = tzft::GlyphOf(L'H')->m_Advance;
  box.SetText(L"HHH", 0, 0xFFFFFFFFu, "arial", 12, static_cast<DWORD>(2 * a));  // wraps to two lines
  ASSERT_EQ(box.m_Text.m_Lines.Count(), 2u);
  EXPECT_EQ(box.m_Text.m_nY, (40 - 14) / 2);
  box.SetText(L"HHH", 1, 0xFFFFFFFFu, "arial", 12, static_cast<DWORD>(2 * a));
  EXPECT_EQ(box.m_Text.m_nY, (40 - 28) / 2);
}

TEST_F(RichControls, ImagesStretchClipAndTint) {
  CRXGraphics_Texture texture;
  ASSERT_EQ(texture.Create(256, 64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  CRXGUI_Image image;
  ASSERT_EQ(image.Create(nullptr, 64, 64, 6, 0), 1);
  RECT cell = {32, 0, 63, 31};  // 32 x 32
  image.SetSub(&cell, 0);
  image.m_pTexture = &texture;
  image.SetPos(5, 7);
  image.SetColor(0x102030);
  image.SetAlpha(200);
  image.CRXGUI_Control::SetAlpha(10);  // the base alpha is not used for drawing
  image.Draw(0.0, 0, nullptr);
  std::vector<Quad> q = Queued(&texture);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].x0, 5.0f);
  EXPECT_EQ(q[0].x1, 69.0f);
  EXPECT_EQ(q[0].sx0, 32);
  EXPECT_EQ(q[0].sx1, 64);
  EXPECT_EQ(q[0].colour, 200u << 24 | 0x102030u);
  Clear();
  // Clipped to its right half: the right half of the cell.
  image.SetClip(32, 0, 32, 64);
  image.Draw(0.0, 0, nullptr);
  q = Queued(&texture);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].x0, 37.0f);
  EXPECT_EQ(q[0].x1, 69.0f);
  EXPECT_EQ(q[0].sx0, 32 + 16);
  EXPECT_EQ(q[0].sx1, 32 + 16 + 16);
  Clear();
  // Hidden, or in a hidden dialog: nothing.
  CRXGUI_Dialog dialog;
  dialog.Create(nullptr, 2, 0);
  image.OnPush(&dialog);
  dialog.Show(0);
  image.Draw(0.0, 0, nullptr);
  EXPECT_TRUE(Queued(&texture).empty());
  image.m_pDialog = nullptr;
  image.m_pTexture = nullptr;
  // Caption with align 6 starts at the image's top.
  image.SetText(L"HI", 6, 0xFFFFFFFFu, "arial", 12, 0);
  EXPECT_EQ(image.m_Text.m_nY, image.m_nY);
  image.SetText(L"HI", 0, 0xFFFFFFFFu, "arial", 12, 0);
  EXPECT_EQ(image.m_Text.m_nY, image.m_nY + (64 - 14) / 2);
}

TEST_F(RichControls, ImageListFramesAndEmoticonTiming) {
  CRXGraphics_Texture texture;
  ASSERT_EQ(texture.Create(256, 128, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), 1);
  CRXGUI_ImageList list;
  ASSERT_EQ(list.Create(nullptr, 32, 24, 32, 24, 0, 8, 0), 1);
  list.m_pTexture = &texture;
  list.SetFrame(9);
  list.Draw(0.0, 0, nullptr);
  EXPECT_EQ(list.m_dwFramesPerRow, 8u);
  std::vector<Quad> q = Queued(&texture);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].sx0, 32);
  EXPECT_EQ(q[0].sy0, 24);
  Clear();
  // A frame wider than the texture has no frames: nothing drawn, nothing divided by 0.
  CRXGUI_ImageList wide;
  wide.Create(nullptr, 512, 24, 32, 24, 0, 8, 0);
  wide.m_pTexture = &texture;
  wide.Draw(0.0, 0, nullptr);
  CRXGUI_ImageList zero;
  zero.Create(nullptr, 0, 0, 32, 24, 0, 8, 0);
  zero.m_pTexture = &texture;
  zero.Draw(0.0, 0, nullptr);
  EXPECT_TRUE(Queued(&texture).empty());
  wide.m_pTexture = zero.m_pTexture = list.m_pTexture = nullptr;

  CRXGUI_Smiles smile;
  ASSERT_EQ(smile.Create(nullptr, 32, 32, 0, 3, 0.25, 9, 0), 1);
  EXPECT_EQ(smile.Width(), 32u);
  EXPECT_EQ(smile.m_dwType, 8u);
  for (int i = 0; i < 13; ++i) smile.Draw(0.2, 0, nullptr);
  EXPECT_EQ(smile.m_dwFrame, 2u);  // 2.6 s into a 1 s cycle of four frames
  smile.Show(0);
  smile.Draw(5.0, 0, nullptr);
  EXPECT_NEAR(smile.m_dElapsed, 2.6, 1e-9);  // only drawing advances it
  CRXGUI_Smiles backwards;
  backwards.Create(nullptr, 32, 32, 5, 1, 0.25, 9, 0);
  backwards.Draw(1.0, 0, nullptr);
  EXPECT_EQ(backwards.m_dwFrame, 0u);
}

TEST_F(RichControls, ColourRectangles) {
  CRXGUI_ImageColor rect;
  EXPECT_EQ(rect.m_dwType, 0u);
  EXPECT_EQ(rect.m_dwColor, 0xFFFFFFFFu);
  rect.Create(30, 20, 1, 0);
  rect.SetColor(0x80112233u);
  rect.SetAlpha(0x40);
  EXPECT_EQ(rect.m_dwColor, 0x40112233u);
  rect.SetPos(3, 4);
  rect.Draw(0.0, 1, nullptr);
  std::vector<Quad> q = Queued(nullptr);
  ASSERT_EQ(q.size(), 1u);  // no debug outline
  EXPECT_EQ(q[0].x0, 3.0f);
  EXPECT_EQ(q[0].x1, 33.0f);
  EXPECT_EQ(q[0].colour, 0x40112233u);
}
