// Building the login dialog: from its interface script through the script host, beside
// building the same controls directly in C++.
//   Script/BuildLogin:  Call("Login_Main") on a host that has loaded Global.lua and
//                       Example.lua of the data folder, then the dialog freed
//   Script/LoadLogin:   Example.lua read through the file manager and run (defines the
//                       function; builds nothing)
//   Native/BuildLogin:  the same dialog, controls, calls and values in C++, then freed
// Recording back end; pictures are named but not loaded (they load when first drawn).
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include <tzp_d3d9.h>

#include "RXGUI_Button.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Slider.h"
#include "RXGraphics.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

namespace {

// Times building the login dialog by script and by hand on one shared GUI. The first benchmark to
// run creates a single Gui, which holds the window, the managers and a script host with its
// scripts loaded. Each benchmark checks m_Ok before timing and skips if setup failed. Both build
// benchmarks get a finished dialog, delete it and empty the window's queue in every iteration, so
// cleanup is part of both timings.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The path starts at the build-time TZ_SOURCE_DIR and is converted from UTF-8, because the host's
// Load is given wide strings.
std::wstring Script(const char* name) {
  std::wstring path;
  CRXKernel_String::UTF82Unicode((std::string(TZ_SOURCE_DIR) + "/data/gui/script/" + name).c_str(), path);
  return path;
}

class Gui {
public:
  Gui() {
    // The final 0 keeps a video driver already set in the environment; "dummy" is only the
    // default.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    tzp::D3D9SetBackend(tzp::D3D9Backend::Record);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzScriptBench";
    RegisterClassExW(&cls);
    m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"script", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                             nullptr);
    m_pFiles = RX_NEW(CRXKernel_FileMgr, 1);
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    m_pSprites = RX_NEW(CRXGraphics_SpriteMgr, 1);
    m_pFonts = RX_NEW(CRXGraphics_FontMgr, 1);
    // The chain stops at the first failure, so later steps never run on a half-built GUI.
    // Global.lua is loaded before Example.lua.
    m_Ok = m_hWnd != nullptr && m_pGraphics->Init(1, m_hWnd, 1, 1) == 1 && m_pSprites->Init() == 1 &&
           m_pFonts->Init() == 1 && m_Host.Init(m_hWnd) == 1 && m_Host.Load(Script("Global.lua").c_str()) == 1 &&
           m_Host.Load(Script("Example.lua").c_str()) == 1;
  }
  ~Gui() {
    // m_Host is a value member, so its own destructor runs only after this body, when the managers
    // are gone. Quit therefore comes first; the managers then go in reverse order of creation, and
    // the window last.
    m_Host.Quit();
    RX_DELETE(m_pFonts);
    RX_DELETE(m_pSprites);
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    RX_DELETE(m_pFiles);
    if (m_hWnd) DestroyWindow(m_hWnd);
  }
  // The destructor frees raw pointers, so a copy would free them twice.
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  DWORD Wnd() const { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd)); }

  HWND m_hWnd = nullptr;
  CRXKernel_FileMgr* m_pFiles = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_SpriteMgr* m_pSprites = nullptr;
  CRXGraphics_FontMgr* m_pFonts = nullptr;
  CRXGUI_Scrpit m_Host;
  bool m_Ok = false;
};

Gui& Shared() {
  // Built on the first call, which each benchmark makes before its loop, so startup is not timed.
  static Gui gui;
  return gui;
}

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

// Describes nine pieces of one picture in a 3 by 3 grid, numbered from 1 row by row. Row 1, column
// 2 gives ID 6, Left 16, Top 8, Right 23, Bottom 15.
std::string FramePieces(const std::string& path) {
  std::string s = "<Frame>";
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int left = col * 8, top = row * 8;
      s += "<control ID = " + std::to_string(row * 3 + col + 1) + " Path = \"" + path +
           "\" Left = " + std::to_string(left) + " Top = " + std::to_string(top) +
           " Right = " + std::to_string(left + 7) + " Bottom = " + std::to_string(top + 7) + " HV = 0/>";
    }
  return s + "</Frame>";
}

CRXGUI_Edit* Edit(WORD id, int x, int y, CRXGUI_Edit::STYLE style, DWORD wnd) {
  CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
  edit->Create(id, wnd);
  edit->SetDefault("arial", 12, "FFFFFFFF", "116");
  edit->SetStyle(style, 1);
  edit->SetLimit(16, 1);
  edit->SetClip(0, 0, 116, 16);
  edit->SetPos(x, y);
  return edit;
}

// Example.lua's Login_Main, call for call.
CRXGUI_Dialog* NativeLogin(DWORD wnd) {
  // Nothing checks that this matches Example.lua; a change to either must be made in the other, or
  // the two timings stop being comparable.
  const std::string res = "gui/res/";
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create((res + "login_bk.png").c_str(), 100, wnd);
  RECT rc = Rect(0, 0, 159, 119);
  dialog->SetOneSub(0, &rc);
  dialog->SetPos(40, 30);
  dialog->Draged(1);
  dialog->SetLock(CRXGUI_Dialog::LOCK_CENTER);

  CRXGUI_Merge* panel = CRXGUI_Merge::NewMerge();
  panel->Create(FramePieces(res + "frame.png").c_str(), 6, wnd);
  panel->ChangeMergeImage(140, 44, 1);
  panel->SetPos(10, 6);
  // The frame goes in through PushBKControl with 1, though it was created with 6; the Push calls
  // below repeat each control's own number.
  dialog->PushBKControl(1, panel);

  // Controls are pushed in the order 2, 1, 4, 5, 3, not sorted by number.
  dialog->Push(2, Edit(2, 18, 10, CRXGUI_Edit::STYLE_ALL, wnd));
  dialog->Push(1, Edit(1, 18, 30, CRXGUI_Edit::STYLE_PASSWORD, wnd));

  CRXGUI_Rich* notice = CRXGUI_Rich::NewRich();
  notice->SetShowType(CRXGUI_Rich::SHOW_RIGHT);
  // Must stay a reference: the scroll bar belongs to the notice, and setting up a copy would leave
  // the notice's own bar untouched.
  CRXGUI_ScrollBar& bar = notice->m_ScrollBar;
  CRXGUI_Button* up = bar.GetButton(0);
  // Both buttons and the thumb use scroll.png, told apart by rows: 0 to 9 up, 10 to 19 down, 20 to
  // 29 thumb.
  up->Create((res + "scroll.png").c_str(), 41, wnd);
  rc = Rect(0, 0, 39, 9);
  up->SetSub(&rc, 1);
  CRXGUI_Button* down = bar.GetButton(1);
  down->Create((res + "scroll.png").c_str(), 42, wnd);
  rc = Rect(0, 10, 39, 19);
  down->SetSub(&rc, 1);
  CRXGUI_Slider& thumb = bar.m_Slider;
  thumb.Create((res + "scroll.png").c_str(), 43, wnd);
  rc = Rect(0, 20, 9, 29);
  thumb.SetSub(&rc);
  thumb.SetHV(0);
  thumb.m_BKImage.Create((res + "track.png").c_str(), 10, 20, 44, wnd);
  bar.SetMoveOffset(12);
  notice->m_Cooking.Create(45, wnd);
  notice->m_Cooking.SetDefault("arial", 12, "FFE0E0E0", "100");
  notice->m_Cooking.SetXML("<Root><div><char>Welcome back.</char></div></Root>", 0, 1, 0);
  notice->SetSize(100, 20);
  // The notice has no Create call of its own here, so its number is set separately.
  notice->SetID(4);
  notice->SetPos(10, 50);
  dialog->Push(4, notice);

  CRXGUI_Slider* volume = CRXGUI_Slider::NewSlider();
  volume->Create((res + "slider.png").c_str(), 5, wnd);
  volume->SetHV(1);
  rc = Rect(0, 0, 7, 7);
  volume->SetSub(&rc);
  volume->m_BKImage.Create((res + "track.png").c_str(), 60, 8, 0, wnd);
  volume->SetRange(0, 100);
  volume->SetPos(10, 96);
  dialog->Push(5, volume);

  CRXGUI_Button* login = CRXGUI_Button::NewButton();
  login->Create((res + "button.png").c_str(), 3, wnd);
  rc = Rect(0, 0, 159, 19);
  login->SetSub(&rc, 1);
  login->SetText("Login", 0, 0xFFFFFFFFu, "arial", 12);
  login->SetPos(110, 96);
  dialog->Push(3, login);
  return dialog;
}

// Posted slider events pile up in the window's queue; drop them now and then.
void Drain(HWND hWnd) {
  MSG msg;
  // Messages are removed without being dispatched, so no window procedure handles them; the loop
  // ends once the window's queue is empty.
  while (PeekMessageW(&msg, hWnd, 0, 0, PM_REMOVE)) {
  }
}

void BM_ScriptBuildLogin(benchmark::State& state) {
  Gui& gui = Shared();
  if (!gui.m_Ok) return state.SkipWithError("GUI not up");
  char name[] = "Login_Main";
  for (auto _ : state) {
    CRXGUI_Dialog* dialog = gui.m_Host.Call(name);
    if (!dialog) return state.SkipWithError("Login_Main failed");
    // The dialog returned by Call is this loop's to delete; otherwise one would pile up per
    // iteration.
    RX_DELETE(dialog);
    Drain(gui.m_hWnd);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptBuildLogin)->Name("Script/BuildLogin")->Unit(benchmark::kMicrosecond);

void BM_ScriptLoadLogin(benchmark::State& state) {
  Gui& gui = Shared();
  if (!gui.m_Ok) return state.SkipWithError("GUI not up");
  const std::wstring path = Script("Example.lua");
  for (auto _ : state) {
    // Runs the file again in the same host, so Login_Main is defined anew each time and stays
    // callable for the other benchmark.
    if (gui.m_Host.Load(path.c_str()) != 1) return state.SkipWithError("Example.lua failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptLoadLogin)->Name("Script/LoadLogin")->Unit(benchmark::kMicrosecond);

void BM_NativeBuildLogin(benchmark::State& state) {
  Gui& gui = Shared();
  // m_Ok also covers the script loads, so a missing Lua file skips this benchmark too, although it
  // runs no script.
  if (!gui.m_Ok) return state.SkipWithError("GUI not up");
  for (auto _ : state) {
    CRXGUI_Dialog* dialog = NativeLogin(gui.Wnd());
    RX_DELETE(dialog);
    Drain(gui.m_hWnd);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NativeBuildLogin)->Name("Native/BuildLogin")->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks were registered during static initialization; the shared Gui, if one was built,
// is destroyed after main returns.
BENCHMARK_MAIN();
