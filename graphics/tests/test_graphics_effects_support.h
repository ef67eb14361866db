#pragma once
// Shared by the tests of the render queue, the particles and the ribbons: a scratch folder
// per test process with the demo models and the effect files, materials given their effect
// and textures through the resource manager as the client attaches them, the recorded calls
// of a kind, and the back buffer read into pixels.
#include <d3dx9effect.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ModelGen.h"
#include "RXGraphics_Material.h"
#include "test_graphics_fixture.h"
#include "test_graphics_models_support.h"

namespace tzet {

// Tests of the program run side by side in one working folder: each process works in a
// folder of its own with its own copy of the demo models, removed at the end.
class Scratch {
public:
  Scratch() {
    char here[4096];
    if (::getcwd(here, sizeof here) != nullptr) m_Old = here;
    m_Path = m_Old + "/effects-" + std::to_string(::getpid());
    ::mkdir(m_Path.c_str(), 0755);
    if (::chdir(m_Path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << m_Path;
    std::string failed;
    if (!tzmodels::WriteAll(".", &failed)) ADD_FAILURE() << failed;
    tzmt::CopyData({"fx/mesh.define", "fx/mesh.hlsl", "fx/skin.define", "fx/skin.hlsl"});
  }
  ~Scratch() {
    if (::chdir(m_Old.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

private:
  std::string m_Old;
  std::string m_Path;
};

// Gives the material its effect and the textures of its slots through the manager (one
// reference each, given back by the material's Release), and waits until they are loaded.
inline bool Attach(tzgt::Engine& engine, CRXGraphics_Material* material) {
  if (material == nullptr) return false;
  CRXGraphics_Mgr& mgr = *engine.m_pMgr;
  if (material->m_pFx == nullptr) {
    material->m_pFx = mgr.NewFx(material->m_FxName, 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
  }
  if (material->m_Textures.Size() == 0) {
    for (uint32_t i = 0; i < material->m_TextureNames.Size(); ++i) {
      CRXGraphics_Track<unsigned long>& slot = material->m_Textures.Append();
      slot.Release();
      for (const auto& key : material->m_TextureNames.Data()[i].m_Keys) {
        CRXGraphics_Texture* texture = mgr.NewTexture(key.second, CRXGraphics_Texture::TYPE_2D,
                                                      CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
        slot.m_Keys[key.first] = reinterpret_cast<unsigned long>(texture);
      }
    }
  }
  return engine.Pump([material] {
    if (material->m_pFx == nullptr || material->m_pFx->m_Loaded == 0) return false;
    for (uint32_t i = 0; i < material->m_Textures.Size(); ++i) {
      for (const auto& key : material->m_Textures.Data()[i].m_Keys) {
        if (reinterpret_cast<CRXGraphics_Texture*>(key.second)->m_Loaded == 0) return false;
      }
    }
    return true;
  });
}

// The recorded calls whose method is one of the names, as text, in order.
inline std::vector<std::string> Only(const tzgt::Engine& engine, std::initializer_list<const char*> methods) {
  std::vector<std::string> out;
  for (const tzp::D3D9Call& call : engine.Raw()) {
    for (const char* m : methods) {
      if (call.method == m) {
        out.push_back(call.Text());
        break;
      }
    }
  }
  return out;
}

// The back buffer as size x size pixels (X8R8G8B8).
inline std::vector<uint32_t> ReadBack(IDirect3DDevice9* device, int size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  IDirect3DSurface9* target = nullptr;
  IDirect3DSurface9* copy = nullptr;
  device->GetRenderTarget(0, &target);
  if (target != nullptr &&
      device->CreateOffscreenPlainSurface(size, size, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr) == D3D_OK &&
      device->GetRenderTargetData(target, copy) == D3D_OK) {
    D3DLOCKED_RECT locked{};
    if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
      for (int y = 0; y < size; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < size; ++x) pixels[static_cast<size_t>(y) * size + x] = row[x] & 0xffffffu;
      }
      copy->UnlockRect();
    }
  }
  if (copy != nullptr) copy->Release();
  if (target != nullptr) target->Release();
  return pixels;
}

}  // namespace tzet
