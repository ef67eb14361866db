// 2,000 glyphs of mixed Chinese and Latin text a frame from a warm glyph cache (a 12-pixel
// Chinese face found through fontconfig), at 1024 x 768, headless.
//   Glyphs/FontMgr/GL:      40 lines of 50 characters laid out and queued through
//                           CRXGraphics_FontMgr::Draw, then the sprite batcher's Process, on GL
//   Glyphs/PlainSprites/GL: the same 2,000 quads (same page, same rectangles) queued as plain
//                           sprites, then Process: the baseline
//   .../Record:             both on the recording back end: the CPU cost alone
#include <benchmark/benchmark.h>

#include <windows.h>

#include <string>
#include <vector>

#include <tzp_d3d9.h>
#include <tzp_font.h>

#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

namespace {

// Draws the same page of text in two ways and times whole frames. Each Run builds its own Scene,
// which selects the back end before creating the graphics objects, then queries every glyph once
// and records its rectangle and position in m_Quads. Text() goes through the font manager and
// Plain() replays m_Quads, both with the same origin, line spacing and colour, so the difference
// between them is the cost of layout and glyph lookup.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kLines = 40;
constexpr int kPerLine = 50;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A line of exactly kPerLine characters, Chinese and Latin mixed, varied by line.
std::wstring Line(int i) {
  static const std::wstring text =
      L"欢迎来到游戏世界 Welcome to the world! 第12关 Level 12: 打败怪物获得经验 Defeat monsters, gain EXP. "
      L"装备强化成功 Forging succeeded +7 队伍邀请 Team invite from 玩家";
  std::wstring line;
  for (int k = 0; static_cast<int>(line.size()) < kPerLine; ++k) line += text[(i * 7 + k) % text.size()];
  return line;
}

class Scene {
public:
  explicit Scene(tzp::D3D9Backend backend) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    tzp::D3D9SetBackend(backend);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzGlyphBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"glyphs", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    m_pSprites = RX_NEW(CRXGraphics_SpriteMgr, 1);
    m_pFonts = RX_NEW(CRXGraphics_FontMgr, 1);
    // The && chain stops at the first failure, so the sprite and font managers are initialised
    // only once the graphics object is ready.
    m_Ok = m_hWnd != nullptr && m_pGraphics->Init(1, m_hWnd, 1, 1) == 1 && m_pSprites->Init() == 1 &&
           m_pFonts->Init() == 1;
    const std::string file = tzp_FindFontFile("SimSun", true);
    // The file path serves only as a test that a Chinese font is present; the face itself is asked
    // for by name.
    m_pFace = m_Ok && !file.empty() ? m_pFonts->QueryFace("simsun", 12) : nullptr;
    m_Ok = m_Ok && m_pFace != nullptr;
    for (int i = 0; i < kLines; ++i) m_Lines.push_back(Line(i));
    if (!m_Ok) return;
    // Warm the cache and note each glyph's quad for the plain-sprite baseline.
    CRXGraphics_Font_Cache* cache = m_pFonts->QueryCache(m_pFace);
    for (int i = 0; i < kLines; ++i) {
      int x = 4;
      const int y = 16 + i * 18;
      for (wchar_t c : m_Lines[i]) {
        const CRXGraphics_Font_Char* g = cache->Query(static_cast<unsigned long>(c), m_pFace);
        if (!g) {
          m_Ok = false;
          return;
        }
        // x is the pen and y the baseline: the left bearing moves the quad right and the top
        // bearing moves it up. With the pen at 4, the baseline at 16, m_Left 1 and m_Top 10, the
        // quad lands at (5, 6). Spaces add an entry too, so a full scene holds 40 * 50 = 2,000
        // quads.
        m_Quads.push_back({g->m_pTexture, g->m_X, g->m_Y, g->m_Width, g->m_Height, x + g->m_Left, y - g->m_Top});
        x += g->m_Advance;
      }
    }
  }
  // Runs after a failed set-up as well, since the constructor returns normally with m_Ok false.
  // The objects go in reverse order of creation, and the window goes after the graphics object
  // that was initialised with it.
  ~Scene() {
    RX_DELETE(m_pFonts);
    RX_DELETE(m_pSprites);
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pFiles);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Automatic);
  }

  template <class F>
  void Frame(F draw) {
    m_pGraphics->Fill(1, 0, 1, 0xff000000);
    m_pGraphics->Begin();
    draw();
    // The draw callback only queues sprites; Process has to run before End for them to belong to
    // this frame.
    m_pSprites->Process();
    m_pGraphics->End();
    m_pGraphics->Swap(nullptr, nullptr);
  }
  void Text() {
    // The start at 4 and the baselines at 16 + i * 18 must match the constructor's, or the
    // baseline would draw a different picture. The last baseline is 16 + 39 * 18 = 718, inside the
    // 768 rows.
    for (int i = 0; i < kLines; ++i) m_pFonts->Draw(m_Lines[i].c_str(), 4, 16 + i * 18, 255, 240, 200, m_pFace, nullptr);
  }
  void Plain() {
    for (const Quad& q : m_Quads)
      m_pSprites->Draw(q.page, q.sx, q.sy, q.w, q.h, q.dx, q.dy, q.w, q.h, 0.0f, 255, 240, 200,
                       CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                       CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
  }

  struct Quad {
    // Borrowed from the glyph cache, so a Quad is usable only while m_pFonts lives.
    CRXGraphics_Texture* page;
    DWORD sx, sy, w, h;
    int dx, dy;
  };
  bool m_Ok = false;
  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_SpriteMgr* m_pSprites = nullptr;
  CRXGraphics_FontMgr* m_pFonts = nullptr;
  CRXGraphics_Font_Face* m_pFace = nullptr;
  std::vector<std::wstring> m_Lines;
  std::vector<Quad> m_Quads;
};

template <bool kText>
void Run(benchmark::State& state, tzp::D3D9Backend backend) {
  Scene scene(backend);
  if (!scene.m_Ok) {
    state.SkipWithError("no device or no Chinese face");
    return;
  }
  auto frame = [&] { scene.Frame([&] { kText ? scene.Text() : scene.Plain(); }); };
  for (int i = 0; i < 3; ++i) frame();  // programs are compiled in the first frames
  for (auto _ : state) {
    frame();
    // The recording back end keeps the calls it receives, so they are cleared after each frame to
    // stop the list growing with the iteration count. The clearing is inside the timing.
    if (backend == tzp::D3D9Backend::Record) tzp::D3D9ClearCalls(scene.m_pGraphics->m_pDevice);
  }
  // The glyph count of one frame is multiplied by the iterations and divided by the time: 2,000
  // glyphs in 2 ms frames give 1,000,000 a second.
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(scene.m_Quads.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void Glyphs_FontMgr_GL(benchmark::State& s) { Run<true>(s, tzp::D3D9Backend::GL); }
void Glyphs_PlainSprites_GL(benchmark::State& s) { Run<false>(s, tzp::D3D9Backend::GL); }
void Glyphs_FontMgr_Record(benchmark::State& s) { Run<true>(s, tzp::D3D9Backend::Record); }
void Glyphs_PlainSprites_Record(benchmark::State& s) { Run<false>(s, tzp::D3D9Backend::Record); }

}  // namespace

// The GL runs are judged by wall time, which includes waiting for the driver; the recording runs
// keep the default CPU time.
BENCHMARK(Glyphs_FontMgr_GL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Glyphs_PlainSprites_GL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Glyphs_FontMgr_Record)->Unit(benchmark::kMicrosecond);
BENCHMARK(Glyphs_PlainSprites_Record)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
