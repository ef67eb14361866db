#pragma once
// CPU-side image files for the D3DX texture calls: decoding (BMP, TGA, PNG, JPG through stb;
// DDS through our own reader), encoding (BMP, TGA, PNG, JPG), block decompression, scaling
// and the D3DX size rules.
//
// What holds everywhere here:
//   - Decoded pixels of the common formats are 32-bit A8R8G8B8 (bytes B, G, R, A in memory),
//     rows top to bottom, pitch = width * 4. A format without alpha decodes with alpha 255.
//   - DDS levels keep the file's own format (DXT blocks or uncompressed pixels); ToArgb turns
//     any supported level into A8R8G8B8.
//   - No call reads past the bytes it is given, whatever a header claims; failures return
//     false and set a readable reason.
//   - Before anything is allocated for pixels, a header's size is checked against the bytes
//     behind it: uncompressed data must be present in full; run-length data can describe
//     at most 128 pixels a packet (TGA) or 255 pixels per 2 bytes (BMP); PNG data can
//     inflate at most 1032-fold; JPEG data holds at most 512 pixels a byte. Images wider or
//     higher than 16384 pixels, and BMP, TGA, PNG and JPEG images of more than
//     kMaxImagePixels (256 MiB decoded), are refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "d3dx9tex.h"

namespace tzp {
namespace dx {

// Most pixels a decoded BMP, TGA, PNG or JPEG image may hold (8192 x 8192, 4 bytes each).
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 26;

// One mip level of one face.
struct ImageLevel {
  UINT width = 0;
  UINT height = 0;
  UINT pitch = 0;  // bytes per row; for block formats, per row of 4x4 blocks
  std::vector<uint8_t> bytes;
};

struct Image {
  D3DXIMAGE_INFO info{};
  D3DFORMAT format = D3DFMT_UNKNOWN;  // format of `levels` (A8R8G8B8 for stb formats)
  UINT faces = 1;                     // 6 for a cube map (+X, -X, +Y, -Y, +Z, -Z)
  std::vector<ImageLevel> levels;     // face-major: face * info.MipLevels + level

  const ImageLevel& Level(UINT face, UINT level) const { return levels[face * info.MipLevels + level]; }
  // Whether the file holds this level of this face at this size.
  bool HasLevel(UINT face, UINT level, UINT width, UINT height) const {
    return level < info.MipLevels && Level(face, level).width == width && Level(face, level).height == height;
  }
};

// Reads any supported file. A DDS cube map gives faces = 6 and ResourceType CUBETEXTURE.
bool DecodeImage(const void* data, size_t size, Image& out, std::string& error);
// Reads the header only (sizes, format, kind), as D3DXGetImageInfoFromFileInMemory does.
bool ReadImageInfo(const void* data, size_t size, D3DXIMAGE_INFO& info, std::string& error);
bool DecodeDds(const void* data, size_t size, Image& out, std::string& error);

// Bytes of one level of `format` (block formats round up to whole 4x4 blocks); 0 for a
// format the reader does not know.
size_t LevelSize(D3DFORMAT format, UINT width, UINT height, UINT* pitch = nullptr);

// Converts a level of a supported format (DXT1-5, A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5,
// X1R5G5B5, A1R5G5B5, A4R4G4B4, X4R4G4B4, A8B8G8R8, X8B8G8R8, A8, L8, A8L8) to A8R8G8B8.
bool ToArgb(D3DFORMAT format, const ImageLevel& level, ImageLevel& out);
// The other way: packs A8R8G8B8 into `format` (the uncompressed ones above, and DXT1/3/5).
bool FromArgb(D3DFORMAT format, const ImageLevel& argb, ImageLevel& out);

// Writes A8R8G8B8 pixels (top row first) as a file. BMP is 24-bit, TGA and PNG keep alpha,
// JPG drops it.
bool EncodeImage(D3DXIMAGE_FILEFORMAT fileFormat, const ImageLevel& argb, std::vector<uint8_t>& out,
                 std::string& error);

// Scales A8R8G8B8 pixels from `src` (a rectangle of it) to a dstWidth x dstHeight image
// with a D3DX filter value: NONE copies without scaling (clipped, the rest transparent
// black), POINT takes the nearest pixel, LINEAR/TRIANGLE/BOX filter (box average when
// shrinking, bilinear when enlarging). D3DX_DEFAULT means TRIANGLE.
void Scale(const ImageLevel& src, const RECT& srcRect, UINT dstWidth, UINT dstHeight, DWORD filter,
           ImageLevel& dst);
// The next level of a mip chain (half size, at least 1), box filtered.
void HalfSize(const ImageLevel& src, ImageLevel& dst);

// Texture size for a requested width or height: D3DX_DEFAULT (and 0) round the file's size
// up to a power of two; D3DX_DEFAULT_NONPOW2 and D3DX_FROM_FILE keep it; other values
// are taken as given.
UINT ResolveSize(UINT requested, UINT fileSize);
// Mip count for a request: 0 and D3DX_DEFAULT give the whole chain, D3DX_FROM_FILE the
// file's count (at most the whole chain), n at most the whole chain.
UINT ResolveMipLevels(UINT requested, UINT width, UINT height, UINT fileLevels);
// Number of levels from width x height down to 1x1.
UINT FullChain(UINT width, UINT height);

}  // namespace dx
}  // namespace tzp
