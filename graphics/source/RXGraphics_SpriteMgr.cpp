/*
 * Gathers 2D sprites, rectangle outlines and callbacks into batches and draws them in one pass.
 * Draw turns a request into four vertices and adds them to an earlier batch with the same settings
 * when the change of order cannot show; otherwise NewBatch appends one. Process then sets the
 * states for each batch in turn, copies its lists into two shared dynamic buffers used as rings,
 * and empties the queue. The boxes kept by Cover and tested by Overlaps are what allow a sprite to
 * be moved ahead of later batches.
 */
#include "RXGraphics_SpriteMgr.h"

#include <cmath>

#include "RXGraphics.h"
#include "RXGraphics_Texture.h"

RX_SINGLETON_DEFINE(CRXGraphics_SpriteMgr)

// ---- batches ----------------------------------------------------------------------------

CRXGraphics_SpriteMgr::CSprite::CSprite()
    : m_Count(0),
      m_pTexture(nullptr),
      m_DrawOp(DRAWOP_OPAQUE),
      m_Filter(FILTER_POINT),
      m_StencilOp(STENCILOP_NONE),
      m_AlphaRef(0),
      m_BoxCount(0),
      m_Boxes() {}

// The lists and the callback are swapped with this object's empty ones, so storage changes hands
// without copying vertices.
CRXGraphics_SpriteMgr::CSprite::CSprite(CSprite&& other) noexcept
    : m_Count(other.m_Count),
      m_pTexture(other.m_pTexture),
      m_DrawOp(other.m_DrawOp),
      m_Filter(other.m_Filter),
      m_StencilOp(other.m_StencilOp),
      m_AlphaRef(other.m_AlphaRef),
      m_BoxCount(other.m_BoxCount) {
  std::copy(other.m_Boxes, other.m_Boxes + msc_dwBoxes, m_Boxes);
  m_Callback.swap(other.m_Callback);
  m_Vertices.Swap(other.m_Vertices);
  m_Indices.Swap(other.m_Indices);
}

CRXGraphics_SpriteMgr::CSprite::~CSprite() {}

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 10 and one starting there are apart. A box may enclose empty space between sprites, so the
// answer can be a needless yes but not a wrong no.
bool CRXGraphics_SpriteMgr::CSprite::Overlaps(const CBox& box) const {
  for (DWORD i = 0; i < m_BoxCount; ++i) {
    const CBox& mine = m_Boxes[i];
    if (box.l < mine.r && mine.l < box.r && box.t < mine.b && mine.t < box.b) return true;
  }
  return false;
}

// Keeps the rule Overlaps depends on: every sprite of the batch lies inside at least one of its
// boxes. Boxes only grow, and they may come to overlap one another.
void CRXGraphics_SpriteMgr::CSprite::Cover(const CBox& box) {
  const auto joined = [&box](const CBox& mine) {
    return CBox{std::min(mine.l, box.l), std::min(mine.t, box.t), std::max(mine.r, box.r), std::max(mine.b, box.b)};
  };
  const auto area = [](const CBox& b) { return (b.r - b.l) * (b.b - b.t); };
  // A box the sprite lies in, touches or nearly touches (a row of icons, a line of glyphs)
  // takes it.
  const float gap = 8.0f;
  for (DWORD i = 0; i < m_BoxCount; ++i) {
    const CBox& mine = m_Boxes[i];
    // With a box from x = 0 to 32, a sprite on the same row starting at 40 is joined, as 40 <= 32
    // + 8, while one starting at 41 is not. The first box that fits takes it.
    if (box.l <= mine.r + gap && mine.l <= box.r + gap && box.t <= mine.b + gap && mine.t <= box.b + gap) {
      m_Boxes[i] = joined(mine);
      return;
    }
  }
  if (m_BoxCount < msc_dwBoxes) {
    m_Boxes[m_BoxCount++] = box;
    return;
  }
  // All boxes are in use, so the one whose area grows least takes the sprite. This keeps the
  // enclosed empty space, and with it the needless overlaps, small. On a tie the earlier box wins.
  DWORD best = 0;
  float growth = 0.0f;
  for (DWORD i = 0; i < m_BoxCount; ++i) {
    const float more = area(joined(m_Boxes[i])) - area(m_Boxes[i]);
    if (i == 0 || more < growth) {
      best = i;
      growth = more;
    }
  }
  m_Boxes[best] = joined(m_Boxes[best]);
}

// ---- manager ----------------------------------------------------------------------------

CRXGraphics_SpriteMgr::CRXGraphics_SpriteMgr() : m_VBPos(0), m_IBPos(0), m_Floor(0) {}

CRXGraphics_SpriteMgr::~CRXGraphics_SpriteMgr() { Quit(); }

// Creates only the buffer that is missing, so it can be called again after a partial failure or a
// device reset.
int CRXGraphics_SpriteMgr::Init() {
  if (m_VB.m_pVB == nullptr) {
    m_VB.Create(msc_dwVertices, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, CRXGraphics_Sprite_Vertex::FVF,
                D3DPOOL_DEFAULT);
  }
  if (m_IB.m_pIB == nullptr) {
    m_IB.Create(msc_dwIndices, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT);
  }
  return m_VB.m_pVB != nullptr && m_IB.m_pIB != nullptr ? 1 : 0;
}

// Both buffers are in the default pool, which Direct3D requires to be released before the device
// can be reset. Batches already queued are kept.
void CRXGraphics_SpriteMgr::DeviceLost() { Quit(); }

void CRXGraphics_SpriteMgr::DeviceRest() { Init(); }

void CRXGraphics_SpriteMgr::Quit() {
  // The device keeps what is bound to it: let go of our buffers there first.
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics != nullptr && graphics->m_pDevice != nullptr && (m_VB.m_pVB != nullptr || m_IB.m_pIB != nullptr)) {
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT offset = 0;
    UINT stride = 0;
    // GetStreamSource adds a reference to what it returns, which the Release below gives back. The
    // comparison leaves a buffer bound by other code in place.
    if (SUCCEEDED(graphics->m_pDevice->GetStreamSource(0, &stream, &offset, &stride)) && stream != nullptr) {
      if (stream == m_VB.m_pVB) graphics->m_pDevice->SetStreamSource(0, nullptr, 0, 0);
      stream->Release();
    }
    IDirect3DIndexBuffer9* indices = nullptr;
    if (SUCCEEDED(graphics->m_pDevice->GetIndices(&indices)) && indices != nullptr) {
      if (indices == m_IB.m_pIB) graphics->m_pDevice->SetIndices(nullptr);
      indices->Release();
    }
  }
  m_VB.Release();
  m_IB.Release();
}

CRXGraphics_SpriteMgr::CSprite& CRXGraphics_SpriteMgr::NewBatch(CRXGraphics_Texture* pTexture, DRAWOP drawOp,
                                                                 FILTER filter, STENCILOP stencilOp,
                                                                 BYTE alphaRef) {
  // The slot may hold a batch of an earlier frame: its lists keep their storage.
  CSprite& batch = m_Sprites.Append();
  batch.m_Count = 0;
  batch.m_pTexture = pTexture;
  batch.m_DrawOp = drawOp;
  batch.m_Filter = filter;
  batch.m_StencilOp = stencilOp;
  batch.m_AlphaRef = alphaRef;
  batch.m_Callback.clear();
  batch.m_BoxCount = 0;
  batch.m_Vertices.Resize(0);
  batch.m_Indices.Resize(0);
  return batch;
}

void CRXGraphics_SpriteMgr::Draw(CRXGraphics_Texture* pTexture, DWORD srcX, DWORD srcY, DWORD srcW, DWORD srcH,
                                 int dstX, int dstY, DWORD dstW, DWORD dstH, float angle, BYTE r, BYTE g, BYTE b,
                                 DRAWOP drawOp, FILTER filter, STENCILOP stencilOp, BYTE alpha, BYTE alphaRef) {
  if (drawOp < DRAWOP_OPAQUE || drawOp > DRAWOP_LINE || dstW == 0 || dstH == 0) {
    return;
  }
  // Outlines take no texture, and a textured sprite needs a loaded texture and a non-empty source.
  // The alpha-test and mask modes take their alpha from the texture, so they are refused without
  // one.
  if (pTexture != nullptr) {
    if (pTexture->m_Loaded == 0 || drawOp == DRAWOP_LINE || srcW == 0 || srcH == 0) {
      return;
    }
  } else if (drawOp == DRAWOP_ALPHATEST || drawOp == DRAWOP_MASKMUL) {
    return;
  }
  const bool line = drawOp == DRAWOP_LINE;
  const DWORD a = drawOp == DRAWOP_ALPHATEST || drawOp == DRAWOP_ALPHABLEND || line ? alpha : 0xFF;
  const DWORD colour = a << 24 | static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 | b;

  // The edges run through the last pixel, not past it: an outline 10 wide at x = 0 goes from 0 to
  // 9.
  if (line) {
    --dstW;
    --dstH;
  }
  const float left = static_cast<float>(dstX);
  const float top = static_cast<float>(dstY);
  // Adding the unsigned width directly to a negative position would wrap: -20 + 10 would give
  // 4294967286 instead of -10. The 64-bit sum avoids this.
  const float right = static_cast<float>(static_cast<long long>(dstX) + dstW);
  const float bottom = static_cast<float>(static_cast<long long>(dstY) + dstH);
  float uL = 0.0f, vT = 0.0f, uR = 0.0f, vB = 0.0f;
  if (pTexture != nullptr) {
    // The last texel's index as the span; a one-texel side spans the whole texel.
    const float spanU = static_cast<float>(pTexture->m_Width > 1 ? pTexture->m_Width - 1 : 1);
    const float spanV = static_cast<float>(pTexture->m_Height > 1 ? pTexture->m_Height - 1 : 1);
    // For a texture 65 texels wide the span is 64, so a source starting at 16 and 32 wide gives u
    // from 0.25 to 0.75.
    uL = static_cast<float>(srcX) / spanU;
    vT = static_cast<float>(srcY) / spanV;
    uR = static_cast<float>(static_cast<unsigned long long>(srcX) + srcW) / spanU;
    vB = static_cast<float>(static_cast<unsigned long long>(srcY) + srcH) / spanV;
  }
  CRXGraphics_Sprite_Vertex quad[4] = {{left, top, 1.0f, 1.0f, colour, uL, vT},
                                       {right, top, 1.0f, 1.0f, colour, uR, vT},
                                       {left, bottom, 1.0f, 1.0f, colour, uL, vB},
                                       {right, bottom, 1.0f, 1.0f, colour, uR, vB}};
  // Turns the corners about the centre, clockwise for a positive angle in radians, as y grows
  // downwards. A quarter turn of a 20 by 10 sprite at the origin takes its top left corner to (15,
  // -5).
  if (angle != 0.0f) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (CRXGraphics_Sprite_Vertex& corner : quad) {
      const float dx = corner.x - cx;
      const float dy = corner.y - cy;
      corner.x = dx * c - dy * s + cx;
      corner.y = dx * s + dy * c + cy;
    }
  }
  // The pixels this sprite may touch; an outline's last pixels lie one pixel further.
  CSprite::CBox box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  for (const CRXGraphics_Sprite_Vertex& corner : quad) {
    box.l = std::min(box.l, corner.x);
    box.t = std::min(box.t, corner.y);
    box.r = std::max(box.r, corner.x);
    box.b = std::max(box.b, corner.y);
  }
  if (line) {
    box.l -= 1.0f;
    box.t -= 1.0f;
    box.r += 1.0f;
    box.b += 1.0f;
  }

  // The latest batch with these settings that no later batch overlaps.
  CSprite* batch = nullptr;
  const DWORD sprites = m_Sprites.Size();
  // Limits how far back the search goes, so the cost of a sprite does not grow with the length of
  // the queue. While Process runs, m_Floor also closes the batches that existed when it started.
  const DWORD floor = std::max(m_Floor, sprites > msc_dwLookBack ? sprites - msc_dwLookBack : 0);
  for (DWORD i = sprites; i > floor; --i) {
    CSprite& candidate = m_Sprites.Data()[i - 1];
    // A sprite with a stencil operation may join the newest batch only, because moving it further
    // forward would change the stencil contents other batches meet.
    const bool last = i == sprites;
    if (candidate.m_DrawOp == drawOp && candidate.m_Filter == filter && candidate.m_StencilOp == stencilOp &&
        (last || stencilOp == STENCILOP_NONE)) {
      if (line) {
        if (candidate.m_Count < msc_dwBatchLines) batch = &candidate;
      } else if (candidate.m_pTexture == pTexture && candidate.m_Count < msc_dwBatchSprites &&
                 (drawOp != DRAWOP_MASKMUL || candidate.m_AlphaRef == alphaRef)) {
        batch = &candidate;
      }
      // A matching batch that is full falls through to the overlap test, so an older match may
      // still take the sprite if nothing lies in between.
      if (batch != nullptr) break;
    }
    // Drawing this sprite before the candidate must change no pixel the candidate draws.
    if (stencilOp != STENCILOP_NONE || candidate.m_DrawOp == DRAWOP_CALLBACK ||
        candidate.m_StencilOp != STENCILOP_NONE || candidate.Overlaps(box)) {
      // From here back the order would be visible, so the search ends and the sprite gets a new
      // batch at the end of the queue.
      break;
    }
  }
  if (batch == nullptr) {
    batch = &NewBatch(line ? nullptr : pTexture, drawOp, filter, stencilOp, drawOp == DRAWOP_MASKMUL ? alphaRef : 0);
  }
  batch->Cover(box);

  const DWORD n = batch->m_Count * 4;
  batch->m_Vertices.Expand(4);
  std::copy(quad, quad + 4, batch->m_Vertices.Data() + n);
  // Indices count from the start of the batch: the third sprite has n = 8 and its triangles use 8,
  // 10, 9 and 10, 11, 9. The batch limits have to keep these numbers within 16 bits.
  const unsigned short i0 = static_cast<unsigned short>(n);
  if (line) {
    // Corners are stored top left, top right, bottom left, bottom right, so going round the
    // outline visits 0, 1, 3, 2 and returns to 0.
    const unsigned short edges[8] = {0, 1, 1, 3, 3, 2, 2, 0};
    const DWORD first = batch->m_Indices.Size();
    batch->m_Indices.Expand(8);
    unsigned short* index = batch->m_Indices.Data() + first;
    for (int i = 0; i < 8; ++i) index[i] = static_cast<unsigned short>(i0 + edges[i]);
  } else {
    const unsigned short tris[6] = {0, 2, 1, 2, 3, 1};
    const DWORD first = batch->m_Indices.Size();
    batch->m_Indices.Expand(6);
    unsigned short* index = batch->m_Indices.Data() + first;
    for (int i = 0; i < 6; ++i) index[i] = static_cast<unsigned short>(i0 + tris[i]);
  }
  ++batch->m_Count;
}

// Gets a batch of its own, which also acts as a barrier: the search in Draw stops at it, so
// sprites queued later are not drawn before the function runs.
void CRXGraphics_SpriteMgr::Callback(const Function& function) {
  CSprite& batch = NewBatch(nullptr, DRAWOP_CALLBACK, FILTER_POINT, STENCILOP_NONE, 0);
  batch.m_Callback = function;
}

void CRXGraphics_SpriteMgr::SetStages(const CSprite& batch) {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  IDirect3DDevice9* device = graphics.m_pDevice;
  const DRAWOP op = batch.m_DrawOp;
  if (op == DRAWOP_LINE) {
    graphics.SetMode(CRXGraphics::MODE_ALPHABLEND, 1);
    return;
  }
  if (op == DRAWOP_MASKMUL) {
    graphics.SetMode(CRXGraphics::MODE_MUL, 0);
    // Has to follow SetMode so that this batch's own reference value is the one in force. This is
    // also why Draw compares alphaRef before joining a mask batch.
    graphics.AlphaTest(1, batch.m_AlphaRef);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    return;
  }
  // Indexed by the draw operation, so the order must follow the DRAWOP values. Outlines and masks
  // have already returned and need no entry.
  static const CRXGraphics::MODE modes[5] = {CRXGraphics::MODE_OPAQUE, CRXGraphics::MODE_ALPHATEST,
                                             CRXGraphics::MODE_ALPHABLEND, CRXGraphics::MODE_ADD,
                                             CRXGraphics::MODE_MUL};
  graphics.SetMode(modes[op], 1);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  if (op == DRAWOP_ALPHATEST) {
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  } else if (op == DRAWOP_ALPHABLEND) {
    // Multiplying by the vertex alpha is what lets the alpha argument of Draw fade a sprite; the
    // alpha-test branch uses the texture's alpha alone.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  } else {
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  }
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  if (op == DRAWOP_ALPHATEST || op == DRAWOP_ALPHABLEND) {
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  }
}

// Without a device nothing is drawn and no callback runs, but the queue is still emptied, so it
// does not grow from frame to frame.
void CRXGraphics_SpriteMgr::Process() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  IDirect3DDevice9* device = graphics != nullptr ? graphics->m_pDevice : nullptr;
  const DWORD count = m_Sprites.Size();
  // A callback may queue sprites: none joins a batch this pass has reached.
  m_Floor = count;
  if (device != nullptr) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    device->SetTransform(D3DTS_PROJECTION, &identity);
  }
  for (DWORD i = 0; i < count && device != nullptr; ++i) {
    CSprite& batch = m_Sprites.Data()[i];
    if (batch.m_DrawOp == DRAWOP_CALLBACK) {
      // A copy: the function may queue sprites, which can move the batches.
      const Function function = batch.m_Callback;
      if (function) function();
      continue;
    }
    SetStages(batch);
    switch (batch.m_Filter) {
      case FILTER_POINT:
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        break;
      case FILTER_LINEAR:
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        break;
      case FILTER_ANISOTROPIC:
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_ANISOTROPIC);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_ANISOTROPIC);
        break;
    }
    if (batch.m_StencilOp == STENCILOP_WRITE) {
      graphics->WriteStencil(1);
    } else if (batch.m_StencilOp == STENCILOP_DRAWIN) {
      graphics->DrawInStencil(1);
    }
    device->SetTexture(0, batch.m_pTexture != nullptr ? batch.m_pTexture->m_pTexture : nullptr);
    device->SetFVF(CRXGraphics_Sprite_Vertex::FVF);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);

    const bool line = batch.m_DrawOp == DRAWOP_LINE;
    const DWORD vertices = batch.m_Vertices.Size();
    const DWORD indices = batch.m_Indices.Size();
    // No-overwrite promises the driver that vertices of earlier batches stay untouched, so it need
    // not wait. When the batch does not fit in the rest, the buffer is discarded and filling
    // starts at 0: with room for 1000, position 980 and 24 vertices would wrap.
    DWORD flags = D3DLOCK_NOOVERWRITE;
    if (m_VBPos + vertices > msc_dwVertices) {
      flags = D3DLOCK_DISCARD;
      m_VBPos = 0;
    }
    CRXGraphics_Sprite_Vertex* vb = m_VB.Lock(m_VBPos, vertices, flags);
    if (vb != nullptr) {
      std::copy(batch.m_Vertices.Data(), batch.m_Vertices.Data() + vertices, vb);
      m_VB.Unlock();
    }
    // The byte offset makes the batch's first vertex number 0 for the device, so its indices work
    // unchanged wherever the batch lands in the buffer.
    device->SetStreamSource(0, m_VB.m_pVB, m_VBPos * sizeof(CRXGraphics_Sprite_Vertex),
                            sizeof(CRXGraphics_Sprite_Vertex));
    flags = D3DLOCK_NOOVERWRITE;
    if (m_IBPos + indices > msc_dwIndices) {
      flags = D3DLOCK_DISCARD;
      m_IBPos = 0;
    }
    unsigned short* ib = m_IB.Lock(m_IBPos, indices, flags);
    if (ib != nullptr) {
      std::copy(batch.m_Indices.Data(), batch.m_Indices.Data() + indices, ib);
      m_IB.Unlock();
    }
    device->SetIndices(m_IB.m_pIB);
    // A failed lock costs only this batch's picture; the positions still advance, and the stencil
    // and depth states below are still put back.
    if (vb != nullptr && ib != nullptr) {
      device->DrawIndexedPrimitive(line ? D3DPT_LINELIST : D3DPT_TRIANGLELIST, 0, 0, vertices, m_IBPos,
                                   line ? batch.m_Count * 4 : batch.m_Count * 2);
    }
    m_VBPos += vertices;
    m_IBPos += indices;
    if (batch.m_StencilOp == STENCILOP_WRITE || batch.m_StencilOp == STENCILOP_DRAWIN) {
      graphics->CloseStencil();
    }
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
  }
  // The slots and their storage are reused by later frames, so texture pointers and whatever the
  // callbacks captured are let go here instead of lingering until a slot is taken again.
  for (DWORD i = 0; i < count; ++i) {
    CSprite& batch = m_Sprites.Data()[i];
    batch.m_Vertices.Resize(0);
    batch.m_Indices.Resize(0);
    batch.m_Callback.clear();
    batch.m_pTexture = nullptr;
  }
  m_Sprites.Resize(0);
  m_Floor = 0;
}
