#pragma once
// The graphics library as the client brings it up: the kernel's file manager and loader,
// then the resource manager, the device wrapper on a window (headless SDL) and the sprite
// batcher, all through the kernel allocator, torn down in reverse order. Message boxes are
// answered at once and recorded.
#include <windows.h>

#include <d3d9.h>
#include <tzp_d3d9.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"

namespace tzgt {

// The pixels of the device's render target 0, width x height X8R8G8B8 values row by row
// from the top; empty when the target cannot be read back.
inline std::vector<uint32_t> ReadTarget(IDirect3DDevice9* device, int width, int height) {
  std::vector<uint32_t> pixels;
  IDirect3DSurface9* target = nullptr;
  device->GetRenderTarget(0, &target);
  IDirect3DSurface9* copy = nullptr;
  if (device->CreateOffscreenPlainSurface(width, height, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr) ==
          D3D_OK &&
      device->GetRenderTargetData(target, copy) == D3D_OK) {
    D3DLOCKED_RECT locked;
    if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
      for (int y = 0; y < height; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
        pixels.insert(pixels.end(), row, row + width);
      }
      copy->UnlockRect();
    }
  }
  if (copy) copy->Release();
  if (target) target->Release();
  return pixels;
}

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window whose client area is width x height.
inline HWND MakeWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  static const bool registered = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = PlainProc;
    cls.lpszClassName = L"TzGraphicsTestWindow";
    return RegisterClassExW(&cls) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, L"TzGraphicsTestWindow", L"tzg", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                         nullptr, nullptr);
}

class Engine {
public:
  Engine(tzp::D3D9Backend backend, int width, int height) {
    m_OldBackend = tzp::D3D9SetBackend(backend);
    m_OldBox = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      std::lock_guard<std::mutex> lock(m_BoxMutex);
      m_Boxes.push_back(call.text);
      return IDIGNORE;
    });
    m_pFileMgr = RX_NEW(CRXKernel_FileMgr, 1);
    m_pLoader = RX_NEW(CRXKernel_AsynFileMgr, 1);
    EXPECT_NE(m_pLoader->Init(), 0);
    m_hWnd = MakeWindow(width, height);
    EXPECT_NE(m_hWnd, nullptr);
    m_pMgr = RX_NEW(CRXGraphics_Mgr, 1);
    m_pGraphics = RX_NEW(CRXGraphics, 1);
    EXPECT_EQ(m_pGraphics->Init(1, m_hWnd, 1, 1), 1);
    m_pSprites = RX_NEW(CRXGraphics_SpriteMgr, 1);
    EXPECT_EQ(m_pSprites->Init(), 1);
  }
  ~Engine() {
    RX_DELETE(m_pSprites);
    RX_DELETE(m_pGraphics);
    RX_DELETE(m_pMgr);
    m_pLoader->Quit();
    RX_DELETE(m_pLoader);
    RX_DELETE(m_pFileMgr);
    if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    tzp::SetMessageBoxHandler(m_OldBox);
    tzp::D3D9SetBackend(m_OldBackend);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  bool ok() const { return m_pGraphics->m_pDevice != nullptr && m_pSprites->m_VB.m_pVB != nullptr; }
  IDirect3DDevice9* device() const { return m_pGraphics->m_pDevice; }

  // Runs the loader's completions until pred holds (a minute or more ends only a hang).
  template <class Pred>
  bool Pump(Pred pred) {
    for (int i = 0; i < 60000; ++i) {
      m_pLoader->Process();
      if (pred()) return true;
      Sleep(1);
    }
    return false;
  }

  std::vector<std::wstring> Boxes() {
    std::lock_guard<std::mutex> lock(m_BoxMutex);
    return m_Boxes;
  }

  // The recorded calls as text, from the first index on.
  std::vector<std::string> Calls(size_t from = 0) const {
    std::vector<std::string> texts;
    const std::vector<tzp::D3D9Call> calls = tzp::D3D9Calls(device());
    for (size_t i = from; i < calls.size(); ++i) texts.push_back(calls[i].Text());
    return texts;
  }
  std::vector<tzp::D3D9Call> Raw() const { return tzp::D3D9Calls(device()); }
  void ClearCalls() const { tzp::D3D9ClearCalls(device()); }

  CRXKernel_FileMgr* m_pFileMgr = nullptr;
  CRXKernel_AsynFileMgr* m_pLoader = nullptr;
  CRXGraphics_Mgr* m_pMgr = nullptr;
  CRXGraphics* m_pGraphics = nullptr;
  CRXGraphics_SpriteMgr* m_pSprites = nullptr;
  HWND m_hWnd = nullptr;

private:
  tzp::D3D9Backend m_OldBackend;
  tzp::MessageBoxHandler m_OldBox;
  std::mutex m_BoxMutex;
  std::vector<std::wstring> m_Boxes;
};

// Draws one plain sprite of the texture's whole area (or an untextured one).
inline void Sprite(CRXGraphics_Texture* texture, int x, int y, DWORD w, DWORD h,
                   CRXGraphics_SpriteMgr::DRAWOP op = CRXGraphics_SpriteMgr::DRAWOP_OPAQUE, BYTE r = 255,
                   BYTE g = 255, BYTE b = 255, BYTE alpha = 255) {
  const DWORD tw = texture != nullptr ? texture->m_Width : 0;
  const DWORD th = texture != nullptr ? texture->m_Height : 0;
  CRXGraphics_SpriteMgr::getSingleton().Draw(texture, 0, 0, tw, th, x, y, w, h, 0.0f, r, g, b, op,
                                             CRXGraphics_SpriteMgr::FILTER_POINT,
                                             CRXGraphics_SpriteMgr::STENCILOP_NONE, alpha, 0);
}

}  // namespace tzgt
