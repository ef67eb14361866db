// tzeffectpics: draws the effect pictures of the project's own into a data folder.
//
//   tzeffectpics <data folder>        (the project keeps them in data/)
//
// gui/FlyFont/BigNumber.tga: the sprite sheet of the floating combat text, 512 x 512 RGBA,
// a run-length TGA. Layout, as the client cuts it: four rows of twelve 35 x 45 cells at y = 45, 92, 140 and
// 188, cell k at x = 35 k holding digit k (k = 0 to 9) and the prefix sign "+" (k = 10);
// the rows differ in colour (gains gold, hurt red, hits white, healing green). The word
// sprites lie above the rows and to their right, at the rectangles the client reads.
// Glyphs are a blocky 5 x 7 face of this tool's own, scaled up and outlined in black.
//
// Effect/GroudEffect/ring.tga and GroudEffect.material: the ring under the selected target,
// a soft 64 x 64 annulus, and its material (effect fx/decal, the ring in slot 0).
//
// Effect/normalwater: the water of the maps. wave0.tga and wave1.tga, two tileable 64 x 64
// plain (not run-length) TGA normal maps of crossing sine ripples (x, z, y in red, green, blue, up = 1 at 255);
// grassenvmap1024.dds, the environment cube every water surface reflects (six 32 x 32 faces
// of A8R8G8B8 with their whole mip chain: a sky from pale blue overhead to haze at the
// horizon, green ground below); water.material, effect fx/water with the two wave maps in
// slots 0 and 1 (the map table's water path names it).
#include <stb/stb_image_write.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RXGraphics_Material.h"

namespace {

constexpr int kSize = 512;

struct Rgba {
  uint8_t r, g, b, a;
};

// 5 x 7 glyphs, one string of seven rows of five cells each ('#' set).
struct Glyph {
  char c;
  const char* rows[7];
};
const Glyph kFace[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

const Glyph* Find(char c) {
  for (const Glyph& g : kFace)
    if (g.c == c) return &g;
  return nullptr;
}

class Sheet {
public:
  explicit Sheet(int size = kSize) : m_Size(size), m_Pixels(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0}) {}
  void Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= m_Size || y >= m_Size) return;
    m_Pixels[static_cast<size_t>(y) * m_Size + x] = c;
  }
  // One glyph at (x, y) with cells of s x s pixels, outlined by one cell-width of black
  // clipped to the box (x0, y0, x1, y1).
  void Char(char c, int x, int y, int s, Rgba fill, int x0, int y0, int x1, int y1) {
    const Glyph* g = Find(c);
    if (g == nullptr) return;
    auto cell = [&](int gx, int gy, Rgba colour, int grow) {
      for (int py = gy * s - grow; py < (gy + 1) * s + grow; ++py) {
        for (int px = gx * s - grow; px < (gx + 1) * s + grow; ++px) {
          const int X = x + px, Y = y + py;
          if (X >= x0 && X < x1 && Y >= y0 && Y < y1) Set(X, Y, colour);
        }
      }
    };
    const int outline = std::max(1, s / 2);
    for (int pass = 0; pass < 2; ++pass) {
      for (int gy = 0; gy < 7; ++gy) {
        for (int gx = 0; gx < 5; ++gx) {
          if (g->rows[gy][gx] != '#') continue;
          if (pass == 0) {
            cell(gx, gy, Rgba{0, 0, 0, 255}, outline);
          } else {
            // A lighter top half gives the numbers some depth.
            const Rgba shade = gy < 3 ? Rgba{static_cast<uint8_t>(std::min(255, fill.r + 40)),
                                             static_cast<uint8_t>(std::min(255, fill.g + 40)),
                                             static_cast<uint8_t>(std::min(255, fill.b + 40)), 255}
                                      : fill;
            cell(gx, gy, shade, 0);
          }
        }
      }
    }
  }
  // A word centred in the box (x, y, w, h) in cells of s pixels (smaller when it does not
  // fit).
  void Word(const std::string& text, int x, int y, int w, int h, int s, Rgba fill) {
    const int n = static_cast<int>(text.size());
    while (s > 1 && n * 6 * s - s + s > w) --s;
    const int advance = 6 * s;
    const int width = n * advance - s;
    int cx = x + (w - width) / 2;
    const int cy = y + (h - 7 * s) / 2;
    for (char c : text) {
      Char(c, cx, cy, s, fill, x, y, x + w, y + h);
      cx += advance;
    }
  }
  // A run-length TGA, or with bRle false a plain one: a picture with few runs gains nothing
  // from the runs, and the plain rows are read in one piece each.
  bool Write(const std::string& path, bool bRle = true) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    stbi_write_tga_with_rle = bRle ? 1 : 0;
    return stbi_write_tga(path.c_str(), m_Size, m_Size, 4, m_Pixels.data()) != 0;
  }

private:
  int m_Size;
  std::vector<Rgba> m_Pixels;
};

struct Header {
  int x, y, w, h;
  const char* text;
  Rgba colour;
};

bool WriteSheet(const std::string& path) {
  Sheet sheet;
  // Digit rows: gains, hurt, hits, healing.
  const int tops[4] = {45, 92, 140, 188};
  const Rgba rows[4] = {{240, 190, 40, 255}, {230, 40, 30, 255}, {250, 250, 245, 255}, {60, 220, 70, 255}};
  const char cells[] = "0123456789+";
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 11; ++k) {
      // 5 x 7 cells of 5 pixels: 25 x 35 inside the 35 x 45 cell.
      sheet.Char(cells[k], 35 * k + 5, tops[r] + 5, 5, rows[r], 35 * k, tops[r], 35 * k + 35, tops[r] + 45);
    }
  }
  // Word sprites at the rectangles of the client's type table.
  const Header headers[] = {
      {94, 0, 93, 43, "MISS", {250, 250, 245, 255}},    {0, 0, 93, 43, "DODGE", {120, 200, 250, 255}},
      {187, 0, 81, 43, "MISS", {230, 40, 30, 255}},      {271, 0, 85, 43, "EXP", {240, 190, 40, 255}},
      {356, 0, 74, 43, "GAIN", {240, 190, 40, 255}},     {430, 0, 79, 44, "GOLD", {240, 190, 40, 255}},
      {430, 46, 79, 44, "COIN", {200, 200, 210, 255}},   {433, 94, 76, 44, "FAME", {200, 120, 250, 255}},
      {433, 144, 76, 44, "QI", {60, 220, 70, 255}},      {433, 192, 76, 44, "BONUS", {240, 190, 40, 255}},
      {321, 235, 110, 44, "SKILL", {120, 200, 250, 255}}, {433, 242, 76, 42, "CRIT", {250, 120, 30, 255}},
  };
  for (const Header& h : headers) sheet.Word(h.text, h.x, h.y, h.w, h.h, 3, h.colour);
  return sheet.Write(path);
}

// A ring of radius 26 and width 8 with soft edges, brighter inside.
bool WriteRing(const std::string& path) {
  const int size = 64;
  Sheet ring(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const double d = std::fabs(std::sqrt(dx * dx + dy * dy) - 26.0);
      if (d >= 4.0) continue;
      const double a = 1.0 - d / 4.0;
      ring.Set(x, y, Rgba{static_cast<uint8_t>(200 + 55 * a), static_cast<uint8_t>(230), static_cast<uint8_t>(90 * a),
                          static_cast<uint8_t>(255 * a)});
    }
  }
  return ring.Write(path);
}

bool WriteRingMaterial(const std::string& path) {
  CRXGraphics_Material material;
  material.m_FxName = L"fx/decal";
  CRXGraphics_Track<std::wstring>& slot = material.m_TextureNames.Append();
  slot = CRXGraphics_Track<std::wstring>();
  slot.m_Keys[0.0f] = L"Effect/GroudEffect/ring.tga";
  const std::wstring wide(path.begin(), path.end());
  return material.Save(wide.c_str()) != 0;
}

// A normal map of the sum of sine ripples along the given directions (whole periods across
// the tile, so that it wraps).
bool WriteWave(const std::string& path, const int (&dirs)[3][2]) {
  const int size = 64;
  const double k = 2.0 * 3.14159265358979 / size;
  Sheet wave(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double dx = 0.0, dz = 0.0;
      for (const auto& d : dirs) {
        const double c = std::cos(k * (d[0] * x + d[1] * y));
        dx += 0.12 * d[0] * c;
        dz += 0.12 * d[1] * c;
      }
      const double len = std::sqrt(dx * dx + dz * dz + 1.0);
      auto byte = [](double v) { return static_cast<uint8_t>(std::lround((v * 0.5 + 0.5) * 255.0)); };
      wave.Set(x, y, Rgba{byte(-dx / len), byte(-dz / len), byte(1.0 / len), 255});
    }
  }
  // Smooth ripples have hardly a run of equal texels: plain rows, the same size, read faster.
  return wave.Write(path, false);
}

bool WriteWave0(const std::string& path) {
  const int dirs[3][2] = {{1, 2}, {3, -1}, {-2, 1}};
  return WriteWave(path, dirs);
}

bool WriteWave1(const std::string& path) {
  const int dirs[3][2] = {{2, 1}, {-1, 3}, {1, -2}};
  return WriteWave(path, dirs);
}

void Le32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The colour of the environment in a direction.
uint32_t Sky(double x, double y, double z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  const double up = len > 0.0 ? y / len : 0.0;
  double r, g, b;
  if (up >= 0.0) {
    const double t = std::pow(up, 0.6);
    r = 0.80 + (0.35 - 0.80) * t;
    g = 0.86 + (0.60 - 0.86) * t;
    b = 0.90 + (0.95 - 0.90) * t;
  } else {
    const double t = std::min(1.0, -up * 3.0);
    r = 0.80 + (0.22 - 0.80) * t;
    g = 0.86 + (0.40 - 0.86) * t;
    b = 0.90 + (0.18 - 0.90) * t;
  }
  auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

bool WriteEnvCube(const std::string& path) {
  const uint32_t size = 32;
  uint32_t levels = 0;
  for (uint32_t s = size; s > 0; s /= 2) ++levels;
  std::string dds = "DDS ";
  Le32(dds, 124);
  Le32(dds, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000);  // caps, height, width, pixel format, mip count
  Le32(dds, size);
  Le32(dds, size);
  Le32(dds, size * 4);  // pitch
  Le32(dds, 0);
  Le32(dds, levels);
  for (int i = 0; i < 11; ++i) Le32(dds, 0);
  Le32(dds, 32);         // pixel format size
  Le32(dds, 0x40 | 0x1);  // RGB with alpha
  Le32(dds, 0);
  Le32(dds, 32);
  Le32(dds, 0x00FF0000);
  Le32(dds, 0x0000FF00);
  Le32(dds, 0x000000FF);
  Le32(dds, 0xFF000000);
  Le32(dds, 0x1000 | 0x8 | 0x400000);  // texture, complex, mip map
  Le32(dds, 0x200 | 0xFC00);           // cube map with all six faces
  Le32(dds, 0);
  Le32(dds, 0);
  Le32(dds, 0);
  // Faces +x, -x, +y, -y, +z, -z; (u, v) from -1 to 1 across each.
  for (int face = 0; face < 6; ++face) {
    for (uint32_t s = size; s > 0; s /= 2) {
      for (uint32_t y = 0; y < s; ++y) {
        for (uint32_t x = 0; x < s; ++x) {
          const double u = 2.0 * (x + 0.5) / s - 1.0, v = 2.0 * (y + 0.5) / s - 1.0;
          double d[3];
          switch (face) {
            case 0: d[0] = 1, d[1] = -v, d[2] = -u; break;
            case 1: d[0] = -1, d[1] = -v, d[2] = u; break;
            case 2: d[0] = u, d[1] = 1, d[2] = v; break;
            case 3: d[0] = u, d[1] = -1, d[2] = -v; break;
            case 4: d[0] = u, d[1] = -v, d[2] = 1; break;
            default: d[0] = -u, d[1] = -v, d[2] = -1; break;
          }
          Le32(dds, Sky(d[0], d[1], d[2]));
        }
      }
    }
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(dds.data(), 1, dds.size(), file) == dds.size();
  return std::fclose(file) == 0 && ok;
}

bool WriteWaterMaterial(const std::string& path) {
  CRXGraphics_Material material;
  material.m_FxName = L"fx/water";
  for (const wchar_t* name : {L"Effect/normalwater/wave0.tga", L"Effect/normalwater/wave1.tga"}) {
    CRXGraphics_Track<std::wstring>& slot = material.m_TextureNames.Append();
    slot = CRXGraphics_Track<std::wstring>();
    slot.m_Keys[0.0f] = name;
  }
  const std::wstring wide(path.begin(), path.end());
  return material.Save(wide.c_str()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tzeffectpics <data folder>\n");
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tzeffectpics <data folder>\n");
    return 2;
  }
  const std::string data = argv[1];
  const struct {
    const char* name;
    bool (*write)(const std::string&);
  } files[] = {
      {"/gui/FlyFont/BigNumber.tga", WriteSheet},
      {"/Effect/GroudEffect/ring.tga", WriteRing},
      {"/Effect/GroudEffect/GroudEffect.material", WriteRingMaterial},
      {"/Effect/normalwater/wave0.tga", WriteWave0},
      {"/Effect/normalwater/wave1.tga", WriteWave1},
      {"/Effect/normalwater/grassenvmap1024.dds", WriteEnvCube},
      {"/Effect/normalwater/water.material", WriteWaterMaterial},
  };
  for (const auto& f : files) {
    if (!f.write(data + f.name)) {
      std::fprintf(stderr, "tzeffectpics: cannot write %s%s\n", data.c_str(), f.name);
      return 1;
    }
  }
  return 0;
}
