#pragma once
// The few GDI calls of the updater's window: memory device contexts with a 32-bit bitmap
// selected into them, window device contexts, and putting such a bitmap on a window
// (BitBlt for a plain window, UpdateLayeredWindow for a layered one, whose shape and
// per-pixel alpha come from the bitmap).
//
// Pixels of a bitmap are 32-bit B, G, R, A in memory, rows from the top (a DIB section
// with a negative height), alpha premultiplied as layered windows take them. On the screen
// a layered window is shaped by its alpha where the video driver can shape windows (X11):
// pixels of alpha 0 are outside, the others show their premultiplied colour, that is the
// colour over black. Device contexts and bitmaps belong to the thread that uses them.
#include <cstdint>
#include <vector>

#include <windows.h>

#define ULW_COLORKEY 0x00000001u
#define ULW_ALPHA 0x00000002u
#define ULW_OPAQUE 0x00000004u
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020u

typedef HANDLE HGDIOBJ;
typedef DWORD COLORREF;

typedef struct _BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
} BLENDFUNCTION;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows from the top
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  DWORD bmiColors[1];
} BITMAPINFO;

// A memory device context (the argument is not needed); null on failure.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// The device context of a window's client area; ReleaseDC gives it back.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// A 32-bit bitmap, zeroed: only 32 bits per pixel and BI_RGB are made; *bits gets its
// pixels (width * 4 bytes a row). Null for anything else or a size above 16384.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Selects a bitmap into a memory device context; returns the one selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Copies a rectangle of the source context's bitmap to the destination: a memory context
// (its bitmap) or a window's context (the window's pixels on the screen). SRCCOPY only.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Moves (pptDst) and sizes (psize) the window and makes the source context's bitmap
// (from pptSrc) its content. ULW_ALPHA with AC_SRC_ALPHA: per-pixel alpha; a constant alpha
// below 255 scales it. FALSE for an unknown window or a source without a bitmap.
BOOL UpdateLayeredWindow(HWND window, HDC dstDc, POINT* pptDst, SIZE* psize, HDC srcDc, POINT* pptSrc,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags);
// Draws an icon at a point of a context (its pixels blended over the bitmap's).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

namespace tzp {

// The bitmap selected into a memory device context: its pixels, width and height; null
// when the context has none.
uint32_t* DcPixels(HDC dc, int* width, int* height);
// What the window shows now, as 32-bit B, G, R, A pixels (alpha 255 outside a layered
// window's content): the content last put there by BitBlt or UpdateLayeredWindow, read
// back from the window's SDL surface. False for an unknown window or one never drawn.
bool CaptureWindowPixels(HWND window, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace tzp
