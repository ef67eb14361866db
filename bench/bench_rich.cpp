// A 200-line chat view a frame, headless on GL: mixed text, item links and emoticons in a
// 400 x 300 view showing the newest lines.
//   Rich/FormatAndDraw: the whole markup read and laid out again (SetXML), placed in the
//                       view (SetClip) and drawn, then the sprites processed and presented
//   Rich/DrawFormatted: the same view laid out once; a frame only draws it (Draw reads the
//                       stored positions) and processes the sprites
//   Rich/GlyphSprites:  the floor: the visible glyphs' sprites queued straight from arrays
//                       made once, processed and presented
// Emoticon images are one texture made in memory (no file is loaded).
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <tzp_d3d9.h>

#include "RXGUI_Cooking.h"
#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Also the least number of laid-out lines the constructor accepts, so a failed layout is not timed
// as a fast one.
constexpr int kLines = 200;
constexpr DWORD kViewWidth = 400;
constexpr DWORD kViewHeight = 300;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::wstring ChatMarkup() {
  static const wchar_t* const words[] = {L"hello", L"组队", L"anyone", L"副本", L"selling", L"今晚", L"guild", L"ok"};
  std::wstring m = L"<Root>";
  for (int i = 0; i < kLines; ++i) {
    m += L"<div Algin = Left Stroke = ff221f0d><char Color = ffffd700>[Player" + std::to_wstring(i % 37) +
         L"]</char><char>: <![CDATA[" + words[i % 8] + L" " + words[(i * 3) % 8] + L" line " + std::to_wstring(i) +
         L"]]></char>";
    if (i % 3 == 0)
      m += L"<char Color = ff00ff00 FoucsColor = ffffffff DownColor = ff888888 UnderLine = ff00ff00 ClickID = " +
           std::to_wstring(1000 + i) + L" Data = " + std::to_wstring(77000 + i) + L">[Sword of Dawn]</char>";
    if (i % 2 == 0)
      m += L"<control Type = smiles ID = 1 IFS = 0.2 DestWidth = 24 DestHeight = 24 SFrame = 0 EFrame = 3 "
           L"Path = \"gui/face.tga\"/>";
    m += L"<char> done</char></div>";
  }
  return m + L"</Root>";
}

// Owns the window, the graphics managers, the emoticon texture and the laid-out view for one
// benchmark run. Callers test m_Ok before anything else, then wrap each frame's drawing in Begin
// and End.
class Chat {
public:
  Chat() {
    // The last argument 0 keeps a video driver already set in the environment. The back end is
    // chosen before Init makes the device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzRichBench";
    // The result is not read: a later Chat in the same process registers the same name again, and
    // the window is found by that name.
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"rich", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    m_pSprites = RX_NEW(CRXGraphics_SpriteMgr, 1);
    m_pFonts = RX_NEW(CRXGraphics_FontMgr, 1);
    // The chain stops at the first failure, so the sprites, the fonts and the texture are tried
    // only once the device is up.
    m_Ok = m_hWnd != nullptr && m_pGraphics->Init(1, m_hWnd, 1, 1) == 1 && m_pSprites->Init() == 1 &&
           m_pFonts->Init() == 1 && m_Face.Create(96, 24, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED) == 1;
    if (!m_Ok) return;
    // The pair is the pitch in bytes and the pixels; the pitch over 4 steps by whole texels, as
    // rows may be wider than 96. Column 10 gets 0xc0ffcc28, its alpha 0xc0 leaving the image
    // translucent.
    const std::pair<int, void*> locked = m_Face.Lock(nullptr);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 96; ++x)
        static_cast<uint32_t*>(locked.second)[y * locked.first / 4 + x] = 0xc0ffcc00u | static_cast<uint32_t>(x) << 2;
    m_Face.Unlock();
    m_Markup = ChatMarkup();
    m_View.Create(1, 0);
    m_View.SetDefault("simsun", 12, 0xffffffffu, kViewWidth);
    // With the 400 x 300 clip the view covers x 20 to 420 and y 400 to 700, inside the 1024 x 768
    // window.
    m_View.SetPos(20, 400);
    Format();
    // At least, not exactly: a chat line too wide for the view may wrap into more than one.
    m_Ok = m_View.m_Lines.Count() >= static_cast<DWORD>(kLines);
  }
  // The view and the texture are members and would outlive this body, so they are released by hand
  // while the managers still exist. The managers go in reverse order of creation, then the window.
  ~Chat() {
    m_View.Release();
    m_Face.Release();
    RX_DELETE(m_pFonts);
    RX_DELETE(m_pSprites);
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    RX_DELETE(m_pFiles);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
  }

  // Lays the whole chat out again and shows its newest lines.
  void Format() {
    m_View.Release();
    m_View.SetXML(m_Markup.c_str(), 0, 0, 0);
    // SetXML makes new controls, so each layout has to lend them the texture again.
    for (CRXGUI_Cooking_Line* l = m_View.m_Lines.Head(); l; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vControl.Size(); ++i) l->m_vControl.Data()[i]->m_pControl->m_pTexture = &m_Face;
    // Signed, so that a short text gives a negative top instead of a huge one: a height of 3200
    // clips from 2900, a height of 200 from 0.
    const int top = static_cast<int>(m_View.m_dwHeight) - static_cast<int>(kViewHeight);
    m_View.SetClip(0, top > 0 ? top : 0, kViewWidth, kViewHeight);
  }

  void Begin() {
    m_pGraphics->Fill(1, 0, 1, 0xff000000);
    m_pGraphics->Begin();
  }
  void End() {
    // Process comes before the graphics End so that the queued sprites belong to this frame.
    m_pSprites->Process();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }
  // Leaves the embedded controls without the borrowed texture before they are freed.
  void Unborrow() {
    for (CRXGUI_Cooking_Line* l = m_View.m_Lines.Head(); l; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vControl.Size(); ++i) l->m_vControl.Data()[i]->m_pControl->m_pTexture = nullptr;
  }

  // The visible glyphs as the view draws them.
  struct Quad {
    // Borrowed from the font's glyph, so a Quad must not outlive its Chat.
    CRXGraphics_Texture* texture;
    DWORD sx, sy, w, h;
    int x, y;
    DWORD colour;
  };
  // Reads the positions and source rectangles left by Format, so it must run after it. Emoticons
  // are left out, as they are not character elements.
  std::vector<Quad> Quads() {
    std::vector<Quad> out;
    for (CRXGUI_Cooking_Line* l = m_View.m_Lines.Head(); l; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
        CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
        // This test is what makes the cast below valid.
        if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
        CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
        if (!c->m_rcSrc.width || !c->m_rcSrc.height) continue;
        // Glyph positions are relative to the view: with the view at (20, 400), a glyph at (5, 30)
        // is queued at (24, 429).
        out.push_back(Quad{c->m_pChar->m_pTexture, c->m_rcSrc.x, c->m_rcSrc.y, c->m_rcSrc.width, c->m_rcSrc.height,
                           m_View.m_nX + c->m_ptDraw.x - 1, m_View.m_nY + c->m_ptDraw.y - 1, c->m_dwColorNormal});
      }
    return out;
  }

  bool m_Ok = false;
  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_SpriteMgr* m_pSprites = nullptr;
  CRXGraphics_FontMgr* m_pFonts = nullptr;
  CRXGraphics_Texture m_Face;
  std::wstring m_Markup;
  CRXGUI_Cooking m_View;
};

void Rich_FormatAndDraw(benchmark::State& state) {
  Chat chat;
  if (!chat.m_Ok) {
    state.SkipWithError("no GL device or no font");
    return;
  }
  // Three frames outside the timed loop keep first-use work out of the result.
  for (int i = 0; i < 3; ++i) {
    chat.Begin();
    chat.m_View.Draw(1.0 / 30, 0, nullptr);
    chat.End();
  }
  for (auto _ : state) {
    // Must come before Format, whose Release drops the old controls while they would still point
    // at m_Face.
    chat.Unborrow();
    chat.Format();
    chat.Begin();
    chat.m_View.Draw(1.0 / 30, 0, nullptr);
    chat.End();
  }
  chat.Unborrow();
  state.counters["lines"] = static_cast<double>(chat.m_View.m_Lines.Count());
}

void Rich_DrawFormatted(benchmark::State& state) {
  Chat chat;
  if (!chat.m_Ok) {
    state.SkipWithError("no GL device or no font");
    return;
  }
  for (auto _ : state) {
    chat.Begin();
    chat.m_View.Draw(1.0 / 30, 0, nullptr);
    chat.End();
  }
  chat.Unborrow();
}

void Rich_GlyphSprites(benchmark::State& state) {
  Chat chat;
  if (!chat.m_Ok) {
    state.SkipWithError("no GL device or no font");
    return;
  }
  // Collected once outside the loop, so the timed part has no walk over lines and elements.
  const std::vector<Chat::Quad> quads = chat.Quads();
  typedef CRXGraphics_SpriteMgr SM;
  for (auto _ : state) {
    chat.Begin();
    // Source and target sizes are equal, so glyphs are not scaled. The colour is split into bytes:
    // 0xffffd700 gives red 255, green 215, blue 0 and alpha 255.
    for (const Chat::Quad& q : quads)
      chat.m_pSprites->Draw(q.texture, q.sx, q.sy, q.w, q.h, q.x, q.y, q.w, q.h, 0.0f, (q.colour >> 16) & 0xff,
                            (q.colour >> 8) & 0xff, q.colour & 0xff, SM::DRAWOP_ALPHABLEND, SM::FILTER_POINT,
                            SM::STENCILOP_NONE, q.colour >> 24, 0);
    chat.End();
  }
  // Needed though only glyphs were drawn: the constructor's Format lent the texture to the view's
  // controls.
  chat.Unborrow();
  state.counters["glyphs"] = static_cast<double>(quads.size());
}

}  // namespace

BENCHMARK(Rich_FormatAndDraw)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rich_DrawFormatted)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rich_GlyphSprites)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
