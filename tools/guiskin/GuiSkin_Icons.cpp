// The icon sheets: simple drawn shapes, each icon a shape and a colour of its own.
#include "GuiSkin_Draw.h"

namespace tzgs {
namespace {

const Rgba kColours[8] = {{230, 70, 60, 255},  {80, 170, 250, 255}, {110, 220, 90, 255}, {240, 200, 70, 255},
                          {190, 110, 250, 255}, {250, 140, 60, 255}, {90, 230, 220, 255}, {230, 230, 236, 255}};

// One of eight item shapes, drawn into the square of the size at (x, y): a potion, a sword,
// a staff, a shield, a helmet, a chest piece, a gem, a horseshoe (the mount's token).
void ItemShape(Canvas& c, int shape, double x, double y, double s, Rgba colour) {
  const Rgba dark = Mix(colour, Rgba{0, 0, 0, 255}, 0.55), light = Mix(colour, Rgba{255, 255, 255, 255}, 0.5);
  auto X = [&](double u) { return x + u * s; };
  auto Y = [&](double v) { return y + v * s; };
  switch (shape) {
    case 0: {  // potion: a round flask with a neck and a cork
      c.Disc(X(0.5), Y(0.62), 0.27 * s, colour);
      c.Fill(static_cast<int>(X(0.42)), static_cast<int>(Y(0.2)), static_cast<int>(0.16 * s), static_cast<int>(0.2 * s), light);
      c.Fill(static_cast<int>(X(0.40)), static_cast<int>(Y(0.14)), static_cast<int>(0.2 * s), static_cast<int>(0.08 * s),
             Rgba{150, 100, 50, 255});
      c.Disc(X(0.42), Y(0.55), 0.07 * s, light);
      break;
    }
    case 1:  // sword: a blade, a guard and a grip
      c.Line(X(0.25), Y(0.75), X(0.8), Y(0.2), 0.1 * s, light);
      c.Line(X(0.18), Y(0.6), X(0.4), Y(0.82), 0.08 * s, colour);
      c.Line(X(0.12), Y(0.88), X(0.28), Y(0.72), 0.08 * s, dark);
      break;
    case 2:  // staff: a long shaft with an orb
      c.Line(X(0.25), Y(0.88), X(0.65), Y(0.32), 0.07 * s, Rgba{150, 100, 50, 255});
      c.Disc(X(0.7), Y(0.25), 0.16 * s, colour);
      c.Disc(X(0.66), Y(0.21), 0.05 * s, light);
      break;
    case 3: {  // shield
      const double xy[] = {X(0.2), Y(0.18), X(0.8), Y(0.18), X(0.78), Y(0.55), X(0.5), Y(0.88), X(0.22), Y(0.55)};
      c.Polygon(xy, 5, colour);
      c.Line(X(0.5), Y(0.22), X(0.5), Y(0.8), 0.06 * s, light);
      c.Line(X(0.26), Y(0.42), X(0.74), Y(0.42), 0.06 * s, light);
      break;
    }
    case 4: {  // helmet: a dome with a visor
      c.Disc(X(0.5), Y(0.6), 0.32 * s, colour, true);
      c.Fill(static_cast<int>(X(0.18)), static_cast<int>(Y(0.6)), static_cast<int>(0.64 * s), static_cast<int>(0.1 * s), dark);
      c.Fill(static_cast<int>(X(0.2)), static_cast<int>(Y(0.7)), static_cast<int>(0.12 * s), static_cast<int>(0.14 * s), colour);
      c.Fill(static_cast<int>(X(0.68)), static_cast<int>(Y(0.7)), static_cast<int>(0.12 * s), static_cast<int>(0.14 * s), colour);
      c.Line(X(0.5), Y(0.28), X(0.5), Y(0.14), 0.06 * s, light);
      break;
    }
    case 5: {  // chest piece: a body with shoulders
      const double xy[] = {X(0.15), Y(0.25), X(0.38), Y(0.18), X(0.5), Y(0.28), X(0.62), Y(0.18),
                           X(0.85), Y(0.25), X(0.75), Y(0.45), X(0.72), Y(0.85), X(0.28), Y(0.85), X(0.25), Y(0.45)};
      c.Polygon(xy, 9, colour);
      c.Line(X(0.5), Y(0.32), X(0.5), Y(0.8), 0.04 * s, dark);
      break;
    }
    case 6: {  // gem: a cut stone
      const double xy[] = {X(0.3), Y(0.2), X(0.7), Y(0.2), X(0.88), Y(0.4), X(0.5), Y(0.88), X(0.12), Y(0.4)};
      c.Polygon(xy, 5, colour);
      const double top[] = {X(0.3), Y(0.2), X(0.7), Y(0.2), X(0.6), Y(0.4), X(0.4), Y(0.4)};
      c.Polygon(top, 4, light);
      break;
    }
    default:  // horseshoe: the mount's token
      c.Ring(X(0.5), Y(0.45), 0.3 * s, 0.12 * s, colour, true);
      c.Line(X(0.26), Y(0.45), X(0.26), Y(0.82), 0.12 * s, colour);
      c.Line(X(0.74), Y(0.45), X(0.74), Y(0.82), 0.12 * s, colour);
      c.Disc(X(0.26), Y(0.62), 0.03 * s, dark);
      c.Disc(X(0.74), Y(0.62), 0.03 * s, dark);
      break;
  }
}

// One of eight buff marks: up, down, shield, heart, flame, frost, bolt, star.
void BuffShape(Canvas& c, int shape, double x, double y, double s, Rgba colour) {
  auto X = [&](double u) { return x + u * s; };
  auto Y = [&](double v) { return y + v * s; };
  switch (shape) {
    case 0: {
      const double xy[] = {X(0.5), Y(0.15), X(0.85), Y(0.55), X(0.62), Y(0.55), X(0.62), Y(0.85),
                           X(0.38), Y(0.85), X(0.38), Y(0.55), X(0.15), Y(0.55)};
      c.Polygon(xy, 7, colour);
      break;
    }
    case 1: {
      const double xy[] = {X(0.5), Y(0.85), X(0.85), Y(0.45), X(0.62), Y(0.45), X(0.62), Y(0.15),
                           X(0.38), Y(0.15), X(0.38), Y(0.45), X(0.15), Y(0.45)};
      c.Polygon(xy, 7, colour);
      break;
    }
    case 2: {
      const double xy[] = {X(0.2), Y(0.18), X(0.8), Y(0.18), X(0.78), Y(0.55), X(0.5), Y(0.88), X(0.22), Y(0.55)};
      c.Polygon(xy, 5, colour);
      break;
    }
    case 3:
      c.Disc(X(0.36), Y(0.4), 0.18 * s, colour);
      c.Disc(X(0.64), Y(0.4), 0.18 * s, colour);
      {
        const double xy[] = {X(0.19), Y(0.46), X(0.81), Y(0.46), X(0.5), Y(0.85)};
        c.Polygon(xy, 3, colour);
      }
      break;
    case 4: {
      const double xy[] = {X(0.5), Y(0.1), X(0.78), Y(0.55), X(0.68), Y(0.85), X(0.32), Y(0.85), X(0.22), Y(0.55)};
      c.Polygon(xy, 5, colour);
      c.Disc(X(0.5), Y(0.66), 0.14 * s, Rgba{255, 240, 160, 255});
      break;
    }
    case 5:
      for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        c.Line(X(0.5 - 0.35 * std::cos(a)), Y(0.5 - 0.35 * std::sin(a)), X(0.5 + 0.35 * std::cos(a)),
               Y(0.5 + 0.35 * std::sin(a)), 0.08 * s, colour);
      }
      break;
    case 6: {
      const double xy[] = {X(0.58), Y(0.1), X(0.25), Y(0.55), X(0.48), Y(0.55), X(0.4), Y(0.9), X(0.75), Y(0.42),
                           X(0.52), Y(0.42)};
      c.Polygon(xy, 6, colour);
      break;
    }
    default: {
      double xy[20];
      for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 0.17 : 0.38) * s;
        xy[2 * i] = X(0.5) + r * std::cos(a), xy[2 * i + 1] = Y(0.52) + r * std::sin(a);
      }
      c.Polygon(xy, 10, colour);
      break;
    }
  }
}

// An icon's ground: a dark square with a thin edge of the colour.
void Ground(Canvas& c, int x, int y, int size, Rgba colour) {
  c.Gradient(x + 1, y + 1, size - 2, size - 2, Rgba{44, 48, 60, 255}, Rgba{18, 20, 28, 255});
  c.Outline(x, y, size, size, Mix(colour, Rgba{0, 0, 0, 255}, 0.3));
}

// A sheet of cells of the size, 'perRow' to a row: icon i in cell 2 i, its greyed form in cell
// 2 i + 1.
template <typename Draw>
Picture Sheet(int width, int height, int cell, int icons, Draw draw) {
  Canvas c(width, height);
  const int perRow = width / cell;
  for (int i = 0; i < icons; ++i) {
    for (int grey = 0; grey < 2; ++grey) {
      const int f = 2 * i + grey;
      const int x = (f % perRow) * cell, y = (f / perRow) * cell;
      Rgba colour = kColours[(i / 8) % 8];
      if (grey) {
        const int v = (colour.r + colour.g + colour.b) / 3;
        colour = Rgba{v, v, v, 255};
      }
      Ground(c, x, y, cell, colour);
      draw(c, i, x + cell * 0.08, y + cell * 0.08, cell * 0.84, colour);
    }
  }
  return c.Take();
}

}  // namespace

Picture ItemIcons() {
  return Sheet(1024, 512, 64, 64,
               [](Canvas& c, int i, double x, double y, double s, Rgba colour) { ItemShape(c, i % 8, x, y, s, colour); });
}

Picture BuffIcons() {
  return Sheet(256, 256, 32, 32,
               [](Canvas& c, int i, double x, double y, double s, Rgba colour) { BuffShape(c, i % 8, x, y, s, colour); });
}

// The skill icons: 32 x 32 cells as the buffs', the marks of the item icons.
Picture SkillIcons() {
  return Sheet(256, 256, 32, 32,
               [](Canvas& c, int i, double x, double y, double s, Rgba colour) { ItemShape(c, (i + 3) % 8, x, y, s, colour); });
}

// The sheets of the other icon tables (64 x 64 cells as the items'), each of a set of marks
// turned by its hue so that two sheets do not look alike.
Picture FeatureIcons(int hue) {
  return Sheet(1024, 512, 64, 64, [hue](Canvas& c, int i, double x, double y, double s, Rgba colour) {
    BuffShape(c, (i + hue) % 8, x, y, s, kColours[(i + hue * 3) % 8]);
    (void)colour;
  });
}

}  // namespace tzgs
