#pragma once
// Base of the vertex and index buffers, and the plain position vertex.
//   m_Type 0: the data lives in a Direct3D buffer on the device wrapper's device;
//   m_Type 1: in system memory (a kernel vector). A new buffer is of type 1 and becomes
//   type 0 when Create succeeds; Release frees the data and keeps the type.
// Device buffers in D3DPOOL_MANAGED survive a lost device; owners of D3DPOOL_DEFAULT
// buffers release them in their device-lost handler and create them again after the reset.
#include <windows.h>

#include <d3d9.h>
#include <d3dx9math.h>

#include "RXKernel_Vector.h"

class CRXGraphics_Buffer {
public:
  CRXGraphics_Buffer() : m_Type(1) {}
  virtual ~CRXGraphics_Buffer() {}
  CRXGraphics_Buffer(const CRXGraphics_Buffer&) = default;
  CRXGraphics_Buffer& operator=(const CRXGraphics_Buffer&) = default;

  DWORD m_Type;

protected:
  // The device wrapper's device, or null.
  static IDirect3DDevice9* Device();

  template <class T>
  static void CopyData(CRXKernel_Vector<T>& to, const CRXKernel_Vector<T>& from) {
    to.Resize(from.Size());
    for (uint32_t i = 0; i < from.Size(); ++i) to.Data()[i] = from.Data()[i];
  }
};

class CRXGraphics_Normal_Vertex {
public:
  CRXGraphics_Normal_Vertex() : m_vPos(0.0f, 0.0f, 0.0f) {}
  CRXGraphics_Normal_Vertex& operator=(const CRXGraphics_Normal_Vertex&) = default;
  CRXGraphics_Normal_Vertex(const CRXGraphics_Normal_Vertex&) = default;

  D3DXVECTOR3 m_vPos;
};
static_assert(sizeof(CRXGraphics_Normal_Vertex) == 12, "a plain vertex is one position");
