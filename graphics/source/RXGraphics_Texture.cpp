/*
 * Keeps one Direct3D texture in step with its load request, its size and the debug counters. The
 * asynchronous path runs from Load through the file loader to Callback_Thread and then
 * Callback_Process, which builds the texture from the file's bytes; the path Load and Create do it
 * in one call. These paths create the new texture before letting go of the old one, so a failed
 * creation leaves the held texture in place. CloseRequest and ReleaseTexture are the shared
 * teardown steps, and both do nothing when there is nothing to give up.
 */
#include "RXGraphics_Texture.h"

#include <d3dx9tex.h>

#include "RXGraphics.h"
#include "RXGraphics_Mgr.h"
#include "RXKernel.h"
#include "RXKernel_AsynFileMgr.h"

namespace {

// Null before the graphics singleton exists or after it is gone; callers treat that like a failed
// creation.
IDirect3DDevice9* Device() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? graphics->m_pDevice : nullptr;
}

}  // namespace

CRXGraphics_Texture::CRXGraphics_Texture()
    : m_pAsynFile(nullptr), m_Loaded(0), m_pTexture(nullptr), m_Width(0), m_Height(0), m_Type(TYPE_2D) {}

CRXGraphics_Texture::~CRXGraphics_Texture() { Release(); }

// Subtracting 1 flips the lowest set bit and the zeros below it: 64 & 63 is 0, giving 1, while 12
// & 11 is 8, giving 0.
int CRXGraphics_Texture::Is2Pow(int n) { return n >= 0 && (n & (n - 1)) == 0 ? 1 : 0; }

// A texture already held stays in use, with m_Loaded unchanged, until Callback_Process has its
// replacement.
void CRXGraphics_Texture::Load(const std::wstring& name, TYPE type, const Callback& onThread,
                               const Callback& onProcess) {
  m_Name = name;
  m_ThreadCallback = onThread;
  m_ProcessCallback = onProcess;
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr) {
    return;
  }
  // An earlier request must be closed before its pointer is overwritten, or its callbacks could
  // still arrive here.
  CloseRequest();
  // Both handlers capture this, so the object must stay at its address until the request ends or
  // is closed. The type travels in the handler because m_Type describes the texture held now.
  m_pAsynFile = loader->Open(
      name.c_str(), 0, [this](CRXKernel_AsynFile* file) { Callback_Thread(file); },
      [this, type](CRXKernel_AsynFile* file) { Callback_Process(file, type); }, 1);
}

void CRXGraphics_Texture::Callback_Thread(CRXKernel_AsynFile* pFile) {
  if (pFile->m_nState != CRXKernel_AsynFile::STATE_NOTFOUND && m_ThreadCallback) {
    m_ThreadCallback(this);
  }
}

void CRXGraphics_Texture::Callback_Process(CRXKernel_AsynFile* pFile, TYPE type) {
  // The request is freed right after this returns.
  m_pAsynFile = nullptr;
  if (pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  IDirect3DDevice9* device = Device();
  // In D3DX a level count of 0 asks for the full mip chain.
  const UINT levels = type == TYPE_2D_MIP ? 4 : type == TYPE_CUBE ? 0 : 1;
  D3DXIMAGE_INFO info{};
  HRESULT hr = D3DERR_INVALIDCALL;
  IDirect3DBaseTexture9* texture = nullptr;
  if (device != nullptr && type == TYPE_CUBE) {
    IDirect3DCubeTexture9* cube = nullptr;
    hr = D3DXCreateCubeTextureFromFileInMemoryEx(device, pFile->m_pBuffer, pFile->m_dwSize, D3DX_DEFAULT, levels, 0,
                                                 D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                 &info, nullptr, &cube);
    texture = cube;
  } else if (device != nullptr) {
    IDirect3DTexture9* plain = nullptr;
    hr = D3DXCreateTextureFromFileInMemoryEx(device, pFile->m_pBuffer, pFile->m_dwSize, D3DX_DEFAULT, D3DX_DEFAULT,
                                             levels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                             D3DX_DEFAULT, 0, &info, nullptr, &plain);
    texture = plain;
  }
  if (FAILED(hr) || texture == nullptr) {
    m_Loaded = 1;  // loaded, without a Direct3D texture
    return;
  }
  ReleaseTexture();
  m_pTexture = texture;
  m_Type = type;
  CountCreated();
  // This tests the file's own size, not the texture's: D3DX_DEFAULT rounds a width of 100 up to
  // 128, and TakeSize later stores that 128. The message is only a warning, and the texture is
  // kept.
  if (!Is2Pow(static_cast<int>(info.Width)) || !Is2Pow(static_cast<int>(info.Height))) {
    CRXKernel::MessageBox((L"贴图文件尺寸必须是2的幂 ..." + pFile->m_wstrName).c_str());
  }
  if (info.ImageFileFormat == D3DXIFF_BMP && (info.Format == D3DFMT_A8R8G8B8 || info.Format == D3DFMT_X8R8G8B8)) {
    CRXKernel::MessageBox((L"BMP 文件必须是 24 位色深 ..." + pFile->m_wstrName).c_str());
  }
  TakeSize();
  if (m_ProcessCallback) {
    m_ProcessCallback(this);
  }
  // Set after the callback, so on a first load the callback still sees m_Loaded as 0.
  m_Loaded = 1;
}

int CRXGraphics_Texture::Load(const std::wstring& path, DWORD width, DWORD height) {
  IDirect3DDevice9* device = Device();
  if (device == nullptr) {
    return 0;
  }
  IDirect3DTexture9* texture = nullptr;
  D3DXIMAGE_INFO info{};
  // The OR leaves only the lowest bit of the argument to matter: 256 becomes 0xFFFFFFFE
  // (D3DX_DEFAULT_NONPOW2, the file's size) and 1 becomes 0xFFFFFFFF (D3DX_DEFAULT, rounded up).
  if (FAILED(D3DXCreateTextureFromFileExW(device, path.c_str(), width | 0xFFFFFFFEu, height | 0xFFFFFFFEu, 1, 0,
                                          D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info,
                                          nullptr, &texture)) ||
      texture == nullptr) {
    return 0;
  }
  // A texture held before would otherwise be lost with its Direct3D reference.
  CloseRequest();
  ReleaseTexture();
  m_pTexture = texture;
  m_Type = TYPE_2D;
  CountCreated();
  TakeSize();
  m_Loaded = 1;
  return 1;
}

int CRXGraphics_Texture::Create(DWORD width, DWORD height, DWORD usage, D3DFORMAT format, D3DPOOL pool) {
  IDirect3DDevice9* device = Device();
  IDirect3DTexture9* texture = nullptr;
  if (device == nullptr || FAILED(device->CreateTexture(width, height, 1, usage, format, pool, &texture, nullptr)) ||
      texture == nullptr) {
    return 0;
  }
  // A load still pending would otherwise replace the created texture when it finished.
  CloseRequest();
  ReleaseTexture();
  m_pTexture = texture;
  m_Type = TYPE_2D;
  CountCreated();
  m_Width = width;
  m_Height = height;
  m_Loaded = 1;
  return 1;
}

std::pair<int, void*> CRXGraphics_Texture::Lock(RECT* pRect) {
  // The cast below is valid only for the 2-D kinds, so a cube texture is refused here and in
  // Unlock.
  if (m_pTexture == nullptr || m_Type == TYPE_CUBE) {
    return {0, nullptr};
  }
  D3DLOCKED_RECT locked;
  if (FAILED(static_cast<IDirect3DTexture9*>(m_pTexture)->LockRect(0, &locked, pRect, 0))) {
    return {0, nullptr};
  }
  return {locked.Pitch, locked.pBits};
}

void CRXGraphics_Texture::Unlock() {
  if (m_pTexture != nullptr && m_Type != TYPE_CUBE) {
    static_cast<IDirect3DTexture9*>(m_pTexture)->UnlockRect(0);
  }
}

// The request goes first, so that no callback can arrive while the rest is torn down. The
// destructor comes through here too, so an object released by hand and then destroyed adds 2 to
// m_ReleaseCount. Width, height and type keep their last values.
void CRXGraphics_Texture::Release() {
  CloseRequest();
  m_Loaded = 0;
  m_ThreadCallback.clear();
  m_ProcessCallback.clear();
  ReleaseTexture();
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    ++mgr->m_ReleaseCount;
  }
}

void CRXGraphics_Texture::CloseRequest() {
  if (m_pAsynFile == nullptr) {
    return;
  }
  if (CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr()) {
    loader->Close(&m_pAsynFile);
  }
  // Covers the case where the loader singleton is already gone and could not take the request
  // back.
  m_pAsynFile = nullptr;
}

// Clearing the pointer makes a second call harmless and keeps m_TexReleased at one count per
// texture held.
void CRXGraphics_Texture::ReleaseTexture() {
  if (m_pTexture == nullptr) {
    return;
  }
  m_pTexture->Release();
  m_pTexture = nullptr;
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    ++graphics->m_TexReleased;
  }
}

void CRXGraphics_Texture::CountCreated() {
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr()) {
    ++graphics->m_TexCreated;
  }
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
    ++mgr->m_NewCount;
  }
}

// Needs m_pTexture and m_Type set first, since the type picks the cast. If the description fails,
// the old size stays.
void CRXGraphics_Texture::TakeSize() {
  D3DSURFACE_DESC desc{};
  HRESULT hr = D3DERR_INVALIDCALL;
  if (m_Type == TYPE_CUBE) {
    hr = static_cast<IDirect3DCubeTexture9*>(m_pTexture)->GetLevelDesc(0, &desc);
  } else {
    hr = static_cast<IDirect3DTexture9*>(m_pTexture)->GetLevelDesc(0, &desc);
  }
  if (SUCCEEDED(hr)) {
    m_Width = desc.Width;
    m_Height = desc.Height;
  }
}
