#pragma once
// The part of GDI+ the updater's window draws with: pictures decoded from memory (PNG,
// and the other formats stb reads), a graphics object over a memory device context's
// 32-bit bitmap or over a picture, pictures copied by rectangle, and text in a solid
// colour through FreeType.
//
// Drawing is source-over with premultiplied alpha, as a layered window takes its pixels.
// Fonts: a family name is looked up as a font file of the data folder ("font/<name>.ttf",
// ".ttc" or ".otf" in the working folder), then among the system's faces through
// fontconfig (tzp_FindFontFile); the Chinese families ("宋体", "SimSun", "新宋体", "黑体",
// "SimHei") get a face that holds Chinese. Sizes in points are at 96 pixels per inch
// (9 points = 12 pixels).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "tzp_gdi.h"

namespace Gdiplus {

typedef float REAL;
typedef int INT;

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, FileNotFound = 10, UnknownImageFormat = 13, FontFamilyNotFound = 14 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2 };
enum { PixelFormat32bppARGB = 0x26200A };
typedef int PixelFormat;

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);

class Color {
public:
  Color() : m_Argb(0xFF000000u) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_Argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b) {}
  Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
  uint32_t GetValue() const { return m_Argb; }

private:
  uint32_t m_Argb;
};

struct Rect {
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  INT X = 0, Y = 0, Width = 0, Height = 0;
};

struct PointF {
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X = 0, Y = 0;
};

// A decoded picture: premultiplied B, G, R, A pixels.
class Image {
public:
  virtual ~Image() = default;
  UINT GetWidth() const { return m_Width; }
  UINT GetHeight() const { return m_Height; }
  Status GetLastStatus() const { return m_Status; }
  // Decodes a whole file's bytes (what a picture read into memory and wrapped in a stream
  // gives); a failure gives a picture of size 0 and its status. Never null. Pictures above
  // 16384 pixels a side or 2^24 pixels, or declaring more than 1032 pixels per file byte,
  // are refused before they are decoded.
  static Image* FromMemory(const void* data, size_t size);
  const uint32_t* Pixels() const { return m_Pixels.data(); }
  uint32_t* Pixels() { return m_Pixels.data(); }

protected:
  Image() = default;
  UINT m_Width = 0;
  UINT m_Height = 0;
  Status m_Status = Ok;
  std::vector<uint32_t> m_Pixels;
};

class Bitmap : public Image {
public:
  // A transparent picture of that size.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
};

class FontFace;

class Font {
public:
  Font(const wchar_t* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  Status GetLastStatus() const { return m_Status; }
  // The face's file (empty when none was found) and its size in pixels.
  const std::string& FilePath() const { return m_Path; }
  REAL PixelSize() const { return m_Pixels; }
  FontFace* Face() const { return m_pFace.get(); }

private:
  std::string m_Path;
  REAL m_Pixels = 0;
  Status m_Status = Ok;
  std::unique_ptr<FontFace> m_pFace;
};

class Brush {
public:
  virtual ~Brush() = default;
  uint32_t Argb() const { return m_Argb; }

protected:
  uint32_t m_Argb = 0xFF000000u;
};

class SolidBrush : public Brush {
public:
  explicit SolidBrush(const Color& color) { m_Argb = color.GetValue(); }
};

class Graphics {
public:
  // Over the bitmap selected into a memory device context (nothing is drawn when none).
  explicit Graphics(HDC dc);
  // Over a picture.
  explicit Graphics(Image* image);
  Status GetLastStatus() const { return m_Status; }
  Status Clear(const Color& color);
  // The picture whole at a point.
  Status DrawImage(Image* image, INT x, INT y);
  // The source rectangle of the picture into the destination rectangle (scaled by nearest
  // pixel when the sizes differ); parts outside either are left out.
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit unit);
  // One line of text (length -1: up to the terminator) with the origin as the top-left of
  // its line box: the baseline lies the face's ascent below it.
  Status DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin, const Brush* brush);

private:
  uint32_t* m_Pixels = nullptr;
  int m_Width = 0;
  int m_Height = 0;
  Status m_Status = Ok;
};

}  // namespace Gdiplus
