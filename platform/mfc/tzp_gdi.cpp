/*
 * Keeps bitmaps and device contexts in tables keyed by made-up handles and puts their pixels on
 * SDL windows. Drawing starts from a 32-bit bitmap selected into a memory context; BitBlt copies
 * it to another bitmap or, for a window's context, hands it to Present, as UpdateLayeredWindow
 * does after placing the window. Present merges the pixels into a stored copy of the window's
 * content and redraws the SDL surface from that copy, which CaptureWindowPixels later reads for
 * its alpha.
 */
#include "tzp_gdi.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "tzp_window_sdl.h"

namespace {

// Pixels are 0xAARRGGBB words, top row first, with no padding between rows, so pixel (x, y) is at
// y * width + x.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct Dc {
  HWND window = nullptr;  // a window's context; null for a memory context
  HBITMAP selected = nullptr;
};

// What a window shows: the last content put there, kept for the alpha and the shape.
struct Shown {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool layered = false;
};

// Guards the tables and the handle counter below. It is not recursive, so it must be released
// before Present or another function here that locks it is called.
std::mutex g_GdiMutex;
// Shared ownership lets BitBlt and UpdateLayeredWindow go on reading a bitmap after unlocking,
// even if DeleteObject removes it meanwhile.
std::map<uintptr_t, std::shared_ptr<Bitmap>> g_Bitmaps;
std::map<uintptr_t, Dc> g_Dcs;
std::map<uintptr_t, Shown> g_Shown;
// One counter numbers both contexts and bitmaps, so a handle of one kind is not mistaken for the
// other; the first handed out is 0x7E000002.
uintptr_t g_Next = 0x7E000000u;

uintptr_t Key(const void* h) { return reinterpret_cast<uintptr_t>(h); }

// The caller holds g_GdiMutex. Gives null for an unknown context, for one with nothing selected
// and for a window's context, since SelectObject refuses those.
std::shared_ptr<Bitmap> SelectedLocked(HDC dc) {
  auto d = g_Dcs.find(Key(dc));
  if (d == g_Dcs.end() || !d->second.selected) return nullptr;
  auto b = g_Bitmaps.find(Key(d->second.selected));
  return b == g_Bitmaps.end() ? nullptr : b->second;
}

// Puts a rectangle of pixels (premultiplied BGRA, the given stride) on the window's SDL
// surface at (x, y) of its client area; the shape follows the alpha when asked.
bool Present(HWND window, const uint32_t* src, int stride, int x, int y, int w, int h, bool layered, int constant) {
  SDL_Window* sdl = tzp::WindowSdlHandle(window);
  if (!sdl) return false;
  int cw = 0, ch = 0;
  SDL_GetWindowSize(sdl, &cw, &ch);
  {
    std::lock_guard<std::mutex> lock(g_GdiMutex);
    Shown& shown = g_Shown[Key(window)];
    // A new client size drops the old content and starts from opaque black; at an unchanged size,
    // pixels outside the given rectangle keep what was shown before.
    if (shown.width != cw || shown.height != ch) {
      shown.width = cw;
      shown.height = ch;
      shown.pixels.assign(static_cast<size_t>(cw) * ch, 0xFF000000u);
    }
    shown.layered = layered;
    for (int r = 0; r < h; ++r) {
      const int dy = y + r;
      if (dy < 0 || dy >= ch) continue;
      for (int c = 0; c < w; ++c) {
        const int dx = x + c;
        if (dx < 0 || dx >= cw) continue;
        uint32_t p = src[static_cast<size_t>(r) * stride + c];
        // The colours are premultiplied, so all four channels shrink together: 0x80402010 at
        // constant 128 becomes 0x40201008.
        if (constant < 255) {
          const uint32_t b = (p & 0xFF) * constant / 255, g = ((p >> 8) & 0xFF) * constant / 255;
          const uint32_t rr = ((p >> 16) & 0xFF) * constant / 255, a = (p >> 24) * constant / 255;
          p = b | (g << 8) | (rr << 16) | (a << 24);
        }
        if (!layered) p |= 0xFF000000u;
        shown.pixels[static_cast<size_t>(dy) * cw + dx] = p;
      }
    }
  }
  SDL_Surface* surface = SDL_GetWindowSurface(sdl);
  if (!surface) return false;
  std::vector<uint32_t> copy;
  {
    std::lock_guard<std::mutex> lock(g_GdiMutex);
    // Copied under the lock so that the conversion and the SDL calls below run without holding it.
    copy = g_Shown[Key(window)].pixels;
  }
  // The surface may differ in size from the client area measured above; only the part common to
  // both is written.
  const int sw = std::min(surface->w, cw), sh = std::min(surface->h, ch);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int r = 0; r < sh; ++r) {
    for (int c = 0; c < sw; ++c) {
      const uint32_t p = copy[static_cast<size_t>(r) * cw + c];
      const Uint32 mapped = SDL_MapRGBA(surface->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
      Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(r) * surface->pitch;
      switch (surface->format->BytesPerPixel) {
        case 4: std::memcpy(row + c * 4, &mapped, 4); break;
        case 2: {
          // For a 16-bit format SDL_MapRGBA leaves the pixel in the low half of its result.
          const Uint16 v = static_cast<Uint16>(mapped);
          std::memcpy(row + c * 2, &v, 2);
          break;
        }
        default: break;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(sdl);
  if (layered && SDL_IsShapedWindow(sdl)) {
    SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shape) {
      // Copied row by row because the surface's pitch may be larger than cw * 4 bytes.
      for (int r = 0; r < ch; ++r)
        std::memcpy(static_cast<Uint8*>(shape->pixels) + static_cast<size_t>(r) * shape->pitch,
                    copy.data() + static_cast<size_t>(r) * cw, static_cast<size_t>(cw) * 4);
      SDL_WindowShapeMode mode;
      mode.mode = ShapeModeBinarizeAlpha;
      // With a cutoff of 1, pixels of alpha 0 are cut out of the window and those of alpha 1 to
      // 255 belong to it.
      mode.parameters.binarizationCutoff = 1;
      SDL_SetWindowShape(sdl, shape, &mode);
      SDL_FreeSurface(shape);
    }
  }
  return true;
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  const uintptr_t h = g_Next += 2;
  g_Dcs[h] = Dc{};
  return reinterpret_cast<HDC>(h);
}

BOOL DeleteDC(HDC dc) {
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  return g_Dcs.erase(Key(dc)) ? TRUE : FALSE;
}

// Each call makes a new context, even for the same window, so each needs its own ReleaseDC.
HDC GetDC(HWND window) {
  if (!IsWindow(window)) return nullptr;
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  const uintptr_t h = g_Next += 2;
  Dc d;
  d.window = window;
  g_Dcs[h] = d;
  return reinterpret_cast<HDC>(h);
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (!info || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biCompression != BI_RGB) return nullptr;
  const LONG w = info->bmiHeader.biWidth;
  const LONG h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  // The limit of 16384 a side keeps the largest bitmap at 1 GiB of pixels.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  auto b = std::make_shared<Bitmap>();
  b->width = w;
  b->height = h;
  b->pixels.assign(static_cast<size_t>(w) * h, 0);
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  const uintptr_t key = g_Next += 2;
  // The address stays good after the pointer is moved into the table: the vector is not resized,
  // so it holds until the bitmap is freed.
  if (bits) *bits = b->pixels.data();
  g_Bitmaps[key] = std::move(b);
  return reinterpret_cast<HBITMAP>(key);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  auto d = g_Dcs.find(Key(dc));
  // A window's context takes no bitmap. A null object deselects, and null is also the normal
  // answer when nothing was selected before, so it does not by itself mean failure.
  if (d == g_Dcs.end() || d->second.window) return nullptr;
  if (object && !g_Bitmaps.count(Key(object))) return nullptr;
  HGDIOBJ old = d->second.selected;
  d->second.selected = static_cast<HBITMAP>(object);
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  // Deselects the bitmap wherever it is in use, so no context is left with the handle of a deleted
  // one.
  for (auto& d : g_Dcs)
    if (d.second.selected == object) d.second.selected = nullptr;
  return g_Bitmaps.erase(Key(object)) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (rop != SRCCOPY) return FALSE;
  std::shared_ptr<Bitmap> from, to;
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_GdiMutex);
    from = SelectedLocked(src);
    auto d = g_Dcs.find(Key(dst));
    if (!from || d == g_Dcs.end()) return FALSE;
    window = d->second.window;
    if (!window) to = SelectedLocked(dst);
  }
  // Clip the source rectangle to the source bitmap.
  if (srcX < 0) { x -= srcX; width += srcX; srcX = 0; }
  // Moves the destination along with the source: srcY -3, y 10 and height 20 become srcY 0, y 13
  // and height 17.
  if (srcY < 0) { y -= srcY; height += srcY; srcY = 0; }
  width = std::min(width, from->width - srcX);
  height = std::min(height, from->height - srcY);
  // Nothing left after clipping counts as success.
  if (width <= 0 || height <= 0) return TRUE;
  if (window) return Present(window, from->pixels.data() + static_cast<size_t>(srcY) * from->width + srcX,
                             from->width, x, y, width, height, false, 255) ? TRUE : FALSE;
  if (!to) return FALSE;
  for (int r = 0; r < height; ++r) {
    const int dy = y + r;
    if (dy < 0 || dy >= to->height) continue;
    for (int c = 0; c < width; ++c) {
      const int dx = x + c;
      if (dx < 0 || dx >= to->width) continue;
      to->pixels[static_cast<size_t>(dy) * to->width + dx] = from->pixels[static_cast<size_t>(srcY + r) * from->width + srcX + c];
    }
  }
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND window, HDC, POINT* pptDst, SIZE* psize, HDC srcDc, POINT* pptSrc, COLORREF,
                         BLENDFUNCTION* blend, DWORD flags) {
  if (!IsWindow(window)) return FALSE;
  std::shared_ptr<Bitmap> from;
  {
    std::lock_guard<std::mutex> lock(g_GdiMutex);
    from = SelectedLocked(srcDc);
  }
  if (!from) return FALSE;
  RECT rect{};
  GetWindowRect(window, &rect);
  int x = rect.left, y = rect.top;
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  // A missing position or size keeps the window's present one.
  if (pptDst) {
    x = pptDst->x;
    y = pptDst->y;
  }
  if (psize) {
    w = psize->cx;
    h = psize->cy;
  }
  // Must come before Present, which clips to the window's current size; otherwise a growing window
  // would lose the new rows and columns.
  if (x != rect.left || y != rect.top || w != rect.right - rect.left || h != rect.bottom - rect.top)
    SetWindowPos(window, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  const int sx = pptSrc ? pptSrc->x : 0, sy = pptSrc ? pptSrc->y : 0;
  if (sx < 0 || sy < 0 || sx >= from->width || sy >= from->height) return FALSE;
  // Without AC_SRC_ALPHA the source's own alpha is ignored and its pixels become opaque; the
  // constant opacity still applies to them.
  const bool alpha = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
  const int constant = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha : 255;
  std::vector<uint32_t> px;
  const int cw = std::min(w, from->width - sx), ch = std::min(h, from->height - sy);
  px.reserve(static_cast<size_t>(cw) * ch);
  for (int r = 0; r < ch; ++r)
    for (int c = 0; c < cw; ++c) {
      uint32_t p = from->pixels[static_cast<size_t>(sy + r) * from->width + sx + c];
      if (!alpha) p |= 0xFF000000u;
      px.push_back(p);
    }
  // The block is already cut out at (sx, sy), so its stride is cw and it lands at the client
  // area's corner.
  return Present(window, px.data(), cw, 0, 0, cw, ch, true, constant) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  const tzp::IconImage* image = tzp::IconPixels(icon);
  int bw = 0, bh = 0;
  uint32_t* px = tzp::DcPixels(dc, &bw, &bh);
  if (!image || !px) return FALSE;
  for (int r = 0; r < image->height; ++r) {
    for (int c = 0; c < image->width; ++c) {
      const int dx = x + c, dy = y + r;
      if (dx < 0 || dy < 0 || dx >= bw || dy >= bh) continue;
      const unsigned char* s = &image->rgba[(static_cast<size_t>(r) * image->width + c) * 4];
      const uint32_t a = s[3];
      uint32_t& d = px[static_cast<size_t>(dy) * bw + dx];
      // Blends a straight-alpha icon colour over the premultiplied destination. Adding 127 rounds
      // to the nearest value: 150 at alpha 100 over 0 gives 59, where plain division gives 58.
      auto mix = [&](int shift, uint32_t v) {
        return (v * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255;
      };
      // Icon bytes run R, G, B, A while the destination word has blue lowest, hence s[2] at shift
      // 0. The old pixel is read for all channels before it is overwritten.
      d = mix(0, s[2]) | (mix(8, s[1]) << 8) | (mix(16, s[0]) << 16) | ((a + (d >> 24) * (255 - a) / 255) << 24);
    }
  }
  return TRUE;
}

namespace tzp {

// The pointer is used after the lock is released, so the bitmap must not be deleted while the
// caller draws.
uint32_t* DcPixels(HDC dc, int* width, int* height) {
  std::lock_guard<std::mutex> lock(g_GdiMutex);
  std::shared_ptr<Bitmap> b = SelectedLocked(dc);
  if (!b) return nullptr;
  if (width) *width = b->width;
  if (height) *height = b->height;
  return b->pixels.data();
}

// Combines the stored alpha with the colours now on the SDL surface. Returns false, leaving the
// outputs untouched, when the window has no SDL window or nothing was shown in it.
bool CaptureWindowPixels(HWND window, std::vector<uint32_t>& pixels, int& width, int& height) {
  SDL_Window* sdl = WindowSdlHandle(window);
  std::vector<uint32_t> alpha;
  {
    std::lock_guard<std::mutex> lock(g_GdiMutex);
    auto s = g_Shown.find(Key(window));
    if (!sdl || s == g_Shown.end()) return false;
    width = s->second.width;
    height = s->second.height;
    alpha = s->second.pixels;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(sdl);
  pixels.assign(alpha.size(), 0);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const size_t i = static_cast<size_t>(r) * width + c;
      uint32_t p = alpha[i];
      // Pixels beyond the surface, or on one that is not 4 bytes per pixel, keep their stored
      // colour.
      if (surface && r < surface->h && c < surface->w && surface->format->BytesPerPixel == 4) {
        Uint32 v;
        std::memcpy(&v, static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(r) * surface->pitch + c * 4, 4);
        Uint8 R, G, B;
        SDL_GetRGB(v, surface->format, &R, &G, &B);
        p = (p & 0xFF000000u) | (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) | B;
      }
      pixels[i] = p;
    }
  }
  return true;
}

}  // namespace tzp
