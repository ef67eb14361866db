// tzskin: draws the updater's skin pictures (the files of data/gui/res/).
//
//   tzskin <folder>
//
// Writes the background (a rounded panel whose corners are transparent, so the layered
// window is shaped by it), the start-game button, the close button and the six link
// buttons (four states each, stacked: normal, hover, pressed, disabled), the progress bar
// (empty half over full half) and the news panel's placeholder. Labels are drawn in the
// system's CJK face.
#include <stb/stb_image_write.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gdiplus.h>

namespace {

struct Rgba {
  int r, g, b, a;
};

class Canvas {
public:
  Canvas(int w, int h) : m_Bitmap(w, h), m_G(&m_Bitmap) {}
  int W() const { return static_cast<int>(m_Bitmap.GetWidth()); }
  int H() const { return static_cast<int>(m_Bitmap.GetHeight()); }
  // Straight colour over what is there.
  void Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= W() || y >= H() || c.a <= 0) return;
    uint32_t& d = m_Bitmap.Pixels()[static_cast<size_t>(y) * W() + x];
    const int a = std::min(c.a, 255);
    auto ch = [&](int shift, int v) {
      const int pre = v * a / 255;
      return static_cast<uint32_t>(std::min(255, pre + static_cast<int>((d >> shift) & 0xFF) * (255 - a) / 255)) << shift;
    };
    d = ch(0, c.b) | ch(8, c.g) | ch(16, c.r) | ch(24, 255);
  }
  // A rounded rectangle with a vertical gradient from top to bottom colour.
  void Box(int x, int y, int w, int h, int radius, Rgba top, Rgba bottom) {
    for (int r = 0; r < h; ++r) {
      const double t = h > 1 ? static_cast<double>(r) / (h - 1) : 0;
      Rgba c{static_cast<int>(top.r + (bottom.r - top.r) * t), static_cast<int>(top.g + (bottom.g - top.g) * t),
             static_cast<int>(top.b + (bottom.b - top.b) * t), static_cast<int>(top.a + (bottom.a - top.a) * t)};
      for (int k = 0; k < w; ++k) {
        // Distance outside the rounded corner.
        const int cx = k < radius ? radius - k : (k >= w - radius ? k - (w - 1 - radius) : 0);
        const int cy = r < radius ? radius - r : (r >= h - radius ? r - (h - 1 - radius) : 0);
        if (cx > 0 && cy > 0 && std::hypot(cx - 0.5, cy - 0.5) > radius) continue;
        Blend(x + k, y + r, c);
      }
    }
  }
  void Frame(int x, int y, int w, int h, Rgba c) {
    for (int k = 0; k < w; ++k) {
      Blend(x + k, y, c);
      Blend(x + k, y + h - 1, c);
    }
    for (int r = 0; r < h; ++r) {
      Blend(x, y + r, c);
      Blend(x + w - 1, y + r, c);
    }
  }
  void Text(const wchar_t* text, int x, int y, float points, Rgba c) {
    Gdiplus::Font font(L"宋体", points, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(c.a), static_cast<BYTE>(c.r), static_cast<BYTE>(c.g),
                                             static_cast<BYTE>(c.b)));
    m_G.DrawString(text, -1, &font, Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y)), &brush);
  }
  // Straight RGBA for the file.
  bool Save(const std::string& path) const {
    std::vector<unsigned char> rgba(static_cast<size_t>(W()) * H() * 4);
    for (size_t i = 0; i < static_cast<size_t>(W()) * H(); ++i) {
      const uint32_t p = m_Bitmap.Pixels()[i];
      const uint32_t a = p >> 24;
      auto un = [&](int shift) { return a ? static_cast<unsigned char>(std::min<uint32_t>(255, ((p >> shift) & 0xFF) * 255 / a)) : 0; };
      rgba[i * 4 + 0] = un(16);
      rgba[i * 4 + 1] = un(8);
      rgba[i * 4 + 2] = un(0);
      rgba[i * 4 + 3] = static_cast<unsigned char>(a);
    }
    return stbi_write_png(path.c_str(), W(), H(), 4, rgba.data(), W() * 4) != 0;
  }

private:
  Gdiplus::Bitmap m_Bitmap;
  Gdiplus::Graphics m_G;
};

const Rgba kStates[4][2] = {
    {{214, 160, 58, 255}, {150, 96, 22, 255}},    // normal
    {{246, 200, 96, 255}, {190, 130, 40, 255}},   // hover
    {{130, 84, 20, 255}, {180, 124, 44, 255}},    // pressed
    {{128, 128, 128, 255}, {90, 90, 90, 255}}};   // disabled

// Four states stacked, each w × h, with a label.
void Button(const std::string& path, int w, int h, const wchar_t* label, float points, int radius, bool& ok) {
  Canvas c(w, h * 4);
  for (int s = 0; s < 4; ++s) {
    c.Box(0, s * h, w, h, radius, kStates[s][0], kStates[s][1]);
    c.Frame(1, s * h + 1, w - 2, h - 2, Rgba{255, 255, 255, s == 1 ? 160 : 70});
    const int size = static_cast<int>(points * 96 / 72);
    const int len = static_cast<int>(std::wcslen(label));
    const int tx = (w - len * size) / 2, ty = s * h + (h - size) / 2 - 1 + (s == 2 ? 1 : 0);
    c.Text(label, tx, ty, points, s == 3 ? Rgba{200, 200, 200, 255} : Rgba{255, 255, 255, 255});
  }
  ok = c.Save(path) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tzskin <folder>\n");
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tzskin <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  ::mkdir(dir.c_str(), 0755);
  bool ok = true;

  // The background: 960 × 620, a panel with transparent corners, a title band, a dark
  // field under the news panel and the status strip.
  {
    Canvas c(960, 620);
    c.Box(0, 0, 960, 620, 24, Rgba{38, 62, 104, 255}, Rgba{14, 22, 40, 255});
    c.Box(16, 16, 928, 64, 12, Rgba{74, 112, 170, 255}, Rgba{40, 66, 110, 255});
    c.Text(L"游戏更新", 40, 34, 18, Rgba{255, 236, 180, 255});
    c.Box(440, 246, 436, 304, 6, Rgba{8, 12, 22, 255}, Rgba{8, 12, 22, 255});
    c.Box(20, 96, 400, 450, 10, Rgba{30, 48, 80, 255}, Rgba{22, 34, 60, 255});
    c.Box(436, 548, 500, 64, 8, Rgba{10, 16, 30, 200}, Rgba{10, 16, 30, 200});
    ok = c.Save(dir + "/界面底.png") && ok;
  }
  Button(dir + "/进入游戏.png", 130, 48, L"进入游戏", 14, 10, ok);
  Button(dir + "/关闭.png", 24, 24, L"×", 12, 5, ok);
  const wchar_t* links[6] = {L"官网", L"注册", L"充值", L"论坛", L"指南", L"客服"};
  const char* files[6] = {"官方网站", "账号注册", "账号充值", "游戏论坛", "新手指南", "联系客服"};
  for (int i = 0; i < 6; ++i) Button(dir + "/" + files[i] + ".png", 56, 22, links[i], 9, 4, ok);
  // The progress bar: 250 × 10 per half, empty over full.
  {
    Canvas c(250, 20);
    c.Box(0, 0, 250, 10, 4, Rgba{40, 44, 54, 255}, Rgba{60, 64, 76, 255});
    c.Box(0, 10, 250, 10, 4, Rgba{120, 230, 110, 255}, Rgba{40, 150, 50, 255});
    ok = c.Save(dir + "/更新条.png") && ok;
  }
  // The news panel's placeholder: where the page would be shown.
  {
    Canvas c(422, 290);
    c.Box(0, 0, 422, 290, 0, Rgba{236, 238, 242, 255}, Rgba{214, 218, 226, 255});
    c.Frame(0, 0, 422, 290, Rgba{150, 156, 170, 255});
    for (int i = 0; i < 6; ++i) c.Box(40, 110 + i * 22, 342 - (i % 3) * 60, 8, 3, Rgba{190, 196, 208, 255}, Rgba{190, 196, 208, 255});
    c.Text(L"游戏新闻", 40, 40, 16, Rgba{60, 70, 96, 255});
    c.Text(L"点击此处在浏览器中打开新闻页面", 40, 76, 10, Rgba{80, 90, 120, 255});
    ok = c.Save(dir + "/news.png") && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "tzskin: cannot write the pictures into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
