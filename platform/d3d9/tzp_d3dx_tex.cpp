// The D3DX texture-file calls over the device's textures and surfaces.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "d3dx9tex.h"
#include "tzp_d3dx_image.h"
#include "tzp_file.h"

using tzp::dx::Image;
using tzp::dx::ImageLevel;

namespace {

// Turns image files into Direct3D 9 textures and surfaces back into image files. The path and
// in-memory creators meet in one decode step, after which size, mip count and format are settled
// and FillLevels writes each level through a lock, using LevelMaker for levels the file cannot
// supply unchanged. Textures that cannot be locked are filled through a system-memory twin and
// copied across by the device. Going the other way, ReadSurface brings a surface to A8R8G8B8,
// which is then cropped and encoded, or scaled into another surface. Failures come back as
// HRESULTs, and references taken along the way are released first.
void Warn(const char* method, const std::string& what) { std::fprintf(stderr, "%s: %s\n", method, what.c_str()); }

// The texture format for a file's format when the caller leaves it to the file.
D3DFORMAT TextureFormatFor(D3DFORMAT file) {
  switch (file) {
    case D3DFMT_DXT1: case D3DFMT_DXT2: case D3DFMT_DXT3: case D3DFMT_DXT4: case D3DFMT_DXT5:
    case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_R5G6B5: case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: case D3DFMT_A4R4G4B4: case D3DFMT_L8: case D3DFMT_A8: case D3DFMT_A8L8:
      // Keeping the file's format lets FillLevels copy the stored bytes without decoding and
      // repacking them.
      return file;
    case D3DFMT_R8G8B8: case D3DFMT_X8B8G8R8: case D3DFMT_X4R4G4B4: case D3DFMT_L16: return D3DFMT_X8R8G8B8;
    // Every other format, A8B8G8R8 for instance, becomes A8R8G8B8; as that differs from the file's
    // format, its levels go through ToArgb and FromArgb.
    default: return D3DFMT_A8R8G8B8;
  }
}

// Reads in 64 KiB pieces until fread returns 0. That happens at the end of the file and on a read
// error alike, so ferror decides the result. An empty file succeeds with no bytes, and after a
// failure `bytes` may hold the part read so far.
bool ReadWholeFile(LPCWSTR path, std::vector<uint8_t>& bytes) {
  FILE* f = _wfopen(path, L"rb");
  if (!f) return false;
  bytes.clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteWholeFile(LPCWSTR path, const std::vector<uint8_t>& bytes) {
  FILE* f = _wfopen(path, L"wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write. Its
  // result counts too, because buffered data may only reach the disk, and fail, at that point.
  return std::fclose(f) == 0 && ok;
}

void ApplyColorKey(ImageLevel& argb, D3DCOLOR key) {
  // Zero means no colour key, so transparent black itself cannot be keyed.
  if (key == 0) return;
  for (size_t i = 0; i + 4 <= argb.bytes.size(); i += 4) {
    uint32_t v;
    std::memcpy(&v, &argb.bytes[i], 4);
    // The match covers all four bytes, alpha included: key 0xFF000000 clears opaque black but
    // leaves black with alpha 0x80 alone. B, G, R, A in memory reads as 0xAARRGGBB on a
    // little-endian machine, the layout of D3DCOLOR.
    if (v == key) std::memset(&argb.bytes[i], 0, 4);
  }
}

// The A8R8G8B8 picture of level `level` of face `face` at width x height: the file's own
// level when its size fits, otherwise scaled from the file's top level (level 0) or halved
// from the previous level.
struct LevelMaker {
  // Held by reference, so the image must outlive the maker.
  const Image& image;
  UINT face;
  DWORD filter, mipFilter;
  D3DCOLOR key;
  // The last picture made, already colour-keyed. Levels above 0 that the file lacks are scaled
  // from it, so levels must be made in ascending order and this must hold level n - 1 when level n
  // is missing.
  ImageLevel previous;

  // A file level is used only if both its index and its size match. With a 512x512 file and a
  // 256x256 texture, level 0 is scaled down from the file's top level; level 1 needs 128x128 while
  // the file's level 1 is 256x256, so it is made from `previous` instead.
  bool Make(UINT level, UINT width, UINT height, ImageLevel& out) {
    const UINT fileLevels = image.info.MipLevels;
    if (level < fileLevels) {
      const ImageLevel& own = image.Level(face, level);
      if (own.width == width && own.height == height) {
        if (!tzp::dx::ToArgb(image.format, own, out)) return false;
        ApplyColorKey(out, key);
        previous = out;
        return true;
      }
    }
    if (level == 0) {
      ImageLevel top;
      if (!tzp::dx::ToArgb(image.format, image.Level(face, 0), top)) return false;
      // The key is applied before scaling, since filtering blends neighbours and blended pixels
      // would no longer equal the key.
      ApplyColorKey(top, key);
      const RECT all{0, 0, static_cast<LONG>(top.width), static_cast<LONG>(top.height)};
      tzp::dx::Scale(top, all, width, height, filter, out);
    } else {
      const RECT all{0, 0, static_cast<LONG>(previous.width), static_cast<LONG>(previous.height)};
      // `filter` applies only to the resize of level 0; the steps down the chain use `mipFilter`,
      // with D3DX_DEFAULT meaning a box average here.
      tzp::dx::Scale(previous, all, width, height, mipFilter == D3DX_DEFAULT ? D3DX_FILTER_BOX : mipFilter, out);
    }
    previous = out;
    return true;
  }
};

HRESULT FillLocked(const D3DLOCKED_RECT& locked, const ImageLevel& packed) {
  // The destination row may be longer than the packed row, as drivers can pad it, but never
  // shorter, or the copy would run into the next row.
  if (!locked.pBits || locked.Pitch < static_cast<INT>(packed.pitch)) return D3DERR_INVALIDCALL;
  // Dividing by the pitch counts rows of blocks for block formats: a 64x64 DXT1 level has a pitch
  // of 16 * 8 = 128 and 2048 bytes, so 16 rows are copied, not 64.
  const size_t rows = packed.pitch ? packed.bytes.size() / packed.pitch : 0;
  for (size_t y = 0; y < rows; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, packed.bytes.data() + y * packed.pitch,
                packed.pitch);
  return D3D_OK;
}

// Fills every level of a lockable texture; `lock` and `unlock` address one level of one face.
template <typename Lock, typename Unlock>
HRESULT FillLevels(const Image& image, UINT face, UINT width, UINT height, UINT levels, D3DFORMAT format,
                   DWORD filter, DWORD mipFilter, D3DCOLOR key, Lock lock, Unlock unlock) {
  // Clamping the face lets a single-face image serve a cube map: faces 0 to 5 all become face 0,
  // while a six-face file keeps its own.
  LevelMaker maker{image, std::min(face, image.faces - 1), filter, mipFilter, key, {}};
  for (UINT level = 0; level < levels; ++level) {
    const UINT w = std::max(1u, width >> level), h = std::max(1u, height >> level);
    // The file's bytes as they are when nothing changes.
    const bool same = image.HasLevel(maker.face, level, w, h) && image.format == format && key == 0;
    // Points either into `image` or at `converted`; both live until the level has been copied.
    const ImageLevel* packed = nullptr;
    ImageLevel converted;
    if (same) {
      packed = &image.Level(maker.face, level);
      // The next level is halved from this one only when the file lacks it at its size.
      const UINT nw = std::max(1u, width >> (level + 1)), nh = std::max(1u, height >> (level + 1));
      // Only the side effect matters here: `previous` receives the decoded level while the file's
      // own bytes are uploaded. Using it as the output works because `same` guarantees the branch
      // that reads from the file. For a 256x256 file with one level, this decodes level 0 so that
      // the 128x128 level can be made from it.
      if (level + 1 < levels && !image.HasLevel(maker.face, level + 1, nw, nh)) maker.Make(level, w, h, maker.previous);
    } else {
      ImageLevel argb;
      if (!maker.Make(level, w, h, argb) || !tzp::dx::FromArgb(format, argb, converted)) return D3DXERR_INVALIDDATA;
      packed = &converted;
    }
    D3DLOCKED_RECT locked{};
    HRESULT hr = lock(level, &locked);
    if (FAILED(hr)) return hr;
    hr = FillLocked(locked, *packed);
    // Unlocking comes before the check of `hr`, so a failed fill does not leave the level locked.
    unlock(level);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

// Default-pool resources can be locked only when created as dynamic; the others need a
// system-memory copy to fill.
bool Lockable(D3DPOOL pool, DWORD usage) { return pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC); }

// Reads a surface as A8R8G8B8, through a system-memory copy when it cannot be locked.
HRESULT ReadSurface(IDirect3DSurface9* surface, ImageLevel& argb) {
  D3DSURFACE_DESC desc{};
  HRESULT hr = surface->GetDesc(&desc);
  if (FAILED(hr)) return hr;
  IDirect3DSurface9* source = surface;
  IDirect3DSurface9* copy = nullptr;
  D3DLOCKED_RECT locked{};
  // A failed lock is expected for default-pool render targets and leads to the copy below.
  hr = surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  if (FAILED(hr)) {
    IDirect3DDevice9* device = nullptr;
    if (FAILED(surface->GetDevice(&device)) || !device) return hr;
    hr = device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr);
    // GetRenderTargetData needs a system-memory target of the same size and format, which is why
    // the copy is created from `desc`.
    if (SUCCEEDED(hr)) hr = device->GetRenderTargetData(surface, copy);
    device->Release();
    if (SUCCEEDED(hr)) hr = copy->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (FAILED(hr)) {
      if (copy) copy->Release();
      return hr;
    }
    // From here on `source` is whichever surface is locked, so the unlock below reaches the right
    // one.
    source = copy;
  }
  ImageLevel raw;
  raw.width = desc.Width;
  raw.height = desc.Height;
  UINT pitch = 0;
  const size_t size = tzp::dx::LevelSize(desc.Format, desc.Width, desc.Height, &pitch);
  // A size of 0 marks a format LevelSize does not know. It is tested before the rows are counted,
  // which also avoids dividing by a zero pitch.
  bool ok = size != 0 && locked.Pitch >= static_cast<INT>(pitch);
  if (ok) {
    raw.pitch = pitch;
    raw.bytes.resize(size);
    const size_t rows = size / pitch;
    for (size_t y = 0; y < rows; ++y)
      std::memcpy(raw.bytes.data() + y * pitch, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch, pitch);
  }
  // Unlock and release come before the test of `ok`, so the error path leaves nothing locked or
  // held.
  source->UnlockRect();
  if (copy) copy->Release();
  if (!ok) return D3DERR_INVALIDCALL;
  return tzp::dx::ToArgb(desc.Format, raw, argb) ? D3D_OK : D3DERR_INVALIDCALL;
}

// Despite its name it does not clip: a rectangle that is empty, inverted or reaches outside is
// refused. No rectangle means the whole area. Right and bottom are exclusive, so on a 64x64
// surface {0, 0, 64, 64} passes and {0, 0, 65, 64} fails.
bool ClipRect(const RECT* rect, UINT width, UINT height, RECT& out) {
  out = rect ? *rect : RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  return out.left >= 0 && out.top >= 0 && out.right <= static_cast<LONG>(width) &&
         out.bottom <= static_cast<LONG>(height) && out.left < out.right && out.top < out.bottom;
}

}  // namespace

HRESULT WINAPI D3DXGetImageInfoFromFileInMemory(LPCVOID data, UINT size, D3DXIMAGE_INFO* info) {
  if (!data || !size || !info) return D3DERR_INVALIDCALL;
  std::string error;
  if (!tzp::dx::ReadImageInfo(data, size, *info, error)) {
    Warn("D3DXGetImageInfoFromFileInMemory", error);
    return D3DXERR_INVALIDDATA;
  }
  return D3D_OK;
}

HRESULT WINAPI D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT size, UINT width,
                                                   UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                                   D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                                   D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* /*palette*/,
                                                   IDirect3DTexture9** texture) {
  // Cleared before the arguments are checked, so the caller finds null after any failure.
  if (texture) *texture = nullptr;
  if (!device || !data || !size || !texture) return D3DERR_INVALIDCALL;
  try {
    Image image;
    std::string error;
    if (!tzp::dx::DecodeImage(data, size, image, error)) {
      Warn("D3DXCreateTextureFromFileInMemoryEx", error);
      return D3DXERR_INVALIDDATA;
    }
    // A 300x200 file with D3DX_DEFAULT for both sizes becomes 512x256, and its whole mip chain
    // then has 10 levels; with D3DX_DEFAULT_NONPOW2 it stays 300x200.
    const UINT w = tzp::dx::ResolveSize(width, image.info.Width), h = tzp::dx::ResolveSize(height, image.info.Height);
    const UINT levels = tzp::dx::ResolveMipLevels(mipLevels, w, h, image.info.MipLevels);
    const D3DFORMAT fmt =
        (format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE) ? TextureFormatFor(image.info.Format) : format;
    IDirect3DTexture9* result = nullptr;
    HRESULT hr = device->CreateTexture(w, h, levels, usage, fmt, pool, &result, nullptr);
    if (FAILED(hr)) return hr;
    IDirect3DTexture9* target = result;
    if (!Lockable(pool, usage)) {
      // UpdateTexture copies from system memory to the default pool, so the twin repeats the size,
      // level count and format but takes no usage flags.
      hr = device->CreateTexture(w, h, levels, 0, fmt, D3DPOOL_SYSTEMMEM, &target, nullptr);
      if (FAILED(hr)) {
        result->Release();
        return hr;
      }
    }
    hr = FillLevels(
        image, 0, w, h, levels, fmt, filter, mipFilter, colorKey,
        [target](UINT level, D3DLOCKED_RECT* locked) { return target->LockRect(level, locked, nullptr, 0); },
        [target](UINT level) { target->UnlockRect(level); });
    if (SUCCEEDED(hr) && target != result) hr = device->UpdateTexture(target, result);
    // The twin is released whether or not the fill and the copy succeeded; when the texture was
    // filled directly, `target` is `result` and must not be released here.
    if (target != result) target->Release();
    if (FAILED(hr)) {
      result->Release();
      return hr;
    }
    // Written only on success, and it describes the file, not the texture: 300x200 even if the
    // texture was rounded up to 512x256.
    if (srcInfo) *srcInfo = image.info;
    *texture = result;
    return D3D_OK;
  } catch (const std::exception& e) {
    // Stops C++ exceptions, such as a failed allocation, from crossing the API boundary; each is
    // reported as out of memory.
    Warn("D3DXCreateTextureFromFileInMemoryEx", e.what());
    return E_OUTOFMEMORY;
  }
}

HRESULT WINAPI D3DXCreateTextureFromFileExW(IDirect3DDevice9* device, LPCWSTR path, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* srcInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture9** texture) {
  if (texture) *texture = nullptr;
  if (!device || !path || !texture) return D3DERR_INVALIDCALL;
  std::vector<uint8_t> bytes;
  try {
    // An empty file counts as unreadable.
    if (!ReadWholeFile(path, bytes) || bytes.empty()) {
      Warn("D3DXCreateTextureFromFileExW", "cannot read " + tzp::NativePath(path));
      return D3DXERR_INVALIDDATA;
    }
  } catch (const std::exception& e) {
    return E_OUTOFMEMORY;
  }
  // The in-memory call takes a 32-bit size, so a larger file is refused rather than having its
  // length cut off by the cast.
  if (bytes.size() > 0xFFFFFFFFu) return D3DXERR_INVALIDDATA;
  return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), static_cast<UINT>(bytes.size()), width, height,
                                             mipLevels, usage, format, pool, filter, mipFilter, colorKey, srcInfo,
                                             palette, texture);
}

HRESULT WINAPI D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, LPCVOID data, UINT dataSize,
                                                       UINT size, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                                       D3DPOOL pool, DWORD filter, DWORD mipFilter,
                                                       D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo,
                                                       PALETTEENTRY* /*palette*/, IDirect3DCubeTexture9** texture) {
  if (texture) *texture = nullptr;
  if (!device || !data || !dataSize || !texture) return D3DERR_INVALIDCALL;
  try {
    Image image;
    std::string error;
    if (!tzp::dx::DecodeImage(data, dataSize, image, error)) {
      Warn("D3DXCreateCubeTextureFromFileInMemoryEx", error);
      return D3DXERR_INVALIDDATA;
    }
    // Cube faces are square, so the longer side decides: a 200x100 picture with D3DX_DEFAULT gives
    // an edge of 256.
    const UINT edge = tzp::dx::ResolveSize(size, std::max(image.info.Width, image.info.Height));
    const UINT levels = tzp::dx::ResolveMipLevels(mipLevels, edge, edge, image.info.MipLevels);
    const D3DFORMAT fmt =
        (format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE) ? TextureFormatFor(image.info.Format) : format;
    IDirect3DCubeTexture9* result = nullptr;
    HRESULT hr = device->CreateCubeTexture(edge, levels, usage, fmt, pool, &result, nullptr);
    if (FAILED(hr)) return hr;
    IDirect3DCubeTexture9* target = result;
    if (!Lockable(pool, usage)) {
      hr = device->CreateCubeTexture(edge, levels, 0, fmt, D3DPOOL_SYSTEMMEM, &target, nullptr);
      if (FAILED(hr)) {
        result->Release();
        return hr;
      }
    }
    // The first face that fails ends the loop, and its `hr` skips the update and leads to the
    // cleanup below. The face number doubles as the D3DCUBEMAP_FACES value, as both run +X, -X,
    // +Y, -Y, +Z, -Z.
    for (UINT face = 0; face < 6 && SUCCEEDED(hr); ++face) {
      const auto f = static_cast<D3DCUBEMAP_FACES>(face);
      hr = FillLevels(
          image, face, edge, edge, levels, fmt, filter, mipFilter, colorKey,
          [target, f](UINT level, D3DLOCKED_RECT* locked) { return target->LockRect(f, level, locked, nullptr, 0); },
          [target, f](UINT level) { target->UnlockRect(f, level); });
    }
    if (SUCCEEDED(hr) && target != result) hr = device->UpdateTexture(target, result);
    if (target != result) target->Release();
    if (FAILED(hr)) {
      result->Release();
      return hr;
    }
    if (srcInfo) *srcInfo = image.info;
    *texture = result;
    return D3D_OK;
  } catch (const std::exception& e) {
    Warn("D3DXCreateCubeTextureFromFileInMemoryEx", e.what());
    return E_OUTOFMEMORY;
  }
}

HRESULT WINAPI D3DXSaveSurfaceToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT fileFormat, IDirect3DSurface9* surface,
                                      const PALETTEENTRY* /*palette*/, const RECT* srcRect) {
  if (!path || !surface) return D3DERR_INVALIDCALL;
  try {
    ImageLevel argb;
    HRESULT hr = ReadSurface(surface, argb);
    if (FAILED(hr)) return hr;
    RECT r;
    if (!ClipRect(srcRect, argb.width, argb.height, r)) return D3DERR_INVALIDCALL;
    ImageLevel part;
    // The target has the rectangle's own size and the filter is NONE, so this is a plain crop:
    // {16, 16, 48, 32} gives 32x16 unchanged pixels.
    tzp::dx::Scale(argb, r, static_cast<UINT>(r.right - r.left), static_cast<UINT>(r.bottom - r.top), D3DX_FILTER_NONE,
                   part);
    std::vector<uint8_t> file;
    std::string error;
    if (!tzp::dx::EncodeImage(fileFormat, part, file, error)) {
      Warn("D3DXSaveSurfaceToFileW", error);
      return D3DERR_INVALIDCALL;
    }
    // The file is opened only after encoding succeeded, because opening it for writing empties an
    // existing one.
    if (!WriteWholeFile(path, file)) {
      Warn("D3DXSaveSurfaceToFileW", "cannot write " + tzp::NativePath(path));
      return E_FAIL;
    }
    return D3D_OK;
  } catch (const std::exception& e) {
    Warn("D3DXSaveSurfaceToFileW", e.what());
    return E_OUTOFMEMORY;
  }
}

HRESULT WINAPI D3DXSaveTextureToFileW(LPCWSTR path, D3DXIMAGE_FILEFORMAT fileFormat, IDirect3DBaseTexture9* texture,
                                      const PALETTEENTRY* palette) {
  if (!path || !texture) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* surface = nullptr;
  // Stays the result for other kinds, such as volume textures. Only the top level is saved, and
  // for a cube map only its +X face.
  HRESULT hr = D3DERR_INVALIDCALL;
  if (texture->GetType() == D3DRTYPE_TEXTURE)
    hr = static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, &surface);
  else if (texture->GetType() == D3DRTYPE_CUBETEXTURE)
    hr = static_cast<IDirect3DCubeTexture9*>(texture)->GetCubeMapSurface(D3DCUBEMAP_FACE_POSITIVE_X, 0, &surface);
  if (FAILED(hr) || !surface) return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
  hr = D3DXSaveSurfaceToFileW(path, fileFormat, surface, palette, nullptr);
  // Balances the reference that GetSurfaceLevel or GetCubeMapSurface added.
  surface->Release();
  return hr;
}

HRESULT WINAPI D3DXLoadSurfaceFromSurface(IDirect3DSurface9* dstSurface, const PALETTEENTRY* /*dstPalette*/,
                                          const RECT* dstRect, IDirect3DSurface9* srcSurface,
                                          const PALETTEENTRY* /*srcPalette*/, const RECT* srcRect, DWORD filter,
                                          D3DCOLOR colorKey) {
  if (!dstSurface || !srcSurface) return D3DERR_INVALIDCALL;
  try {
    ImageLevel src;
    // The pixels are copied out and the surface unlocked again before the destination is touched,
    // so both arguments may name the same surface.
    HRESULT hr = ReadSurface(srcSurface, src);
    if (FAILED(hr)) return hr;
    RECT sr;
    if (!ClipRect(srcRect, src.width, src.height, sr)) return D3DERR_INVALIDCALL;
    ApplyColorKey(src, colorKey);
    D3DSURFACE_DESC desc{};
    hr = dstSurface->GetDesc(&desc);
    if (FAILED(hr)) return hr;
    RECT dr;
    if (!ClipRect(dstRect, desc.Width, desc.Height, dr)) return D3DERR_INVALIDCALL;
    const UINT dw = static_cast<UINT>(dr.right - dr.left), dh = static_cast<UINT>(dr.bottom - dr.top);
    ImageLevel scaled;
    // NONE would copy without scaling and leave the rest of a larger target transparent black.
    // POINT fills all of it: a 32x32 source in a 64x64 rectangle has each pixel doubled both ways.
    tzp::dx::Scale(src, sr, dw, dh, filter == D3DX_FILTER_NONE ? D3DX_FILTER_POINT : filter, scaled);

    // Read what the destination holds, place the picture, write the whole surface back, so
    // that block formats and pixels outside dstRect stay right.
    ImageLevel whole;
    hr = ReadSurface(dstSurface, whole);
    if (FAILED(hr)) return hr;
    // `whole` is A8R8G8B8 whatever the surface's format, so columns are 4 bytes apart: dr.left = 8
    // starts 32 bytes into the row. ClipRect has already kept the rectangle inside the surface.
    for (UINT y = 0; y < dh; ++y)
      std::memcpy(whole.bytes.data() + (static_cast<size_t>(dr.top) + y) * whole.pitch + static_cast<size_t>(dr.left) * 4,
                  scaled.bytes.data() + static_cast<size_t>(y) * scaled.pitch, static_cast<size_t>(dw) * 4);
    ImageLevel packed;
    if (!tzp::dx::FromArgb(desc.Format, whole, packed)) return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    hr = dstSurface->LockRect(&locked, nullptr, 0);
    if (FAILED(hr)) {
      // A default-pool target: through a system-memory surface and the device.
      IDirect3DDevice9* device = nullptr;
      if (FAILED(dstSurface->GetDevice(&device)) || !device) return hr;
      IDirect3DSurface9* staging = nullptr;
      hr = device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &staging,
                                               nullptr);
      if (SUCCEEDED(hr)) hr = staging->LockRect(&locked, nullptr, 0);
      if (SUCCEEDED(hr)) {
        hr = FillLocked(locked, packed);
        staging->UnlockRect();
      }
      // UpdateSurface needs a system-memory source and a default-pool target of the same format;
      // null for the rectangle and the point copies the whole surface.
      if (SUCCEEDED(hr)) hr = device->UpdateSurface(staging, nullptr, dstSurface, nullptr);
      // `staging` is still null if its creation failed.
      if (staging) staging->Release();
      device->Release();
      return hr;
    }
    hr = FillLocked(locked, packed);
    dstSurface->UnlockRect();
    return hr;
  } catch (const std::exception& e) {
    Warn("D3DXLoadSurfaceFromSurface", e.what());
    return E_OUTOFMEMORY;
  }
}
