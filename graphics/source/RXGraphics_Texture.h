#pragma once
// One Direct3D texture: loaded asynchronously through the resource manager, loaded at once
// from a path on disk, or created empty (render targets, glyph pages).
//
// States: empty -> loading (m_pAsynFile set) -> loaded (m_Loaded 1, m_pTexture set), or
// failed: file not found (m_Loaded 0 for ever) or not decodable (m_Loaded 1 without
// m_pTexture). Drawing code tests m_Loaded and m_pTexture. Release returns to empty.
//
// Counters for the client's debug line, which count different things on purpose:
//   CRXGraphics::m_TexCreated and CRXGraphics_Mgr::m_NewCount: Direct3D textures created;
//   CRXGraphics::m_TexReleased: Direct3D textures really released;
//   CRXGraphics_Mgr::m_ReleaseCount: every Release call, whether it held a texture or not.
//
// Copies share the Direct3D pointer without a reference: only one of them may release it.
#include <windows.h>

#include <d3d9.h>

#include <string>
#include <utility>

#include <boost/function.hpp>

class CRXKernel_AsynFile;

class CRXGraphics_Texture {
public:
  enum TYPE : int {
    TYPE_2D = 0,      // one mip level
    TYPE_2D_MIP = 1,  // four mip levels
    TYPE_CUBE = 2,    // cube texture, full chain
  };
  typedef boost::function<void(CRXGraphics_Texture*)> Callback;

  CRXGraphics_Texture();
  // Release.
  virtual ~CRXGraphics_Texture();
  CRXGraphics_Texture(const CRXGraphics_Texture&) = default;
  CRXGraphics_Texture& operator=(const CRXGraphics_Texture&) = default;

  // Starts the asynchronous load of the named file of the game's data: onThread runs on the
  // loader thread once the file is read, onProcess on the game thread once the Direct3D
  // texture exists (inside CRXKernel_AsynFileMgr::Process).
  void Load(const std::wstring& name, TYPE type, const Callback& onThread, const Callback& onProcess);
  // Loads a file from disk at once (managed pool, one level). An even width/height keeps
  // the file's own size, an odd one rounds it up to a power of two. Releases a texture held
  // before (the name stays). 1, or 0 with nothing changed.
  int Load(const std::wstring& path, DWORD width, DWORD height);
  // An empty texture of one level: 1, or 0 with nothing changed.
  int Create(DWORD width, DWORD height, DWORD usage, D3DFORMAT format, D3DPOOL pool);
  // Locks level 0 (rect, or all for null): (pitch, bits), or (0, null).
  std::pair<int, void*> Lock(RECT* pRect);
  void Unlock();
  // Cancels a pending load (no callback runs any more) and releases the Direct3D texture.
  // The name stays, so that the resource manager still finds the texture by it.
  void Release();

  // 1 when n >= 0 has at most one bit set (0 counts).
  static int Is2Pow(int n);

  // Handlers bound by the asynchronous Load.
  void Callback_Thread(CRXKernel_AsynFile* pFile);
  void Callback_Process(CRXKernel_AsynFile* pFile, TYPE type);

  CRXKernel_AsynFile* m_pAsynFile;
  int m_Loaded;
  Callback m_ThreadCallback;
  Callback m_ProcessCallback;
  // IDirect3DTexture9 for the 2-D kinds, IDirect3DCubeTexture9 for TYPE_CUBE.
  IDirect3DBaseTexture9* m_pTexture;
  DWORD m_Width;
  DWORD m_Height;
  TYPE m_Type;
  std::wstring m_Name;  // lower-cased by the resource manager; empty for Create / path Load

private:
  void CloseRequest();
  void ReleaseTexture();
  void CountCreated();
  void TakeSize();
};
