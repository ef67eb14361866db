#pragma once
// A skin picture: the file read whole into memory and decoded. A picture that failed to
// load has width and height 0 and draws nothing.
#include <memory>
#include <string>

#include <gdiplus.h>

class CClient_Image {
public:
  CClient_Image() = default;
  // Fails when the file is missing or empty, larger than 64 MiB, or does not decode.
  bool Load(const std::string& path);
  bool Load(const std::wstring& path);
  int GetWidth() const { return m_pImage ? static_cast<int>(m_pImage->GetWidth()) : 0; }
  int GetHeight() const { return m_pImage ? static_cast<int>(m_pImage->GetHeight()) : 0; }
  // Copies the source rectangle (sx, sy, sw, sh) to the destination rectangle (dx, dy,
  // dw, dh); a width or height of 0 stands for the picture's own.
  void Draw(Gdiplus::Graphics& g, int dx, int dy, int dw = 0, int dh = 0, int sx = 0, int sy = 0, int sw = 0,
            int sh = 0) const;

private:
  std::unique_ptr<Gdiplus::Image> m_pImage;
};
