// Formats, flexible vertex formats, state groups and the names the layer prints.
#include <cstdio>
#include <mutex>
#include <set>

#include "tzp_d3d9_local.h"

namespace tzp {
namespace d3d9 {

namespace {

//                 format                   name                       bytes block depth stencil texture target
const FormatInfo kFormats[] = {
    {D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", 4, false, false, false, true, true},
    {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", 4, false, false, false, true, true},
    {D3DFMT_R8G8B8, "D3DFMT_R8G8B8", 3, false, false, false, true, false},
    {D3DFMT_R5G6B5, "D3DFMT_R5G6B5", 2, false, false, false, true, true},
    {D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", 2, false, false, false, true, true},
    {D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", 2, false, false, false, true, true},
    {D3DFMT_A4R4G4B4, "D3DFMT_A4R4G4B4", 2, false, false, false, true, true},
    {D3DFMT_X4R4G4B4, "D3DFMT_X4R4G4B4", 2, false, false, false, true, false},
    {D3DFMT_A8, "D3DFMT_A8", 1, false, false, false, true, false},
    {D3DFMT_L8, "D3DFMT_L8", 1, false, false, false, true, false},
    {D3DFMT_A8L8, "D3DFMT_A8L8", 2, false, false, false, true, false},
    {D3DFMT_L16, "D3DFMT_L16", 2, false, false, false, true, false},
    {D3DFMT_A8B8G8R8, "D3DFMT_A8B8G8R8", 4, false, false, false, true, true},
    {D3DFMT_X8B8G8R8, "D3DFMT_X8B8G8R8", 4, false, false, false, true, true},
    {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", 4, false, false, false, true, true},
    {D3DFMT_A2B10G10R10, "D3DFMT_A2B10G10R10", 4, false, false, false, true, true},
    {D3DFMT_G16R16, "D3DFMT_G16R16", 4, false, false, false, true, true},
    {D3DFMT_A16B16G16R16, "D3DFMT_A16B16G16R16", 8, false, false, false, true, true},
    {D3DFMT_R16F, "D3DFMT_R16F", 2, false, false, false, true, true},
    {D3DFMT_G16R16F, "D3DFMT_G16R16F", 4, false, false, false, true, true},
    {D3DFMT_A16B16G16R16F, "D3DFMT_A16B16G16R16F", 8, false, false, false, true, true},
    {D3DFMT_R32F, "D3DFMT_R32F", 4, false, false, false, true, true},
    {D3DFMT_G32R32F, "D3DFMT_G32R32F", 8, false, false, false, true, true},
    {D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F", 16, false, false, false, true, true},
    {D3DFMT_DXT1, "D3DFMT_DXT1", 8, true, false, false, true, false},
    {D3DFMT_DXT2, "D3DFMT_DXT2", 16, true, false, false, true, false},
    {D3DFMT_DXT3, "D3DFMT_DXT3", 16, true, false, false, true, false},
    {D3DFMT_DXT4, "D3DFMT_DXT4", 16, true, false, false, true, false},
    {D3DFMT_DXT5, "D3DFMT_DXT5", 16, true, false, false, true, false},
    {D3DFMT_D16, "D3DFMT_D16", 2, false, true, false, false, false},
    {D3DFMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE", 2, false, true, false, false, false},
    {D3DFMT_D24S8, "D3DFMT_D24S8", 4, false, true, true, false, false},
    {D3DFMT_D24X8, "D3DFMT_D24X8", 4, false, true, false, false, false},
    {D3DFMT_D24FS8, "D3DFMT_D24FS8", 4, false, true, true, false, false},
    {D3DFMT_D32, "D3DFMT_D32", 4, false, true, false, false, false},
    {D3DFMT_D32F_LOCKABLE, "D3DFMT_D32F_LOCKABLE", 4, false, true, false, false, false},
};

// Takes the 8 bits of `color` at `shift` and scales them to `bits` bits. Adding 127 before
// dividing by 255 rounds to nearest: 128 to 5 bits is (128 * 31 + 127) / 255 = 16, and 255 gives
// 31. With one bit, 127 gives 0 and 128 gives 1.
uint32_t Channel(D3DCOLOR color, int shift, int bits) {
  const uint32_t value = (color >> shift) & 0xff;
  // Rounded conversion from 8 bits to `bits` bits.
  return (value * ((1u << bits) - 1) + 127) / 255;
}

// The 8 bits at `shift` as a float from 0 to 1; 255 gives exactly 1.0, so PackColor never hands
// Half a value outside its range.
float Unit(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xff) / 255.0f; }

// Builds the 16-bit float by hand from the bits of the 32-bit one: 5 exponent bits above 10
// mantissa bits, sign bit clear. 1.0 becomes 0x3c00 and 128/255 becomes 0x3804.
uint16_t Half(float value) {
  // Values are in [0, 1] here: no infinities, no negative numbers.
  if (value <= 0.0f) {
    return 0;
  }
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  // Moves the exponent from a bias of 127 to one of 15. 1.0 gives 15; the smallest non-zero input
  // from PackColor, 1/255, gives 7.
  const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
  uint32_t mantissa = bits & 0x7fffff;
  // Too small for a normal half: the implied leading one is made explicit and shifted down into a
  // subnormal, with the low bits cut off.
  if (exponent <= 0) {
    return static_cast<uint16_t>((mantissa | 0x800000) >> (14 - exponent));
  }
  mantissa += 0x1000;  // round to nearest
  // Rounding up carried out of the 23 mantissa bits, as for a mantissa of 0x7ff000 or more. The
  // result is the next power of two: exponent plus one, mantissa zero.
  if (mantissa & 0x800000) {
    return static_cast<uint16_t>(((exponent + 1) << 10));
  }
  return static_cast<uint16_t>((exponent << 10) | (mantissa >> 13));
}

// Stores a value in the machine's byte order. The copy is used because `pixel` may have no
// alignment, as in a row of 2-byte pixels. Callers name T explicitly, since it decides how many
// bytes are written.
template <class T>
void Put(uint8_t* pixel, T value) {
  std::memcpy(pixel, &value, sizeof(value));
}

}  // namespace

// Linear search by format code. The result points into the constant table, so it stays valid for
// the whole run and must not be freed.
const FormatInfo* FindFormat(D3DFORMAT format) {
  for (const auto& info : kFormats) {
    if (info.format == format) {
      return &info;
    }
  }
  return nullptr;
}

// Rows are packed with no padding: 5 pixels of R8G8B8 take 15 bytes. Block formats round up to
// whole blocks, so 5 pixels of DXT1 need 2 blocks, 16 bytes, and a 1-pixel mip level still takes a
// full block.
uint32_t FormatPitch(const FormatInfo& info, uint32_t width) {
  return info.block ? ((width + 3) / 4) * info.bytes : width * info.bytes;
}

// Must round the same way as FormatPitch, because FormatSize multiplies the two: a DXT level 2
// pixels high still has one row of blocks.
uint32_t FormatRows(const FormatInfo& info, uint32_t height) { return info.block ? (height + 3) / 4 : height; }

// D3DCOLOR holds alpha in bits 24-31, red in 16-23, green in 8-15 and blue in 0-7, hence the
// shifts below. Each case writes exactly info.bytes bytes, so `pixel` needs at least that much
// room.
bool PackColor(const FormatInfo& info, D3DCOLOR c, uint8_t* pixel) {
  switch (info.format) {
    // These formats share the layout of D3DCOLOR, so the value is stored as it is. The X format's
    // filler byte receives the alpha.
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      Put<uint32_t>(pixel, c);
      return true;
    // Three bytes have no matching integer type, so they are written singly, blue first, which is
    // how a little-endian 24-bit pixel lies in memory.
    case D3DFMT_R8G8B8:
      pixel[0] = static_cast<uint8_t>(c);
      pixel[1] = static_cast<uint8_t>(c >> 8);
      pixel[2] = static_cast<uint8_t>(c >> 16);
      return true;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      // Alpha and green stay in place while red and blue change places: 0x11223344 becomes
      // 0x11443322.
      Put<uint32_t>(pixel, (c & 0xff00ff00u) | ((c >> 16) & 0xff) | ((c & 0xff) << 16));
      return true;
    case D3DFMT_R5G6B5:
      // For 0xffff8000 the channels are 31, 32 and 0, which pack to 0xfc00. Green has 6 bits, the
      // others 5.
      Put<uint16_t>(pixel, static_cast<uint16_t>((Channel(c, 16, 5) << 11) | (Channel(c, 8, 6) << 5) | Channel(c, 0, 5)));
      return true;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      Put<uint16_t>(pixel, static_cast<uint16_t>((Channel(c, 24, 1) << 15) | (Channel(c, 16, 5) << 10) |
                                                 (Channel(c, 8, 5) << 5) | Channel(c, 0, 5)));
      return true;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
      Put<uint16_t>(pixel, static_cast<uint16_t>((Channel(c, 24, 4) << 12) | (Channel(c, 16, 4) << 8) |
                                                 (Channel(c, 8, 4) << 4) | Channel(c, 0, 4)));
      return true;
    case D3DFMT_A8:
      pixel[0] = static_cast<uint8_t>(c >> 24);
      return true;
    // Luminance is taken from red alone, with no weighting of the three channels; A8L8 and L16 do
    // the same.
    case D3DFMT_L8:
      pixel[0] = static_cast<uint8_t>(c >> 16);
      return true;
    case D3DFMT_A8L8:
      pixel[0] = static_cast<uint8_t>(c >> 16);
      pixel[1] = static_cast<uint8_t>(c >> 24);
      return true;
    case D3DFMT_L16:
      // Multiplying by 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 0xff
      // becomes 0xffff, the full 16-bit range.
      Put<uint16_t>(pixel, static_cast<uint16_t>(((c >> 16) & 0xff) * 257));
      return true;
    case D3DFMT_A2R10G10B10:
      Put<uint32_t>(pixel, (Channel(c, 24, 2) << 30) | (Channel(c, 16, 10) << 20) | (Channel(c, 8, 10) << 10) |
                               Channel(c, 0, 10));
      return true;
    // Same as A2R10G10B10 with red and blue exchanged: here red sits in the low 10 bits.
    case D3DFMT_A2B10G10R10:
      Put<uint32_t>(pixel, (Channel(c, 24, 2) << 30) | (Channel(c, 0, 10) << 20) | (Channel(c, 8, 10) << 10) |
                               Channel(c, 16, 10));
      return true;
    case D3DFMT_G16R16:
      // Red goes to the low half and green to the high half. The unsigned factor keeps 255 * 257
      // shifted by 16 out of signed overflow.
      Put<uint32_t>(pixel, (((c >> 8) & 0xff) * 257u << 16) | (((c >> 16) & 0xff) * 257u));
      return true;
    case D3DFMT_A16B16G16R16: {
      // Direct3D names channels from the highest bits down, so in memory the order is red, green,
      // blue, alpha. The wide float formats below follow the same order.
      const uint16_t v[4] = {static_cast<uint16_t>(((c >> 16) & 0xff) * 257), static_cast<uint16_t>(((c >> 8) & 0xff) * 257),
                             static_cast<uint16_t>((c & 0xff) * 257), static_cast<uint16_t>(((c >> 24) & 0xff) * 257)};
      std::memcpy(pixel, v, sizeof(v));
      return true;
    }
    case D3DFMT_R16F:
      Put<uint16_t>(pixel, Half(Unit(c, 16)));
      return true;
    case D3DFMT_G16R16F: {
      const uint16_t v[2] = {Half(Unit(c, 16)), Half(Unit(c, 8))};
      std::memcpy(pixel, v, sizeof(v));
      return true;
    }
    case D3DFMT_A16B16G16R16F: {
      const uint16_t v[4] = {Half(Unit(c, 16)), Half(Unit(c, 8)), Half(Unit(c, 0)), Half(Unit(c, 24))};
      std::memcpy(pixel, v, sizeof(v));
      return true;
    }
    case D3DFMT_R32F:
      Put<float>(pixel, Unit(c, 16));
      return true;
    case D3DFMT_G32R32F: {
      const float v[2] = {Unit(c, 16), Unit(c, 8)};
      std::memcpy(pixel, v, sizeof(v));
      return true;
    }
    case D3DFMT_A32B32G32R32F: {
      const float v[4] = {Unit(c, 16), Unit(c, 8), Unit(c, 0), Unit(c, 24)};
      std::memcpy(pixel, v, sizeof(v));
      return true;
    }
    // Compressed and depth formats end here; `pixel` is left untouched.
    default:
      return false;
  }
}

// FvfElements advances its offsets by these sizes, so a wrong size here would shift each later
// element of the vertex.
uint32_t DeclTypeSize(BYTE type) {
  switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
    case D3DDECLTYPE_FLOAT16_2:
      return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
      return 8;
    case D3DDECLTYPE_FLOAT3:
      return 12;
    case D3DDECLTYPE_FLOAT4:
      return 16;
    // Also covers D3DDECLTYPE_UNUSED, which takes no space.
    default:
      return 0;
  }
}

// Walks the flags in the fixed order in which a flexible vertex lies in memory, so the steps must
// not be reordered. XYZ, normal and one default texture coordinate set give offsets 0, 12 and 24
// and a stride of 32. `stride` may be null. An FVF of 0 also gives an empty list and stride 0,
// just like an invalid one.
std::vector<D3DVERTEXELEMENT9> FvfElements(DWORD fvf, UINT* stride) {
  std::vector<D3DVERTEXELEMENT9> elements;
  WORD offset = 0;
  // Places an element at the current offset, then moves the offset past it; when the last one is
  // added, the offset is the vertex size.
  auto add = [&](BYTE type, BYTE usage, BYTE index) {
    elements.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
    offset = static_cast<WORD>(offset + DeclTypeSize(type));
  };
  const DWORD position = fvf & D3DFVF_POSITION_MASK;
  switch (position) {
    // No position flag is accepted: the vertex just has no position element.
    case 0:
      break;
    case D3DFVF_XYZ:
      add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
      break;
    case D3DFVF_XYZRHW:
      add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
      break;
    case D3DFVF_XYZW:
      add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
      break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5: {
      add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
      // The position codes rise in steps of 2 from XYZRHW, so XYZB1 gives 1 and XYZB5 gives 5.
      int betas = static_cast<int>((position - D3DFVF_XYZRHW) / 2);  // XYZB1 has one
      const bool lastIndices = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
      // With a LASTBETA flag the last 4-byte beta holds packed matrix indices instead of a weight.
      // XYZB4 with LASTBETA_UBYTE4 has 3 weights and then the indices; XYZB1 with it has indices
      // only.
      int weights = lastIndices ? betas - 1 : betas;
      if (weights > 4) {
        // A fifth weight has no element of its own: it is skipped.
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_BLENDWEIGHT, 0);
        // The skipped weight still occupies 4 bytes of the vertex, so what follows must start
        // after it. XYZB5 without indices reaches offset 32: 12 for the position, 16 for four
        // weights, 4 for the fifth.
        offset = static_cast<WORD>(offset + 4 * (weights - 4));
      } else if (weights > 0) {
        // FLOAT1 to FLOAT4 are consecutive values, so the weight count selects the type: 3 weights
        // give FLOAT3.
        add(static_cast<BYTE>(D3DDECLTYPE_FLOAT1 + weights - 1), D3DDECLUSAGE_BLENDWEIGHT, 0);
      }
      if (lastIndices) {
        add((fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_BLENDINDICES, 0);
      }
      break;
    }
    // Combinations of position bits that name no position type make the whole format invalid.
    default:
      if (stride != nullptr) {
        *stride = 0;
      }
      return {};
  }
  if (fvf & D3DFVF_NORMAL) {
    add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
  }
  if (fvf & D3DFVF_PSIZE) {
    add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
  }
  if (fvf & D3DFVF_DIFFUSE) {
    add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
  }
  if (fvf & D3DFVF_SPECULAR) {
    add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
  }
  const DWORD texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The field can hold up to 15, but there are size bits for only 8 sets; a larger count would
  // shift past the 32 bits of the FVF in the loop below.
  if (texCount > 8) {
    if (stride != nullptr) {
      *stride = 0;
    }
    return {};
  }
  for (DWORD i = 0; i < texCount; ++i) {
    // Each set has 2 size bits from bit 16 up. Their coding is not in order of size: 0 means two
    // floats, 1 three, 2 four and 3 one, which the table below follows.
    const DWORD size = (fvf >> (16 + 2 * i)) & 3;
    static const BYTE kTypes[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4, D3DDECLTYPE_FLOAT1};
    add(kTypes[size], D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(i));
  }
  if (stride != nullptr) {
    *stride = offset;
  }
  return elements;
}

// Lists use separate vertices for each primitive, while strips and fans share them: 4 triangles
// need 12 vertices as a list but 6 as a strip. For indexed draws the same number counts indices.
UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT count) {
  switch (type) {
    case D3DPT_POINTLIST:
      return count;
    case D3DPT_LINELIST:
      return count * 2;
    case D3DPT_LINESTRIP:
      return count + 1;
    case D3DPT_TRIANGLELIST:
      return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return count + 2;
    default:
      return 0;
  }
}

// Packs Direct3D's two separate sampler ranges into one array index. Pixel samplers keep their
// numbers, the displacement sampler 256 becomes 16, and vertex samplers 257 to 260 become 17 to
// 20. Numbers 16 to 255 give -1, so check the sign before indexing.
int SamplerSlot(DWORD sampler) {
  if (sampler < 16) {
    return static_cast<int>(sampler);
  }
  if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER3) {
    return static_cast<int>(16 + sampler - D3DDMAPSAMPLER);
  }
  return -1;
}

// Returns DirtyBits flags, possibly several. States that change the generated programs are kept
// apart from those that only feed them values, so that a new value need not mean a new program.
uint64_t RenderStateGroup(DWORD state) {
  switch (state) {
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC:
    case D3DRS_STENCILENABLE:
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
    case D3DRS_STENCILWRITEMASK:
    case D3DRS_TWOSIDEDSTENCILMODE:
    case D3DRS_CCW_STENCILFAIL:
    case D3DRS_CCW_STENCILZFAIL:
    case D3DRS_CCW_STENCILPASS:
    case D3DRS_CCW_STENCILFUNC:
      return kDirtyDepthStencil;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_BLENDOP:
    case D3DRS_SEPARATEALPHABLENDENABLE:
    case D3DRS_SRCBLENDALPHA:
    case D3DRS_DESTBLENDALPHA:
    case D3DRS_BLENDOPALPHA:
    case D3DRS_BLENDFACTOR:
    case D3DRS_COLORWRITEENABLE:
    case D3DRS_COLORWRITEENABLE1:
    case D3DRS_COLORWRITEENABLE2:
    case D3DRS_COLORWRITEENABLE3:
      return kDirtyBlend;
    case D3DRS_FILLMODE:
    case D3DRS_CULLMODE:
    case D3DRS_SCISSORTESTENABLE:
    case D3DRS_DEPTHBIAS:
    case D3DRS_SLOPESCALEDEPTHBIAS:
    case D3DRS_POINTSIZE:
    case D3DRS_CLIPPLANEENABLE:
      return kDirtyRaster;
    case D3DRS_SHADEMODE:
      return kDirtyPixelPipe | kDirtyVertexPipe;
    // Alpha test and fog switches alter the programs themselves; the reference value, fog colour
    // and fog distances in the next group are plain constants.
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAFUNC:
    case D3DRS_FOGENABLE:
    case D3DRS_FOGTABLEMODE:
    case D3DRS_SPECULARENABLE:
      return kDirtyPixelPipe | kDirtyVertexPipe;
    case D3DRS_ALPHAREF:
    case D3DRS_FOGCOLOR:
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_TEXTUREFACTOR:
      return kDirtyPixelConstants;
    case D3DRS_LIGHTING:
    case D3DRS_FOGVERTEXMODE:
    case D3DRS_COLORVERTEX:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_RANGEFOGENABLE:
    case D3DRS_VERTEXBLEND:
      return kDirtyVertexPipe;
    case D3DRS_AMBIENT:
      return kDirtyLighting;
    // A state not listed belongs to no group, so changing it marks nothing for the back end.
    default:
      return 0;
  }
}

uint64_t StageStateGroup(DWORD type) {
  switch (type) {
    case D3DTSS_TEXCOORDINDEX:
    case D3DTSS_TEXTURETRANSFORMFLAGS:
      return kDirtyVertexPipe | kDirtyPixelPipe;
    case D3DTSS_CONSTANT:
      return kDirtyPixelConstants;
    case D3DTSS_BUMPENVMAT00:
    case D3DTSS_BUMPENVMAT01:
    case D3DTSS_BUMPENVMAT10:
    case D3DTSS_BUMPENVMAT11:
    case D3DTSS_BUMPENVLSCALE:
    case D3DTSS_BUMPENVLOFFSET:
      return 0;
    // Unlike RenderStateGroup, an unlisted type counts as shaping both programs. This is where the
    // colour and alpha operations and their arguments land.
    default:
      return kDirtyPixelPipe | kDirtyVertexPipe;
  }
}

// The text goes through "%s" so that a percent sign in it is not read as a format. The flush gets
// the line out even if the process dies right after.
void Log(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// Remembers each text for the life of the process. Only identical texts are merged, so one
// containing a changing number prints for each number and keeps growing the set.
void WarnOnce(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> shown;
  // Held during the write as well, so warnings from several threads come out one at a time. Log
  // takes no lock, so calling it here cannot deadlock.
  std::lock_guard<std::mutex> lock(mutex);
  if (shown.insert(text).second) {
    Log(text);
  }
}

}  // namespace d3d9

// Never returns null, and the strings are literals the caller must not free.
const char* D3D9FormatName(D3DFORMAT format) {
  const d3d9::FormatInfo* info = d3d9::FindFormat(format);
  if (info != nullptr) {
    return info->name;
  }
  // These are valid codes that describe no pixel, so they stay out of the table and FindFormat
  // returns null for them.
  switch (format) {
    case D3DFMT_UNKNOWN:
      return "D3DFMT_UNKNOWN";
    case D3DFMT_INDEX16:
      return "D3DFMT_INDEX16";
    case D3DFMT_INDEX32:
      return "D3DFMT_INDEX32";
    default:
      return "unknown";
  }
}

}  // namespace tzp
