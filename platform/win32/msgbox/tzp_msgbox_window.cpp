// The message box window: a small program that MessageBoxW starts when there is a display.
//   tzp_msgbox_window <parent pid> <type> <caption> <text>      (UTF-8)
// It draws the box itself, with FreeType in the GUI's face (fontconfig's Chinese face, as
// the font lookup finds it) into an SDL window surface, so Chinese text shows in its own
// characters whatever fonts the X server has. It writes the id of the chosen button on
// stdout and ends. Mouse: a click on a button. Keys: Enter or Space choose the focused
// button (at first the box's default one), Tab and the arrow keys move the focus, Esc
// chooses Cancel (OK when it is the only button). Closing the window counts as Esc, or as
// the box's safe default when Esc would do nothing.
// It ends at once, without an answer, when its parent ends: the kernel kills it then
// (PR_SET_PDEATHSIG), and its standard input, a pipe whose other end only the parent
// holds, reaches its end.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tzp_font.h"
#include "tzp_msgbox_buttons.h"

namespace {

using tzp::msgbox::Button;

constexpr int kTextPixels = 15;
constexpr int kMargin = 18;
constexpr int kMaxTextWidth = 560;
constexpr int kButtonHeight = 28;
constexpr int kButtonMinWidth = 84;
constexpr int kButtonGap = 10;
constexpr Uint32 kBackground = 0xFFF0F0F0u;
constexpr Uint32 kText = 0xFF000000u;
constexpr Uint32 kButtonFace = 0xFFE1E1E1u;
constexpr Uint32 kButtonHover = 0xFFE5F1FBu;
constexpr Uint32 kButtonBorder = 0xFFADADADu;
constexpr Uint32 kFocusBorder = 0xFF0078D7u;

// UTF-8 to code points; a malformed sequence gives U+FFFD for its first byte.
std::wstring FromUtf8(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    unsigned long cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascender = 0;
  int lineHeight = 0;

  bool Open(const std::string& path) {
    if (path.empty() || FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return false;
    FT_Set_Pixel_Sizes(face, 0, kTextPixels);
    ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    lineHeight = static_cast<int>(face->size->metrics.height >> 6) + 2;
    return true;
  }
  ~Font() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  int Advance(wchar_t c) const {
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>(face->glyph->advance.x >> 6);
  }
  int Width(const std::wstring& s) const {
    int w = 0;
    for (wchar_t c : s) w += Advance(c);
    return w;
  }
};

// The text in lines no wider than the limit: its own line breaks, then a break before the
// character that would pass the limit (at the last blank of the line when it has one, so
// Latin words stay whole).
std::vector<std::wstring> Wrap(const Font& font, const std::wstring& text, int limit) {
  std::vector<std::wstring> lines;
  std::wstring line;
  int width = 0;
  for (wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.push_back(line);
      line.clear();
      width = 0;
      continue;
    }
    const int advance = font.Advance(c);
    if (width + advance > limit && !line.empty()) {
      const size_t blank = line.find_last_of(L' ');
      std::wstring rest;
      if (blank != std::wstring::npos && blank > 0 && c != L' ') {
        rest = line.substr(blank + 1);
        line.resize(blank);
      }
      lines.push_back(line);
      line = rest;
      width = font.Width(line);
      if (c == L' ' && line.empty()) continue;
    }
    line += c;
    width += advance;
  }
  lines.push_back(line);
  return lines;
}

struct Box {
  UINT type = MB_OK;
  std::vector<Button> buttons;
  std::vector<std::wstring> lines;
  std::vector<std::wstring> labels;
  std::vector<SDL_Rect> rects;
  int width = 0, height = 0;
  size_t focus = 0;
  int hover = -1;
  int pressed = -1;
};

void Fill(SDL_Surface* s, const SDL_Rect& r, Uint32 argb) {
  SDL_Rect clip = r;
  SDL_FillRect(s, &clip, argb);
}

void Frame(SDL_Surface* s, const SDL_Rect& r, Uint32 argb, int thickness) {
  Fill(s, {r.x, r.y, r.w, thickness}, argb);
  Fill(s, {r.x, r.y + r.h - thickness, r.w, thickness}, argb);
  Fill(s, {r.x, r.y, thickness, r.h}, argb);
  Fill(s, {r.x + r.w - thickness, r.y, thickness, r.h}, argb);
}

// Draws the text with its first baseline at (x, y); the canvas is ARGB8888.
void DrawText(SDL_Surface* s, const Font& font, const std::wstring& text, int x, int y, Uint32 argb) {
  Uint32* pixels = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  const int fr = (argb >> 16) & 0xFF, fg = (argb >> 8) & 0xFF, fb = argb & 0xFF;
  for (wchar_t c : text) {
    if (FT_Load_Char(font.face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = font.face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (unsigned row = 0; row < bm.rows; ++row) {
        const int py = y - g->bitmap_top + static_cast<int>(row);
        if (py < 0 || py >= s->h) continue;
        for (unsigned col = 0; col < bm.width; ++col) {
          const int px = x + g->bitmap_left + static_cast<int>(col);
          if (px < 0 || px >= s->w) continue;
          const int a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
          if (a == 0) continue;
          Uint32& p = pixels[py * pitch + px];
          const int br = (p >> 16) & 0xFF, bg = (p >> 8) & 0xFF, bb = p & 0xFF;
          p = 0xFF000000u | static_cast<Uint32>((fr * a + br * (255 - a)) / 255) << 16 |
              static_cast<Uint32>((fg * a + bg * (255 - a)) / 255) << 8 | static_cast<Uint32>((fb * a + bb * (255 - a)) / 255);
        }
      }
    }
    x += static_cast<int>(g->advance.x >> 6);
  }
}

void Layout(Box& box, const Font& font, const std::wstring& text) {
  box.lines = Wrap(font, text, kMaxTextWidth);
  int textWidth = 0;
  for (const std::wstring& l : box.lines) textWidth = std::max(textWidth, font.Width(l));
  int buttonsWidth = 0;
  for (const Button& b : box.buttons) {
    box.labels.push_back(FromUtf8(b.label));
    buttonsWidth += std::max(kButtonMinWidth, font.Width(box.labels.back()) + 24);
  }
  buttonsWidth += kButtonGap * static_cast<int>(box.buttons.size() - 1);
  box.width = std::max({textWidth, buttonsWidth, 240}) + 2 * kMargin;
  const int textHeight = font.lineHeight * static_cast<int>(box.lines.size());
  box.height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  // The buttons in a row at the bottom right.
  int x = box.width - kMargin - buttonsWidth;
  const int y = box.height - kMargin - kButtonHeight;
  for (const std::wstring& label : box.labels) {
    const int w = std::max(kButtonMinWidth, font.Width(label) + 24);
    box.rects.push_back({x, y, w, kButtonHeight});
    x += w + kButtonGap;
  }
}

void Draw(SDL_Window* window, SDL_Surface* canvas, const Box& box, const Font& font) {
  Fill(canvas, {0, 0, canvas->w, canvas->h}, kBackground);
  int y = kMargin + font.ascender;
  for (const std::wstring& line : box.lines) {
    DrawText(canvas, font, line, kMargin, y, kText);
    y += font.lineHeight;
  }
  for (size_t i = 0; i < box.rects.size(); ++i) {
    const SDL_Rect& r = box.rects[i];
    Fill(canvas, r, static_cast<int>(i) == box.hover ? kButtonHover : kButtonFace);
    if (i == box.focus) {
      Frame(canvas, r, kFocusBorder, 2);
    } else {
      Frame(canvas, r, kButtonBorder, 1);
    }
    const int w = font.Width(box.labels[i]);
    const int baseline = r.y + (r.h - font.lineHeight) / 2 + font.ascender + 1;
    DrawText(canvas, font, box.labels[i], r.x + (r.w - w) / 2, baseline, kText);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  SDL_BlitSurface(canvas, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
}

int ButtonAt(const Box& box, int x, int y) {
  for (size_t i = 0; i < box.rects.size(); ++i) {
    const SDL_Rect& r = box.rects[i];
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return static_cast<int>(i);
  }
  return -1;
}

// True while the parent holds the other end of standard input.
bool ParentAlive(pid_t parent) {
  if (getppid() != parent) return false;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return true;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return false;
  char byte;
  return read(STDIN_FILENO, &byte, 1) != 0;
}

// Ends without running the exit handlers: the display libraries keep buffers to the end of
// the process, and nothing is left to write.
[[noreturn]] void End(int code) {
  fflush(stdout);
  _exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: tzp_msgbox_window <parent pid> <type> <caption> <text>\n");
    return 2;
  }
  const pid_t parent = static_cast<pid_t>(strtol(argv[1], nullptr, 10));
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) End(3);  // the parent ended before the line above
  signal(SIGPIPE, SIG_DFL);

  Box box;
  box.type = static_cast<UINT>(strtoul(argv[2], nullptr, 10));
  box.buttons = tzp::msgbox::ButtonsOf(box.type);
  box.focus = tzp::msgbox::DefaultIndex(box.type);
  const std::string caption = argv[3];
  const std::wstring text = FromUtf8(argv[4]);

  Font font;
  if (!font.Open(tzp_FindFontFile("SimSun", true))) {
    fprintf(stderr, "tzp_msgbox_window: no font for the box\n");
    End(4);
  }
  Layout(box, font, text);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "tzp_msgbox_window: %s\n", SDL_GetError());
    End(5);
  }
  SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, box.width,
                                        box.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (window == nullptr || canvas == nullptr) {
    fprintf(stderr, "tzp_msgbox_window: %s\n", SDL_GetError());
    End(5);
  }
  SDL_RaiseWindow(window);
  Draw(window, canvas, box, font);

  const int escape = tzp::msgbox::EscapeAnswer(box.type);
  int answer = 0;
  while (answer == 0) {
    SDL_Event e;
    bool redraw = false;
    if (SDL_WaitEventTimeout(&e, 100) != 0) {
      do {
        switch (e.type) {
          case SDL_QUIT:
            answer = escape != 0 ? escape : tzp::msgbox::SafeDefault(box.type);
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
              answer = escape != 0 ? escape : tzp::msgbox::SafeDefault(box.type);
            }
            redraw = true;
            break;
          case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
              case SDLK_RETURN:
              case SDLK_KP_ENTER:
              case SDLK_SPACE:
                answer = box.buttons[box.focus].id;
                break;
              case SDLK_ESCAPE:
                answer = escape;
                break;
              case SDLK_TAB:
              case SDLK_RIGHT:
                box.focus = (box.focus + 1) % box.buttons.size();
                redraw = true;
                break;
              case SDLK_LEFT:
                box.focus = (box.focus + box.buttons.size() - 1) % box.buttons.size();
                redraw = true;
                break;
              default:
                break;
            }
            break;
          case SDL_MOUSEMOTION: {
            const int over = ButtonAt(box, e.motion.x, e.motion.y);
            if (over != box.hover) {
              box.hover = over;
              redraw = true;
            }
            break;
          }
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) box.pressed = ButtonAt(box, e.button.x, e.button.y);
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
              const int over = ButtonAt(box, e.button.x, e.button.y);
              if (over >= 0 && over == box.pressed) answer = box.buttons[static_cast<size_t>(over)].id;
              box.pressed = -1;
            }
            break;
          default:
            break;
        }
      } while (answer == 0 && SDL_PollEvent(&e) != 0);
    }
    if (!ParentAlive(parent)) End(6);
    if (redraw && answer == 0) Draw(window, canvas, box, font);
  }
  printf("%d\n", answer);
  End(0);
}
