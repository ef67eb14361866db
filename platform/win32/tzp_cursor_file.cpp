// The reader of cursor files: ".cur" (and ".ico") directories with BMP or PNG images, and
// ".ani" animations (RIFF "ACON" with "anih", optional "rate" and "seq ", and the frames in
// LIST "fram"). Every offset and size the file gives is checked against the bytes read.
#include <stb/stb_image.h>

#include <cstring>

#include "tzp_cursor.h"

namespace tzp {
namespace {

// Turns the bytes of a cursor file into pictures and timed steps. ParseCursorFile sends RIFF data
// to ReadAni, which hands each "icon" chunk to ReadDirectory, and gives anything else to
// ReadDirectory directly. ReadDirectory settles on one entry, has ReadPng or ReadBmp decode it to
// 0xAARRGGBB, and then sets the hot spot. A reader that returns false may leave its output half
// filled, and ParseCursorFile keeps such remains from its caller.
constexpr size_t kMaxImages = 64;
constexpr int kMaxSide = 256;
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kMaxSteps = 1024;

// The three readers here take little-endian bytes at any alignment and check nothing; the caller
// must have made sure that the bytes are there.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// A BMP image of a directory entry (BITMAPINFOHEADER, the XOR image of twice the height
// counted, then the AND mask), 1, 4, 8, 24 or 32 bits a pixel, uncompressed.
bool ReadBmp(const uint8_t* p, size_t size, CursorPicture* out) {
  if (size < 40) return false;
  const uint32_t header = U32(p);
  if (header < 40 || header > size) return false;
  const int32_t width = I32(p + 4);
  const int32_t height2 = I32(p + 8);
  const uint16_t bits = U16(p + 14);
  const uint32_t compression = U32(p + 16);
  uint32_t colours = U32(p + 32);
  // The height counts the picture and its mask, so 64 means 32 rows. A negative height, which
  // marks a top-down image, is refused.
  if (width <= 0 || width > kMaxSide || height2 <= 0 || height2 > 2 * kMaxSide || (height2 % 2) != 0) return false;
  if (compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int w = width;
  const int h = height2 / 2;
  if (bits <= 8) {
    // A count that is zero or too large is read as a full palette: 16 colours at 4 bits.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  } else {
    colours = 0;
  }
  const size_t palette = header;
  const size_t pixels = palette + static_cast<size_t>(colours) * 4;
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words,
  // so 32 bytes.
  const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const size_t mask = pixels + stride * static_cast<size_t>(h);
  // The colour rows must be there in full, but a missing or cut mask is accepted and counts as no
  // mask at all.
  if (mask > size) return false;
  const bool hasMask = mask + maskStride * static_cast<size_t>(h) <= size;
  out->nWidth = w;
  out->nHeight = h;
  out->argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  bool anyAlpha = false;
  for (int row = 0; row < h; ++row) {
    const uint8_t* line = p + pixels + stride * static_cast<size_t>(row);
    const int y = h - 1 - row;  // bottom-up
    for (int x = 0; x < w; ++x) {
      uint32_t argb = 0;
      if (bits == 32) {
        const uint8_t* px = line + x * 4;
        argb = (static_cast<uint32_t>(px[3]) << 24) | (static_cast<uint32_t>(px[2]) << 16) |
               (static_cast<uint32_t>(px[1]) << 8) | px[0];
        if (px[3] != 0) anyAlpha = true;
      } else if (bits == 24) {
        const uint8_t* px = line + x * 3;
        argb = 0xff000000u | (static_cast<uint32_t>(px[2]) << 16) | (static_cast<uint32_t>(px[1]) << 8) | px[0];
      } else {
        const size_t bit = static_cast<size_t>(x) * bits;
        const uint8_t byte = line[bit / 8];
        // The leftmost pixel sits in the highest bits. At 4 bits and x = 1 the shift is 8 - 4 - 4
        // = 0, so byte 0x2F gives index 15.
        const unsigned index = (byte >> (8 - bits - (bit % 8))) & ((1u << bits) - 1);
        if (index < colours) {
          const uint8_t* c = p + palette + index * 4;
          argb = 0xff000000u | (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[0];
        }
      }
      out->argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = argb;
    }
  }
  // Without alpha in the picture itself the AND mask says what is transparent.
  if (bits == 32 && anyAlpha) return true;
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      uint32_t& argb = out->argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      bool transparent = false;
      if (hasMask) {
        // Mask rows are bottom-up as well. For x = 10 it is byte 1 and bit 0x80 >> 2 = 0x20.
        const uint8_t byte = p[mask + maskStride * static_cast<size_t>(row) + static_cast<size_t>(x) / 8];
        transparent = (byte & (0x80 >> (x % 8))) != 0;
      }
      argb = transparent ? 0 : (argb | 0xff000000u);
    }
  }
  return true;
}

bool ReadPng(const uint8_t* p, size_t size, CursorPicture* out) {
  if (size > 0x7fffffff) return false;
  int w = 0;
  int h = 0;
  int comp = 0;
  stbi_uc* rgba = stbi_load_from_memory(p, static_cast<int>(size), &w, &h, &comp, 4);
  if (rgba == nullptr) return false;
  const bool fits = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
  if (fits) {
    out->nWidth = w;
    out->nHeight = h;
    out->argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < out->argb.size(); ++i) {
      const stbi_uc* px = rgba + i * 4;
      out->argb[i] = (static_cast<uint32_t>(px[3]) << 24) | (static_cast<uint32_t>(px[0]) << 16) |
                     (static_cast<uint32_t>(px[1]) << 8) | px[2];
    }
  }
  stbi_image_free(rgba);
  return fits;
}

// The largest picture of a ".cur" or ".ico" directory (the one with more bits on a tie).
bool ReadDirectory(const uint8_t* p, size_t size, CursorPicture* out) {
  if (size < 6 || U16(p) != 0) return false;
  const uint16_t type = U16(p + 2);
  const size_t count = U16(p + 4);
  // Once this passes, the whole table of 16-byte entries lies within the bytes, so the loop reads
  // it without further checks.
  if ((type != 1 && type != 2) || count == 0 || count > kMaxImages || 6 + count * 16 > size) return false;
  size_t best = count;
  long bestArea = -1;
  int bestBits = -1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = p + 6 + i * 16;
    // One byte cannot hold 256, so the format writes it as 0.
    const long w = e[0] == 0 ? 256 : e[0];
    const long h = e[1] == 0 ? 256 : e[1];
    // In a cursor entry this field is the hot spot's y, not a bit depth. The constant makes equal
    // sizes tie, and the first one wins.
    const int bits = type == 2 ? 32 : U16(e + 6);
    if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) {
      best = i;
      bestArea = w * h;
      bestBits = bits;
    }
  }
  const uint8_t* e = p + 6 + best * 16;
  const uint32_t bytes = U32(e + 8);
  const uint32_t offset = U32(e + 12);
  // Subtracting avoids the overflow that offset + bytes could have in 32 bits. The signature test
  // below reads 8 bytes, hence the minimum.
  if (offset > size || bytes > size - offset || bytes < 8) return false;
  const uint8_t* image = p + offset;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool ok = std::memcmp(image, kPng, 8) == 0 ? ReadPng(image, bytes, out) : ReadBmp(image, bytes, out);
  if (!ok) return false;
  // A cursor's hot spot is in its entry; an icon's is its centre.
  out->nHotX = type == 2 ? U16(e + 4) : out->nWidth / 2;
  out->nHotY = type == 2 ? U16(e + 6) : out->nHeight / 2;
  // SDL refuses a hot spot outside the picture, so 40 in a picture 32 wide becomes 31.
  if (out->nHotX >= out->nWidth) out->nHotX = out->nWidth - 1;
  if (out->nHotY >= out->nHeight) out->nHotY = out->nHeight - 1;
  return true;
}

bool ReadAni(const uint8_t* p, size_t size, CursorFileData* out) {
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "ACON", 4) != 0) return false;
  size_t end = 8 + static_cast<size_t>(U32(p + 4));
  // A declared size that runs past the bytes or cuts into the 12-byte header is replaced by the
  // real one.
  if (end > size || end < 12) end = size;
  uint32_t frames = 0;
  uint32_t steps = 0;
  uint32_t rate = 0;
  std::vector<uint32_t> rates;
  std::vector<uint32_t> sequence;
  bool header = false;
  size_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* chunk = p + at;
    const size_t length = U32(chunk + 4);
    if (length > end - at - 8) return false;
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "anih", 4) == 0) {
      if (length < 36) return false;
      frames = U32(body + 4);
      steps = U32(body + 8);
      rate = U32(body + 28);
      header = true;
    } else if (std::memcmp(chunk, "rate", 4) == 0 || std::memcmp(chunk, "seq ", 4) == 0) {
      std::vector<uint32_t>& list = chunk[0] == 'r' ? rates : sequence;
      for (size_t i = 0; i + 4 <= length && list.size() < kMaxSteps; i += 4) list.push_back(U32(body + i));
    } else if (std::memcmp(chunk, "LIST", 4) == 0 && length >= 4 && std::memcmp(body, "fram", 4) == 0) {
      size_t in = 4;
      while (in + 8 <= length) {
        const uint8_t* icon = body + in;
        const size_t iconLength = U32(icon + 4);
        if (iconLength > length - in - 8) return false;
        if (std::memcmp(icon, "icon", 4) == 0) {
          if (out->frames.size() >= kMaxFrames) return false;
          CursorPicture picture;
          // One unreadable icon fails the whole animation; skipping it would shift the frame
          // numbers that "seq " refers to.
          if (!ReadDirectory(icon + 8, iconLength, &picture)) return false;
          out->frames.push_back(std::move(picture));
        }
        in += 8 + iconLength + (iconLength & 1);
      }
    }
    // Chunks start at even offsets: a length of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  if (!header || out->frames.empty()) return false;
  // Settled after the loop because the chunks may come in any order. The header's counts give way
  // to what was really read when they are zero or too large.
  if (frames == 0 || frames > out->frames.size()) frames = static_cast<uint32_t>(out->frames.size());
  if (steps == 0 || steps > kMaxSteps) steps = sequence.empty() ? frames : static_cast<uint32_t>(sequence.size());
  for (uint32_t i = 0; i < steps; ++i) {
    // Without a sequence the frames go round: 3 frames and 5 steps give 0, 1, 2, 0, 1.
    uint32_t frame = i < sequence.size() ? sequence[i] : i % frames;
    if (frame >= out->frames.size()) frame = 0;
    uint32_t jiffies = i < rates.size() ? rates[i] : rate;
    // A step of 0 jiffies would never show in StepAt. Both lists grow by one entry per step, since
    // StepAt uses the same index for them.
    if (jiffies == 0) jiffies = 1;
    out->steps.push_back(frame);
    out->jiffies.push_back(jiffies);
  }
  return true;
}

}  // namespace

bool ParseCursorFile(const uint8_t* data, size_t size, CursorFileData* out) {
  if (data == nullptr || out == nullptr) return false;
  *out = CursorFileData();
  if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) {
    if (ReadAni(data, size, out)) return true;
    *out = CursorFileData();
    return false;
  }
  CursorPicture picture;
  if (!ReadDirectory(data, size, &picture)) return false;
  out->frames.push_back(std::move(picture));
  // A still picture is a single step; its 0 jiffies do no harm because StepAt returns early for
  // one step.
  out->steps.push_back(0);
  out->jiffies.push_back(0);
  return true;
}

}  // namespace tzp
