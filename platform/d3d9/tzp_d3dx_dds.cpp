// DDS files (plain and cube textures, mip chains, DXT1/3/5 and uncompressed layouts) and the
// pixel conversions between those layouts and A8R8G8B8.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include <stb/stb_dxt.h>

#include "tzp_d3dx_image.h"

namespace tzp {
namespace dx {
namespace {

// Counts the header without the four magic bytes before it, so pixel data starts at byte 128,
// which is 4 + 124.
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;
constexpr uint32_t kMaxDimension = 16384;

constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_ALPHA = 0x2;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_LUMINANCE = 0x20000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr uint32_t DDSCAPS2_CUBEMAP_ALLFACES = 0xFC00;
constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;

// Builds the value from single bytes, so it works at an unaligned address and on a host of either
// byte order. The caller must have at least four bytes at p.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool IsBlock(D3DFORMAT f) {
  return f == D3DFMT_DXT1 || f == D3DFMT_DXT2 || f == D3DFMT_DXT3 || f == D3DFMT_DXT4 || f == D3DFMT_DXT5;
}

// Uncompressed layouts by their bit count and masks.
struct MaskFormat {
  // The masks apply to a pixel value assembled lowest byte first, so 32-bit A8R8G8B8 lies in
  // memory as B, G, R, A. A zero alpha mask marks a layout without alpha. PixelFormat searches
  // this table by masks and FindMask searches it by format.
  D3DFORMAT format;
  uint32_t bits, r, g, b, a;
};
constexpr MaskFormat kMaskFormats[] = {
    {D3DFMT_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {D3DFMT_X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_A8B8G8R8, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
    {D3DFMT_X8B8G8R8, 32, 0xFF, 0xFF00, 0xFF0000, 0},
    {D3DFMT_R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_R5G6B5, 16, 0xF800, 0x7E0, 0x1F, 0},
    {D3DFMT_A1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {D3DFMT_X1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {D3DFMT_A4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {D3DFMT_X4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0},
};

// Gives 0 for block formats and for formats not listed here. LevelSize then returns 0 as well, and
// that is how ToArgb and FromArgb recognise a format they have to refuse.
uint32_t BytesPerPixel(D3DFORMAT f) {
  switch (f) {
    case D3DFMT_A8R8G8B8: case D3DFMT_X8R8G8B8: case D3DFMT_A8B8G8R8: case D3DFMT_X8B8G8R8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5: case D3DFMT_A1R5G5B5: case D3DFMT_X1R5G5B5: case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: case D3DFMT_A8L8: return 2;
    case D3DFMT_A8: case D3DFMT_L8: return 1;
    default: return 0;
  }
}

// Maps the 32-byte pixel format record at pf to a D3DFORMAT. The flags are tried in the order
// four-character code, RGB, luminance, alpha, and the first one present decides the branch. On
// failure it returns D3DFMT_UNKNOWN with error filled in, so DecodeDds can return at once without
// adding a message.
D3DFORMAT PixelFormat(const uint8_t* pf, std::string& error) {
  const uint32_t size = Le32(pf), flags = Le32(pf + 4), fourcc = Le32(pf + 8), bits = Le32(pf + 12);
  const uint32_t r = Le32(pf + 16), g = Le32(pf + 20), b = Le32(pf + 24), a = Le32(pf + 28);
  if (size != kPixelFormatSize) {
    error = "DDS pixel format size " + std::to_string(size) + " is not 32";
    return D3DFMT_UNKNOWN;
  }
  if (flags & DDPF_FOURCC) {
    // Compared as numbers: a code the format list lacks is no value of it.
    for (D3DFORMAT f : {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5})
      if (static_cast<uint32_t>(f) == fourcc) return f;
    error = "DDS four-character code " + std::to_string(fourcc) + " not supported";
    return D3DFMT_UNKNOWN;
  }
  if (flags & DDPF_RGB) {
    // The alpha mask counts only when the flag announces it. A 32-bit layout with 0xFF000000 in
    // the mask but the flag clear is compared with alpha 0 and comes out as X8R8G8B8, not
    // A8R8G8B8.
    const uint32_t alpha = (flags & DDPF_ALPHAPIXELS) ? a : 0;
    for (const MaskFormat& m : kMaskFormats)
      if (m.bits == bits && m.r == r && m.g == g && m.b == b && m.a == alpha) return m.format;
  } else if (flags & DDPF_LUMINANCE) {
    if (bits == 8 && r == 0xFF) return D3DFMT_L8;
    if (bits == 16 && r == 0xFF && (flags & DDPF_ALPHAPIXELS) && a == 0xFF00) return D3DFMT_A8L8;
  } else if (flags & DDPF_ALPHA) {
    if (bits == 8 && a == 0xFF) return D3DFMT_A8;
  }
  // Reached from the RGB, luminance and alpha branches when no layout matched, and also when none
  // of the known flags is set.
  error = "DDS pixel layout (" + std::to_string(bits) + " bits) not supported";
  return D3DFMT_UNKNOWN;
}

// One channel of a masked layout, its shift and largest value found once per level.
struct Channel {
  // For the R5G6B5 green mask 0x7E0 the shift is 5 and max is 63.
  uint32_t mask = 0, shift = 0, max = 0;
  explicit Channel(uint32_t m) : mask(m) {
    // A zero mask has no set bit for the loop below to stop at. Leaving early keeps max at 0, and
    // both Expand and Compress test the mask before they use it.
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    // Needs the final shift, so it has to follow the loop.
    max = mask >> shift;
  }
  // The channel of a packed value as 0..255 (255 when the layout lacks it).
  uint32_t Expand(uint32_t value) const {
    if (!mask) return 0xFF;
    // Adding max / 2 rounds to nearest. A five-bit 16 gives (16 * 255 + 15) / 31 = 132.
    return (((value & mask) >> shift) * 255 + max / 2) / max;
  }
  // 0..255 packed into the channel (nothing when the layout lacks it).
  uint32_t Compress(uint8_t value) const {
    if (!mask) return 0;
    // The inverse of Expand, also rounded: 132 in five bits gives (132 * 31 + 127) / 255 = 16, so
    // a value that came from the layout returns to it unchanged.
    return ((value * max + 127) / 255) << shift;
  }
};

// Returns null for luminance, alpha-only and block formats. The converters take that null as the
// sign to use their separate branches.
const MaskFormat* FindMask(D3DFORMAT f) {
  for (const MaskFormat& m : kMaskFormats)
    if (m.format == f) return &m;
  return nullptr;
}

// Writes B, G, R, A, the memory order of A8R8G8B8. The division truncates, so a five-bit 16
// becomes 131 here where Channel::Expand rounds to 132.
void Colour565(uint16_t c, uint8_t* bgra) {
  bgra[2] = static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31);
  bgra[1] = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
  bgra[0] = static_cast<uint8_t>((c & 31) * 255 / 31);
  bgra[3] = 0xFF;
}

// Decodes the colour half of a block into 16 pixels; `fourColours` forces the four-colour
// mode that DXT3 and DXT5 always use.
void ColourBlock(const uint8_t* block, bool fourColours, uint8_t out[16][4]) {
  // The two end colours are kept packed because the order of c0 and c1 as 16-bit numbers selects
  // the mode of a DXT1 block.
  const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
  const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
  uint8_t palette[4][4];
  Colour565(c0, palette[0]);
  Colour565(c1, palette[1]);
  if (fourColours || c0 > c1) {
    for (int c = 0; c < 3; ++c) {
      // The added 1 rounds the division by three. End values 255 and 0 give 170 for this entry and
      // 85 for the next.
      palette[2][c] = static_cast<uint8_t>((2 * palette[0][c] + palette[1][c] + 1) / 3);
      palette[3][c] = static_cast<uint8_t>((palette[0][c] + 2 * palette[1][c] + 1) / 3);
    }
    palette[2][3] = palette[3][3] = 0xFF;
  } else {
    // Three-colour mode puts a single midpoint between the end colours, which leaves the fourth
    // index free to mean transparent.
    for (int c = 0; c < 3; ++c) palette[2][c] = static_cast<uint8_t>((palette[0][c] + palette[1][c]) / 2);
    palette[2][3] = 0xFF;
    std::memset(palette[3], 0, 4);  // transparent black
  }
  // Two index bits per pixel, pixel 0 in the lowest bits, then along each row. A low byte of 0xE4
  // gives the first row the palette entries 0, 1, 2, 3.
  const uint32_t bits = Le32(block + 4);
  for (int i = 0; i < 16; ++i) std::memcpy(out[i], palette[(bits >> (2 * i)) & 3], 4);
}

// Decodes one 4x4 block to 16 pixels in B, G, R, A order. DXT1 is 8 bytes of colour; the other
// formats are 16 bytes, alpha in the first half and colour in the second. DXT2 decodes exactly as
// DXT3 and DXT4 as DXT5, with the colours left as stored.
void DecodeBlock(D3DFORMAT f, const uint8_t* block, uint8_t out[16][4]) {
  if (f == D3DFMT_DXT1) {
    ColourBlock(block, false, out);
    return;
  }
  // Has to run before the alpha is written, because ColourBlock fills the fourth byte of each
  // pixel too.
  ColourBlock(block + 8, true, out);
  if (f == D3DFMT_DXT2 || f == D3DFMT_DXT3) {
    for (int i = 0; i < 16; ++i) {
      // Two pixels share a byte, the even one in the low four bits.
      const uint8_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
      // Multiplying by 17 spreads 0..15 over the full range: 15 becomes 255 and 8 becomes 136.
      out[i][3] = static_cast<uint8_t>(nibble * 17);
    }
    return;
  }
  uint8_t alpha[8];
  alpha[0] = block[0];
  alpha[1] = block[1];
  // The order of the two end values selects the table. When the first is larger, six steps lie
  // between them: 255 and 0 give 219 for entry 2, down to 36 for entry 7. Otherwise only four
  // steps are made, and entries 6 and 7 are fixed at 0 and 255.
  if (alpha[0] > alpha[1]) {
    for (int i = 1; i < 7; ++i) alpha[i + 1] = static_cast<uint8_t>(((7 - i) * alpha[0] + i * alpha[1] + 3) / 7);
  } else {
    for (int i = 1; i < 5; ++i) alpha[i + 1] = static_cast<uint8_t>(((5 - i) * alpha[0] + i * alpha[1] + 2) / 5);
    alpha[6] = 0;
    alpha[7] = 0xFF;
  }
  // Sixteen three-bit indices fill 48 bits, more than a 32-bit word holds, and they cross byte
  // borders: pixel 2 uses bits 6 to 8. Joining the six bytes first makes each lookup a plain
  // shift.
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[i][3] = alpha[(bits >> (3 * i)) & 7];
}

}  // namespace

// Size in bytes of one tightly packed level, with the row size stored through pitch when that is
// not null. For block formats a row is a row of blocks, and partial blocks count whole: 5x5 in
// DXT1 is 2 blocks of 8 bytes by 2 rows, so pitch 16 and size 32. A format without a known size
// gives 0.
size_t LevelSize(D3DFORMAT format, UINT width, UINT height, UINT* pitch) {
  size_t rowBytes = 0, rows = 0;
  if (IsBlock(format)) {
    rowBytes = static_cast<size_t>((width + 3) / 4) * (format == D3DFMT_DXT1 ? 8 : 16);
    rows = (height + 3) / 4;
  } else {
    rowBytes = static_cast<size_t>(width) * BytesPerPixel(format);
    rows = height;
  }
  if (pitch) *pitch = static_cast<UINT>(rowBytes);
  return rowBytes * rows;
}

// Parses a DDS file held in memory into out, copying the pixel bytes without converting them;
// ToArgb does that separately. The checks run from the header to the data, so nothing is read or
// allocated by a size that has not been checked. On failure out is left empty and error says why;
// bytes after the last level are ignored.
bool DecodeDds(const void* data, size_t size, Image& out, std::string& error) {
  out = Image{};
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || size < 4 + kHeaderSize || std::memcmp(p, "DDS ", 4) != 0) {
    error = "DDS header truncated (" + std::to_string(size) + " bytes)";
    return false;
  }
  // The field offsets from here on count from the size field, after the magic. The pixel format
  // record lies at 72 and the second caps word at 108.
  const uint8_t* h = p + 4;
  if (Le32(h) != kHeaderSize) {
    error = "DDS header size " + std::to_string(Le32(h)) + " is not 124";
    return false;
  }
  const uint32_t flags = Le32(h + 4), height = Le32(h + 8), width = Le32(h + 12);
  const uint32_t mipCount = Le32(h + 24), caps2 = Le32(h + 108);
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
    error = "DDS size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    return false;
  }
  if (caps2 & DDSCAPS2_VOLUME) {
    error = "DDS volume textures not supported";
    return false;
  }
  const D3DFORMAT format = PixelFormat(h + 72, error);
  if (format == D3DFMT_UNKNOWN) return false;
  const UINT full = FullChain(width, height);
  // The stored count is used only when its flag is set and it is not zero. Otherwise the file is
  // taken to hold the top level alone.
  UINT levels = (flags & DDSD_MIPMAPCOUNT) && mipCount > 0 ? mipCount : 1;
  if (levels > full) {
    error = "DDS mip count " + std::to_string(levels) + " exceeds the chain of " + std::to_string(full);
    return false;
  }
  UINT faces = 1;
  if (caps2 & DDSCAPS2_CUBEMAP) {
    // The six face bits must all be set, since the loop below reads six faces in sequence and has
    // no way to record a gap.
    if ((caps2 & DDSCAPS2_CUBEMAP_ALLFACES) != DDSCAPS2_CUBEMAP_ALLFACES) {
      error = "DDS cube map without all six faces";
      return false;
    }
    if (width != height) {
      error = "DDS cube map faces are not square";
      return false;
    }
    faces = 6;
  }
  size_t offset = 4 + kHeaderSize;
  out.levels.reserve(static_cast<size_t>(faces) * levels);
  // The file stores the whole mip chain of one face before the next face begins. Level m of face f
  // therefore ends up at index f * levels + m.
  for (UINT face = 0; face < faces; ++face) {
    UINT w = width, hgt = height;
    for (UINT level = 0; level < levels; ++level) {
      ImageLevel l;
      l.width = w;
      l.height = hgt;
      const size_t bytes = LevelSize(format, w, hgt, &l.pitch);
      // offset never exceeds size: it starts at 128, which the first check guarantees, and grows
      // only by amounts this test has admitted. The subtraction therefore cannot wrap.
      if (bytes > size - offset) {
        error = "DDS data truncated at face " + std::to_string(face) + " level " + std::to_string(level) + ": " +
                std::to_string(bytes) + " bytes needed, " + std::to_string(size - offset) + " left";
        // Drops the levels read so far, so a caller does not see part of a chain.
        out = Image{};
        return false;
      }
      l.bytes.assign(p + offset, p + offset + bytes);
      offset += bytes;
      out.levels.push_back(std::move(l));
      // Each side halves, rounding down, and stops at 1 on its own: 5x3 is followed by 2x1 and
      // then 1x1.
      w = std::max(1u, w / 2);
      hgt = std::max(1u, hgt / 2);
    }
  }
  out.format = format;
  out.faces = faces;
  out.info.Width = width;
  out.info.Height = height;
  out.info.Depth = 1;
  out.info.MipLevels = levels;
  out.info.Format = format;
  out.info.ResourceType = faces == 6 ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE;
  out.info.ImageFileFormat = D3DXIFF_DDS;
  return true;
}

// Converts one level to tightly packed A8R8G8B8. It returns false for a format without a known
// size, for an empty level and for too little data. out must not be the same object as level,
// because its bytes are reset before the source is read.
bool ToArgb(D3DFORMAT format, const ImageLevel& level, ImageLevel& out) {
  UINT pitch = 0;
  const size_t need = LevelSize(format, level.width, level.height, &pitch);
  if (need == 0 || level.bytes.size() < need || level.pitch < pitch) return false;
  out.width = level.width;
  out.height = level.height;
  out.pitch = level.width * 4;
  out.bytes.assign(static_cast<size_t>(out.pitch) * out.height, 0);
  if (IsBlock(format)) {
    const size_t blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    for (UINT by = 0; by < (level.height + 3) / 4; ++by) {
      for (UINT bx = 0; bx < (level.width + 3) / 4; ++bx) {
        uint8_t px[16][4];
        DecodeBlock(format, level.bytes.data() + static_cast<size_t>(by) * level.pitch + bx * blockBytes, px);
        for (UINT i = 0; i < 16; ++i) {
          const UINT x = bx * 4 + i % 4, y = by * 4 + i / 4;
          // Blocks at the right and bottom edges may reach past the image. With a width of 5 the
          // second block supplies only column 4, and its other pixels are dropped.
          if (x < level.width && y < level.height)
            std::memcpy(out.bytes.data() + static_cast<size_t>(y) * out.pitch + x * 4, px[i], 4);
        }
      }
    }
    return true;
  }
  const uint32_t bpp = BytesPerPixel(format);
  const MaskFormat* mask = FindMask(format);
  if (format == D3DFMT_A8R8G8B8) {  // already the layout asked for
    for (UINT y = 0; y < level.height; ++y)
      std::memcpy(out.bytes.data() + static_cast<size_t>(y) * out.pitch,
                  level.bytes.data() + static_cast<size_t>(y) * level.pitch, out.pitch);
    return true;
  }
  // Built once per level so that the search for the shift is not repeated for each pixel. Without
  // a mask entry these stay at zero and the loop does not use them.
  const Channel r(mask ? mask->r : 0), g(mask ? mask->g : 0), b(mask ? mask->b : 0), a(mask ? mask->a : 0);
  for (UINT y = 0; y < level.height; ++y) {
    const uint8_t* s = level.bytes.data() + static_cast<size_t>(y) * level.pitch;
    uint8_t* d = out.bytes.data() + static_cast<size_t>(y) * out.pitch;
    for (UINT x = 0; x < level.width; ++x, s += bpp, d += 4) {
      uint32_t v = 0;
      // Lowest byte first, the order the masks in kMaskFormats assume.
      for (uint32_t k = 0; k < bpp; ++k) v |= static_cast<uint32_t>(s[k]) << (8 * k);
      if (mask) {
        d[0] = static_cast<uint8_t>(b.Expand(v));
        d[1] = static_cast<uint8_t>(g.Expand(v));
        d[2] = static_cast<uint8_t>(r.Expand(v));
        // For a layout without alpha Expand returns 255, so X formats come out opaque whatever
        // their spare bits hold.
        d[3] = static_cast<uint8_t>(a.Expand(v));
      } else if (format == D3DFMT_L8) {
        d[0] = d[1] = d[2] = static_cast<uint8_t>(v);
        d[3] = 0xFF;
      } else if (format == D3DFMT_A8L8) {
        d[0] = d[1] = d[2] = static_cast<uint8_t>(v);
        d[3] = static_cast<uint8_t>(v >> 8);
      } else if (format == D3DFMT_A8) {
        d[0] = d[1] = d[2] = 0;
        d[3] = static_cast<uint8_t>(v);
      } else {
        // Each format with a byte count has a branch above. This catches one later added to
        // BytesPerPixel but not here.
        return false;
      }
    }
  }
  return true;
}

// Converts an A8R8G8B8 level to the given format, the reverse of ToArgb, using a tight pitch. argb
// may have padded rows. out must be a different object, since it is resized and cleared before the
// pixels are read.
bool FromArgb(D3DFORMAT format, const ImageLevel& argb, ImageLevel& out) {
  if (argb.pitch < argb.width * 4 || argb.bytes.size() < static_cast<size_t>(argb.pitch) * argb.height) return false;
  const size_t need = LevelSize(format, argb.width, argb.height, &out.pitch);
  if (need == 0) return false;
  out.width = argb.width;
  out.height = argb.height;
  // The zero fill matters for DXT2 and DXT3, whose alpha nibbles are combined into these bytes
  // with OR.
  out.bytes.assign(need, 0);
  if (IsBlock(format)) {
    const size_t blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    for (UINT by = 0; by < (argb.height + 3) / 4; ++by) {
      for (UINT bx = 0; bx < (argb.width + 3) / 4; ++bx) {
        uint8_t rgba[16 * 4];
        for (UINT i = 0; i < 16; ++i) {
          // Edge blocks repeat the last row and column.
          const UINT x = std::min(bx * 4 + i % 4, argb.width - 1), y = std::min(by * 4 + i / 4, argb.height - 1);
          const uint8_t* s = argb.bytes.data() + static_cast<size_t>(y) * argb.pitch + x * 4;
          // The stb encoder takes R, G, B, A, so red and blue change places.
          rgba[i * 4 + 0] = s[2];
          rgba[i * 4 + 1] = s[1];
          rgba[i * 4 + 2] = s[0];
          rgba[i * 4 + 3] = s[3];
        }
        uint8_t* d = out.bytes.data() + static_cast<size_t>(by) * out.pitch + bx * blockBytes;
        if (format == D3DFMT_DXT1) {
          stb_compress_dxt_block(d, rgba, 0, STB_DXT_HIGHQUAL);
        } else if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3) {
          // Rounds to the nearest of the 16 alpha steps: 128 gives (128 + 8) / 17 = 8, which
          // decodes as 136. The result is at most 15, so it cannot spill into its neighbour's
          // nibble. The encoder then writes just the colour half behind it.
          for (int i = 0; i < 16; ++i) d[i / 2] |= static_cast<uint8_t>(((rgba[i * 4 + 3] + 8) / 17) << ((i & 1) * 4));
          stb_compress_dxt_block(d + 8, rgba, 0, STB_DXT_HIGHQUAL);
        } else {
          // With the alpha argument set, the encoder writes all 16 bytes, the interpolated alpha
          // block first and the colour block after it.
          stb_compress_dxt_block(d, rgba, 1, STB_DXT_HIGHQUAL);
        }
      }
    }
    return true;
  }
  if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) {
    // Eight-bit channels in the same places: the rows as they are, the X layout's unused
    // byte written as ones.
    const size_t row = static_cast<size_t>(argb.width) * 4;
    for (UINT y = 0; y < argb.height; ++y) {
      uint8_t* d = out.bytes.data() + static_cast<size_t>(y) * out.pitch;
      std::memcpy(d, argb.bytes.data() + static_cast<size_t>(y) * argb.pitch, row);
      if (format == D3DFMT_X8R8G8B8)
        for (size_t x = 3; x < row; x += 4) d[x] = 0xFF;
    }
    return true;
  }
  const uint32_t bpp = BytesPerPixel(format);
  const MaskFormat* mask = FindMask(format);
  const Channel r(mask ? mask->r : 0), g(mask ? mask->g : 0), b(mask ? mask->b : 0), a(mask ? mask->a : 0);
  for (UINT y = 0; y < argb.height; ++y) {
    const uint8_t* s = argb.bytes.data() + static_cast<size_t>(y) * argb.pitch;
    uint8_t* d = out.bytes.data() + static_cast<size_t>(y) * out.pitch;
    for (UINT x = 0; x < argb.width; ++x, s += 4, d += bpp) {
      uint32_t v = 0;
      if (mask) {
        // Compress gives 0 for a channel the layout lacks, so the parts can simply be joined.
        // Filling the spare bits next sets 0x8000 in X1R5G5B5 and changes nothing in R5G6B5 or
        // R8G8B8, which have none. The 64-bit shift there keeps a 32-bit layout's shift defined.
        v = b.Compress(s[0]) | g.Compress(s[1]) | r.Compress(s[2]) | a.Compress(s[3]);
        // Unused bits of the X formats are written as ones, as the alpha they stand for.
        if (!mask->a) v |= ~(mask->r | mask->g | mask->b) & static_cast<uint32_t>((uint64_t{1} << mask->bits) - 1);
      } else if (format == D3DFMT_L8) {
        // The weights for blue, green and red add up to 256, and 128 rounds the shift. White stays
        // at 255 and pure green becomes 149.
        v = (s[0] * 29u + s[1] * 150u + s[2] * 77u + 128u) >> 8;
      } else if (format == D3DFMT_A8L8) {
        v = ((s[0] * 29u + s[1] * 150u + s[2] * 77u + 128u) >> 8) | (static_cast<uint32_t>(s[3]) << 8);
      } else if (format == D3DFMT_A8) {
        v = s[3];
      } else {
        return false;
      }
      // Stores the low byte first, matching how ToArgb assembles the value.
      for (uint32_t k = 0; k < bpp; ++k) d[k] = static_cast<uint8_t>(v >> (8 * k));
    }
  }
  return true;
}

}  // namespace dx
}  // namespace tzp
