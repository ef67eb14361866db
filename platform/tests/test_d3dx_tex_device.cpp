// The D3DX texture-file calls on a recording device: creation from every file kind with the
// size rules, cube maps, saving and surface copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "d3dx9tex.h"
#include "test_d3d9_fixture.h"
#include "tzp_d3dx_image.h"
#include "tzp_text.h"

using tzp::dx::ImageLevel;

namespace {

// Pixels with an even x + y are half-transparent blue and the odd ones opaque red, so (0,0) is
// blue and (1,0) red. Later tests rely on these positions, and the partial alpha shows whether a
// format keeps it. Rows are packed with no padding.
ImageLevel Checker(UINT w, UINT h) {
  ImageLevel l;
  l.width = w;
  l.height = h;
  l.pitch = w * 4;
  l.bytes.resize(static_cast<size_t>(w) * h * 4);
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      const uint32_t c = ((x + y) & 1) ? 0xFFFF0000u : 0x800000FFu;
      std::memcpy(&l.bytes[(static_cast<size_t>(y) * w + x) * 4], &c, 4);
    }
  return l;
}

// A failed encode is reported with the encoder's message but does not stop the caller, which goes
// on with whatever bytes came back.
std::vector<uint8_t> Encode(D3DXIMAGE_FILEFORMAT f, const ImageLevel& l) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(tzp::dx::EncodeImage(f, l, out, error)) << error;
  return out;
}

// Works for formats of four bytes per pixel only, and the texture must be lockable. Rows are
// stepped by the returned Pitch, which may be larger than the width times four.
uint32_t TexturePixel(IDirect3DTexture9* t, UINT level, UINT x, UINT y) {
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(t->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  uint32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
  t->UnlockRect(level);
  return v;
}

// Widens one char at a time without decoding, so paths must be plain ASCII.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class D3dxTexDevice : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so no test sees another's device. The 64 x 64
  // size matters to the save test, which expects it of the back buffer. A constructor cannot end a
  // test, so each test first asserts ok().
  tzt9::Device device{tzp::D3D9Backend::Record, 64, 64};
};

}  // namespace

TEST_F(D3dxTexDevice, SizesFollowTheD3dxRules) {
  ASSERT_TRUE(device.ok());
  const std::vector<uint8_t> png = Encode(D3DXIFF_PNG, Checker(5, 3));
  // The 5 x 3 file is rounded up to powers of two, 8 x 4, unless the size asks otherwise. 256 |
  // 0xFFFFFFFE is 0xFFFFFFFE, the same value as D3DX_DEFAULT_NONPOW2; an odd request would give
  // 0xFFFFFFFF, which is D3DX_DEFAULT. Full mip chains run down to 1 x 1: 8x4, 4x2, 2x1, 1x1 is 4
  // levels, and 16 x 2 has 5.
  struct Case {
    UINT width, height, mips;
    UINT wantWidth, wantHeight, wantLevels;
  } cases[] = {
      {D3DX_DEFAULT, D3DX_DEFAULT, 1, 8, 4, 1},
      {D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 5, 3, 1},
      {256 | 0xFFFFFFFE, 256 | 0xFFFFFFFE, 1, 5, 3, 1},  // an even request keeps the file's size
      {16, 2, D3DX_DEFAULT, 16, 2, 5},
      {0, 0, 0, 8, 4, 4},
  };
  for (const Case& c : cases) {
    IDirect3DTexture9* tex = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.data(), static_cast<UINT>(png.size()), c.width,
                                                  c.height, c.mips, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                  D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &tex),
              D3D_OK);
    D3DSURFACE_DESC desc{};
    tex->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, c.wantWidth);
    EXPECT_EQ(desc.Height, c.wantHeight);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(tex->GetLevelCount(), c.wantLevels);
    // The info describes the file, so it stays 5 x 3 even where the texture was made 8 x 4.
    EXPECT_EQ(info.Width, 5u);
    EXPECT_EQ(info.Height, 3u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    tex->Release();
  }
}

TEST_F(D3dxTexDevice, PixelsArriveExactlyWithoutScaling) {
  ASSERT_TRUE(device.ok());
  const ImageLevel src = Checker(4, 4);
  for (D3DXIMAGE_FILEFORMAT f : {D3DXIFF_PNG, D3DXIFF_TGA, D3DXIFF_BMP}) {
    const std::vector<uint8_t> file = Encode(f, src);
    const bool bmp = f == D3DXIFF_BMP;
    for (D3DPOOL pool : {D3DPOOL_DEFAULT, D3DPOOL_MANAGED}) {  // default pool: filled through a copy
      IDirect3DTexture9* tex = nullptr;
      D3DXIMAGE_INFO info{};
      ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), file.data(), static_cast<UINT>(file.size()),
                                                    D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, pool,
                                                    D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &tex),
                D3D_OK);
      D3DSURFACE_DESC desc{};
      tex->GetLevelDesc(0, &desc);
      EXPECT_EQ(desc.Pool, pool);
      EXPECT_EQ(desc.Format, bmp ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8);  // 24-bit files become X8R8G8B8
      EXPECT_EQ(info.Format, bmp ? D3DFMT_R8G8B8 : D3DFMT_A8R8G8B8);
      // Only managed textures are read back, because an ordinary default-pool texture cannot be
      // locked.
      if (pool == D3DPOOL_MANAGED) {
        EXPECT_EQ(TexturePixel(tex, 0, 1, 0) & 0xFFFFFF, 0xFF0000u);
        // The 24-bit BMP has no alpha to return, so the half-transparent blue comes back opaque.
        EXPECT_EQ(TexturePixel(tex, 0, 0, 0), bmp ? 0xFF0000FFu : 0x800000FFu);
      }
      tex->Release();
    }
  }
  // A colour key turns its colour transparent.
  const std::vector<uint8_t> png = Encode(D3DXIFF_PNG, src);
  IDirect3DTexture9* keyed = nullptr;
  // The key is compared with its alpha byte included. Opaque red matches and becomes 0, while the
  // blue pixels keep their value and their alpha. The other calls pass 0, which turns keying off.
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.data(), static_cast<UINT>(png.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                D3DX_DEFAULT, 0xFFFF0000u, nullptr, nullptr, &keyed),
            D3D_OK);
  EXPECT_EQ(TexturePixel(keyed, 0, 1, 0), 0u);
  EXPECT_EQ(TexturePixel(keyed, 0, 0, 0), 0x800000FFu);
  keyed->Release();
}

TEST_F(D3dxTexDevice, DdsKeepsBlocksAndMipsAndFillsCubeFaces) {
  ASSERT_TRUE(device.ok());
  // 8x8 DXT1 with 4 levels, each level's blocks a different solid colour.
  std::vector<uint8_t> dds(128, 0);
  // Writes a 32-bit field at a byte offset in the machine's own order, which must be little-endian
  // to match the file format.
  auto put = [&dds](size_t at, uint32_t v) { std::memcpy(&dds[at], &v, 4); };
  std::memcpy(dds.data(), "DDS ", 4);
  put(4, 124);
  put(8, 0x21007);
  put(12, 8);
  put(16, 8);
  put(28, 4);
  put(76, 32);
  put(80, 4);
  put(84, MAKEFOURCC('D', 'X', 'T', '1'));
  // 5-6-5 colours: red, green, blue and white, one per level, so a level taken from the wrong
  // place in the file is recognisable.
  const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  // A block covers 4 x 4 pixels, so the 8 x 8 level needs four, and the 2 x 2 and 1 x 1 levels
  // still take a whole one.
  const UINT blocks[4] = {4, 1, 1, 1};
  for (int level = 0; level < 4; ++level)
    for (UINT b = 0; b < blocks[level]; ++b) {
      // Both end colours are the same and all the pixel indices are 0, so the block decodes to one
      // solid colour. The colours are stored low byte first.
      const uint8_t block[8] = {static_cast<uint8_t>(colours[level]), static_cast<uint8_t>(colours[level] >> 8),
                                static_cast<uint8_t>(colours[level]), static_cast<uint8_t>(colours[level] >> 8),
                                0, 0, 0, 0};
      dds.insert(dds.end(), block, block + 8);
    }
  IDirect3DTexture9* tex = nullptr;
  D3DXIMAGE_INFO info{};
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), dds.data(), static_cast<UINT>(dds.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, D3DX_FROM_FILE, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &tex),
            D3D_OK);
  EXPECT_EQ(info.MipLevels, 4u);
  EXPECT_EQ(tex->GetLevelCount(), 4u);
  D3DSURFACE_DESC desc{};
  tex->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_DXT1);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(tex->LockRect(2, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Level 2 starts after the 128 header bytes and the 4 + 1 blocks of the levels before it. Equal
  // bytes show that the blocks were copied and not compressed again.
  EXPECT_EQ(std::memcmp(locked.pBits, &dds[128 + 8 * 5], 8), 0);
  tex->UnlockRect(2);
  tex->Release();

  // The same file asked for as A8R8G8B8 is decompressed.
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), dds.data(), static_cast<UINT>(dds.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0, nullptr, nullptr, &tex),
            D3D_OK);
  // Pixel (7,7) belongs to the last of the four blocks in level 0, so the decoder has to have gone
  // through them all in the right layout.
  EXPECT_EQ(TexturePixel(tex, 0, 7, 7), 0xFFFF0000u);
  tex->Release();

  // A plain image fills all six faces of a cube texture.
  const std::vector<uint8_t> png = Encode(D3DXIFF_PNG, Checker(4, 4));
  IDirect3DCubeTexture9* cube = nullptr;
  ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemoryEx(device.get(), png.data(), static_cast<UINT>(png.size()),
                                                    D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                    D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &cube),
            D3D_OK);
  // Negative z is the last of the six faces, so a fill that stopped early would be seen here.
  ASSERT_EQ(cube->LockRect(D3DCUBEMAP_FACE_NEGATIVE_Z, 0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  uint32_t v;
  // Four bytes in is pixel (1,0), one of the red ones.
  std::memcpy(&v, static_cast<uint8_t*>(locked.pBits) + 4, 4);
  EXPECT_EQ(v, 0xFFFF0000u);
  cube->UnlockRect(D3DCUBEMAP_FACE_NEGATIVE_Z, 0);
  cube->Release();
}

TEST_F(D3dxTexDevice, SaveAndLoadRoundTrip) {
  ASSERT_TRUE(device.ok());
  tzt::ScratchDir dir;
  const std::vector<uint8_t> png = Encode(D3DXIFF_PNG, Checker(8, 8));
  IDirect3DTexture9* tex = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.data(), static_cast<UINT>(png.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                D3DX_DEFAULT, 0, nullptr, nullptr, &tex),
            D3D_OK);
  // JPEG is lossy, so only its format and width are checked. BMP is compared with the alpha forced
  // to opaque, and PNG and TGA must match in all 32 bits.
  struct Case {
    D3DXIMAGE_FILEFORMAT format;
    const char* name;
    bool exact;
  } cases[] = {{D3DXIFF_PNG, "a.png", true}, {D3DXIFF_TGA, "b.tga", true}, {D3DXIFF_BMP, "c.bmp", false},
               {D3DXIFF_JPG, "d.jpg", false}};
  for (const Case& c : cases) {
    const std::wstring path = Wide(dir / c.name);
    ASSERT_EQ(D3DXSaveTextureToFileW(path.c_str(), c.format, tex, nullptr), D3D_OK) << c.name;
    IDirect3DTexture9* back = nullptr;
    D3DXIMAGE_INFO info{};
    // Asking for A8R8G8B8 gives every file kind the four-byte layout that TexturePixel reads,
    // including the two that store no alpha.
    ASSERT_EQ(D3DXCreateTextureFromFileExW(device.get(), path.c_str(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1,
                                           0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, &info,
                                           nullptr, &back),
              D3D_OK)
        << c.name;
    EXPECT_EQ(info.ImageFileFormat, c.format);
    EXPECT_EQ(info.Width, 8u);
    const uint32_t want = TexturePixel(tex, 0, 3, 2), got = TexturePixel(back, 0, 3, 2);
    if (c.exact) {
      EXPECT_EQ(got, want) << c.name;
    } else if (c.format == D3DXIFF_BMP) {
      EXPECT_EQ(got, want | 0xFF000000u);
    }
    back->Release();
  }
  tex->Release();

  // The back buffer saved as JPEG, a part of it, and a missing folder.
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  const std::wstring shot = Wide(dir / "shot.jpg");
  EXPECT_EQ(D3DXSaveSurfaceToFileW(shot.c_str(), D3DXIFF_JPG, back, nullptr, nullptr), D3D_OK);
  D3DXIMAGE_INFO info{};
  std::vector<uint8_t> bytes;
  {
    // Read back in binary mode, since text mode could alter bytes on Windows. The braces keep the
    // file handle and the buffer out of the rest of the test.
    FILE* f = std::fopen((dir / "shot.jpg").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(bytes.data(), static_cast<UINT>(bytes.size()), &info), D3D_OK);
  EXPECT_EQ(info.Width, 64u);
  // Right and bottom are exclusive, so this is a part of 16 x 8 pixels.
  const RECT part{8, 8, 24, 16};
  EXPECT_EQ(D3DXSaveSurfaceToFileW(Wide(dir / "part.png").c_str(), D3DXIFF_PNG, back, nullptr, &part), D3D_OK);
  // One column past the 64-pixel back buffer: a rectangle that does not fit is refused, not
  // clipped.
  const RECT outside{0, 0, 65, 1};
  EXPECT_EQ(D3DXSaveSurfaceToFileW(Wide(dir / "x.png").c_str(), D3DXIFF_PNG, back, nullptr, &outside),
            D3DERR_INVALIDCALL);
  // Only failure is required here; the exact code for a missing folder is left open.
  EXPECT_NE(D3DXSaveSurfaceToFileW(Wide(dir / "no/such/dir.png").c_str(), D3DXIFF_PNG, back, nullptr, nullptr),
            D3D_OK);
  back->Release();
}

TEST_F(D3dxTexDevice, LoadSurfaceFromSurfaceScalesIntoARectangle) {
  ASSERT_TRUE(device.ok());
  IDirect3DTexture9 *src = nullptr, *dst = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &src, nullptr), D3D_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &dst, nullptr), D3D_OK);
  D3DLOCKED_RECT locked{};
  src->LockRect(0, &locked, nullptr, 0);
  const uint32_t px[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
  // Each step copies one row of two pixels, 8 bytes, and moves on by Pitch because the rows need
  // not be adjacent.
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, px + y * 2, 8);
  src->UnlockRect(0);
  IDirect3DSurface9 *s = nullptr, *d = nullptr;
  src->GetSurfaceLevel(0, &s);
  dst->GetSurfaceLevel(0, &d);
  // The 2 x 2 source fills a 4 x 4 area, so each source pixel covers 2 x 2 destination pixels:
  // (4,4) takes the first and (7,7) the last. Pixel (3,3) is just outside and must stay untouched.
  // The checks mask off the top byte, which has no meaning in X8R8G8B8.
  const RECT into{4, 4, 8, 8};
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(d, nullptr, &into, s, nullptr, nullptr, D3DX_FILTER_POINT, 0), D3D_OK);
  EXPECT_EQ(TexturePixel(dst, 0, 4, 4) & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(TexturePixel(dst, 0, 7, 7) & 0xFFFFFF, 0xA0B0C0u);
  EXPECT_EQ(TexturePixel(dst, 0, 3, 3) & 0xFFFFFF, 0u);
  const RECT bad{4, 4, 9, 8};
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(d, nullptr, &bad, s, nullptr, nullptr, D3DX_FILTER_POINT, 0),
            D3DERR_INVALIDCALL);
  // GetSurfaceLevel adds a reference, so the surfaces are released as well as the textures they
  // belong to.
  s->Release();
  d->Release();
  src->Release();
  dst->Release();
}

TEST_F(D3dxTexDevice, BadInputLeavesNoTexture) {
  ASSERT_TRUE(device.ok());
  const uint8_t junk[32] = {1, 2, 3};
  // A non-null marker that is never dereferenced. It shows that a failed call sets the output to
  // null itself instead of leaving it as it was.
  IDirect3DTexture9* tex = reinterpret_cast<IDirect3DTexture9*>(1);
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), junk, sizeof(junk), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                nullptr, nullptr, &tex),
            D3DXERR_INVALIDDATA);
  EXPECT_EQ(tex, nullptr);
  // A file that cannot be opened gives the same code as bytes that cannot be decoded.
  EXPECT_EQ(D3DXCreateTextureFromFileExW(device.get(), L"no/such/file.png", D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                         D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                         nullptr, &tex),
            D3DXERR_INVALIDDATA);
  // The data is just as bad as in the first call, so the different code shows that the missing
  // device is reported ahead of it.
  EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(nullptr, junk, sizeof(junk), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                                D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                nullptr, nullptr, &tex),
            D3DERR_INVALIDCALL);
}
