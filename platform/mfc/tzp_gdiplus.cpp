/*
 * Decodes pictures to premultiplied 32-bit pixels and draws fills, pictures and text onto the
 * bitmap of a memory context or onto another image. A Graphics keeps just the pointer and size of
 * its target, taken once in the constructor, so the target's pixels must outlive it. Constructors
 * and FromMemory report failure through m_Status, and the drawing calls return a status of their
 * own. Opening, drawing with and closing a font face all take the one FreeType lock.
 */
#include "gdiplus.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb/stb_image.h>
#include <tzp_font.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <map>
#include <mutex>

namespace Gdiplus {

namespace {

// Source-over of a premultiplied pixel.
inline uint32_t Over(uint32_t dst, uint32_t src) {
  // Both pixels are premultiplied, so the source is added as it is and only the destination is
  // scaled by 255 - a. Half-covering red 0x80800000 over white 0xFFFFFFFF: k = 127, blue and green
  // become 127, red 128 + 127 = 255, giving 0xFFFF7F7F.
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  const uint32_t k = 255 - a;
  auto ch = [&](int shift) {
    // The clamp matters for a source whose colour exceeds its alpha: without it the sum would
    // carry into the next channel.
    const uint32_t v = ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * k + 127) / 255;
    return std::min<uint32_t>(v, 255) << shift;
  };
  return ch(0) | ch(8) | ch(16) | ch(24);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file counts and a folder does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One FreeType library for the process; faces are used under its lock.
std::mutex g_FtLock;
FT_Library g_Ft = nullptr;

FT_Library Library() {
  // Call with g_FtLock held. After a failed start the pointer stays null, so the next call tries
  // again.
  if (!g_Ft && FT_Init_FreeType(&g_Ft) != 0) g_Ft = nullptr;
  return g_Ft;
}

}  // namespace

// A FreeType face at one pixel size.
class FontFace {
public:
  FT_Face m_Face = nullptr;
  ~FontFace() {
    // Closing a face changes the library's own list of faces, hence the same lock as for opening
    // one.
    std::lock_guard<std::mutex> lock(g_FtLock);
    if (m_Face) FT_Done_Face(m_Face);
  }
};

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput*, void*) {
  // There is nothing to start, so the token is a mere non-zero mark and GdiplusShutdown has
  // nothing to release.
  if (token) *token = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

Image* Image::FromMemory(const void* data, size_t size) {
  // The caller gets an object to own even when decoding fails, and must look at its status rather
  // than test for null.
  Image* image = new Image();
  if (!data || size == 0 || size > INT_MAX) {
    image->m_Status = InvalidParameter;
    return image;
  }
  // The limits work together: 4096 x 4096 is exactly 1 << 24 pixels and passes, 16384 x 1025 does
  // not. A file of 100 bytes may declare at most 103200 pixels.
  int w = 0, h = 0, comp = 0;
  // The size is checked before any pixel is decoded.
  if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &comp) || w <= 0 ||
      h <= 0 || w > 16384 || h > 16384 || static_cast<uint64_t>(w) * h > (1u << 24) ||
      // No format of stb's packs more than about a thousand pixels into a byte (deflate's
      // limit): a small file declaring a huge picture is refused before any allocation.
      static_cast<uint64_t>(w) * h > static_cast<uint64_t>(size) * 1032) {
    image->m_Status = UnknownImageFormat;
    return image;
  }
  // The final 4 asks for R, G, B, A whatever the file holds; a picture without alpha comes out
  // opaque.
  stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &comp, 4);
  if (!rgba) {
    image->m_Status = UnknownImageFormat;
    return image;
  }
  image->m_Width = static_cast<UINT>(w);
  image->m_Height = static_cast<UINT>(h);
  image->m_Pixels.resize(static_cast<size_t>(w) * h);
  // stb's colours are not premultiplied and start with red, so each is scaled by alpha and packed
  // as B, G, R, A. Red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  for (size_t i = 0; i < image->m_Pixels.size(); ++i) {
    const stbi_uc* p = rgba + i * 4;
    const uint32_t a = p[3];
    const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
    image->m_Pixels[i] = b | (g << 8) | (r << 16) | (a << 24);
  }
  stbi_image_free(rgba);
  return image;
}

Bitmap::Bitmap(INT width, INT height, PixelFormat) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    m_Status = InvalidParameter;
    return;
  }
  m_Width = static_cast<UINT>(width);
  m_Height = static_cast<UINT>(height);
  // The requested pixel format is ignored: storage is 32-bit, and zero means fully transparent.
  m_Pixels.assign(static_cast<size_t>(width) * height, 0);
}

namespace {

std::string FindFace(const std::wstring& family) {
  // The data folder first, under the family's own name and its Latin name.
  std::string latin;
  if (family == L"宋体" || family == L"新宋体" || family == L"SimSun" || family == L"simsun") latin = "simsun";
  else if (family == L"黑体" || family == L"SimHei" || family == L"simhei") latin = "simhei";
  // Only ASCII letters, digits, spaces and hyphens survive, so dots and slashes cannot lead the
  // path out of the font folder. "Arial Black" becomes "arial black"; a purely Chinese name
  // becomes empty and is skipped below.
  std::string own;
  for (wchar_t c : family)
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'-')
      own += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
  for (const std::string& name : {latin, own}) {
    if (name.empty()) continue;
    for (const char* ext : {".ttc", ".ttf", ".otf"}) {
      const std::string path = "font/" + name + ext;
      if (IsFile(path)) return path;
    }
  }
  // Then the system's faces through fontconfig: the Chinese families get a face that holds
  // Chinese, under their Latin name.
  if (!latin.empty()) return tzp_FindFontFile(latin == "simsun" ? "SimSun" : "SimHei", true);
  std::string name = tzp::WideToUtf8(family);
  return tzp_FindFontFile(name.c_str(), false);
}

}  // namespace

Font::Font(const wchar_t* family, REAL emSize, INT, Unit unit) {
  // Points are converted at 96 dots per inch: 9 points are 12 pixels. Other units are taken as
  // pixels.
  m_Pixels = unit == UnitPoint ? emSize * 96.0f / 72.0f : emSize;
  // Written as !(x > 0) so that a NaN size is refused too.
  if (!family || !(m_Pixels > 0) || m_Pixels > 1000) {
    m_Status = InvalidParameter;
    return;
  }
  {
    // The lookup goes through the file system and fontconfig: once per family.
    static std::mutex s_Lock;
    // A failed lookup is remembered as an empty path, so a font installed later is not found until
    // the program restarts.
    static std::map<std::wstring, std::string> s_Paths;
    std::lock_guard<std::mutex> lock(s_Lock);
    auto it = s_Paths.find(family);
    if (it == s_Paths.end()) it = s_Paths.emplace(family, FindFace(family)).first;
    m_Path = it->second;
  }
  if (m_Path.empty()) {
    m_Status = FontFamilyNotFound;
    return;
  }
  std::lock_guard<std::mutex> lock(g_FtLock);
  FT_Library lib = Library();
  auto face = std::unique_ptr<FontFace>(new FontFace());
  if (!lib || FT_New_Face(lib, m_Path.c_str(), 0, &face->m_Face) != 0) {
    face->m_Face = nullptr;
    m_Status = FontFamilyNotFound;
    return;
  }
  FT_Set_Pixel_Sizes(face->m_Face, 0, static_cast<FT_UInt>(std::lround(m_Pixels)));
  m_pFace = std::move(face);
}

Font::~Font() = default;

Graphics::Graphics(HDC dc) {
  m_Pixels = tzp::DcPixels(dc, &m_Width, &m_Height);
  if (!m_Pixels) m_Status = InvalidParameter;
}

Graphics::Graphics(Image* image) {
  if (!image || image->GetWidth() == 0) {
    m_Status = InvalidParameter;
    return;
  }
  m_Pixels = image->Pixels();
  m_Width = static_cast<int>(image->GetWidth());
  m_Height = static_cast<int>(image->GetHeight());
}

Status Graphics::Clear(const Color& color) {
  if (!m_Pixels) return InvalidParameter;
  // The colour comes in unmultiplied: 0x80FF0000 is stored as 0x80800000. It replaces the old
  // pixels, alpha included, instead of blending.
  const uint32_t v = color.GetValue();
  const uint32_t a = v >> 24;
  const uint32_t p = (((v & 0xFF) * a + 127) / 255) | (((((v >> 8) & 0xFF) * a + 127) / 255) << 8) |
                     (((((v >> 16) & 0xFF) * a + 127) / 255) << 16) | (a << 24);
  std::fill(m_Pixels, m_Pixels + static_cast<size_t>(m_Width) * m_Height, p);
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return InvalidParameter;
  return DrawImage(image, Rect(x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight())), 0, 0,
                   static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit) {
  if (!m_Pixels || !image) return InvalidParameter;
  // An empty picture or rectangle counts as drawn, not as an error.
  if (image->GetWidth() == 0 || dest.Width <= 0 || dest.Height <= 0 || srcWidth <= 0 || srcHeight <= 0) return Ok;
  const int iw = static_cast<int>(image->GetWidth()), ih = static_cast<int>(image->GetHeight());
  const uint32_t* src = image->Pixels();
  for (int r = 0; r < dest.Height; ++r) {
    const int dy = dest.Y + r;
    if (dy < 0 || dy >= m_Height) continue;
    // Nearest source row, rounded down: 10 rows shown in 4 take rows 0, 2, 5 and 7. Clipping skips
    // pixels but leaves r and c counting from the rectangle's corner, so a partly hidden picture
    // keeps its scale.
    const int sy = srcY + static_cast<int>(static_cast<int64_t>(r) * srcHeight / dest.Height);
    if (sy < 0 || sy >= ih) continue;
    for (int c = 0; c < dest.Width; ++c) {
      const int dx = dest.X + c;
      if (dx < 0 || dx >= m_Width) continue;
      const int sx = srcX + static_cast<int>(static_cast<int64_t>(c) * srcWidth / dest.Width);
      if (sx < 0 || sx >= iw) continue;
      uint32_t& d = m_Pixels[static_cast<size_t>(dy) * m_Width + dx];
      d = Over(d, src[static_cast<size_t>(sy) * iw + sx]);
    }
  }
  return Ok;
}

Status Graphics::DrawString(const wchar_t* text, INT length, const Font* font, const PointF& origin, const Brush* brush) {
  if (!m_Pixels || !text || !font || !brush) return InvalidParameter;
  if (!font->Face()) return FontFamilyNotFound;
  // A negative length means up to the terminating zero; any other is used without looking for one.
  const size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  const uint32_t argb = brush->Argb();
  const uint32_t ca = argb >> 24;
  std::lock_guard<std::mutex> lock(g_FtLock);
  FT_Face face = font->Face()->m_Face;
  // FreeType's metrics are in 1/64 pixel. The origin is the top of the line: with Y = 10 and an
  // ascent of 14 the baseline is 24, and a glyph whose bitmap_top is 11 starts at row 13.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  int penX = static_cast<int>(std::lround(origin.X));
  const int baseline = static_cast<int>(std::lround(origin.Y)) + ascent;
  for (size_t i = 0; i < n; ++i) {
    // Each load overwrites the face's single glyph slot, so the lock is held for the whole string.
    // A character that fails to load takes no space.
    if (FT_Load_Char(face, static_cast<FT_ULong>(text[i]), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (unsigned r = 0; r < bm.rows; ++r) {
        const int dy = baseline - g->bitmap_top + static_cast<int>(r);
        if (dy < 0 || dy >= m_Height) continue;
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
          const int dx = penX + g->bitmap_left + static_cast<int>(c);
          if (dx < 0 || dx >= m_Width) continue;
          // Glyph coverage times brush alpha becomes the pixel's alpha, and the colour is
          // premultiplied by it: coverage 128 with opaque-red's alpha lowered to 128 gives 64, so
          // the source is 0x40400000.
          const uint32_t cov = row[c] * ca / 255;
          if (!cov) continue;
          const uint32_t src = ((argb & 0xFF) * cov / 255) | ((((argb >> 8) & 0xFF) * cov / 255) << 8) |
                               ((((argb >> 16) & 0xFF) * cov / 255) << 16) | (cov << 24);
          uint32_t& d = m_Pixels[static_cast<size_t>(dy) * m_Width + dx];
          d = Over(d, src);
        }
      }
    }
    // The pen moves by whole pixels without kerning, and a newline does not start a new line.
    penX += static_cast<int>(g->advance.x >> 6);
  }
  return Ok;
}

}  // namespace Gdiplus
