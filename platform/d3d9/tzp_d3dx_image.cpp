// Common image files through stb, scaling and the D3DX size rules.
#include "tzp_d3dx_image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace tzp {
namespace dx {
namespace {

// Larger images are refused before anything is allocated for them.
constexpr int kMaxDimension = 16384;
// Deflate turns one bit into at most 258 bytes: 1032 bytes out per byte in, at best.
constexpr uint64_t kDeflateMaxRatio = 1032;
// Huffman-coded JPEG (the kinds stb reads) spends at least one bit on every 8x8 block of its
// full-resolution component: 64 pixels a bit.
constexpr uint64_t kJpegPixelsPerByte = 64 * 8;
// A run-length BMP up to this size (64 x 64) decodes whatever its stream holds.
constexpr uint64_t kBmpRleAlwaysPixels = 64 * 64;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

bool IsDds(const uint8_t* p, size_t n) { return n >= 4 && std::memcmp(p, "DDS ", 4) == 0; }
bool IsBmp(const uint8_t* p, size_t n) { return n >= 2 && p[0] == 'B' && p[1] == 'M'; }
bool IsPng(const uint8_t* p, size_t n) { return n >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpg(const uint8_t* p, size_t n) { return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF; }
bool IsTga(const uint8_t* p, size_t n) {
  if (n < 18) return false;
  const uint8_t mapType = p[1], type = p[2], depth = p[16];
  if (mapType > 1) return false;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

bool SizeInRange(uint64_t w, uint64_t h, std::string& error) {
  if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) {
    error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    return false;
  }
  if (w * h > kMaxImagePixels) {
    error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the " +
            std::to_string(kMaxImagePixels) + " pixels a decoded image may hold";
    return false;
  }
  return true;
}

// What a header declares, checked against the bytes that follow it. Each check runs before
// anything is allocated for the pixels and gives the size the header declares.
struct Declared {
  uint32_t width = 0, height = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  bool ownDecoder = false;  // decoded here, not by stb (BMP run-length data)
  bool readByStb = false;   // the check already read the header through stb
};

// ---- BMP ----

constexpr uint32_t kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3;

struct BmpHeader {
  uint32_t headerSize = 0, dataOffset = 0, compression = 0, colours = 0, imageSize = 0;
  uint32_t width = 0, height = 0;
  bool topDown = false;
  uint16_t bits = 0;
  uint32_t masks[4] = {};  // red, green, blue, alpha; only with bit fields
};

bool ParseBmp(const uint8_t* p, size_t n, BmpHeader& h, std::string& error) {
  if (n < 18) {
    error = "BMP header truncated";
    return false;
  }
  h.dataOffset = Le32(p + 10);
  h.headerSize = Le32(p + 14);
  if (h.headerSize != 12 && h.headerSize != 40 && h.headerSize != 56 && h.headerSize != 108 && h.headerSize != 124) {
    error = "BMP header size " + std::to_string(h.headerSize) + " not supported";
    return false;
  }
  if (n < 14 + static_cast<size_t>(h.headerSize)) {
    error = "BMP header truncated";
    return false;
  }
  int64_t height = 0;
  if (h.headerSize == 12) {
    h.width = Le16(p + 18);
    height = Le16(p + 20);
    h.bits = Le16(p + 24);
  } else {
    h.width = Le32(p + 18);
    height = static_cast<int32_t>(Le32(p + 22));
    h.bits = Le16(p + 28);
    h.compression = Le32(p + 30);
    h.imageSize = Le32(p + 34);
    h.colours = Le32(p + 46);
  }
  h.topDown = height < 0;
  h.height = static_cast<uint32_t>(height < 0 ? -height : height);
  if (static_cast<int32_t>(h.width) < 0) {
    error = "BMP width " + std::to_string(static_cast<int32_t>(h.width)) + " is negative";
    return false;
  }
  if (h.compression == kBmpBitFields) {
    // A 40-byte header keeps the three masks behind it; the larger ones hold them, and alpha.
    const size_t at = 14 + 40;
    if (n < at + 12) {
      error = "BMP bit masks truncated";
      return false;
    }
    for (int i = 0; i < 3; ++i) h.masks[i] = Le32(p + at + 4 * i);
    if (h.headerSize >= 56) h.masks[3] = Le32(p + at + 12);
  } else if (h.compression != kBmpRgb && h.compression != kBmpRle8 && h.compression != kBmpRle4) {
    error = "BMP compression " + std::to_string(h.compression) + " not supported";
    return false;
  }
  return true;
}

D3DFORMAT BmpFormat(const BmpHeader& h) {
  const uint32_t r = h.masks[0], g = h.masks[1], b = h.masks[2], a = h.masks[3];
  switch (h.bits) {
    case 1: case 4: case 8: return D3DFMT_P8;
    case 16:
      if (h.compression != kBmpBitFields) return D3DFMT_X1R5G5B5;
      if (r == 0xF800 && g == 0x07E0 && b == 0x001F) return D3DFMT_R5G6B5;
      if (r == 0x0F00 && g == 0x00F0 && b == 0x000F) return a == 0xF000 ? D3DFMT_A4R4G4B4 : D3DFMT_X4R4G4B4;
      return a == 0x8000 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    case 24: return D3DFMT_R8G8B8;
    case 32:
      // An alpha mask exists only in the larger headers with bit-field compression.
      return (h.compression == kBmpBitFields && a != 0) ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

// Palette entries of an image of at most 8 bits: as many as the header names, at most
// what the bits can index.
uint32_t BmpPaletteEntries(const BmpHeader& h) {
  if (h.bits > 8) return 0;
  const uint32_t room = 1u << h.bits;
  return (h.colours == 0 || h.colours > room) ? room : h.colours;
}

bool IsBmpRle(const BmpHeader& h) { return h.compression == kBmpRle8 || h.compression == kBmpRle4; }

// The run-length stream: from the data offset, as long as the header says (or to the end).
size_t BmpStreamBytes(const BmpHeader& h, size_t n) {
  const size_t left = n - h.dataOffset;
  return (h.imageSize != 0 && h.imageSize < left) ? h.imageSize : left;
}

bool CheckBmp(const uint8_t* p, size_t n, Declared& d, std::string& error) {
  BmpHeader h;
  if (!ParseBmp(p, n, h, error)) return false;
  d.format = BmpFormat(h);
  if (d.format == D3DFMT_UNKNOWN) {
    error = "BMP with " + std::to_string(h.bits) + " bits per pixel not supported";
    return false;
  }
  if (!SizeInRange(h.width, h.height, error)) return false;
  d.width = h.width;
  d.height = h.height;
  if (h.dataOffset > n) {
    error = "BMP pixel data offset " + std::to_string(h.dataOffset) + " is past the file";
    return false;
  }
  const uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
  d.ownDecoder = IsBmpRle(h);
  if (d.ownDecoder) {
    if ((h.compression == kBmpRle8) != (h.bits == 8) || (h.compression == kBmpRle4) != (h.bits == 4)) {
      error = "BMP run-length compression with " + std::to_string(h.bits) + " bits per pixel";
      return false;
    }
    if (h.topDown) {
      error = "BMP run-length data stored top-down";
      return false;
    }
    if (14 + static_cast<size_t>(h.headerSize) + 4 * static_cast<size_t>(BmpPaletteEntries(h)) > h.dataOffset) {
      error = "BMP palette truncated";
      return false;
    }
    // A run packet (2 bytes) writes at most 255 pixels. An image larger than its stream
    // could describe so is refused (the stream could only leave it undrawn), except small
    // images, which cost nothing to hold.
    const uint64_t most = 255 * static_cast<uint64_t>(BmpStreamBytes(h, n) / 2);
    if (pixels > kBmpRleAlwaysPixels && pixels > most) {
      error = "BMP run-length data of " + std::to_string(BmpStreamBytes(h, n)) + " bytes cannot hold " +
              std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels";
      return false;
    }
    return true;
  }
  const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4;
  if (rowBytes * h.height > n - h.dataOffset) {
    error = "BMP pixel data truncated: " + std::to_string(rowBytes * h.height) + " bytes needed, " +
            std::to_string(n - h.dataOffset) + " present";
    return false;
  }
  return true;
}

// Decodes RLE8 or RLE4 into A8R8G8B8. Pixels the stream skips (by a delta, the end of a
// line or the end of the bitmap) stay transparent black; runs past the right edge are cut.
bool DecodeBmpRle(const uint8_t* p, size_t n, ImageLevel& level, std::string& error) {
  BmpHeader h;
  if (!ParseBmp(p, n, h, error)) return false;
  uint8_t palette[256][4] = {};
  for (auto& entry : palette) entry[3] = 0xFF;
  const uint32_t entries = BmpPaletteEntries(h);
  const size_t paletteAt = 14 + static_cast<size_t>(h.headerSize);
  if (h.dataOffset > n || paletteAt + static_cast<size_t>(entries) * 4 > h.dataOffset) {
    error = "BMP palette truncated";
    return false;
  }
  for (uint32_t i = 0; i < entries; ++i) std::memcpy(palette[i], p + paletteAt + 4 * i, 3);

  const uint32_t w = h.width, height = h.height;
  level.width = w;
  level.height = height;
  level.pitch = w * 4;
  level.bytes.assign(static_cast<size_t>(level.pitch) * height, 0);
  const uint8_t* s = p + h.dataOffset;
  const size_t len = BmpStreamBytes(h, n);
  const bool four = h.compression == kBmpRle4;
  uint32_t x = 0, y = 0;  // y counts rows from the bottom, as the file stores them
  auto put = [&](uint8_t index) {
    if (x >= w) return;
    std::memcpy(level.bytes.data() + static_cast<size_t>(height - 1 - y) * level.pitch + x * 4u, palette[index], 4);
    ++x;
  };
  size_t i = 0;
  while (i + 2 <= len && y < height) {
    const uint8_t count = s[i], value = s[i + 1];
    i += 2;
    if (count > 0) {  // a run: count pixels of one index (RLE4: two alternating indices)
      for (uint32_t k = 0; k < count && x < w; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta: right and up by the next two bytes
      if (i + 2 > len) break;
      x = std::min(w, x + s[i]);
      y += s[i + 1];
      i += 2;
    } else {  // absolute: `value` indices follow, padded to a 2-byte boundary
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (i + bytes > len) break;
      for (uint32_t k = 0; k < value; ++k) {
        const uint8_t b = s[i + (four ? k / 2 : k)];
        put(four ? ((k & 1) ? b & 0x0F : b >> 4) : b);
      }
      i += bytes + (bytes & 1);
    }
  }
  return true;
}

// ---- TGA ----

D3DFORMAT TgaFormat(const uint8_t* p) {
  const uint8_t type = p[2], depth = p[16], alphaBits = p[17] & 0x0F;
  if (type == 1 || type == 9) return D3DFMT_P8;
  if (type == 3 || type == 11) return D3DFMT_L8;
  switch (depth) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return alphaBits ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    case 24: return D3DFMT_R8G8B8;
    default: return D3DFMT_A8R8G8B8;
  }
}

bool CheckTga(const uint8_t* p, size_t n, Declared& d, std::string& error) {
  const uint32_t idBytes = p[0], mapType = p[1], type = p[2];
  const uint32_t mapLength = Le16(p + 5), mapDepth = p[7];
  d.width = Le16(p + 12);
  d.height = Le16(p + 14);
  d.format = TgaFormat(p);
  if (!SizeInRange(d.width, d.height, error)) return false;
  const size_t mapBytes = mapType ? static_cast<size_t>(mapLength) * ((mapDepth + 7) / 8) : 0;
  const size_t dataAt = 18 + idBytes + mapBytes;
  if (dataAt > n) {
    error = "TGA header or colour map truncated";
    return false;
  }
  const uint64_t pixelBytes = (p[16] + 7u) / 8;
  const uint64_t pixels = static_cast<uint64_t>(d.width) * d.height;
  const uint64_t present = n - dataAt;
  if (type >= 9) {
    // A packet is a header byte and at least one pixel, and expands to at most 128 pixels.
    const uint64_t most = present / (1 + pixelBytes) * 128;
    if (pixels > most) {
      error = "TGA run-length data of " + std::to_string(present) + " bytes cannot hold " + std::to_string(d.width) +
              "x" + std::to_string(d.height) + " pixels";
      return false;
    }
  } else if (pixels * pixelBytes > present) {
    error = "TGA pixel data truncated: " + std::to_string(pixels * pixelBytes) + " bytes needed, " +
            std::to_string(present) + " present";
    return false;
  }
  return true;
}

// ---- PNG ----

bool CheckPng(const uint8_t* p, size_t n, Declared& d, std::string& error) {
  if (n < 33 || Be32(p + 8) != 13 || Be32(p + 12) != 0x49484452u) {  // "IHDR"
    error = "PNG header missing";
    return false;
  }
  d.width = Be32(p + 16);
  d.height = Be32(p + 20);
  const uint8_t depth = p[24], colour = p[25];
  unsigned channels = 0;
  switch (colour) {
    case 0: channels = 1; d.format = depth == 16 ? D3DFMT_L16 : D3DFMT_L8; break;
    case 2: channels = 3; d.format = depth == 16 ? D3DFMT_A16B16G16R16 : D3DFMT_X8R8G8B8; break;
    case 3: channels = 1; d.format = D3DFMT_P8; break;
    case 4: channels = 2; d.format = D3DFMT_A8L8; break;
    case 6: channels = 4; d.format = depth == 16 ? D3DFMT_A16B16G16R16 : D3DFMT_A8R8G8B8; break;
    default:
      error = "PNG colour type " + std::to_string(colour) + " not supported";
      return false;
  }
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) {
    error = "PNG bit depth " + std::to_string(depth) + " not supported";
    return false;
  }
  if (!SizeInRange(d.width, d.height, error)) return false;
  // The compressed image data. Every chunk up to the end chunk must be present: a length
  // that runs past the file would be taken as a buffer size.
  uint64_t compressed = 0;
  for (size_t at = 8; at + 8 <= n;) {
    const uint64_t length = Be32(p + at);
    const uint32_t type = Be32(p + at + 4);
    if (length > n - at - 8) {
      error = "PNG chunk of " + std::to_string(length) + " bytes truncated: " + std::to_string(n - at - 8) +
              " present";
      return false;
    }
    if (type == 0x49444154u) compressed += length;  // "IDAT"
    if (type == 0x49454E44u) break;                 // "IEND"
    at += 12 + length;
  }
  // Deflate expands by at most 1032 to 1; the filtered rows hold at least the pixel bits.
  const uint64_t rowBytes = (static_cast<uint64_t>(d.width) * channels * depth + 7) / 8;
  if (rowBytes * d.height > compressed * kDeflateMaxRatio) {
    error = "PNG image data of " + std::to_string(compressed) + " bytes cannot hold " + std::to_string(d.width) + "x" +
            std::to_string(d.height) + " pixels";
    return false;
  }
  return true;
}

// ---- JPEG ----

bool CheckJpg(const uint8_t* p, size_t n, Declared& d, std::string& error) {
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(p, static_cast<int>(n), &w, &h, &comp)) {
    error = std::string("cannot read JPEG header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return false;
  }
  d.width = static_cast<uint32_t>(w);
  d.height = static_cast<uint32_t>(h);
  d.format = D3DFMT_X8R8G8B8;
  d.readByStb = true;
  if (!SizeInRange(d.width, d.height, error)) return false;
  // Every 8x8 block of the full-resolution component costs at least one bit of coded data.
  if (static_cast<uint64_t>(d.width) * d.height > static_cast<uint64_t>(n) * kJpegPixelsPerByte) {
    error = "JPEG data of " + std::to_string(n) + " bytes cannot hold " + std::to_string(d.width) + "x" +
            std::to_string(d.height) + " pixels";
    return false;
  }
  return true;
}

bool HasAlpha(D3DFORMAT f) {
  return f == D3DFMT_A8R8G8B8 || f == D3DFMT_A1R5G5B5 || f == D3DFMT_A4R4G4B4 || f == D3DFMT_A8L8 ||
         f == D3DFMT_A16B16G16R16 || f == D3DFMT_P8;
}

// Reads and checks the header of a common image file: its kind, format and size, refused
// when the bytes behind the header cannot hold what it declares.
bool CommonInfo(const uint8_t* p, size_t n, D3DXIMAGE_INFO& info, bool& ownBmpRle, std::string& error) {
  ownBmpRle = false;
  if (n > static_cast<size_t>(INT_MAX)) {
    error = "image file too large";
    return false;
  }
  Declared d;
  bool ok = false;
  if (IsBmp(p, n)) {
    info.ImageFileFormat = D3DXIFF_BMP;
    ok = CheckBmp(p, n, d, error);
  } else if (IsPng(p, n)) {
    info.ImageFileFormat = D3DXIFF_PNG;
    ok = CheckPng(p, n, d, error);
  } else if (IsJpg(p, n)) {
    info.ImageFileFormat = D3DXIFF_JPG;
    ok = CheckJpg(p, n, d, error);
  } else if (IsTga(p, n)) {
    info.ImageFileFormat = D3DXIFF_TGA;
    ok = CheckTga(p, n, d, error);
  } else {
    error = "unknown image file format";
    return false;
  }
  if (!ok) return false;
  ownBmpRle = d.ownDecoder;
  if (!d.ownDecoder && !d.readByStb) {
    // The decoder must read the same header the same way.
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(p, static_cast<int>(n), &w, &h, &comp)) {
      error = std::string("cannot read image header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
      return false;
    }
    if (static_cast<uint32_t>(w) != d.width || static_cast<uint32_t>(h) != d.height) {
      error = "image header unreadable: size " + std::to_string(w) + "x" + std::to_string(h) + " against " +
              std::to_string(d.width) + "x" + std::to_string(d.height);
      return false;
    }
  }
  info.Width = d.width;
  info.Height = d.height;
  info.Depth = 1;
  info.MipLevels = 1;
  info.Format = d.format;
  info.ResourceType = D3DRTYPE_TEXTURE;
  return true;
}

void WriteToVector(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

void EncodeBmp(const ImageLevel& argb, std::vector<uint8_t>& out) {
  const uint32_t rowBytes = (argb.width * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * argb.height;
  out.clear();
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + dataSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, argb.width);
  Put32(out, argb.height);  // positive: bottom row first
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, dataSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (UINT y = argb.height; y-- > 0;) {
    const uint8_t* row = argb.bytes.data() + static_cast<size_t>(y) * argb.pitch;
    for (UINT x = 0; x < argb.width; ++x) out.insert(out.end(), row + x * 4, row + x * 4 + 3);
    for (uint32_t pad = argb.width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
}

// One axis of a resampling: for each destination index, source taps and their weights.
struct Taps {
  std::vector<int> first;
  std::vector<std::vector<float>> weights;
};

Taps MakeTaps(int srcStart, int srcCount, int dstCount, bool point) {
  Taps taps;
  taps.first.resize(dstCount);
  taps.weights.resize(dstCount);
  const double scale = static_cast<double>(srcCount) / dstCount;
  for (int d = 0; d < dstCount; ++d) {
    if (point) {
      const int s = std::min(srcCount - 1, static_cast<int>((d + 0.5) * scale));
      taps.first[d] = srcStart + s;
      taps.weights[d] = {1.0f};
    } else if (scale > 1.0) {
      // Shrinking: average the source footprint, edge pixels by their coverage.
      const double lo = d * scale, hi = (d + 1) * scale;
      const int s0 = static_cast<int>(std::floor(lo));
      const int s1 = std::min(srcCount - 1, static_cast<int>(std::ceil(hi)) - 1);
      taps.first[d] = srcStart + s0;
      for (int s = s0; s <= s1; ++s) {
        const double cover = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
        taps.weights[d].push_back(static_cast<float>(cover / scale));
      }
    } else {
      // Enlarging (or same size): bilinear between the two nearest pixel centres.
      double s = (d + 0.5) * scale - 0.5;
      s = std::max(0.0, std::min<double>(s, srcCount - 1));
      const int s0 = static_cast<int>(std::floor(s));
      const float t = static_cast<float>(s - s0);
      taps.first[d] = srcStart + s0;
      if (s0 + 1 < srcCount && t > 0.0f)
        taps.weights[d] = {1.0f - t, t};
      else
        taps.weights[d] = {1.0f};
    }
  }
  return taps;
}

}  // namespace

UINT FullChain(UINT width, UINT height) {
  UINT levels = 1;
  UINT size = std::max(width, height);
  while (size > 1) {
    size >>= 1;
    ++levels;
  }
  return levels;
}

UINT ResolveSize(UINT requested, UINT fileSize) {
  if (requested == 0 || requested == D3DX_DEFAULT) {
    UINT p = 1;
    while (p < fileSize && p < 0x80000000u) p <<= 1;
    return p;
  }
  if (requested == D3DX_DEFAULT_NONPOW2 || requested == D3DX_FROM_FILE) return fileSize;
  return requested;
}

UINT ResolveMipLevels(UINT requested, UINT width, UINT height, UINT fileLevels) {
  const UINT full = FullChain(width, height);
  if (requested == 0 || requested == D3DX_DEFAULT) return full;
  if (requested == D3DX_FROM_FILE) return std::max(1u, std::min(fileLevels, full));
  return std::min(requested, full);
}

bool ReadImageInfo(const void* data, size_t size, D3DXIMAGE_INFO& info, std::string& error) {
  info = D3DXIMAGE_INFO{};
  if (!data || size == 0) {
    error = "no image data";
    return false;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  if (IsDds(p, size)) {
    Image image;
    if (!DecodeDds(data, size, image, error)) return false;
    info = image.info;
    return true;
  }
  bool ownBmpRle = false;
  if (!CommonInfo(p, size, info, ownBmpRle, error)) {
    info = D3DXIMAGE_INFO{};
    return false;
  }
  return true;
}

bool DecodeImage(const void* data, size_t size, Image& out, std::string& error) {
  out = Image{};
  if (!data || size == 0) {
    error = "no image data";
    return false;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  if (IsDds(p, size)) return DecodeDds(data, size, out, error);
  bool ownBmpRle = false;
  if (!CommonInfo(p, size, out.info, ownBmpRle, error)) {
    out = Image{};
    return false;
  }
  if (ownBmpRle) {
    ImageLevel level;
    if (!DecodeBmpRle(p, size, level, error)) {
      out = Image{};
      return false;
    }
    out.format = D3DFMT_A8R8G8B8;
    out.faces = 1;
    out.levels.push_back(std::move(level));
    return true;
  }
  int w = 0, h = 0, comp = 0;
  stbi_uc* pixels = stbi_load_from_memory(p, static_cast<int>(size), &w, &h, &comp, 4);
  if (!pixels) {
    error = std::string("cannot decode image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    out = Image{};
    return false;
  }
  if (static_cast<UINT>(w) != out.info.Width || static_cast<UINT>(h) != out.info.Height) {
    stbi_image_free(pixels);
    error = "image size changed while decoding";
    out = Image{};
    return false;
  }
  ImageLevel level;
  level.width = out.info.Width;
  level.height = out.info.Height;
  level.pitch = level.width * 4;
  level.bytes.resize(static_cast<size_t>(level.pitch) * level.height);
  const bool opaque = !HasAlpha(out.info.Format);
  for (size_t i = 0, n = static_cast<size_t>(level.width) * level.height; i < n; ++i) {
    const stbi_uc* s = pixels + i * 4;
    uint8_t* d = level.bytes.data() + i * 4;
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
    d[3] = opaque ? 0xFF : s[3];
  }
  stbi_image_free(pixels);
  out.format = D3DFMT_A8R8G8B8;
  out.faces = 1;
  out.levels.push_back(std::move(level));
  return true;
}

bool EncodeImage(D3DXIMAGE_FILEFORMAT fileFormat, const ImageLevel& argb, std::vector<uint8_t>& out,
                 std::string& error) {
  out.clear();
  if (argb.width == 0 || argb.height == 0 || argb.width > static_cast<UINT>(kMaxDimension) ||
      argb.height > static_cast<UINT>(kMaxDimension) || argb.pitch < argb.width * 4 ||
      argb.bytes.size() < static_cast<size_t>(argb.pitch) * (argb.height - 1) + argb.width * 4) {
    error = "bad image to write";
    return false;
  }
  if (fileFormat == D3DXIFF_BMP || fileFormat == D3DXIFF_DIB) {
    EncodeBmp(argb, out);
    return true;
  }
  // stb takes R, G, B, A in memory.
  const int w = static_cast<int>(argb.width), h = static_cast<int>(argb.height);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = argb.bytes.data() + static_cast<size_t>(y) * argb.pitch;
    uint8_t* d = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, s += 4, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
  int ok = 0;
  switch (fileFormat) {
    case D3DXIFF_TGA: ok = stbi_write_tga_to_func(WriteToVector, &out, w, h, 4, rgba.data()); break;
    case D3DXIFF_PNG: ok = stbi_write_png_to_func(WriteToVector, &out, w, h, 4, rgba.data(), w * 4); break;
    case D3DXIFF_JPG: ok = stbi_write_jpg_to_func(WriteToVector, &out, w, h, 4, rgba.data(), 90); break;
    default:
      error = "file format " + std::to_string(static_cast<int>(fileFormat)) + " cannot be written";
      return false;
  }
  if (!ok) {
    out.clear();
    error = "image encoder failed";
    return false;
  }
  return true;
}

void Scale(const ImageLevel& src, const RECT& srcRect, UINT dstWidth, UINT dstHeight, DWORD filter,
           ImageLevel& dst) {
  dst.width = dstWidth;
  dst.height = dstHeight;
  dst.pitch = dstWidth * 4;
  dst.bytes.assign(static_cast<size_t>(dst.pitch) * dstHeight, 0);
  const int left = std::max<LONG>(0, srcRect.left), top = std::max<LONG>(0, srcRect.top);
  const int right = std::min<LONG>(static_cast<LONG>(src.width), srcRect.right);
  const int bottom = std::min<LONG>(static_cast<LONG>(src.height), srcRect.bottom);
  if (right <= left || bottom <= top || dstWidth == 0 || dstHeight == 0) return;
  const int sw = right - left, sh = bottom - top;
  const DWORD kind = (filter == D3DX_DEFAULT) ? D3DX_FILTER_TRIANGLE : (filter & 0xFFFF);
  if (kind == D3DX_FILTER_NONE || (static_cast<UINT>(sw) == dstWidth && static_cast<UINT>(sh) == dstHeight)) {
    const UINT cw = std::min<UINT>(sw, dstWidth), ch = std::min<UINT>(sh, dstHeight);
    for (UINT y = 0; y < ch; ++y)
      std::memcpy(dst.bytes.data() + static_cast<size_t>(y) * dst.pitch,
                  src.bytes.data() + static_cast<size_t>(top + y) * src.pitch + static_cast<size_t>(left) * 4, cw * 4);
    return;
  }
  const bool point = kind == D3DX_FILTER_POINT;
  const int kx = static_cast<UINT>(sw) == 2u * dstWidth ? 2 : static_cast<UINT>(sw) == dstWidth ? 1 : 0;
  const int ky = static_cast<UINT>(sh) == 2u * dstHeight ? 2 : static_cast<UINT>(sh) == dstHeight ? 1 : 0;
  if (!point && kx != 0 && ky != 0) {
    // A halving along one axis or both (each next mip level): the taps below would be two
    // weights of one half per halved axis, so every texel is the mean of its two or four
    // source texels, which those float sums hold exactly, rounded half up. The same in
    // whole numbers.
    const int shift = (kx - 1) + (ky - 1), half = (1 << shift) >> 1;
    for (UINT y = 0; y < dstHeight; ++y) {
      const uint8_t* s0 = src.bytes.data() + static_cast<size_t>(top + ky * static_cast<int>(y)) * src.pitch +
                          static_cast<size_t>(left) * 4;
      const uint8_t* s1 = ky == 2 ? s0 + src.pitch : s0;
      uint8_t* d = dst.bytes.data() + static_cast<size_t>(y) * dst.pitch;
      for (UINT x = 0; x < dstWidth; ++x, d += 4) {
        const uint8_t* a = s0 + static_cast<size_t>(kx) * 4 * x;
        const uint8_t* b = s1 + static_cast<size_t>(kx) * 4 * x;
        for (int c = 0; c < 4; ++c) {
          int sum = a[c] + (ky == 2 ? b[c] : 0);
          if (kx == 2) sum += a[4 + c] + (ky == 2 ? b[4 + c] : 0);
          d[c] = static_cast<uint8_t>((sum + half) >> shift);
        }
      }
    }
    return;
  }
  const Taps tx = MakeTaps(left, sw, static_cast<int>(dstWidth), point);
  const Taps ty = MakeTaps(top, sh, static_cast<int>(dstHeight), point);
  // Horizontal pass over the rows the vertical taps use, then the vertical pass.
  std::vector<float> rows(static_cast<size_t>(sh) * dstWidth * 4, 0.0f);
  for (int y = 0; y < sh; ++y) {
    const uint8_t* s = src.bytes.data() + static_cast<size_t>(top + y) * src.pitch;
    float* r = rows.data() + static_cast<size_t>(y) * dstWidth * 4;
    for (UINT x = 0; x < dstWidth; ++x) {
      const auto& w = tx.weights[x];
      for (size_t k = 0; k < w.size(); ++k) {
        const uint8_t* px = s + static_cast<size_t>(tx.first[x] + k) * 4;
        for (int c = 0; c < 4; ++c) r[x * 4 + c] += w[k] * px[c];
      }
    }
  }
  for (UINT y = 0; y < dstHeight; ++y) {
    uint8_t* d = dst.bytes.data() + static_cast<size_t>(y) * dst.pitch;
    const auto& w = ty.weights[y];
    for (UINT x = 0; x < dstWidth; ++x) {
      for (int c = 0; c < 4; ++c) {
        float v = 0.0f;
        for (size_t k = 0; k < w.size(); ++k)
          v += w[k] * rows[(static_cast<size_t>(ty.first[y] - top + k) * dstWidth + x) * 4 + c];
        d[x * 4 + c] = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, v + 0.5f)));
      }
    }
  }
}

void HalfSize(const ImageLevel& src, ImageLevel& dst) {
  const RECT all{0, 0, static_cast<LONG>(src.width), static_cast<LONG>(src.height)};
  Scale(src, all, std::max(1u, src.width / 2), std::max(1u, src.height / 2), D3DX_FILTER_BOX, dst);
}

}  // namespace dx
}  // namespace tzp
