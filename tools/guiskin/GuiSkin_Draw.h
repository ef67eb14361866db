#pragma once
// The skin's drawing: a canvas of straight RGBA pixels with the few shapes the pictures are
// made of, and the style's colours. Private to tz_guiskin.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GuiSkin.h"

namespace tzgs {

struct Rgba {
  int r, g, b, a;
};

inline Rgba Mix(Rgba x, Rgba y, double t) {
  auto m = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return Rgba{m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

// The style: a dark blue-grey panel, a light edge, gold for titles and marks.
namespace style {
constexpr Rgba kPanelTop{34, 40, 56, 236};
constexpr Rgba kPanelBottom{16, 20, 30, 236};
constexpr Rgba kEdge{176, 186, 206, 255};
constexpr Rgba kShadow{6, 8, 12, 255};
constexpr Rgba kGold{236, 192, 92, 255};
constexpr Rgba kGoldDark{104, 78, 32, 255};
constexpr Rgba kTitleTop{92, 70, 30, 240};
constexpr Rgba kTitleBottom{50, 38, 18, 240};
constexpr Rgba kClear{0, 0, 0, 0};
}  // namespace style

class Canvas {
public:
  Canvas(int w, int h) {
    m_Picture.nWidth = w;
    m_Picture.nHeight = h;
    m_Picture.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  int W() const { return m_Picture.nWidth; }
  int H() const { return m_Picture.nHeight; }
  Picture Take() { return std::move(m_Picture); }

  // Replaces the pixel.
  void Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= W() || y >= H()) return;
    uint8_t* p = &m_Picture.rgba[(static_cast<size_t>(y) * W() + x) * 4];
    p[0] = Clamp(c.r), p[1] = Clamp(c.g), p[2] = Clamp(c.b), p[3] = Clamp(c.a);
  }
  // Straight colour over what is there (coverage scales the colour's alpha).
  void Blend(int x, int y, Rgba c, double coverage = 1.0) {
    if (x < 0 || y < 0 || x >= W() || y >= H()) return;
    const double a = std::clamp(c.a / 255.0 * coverage, 0.0, 1.0);
    if (a <= 0) return;
    uint8_t* p = &m_Picture.rgba[(static_cast<size_t>(y) * W() + x) * 4];
    const double da = p[3] / 255.0;
    const double oa = a + da * (1 - a);
    auto ch = [&](int src, uint8_t dst) { return Clamp(static_cast<int>(std::lround((src * a + dst * da * (1 - a)) / oa))); };
    p[0] = ch(c.r, p[0]), p[1] = ch(c.g, p[1]), p[2] = ch(c.b, p[2]);
    p[3] = Clamp(static_cast<int>(std::lround(oa * 255)));
  }
  void Fill(int x, int y, int w, int h, Rgba c) {
    for (int r = y; r < y + h; ++r)
      for (int k = x; k < x + w; ++k) Set(k, r, c);
  }
  // A vertical gradient, replacing what is there.
  void Gradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int r = 0; r < h; ++r) {
      const Rgba c = Mix(top, bottom, h > 1 ? static_cast<double>(r) / (h - 1) : 0.0);
      for (int k = 0; k < w; ++k) Set(x + k, y + r, c);
    }
  }
  // A one-pixel outline blended over what is there.
  void Outline(int x, int y, int w, int h, Rgba c) {
    for (int k = 0; k < w; ++k) Blend(x + k, y, c), Blend(x + k, y + h - 1, c);
    for (int r = 1; r + 1 < h; ++r) Blend(x, y + r, c), Blend(x + w - 1, y + r, c);
  }
  // A raised (or sunken) bevel: light top and left, dark bottom and right.
  void Bevel(int x, int y, int w, int h, Rgba light, Rgba dark, bool sunken = false) {
    const Rgba a = sunken ? dark : light, b = sunken ? light : dark;
    for (int k = 0; k < w; ++k) Blend(x + k, y, a), Blend(x + k, y + h - 1, b);
    for (int r = 0; r < h; ++r) Blend(x, y + r, a), Blend(x + w - 1, y + r, b);
  }
  // A filled disc, its edge smoothed; with top only, the half above the centre.
  void Disc(double cx, double cy, double radius, Rgba c, bool top = false) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(top ? cy : cy + radius + 1); ++y)
      for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        Blend(x, y, c, std::clamp(radius - d + 0.5, 0.0, 1.0));
      }
  }
  // A ring of the width, its edges smoothed; with top only, the half above the centre.
  void Ring(double cx, double cy, double radius, double width, Rgba c, bool top = false) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(top ? cy : cy + radius + 1); ++y)
      for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
        const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (radius - width / 2));
        Blend(x, y, c, std::clamp(width / 2 - d + 0.5, 0.0, 1.0));
      }
  }
  // A thick line with round ends.
  void Line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    const int left = static_cast<int>(std::min(x0, x1) - width - 1), right = static_cast<int>(std::max(x0, x1) + width + 1);
    const int top = static_cast<int>(std::min(y0, y1) - width - 1), bottom = static_cast<int>(std::max(y0, y1) + width + 1);
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const double px = x + 0.5 - x0, py = y + 0.5 - y0;
        const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(px - t * dx, py - t * dy);
        Blend(x, y, c, std::clamp(width / 2 - d + 0.5, 0.0, 1.0));
      }
  }
  // A filled convex or concave polygon (even-odd, sampled at pixel centres).
  void Polygon(const double* xy, int points, Rgba c) {
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (int i = 0; i < points; ++i) {
      left = std::min(left, xy[2 * i]), right = std::max(right, xy[2 * i]);
      top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
    }
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y)
      for (int x = static_cast<int>(left); x <= static_cast<int>(right); ++x) {
        const double px = x + 0.5, py = y + 0.5;
        bool inside = false;
        for (int i = 0, j = points - 1; i < points; j = i++) {
          const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
          if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        }
        if (inside) Blend(x, y, c);
      }
  }

private:
  static uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
  Picture m_Picture;
};

// A panel of the style at (x, y): the body's gradient, a light edge outside, a shadow line
// inside; with a title strip of the height (0: none) under a gold line.
void Panel(Canvas& c, int x, int y, int w, int h, int title);
// A four-state strip of buttons, each w x h, side by side from (x, y): normal, hover,
// pressed, disabled.
void ButtonStrip(Canvas& c, int x, int y, int w, int h);

}  // namespace tzgs
