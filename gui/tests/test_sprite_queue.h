#pragma once
// The sprites the batcher has queued since the last Clear: pixel rectangles of screen and
// texture, colour, and each batch's blend mode and alpha reference.
#include <cmath>
#include <vector>

#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"

namespace tzft {

struct Sprite {
  float x0, y0, x1, y1;    // screen
  long sx0, sy0, sx1, sy1; // texels (for the given texture's size)
  DWORD colour;
  CRXGraphics_SpriteMgr::DRAWOP op;
  BYTE alphaRef;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  long SrcWidth() const { return sx1 - sx0; }
};

inline std::vector<Sprite> Queued(const CRXGraphics_Texture* texture) {
  std::vector<Sprite> out;
  CRXGraphics_SpriteMgr& sprites = CRXGraphics_SpriteMgr::getSingleton();
  for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) {
    const CRXGraphics_SpriteMgr::CSprite& batch = sprites.m_Sprites.Data()[b];
    const CRXGraphics_Sprite_Vertex* v = batch.m_Vertices.Data();
    const float w = texture ? static_cast<float>(texture->m_Width - 1) : 0.0f;
    const float h = texture ? static_cast<float>(texture->m_Height - 1) : 0.0f;
    for (DWORD k = 0; k + 3 < batch.m_Vertices.Size(); k += 4)
      out.push_back(Sprite{v[k].x, v[k].y, v[k + 3].x, v[k + 3].y, std::lround(v[k].u * w), std::lround(v[k].v * h),
                           std::lround(v[k + 3].u * w), std::lround(v[k + 3].v * h), v[k].colour, batch.m_DrawOp,
                           batch.m_AlphaRef});
  }
  return out;
}

// Draws and empties the queue.
inline void ClearSprites() { CRXGraphics_SpriteMgr::getSingleton().Process(); }

// A texture of the size made on the device, loaded; the control that draws it must drop
// its pointer before it dies (the texture is not the resource manager's).
class OwnTexture {
public:
  OwnTexture(UINT width, UINT height) { m_Ok = m_Texture.Create(width, height, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED); }
  CRXGraphics_Texture* get() { return &m_Texture; }
  bool ok() const { return m_Ok == 1; }

private:
  CRXGraphics_Texture m_Texture;
  int m_Ok = 0;
};

}  // namespace tzft
