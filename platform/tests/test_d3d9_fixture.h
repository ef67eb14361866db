#pragma once
// Helpers of the Direct3D layer's tests: a headless device, textures from pixels,
// pre-transformed quads and reading back what was drawn.
#include <d3d9.h>
#include <tzp_d3d9.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tzt9 {

struct TexturedVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kTexturedFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A quad of screen pixels [x0, x1) × [y0, y1): corners half a pixel up and left, as
// Direct3D 9 needs for texels to land on pixels.
inline void Quad(TexturedVertex out[4], float x0, float y0, float x1, float y1, D3DCOLOR color, float z = 0.5f) {
  out[0] = {x0 - 0.5f, y0 - 0.5f, z, 1.0f, color, 0.0f, 0.0f};
  out[1] = {x1 - 0.5f, y0 - 0.5f, z, 1.0f, color, 1.0f, 0.0f};
  out[2] = {x0 - 0.5f, y1 - 0.5f, z, 1.0f, color, 0.0f, 1.0f};
  out[3] = {x1 - 0.5f, y1 - 0.5f, z, 1.0f, color, 1.0f, 1.0f};
}

class Device {
public:
  // A device of the chosen back end with a lockable width × height back buffer and a D24S8
  // depth buffer; fails the test when it cannot be made.
  Device(tzp::D3D9Backend backend, UINT width, UINT height, D3DFORMAT format = D3DFMT_X8R8G8B8) {
    m_Old = tzp::D3D9SetBackend(backend);
    m_D3D = Direct3DCreate9(D3D_SDK_VERSION);
    EXPECT_NE(m_D3D, nullptr);
    if (m_D3D == nullptr) {
      return;
    }
    std::memset(&m_Params, 0, sizeof(m_Params));
    m_Params.BackBufferWidth = width;
    m_Params.BackBufferHeight = height;
    m_Params.BackBufferFormat = format;
    m_Params.BackBufferCount = 1;
    m_Params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_Params.Windowed = TRUE;
    m_Params.EnableAutoDepthStencil = TRUE;
    m_Params.AutoDepthStencilFormat = D3DFMT_D24S8;
    m_Params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    m_Params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT hr = m_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                           D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE, &m_Params,
                                           &m_Device);
    EXPECT_EQ(hr, D3D_OK);
  }
  ~Device() {
    if (m_Device != nullptr) {
      EXPECT_EQ(m_Device->Release(), 0u);
    }
    if (m_D3D != nullptr) {
      m_D3D->Release();
    }
    tzp::D3D9SetBackend(m_Old);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  IDirect3DDevice9* operator->() const { return m_Device; }
  IDirect3DDevice9* get() const { return m_Device; }
  bool ok() const { return m_Device != nullptr; }
  D3DPRESENT_PARAMETERS& params() { return m_Params; }

  // Sets what a textured pre-transformed draw needs: FVF, no lighting, no culling.
  void PrepareQuads() {
    m_Device->SetFVF(kTexturedFvf);
    m_Device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  void DrawQuad(float x0, float y0, float x1, float y1, D3DCOLOR color, float z = 0.5f) {
    TexturedVertex v[4];
    Quad(v, x0, y0, x1, y1, color, z);
    EXPECT_EQ(m_Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TexturedVertex)), D3D_OK);
  }

  // The pixels of a render target (the back buffer when null) as 32-bit values, row by row.
  std::vector<uint32_t> Read(IDirect3DSurface9* target = nullptr) {
    std::vector<uint32_t> pixels;
    IDirect3DSurface9* surface = target;
    if (surface == nullptr && m_Device->GetRenderTarget(0, &surface) != D3D_OK) {
      return pixels;
    }
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    if (m_Device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                              nullptr) == D3D_OK &&
        m_Device->GetRenderTargetData(surface, copy) == D3D_OK) {
      D3DLOCKED_RECT locked;
      if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        m_Width = desc.Width;
        for (UINT y = 0; y < desc.Height; ++y) {
          const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
          for (UINT x = 0; x < desc.Width; ++x) {
            uint32_t value;
            std::memcpy(&value, row + x * 4, 4);
            pixels.push_back(value);
          }
        }
        copy->UnlockRect();
      }
    }
    if (copy != nullptr) {
      copy->Release();
    }
    if (target == nullptr) {
      surface->Release();
    }
    return pixels;
  }
  UINT ReadWidth() const { return m_Width; }

private:
  tzp::D3D9Backend m_Old;
  IDirect3D9* m_D3D = nullptr;
  IDirect3DDevice9* m_Device = nullptr;
  D3DPRESENT_PARAMETERS m_Params;
  UINT m_Width = 0;
};

// A managed A8R8G8B8 texture of width × height filled by a function of (x, y).
template <class F>
IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT width, UINT height, F pixel,
                               D3DFORMAT format = D3DFMT_A8R8G8B8) {
  IDirect3DTexture9* texture = nullptr;
  if (device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr) != D3D_OK) {
    ADD_FAILURE() << "CreateTexture";
    return nullptr;
  }
  D3DLOCKED_RECT locked;
  if (texture->LockRect(0, &locked, nullptr, 0) == D3D_OK) {
    for (UINT y = 0; y < height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (UINT x = 0; x < width; ++x) {
        row[x] = pixel(x, y);
      }
    }
    texture->UnlockRect(0);
  }
  return texture;
}

// Channel difference of two A8R8G8B8 values (largest of the four).
inline int ColorDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

}  // namespace tzt9
