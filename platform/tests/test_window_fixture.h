#pragma once
// A window of a recording class, SDL events to feed it, and the queue drained around each
// test. The video driver is SDL's dummy or offscreen one (no display needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "tzp_window_sdl.h"

namespace tzt_window {

struct Call {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the recording window procedure does besides recording.
struct Behaviour {
  bool failCreate = false;    // WM_CREATE returns -1
  bool quitOnDestroy = false;  // WM_DESTROY posts the quit message, as a main window does
};

inline std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

inline Behaviour& Behave() {
  static Behaviour behaviour;
  return behaviour;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Calls().push_back(Call{hwnd, message, wParam, lParam});
  if (message == WM_CREATE && Behave().failCreate) return -1;
  if (message == WM_DESTROY && Behave().quitOnDestroy) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr const wchar_t* kClassName = L"TzTestWindow";
constexpr const wchar_t* kPlainClassName = L"TzTestWindowNoDoubleClicks";
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  // A display's own events (focus, exposure) would mix with the ones the tests feed.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  cls.lpfnWndProc = RecordingProc;
  cls.lpszClassName = kClassName;
  ASSERT_NE(RegisterClassExW(&cls), 0);
  cls.style = 0;
  cls.lpszClassName = kPlainClassName;
  ASSERT_NE(RegisterClassExW(&cls), 0);
  registered = true;
}

inline bool Exists(HWND window) {
  RECT r;
  return GetClientRect(window, &r) != FALSE;
}

// Takes and dispatches everything waiting, the quit message included.
inline void Drain() {
  MSG msg;
  for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message != WM_QUIT) DispatchMessageW(&msg);
  }
}

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    RegisterClasses();
    Behave() = Behaviour();
    m_Window = CreateWindowExW(0, kClassName, L"test", kStyle, 10, 20, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_Window, nullptr);
    Drain();
    Calls().clear();
  }
  void TearDown() override {
    if (Exists(m_Window)) DestroyWindow(m_Window);
    Drain();
    Calls().clear();
    Behave() = Behaviour();
  }

  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Call& c : Calls()) out.push_back(c.message);
    return out;
  }

  Uint32 Id() const { return tzp::WindowSdlId(m_Window); }

  void Push(SDL_Event e) { ASSERT_TRUE(tzp::PushSdlEvent(&e)); }

  void Key(SDL_Scancode scancode, bool down, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    Push(e);
  }
  // Press then release.
  void Tap(SDL_Scancode scancode, Uint16 mod = 0) {
    Key(scancode, true, mod);
    Key(scancode, false, mod);
  }

  void Button(Uint8 button, bool down, int x, int y, Uint8 clicks = 1, HWND window = nullptr) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = tzp::WindowSdlId(window != nullptr ? window : m_Window);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Id();
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }

  void Wheel(int y, int mouseX, int mouseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = Id();
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    Push(e);
  }

  void WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = Id();
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    Push(e);
  }

  // Takes every waiting message without dispatching it (WM_PAINT, which stays, excepted).
  std::vector<MSG> TakeAll() {
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_PAINT) out.push_back(msg);
    return out;
  }

  HWND m_Window = nullptr;
};

}  // namespace tzt_window
