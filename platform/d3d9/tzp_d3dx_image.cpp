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

// The format the file keeps its pixels in, from the header.
D3DFORMAT BmpFormat(const uint8_t* p, size_t n) {
  if (n < 34) return D3DFMT_UNKNOWN;
  const uint32_t headerSize = Le32(p + 14);
  const uint16_t bits = Le16(p + 28);
  const uint32_t compression = Le32(p + 30);
  switch (bits) {
    case 1: case 4: case 8: return D3DFMT_P8;
    case 16: return D3DFMT_X1R5G5B5;
    case 24: return D3DFMT_R8G8B8;
    case 32:
      // An alpha mask exists only in the larger headers with bit-field compression.
      if ((compression == 3 || compression == 6) && headerSize >= 56 && n >= 14 + 56 && Le32(p + 14 + 52) != 0)
        return D3DFMT_A8R8G8B8;
      return D3DFMT_X8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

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

D3DFORMAT PngFormat(const uint8_t* p, size_t n) {
  if (n < 33 || Be32(p + 12) != 0x49484452u) return D3DFMT_UNKNOWN;  // "IHDR"
  const uint8_t depth = p[24], colour = p[25];
  switch (colour) {
    case 0: return depth == 16 ? D3DFMT_L16 : D3DFMT_L8;
    case 2: return depth == 16 ? D3DFMT_A16B16G16R16 : D3DFMT_X8R8G8B8;
    case 3: return D3DFMT_P8;
    case 4: return D3DFMT_A8L8;
    case 6: return depth == 16 ? D3DFMT_A16B16G16R16 : D3DFMT_A8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

bool HasAlpha(D3DFORMAT f) {
  return f == D3DFMT_A8R8G8B8 || f == D3DFMT_A1R5G5B5 || f == D3DFMT_A8L8 || f == D3DFMT_A16B16G16R16 ||
         f == D3DFMT_P8;
}

bool CommonInfo(const uint8_t* p, size_t n, D3DXIMAGE_INFO& info, std::string& error) {
  D3DFORMAT format = D3DFMT_UNKNOWN;
  if (IsBmp(p, n)) {
    info.ImageFileFormat = D3DXIFF_BMP;
    format = BmpFormat(p, n);
  } else if (IsPng(p, n)) {
    info.ImageFileFormat = D3DXIFF_PNG;
    format = PngFormat(p, n);
  } else if (IsJpg(p, n)) {
    info.ImageFileFormat = D3DXIFF_JPG;
    format = D3DFMT_X8R8G8B8;
  } else if (IsTga(p, n)) {
    info.ImageFileFormat = D3DXIFF_TGA;
    format = TgaFormat(p);
  } else {
    error = "unknown image file format";
    return false;
  }
  if (format == D3DFMT_UNKNOWN) {
    error = "unsupported pixel layout in image header";
    return false;
  }
  if (n > static_cast<size_t>(INT_MAX)) {
    error = "image file too large";
    return false;
  }
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(p, static_cast<int>(n), &w, &h, &comp)) {
    error = std::string("cannot read image header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
    error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
    return false;
  }
  info.Width = static_cast<UINT>(w);
  info.Height = static_cast<UINT>(h);
  info.Depth = 1;
  info.MipLevels = 1;
  info.Format = format;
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
  return CommonInfo(p, size, info, error);
}

bool DecodeImage(const void* data, size_t size, Image& out, std::string& error) {
  out = Image{};
  if (!data || size == 0) {
    error = "no image data";
    return false;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  if (IsDds(p, size)) return DecodeDds(data, size, out, error);
  if (!CommonInfo(p, size, out.info, error)) return false;
  int w = 0, h = 0, comp = 0;
  stbi_uc* pixels = stbi_load_from_memory(p, static_cast<int>(size), &w, &h, &comp, 4);
  if (!pixels) {
    error = std::string("cannot decode image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return false;
  }
  if (static_cast<UINT>(w) != out.info.Width || static_cast<UINT>(h) != out.info.Height) {
    stbi_image_free(pixels);
    error = "image size changed while decoding";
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
