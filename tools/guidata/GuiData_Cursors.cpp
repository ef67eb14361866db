// The mouse-cursor files: 32 x 32 pictures drawn from a few shapes with a dark outline,
// written as 32-bit ".cur" files, and a spinning wait cursor as an ".ani" animation.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "GuiData.h"

namespace fs = std::filesystem;

namespace tzgd {
namespace {

// Side of the square picture in pixels. The shape coordinates below are written out for 32, so a
// change here alone would clip or shift the drawings, not scale them.
constexpr int kSize = 32;

// A square picture, empty at first, that shapes paint over in call order, later ones winning.
// Coordinates run right and down, and pixel (x, y) is tested at its centre (x + 0.5, y + 0.5). The
// value 0 marks an undrawn pixel, so a shape needs a colour other than 0 to get an outline from
// Done.
class Canvas {
public:
  Canvas() { m_Image.nWidth = m_Image.nHeight = kSize, m_Image.pixels.assign(kSize * kSize, 0); }
  void Set(int x, int y, uint32_t color) {
    // Points off the canvas are dropped, so callers need no bounds check.
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) m_Image.pixels[static_cast<size_t>(y * kSize + x)] = color;
  }
  void Disc(double cx, double cy, double r, uint32_t color) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, color);
  }
  // The width straddles the radius: r = 10 with width 2 paints distances 9 to 11.
  void Ring(double cx, double cy, double r, double width, uint32_t color) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
        if (std::fabs(d - r) <= width / 2) Set(x, y, color);
      }
  }
  // Paints the pixels whose distance to the segment is at most half the width.
  void Line(double x0, double y0, double x1, double y1, double width, uint32_t color) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double px = x + 0.5 - x0;
        const double py = y + 0.5 - y0;
        // t is the place of the pixel's projection along the segment, 0 at the start and 1 at the
        // end. A segment of no length takes t = 0, which avoids the division and leaves a dot.
        double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0;
        // Clamping makes the end point the nearest one for pixels beyond it, which rounds the
        // ends.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double ex = px - t * dx;
        const double ey = py - t * dy;
        if (ex * ex + ey * ey <= width * width / 4) Set(x, y, color);
      }
  }
  // Each cross product tells on which side of one edge the pixel centre lies. Inside, no two signs
  // oppose, so the corners may come in either winding, and a centre right on an edge is painted.
  void Triangle(double ax, double ay, double bx, double by, double cx, double cy, uint32_t color) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
        const double d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
        const double d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) Set(x, y, color);
      }
  }
  // A dark outline around every drawn pixel; the hot spot.
  CursorImage Done(int hotX, int hotY) {
    // The outline goes into a copy while the tests read the untouched picture. Written in place,
    // new outline pixels would count as drawn and spread further along the scan.
    std::vector<uint32_t> out = m_Image.pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        if (m_Image.pixels[static_cast<size_t>(y * kSize + x)] != 0) continue;
        // The four direct neighbours in turn: right, left, below, above. Diagonal ones do not
        // count, so the outline is one pixel thick.
        for (int k = 0; k < 4; ++k) {
          const int nx = x + (k == 0) - (k == 1);
          const int ny = y + (k == 2) - (k == 3);
          if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize) continue;
          if (m_Image.pixels[static_cast<size_t>(ny * kSize + nx)] != 0) out[static_cast<size_t>(y * kSize + x)] = 0xff101010;
        }
      }
    CursorImage image = m_Image;
    image.pixels = out;
    image.nHotX = hotX;
    image.nHotY = hotY;
    return image;
  }

private:
  CursorImage m_Image;
};

// Appends the low 16 bits, low byte first whatever the host's byte order; higher bits are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}
// Takes exactly four characters, without the terminator, so the tag must have at least that many.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

CursorImage Arrow(uint32_t color) {
  Canvas c;
  c.Triangle(2, 2, 2, 24, 17, 17, color);
  c.Line(8, 16, 13, 27, 4, color);
  return c.Done(2, 2);
}

}  // namespace

// Layout: a 6-byte directory, one 16-byte entry, a 40-byte bitmap header, the colour rows, then
// the mask rows. The image must hold at least nWidth x nHeight pixels, as nothing here checks it.
std::vector<uint8_t> CurFile(const CursorImage& image) {
  const uint32_t w = static_cast<uint32_t>(image.nWidth);
  const uint32_t h = static_cast<uint32_t>(image.nHeight);
  // One bit per pixel, each row padded to 4 bytes: width 32 gives 63 / 32 = 1 word, so 4 bytes.
  const uint32_t maskRow = ((w + 31) / 32) * 4;
  // For 32 x 32 this is 40 + 4096 + 128 = 4264, and the whole file has 22 more.
  const uint32_t bytes = 40 + w * h * 4 + maskRow * h;
  std::vector<uint8_t> out;
  PutU16(out, 0);
  // Type 2 marks a cursor; only then do the entry's next two words hold the hot spot.
  PutU16(out, 2);
  PutU16(out, 1);
  // The size has one byte here, and 0 stands for 256.
  out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  PutU16(out, static_cast<uint32_t>(image.nHotX));
  PutU16(out, static_cast<uint32_t>(image.nHotY));
  PutU32(out, bytes);
  // Offset of the bitmap header: 6 + 16 bytes come before it.
  PutU32(out, 22);
  PutU32(out, 40);
  PutU32(out, w);
  // The format counts the colour rows and the mask rows together, so a height of 32 is stored as
  // 64.
  PutU32(out, h * 2);
  PutU16(out, 1);
  PutU16(out, 32);
  PutU32(out, 0);
  PutU32(out, w * h * 4 + maskRow * h);
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  for (uint32_t row = 0; row < h; ++row) {
    const uint32_t y = h - 1 - row;  // bottom-up
    // Low byte first, 0xAARRGGBB lands as blue, green, red, alpha, the order a 32-bit bitmap
    // wants.
    for (uint32_t x = 0; x < w; ++x) PutU32(out, image.pixels[y * w + x]);
  }
  for (uint32_t row = 0; row < h; ++row) {
    const uint32_t y = h - 1 - row;
    std::vector<uint8_t> mask(maskRow, 0);
    for (uint32_t x = 0; x < w; ++x)
      if ((image.pixels[y * w + x] >> 24) == 0) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), mask.begin(), mask.end());
  }
  return out;
}

std::vector<uint8_t> AniFile(const std::vector<CursorImage>& frames, uint32_t dwJiffies) {
  std::vector<uint8_t> list;
  PutTag(list, "fram");
  for (const CursorImage& frame : frames) {
    const std::vector<uint8_t> cur = CurFile(frame);
    PutTag(list, "icon");
    PutU32(list, static_cast<uint32_t>(cur.size()));
    list.insert(list.end(), cur.begin(), cur.end());
    // RIFF chunks start at even offsets. The pad byte stays out of the chunk's own size but counts
    // in the list's.
    if (cur.size() % 2 != 0) list.push_back(0);
  }
  std::vector<uint8_t> body;
  PutTag(body, "ACON");
  PutTag(body, "anih");
  PutU32(body, 36);
  // The first 36 is the chunk's size, this one the header structure's own size field.
  PutU32(body, 36);
  PutU32(body, static_cast<uint32_t>(frames.size()));
  // As many steps as frames: without a sequence chunk they play in stored order, and without a
  // rate chunk all last dwJiffies.
  PutU32(body, static_cast<uint32_t>(frames.size()));
  PutU32(body, 0);
  PutU32(body, 0);
  PutU32(body, 0);
  PutU32(body, 0);
  PutU32(body, dwJiffies);
  PutU32(body, 1);  // the frames are icons
  PutTag(body, "LIST");
  PutU32(body, static_cast<uint32_t>(list.size()));
  body.insert(body.end(), list.begin(), list.end());
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // Counts all that follows this field, including the "ACON" tag.
  PutU32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool WriteCursors(const std::string& folder, std::string* pError) {
  const fs::path dir = fs::path(folder) / "gui" / "cursor";
  std::error_code error;
  // The error is not looked at here; a folder that could not be made shows when the first file
  // fails to open.
  fs::create_directories(dir, error);
  struct File {
    const char* pszName;
    CursorImage image;
  };
  std::vector<File> files;
  files.push_back({"正常.cur", Arrow(0xfff0f0f0)});
  {
    Canvas c;  // split: two blades crossing
    // The blades cross at (14, 14), which is the hot spot.
    c.Line(4, 4, 24, 24, 3, 0xffe0e0e0);
    c.Line(24, 4, 4, 24, 3, 0xffe0e0e0);
    c.Ring(6, 26, 3, 2, 0xffd04040);
    c.Ring(26, 26, 3, 2, 0xffd04040);
    files.push_back({"拆分.cur", c.Done(14, 14)});
  }
  {
    Canvas c;  // collect: a pick
    c.Line(6, 26, 22, 10, 3, 0xff9a6a30);
    c.Line(14, 4, 28, 18, 3, 0xffc0c0c0);
    files.push_back({"采集.cur", c.Done(14, 4)});
  }
  {
    Canvas c;  // attack: a sword
    c.Line(3, 3, 22, 22, 3, 0xffe0e0e0);
    c.Line(16, 26, 26, 16, 3, 0xffd0a020);
    c.Line(22, 22, 28, 28, 3, 0xff804020);
    files.push_back({"攻击.cur", c.Done(3, 3)});
  }
  {
    Canvas c;  // talk: a speech bubble
    c.Disc(16, 13, 10, 0xfff8f8f8);
    c.Triangle(8, 18, 14, 20, 5, 28, 0xfff8f8f8);
    files.push_back({"对话.cur", c.Done(5, 28)});
  }
  {
    Canvas c;  // repair: a hammer
    c.Line(8, 26, 20, 12, 3, 0xff9a6a30);
    c.Line(12, 6, 26, 18, 5, 0xffa0a0a0);
    files.push_back({"修理.cur", c.Done(12, 6)});
  }
  {
    Canvas c;  // drag: four arrows
    c.Line(16, 4, 16, 28, 2, 0xfff0f0f0);
    c.Line(4, 16, 28, 16, 2, 0xfff0f0f0);
    c.Triangle(16, 1, 12, 7, 20, 7, 0xfff0f0f0);
    c.Triangle(16, 31, 12, 25, 20, 25, 0xfff0f0f0);
    c.Triangle(1, 16, 7, 12, 7, 20, 0xfff0f0f0);
    c.Triangle(31, 16, 25, 12, 25, 20, 0xfff0f0f0);
    files.push_back({"拖动.cur", c.Done(16, 16)});
  }
  {
    Canvas c;  // aim: a ring with cross hairs
    c.Ring(16, 16, 10, 2, 0xffff4040);
    // The four bars stop 5 pixels short of the centre, leaving the hot spot in an open middle.
    c.Line(16, 2, 16, 11, 2, 0xffff4040);
    c.Line(16, 21, 16, 30, 2, 0xffff4040);
    c.Line(2, 16, 11, 16, 2, 0xffff4040);
    c.Line(21, 16, 30, 16, 2, 0xffff4040);
    files.push_back({"准心.cur", c.Done(16, 16)});
  }
  {
    Canvas c;  // teleport: an arrow with a ring
    c.Ring(20, 22, 7, 2, 0xff40c0ff);
    c.Triangle(2, 2, 2, 18, 13, 13, 0xff40c0ff);
    files.push_back({"瞬移.cur", c.Done(2, 2)});
  }
  for (const File& file : files) {
    const std::vector<uint8_t> bytes = CurFile(file.image);
    // The names are UTF-8, which u8path states; a plain narrow path would be read in the system's
    // code page on Windows.
    std::ofstream out(dir / fs::u8path(file.pszName), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (pError != nullptr) *pError = std::string("cannot write the cursor ") + file.pszName;
      return false;
    }
  }
  // The wait cursor: a dot going round a ring in eight steps of 6 jiffies.
  std::vector<CursorImage> frames;
  for (int i = 0; i < 8; ++i) {
    Canvas c;
    c.Ring(16, 16, 10, 2, 0xff808080);
    // An eighth of a turn per frame. As y points down the dot runs clockwise: i = 2 puts it at
    // (16, 26), the bottom. A full turn takes 8 x 6 = 48 jiffies, 0.8 s.
    const double a = i * 3.14159265358979 / 4;
    c.Disc(16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 4, 0xffffd040);
    frames.push_back(c.Done(16, 16));
  }
  const std::vector<uint8_t> ani = AniFile(frames, 6);
  std::ofstream out(dir / "0.ani", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(ani.data()), static_cast<std::streamsize>(ani.size()));
  if (!out) {
    if (pError != nullptr) *pError = "cannot write the cursor 0.ani";
    return false;
  }
  return true;
}

}  // namespace tzgd
