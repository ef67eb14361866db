#pragma once
// The sprite batcher: everything two-dimensional (GUI controls and text, glyphs, the
// client's screen images). Draw queues a rectangle; a sprite joins the latest batch with its
// texture and settings when no batch queued after that one overlaps it (so the picture is
// the one the Draw calls' order gives, with fewer draw calls: a window's panels, icons and
// text pages each form one batch however they alternate, unless they overlap). Stencil
// batches and callbacks keep their place: nothing joins across them, and a stencil sprite
// joins only the last batch. Callback queues a function at its place in that order.
// Process, once per frame inside the scene, writes each batch into a ring of dynamic
// buffers (no-overwrite appends, a discard from the start when a batch does not fit behind
// the last one) and draws it with one indexed call.
//
// Limits: a batch holds at most 10922 sprites (65532 indices) or 8192 outlines (65536).
// Default-pool buffers: DeviceLost releases them, DeviceRest creates them again.
// Game thread only.
#include <windows.h>

#include <algorithm>

#include <boost/function.hpp>

#include "RXGraphics_IB.h"
#include "RXGraphics_VB.h"
#include "RXKernel_Singleton.h"
#include "RXKernel_Vector.h"

class CRXGraphics_Texture;

// A pre-transformed vertex, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct CRXGraphics_Sprite_Vertex {
  static constexpr DWORD FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  float x, y;
  float z;    // 1
  float rhw;  // 1
  DWORD colour;  // A8R8G8B8
  float u, v;
};
static_assert(sizeof(CRXGraphics_Sprite_Vertex) == 28, "sprite vertices are 28 bytes");

class CRXGraphics_SpriteMgr : public Singleton<CRXGraphics_SpriteMgr> {
public:
  enum DRAWOP : int {
    DRAWOP_CALLBACK = -1,   // a callback entry
    DRAWOP_OPAQUE = 0,      // vertex alpha 0xFF
    DRAWOP_ALPHATEST = 1,   // alpha-tested blend; vertex alpha from the call
    DRAWOP_ALPHABLEND = 2,  // vertex alpha from the call
    DRAWOP_ADD = 3,         // vertex alpha 0xFF
    DRAWOP_MUL = 4,         // vertex alpha 0xFF
    DRAWOP_MASKMUL = 5,     // multiply where the texture's alpha passes the reference
    DRAWOP_LINE = 6,        // untextured outline on the rectangle's last pixels
  };
  enum FILTER : int { FILTER_POINT = 0, FILTER_LINEAR = 1, FILTER_ANISOTROPIC = 2 };
  enum STENCILOP : int { STENCILOP_NONE = 0, STENCILOP_WRITE = 1, STENCILOP_DRAWIN = 2 };
  typedef boost::function<void()> Function;

  // Ring sizes, in vertices and in indices.
  static constexpr DWORD msc_dwVertices = 65536;
  static constexpr DWORD msc_dwIndices = 65536;
  static constexpr DWORD msc_dwBatchSprites = 10922;
  static constexpr DWORD msc_dwBatchLines = 8192;
  // How many batches back a sprite looks for one to join.
  static constexpr DWORD msc_dwLookBack = 64;
  static constexpr DWORD msc_dwBoxes = 8;

  // A kernel vector whose storage can change hands (batches move when the list grows).
  template <class T>
  class CList : public CRXKernel_Vector<T> {
  public:
    void Swap(CList& other) {
      std::swap(this->m_pData, other.m_pData);
      std::swap(this->m_dwSize, other.m_dwSize);
      std::swap(this->m_dwCapacity, other.m_dwCapacity);
    }
  };

  // One batch; indices are relative to its first vertex.
  class CSprite {
  public:
    CSprite();
    CSprite(CSprite&& other) noexcept;
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    DWORD m_Count;
    CRXGraphics_Texture* m_pTexture;
    DRAWOP m_DrawOp;
    FILTER m_Filter;
    STENCILOP m_StencilOp;
    BYTE m_AlphaRef;  // DRAWOP_MASKMUL only
    Function m_Callback;  // DRAWOP_CALLBACK only
    // The pixels the batch may touch (outlines one pixel wider), as up to msc_dwBoxes boxes
    // (a sprite far from every box starts one while there is room; else the box that grows
    // least takes it); none for a callback.
    struct CBox {
      float l, t, r, b;
    };
    DWORD m_BoxCount;
    CBox m_Boxes[8];
    bool Overlaps(const CBox& box) const;
    void Cover(const CBox& box);
    CList<CRXGraphics_Sprite_Vertex> m_Vertices;
    CList<unsigned short> m_Indices;
  };

  CRXGraphics_SpriteMgr();
  // Quit.
  virtual ~CRXGraphics_SpriteMgr();
  CRXGraphics_SpriteMgr(const CRXGraphics_SpriteMgr&) = delete;
  CRXGraphics_SpriteMgr& operator=(const CRXGraphics_SpriteMgr&) = delete;

  // Creates both dynamic buffers (default pool): 1 when both exist.
  int Init();
  void DeviceLost();
  void DeviceRest();
  void Quit();

  // Queues srcW x srcH texels at (srcX, srcY) of the texture onto dstW x dstH pixels at
  // (dstX, dstY), rotated by angle radians about the rectangle's centre, in colour
  // (r, g, b) and, for DRAWOP 1, 2 and 6, alpha. Nothing is queued for a texture that is not
  // loaded yet, an empty source or destination, a textured outline, an untextured DRAWOP 1
  // or 5, or an unknown DRAWOP.
  void Draw(CRXGraphics_Texture* pTexture, DWORD srcX, DWORD srcY, DWORD srcW, DWORD srcH, int dstX, int dstY,
            DWORD dstW, DWORD dstH, float angle, BYTE r, BYTE g, BYTE b, DRAWOP drawOp, FILTER filter,
            STENCILOP stencilOp, BYTE alpha, BYTE alphaRef);
  // Queues a function that runs at this place of the drawing order.
  void Callback(const Function& function);
  // Draws and empties every batch.
  void Process();

  CRXKernel_Vector<CSprite> m_Sprites;  // the frame's batches (storage kept)
  CRXGraphics_VB<CRXGraphics_Sprite_Vertex> m_VB;
  CRXGraphics_IB m_IB;
  DWORD m_VBPos;  // next free vertex of m_VB, kept across frames
  DWORD m_IBPos;  // next free index of m_IB
  DWORD m_Floor;  // the first batch a sprite may join (Process raises it past drawn ones)

private:
  CSprite& NewBatch(CRXGraphics_Texture* pTexture, DRAWOP drawOp, FILTER filter, STENCILOP stencilOp, BYTE alphaRef);
  void SetStages(const CSprite& batch);
};

RX_SINGLETON_DECLARE(CRXGraphics_SpriteMgr)
