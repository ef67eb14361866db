/*
 * Reads a picture file into memory, decodes it through GDI+ and draws parts of it, scaled where
 * the rectangles differ in size.
 */
#include "Client_Image.h"

#include <cstdio>
#include <vector>

#include <windows.h>

bool CClient_Image::Load(const std::string& path) {
  m_pImage.reset();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<unsigned char> bytes;
  unsigned char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    // Tested before the insert, so the buffer never passes the limit; a file of exactly 64 MiB is
    // still accepted.
    if (bytes.size() + n > (64u << 20)) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), buf, buf + n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  if (!ok || bytes.empty()) return false;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromMemory(bytes.data(), bytes.size()));
  if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return false;
  m_pImage = std::move(image);
  return true;
}

bool CClient_Image::Load(const std::wstring& path) { return Load(tzp::WideToUtf8(path)); }

void CClient_Image::Draw(Gdiplus::Graphics& g, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) const {
  if (!m_pImage) return;
  // The source size is settled first, because an omitted destination size is taken from it.
  if (sw == 0) sw = GetWidth();
  if (sh == 0) sh = GetHeight();
  if (dw == 0) dw = sw;
  if (dh == 0) dh = sh;
  g.DrawImage(m_pImage.get(), Gdiplus::Rect(dx, dy, dw, dh), sx, sy, sw, sh, Gdiplus::UnitPixel);
}
