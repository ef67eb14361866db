#pragma once
// D3DX texture-file constants and the image information record.
//
// Sizes given as D3DX_DEFAULT are the file's size rounded up to a power of two; as
// D3DX_DEFAULT_NONPOW2 or D3DX_FROM_FILE the file's own size. Mip counts given as 0 or
// D3DX_DEFAULT ask for the whole chain down to 1x1, D3DX_FROM_FILE for the file's own count.
#include <cfloat>

#include "d3d9.h"

#ifndef PALETTEENTRY_DEFINED
#define PALETTEENTRY_DEFINED
typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY;
#endif

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_DEFAULT_NONPOW2 ((UINT)-2)
#define D3DX_DEFAULT_FLOAT FLT_MAX
#define D3DX_FROM_FILE ((UINT)-3)
#define D3DFMT_FROM_FILE ((D3DFORMAT)-3)

#define D3DX_FILTER_NONE (1 << 0)
#define D3DX_FILTER_POINT (2 << 0)
#define D3DX_FILTER_LINEAR (3 << 0)
#define D3DX_FILTER_TRIANGLE (4 << 0)
#define D3DX_FILTER_BOX (5 << 0)
#define D3DX_FILTER_MIRROR_U (1 << 16)
#define D3DX_FILTER_MIRROR_V (2 << 16)
#define D3DX_FILTER_MIRROR_W (4 << 16)
#define D3DX_FILTER_MIRROR (7 << 16)
#define D3DX_FILTER_DITHER (1 << 19)
#define D3DX_FILTER_DITHER_DIFFUSION (2 << 19)
#define D3DX_FILTER_SRGB_IN (1 << 21)
#define D3DX_FILTER_SRGB_OUT (2 << 21)
#define D3DX_FILTER_SRGB (3 << 21)

typedef enum _D3DXIMAGE_FILEFORMAT {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
  D3DXIFF_HDR = 7,
  D3DXIFF_PFM = 8,
  D3DXIFF_FORCE_DWORD = 0x7fffffff
} D3DXIMAGE_FILEFORMAT;

// What a file holds, as read from its header: the size of its top level, its mip count, the
// format its pixels have in the file, whether it is a plain or a cube texture, and its kind.
typedef struct _D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
} D3DXIMAGE_INFO;

// ---- texture files -----------------------------------------------------------------------
// Every call clears its outputs first and returns D3DERR_INVALIDCALL for a null argument,
// D3DXERR_INVALIDDATA for a file it cannot read, and the device's error when creating or
// locking fails. A format of D3DFMT_UNKNOWN (or D3DFMT_FROM_FILE) takes the file's format,
// 24-bit files becoming X8R8G8B8. Default-pool textures are filled through a system-memory
// copy. colorKey, when nonzero, turns pixels of exactly that A8R8G8B8 value transparent black.
// palette arguments are accepted and ignored (no palette formats are made).
#define D3DXERR_INVALIDDATA MAKE_D3DHRESULT(2905)

HRESULT WINAPI D3DXGetImageInfoFromFileInMemory(LPCVOID data, UINT size, D3DXIMAGE_INFO* info);

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size, UINT width,
                                                   UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                                   D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                                   D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                                   IDirect3DTexture9** texture);
// Reads the file with the platform's path rules, then as above.
HRESULT WINAPI D3DXCreateTextureFromFileExW(IDirect3DDevice9* device, LPCWSTR path, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture9** texture);
// A DDS cube map fills the six faces; any other image fills every face with itself.
HRESULT WINAPI D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT dataSize,
                                                       UINT size, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                                       D3DPOOL pool, DWORD filter, DWORD mipFilter,
                                                       D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                                       PALETTEENTRY* palette, IDirect3DCubeTexture9** texture);

// Writes the surface (srcRect of it; null: whole) as BMP, JPG, TGA or PNG. Render targets
// and the back buffer are read back through the device first.
HRESULT WINAPI D3DXSaveSurfaceToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT fileFormat, IDirect3DSurface9* surface,
                                      const PALETTEENTRY* palette, const RECT* srcRect);
// Writes level 0 of a texture (face +X of a cube texture).
HRESULT WINAPI D3DXSaveTextureToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT fileFormat, IDirect3DBaseTexture9* texture,
                                      const PALETTEENTRY* palette);
// Copies srcRect of the source (null: whole) into dstRect of the destination (null: whole),
// scaled with filter (D3DX_DEFAULT: triangle) and converted between formats.
HRESULT WINAPI D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dstSurface, const PALETTEENTRY* dstPalette,
                                          const RECT* dstRect, IDirect3DSurface9* srcSurface,
                                          const PALETTEENTRY* srcPalette, const RECT* srcRect, DWORD filter,
                                          D3DCOLOR colorKey);
