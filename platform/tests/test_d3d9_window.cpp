// A device for a window of the window layer: the back buffer takes the client size, and
// Present with rectangles shows the frame (headless: the front buffer is the back buffer as
// presented). With a display that has OpenGL the frame goes into the window's SDL window.
#include <windows.h>

#include <cstdlib>

#include "test_d3d9_fixture.h"

namespace {

// A window class needs a procedure. This one leaves every message to the default handling, so the
// window adds no behaviour of its own to the test.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(D3D9GLWindow, DeviceTakesTheClientSizeAndPresentsRectangles) {
  // The last argument 0 keeps a driver that is already set in the environment, so a run with a
  // real display can still choose it. It has to come before the first window is created.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = PlainProc;
  cls.lpszClassName = L"TzD3D9TestWindow";
  RegisterClassExW(&cls);
  HWND window = CreateWindowExW(0, cls.lpszClassName, L"d3d9", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(window, nullptr);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));

  const tzp::D3D9Backend old = tzp::D3D9SetBackend(tzp::D3D9Backend::GL);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  // Width, height and format stay zero, which asks CreateDevice to take them from the window and
  // write them back into this structure.
  D3DPRESENT_PARAMETERS params{};
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = TRUE;
  params.hDeviceWindow = window;
  params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                              &params, &device),
            D3D_OK);
  EXPECT_EQ(params.BackBufferWidth, static_cast<UINT>(client.right - client.left));
  EXPECT_EQ(params.BackBufferHeight, static_cast<UINT>(client.bottom - client.top));

  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff336699, 1.0f, 0);
  const D3DRECT corner{0, 0, 10, 10};
  // The second clear is limited to its rectangle, so columns and rows 0 to 9 turn red and the rest
  // keeps the first colour.
  device->Clear(1, &corner, D3DCLEAR_TARGET, 0xffff0000, 1.0f, 0);
  const RECT part{0, 0, 20, 15};
  EXPECT_EQ(device->Present(&part, &part, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, window, nullptr), D3D_OK);
  // Left equals right, so the width is 0. That counts as success and not as an invalid call.
  const RECT empty{5, 5, 5, 9};
  EXPECT_EQ(device->Present(&empty, nullptr, nullptr, nullptr), D3D_OK);  // nothing to show

  IDirect3DSurface9* front = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(params.BackBufferWidth, params.BackBufferHeight, D3DFMT_A8R8G8B8,
                                                D3DPOOL_SYSTEMMEM, &front, nullptr),
            D3D_OK);
  ASSERT_EQ(device->GetFrontBufferData(0, front), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(front->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const uint32_t* pixels = static_cast<const uint32_t*>(locked.pBits);
  EXPECT_EQ(pixels[0], 0xffff0000u);
  // This is column 30 of row 12; with a width of 40 the index is 510. It lies outside both the red
  // corner and the 20 by 15 part, so it must come from the full Present. The index assumes rows
  // without padding.
  EXPECT_EQ(pixels[params.BackBufferWidth * 12 + 30], 0xff336699u);
  front->UnlockRect();
  front->Release();

  // A count of 0 requires that the front surface was released before, as resources hold their
  // device. The device also goes before the window it presents to.
  EXPECT_EQ(device->Release(), 0u);
  d3d->Release();
  tzp::D3D9SetBackend(old);
  DestroyWindow(window);
}

}  // namespace
