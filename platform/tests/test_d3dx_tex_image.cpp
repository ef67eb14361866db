// Image files for the D3DX texture calls: decoding, encoding, DDS, sizes and scaling; headers
// checked against the bytes behind them, and the BMP layouts beyond stb's.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "tzp_d3dx_image.h"

using namespace tzp::dx;

namespace {

// Builds a tightly packed B, G, R, A image whose channels vary differently: blue with x, green
// with y, red against x and alpha with both, so a swapped channel or axis shows up in the
// comparisons. Values are cut to a byte, so x = 5 gives blue 300 - 256 = 44. Without alpha, the
// fourth byte is 0xFF.
ImageLevel Pattern(UINT w, UINT h, bool alpha) {
  ImageLevel l;
  l.width = w;
  l.height = h;
  l.pitch = w * 4;
  l.bytes.resize(static_cast<size_t>(w) * h * 4);
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      uint8_t* p = &l.bytes[(y * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 60);        // B
      p[1] = static_cast<uint8_t>(y * 80);        // G
      p[2] = static_cast<uint8_t>(200 - x * 20);  // R
      p[3] = alpha ? static_cast<uint8_t>(50 + x * 40 + y * 10) : 0xFF;
    }
  return l;
}

// Stores x in little-endian order over bytes that already exist. It doesn't grow the vector, so at
// + 3 must be inside it.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A DDS header; the pixel format is given as flags, four-character code, bit count and masks.
std::vector<uint8_t> DdsHeader(uint32_t w, uint32_t h, uint32_t mips, uint32_t pfFlags, uint32_t fourcc, uint32_t bits,
                               uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t caps2 = 0) {
  // The size is 4 bytes of magic plus the 124-byte header whose length is stored next. Callers
  // append the pixel data straight after it.
  std::vector<uint8_t> v(128, 0);
  std::memcpy(v.data(), "DDS ", 4);
  Put32(v, 4, 124);
  // The extra flag goes in only when a mip count is given, so a count of 0 describes a file that
  // states no chain at all.
  Put32(v, 8, 0x1007 | (mips ? 0x20000 : 0));
  // Height comes before width in this header, the reverse of the parameter order.
  Put32(v, 12, h);
  Put32(v, 16, w);
  Put32(v, 28, mips);
  // The pixel format is a nested structure with its own size field; the flags, code, bit count and
  // masks below fill the rest of its 32 bytes.
  Put32(v, 76, 32);
  Put32(v, 80, pfFlags);
  Put32(v, 84, fourcc);
  Put32(v, 88, bits);
  Put32(v, 92, r);
  Put32(v, 96, g);
  Put32(v, 100, b);
  Put32(v, 104, a);
  Put32(v, 108, 0x1000);
  Put32(v, 112, caps2);
  return v;
}

// Reads one four-byte pixel by way of the pitch, so padded rows work too. On a little-endian
// machine the bytes B, G, R, A come back as 0xAARRGGBB, the form used by the expected values. Only
// 32-bit levels fit; packed or block formats go through ToArgb first.
uint32_t Pixel(const ImageLevel& l, UINT x, UINT y) {
  uint32_t v;
  std::memcpy(&v, &l.bytes[static_cast<size_t>(y) * l.pitch + x * 4], 4);
  return v;
}

// Little-endian like Put32, keeping just the low 16 bits of x.
void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
// PNG stores its lengths and sizes with the high byte first, so Put32 can't be used for them.
void PutBe32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (24 - 8 * i));
}
void Append(std::vector<uint8_t>& v, std::initializer_list<int> bytes) {
  for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
}

// An 18-byte header with no identification field and no colour map, so pixel data or run packets
// appended by the caller start at byte 18. The depth is in bits per pixel.
std::vector<uint8_t> Tga(uint8_t type, uint8_t depth, uint16_t w, uint16_t h) {
  std::vector<uint8_t> f(18, 0);
  f[2] = type;
  Put16(f, 12, w);
  Put16(f, 14, h);
  f[16] = depth;
  return f;
}

// A BMP with a 40-byte header: the three masks follow it with bit-field compression, then
// the palette (BGRx entries), then `data`.
std::vector<uint8_t> Bmp(uint32_t w, int32_t h, uint16_t bits, uint32_t compression,
                         const std::vector<uint32_t>& palette, const std::vector<uint8_t>& data,
                         const std::vector<uint32_t>& masks = {}) {
  // 54 is the 14-byte file header plus the 40-byte info header. With three masks and no palette
  // the pixel data starts at 54 + 12 = 66.
  std::vector<uint8_t> f(54 + 4 * masks.size() + 4 * palette.size(), 0);
  f[0] = 'B';
  f[1] = 'M';
  // Taken before the data is appended, while the size of f still equals the start of the pixels.
  const uint32_t offset = static_cast<uint32_t>(f.size());
  Put32(f, 2, offset + static_cast<uint32_t>(data.size()));
  Put32(f, 10, offset);
  Put32(f, 14, 40);
  Put32(f, 18, w);
  // The cast keeps the two's complement bits, so a negative height reaches the file as it is and
  // marks rows stored top-down.
  Put32(f, 22, static_cast<uint32_t>(h));
  Put16(f, 26, 1);
  Put16(f, 28, bits);
  Put32(f, 30, compression);
  Put32(f, 34, static_cast<uint32_t>(data.size()));
  // The number of palette entries is stored explicitly; with 0 a reader would assume the full
  // palette for the bit depth.
  Put32(f, 46, static_cast<uint32_t>(palette.size()));
  size_t at = 54;
  // The expression moves at forward and yields its old value, so the masks land at 54, 58 and 62
  // and the palette carries on from there.
  for (uint32_t m : masks) Put32(f, (at += 4) - 4, m);
  for (uint32_t c : palette) Put32(f, (at += 4) - 4, c);
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

// A PNG signature and header chunk (CRCs are not checked), an image data chunk of the given
// size when it is not 0, and the end chunk.
std::vector<uint8_t> Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint32_t idatBytes) {
  std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 is the 8-byte signature plus the header chunk: 4 bytes of length, 4 of type, 13 of data and
  // 4 of CRC. The next chunk therefore starts at byte 33.
  f.resize(33, 0);
  PutBe32(f, 8, 13);
  std::memcpy(&f[12], "IHDR", 4);
  PutBe32(f, 16, w);
  PutBe32(f, 20, h);
  f[24] = depth;
  f[25] = colour;
  if (idatBytes) {
    const size_t at = f.size();
    // The 12 extra bytes are the chunk's length, type and CRC. The payload beyond its first two
    // bytes stays zero.
    f.resize(at + 12 + idatBytes, 0);
    PutBe32(f, at, idatBytes);
    std::memcpy(&f[at + 4], "IDAT", 4);
    f[at + 8] = 0x78;  // a zlib header, then a stored block that never ends
    f[at + 9] = 0x01;
  }
  // The end chunk has no payload, so its length field is left at zero and just the type is
  // written.
  const size_t at = f.size();
  f.resize(at + 12, 0);
  std::memcpy(&f[at + 4], "IEND", 4);
  return f;
}

// Start of image and a frame header (baseline 0xC0 or progressive 0xC2) of one component.
std::vector<uint8_t> Jpeg(uint8_t frame, uint16_t w, uint16_t h) {
  // The segment length 11 counts its own two bytes, the sample precision, height, width, component
  // count and three bytes for the one component. Height is stored before width, high byte first.
  // The end marker follows at once, with no scan data, which makes the whole file 17 bytes
  // whatever size it declares.
  return {0xFF, 0xD8, 0xFF, frame, 0, 11, 8, static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h),
          static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w), 1, 1, 0x11, 0, 0xFF, 0xD9};
}

}  // namespace

// Encodes one image to each file type and decodes it again, then checks pixels, reported format
// and size. ReadImageInfo must report the same format as the full decode.
TEST(D3dxImage, EncodeDecodeRoundTripEveryFormat) {
  struct Case {
    D3DXIMAGE_FILEFORMAT file;
    bool alpha;      // the file keeps alpha
    int tolerance;   // lossy formats
    D3DFORMAT info;  // format the header reports
  } cases[] = {
      {D3DXIFF_BMP, false, 0, D3DFMT_R8G8B8},
      {D3DXIFF_TGA, true, 0, D3DFMT_A8R8G8B8},
      {D3DXIFF_PNG, true, 0, D3DFMT_A8R8G8B8},
      {D3DXIFF_JPG, false, 64, D3DFMT_X8R8G8B8},
  };
  // Five pixels make a 24-bit BMP row of 15 bytes, which has to be padded to 16, so a mistake in
  // row padding would shift the later rows.
  const ImageLevel src = Pattern(5, 3, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.file));
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(EncodeImage(c.file, src, file, error)) << error;
    Image image;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, error)) << error;
    EXPECT_EQ(image.info.ImageFileFormat, c.file);
    EXPECT_EQ(image.info.Format, c.info);
    EXPECT_EQ(image.info.Width, 5u);
    EXPECT_EQ(image.info.Height, 3u);
    EXPECT_EQ(image.info.MipLevels, 1u);
    EXPECT_EQ(image.info.ResourceType, D3DRTYPE_TEXTURE);
    ASSERT_EQ(image.levels.size(), 1u);
    const ImageLevel& got = image.levels[0];
    for (size_t i = 0; i < got.bytes.size(); ++i) {
      // Every fourth byte is alpha. For files that drop it the expected value is 255 instead of
      // the source's, since decoded pixels must come back opaque.
      const int want = (i % 4 == 3 && !c.alpha) ? 255 : src.bytes[i];
      ASSERT_LE(std::abs(got.bytes[i] - want), c.tolerance) << "byte " << i;
    }
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(ReadImageInfo(file.data(), file.size(), info, error));
    EXPECT_EQ(info.Format, c.info);
  }
}

TEST(D3dxImage, ThirtyTwoBitBmpReportsX8R8G8B8AndIsOpaque) {
  // 2x1, 32 bits, uncompressed; the fourth byte of each pixel is not alpha.
  std::vector<uint8_t> f(54 + 8, 0);
  f[0] = 'B';
  f[1] = 'M';
  // 62 is the whole file: 54 bytes of headers and two pixels of 4 bytes.
  Put32(f, 2, 62);
  Put32(f, 10, 54);
  Put32(f, 14, 40);
  Put32(f, 18, 2);
  Put32(f, 22, 1);
  f[26] = 1;
  f[28] = 32;
  // The top byte is zero in the file, yet the expected pixels have 0xFF there; reading it as alpha
  // would make both pixels fully transparent.
  Put32(f, 54, 0x00112233);
  Put32(f, 58, 0x00445566);
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(f.data(), f.size(), image, error)) << error;
  EXPECT_EQ(image.info.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Pixel(image.levels[0], 0, 0), 0xFF112233u);
  EXPECT_EQ(Pixel(image.levels[0], 1, 0), 0xFF445566u);
}

TEST(D3dxImage, DdsDxtBlocksDecode) {
  // DXT1, four-colour mode: c0 = pure red, c1 = pure blue; indices 0,1,2,3 on the first row.
  std::vector<uint8_t> dxt1 = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0);
  // The endpoints are little-endian 5:6:5 values, 0xF800 and 0x001F. The index byte 0xE4 is 11 10
  // 01 00 in binary and is read from the low bits, which gives 0, 1, 2, 3 from left to right.
  // Index 2 is two thirds red and one third blue, so 255 * 2 / 3 = 0xAA and 255 / 3 = 0x55.
  const uint8_t block1[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
  dxt1.insert(dxt1.end(), block1, block1 + 8);
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(dxt1.data(), dxt1.size(), image, error)) << error;
  EXPECT_EQ(image.info.Format, D3DFMT_DXT1);
  EXPECT_EQ(image.info.ImageFileFormat, D3DXIFF_DDS);
  ImageLevel argb;
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(argb, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(argb, 2, 0), 0xFFAA0055u);
  EXPECT_EQ(Pixel(argb, 3, 0), 0xFF5500AAu);
  // The other index bytes are zero, so the second row takes the first endpoint throughout.
  EXPECT_EQ(Pixel(argb, 0, 1), 0xFFFF0000u);

  // DXT1, three-colour mode (c0 <= c1): index 3 is transparent black.
  std::vector<uint8_t> transparent = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0);
  // The same two endpoints in swapped order, 0x001F before 0xF800, select the other mode. All
  // index bits are set, so every texel has index 3.
  const uint8_t block2[8] = {0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF};
  transparent.insert(transparent.end(), block2, block2 + 8);
  ASSERT_TRUE(DecodeImage(transparent.data(), transparent.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 2, 2), 0u);

  // DXT3: explicit 4-bit alpha; DXT5: interpolated alpha (a0 = 255, a1 = 0, index 1 = 0).
  std::vector<uint8_t> dxt3 = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '3'), 0, 0, 0, 0, 0);
  // Alpha nibbles are read low first: 0xF0 gives the first texel 0 and the second 15, which widens
  // to 255. Both colour endpoints are 0x07E0, pure green, so the colour stays the same while alpha
  // changes.
  uint8_t block3[16] = {0xF0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
  dxt3.insert(dxt3.end(), block3, block3 + 16);
  ASSERT_TRUE(DecodeImage(dxt3.data(), dxt3.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 0, 0), 0x0000FF00u);
  EXPECT_EQ(Pixel(argb, 1, 0), 0xFF00FF00u);

  std::vector<uint8_t> dxt5 = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0);
  // The first two bytes are the alpha endpoints and the 3-bit indices follow. 0x08 holds index 0
  // for the first texel and index 1 for the second, which selects 255 and then 0. The colour is
  // white for both.
  uint8_t block5[16] = {255, 0, 0x08, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), block5, block5 + 16);
  ASSERT_TRUE(DecodeImage(dxt5.data(), dxt5.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(argb, 1, 0), 0x00FFFFFFu);
}

TEST(D3dxImage, DdsMipChainAndCubeMap) {
  // The format is given by bit count and masks, without a four-character code, and must be
  // recognised as A8R8G8B8.
  std::vector<uint8_t> f = DdsHeader(4, 2, 3, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  // The chain is 4x2, 2x1 and 1x1, so 8 + 2 + 1 = 11 pixels. The first byte of each is its running
  // number, so the last level must start with 10; any other value means a wrong level offset.
  for (uint32_t px = 0; px < 8 + 2 + 1; ++px)
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(px + i * 16));
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(f.data(), f.size(), image, error)) << error;
  EXPECT_EQ(image.info.MipLevels, 3u);
  EXPECT_EQ(image.format, D3DFMT_A8R8G8B8);
  ASSERT_EQ(image.levels.size(), 3u);
  // Level takes the face first and the mip level second. A plain texture has just face 0.
  EXPECT_EQ(image.Level(0, 1).width, 2u);
  EXPECT_EQ(image.Level(0, 1).height, 1u);
  EXPECT_EQ(image.Level(0, 2).bytes[0], 10u);

  // All six faces are flagged, each 2x2 at 16 bits. The low byte of every pixel is the face
  // number, which lands in the blue field and identifies the face after decoding.
  std::vector<uint8_t> cube = DdsHeader(2, 2, 0, 0x40, 0, 16, 0xF800, 0x7E0, 0x1F, 0, 0xFE00);
  for (int face = 0; face < 6; ++face)
    for (int px = 0; px < 4; ++px) {
      cube.push_back(static_cast<uint8_t>(face));
      cube.push_back(0);
    }
  ASSERT_TRUE(DecodeImage(cube.data(), cube.size(), image, error)) << error;
  EXPECT_EQ(image.info.ResourceType, D3DRTYPE_CUBETEXTURE);
  EXPECT_EQ(image.faces, 6u);
  EXPECT_EQ(image.info.Format, D3DFMT_R5G6B5);
  ImageLevel argb;
  ASSERT_TRUE(ToArgb(image.format, image.Level(5, 0), argb));
  // Blue 5 of 31 widens to 5 * 255 / 31, about 41 or 0x29.
  EXPECT_EQ(Pixel(argb, 1, 1), 0xFF000029u);  // blue 5 of 31
}

TEST(D3dxImage, BadFilesAreRefusedWithAReason) {
  // An 8x8 DXT5 image with two levels: four blocks of 16 bytes, then one block for the 4x4 level.
  // The data has exactly the needed length, so dropping a single byte is enough to truncate it.
  const std::vector<uint8_t> good = [] {
    std::vector<uint8_t> f = DdsHeader(8, 8, 2, 0x4, MAKEFOURCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0);
    f.resize(f.size() + 4 * 16 + 16, 0);
    return f;
  }();
  Image image;
  std::string error;
  // The base file has to decode first; otherwise the altered copies below could be refused for a
  // reason unrelated to their change.
  ASSERT_TRUE(DecodeImage(good.data(), good.size(), image, error)) << error;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated data", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  cases.push_back({"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
  auto mips = good;
  Put32(mips, 28, 5);  // an 8x8 image has 4 levels
  cases.push_back({"too many mips", mips});
  auto zero = good;
  Put32(zero, 16, 0);
  cases.push_back({"zero width", zero});
  auto huge = good;
  Put32(huge, 12, 0x40000000);
  cases.push_back({"huge height", huge});
  auto fourcc = good;
  Put32(fourcc, 84, MAKEFOURCC('A', 'T', 'I', '2'));
  cases.push_back({"unknown code", fourcc});
  auto farCode = good;
  Put32(farCode, 84, 0xCAAAAAAAu);  // beyond every format value
  cases.push_back({"code beyond the format values", farCode});
  auto cube = good;
  Put32(cube, 112, 0x600);  // cube map with only +X
  cases.push_back({"partial cube", cube});
  cases.push_back({"garbage", std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}});
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodeImage(D3DXIFF_PNG, Pattern(4, 4, false), png, error));
  // The cut keeps the start of the file, so it is still recognised as a PNG and has to fail
  // further on.
  png.resize(png.size() / 2);
  cases.push_back({"truncated png", png});
  for (const Case& c : cases) {
    // Cleared for each case, so a message left by the previous one can't satisfy the check for a
    // reason.
    error.clear();
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(D3dxImage, SizeRounding) {
  // The default request and 0 round the file's size up to a power of two, while 64 is taken as
  // given. In the last two rows the OR absorbs the small number: 256 gives 0xFFFFFFFE, the
  // non-power-of-two default, and 257 gives 0xFFFFFFFF, the plain default.
  struct Case {
    UINT requested, file, expected;
  } cases[] = {
      {D3DX_DEFAULT, 100, 128}, {D3DX_DEFAULT, 128, 128}, {D3DX_DEFAULT, 1, 1},
      {D3DX_DEFAULT, 129, 256}, {0, 300, 512},           {D3DX_DEFAULT_NONPOW2, 100, 100},
      {D3DX_FROM_FILE, 77, 77}, {64, 100, 64},           {256 | 0xFFFFFFFE, 100, 100},
      {257 | 0xFFFFFFFE, 100, 128},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveSize(c.requested, c.file), c.expected) << c.requested << " " << c.file;
  // The larger side sets the chain length: 256 halves down to 1 in 9 levels.
  EXPECT_EQ(ResolveMipLevels(D3DX_DEFAULT, 256, 64, 1), 9u);
  EXPECT_EQ(ResolveMipLevels(0, 1, 1, 1), 1u);
  EXPECT_EQ(ResolveMipLevels(D3DX_FROM_FILE, 16, 16, 3), 3u);
  // A request beyond the full chain is cut to it: 16, 8, 4, 2, 1 is 5 levels. The file's own count
  // of 3 doesn't matter here.
  EXPECT_EQ(ResolveMipLevels(20, 16, 16, 3), 5u);
}

TEST(D3dxImage, ScaleFilters) {
  ImageLevel src = Pattern(2, 2, true);
  const RECT all{0, 0, 2, 2};
  ImageLevel dst;
  Scale(src, all, 1, 1, D3DX_FILTER_BOX, dst);
  for (int c = 0; c < 4; ++c) {
    // The mean of the four source pixels per channel, rounded by the added 2. Blue is 0, 60, 0,
    // 60, so 122 / 4 = 30.
    const int avg = (src.bytes[c] + src.bytes[4 + c] + src.bytes[8 + c] + src.bytes[12 + c] + 2) / 4;
    EXPECT_NEAR(dst.bytes[c], avg, 1) << c;
  }
  Scale(src, all, 4, 4, D3DX_FILTER_POINT, dst);
  // Doubling with the point filter repeats each source pixel in a 2x2 block, so (1, 1) comes from
  // (0, 0) and (3, 2) from (1, 1).
  EXPECT_EQ(Pixel(dst, 1, 1), Pixel(src, 0, 0));
  EXPECT_EQ(Pixel(dst, 3, 2), Pixel(src, 1, 1));
  // With no filter the pixels are copied without scaling, and destination pixels outside the
  // source are zero, as the third column shows.
  Scale(src, all, 3, 1, D3DX_FILTER_NONE, dst);
  EXPECT_EQ(Pixel(dst, 1, 0), Pixel(src, 1, 0));
  EXPECT_EQ(Pixel(dst, 2, 0), 0u);
  // The right edge is exclusive, so this is the 1x2 right-hand column. Source and destination
  // sizes match, so the linear filter must not blend in the left column.
  const RECT right{1, 0, 2, 2};
  Scale(src, right, 1, 2, D3DX_FILTER_LINEAR, dst);
  EXPECT_EQ(Pixel(dst, 0, 1), Pixel(src, 1, 1));
  ImageLevel half;
  // An odd width rounds down, 5 to 2, and a side of 1 stays at 1 instead of becoming 0.
  HalfSize(Pattern(5, 1, false), half);
  EXPECT_EQ(half.width, 2u);
  EXPECT_EQ(half.height, 1u);
}

// A halving (a mip level from the one above) gives each texel the mean of its two or four
// source texels rounded half up, for every filter but point, inside a source rectangle too.
TEST(D3dxImage, ScaleHalvesToRoundedMeans) {
  struct Case {
    UINT w, h;
    RECT rect;
    UINT dw, dh;
    DWORD filter;
  };
  const Case cases[] = {
      {8, 6, {0, 0, 8, 6}, 4, 3, D3DX_FILTER_BOX},      {8, 6, {0, 0, 8, 6}, 4, 3, D3DX_DEFAULT},
      {8, 1, {0, 0, 8, 1}, 4, 1, D3DX_FILTER_BOX},      {1, 8, {0, 0, 1, 8}, 1, 4, D3DX_FILTER_TRIANGLE},
      {6, 4, {0, 0, 6, 4}, 6, 2, D3DX_FILTER_LINEAR},   {7, 7, {1, 2, 5, 6}, 2, 2, D3DX_FILTER_BOX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " -> " << c.dw << "x" << c.dh);
    ImageLevel src = Pattern(c.w, c.h, true);
    for (size_t i = 0; i < src.bytes.size(); ++i) src.bytes[i] ^= static_cast<uint8_t>((i * 7) & 3);  // odd sums too
    ImageLevel dst;
    Scale(src, c.rect, c.dw, c.dh, c.filter, dst);
    ASSERT_EQ(dst.bytes.size(), size_t{c.dw} * c.dh * 4);
    // The number of source texels per output texel on each axis. 6x4 to 6x2 gives 1 and 2, so it
    // averages pairs in one column; the 4x4 rectangle to 2x2 gives 2 and 2.
    const UINT kx = (c.rect.right - c.rect.left) / c.dw, ky = (c.rect.bottom - c.rect.top) / c.dh;
    for (UINT y = 0; y < c.dh; ++y) {
      for (UINT x = 0; x < c.dw; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
          int sum = 0;
          for (UINT j = 0; j < ky; ++j)
            for (UINT i = 0; i < kx; ++i)
              sum += src.bytes[(c.rect.top + y * ky + j) * src.pitch + (c.rect.left + x * kx + i) * 4 + ch];
          const int n = static_cast<int>(kx * ky);
          // Adding n / 2 before dividing rounds halves up. In the 7x7 case the first output's blue
          // sum is 60 + 120 + 60 + 120 = 360, and (360 + 2) / 4 = 90. The comparison is exact, so
          // even a difference of one in rounding fails.
          ASSERT_EQ(dst.bytes[(y * c.dw + x) * 4 + ch], (sum + n / 2) / n) << x << " " << y << " " << ch;
        }
      }
    }
  }
}

TEST(D3dxImage, PackAndBlockCompressRoundTrip) {
  // Neither side is a multiple of four, so the block formats need partly filled blocks at the
  // right and bottom edges, and the unpacked size must still be 6x5.
  const ImageLevel src = Pattern(6, 5, true);
  for (D3DFORMAT f : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_A8B8G8R8, D3DFMT_A4R4G4B4,
                      D3DFMT_R5G6B5, D3DFMT_A8L8, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(static_cast<int>(f));
    ImageLevel packed, back;
    ASSERT_TRUE(FromArgb(f, src, packed));
    ASSERT_TRUE(ToArgb(f, packed, back));
    ASSERT_EQ(back.width, 6u);
    ASSERT_EQ(back.height, 5u);
    // Bytes are compared only where the format can hold them; the lossy formats in the list are
    // checked for success and size.
    if (f == D3DFMT_A8R8G8B8) {
      EXPECT_EQ(packed.bytes, src.bytes);
      EXPECT_EQ(back.bytes, src.bytes);
    }
    if (f == D3DFMT_X8R8G8B8) {
      // The same bytes, the unused one written as ones.
      std::vector<uint8_t> opaque = src.bytes;
      for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 0xFF;
      EXPECT_EQ(packed.bytes, opaque);
    }
  }
  // A solid colour survives block compression exactly where 5:6:5 holds it.
  ImageLevel solid = Pattern(4, 4, false);
  // The bytes are blue 0, green 255, red 255 and alpha 255. Each colour channel is at an end of
  // its range, which 5:6:5 represents exactly. The length is given explicitly because the literal
  // starts with a zero byte.
  for (size_t i = 0; i < solid.bytes.size(); i += 4) std::memcpy(&solid.bytes[i], "\x00\xFF\xFF\xFF", 4);
  ImageLevel packed, back;
  ASSERT_TRUE(FromArgb(D3DFMT_DXT5, solid, packed));
  ASSERT_TRUE(ToArgb(D3DFMT_DXT5, packed, back));
  EXPECT_EQ(back.bytes, solid.bytes);
}

// Tiny files whose headers declare huge images are refused by the header check, before any
// pixel memory exists (the reason names the check, not a failed decode), both by the decoder
// and by the header reader.
TEST(D3dxImageBounds, TinyHeadersDeclaringHugeImagesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the error
  };
  std::vector<Case> cases;
  {
    // 8192 * 8191 is 67,100,672 pixels, just under 2^26. The expected reasons show that this size
    // gets past the limits on side and pixel count, so the refusal has to come from comparing the
    // declared size with the bytes present.
    auto f = Tga(2, 32, 8192, 8191);
    f.resize(f.size() + 1000, 0);
    cases.push_back({"TGA uncompressed", f, "TGA pixel data truncated"});
  }
  {
    auto f = Tga(10, 24, 8192, 8191);
    Append(f, {0xFF, 0x40, 0x40, 0x40});  // one run packet of 128 pixels
    cases.push_back({"TGA run-length", f, "cannot hold"});
  }
  // The sides are acceptable here but their product isn't, and this is reported ahead of the lack
  // of run packets.
  cases.push_back({"TGA run-length beyond the pixel bound", Tga(10, 8, 8192, 16383), "exceeds"});
  cases.push_back({"TGA beyond the size cap", Tga(2, 8, 16385, 1), "out of range"});
  cases.push_back({"BMP 24-bit", Bmp(8192, 8191, 24, 0, {}, std::vector<uint8_t>(64, 0)), "BMP pixel data truncated"});
  cases.push_back({"BMP top-down 32-bit", Bmp(8192, -8191, 32, 0, {}, {}), "BMP pixel data truncated"});
  cases.push_back({"BMP RLE8", Bmp(8192, 8191, 8, 1, {0, 0xFFFFFF}, {0xFF, 1, 0, 1}), "cannot hold"});
  cases.push_back({"BMP RLE4", Bmp(8192, 8191, 4, 2, {0, 0xFFFFFF}, {0xFF, 0x11, 0, 1}), "cannot hold"});
  cases.push_back({"PNG without image data", Png(8192, 8191, 8, 6, 0), "cannot hold"});
  // One bit per pixel is the smallest PNG layout, yet it still needs more than 8 million bytes
  // after inflating. Deflate expands by roughly 1032 to 1 at most, so 64 bytes can yield only
  // about 66 thousand.
  cases.push_back({"PNG with a little image data", Png(8192, 8191, 1, 0, 64), "cannot hold"});
  cases.push_back({"PNG beyond the size cap", Png(0x7FFFFFFF, 0x7FFFFFFF, 8, 2, 64), "out of range"});
  {
    // A small image whose data chunk claims far more bytes than the file holds.
    auto f = Png(7, 5, 8, 6, 64);
    // Byte 33 is the length field of the image data chunk, directly after the signature and header
    // chunk.
    PutBe32(f, 33, 0x63000000);
    cases.push_back({"PNG chunk longer than the file", f, "truncated"});
  }
  cases.push_back({"JPEG baseline", Jpeg(0xC0, 8192, 8191), "cannot hold"});
  cases.push_back({"JPEG progressive", Jpeg(0xC2, 8192, 8191), "cannot hold"});
  cases.push_back({"DDS DXT1", DdsHeader(8192, 8191, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0),
                   "DDS data truncated"});
  cases.push_back({"DDS beyond the size cap", DdsHeader(16385, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0),
                   "out of range"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps the cases tiny as the table grows; the largest now is the uncompressed TGA with 1018
    // bytes.
    ASSERT_LT(c.bytes.size(), 2000u);
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused file must not leave its declared size or any level behind in the result.
    EXPECT_TRUE(image.levels.empty());
    EXPECT_EQ(image.info.Width, 0u);
    D3DXIMAGE_INFO info;
    error.clear();
    EXPECT_FALSE(ReadImageInfo(c.bytes.data(), c.bytes.size(), info, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(info.Width, 0u);
  }
}

// The same layouts decode where the bytes do hold the image.
TEST(D3dxImageBounds, HeadersThatTheirBytesHoldStillDecode) {
  // Two pixels of three bytes: exactly the data the header asks for.
  auto tga = Tga(2, 24, 2, 1);
  Append(tga, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
  auto rle = Tga(10, 24, 200, 1);
  // The top bit of a packet's first byte marks a run and the other seven hold the length minus
  // one: 0xFF is 128 pixels and 0xC7 is 71 + 1 = 72, together the full width of 200.
  Append(rle, {0xFF, 1, 2, 3, 0xC7, 4, 5, 6});  // 128 + 72 pixels from two packets
  // A row of three 24-bit pixels is 9 bytes, padded to 12.
  auto bmp = Bmp(3, 2, 24, 0, {}, std::vector<uint8_t>(2 * 12, 0x7F));
  for (const auto* f : {&tga, &rle, &bmp}) {
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(f->data(), f->size(), image, error)) << error;
    ASSERT_EQ(image.levels.size(), 1u);
  }
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(rle.data(), rle.size(), image, error));
  // Pixel 127 is the last of the first run and 199 the last of the second. The bytes 1, 2, 3 are
  // blue, green, red, so they read back as 0x030201 under an opaque alpha.
  EXPECT_EQ(Pixel(image.levels[0], 127, 0), 0xFF030201u);
  EXPECT_EQ(Pixel(image.levels[0], 199, 0), 0xFF060504u);
  // One byte short of the second packet's pixel: 128 pixels are all the bytes can hold.
  rle.pop_back();
  EXPECT_FALSE(DecodeImage(rle.data(), rle.size(), image, error));
  EXPECT_NE(error.find("cannot hold"), std::string::npos) << error;
}

TEST(D3dxImageBounds, SixteenBitBmpFollowsItsMasks) {
  // The row with green's low bit tells the layouts apart: 0x0020 is green 1 of 63, about 4, under
  // 5-6-5, but would be 1 of 31, about 8, under 5-5-5.
  struct Case {
    const char* name;
    std::vector<uint32_t> masks;
    std::vector<uint8_t> pixels;  // two pixels: one whole row
    D3DFORMAT format;
    uint32_t first, second;
  } const cases[] = {
      {"5-6-5", {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07}, D3DFMT_R5G6B5, 0xFFFF0000u, 0xFF00FF00u},
      {"5-6-5 green's low bit", {0xF800, 0x07E0, 0x001F}, {0x20, 0x00, 0x1F, 0x00}, D3DFMT_R5G6B5, 0xFF000400u,
       0xFF0000FFu},
      {"5-5-5 by masks", {0x7C00, 0x03E0, 0x001F}, {0x00, 0x7C, 0xE0, 0x03}, D3DFMT_X1R5G5B5, 0xFFFF0000u, 0xFF00FF00u},
      {"5-5-5 without masks", {}, {0x00, 0x7C, 0xE0, 0x03}, D3DFMT_X1R5G5B5, 0xFFFF0000u, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compression 3 says that masks follow the header. Without masks it is 0, and 16 bits then
    // mean 5-5-5.
    const auto f = Bmp(2, 1, 16, c.masks.empty() ? 0 : 3, {}, c.pixels, c.masks);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(f.data(), f.size(), image, error)) << error;
    EXPECT_EQ(image.info.Format, c.format);
    EXPECT_EQ(Pixel(image.levels[0], 0, 0), c.first);
    EXPECT_EQ(Pixel(image.levels[0], 1, 0), c.second);
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(ReadImageInfo(f.data(), f.size(), info, error)) << error;
    EXPECT_EQ(info.Format, c.format);
  }
}

TEST(D3dxImageBounds, RunLengthBmpDecodes) {
  const std::vector<uint32_t> palette = {0x000000, 0x0000FF, 0x00FF00};  // black, blue, green
  // T marks pixels that the stream never writes, which must stay fully transparent, while K is
  // palette entry 0 actually drawn, opaque black. Keeping them apart shows whether skipped pixels
  // are filled by mistake.
  const uint32_t T = 0, K = 0xFF000000u, B = 0xFF0000FFu, G = 0xFF00FF00u;
  struct Case {
    const char* name;
    uint32_t w;
    int32_t h;
    uint16_t bits;
    uint32_t compression;
    // Rows run from the bottom up, so the first codes here describe the last row of topDown. In
    // the first case the run of 6 is cut to the width of 4, and the next row starts only after the
    // end-of-line code.
    std::vector<uint8_t> stream;
    std::vector<uint32_t> topDown;  // expected pixels, top row first
  } const cases[] = {
      {"RLE8",
       4,
       3,
       8,
       1,
       {
           0x06, 0x01, 0x00, 0x00,                    // bottom row: a run cut at the edge, end of line
           0x00, 0x03, 2, 1, 2, 0, 0x01, 0x02, 0, 0,  // absolute three (padded), a run of one, end of line
           0x00, 0x02, 2, 0, 0x01, 0x01, 0x00, 0x01,  // delta two right, one pixel, end of bitmap
       },
       {T, T, B, T, G, B, G, G, B, B, B, B}},
      {"RLE8 delta up and an early end", 2, 3, 8, 1, {0x00, 0x02, 1, 2, 0x01, 0x02, 0x00, 0x01}, {T, G, T, T, T, T}},
      {"RLE4",
       5,
       1,
       4,
       2,
       {0x03, 0x12, 0x00, 0x03, 0x21, 0x00, 0x00, 0x01},  // run 1,2,1; absolute 2,1 (the third cut)
       {B, G, B, G, B}},
      {"RLE4 absolute with padding",
       5,
       2,
       4,
       2,
       {
           0x00, 0x05, 0x01, 0x20, 0x10, 0x00,  // absolute 0,1,2,0,1 and a pad byte
           0x00, 0x00, 0x02, 0x22, 0x00, 0x01,  // end of line, a run 2,2, end of bitmap
       },
       {G, G, T, T, T, K, B, G, K, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = Bmp(c.w, c.h, c.bits, c.compression, palette, c.stream);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(f.data(), f.size(), image, error)) << error;
    EXPECT_EQ(image.info.ImageFileFormat, D3DXIFF_BMP);
    // The header's palette format is reported for both RLE8 and RLE4, although the decoded level
    // holds 32-bit colours that Pixel can read.
    EXPECT_EQ(image.info.Format, D3DFMT_P8);
    EXPECT_EQ(image.info.Width, c.w);
    EXPECT_EQ(image.info.Height, static_cast<UINT>(c.h));
    ASSERT_EQ(image.levels.size(), 1u);
    std::vector<uint32_t> got;
    for (UINT y = 0; y < image.levels[0].height; ++y)
      for (UINT x = 0; x < image.levels[0].width; ++x) got.push_back(Pixel(image.levels[0], x, y));
    EXPECT_EQ(got, c.topDown);
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(ReadImageInfo(f.data(), f.size(), info, error)) << error;
    EXPECT_EQ(info.Width, c.w);
  }

  // Layouts that the format does not define are refused with a reason.
  const std::vector<uint8_t> stream = {0x01, 0x01, 0x00, 0x01};
  auto shortPalette = Bmp(2, 2, 8, 1, palette, stream);
  // Moves the data offset to 58, which leaves room for one palette entry while the header still
  // declares three.
  Put32(shortPalette, 10, 54 + 4);
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  } const bad[] = {
      {"stored top-down", Bmp(2, -2, 8, 1, palette, stream)},
      {"RLE8 at four bits", Bmp(2, 2, 4, 1, palette, stream)},
      {"RLE4 at eight bits", Bmp(2, 2, 8, 2, palette, stream)},
      {"palette past the data offset", shortPalette},
  };
  for (const Bad& b : bad) {
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImage(b.bytes.data(), b.bytes.size(), image, error)) << b.name;
    EXPECT_FALSE(error.empty()) << b.name;
  }
}
