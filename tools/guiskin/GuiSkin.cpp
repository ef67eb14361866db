// The skin's pictures of the dialogs and the client's markup, and the files written.
#include <stb/stb_image_write.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <cmath>

#include "GuiSkin_Draw.h"

namespace fs = std::filesystem;

namespace tzgs {

void Panel(Canvas& c, int x, int y, int w, int h, int title) {
  c.Gradient(x, y, w, h, style::kPanelTop, style::kPanelBottom);
  c.Outline(x, y, w, h, style::kEdge);
  c.Outline(x + 1, y + 1, w - 2, h - 2, style::kShadow);
  if (title > 0) {
    c.Gradient(x + 2, y + 2, w - 4, title - 2, style::kTitleTop, style::kTitleBottom);
    for (int k = x + 2; k < x + w - 2; ++k) c.Set(k, y + title, style::kGold);
  }
}

namespace {

// The states' faces: normal, hover, pressed, disabled.
const Rgba kFaceTop[4] = {{74, 92, 128, 255}, {98, 120, 164, 255}, {30, 38, 56, 255}, {70, 70, 74, 255}};
const Rgba kFaceBottom[4] = {{36, 46, 70, 255}, {50, 64, 96, 255}, {52, 64, 92, 255}, {48, 48, 52, 255}};

}  // namespace

void ButtonStrip(Canvas& c, int x, int y, int w, int h) {
  for (int s = 0; s < 4; ++s) {
    const int left = x + s * w;
    c.Gradient(left, y, w, h, kFaceTop[s], kFaceBottom[s]);
    c.Outline(left, y, w, h, s == 1 ? style::kGold : Rgba{12, 14, 20, 255});
    if (w > 4 && h > 4)
      c.Bevel(left + 1, y + 1, w - 2, h - 2, s == 3 ? Rgba{120, 120, 124, 255} : style::kEdge, Rgba{16, 20, 30, 255},
              s == 2);
  }
}

namespace {

// A two-state mark strip of check boxes and radio buttons: unchecked, unchecked disabled,
// checked, checked disabled, each w x h from (x, y); round marks for radios.
void CheckStrip(Canvas& c, int x, int y, int w, int h) {
  for (int s = 0; s < 4; ++s) {
    const int left = x + s * w;
    const bool disabled = s == 1 || s == 3;
    c.Fill(left + 1, y + 1, w - 2, h - 2, Rgba{14, 18, 26, 255});
    c.Bevel(left, y, w, h, Rgba{10, 12, 18, 255}, disabled ? Rgba{110, 110, 110, 255} : style::kEdge);
    if (s >= 2) {
      const Rgba mark = disabled ? Rgba{130, 130, 130, 255} : style::kGold;
      c.Line(left + w * 0.22, y + h * 0.52, left + w * 0.42, y + h * 0.74, 2.2, mark);
      c.Line(left + w * 0.42, y + h * 0.74, left + w * 0.80, y + h * 0.26, 2.2, mark);
    }
  }
}

// Tabs: unchecked, unchecked disabled, checked, checked disabled.
void TabStrip(Canvas& c, int x, int y, int w, int h) {
  for (int s = 0; s < 4; ++s) {
    const int left = x + s * w;
    const bool checked = s >= 2, disabled = s == 1 || s == 3;
    c.Gradient(left, y, w, h, checked ? Rgba{112, 86, 36, 255} : Rgba{44, 54, 76, 255},
               checked ? Rgba{60, 44, 18, 255} : Rgba{24, 30, 44, 255});
    c.Outline(left, y, w, h, checked ? style::kGold : Rgba{120, 130, 150, 255});
    if (disabled) c.Fill(left + 1, y + 1, w - 2, h - 2, Rgba{60, 60, 60, 160});
  }
}

// One digit of seven segments in a w x h box, strokes t thick.
void SegmentDigit(Canvas& c, int x, int y, int w, int h, int t, int digit, Rgba ink) {
  static const char* const kOn[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  const int half = h / 2, run = half - 2;
  for (const char* seg = kOn[digit]; *seg != 0; ++seg) {
    switch (*seg) {
      case 'a': c.Fill(x + 2, y + 1, w - 4, t, ink); break;
      case 'b': c.Fill(x + w - 1 - t, y + 2, t, run, ink); break;
      case 'c': c.Fill(x + w - 1 - t, y + half, t, run, ink); break;
      case 'd': c.Fill(x + 2, y + h - 1 - t, w - 4, t, ink); break;
      case 'e': c.Fill(x + 1, y + half, t, run, ink); break;
      case 'f': c.Fill(x + 1, y + 2, t, run, ink); break;
      default: c.Fill(x + 2, y + half - t / 2, w - 4, t, ink); break;
    }
  }
}

Picture Box() {
  // The dialogs take their top-left corner of their size: a title strip under the top edge,
  // the light edge on the top and left; the corner's 24 x 24 are the nine 8 x 8 pieces of
  // the framed images (a small framed tile, gold edged). The portrait's skin, it also holds
  // the image digits of row 961: the outlines 21 x 26 (0 at 421, d at 211 + 21 d) and the
  // digits 15 x 18 (0 at 217, d at 67 + 15 d).
  Canvas c(1024, 1024);
  c.Gradient(0, 0, 1024, 512, style::kPanelTop, style::kPanelBottom);
  c.Fill(0, 512, 1024, 512, style::kPanelBottom);
  for (int d = 0; d < 10; ++d) {
    SegmentDigit(c, d == 0 ? 421 : 211 + 21 * d, 961, 21, 26, 5, d, Rgba{4, 3, 2, 235});
    SegmentDigit(c, d == 0 ? 217 : 67 + 15 * d, 961, 15, 18, 2, d, Rgba{255, 214, 90, 255});
  }
  c.Gradient(0, 0, 1024, 22, style::kTitleTop, style::kTitleBottom);
  for (int k = 0; k < 1024; ++k) c.Set(k, 22, style::kGold), c.Set(k, 23, style::kGoldDark), c.Set(k, 0, style::kEdge);
  for (int r = 0; r < 512; ++r) c.Set(0, r, style::kEdge);
  c.Gradient(0, 0, 24, 24, style::kPanelTop, style::kPanelTop);
  c.Outline(0, 0, 24, 24, style::kGold);
  c.Outline(1, 1, 22, 22, style::kShadow);
  return c.Take();
}

Picture Buttons() {
  Canvas c(512, 128);
  ButtonStrip(c, 0, 0, 80, 20);    // the boxes' buttons
  ButtonStrip(c, 0, 32, 60, 20);   // the chain's buttons
  ButtonStrip(c, 0, 56, 16, 16);   // the chat's small buttons
  ButtonStrip(c, 0, 80, 38, 20);   // the chat's emoticon button
  ButtonStrip(c, 0, 104, 20, 18);  // the chat history's buttons
  return c.Take();
}

Picture Tabs() {
  Canvas c(512, 128);
  TabStrip(c, 0, 0, 96, 28);   // the server list's groups
  TabStrip(c, 0, 32, 60, 20);  // the chain's tabs
  TabStrip(c, 0, 56, 37, 18);  // the chat's channels
  TabStrip(c, 0, 80, 44, 18);  // the chat history's channels
  return c.Take();
}

Picture Checks() {
  Canvas c(64, 16);
  CheckStrip(c, 0, 0, 16, 16);
  return c.Take();
}

Picture Keys() {
  Canvas c(128, 32);
  ButtonStrip(c, 0, 0, 22, 22);
  return c.Take();
}

Picture Keyboard() {
  Canvas c(512, 128);
  Panel(c, 0, 0, 340, 116, 0);
  c.Outline(2, 2, 336, 112, style::kGoldDark);
  return c.Take();
}

// The slots' frames: 64 x 64 cells, 16 to a row; cell 6 r + q is the quality column q of
// the state row r (0 usable, 1 level too low, 2 another class).
Picture Slots() {
  Canvas c(1024, 128);
  // By column, the item name's colour of the quality the state frames give it: green (1 and 5),
  // cyan, purple (3), blue (2), white (0, in the rows 1 and 2), the plain frame (0 and others).
  const Rgba kQuality[6] = {{70, 220, 80, 255},   {60, 220, 230, 255},  {198, 109, 239, 255},
                            {70, 130, 210, 255},  {220, 220, 226, 255}, {176, 166, 140, 255}};
  for (int cell = 0; cell < 18; ++cell) {
    const int x = (cell % 16) * 64, y = (cell / 16) * 64;
    const int row = cell / 6, q = cell % 6;
    c.Gradient(x + 2, y + 2, 60, 60, Rgba{30, 34, 44, 230}, Rgba{16, 18, 24, 230});
    c.Outline(x + 1, y + 1, 62, 62, Rgba{6, 8, 12, 255});
    c.Outline(x + 3, y + 3, 58, 58, kQuality[q]);
    c.Outline(x + 4, y + 4, 56, 56, Mix(kQuality[q], Rgba{0, 0, 0, 255}, 0.4));
    if (row == 1) c.Fill(x + 5, y + 5, 54, 54, Rgba{200, 30, 30, 70});
    if (row == 2) {
      c.Line(x + 10, y + 10, x + 54, y + 54, 3, Rgba{200, 40, 40, 160});
      c.Line(x + 54, y + 10, x + 10, y + 54, 3, Rgba{200, 40, 40, 160});
    }
  }
  return c.Take();
}

// gui/image/物品外框.tga: the item-watch window's slot frames: 38 x 38 cells, 16 to a row,
// the same cells as the slots' frames (cell 6 r + q), drawn transparent inside.
Picture WatchSlotFrames() {
  Canvas c(1024, 128);
  const Rgba kQuality[6] = {{70, 220, 80, 255},   {60, 220, 230, 255},  {198, 109, 239, 255},
                            {70, 130, 210, 255},  {220, 220, 226, 255}, {176, 166, 140, 255}};
  for (int cell = 0; cell < 18; ++cell) {
    const int x = (cell % 16) * 38, y = (cell / 16) * 38;
    const int row = cell / 6, q = cell % 6;
    c.Outline(x, y, 38, 38, Rgba{6, 8, 12, 255});
    c.Outline(x + 1, y + 1, 36, 36, kQuality[q]);
    if (row == 1) c.Fill(x + 2, y + 2, 34, 34, Rgba{200, 30, 30, 60});
    if (row == 2) c.Line(x + 6, y + 6, x + 32, y + 32, 2, Rgba{200, 40, 40, 160});
  }
  return c.Take();
}

// The role slots of role selection: four 180 x 60 states (radio order).
Picture RoleSlots() {
  Canvas c(1024, 64);
  for (int s = 0; s < 4; ++s) {
    const bool checked = s >= 2;
    Panel(c, s * 180, 0, 180, 60, 0);
    if (checked) {
      c.Outline(s * 180 + 2, 2, 176, 56, style::kGold);
      c.Outline(s * 180 + 3, 3, 174, 54, style::kGold);
    }
  }
  return c.Take();
}

Picture Bubble() {
  Canvas c(32, 32);
  c.Fill(1, 1, 30, 30, Rgba{40, 34, 16, 235});
  c.Outline(0, 0, 32, 32, style::kGold);
  return c.Take();
}

Picture LoginPanel() {
  Canvas c(512, 256);
  Panel(c, 0, 0, 300, 180, 20);
  // The edits' fields.
  for (int y : {22, 52}) {
    c.Fill(88, y, 154, 20, Rgba{8, 10, 16, 255});
    c.Bevel(88, y, 154, 20, Rgba{6, 8, 12, 255}, style::kEdge);
  }
  return c.Take();
}

Picture ServerListPanel() {
  Canvas c(1024, 512);
  Panel(c, 0, 0, 660, 420, 20);
  c.Fill(122, 60, 526, 310, Rgba{10, 12, 20, 200});
  c.Outline(122, 60, 526, 310, style::kGoldDark);
  return c.Take();
}

// A whole-screen picture behind the map's loading.
Picture Loading() {
  Canvas c(1024, 1024);
  c.Gradient(0, 0, 1024, 1024, Rgba{22, 30, 48, 255}, Rgba{6, 8, 14, 255});
  c.Fill(112, 520, 576, 10, Rgba{0, 0, 0, 200});
  c.Outline(111, 519, 578, 12, style::kGoldDark);
  return c.Take();
}

// The web panels' stand-in (four 500 x 340 states).
Picture WebPage() {
  Canvas c(2048, 512);
  for (int s = 0; s < 4; ++s) Panel(c, s * 500, 0, 500, 340, 0);
  return c.Take();
}

// The example dialog's parts: a nine-piece frame (its 8 x 8 pieces in the top-left 24 x 24),
// scroll buttons and thumb, a track, a thumb.
Picture Frame() {
  Canvas c(32, 32);
  Panel(c, 0, 0, 24, 24, 0);
  return c.Take();
}
Picture Scroll() {
  Canvas c(64, 32);
  ButtonStrip(c, 0, 0, 10, 10);
  ButtonStrip(c, 0, 10, 10, 10);
  c.Fill(0, 20, 10, 10, style::kGold);
  for (int s = 0; s < 4; ++s) {
    const double up[6] = {s * 10 + 2.0, 8, s * 10 + 8.0, 8, s * 10 + 5.0, 2};
    const double down[6] = {s * 10 + 2.0, 12, s * 10 + 8.0, 12, s * 10 + 5.0, 18};
    c.Polygon(up, 3, style::kEdge);
    c.Polygon(down, 3, style::kEdge);
  }
  return c.Take();
}
Picture Track() {
  Canvas c(64, 64);
  c.Fill(0, 0, 64, 64, Rgba{10, 12, 18, 220});
  c.Outline(0, 0, 64, 64, Rgba{80, 90, 110, 255});
  return c.Take();
}
Picture Slider() {
  Canvas c(8, 8);
  c.Disc(4, 4, 3.6, style::kGold);
  return c.Take();
}

// gui/image/ServerList.tga: the list entries' radio (four 144 x 36 states, one above the
// other, from 722, 283) and the server states' marks.
Picture ServerEntries() {
  Canvas c(1024, 512);
  for (int s = 0; s < 4; ++s) {
    const bool checked = s >= 2;
    c.Gradient(722, 283 + s * 36, 144, 36, checked ? Rgba{110, 84, 34, 255} : Rgba{40, 50, 72, 255},
               checked ? Rgba{58, 42, 16, 255} : Rgba{22, 28, 40, 255});
    c.Outline(722, 283 + s * 36, 144, 36, checked ? style::kGold : Rgba{110, 120, 140, 255});
  }
  // The state marks at the top left, 16 x 16 each: green, yellow, red, grey.
  const Rgba kMarks[4] = {{70, 220, 80, 255}, {240, 200, 60, 255}, {230, 60, 50, 255}, {130, 130, 130, 255}};
  for (int i = 0; i < 4; ++i) c.Disc(8 + 16 * i, 8, 6, kMarks[i]);
  return c.Take();
}

// gui/image/team.tga: the find-team window's row radio, four states of 314 x 21 one under the
// other at 601, 0 (unchecked, hovered, checked, disabled).
Picture TeamRows() {
  Canvas c(1024, 128);
  const Rgba kFill[4] = {{0, 0, 0, 0}, {60, 70, 96, 120}, {110, 84, 34, 160}, {40, 40, 40, 80}};
  for (int s = 0; s < 4; ++s) {
    if (s > 0) c.Gradient(601, s * 21, 314, 21, kFill[s], kFill[s]);
    if (s == 2) c.Outline(601, s * 21, 314, 21, style::kGold);
  }
  return c.Take();
}

// gui/image/six.tga: the tower window's floors: the reached floor (701, 0 to 787, 62), the
// floor still ahead (701, 352 to 787, 414), the stairs of even and odd floors (701, 63 to
// 795, 152 and 701, 153 to 795, 242) and the enter button (930, 0 to 973, 87).
Picture TowerSheet() {
  Canvas c(1024, 512);
  c.Gradient(701, 0, 87, 63, {230, 190, 90, 255}, {150, 110, 40, 255});
  c.Outline(701, 0, 87, 63, style::kGold);
  c.Gradient(701, 352, 87, 63, {110, 110, 120, 255}, {60, 60, 70, 255});
  c.Outline(701, 352, 87, 63, {40, 40, 40, 255});
  c.Gradient(701, 63, 95, 90, {120, 90, 60, 200}, {80, 60, 40, 200});
  c.Gradient(701, 153, 95, 90, {120, 90, 60, 200}, {80, 60, 40, 200});
  c.Gradient(930, 0, 44, 88, {80, 160, 90, 255}, {40, 100, 50, 255});
  c.Outline(930, 0, 44, 88, style::kGold);
  return c.Take();
}

// A five-pointed star of the colour, centred, of the outer radius.
void Star(Canvas& c, double cx, double cy, double radius, Rgba colour) {
  double xy[20];
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? radius * 0.45 : radius;
    xy[2 * i] = cx + r * std::cos(a), xy[2 * i + 1] = cy + r * std::sin(a);
  }
  c.Polygon(xy, 10, colour);
}

// gui/image/createrole.tga: the rating star at 248, 130 (15 x 15).
Picture CreateRoleStar() {
  Canvas c(512, 256);
  Star(c, 255.5, 137.5, 7.4, style::kGold);
  return c.Take();
}

// gui/image/星-方向拼版副本.tga: the reclaim stars of the item tips: two frames of the
// preview's sparkling star (14 pixels apart) and the plain star cut at (28, 0)-(40, 12).
Picture ReclaimStars() {
  Canvas c(64, 16);
  Star(c, 6.5, 6.5, 6.0, style::kGold);
  Star(c, 20.5, 6.5, 5.0, Rgba{255, 250, 200, 255});
  Star(c, 34.0, 6.0, 6.0, style::kGold);
  return c.Take();
}

// gui/image/zuoqiqianghua.tga: the mount enhancement window's level stars, 15 x 15: lit at
// (444, 0)-(458, 14), unlit at (459, 0)-(473, 14).
Picture MountStars() {
  Canvas c(512, 16);
  Star(c, 451.0, 7.5, 7.0, style::kGold);
  Star(c, 466.0, 7.5, 7.0, style::kGoldDark);
  return c.Take();
}

// gui/image/main.tga: the currency icons of the row 843 (14 pixels apart from 0).
Picture MainSheet() {
  Canvas c(1024, 1024);
  const Rgba kCoins[5] = {{240, 196, 70, 255}, {210, 214, 224, 255}, {236, 120, 60, 255}, {200, 160, 90, 255},
                          {120, 200, 240, 255}};
  for (int i = 0; i < 5; ++i) {
    c.Disc(i * 14 + 7, 849.5, 6.4, kCoins[i]);
    c.Ring(i * 14 + 7, 849.5, 6.4, 1.2, Rgba{60, 40, 10, 255});
  }
  return c.Take();
}

// gui/image/huodong.tga: the award bar's sheet. The frames behind its icons (50 x 52 at
// 400, 409 for the first group and 400, 357 for the second); the number badge (20 x 20 at
// 600, 0); the award panel's background pieces (8 x 30 at 640, 0 left, 64 x 30 at 650, 0
// middle, 8 x 30 at 716, 0 right) and label (48 x 16 at 640, 40); the icons from row 512:
// icon k (0-49) of four 48 x 48 states side by side at (192 x (k % 5), 512 + 48 x (k / 5)).
Picture AwardBarSheet() {
  Canvas c(1024, 1024);
  const Rgba kHues[8] = {{222, 84, 64, 255},  {236, 176, 60, 255}, {96, 188, 88, 255},  {64, 168, 214, 255},
                         {150, 110, 220, 255}, {220, 96, 170, 255}, {90, 200, 190, 255}, {200, 200, 96, 255}};
  for (int g = 0; g < 2; ++g) {
    const int y = g == 0 ? 409 : 357;
    c.Gradient(400, y, 50, 52, Rgba{60, 48, 30, 200}, Rgba{24, 18, 10, 200});
    c.Outline(400, y, 50, 52, g == 0 ? style::kGold : Rgba{120, 180, 230, 255});
  }
  c.Disc(610, 10, 9.5, Rgba{200, 30, 30, 255});
  c.Ring(610, 10, 9.5, 1.2, Rgba{255, 230, 160, 255});
  c.Gradient(640, 0, 8, 30, style::kPanelTop, style::kPanelBottom);
  c.Gradient(650, 0, 64, 30, style::kPanelTop, style::kPanelBottom);
  c.Gradient(716, 0, 8, 30, style::kPanelTop, style::kPanelBottom);
  c.Outline(640, 0, 8, 30, style::kEdge);
  c.Outline(716, 0, 8, 30, style::kEdge);
  c.Gradient(640, 40, 48, 16, style::kTitleTop, style::kTitleBottom);
  for (int k = 0; k < 50; ++k) {
    const int x0 = 192 * (k % 5);
    const int y0 = 512 + 48 * (k / 5);
    const Rgba hue = kHues[k % 8];
    for (int state = 0; state < 4; ++state) {
      const double f = state == 1 ? 1.2 : state == 2 ? 0.8 : 1.0;
      auto lit = [f](int v) { return static_cast<int>(v * f > 255 ? 255 : v * f); };
      const Rgba body = state == 3 ? Rgba{128, 128, 128, 255} : Rgba{lit(hue.r), lit(hue.g), lit(hue.b), 255};
      const double cx = x0 + 48 * state + 24;
      const double cy = y0 + 24;
      c.Disc(cx, cy, 20, body);
      c.Ring(cx, cy, 20, 2.0, style::kGoldDark);
      // A mark of the icon's own: k + 3 points.
      const int points = 3 + k % 5;
      double xy[16];
      for (int p = 0; p < points; ++p) {
        const double a = 6.283185307179586 * p / points - 1.5707963267948966;
        xy[2 * p] = cx + 11 * std::cos(a);
        xy[2 * p + 1] = cy + 11 * std::sin(a);
      }
      c.Polygon(xy, points, Rgba{255, 250, 230, 255});
    }
  }
  return c.Take();
}

// gui/image/RookieAward.tga: the novice award window's sheet. The separator under each
// entry (39, 26 to 457, 27), the claim button's four states of 67 x 22 one below the other
// (357, 28 to 423, 115: normal, hover, pressed, disabled) and the taken stamp (443, 98 to
// 509, 119).
Picture RookieAwardSheet() {
  Canvas c(512, 128);
  c.Fill(39, 26, 419, 2, Rgba{150, 120, 60, 220});
  const Rgba kTops[4] = {{236, 176, 60, 255}, {255, 210, 100, 255}, {190, 130, 40, 255}, {120, 120, 120, 255}};
  const Rgba kBottoms[4] = {{170, 100, 20, 255}, {200, 140, 40, 255}, {130, 80, 10, 255}, {80, 80, 80, 255}};
  for (int state = 0; state < 4; ++state) {
    const int y = 28 + 22 * state;
    c.Gradient(357, y, 67, 22, kTops[state], kBottoms[state]);
    c.Outline(357, y, 67, 22, style::kGoldDark);
  }
  c.Gradient(443, 98, 67, 22, Rgba{190, 40, 30, 250}, Rgba{130, 16, 12, 250});
  c.Line(450, 116, 502, 101, 2.0, Rgba{255, 220, 160, 255});
  c.Outline(443, 98, 67, 22, Rgba{220, 40, 40, 255});
  c.Outline(445, 100, 63, 18, Rgba{220, 40, 40, 255});
  return c.Take();
}

// gui/image/NPCDlg.tga: the NPC dialog's option icons, in the rows 219-243 (functions) and
// 244-268 (quests), each a badge of its own colour at the cell the dialog cuts (a square
// picture of a power-of-two side, as the texture loader takes it).
Picture NpcDialogIcons() {
  Canvas c(512, 512);
  const struct {
    int l, r, t, b;
    Rgba fill;
  } kIcons[] = {
      {296, 318, 244, 268, {240, 200, 60, 255}},  {420, 442, 244, 268, {90, 200, 90, 255}},
      {371, 393, 244, 268, {90, 160, 240, 255}},  {319, 344, 244, 268, {250, 230, 120, 255}},
      {443, 467, 244, 268, {160, 240, 160, 255}}, {394, 419, 244, 268, {150, 200, 250, 255}},
      {345, 370, 244, 268, {160, 160, 160, 255}}, {419, 436, 219, 243, {230, 140, 60, 255}},
      {402, 418, 219, 243, {200, 120, 220, 255}}, {296, 316, 219, 243, {120, 200, 220, 255}},
      {385, 401, 219, 243, {220, 200, 120, 255}}, {353, 365, 219, 243, {240, 240, 240, 255}},
      {366, 384, 219, 243, {240, 120, 120, 255}}, {317, 334, 219, 243, {180, 220, 120, 255}},
      {335, 352, 219, 243, {120, 220, 200, 255}},
  };
  for (const auto& i : kIcons) {
    const double cx = (i.l + i.r) / 2.0, cy = (i.t + i.b) / 2.0;
    const double radius = ((i.r - i.l) < (i.b - i.t) ? (i.r - i.l) : (i.b - i.t)) / 2.0 - 1.0;
    c.Disc(cx, cy, radius, i.fill);
    c.Ring(cx, cy, radius, 1.2, Rgba{60, 40, 10, 255});
  }
  return c.Take();
}

// gui/image/NPCDlgSelect.tga: the option line's hover bar (0, 0 to 239, 31) over the
// button's area of 240 x 128.
Picture NpcDialogSelect() {
  Canvas c(256, 128);
  c.Gradient(0, 0, 240, 32, Rgba{200, 160, 60, 150}, Rgba{120, 80, 20, 90});
  return c.Take();
}

// gui/image/billboard.tga: the leaderboard's pieces: the medal rows (348-847 x 508-562,
// 566-620, 624-678, gold, silver and bronze), the plain row (682-707), the final's top row
// (711-765), the row radios' checked bars (522-1019 x 782-834 and 839-862) and the digits
// 0-9 (16 x 22 each from 782, 339), drawn as seven segments.
Picture BillBoardSheet() {
  Canvas c(1024, 1024);
  const Rgba medals[] = {Rgba{200, 160, 40, 255}, Rgba{170, 170, 180, 255}, Rgba{170, 110, 60, 255}};
  for (int r = 0; r < 3; ++r) {
    c.Gradient(348, 508 + 58 * r, 500, 55, medals[r], Rgba{60, 44, 20, 255});
    c.Outline(348, 508 + 58 * r, 500, 55, style::kGold);
  }
  c.Gradient(348, 682, 500, 26, Rgba{50, 40, 26, 255}, Rgba{30, 24, 16, 255});
  c.Gradient(348, 711, 500, 55, Rgba{120, 60, 140, 255}, Rgba{40, 20, 50, 255});
  c.Outline(348, 711, 500, 55, style::kGold);
  c.Fill(522, 782, 498, 53, Rgba{255, 230, 120, 70});
  c.Fill(522, 839, 498, 24, Rgba{255, 230, 120, 70});
  // Segments a-g of each digit.
  static const char* const kOn[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  const Rgba ink{255, 220, 90, 255};
  for (int d = 0; d < 10; ++d) {
    const int x = 782 + 16 * d, y = 339;
    for (const char* seg = kOn[d]; *seg != 0; ++seg) {
      switch (*seg) {
        case 'a': c.Fill(x + 3, y + 1, 10, 2, ink); break;
        case 'b': c.Fill(x + 12, y + 2, 2, 9, ink); break;
        case 'c': c.Fill(x + 12, y + 11, 2, 9, ink); break;
        case 'd': c.Fill(x + 3, y + 19, 10, 2, ink); break;
        case 'e': c.Fill(x + 2, y + 11, 2, 9, ink); break;
        case 'f': c.Fill(x + 2, y + 2, 2, 9, ink); break;
        default: c.Fill(x + 3, y + 10, 10, 2, ink); break;
      }
    }
  }
  return c.Take();
}

// gui/image/task.tga: the quest log's pieces: the detail headings (rows 545, 569, 641, 665,
// 689, 229 x 24), the award slot (229-380 x 653-690, frame and content side by side), the
// list line's radio (830-913, its states) and the parchment behind the detail's dark brown
// text (256-511 x 0-319).
Picture TaskSheet() {
  Canvas c(512, 1024);
  c.Gradient(256, 0, 256, 320, Rgba{236, 222, 184, 255}, Rgba{212, 190, 146, 255});
  c.Outline(256, 0, 256, 320, style::kGold);
  for (int y : {545, 569, 641, 665, 689}) {
    c.Gradient(0, y, 229, 24, Rgba{120, 84, 34, 255}, Rgba{70, 48, 18, 255});
    c.Outline(0, y, 229, 24, style::kGold);
  }
  c.Fill(229, 653, 38, 38, Rgba{14, 18, 26, 255});
  c.Outline(229, 653, 38, 38, style::kEdge);
  for (int s = 0; s < 4; ++s) {
    const int y = 830 + s * 21;
    c.Gradient(0, y, 229, 21, s >= 2 ? Rgba{110, 84, 34, 255} : Rgba{40, 50, 72, 255},
               s >= 2 ? Rgba{58, 42, 16, 255} : Rgba{22, 28, 40, 255});
  }
  return c.Take();
}

// gui/image/chengjiu.tga: the achievements window's pieces: the category header's check box
// (763-941 x 30-137, four stacked 27-row states: closed, closed and off, open, open and off)
// and the highlight of the chosen achievement line (582-760 x 27-43).
Picture ChengJiuSheet() {
  Canvas c(1024, 256);
  for (int s = 0; s < 4; ++s) {
    const int y = 30 + s * 27;
    const bool open = s >= 2;
    c.Gradient(763, y, 178, 26, open ? Rgba{120, 84, 34, 255} : Rgba{60, 60, 80, 255},
               open ? Rgba{70, 48, 18, 255} : Rgba{30, 30, 44, 255});
    c.Outline(763, y, 178, 26, style::kGold);
    c.Fill(771, y + 12, 12, 3, style::kGold);
    if (!open) c.Fill(776, y + 7, 3, 13, style::kGold);
  }
  c.Gradient(582, 27, 178, 16, Rgba{150, 110, 40, 255}, Rgba{90, 64, 22, 255});
  c.Outline(582, 27, 178, 16, style::kGold);
  return c.Take();
}

// gui/image/VIP.tga: the animated mark (six 35 x 19 frames, three to a row) and the three
// marks of the row 38.
Picture VipSheet() {
  Canvas c(128, 64);
  for (int f = 0; f < 6; ++f) {
    const int x = (f % 3) * 35, y = (f / 3) * 19;
    c.Fill(x + 2, y + 3, 31, 13, Mix(Rgba{200, 40, 40, 255}, Rgba{250, 200, 60, 255}, f / 5.0));
    c.Outline(x + 2, y + 3, 31, 13, style::kGold);
  }
  c.Fill(1, 39, 34, 15, Rgba{200, 150, 40, 255});
  c.Outline(0, 38, 36, 17, style::kGold);
  c.Fill(37, 39, 34, 15, Rgba{180, 60, 200, 255});
  c.Outline(36, 38, 36, 17, style::kGold);
  c.Fill(73, 39, 24, 13, Rgba{110, 110, 110, 255});
  c.Outline(72, 38, 26, 15, style::kEdge);
  return c.Take();
}

// gui/image/Avatar.tga: the portraits, one 50 x 50 cell a class (columns 0, 50, 100, 150) and
// sex (row 0 and row 50): a head and shoulders on the class's colour.
Picture AvatarSheet() {
  Canvas c(256, 128);
  const Rgba kClass[4] = {{150, 60, 50, 255}, {50, 110, 160, 255}, {60, 130, 70, 255}, {130, 90, 160, 255}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const int x = col * 50, y = row * 50;
      c.Gradient(x, y, 50, 50, kClass[col], Mix(kClass[col], Rgba{20, 20, 30, 255}, 0.6));
      c.Disc(x + 25, y + 19, 10, row == 0 ? Rgba{230, 200, 170, 255} : Rgba{245, 215, 195, 255});
      c.Fill(x + 11, y + 33, 28, 15, Mix(kClass[col], Rgba{240, 240, 240, 255}, 0.3));
      c.Outline(x, y, 50, 50, style::kGold);
    }
  }
  return c.Take();
}

// gui/image/Friend.tga: the friend list's entry button (four 171 x 45 states, one above the
// other, from 225, 0), the group header button (four 178 x 22 states from 225, 408) and the
// relationship marks of the row 483 (master 82, apprentice 109, spouses 142 and 177).
Picture FriendSheet() {
  Canvas c(512, 512);
  for (int s = 0; s < 4; ++s) {
    const bool lit = s >= 1;
    c.Gradient(225, s * 45, 171, 45, lit ? Rgba{70, 62, 40, 200} : Rgba{30, 36, 52, 160},
               lit ? Rgba{40, 34, 20, 200} : Rgba{18, 22, 32, 160});
    c.Outline(225, s * 45, 171, 45, lit ? style::kGold : Rgba{90, 100, 120, 255});
    c.Gradient(225, 408 + s * 22, 178, 22, lit ? Rgba{110, 84, 34, 255} : Rgba{52, 60, 84, 255},
               lit ? Rgba{58, 42, 16, 255} : Rgba{28, 34, 48, 255});
    c.Outline(225, 408 + s * 22, 178, 22, style::kGold);
  }
  c.Disc(95, 496, 12, Rgba{90, 160, 230, 255});
  c.Disc(122, 496, 12, Rgba{120, 210, 120, 255});
  c.Disc(157, 496, 13, Rgba{240, 120, 160, 255});
  c.Disc(192, 496, 13, Rgba{240, 120, 160, 255});
  return c.Take();
}

// gui/image/storage.tga: transparent; the emoticon box's invisible buttons (400, 0 to 431, 127)
// are cut from it.
Picture StorageSheet() { return Canvas(512, 128).Take(); }

// gui/image/help.tga: the help topics' radio (four 206 x 25 states from 711, 24).
Picture HelpTabs() {
  Canvas c(1024, 128);
  for (int s = 0; s < 4; ++s) {
    const bool checked = s >= 2;
    c.Gradient(711, 24 + s * 25, 206, 25, checked ? Rgba{110, 84, 34, 255} : Rgba{40, 50, 72, 255},
               checked ? Rgba{58, 42, 16, 255} : Rgba{22, 28, 40, 255});
    c.Outline(711, 24 + s * 25, 206, 25, checked ? style::kGold : Rgba{110, 120, 140, 255});
  }
  return c.Take();
}

// gui/image/setting.tga: the settings window's display-mode buttons, each cut into four
// states one above the other: the first mode's at (312, 374)-(439, 457), the last mode's at
// (184, 374)-(311, 457) and the others' at (0, 422)-(127, 493).
Picture SettingModes() {
  Canvas c(512, 512);
  const struct {
    int x, y, w, h;
    Rgba top, bottom;
  } cells[] = {{312, 374, 128, 84, {86, 104, 140, 255}, {40, 52, 78, 255}},
               {184, 374, 128, 84, {104, 86, 56, 255}, {54, 42, 22, 255}},
               {0, 422, 128, 72, {60, 74, 100, 255}, {28, 34, 50, 255}}};
  for (const auto& cell : cells) {
    const int band = cell.h / 4;
    for (int s = 0; s < 4; ++s) {
      const int y = cell.y + s * band;
      const int h = s == 3 ? cell.h - 3 * band : band;
      c.Gradient(cell.x, y, cell.w, h, s == 1 ? Mix(cell.top, style::kGold, 0.3) : cell.top,
                 s == 2 ? cell.top : cell.bottom);
      c.Outline(cell.x, y, cell.w, h, s == 1 ? style::kGold : style::kEdge);
    }
  }
  return c.Take();
}

// gui/image/JingMai/01.tga and 02.tga: the dragged meridian's bars (49 x 8 and 8 x 49).
Picture BarAcross() {
  Canvas c(64, 8);
  c.Gradient(0, 0, 49, 8, style::kGold, style::kGoldDark);
  return c.Take();
}
Picture BarDown() {
  Canvas c(8, 64);
  c.Gradient(0, 0, 8, 49, style::kGold, style::kGoldDark);
  return c.Take();
}

// gui/image/expbar.tga: the HUD bar's experience bars, 448 pixels each: the empty look at
// x 0-447 and the full look at x 448-895 of each band (a bar's cell spans both): the
// experience at y 0-7 (green), the offline-experience quarters at y 8-11, 12-15 and 16-19
// (blue, cyan, light blue).
Picture ExpBars() {
  Canvas c(1024, 32);
  const Rgba kEmpty{20, 22, 28, 220};
  struct Band {
    int y, h;
    Rgba top, bottom;
  } const bands[] = {{0, 8, {120, 230, 90, 255}, {40, 120, 30, 255}},
                     {8, 4, {70, 110, 230, 255}, {40, 60, 160, 255}},
                     {12, 4, {70, 210, 230, 255}, {30, 130, 150, 255}},
                     {16, 4, {160, 200, 250, 255}, {90, 130, 200, 255}}};
  for (const Band& b : bands) {
    c.Fill(0, b.y, 448, b.h, kEmpty);
    c.Gradient(448, b.y, 448, b.h, b.top, b.bottom);
  }
  return c.Take();
}

// The radar and mini-map picture of a map: a grid over a green ground.
Picture MiniMap() {
  Canvas c(256, 256);
  c.Gradient(0, 0, 256, 256, Rgba{40, 70, 40, 255}, Rgba{30, 56, 60, 255});
  for (int k = 32; k < 256; k += 32) {
    c.Line(k, 0, k, 255, 1, Rgba{200, 220, 200, 40});
    c.Line(0, k, 255, k, 1, Rgba{200, 220, 200, 40});
  }
  c.Outline(0, 0, 256, 256, style::kGold);
  return c.Take();
}

// The world picture of the mini map's world view and the portal map: 762 x 512 of sea
// around a land, on a 1024 x 512 sheet.
Picture WorldPicture() {
  Canvas c(1024, 512);
  c.Gradient(0, 0, 762, 512, Rgba{30, 60, 110, 255}, Rgba{20, 40, 90, 255});
  c.Gradient(60, 50, 640, 410, Rgba{70, 110, 60, 255}, Rgba{90, 120, 70, 255});
  c.Outline(0, 0, 762, 512, style::kGold);
  return c.Take();
}

// An emoticon: eight 32 x 32 frames of a face, its mouth moving.
Picture Smile() {
  Canvas c(256, 32);
  for (int f = 0; f < 8; ++f) {
    const double cx = f * 32 + 16;
    c.Disc(cx, 16, 13, Rgba{250, 210, 60, 255});
    c.Disc(cx - 5, 12, 2, Rgba{40, 30, 10, 255});
    c.Disc(cx + 5, 12, 2, Rgba{40, 30, 10, 255});
    c.Line(cx - 6, 20 + (f % 4), cx + 6, 20 + (f % 4), 2, Rgba{120, 40, 20, 255});
  }
  return c.Take();
}

// gui/image/TaskFlag_b.tga: the quest flags over NPCs, 85 x 85 frames twelve to a row (the
// 56 frames of seven flags, eight each: a disc that pulses over its frames).
Picture TaskFlags() {
  Canvas c(1024, 512);
  const Rgba kinds[] = {{240, 200, 40, 255}, {120, 200, 250, 255}, {200, 120, 250, 255}, {120, 240, 120, 255},
                        {250, 230, 80, 255}, {250, 140, 60, 255}, {160, 160, 160, 255}};
  for (int f = 0; f < 56; ++f) {
    const double cx = f % 12 * 85 + 42.5, cy = f / 12 * 85 + 40.0;
    c.Disc(cx, cy, 14 + (f % 4), kinds[f / 8]);
    c.Line(cx, cy - 8, cx, cy + 3, 3, Rgba{60, 30, 10, 255});
    c.Disc(cx, cy + 8, 2, Rgba{60, 30, 10, 255});
  }
  return c.Take();
}

// gui/image/雷达图标-拼版副本.tga: the radar's and the mini map's icons: the hero's arrow
// (2, 2, 15 x 19, pointing up), the dots of monsters and NPCs (28, 0), function NPCs
// (37, 0), the walk target (46, 0), other players (55, 0, 10 x 9) and the path dot
// (19, 9, 8 x 8).
Picture RadarIcons() {
  Canvas c(128, 32);
  const double arrow[] = {9.5, 2, 16.5, 20.5, 9.5, 16, 2.5, 20.5};
  c.Polygon(arrow, 4, Rgba{250, 240, 120, 255});
  c.Disc(32.5, 4.5, 4, Rgba{230, 60, 50, 255});
  c.Disc(41.5, 4.5, 4, Rgba{250, 220, 60, 255});
  c.Disc(50.5, 4.5, 4, Rgba{90, 240, 110, 255});
  c.Disc(60, 4.5, 4, Rgba{90, 160, 250, 255});
  c.Disc(23, 13, 3, Rgba{240, 240, 200, 255});
  return c.Take();
}

// gui/image/MinimapFlag.tga: the mini map's NPC icons, 26 x 64 cells nineteen to a row (a
// pin with a coloured head in the top of each cell), and transport pictures.
Picture MinimapFlags() {
  Canvas c(512, 256);
  const Rgba heads[] = {{250, 200, 60, 255}, {90, 200, 250, 255}, {240, 110, 90, 255}, {140, 230, 120, 255}};
  for (int cell = 0; cell < 19 * 4; ++cell) {
    const int x = cell % 19 * 26, y = cell / 19 * 64;
    c.Line(x + 13, y + 10, x + 13, y + 24, 2, Rgba{60, 40, 20, 255});
    c.Disc(x + 13, y + 9, 6, heads[cell % 4]);
  }
  return c.Take();
}

// gui/image/minimap.tga: the mini map's list buttons, four state rows of 148 x 21 at
// (851, 94).
Picture MiniMapButtons() {
  Canvas c(1024, 256);
  const Rgba tops[] = {{70, 60, 40, 230}, {110, 90, 50, 240}, {50, 40, 30, 240}, {60, 60, 60, 200}};
  for (int state = 0; state < 4; ++state) {
    c.Gradient(851, 94 + state * 21, 148, 21, tops[state], Rgba{30, 26, 20, 230});
    c.Outline(851, 94 + state * 21, 148, 21, style::kGold);
  }
  return c.Take();
}

// gui/image/Radar_Alpha.tga: the radar's circle (132 x 132 at the origin), opaque inside.
Picture RadarAlpha() {
  Canvas c(256, 256);
  c.Disc(66, 66, 65, Rgba{255, 255, 255, 255});
  return c.Take();
}

// gui/image/Radar_Mask.tga: the radar's frame over the circle, clear inside.
Picture RadarFrame() {
  Canvas c(256, 256);
  c.Ring(66, 66, 64, 4, style::kGold);
  return c.Take();
}

// gui/image/TaskFlag_s.tga: the small quest marks, 40 x 40 frames twelve to a row (56
// frames, eight to a mark kind).
Picture SmallTaskFlags() {
  Canvas c(512, 256);
  const Rgba kinds[] = {{240, 200, 40, 255}, {120, 200, 250, 255}, {200, 120, 250, 255}, {120, 240, 120, 255},
                        {250, 230, 80, 255}, {250, 140, 60, 255}, {160, 160, 160, 255}};
  for (int f = 0; f < 56; ++f) {
    const double cx = f % 12 * 40 + 20.0, cy = f / 12 * 40 + 20.0;
    c.Disc(cx, cy, 6 + (f % 4), kinds[f / 8]);
    c.Line(cx, cy - 4, cx, cy + 1, 2, Rgba{60, 30, 10, 255});
  }
  return c.Take();
}

// gui/image/rookie.tga: the novice guide's arrows in two 150 x 150 frames across the top (left
// frame: an arrow pointing left, its tip at the middle of the left edge; right frame: an arrow
// pointing down, its tip at the middle of the bottom edge; turned by pi they point right and
// up), and the rookie mark, 75 x 75 frames six to a row (frames 12 and 13, below the arrows).
Picture RookieMark() {
  Canvas c(512, 256);
  for (int f = 12; f < 18; ++f) c.Disc(f % 6 * 75 + 37.5, f / 6 * 75 + 37.5, 12 + f % 2 * 3, Rgba{90, 220, 120, 255});
  const Rgba fill{255, 200, 40, 255};
  const Rgba edge{150, 40, 0, 255};
  // Left-pointing arrow: head 0..40, shaft 40..96 (its text sits beside it).
  const double left[] = {2, 75, 42, 45, 42, 63, 96, 63, 96, 87, 42, 87, 42, 105};
  const double leftEdge[] = {0, 75, 44, 41, 44, 60, 98, 60, 98, 90, 44, 90, 44, 109};
  c.Polygon(leftEdge, 7, edge);
  c.Polygon(left, 7, fill);
  // Down-pointing arrow: shaft 96..108 down to the head 108..149.
  const double down[] = {225, 147, 195, 107, 213, 107, 213, 56, 237, 56, 237, 107, 255, 107};
  const double downEdge[] = {225, 149, 191, 105, 210, 105, 210, 53, 240, 53, 240, 105, 259, 105};
  c.Polygon(downEdge, 7, edge);
  c.Polygon(down, 7, fill);
  return c.Take();
}

// gui/image/title.tga: the title pictures' plate (120 x 25 at the origin).
Picture TitlePlate() {
  Canvas c(128, 32);
  c.Gradient(0, 0, 120, 25, Rgba{250, 210, 90, 255}, Rgba{170, 110, 30, 255});
  c.Outline(0, 0, 120, 25, style::kGold);
  return c.Take();
}

// gui/image/物品外框.tga: the recovery window's item frames, 38 x 38 cells in a row (the item
// state frames 0-7 in the quality colours).
Picture RecoveryItemFrames() {
  Canvas c(512, 64);
  const Rgba kinds[] = {style::kGoldDark, Rgba{255, 255, 255, 255}, Rgba{80, 200, 80, 255}, Rgba{60, 120, 230, 255},
                        Rgba{190, 90, 230, 255}, Rgba{255, 150, 0, 255}, Rgba{230, 60, 60, 255}, style::kGold};
  for (int f = 0; f < 8; ++f) c.Outline(f * 38 + 1, 1, 36, 36, kinds[f]);
  return c.Take();
}

// gui/image/SelectView.tga: the portrait window's crop frame, stretched over the frame: a
// light outline with a mark at each corner, clear inside.
Picture CropFrame() {
  Canvas c(64, 64);
  c.Outline(0, 0, 64, 64, Rgba{255, 255, 255, 220});
  for (int x : {0, 56})
    for (int y : {0, 56}) c.Outline(x, y, 8, 8, style::kGold);
  return c.Take();
}

// gui/image/MingGeBag.tga: the fate-star bag's sheet; the recovery window's fortune plate is
// the cell (54, 449)-(285, 507).
Picture FortunePlates() {
  Canvas c(512, 512);
  c.Gradient(54, 449, 231, 58, Rgba{70, 50, 110, 255}, Rgba{30, 20, 60, 255});
  c.Outline(54, 449, 231, 58, style::kGold);
  return c.Take();
}

// gui/image/copytip.tga: the dungeon tip's banners, the cells (120, 28)-(210, 46) and
// (120, 66)-(245, 84).
Picture CopyTipBanners() {
  Canvas c(256, 128);
  c.Gradient(120, 28, 91, 19, Rgba{120, 60, 20, 255}, Rgba{60, 30, 10, 255});
  c.Outline(120, 28, 91, 19, style::kGold);
  c.Gradient(120, 66, 126, 19, Rgba{20, 60, 120, 255}, Rgba{10, 30, 60, 255});
  c.Outline(120, 66, 126, 19, style::kGold);
  return c.Take();
}

Picture MameSlot() {
  Canvas c(256, 256);
  for (int y = 0; y < 256; y += 32)
    for (int x = 0; x < 256; x += 32) c.Outline(x + 1, y + 1, 30, 30, style::kGoldDark);
  return c.Take();
}

// The place of a file of the client folder: each folder of its path that exists under
// another case (the client matches names without regard to case) is taken as it is, so
// that "effect/..." goes into an existing "Effect".
fs::path Place(const std::string& folder, const std::string& relative) {
  fs::path at(folder);
  const fs::path rel = fs::u8path(relative);
  std::error_code error;
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    fs::path next = at / *it;
    if (!fs::exists(next, error) && fs::is_directory(at, error)) {
      for (const auto& entry : fs::directory_iterator(at, error))
        if (lower(entry.path().filename().u8string()) == lower(it->u8string())) next = entry.path();
    }
    at = next;
  }
  return at;
}

bool Save(const fs::path& path, const Picture& picture, std::string* pError) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  const std::string ext = path.extension().string();
  const std::string name = path.string();
  int ok = 0;
  if (ext == ".tga")
    ok = stbi_write_tga(name.c_str(), picture.nWidth, picture.nHeight, 4, picture.rgba.data());
  else
    ok = stbi_write_png(name.c_str(), picture.nWidth, picture.nHeight, 4, picture.rgba.data(), picture.nWidth * 4);
  if (ok == 0 && pError != nullptr) *pError = "cannot write " + name;
  return ok != 0;
}

// A 16-bit mono PCM wave of a short decaying tone.
std::string Wave(double hertz) {
  const uint32_t rate = 22050, samples = rate / 8;
  std::string data;
  for (uint32_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / rate;
    const int16_t v = static_cast<int16_t>(std::sin(2 * M_PI * hertz * t) * 6000 * (1.0 - static_cast<double>(i) / samples));
    data.push_back(static_cast<char>(v & 0xff));
    data.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
         u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

}  // namespace

Picture FeatureIcons(int hue);

const std::vector<SkinFile>& SkinFiles() {
  static const std::vector<SkinFile> files = {
      {"gui/res/box.png", Box},
      {"gui/res/button.png", Buttons},
      {"gui/res/tab.png", Tabs},
      {"gui/res/check.png", Checks},
      {"gui/res/key.png", Keys},
      {"gui/res/keyboard.png", Keyboard},
      {"gui/res/slot.png", Slots},
      {"gui/res/roleslot.png", RoleSlots},
      {"gui/res/bubble.png", Bubble},
      {"gui/res/login_bk.png", LoginPanel},
      {"gui/res/serverlist_bk.png", ServerListPanel},
      {"gui/res/loading.png", Loading},
      {"gui/res/webpage.png", WebPage},
      {"gui/res/frame.png", Frame},
      {"gui/res/scroll.png", Scroll},
      {"gui/res/track.png", Track},
      {"gui/res/slider.png", Slider},
      {"gui/image/ServerList.tga", ServerEntries},
      {"gui/image/team.tga", TeamRows},
      {"gui/image/six.tga", TowerSheet},
      {"gui/image/createrole.tga", CreateRoleStar},
      {"gui/image/main.tga", MainSheet},
      {"gui/image/huodong.tga", AwardBarSheet},
      {"gui/image/RookieAward.tga", RookieAwardSheet},
      {"gui/image/星-方向拼版副本.tga", ReclaimStars},
      {"gui/image/VIP.tga", VipSheet},
      {"gui/image/Avatar.tga", AvatarSheet},
      {"gui/image/NPCDlg.tga", NpcDialogIcons},
      {"gui/image/NPCDlgSelect.tga", NpcDialogSelect},
      {"gui/image/task.tga", TaskSheet},
      {"gui/image/chengjiu.tga", ChengJiuSheet},
      {"gui/image/zuoqiqianghua.tga", MountStars},
      {"gui/image/billboard.tga", BillBoardSheet},
      {"gui/image/物品外框.tga", WatchSlotFrames},
      {"gui/image/help.tga", HelpTabs},
      {"gui/image/Friend.tga", FriendSheet},
      {"gui/image/storage.tga", StorageSheet},
      {"gui/image/setting.tga", SettingModes},
      {"gui/image/JingMai/01.tga", BarAcross},
      {"gui/image/JingMai/02.tga", BarDown},
      {"gui/image/JingMai/XiBian.tga", MainSheet},
      {"gui/image/expbar.tga", ExpBars},
      {"gui/image/icon/23.tga", [] { return FeatureIcons(0); }},
      {"gui/icon/item.tga", ItemIcons},
      {"gui/icon/item2.tga", ItemIcons},
      {"gui/icon/buff.tga", BuffIcons},
      {"gui/icon/skill.tga", SkillIcons},
      {"gui/icon/act.tga", [] { return FeatureIcons(1); }},
      {"gui/icon/cj.tga", [] { return FeatureIcons(2); }},
      {"gui/icon/jm.tga", [] { return FeatureIcons(3); }},
      {"gui/icon/fl.tga", [] { return FeatureIcons(4); }},
      {"gui/icon/gs.tga", [] { return FeatureIcons(5); }},
      {"gui/mame/slot.tga", MameSlot},
      {"gui/image/TaskFlag_b.tga", TaskFlags},
      {"gui/image/rookie.tga", RookieMark},
      {"gui/image/物品外框.tga", RecoveryItemFrames},
      {"gui/image/MingGeBag.tga", FortunePlates},
      {"gui/image/SelectView.tga", CropFrame},
      {"gui/image/copytip.tga", CopyTipBanners},
      {"gui/image/title.tga", TitlePlate},
      {"gui/image/雷达图标-拼版副本.tga", RadarIcons},
      {"gui/image/Radar_Alpha.tga", RadarAlpha},
      {"gui/image/Radar_Mask.tga", RadarFrame},
      {"gui/image/TaskFlag_s.tga", SmallTaskFlags},
      {"gui/image/MinimapFlag.tga", MinimapFlags},
      {"gui/image/minimap.tga", MiniMapButtons},
      // The radar and mini map of the shared maps and the login scene, the emoticons.
      {"gui/radar/r1.tga", MiniMap},
      {"gui/radar/r2.tga", MiniMap},
      {"gui/radar/r6666.tga", MiniMap},
      {"gui/minimap/m1.tga", MiniMap},
      {"gui/minimap/m2.tga", MiniMap},
      {"gui/minimap/m6666.tga", MiniMap},
      {"gui/minimap/世界地图.tga", WorldPicture},
      {"gui/smiles/s1.tga", Smile},
      {"gui/smiles/s2.tga", Smile},
      {"gui/smiles/s3.tga", Smile},
      {"gui/smiles/s4.tga", Smile},
      {"gui/smiles/s5.tga", Smile},
  };
  return files;
}

bool WriteSkin(const std::string& folder, std::string* pError) {
  for (const SkinFile& file : SkinFiles())
    if (!Save(Place(folder, file.strPath), file.pfnDraw(), pError)) return false;
  return true;
}

const std::vector<std::string>& EffectModels() {
  static const std::vector<std::string> models = {
      "skill/点击/1",  // the ground click's marker
      "effect/gui/e1", "effect/gui/e2", "effect/gui/e3", "effect/gui/e4", "effect/gui/e5",  // the GUI effects
      "effect/gui/mapentry",  // the maps' entry banner
      "effect/buff/glow",  // the buff play's glow
      "effect/skill/hit",  // the strike play's hit
      "skill/player/buffer/自动打怪中/自动打怪中",  // the hero's automatic fight
      "skill/婚礼礼炮UI/婚礼烟花UI", "skill/gui/中秋/1",  // the celebration effects
      "skill/gui/花瓣/99花瓣", "skill/gui/花瓣/花瓣",
  };
  return models;
}

const std::vector<std::string>& Sounds() {
  static const std::vector<std::string> sounds = {"sound/skill/hit.wav",    "sound/skill/ground.wav", "sound/skill/hum.wav",
                                                  "sound/item/pick.wav",    "sound/npc/die.wav"};
  return sounds;
}

bool WriteStandIns(const std::string& folder, const std::string& dataFolder, std::string* pError) {
  std::error_code error;
  for (const std::string& model : EffectModels()) {
    for (const char* ext : {".tz", ".a3"}) {
      // The entry banner has a model of its own; the others share the effects model.
      const std::string source = model == "effect/gui/mapentry" ? "fx/banner" : "effects";
      const fs::path from = fs::path(dataFolder) / "model" / (source + ext);
      const fs::path to = Place(folder, model + ext);
      fs::create_directories(to.parent_path(), error);
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
      if (error) {
        if (pError != nullptr) *pError = "cannot copy " + from.string() + " to " + to.string() + ": " + error.message();
        return false;
      }
    }
  }
  double hertz = 440;
  for (const std::string& sound : Sounds()) {
    const fs::path to = Place(folder, sound);
    fs::create_directories(to.parent_path(), error);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << Wave(hertz);
    hertz *= 1.5;
    if (!out) {
      if (pError != nullptr) *pError = "cannot write " + to.string();
      return false;
    }
  }
  return true;
}

}  // namespace tzgs
