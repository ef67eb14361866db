// Image files for the D3DX texture calls: decoding, encoding, DDS, sizes and scaling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tzp_d3dx_image.h"

using namespace tzp::dx;

namespace {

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

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A DDS header; the pixel format is given as flags, four-character code, bit count and masks.
std::vector<uint8_t> DdsHeader(uint32_t w, uint32_t h, uint32_t mips, uint32_t pfFlags, uint32_t fourcc, uint32_t bits,
                               uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t caps2 = 0) {
  std::vector<uint8_t> v(128, 0);
  std::memcpy(v.data(), "DDS ", 4);
  Put32(v, 4, 124);
  Put32(v, 8, 0x1007 | (mips ? 0x20000 : 0));
  Put32(v, 12, h);
  Put32(v, 16, w);
  Put32(v, 28, mips);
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

uint32_t Pixel(const ImageLevel& l, UINT x, UINT y) {
  uint32_t v;
  std::memcpy(&v, &l.bytes[static_cast<size_t>(y) * l.pitch + x * 4], 4);
  return v;
}

}  // namespace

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
  Put32(f, 2, 62);
  Put32(f, 10, 54);
  Put32(f, 14, 40);
  Put32(f, 18, 2);
  Put32(f, 22, 1);
  f[26] = 1;
  f[28] = 32;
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
  EXPECT_EQ(Pixel(argb, 0, 1), 0xFFFF0000u);

  // DXT1, three-colour mode (c0 <= c1): index 3 is transparent black.
  std::vector<uint8_t> transparent = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0);
  const uint8_t block2[8] = {0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF};
  transparent.insert(transparent.end(), block2, block2 + 8);
  ASSERT_TRUE(DecodeImage(transparent.data(), transparent.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 2, 2), 0u);

  // DXT3: explicit 4-bit alpha; DXT5: interpolated alpha (a0 = 255, a1 = 0, index 1 = 0).
  std::vector<uint8_t> dxt3 = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '3'), 0, 0, 0, 0, 0);
  uint8_t block3[16] = {0xF0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};
  dxt3.insert(dxt3.end(), block3, block3 + 16);
  ASSERT_TRUE(DecodeImage(dxt3.data(), dxt3.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 0, 0), 0x0000FF00u);
  EXPECT_EQ(Pixel(argb, 1, 0), 0xFF00FF00u);

  std::vector<uint8_t> dxt5 = DdsHeader(4, 4, 0, 0x4, MAKEFOURCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0);
  uint8_t block5[16] = {255, 0, 0x08, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), block5, block5 + 16);
  ASSERT_TRUE(DecodeImage(dxt5.data(), dxt5.size(), image, error));
  ASSERT_TRUE(ToArgb(image.format, image.levels[0], argb));
  EXPECT_EQ(Pixel(argb, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(argb, 1, 0), 0x00FFFFFFu);
}

TEST(D3dxImage, DdsMipChainAndCubeMap) {
  std::vector<uint8_t> f = DdsHeader(4, 2, 3, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  for (uint32_t px = 0; px < 8 + 2 + 1; ++px)
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(px + i * 16));
  Image image;
  std::string error;
  ASSERT_TRUE(DecodeImage(f.data(), f.size(), image, error)) << error;
  EXPECT_EQ(image.info.MipLevels, 3u);
  EXPECT_EQ(image.format, D3DFMT_A8R8G8B8);
  ASSERT_EQ(image.levels.size(), 3u);
  EXPECT_EQ(image.Level(0, 1).width, 2u);
  EXPECT_EQ(image.Level(0, 1).height, 1u);
  EXPECT_EQ(image.Level(0, 2).bytes[0], 10u);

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
  EXPECT_EQ(Pixel(argb, 1, 1), 0xFF000029u);  // blue 5 of 31
}

TEST(D3dxImage, BadFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = [] {
    std::vector<uint8_t> f = DdsHeader(8, 8, 2, 0x4, MAKEFOURCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0);
    f.resize(f.size() + 4 * 16 + 16, 0);
    return f;
  }();
  Image image;
  std::string error;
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
  auto cube = good;
  Put32(cube, 112, 0x600);  // cube map with only +X
  cases.push_back({"partial cube", cube});
  cases.push_back({"garbage", std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}});
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodeImage(D3DXIFF_PNG, Pattern(4, 4, false), png, error));
  png.resize(png.size() / 2);
  cases.push_back({"truncated png", png});
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(D3dxImage, SizeRounding) {
  struct Case {
    UINT requested, file, expected;
  } cases[] = {
      {D3DX_DEFAULT, 100, 128}, {D3DX_DEFAULT, 128, 128}, {D3DX_DEFAULT, 1, 1},
      {D3DX_DEFAULT, 129, 256}, {0, 300, 512},           {D3DX_DEFAULT_NONPOW2, 100, 100},
      {D3DX_FROM_FILE, 77, 77}, {64, 100, 64},           {256 | 0xFFFFFFFE, 100, 100},
      {257 | 0xFFFFFFFE, 100, 128},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveSize(c.requested, c.file), c.expected) << c.requested << " " << c.file;
  EXPECT_EQ(ResolveMipLevels(D3DX_DEFAULT, 256, 64, 1), 9u);
  EXPECT_EQ(ResolveMipLevels(0, 1, 1, 1), 1u);
  EXPECT_EQ(ResolveMipLevels(D3DX_FROM_FILE, 16, 16, 3), 3u);
  EXPECT_EQ(ResolveMipLevels(20, 16, 16, 3), 5u);
}

TEST(D3dxImage, ScaleFilters) {
  ImageLevel src = Pattern(2, 2, true);
  const RECT all{0, 0, 2, 2};
  ImageLevel dst;
  Scale(src, all, 1, 1, D3DX_FILTER_BOX, dst);
  for (int c = 0; c < 4; ++c) {
    const int avg = (src.bytes[c] + src.bytes[4 + c] + src.bytes[8 + c] + src.bytes[12 + c] + 2) / 4;
    EXPECT_NEAR(dst.bytes[c], avg, 1) << c;
  }
  Scale(src, all, 4, 4, D3DX_FILTER_POINT, dst);
  EXPECT_EQ(Pixel(dst, 1, 1), Pixel(src, 0, 0));
  EXPECT_EQ(Pixel(dst, 3, 2), Pixel(src, 1, 1));
  Scale(src, all, 3, 1, D3DX_FILTER_NONE, dst);
  EXPECT_EQ(Pixel(dst, 1, 0), Pixel(src, 1, 0));
  EXPECT_EQ(Pixel(dst, 2, 0), 0u);
  const RECT right{1, 0, 2, 2};
  Scale(src, right, 1, 2, D3DX_FILTER_LINEAR, dst);
  EXPECT_EQ(Pixel(dst, 0, 1), Pixel(src, 1, 1));
  ImageLevel half;
  HalfSize(Pattern(5, 1, false), half);
  EXPECT_EQ(half.width, 2u);
  EXPECT_EQ(half.height, 1u);
}

TEST(D3dxImage, PackAndBlockCompressRoundTrip) {
  const ImageLevel src = Pattern(6, 5, true);
  for (D3DFORMAT f : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_A8B8G8R8, D3DFMT_A4R4G4B4,
                      D3DFMT_R5G6B5, D3DFMT_A8L8, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(static_cast<int>(f));
    ImageLevel packed, back;
    ASSERT_TRUE(FromArgb(f, src, packed));
    ASSERT_TRUE(ToArgb(f, packed, back));
    ASSERT_EQ(back.width, 6u);
    ASSERT_EQ(back.height, 5u);
    if (f == D3DFMT_A8R8G8B8) {
      EXPECT_EQ(back.bytes, src.bytes);
    }
  }
  // A solid colour survives block compression exactly where 5:6:5 holds it.
  ImageLevel solid = Pattern(4, 4, false);
  for (size_t i = 0; i < solid.bytes.size(); i += 4) std::memcpy(&solid.bytes[i], "\x00\xFF\xFF\xFF", 4);
  ImageLevel packed, back;
  ASSERT_TRUE(FromArgb(D3DFMT_DXT5, solid, packed));
  ASSERT_TRUE(ToArgb(D3DFMT_DXT5, packed, back));
  EXPECT_EQ(back.bytes, solid.bytes);
}
