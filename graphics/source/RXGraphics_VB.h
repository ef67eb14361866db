#pragma once
// A vertex buffer of T: a Direct3D buffer (type 0) or system memory (type 1). Counts and
// offsets are in units of T; CRXGraphics_VB<unsigned char> counts bytes and leaves the
// stride and layout to its owner. Copies share the Direct3D buffer without a reference:
// only one of them may release it.
#include "RXGraphics_Buffer.h"

template <class T>
class CRXGraphics_VB : public CRXGraphics_Buffer {
public:
  CRXGraphics_VB() : m_pVB(nullptr) {}
  virtual ~CRXGraphics_VB() { CRXGraphics_VB::Release(); }
  CRXGraphics_VB(const CRXGraphics_VB& other) : CRXGraphics_Buffer(other), m_pVB(other.m_pVB) {
    CopyData(m_Data, other.m_Data);
  }
  CRXGraphics_VB& operator=(const CRXGraphics_VB& other) {
    if (this != &other) {
      CRXGraphics_Buffer::operator=(other);
      m_pVB = other.m_pVB;
      CopyData(m_Data, other.m_Data);
    }
    return *this;
  }

  // A device buffer of count units: 1, or 0 with the buffer left as it was. A buffer held
  // before is not released here.
  int Create(DWORD count, DWORD usage, DWORD fvf, D3DPOOL pool) {
    IDirect3DDevice9* device = Device();
    IDirect3DVertexBuffer9* vb = nullptr;
    if (device == nullptr ||
        FAILED(device->CreateVertexBuffer(static_cast<UINT>(count * sizeof(T)), usage, fvf, pool, &vb, nullptr)) ||
        vb == nullptr) {
      return 0;
    }
    m_pVB = vb;
    m_Type = 0;
    return 1;
  }
  // Type 0: locks units [first, first + count) (count 0: to the end); type 1: the start of
  // m_Data whatever first and count; null when there is nothing to lock.
  T* Lock(DWORD first, DWORD count, DWORD flags) {
    if (m_Type == 0) {
      void* data = nullptr;
      if (m_pVB == nullptr || FAILED(m_pVB->Lock(static_cast<UINT>(first * sizeof(T)),
                                                 static_cast<UINT>(count * sizeof(T)), &data, flags))) {
        return nullptr;
      }
      return static_cast<T*>(data);
    }
    return m_Type == 1 ? m_Data.Data() : nullptr;
  }
  void Unlock() {
    if (m_Type == 0 && m_pVB != nullptr) m_pVB->Unlock();
  }
  virtual void Release() {
    if (m_Type == 0) {
      if (m_pVB != nullptr) {
        m_pVB->Release();
        m_pVB = nullptr;
      }
    } else if (m_Type == 1) {
      m_Data.Clear();
    }
  }

  IDirect3DVertexBuffer9* m_pVB;
  CRXKernel_Vector<T> m_Data;
};
