/*
 * Stores 16-bit indices behind one Lock and Unlock pair, wherever they live. The inherited m_Type
 * picks the branch in Lock, Unlock and Release, and a successful Create sets it to 0.
 */
#include "RXGraphics_IB.h"

#include "RXGraphics.h"

IDirect3DDevice9* CRXGraphics_Buffer::Device() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? graphics->m_pDevice : nullptr;
}

CRXGraphics_IB::CRXGraphics_IB() : m_pIB(nullptr) {}

CRXGraphics_IB::~CRXGraphics_IB() { CRXGraphics_IB::Release(); }

CRXGraphics_IB::CRXGraphics_IB(const CRXGraphics_IB& other) : CRXGraphics_Buffer(other), m_pIB(other.m_pIB) {
  CopyData(m_Data, other.m_Data);
}

CRXGraphics_IB& CRXGraphics_IB::operator=(const CRXGraphics_IB& other) {
  if (this != &other) {
    CRXGraphics_Buffer::operator=(other);
    m_pIB = other.m_pIB;
    CopyData(m_Data, other.m_Data);
  }
  return *this;
}

int CRXGraphics_IB::Create(DWORD count, DWORD usage, D3DPOOL pool) {
  IDirect3DDevice9* device = Device();
  IDirect3DIndexBuffer9* ib = nullptr;
  // Direct3D wants bytes, two per index: 300 indices make 600 bytes.
  if (device == nullptr || FAILED(device->CreateIndexBuffer(count * 2, usage, D3DFMT_INDEX16, pool, &ib, nullptr)) ||
      ib == nullptr) {
    return 0;
  }
  // Stored only after success, so a failure changes neither m_pIB nor m_Type.
  m_pIB = ib;
  m_Type = 0;
  return 1;
}

unsigned short* CRXGraphics_IB::Lock(DWORD first, DWORD count, DWORD flags) {
  if (m_Type == 0) {
    void* data = nullptr;
    // Indices become bytes here as well: first 10, count 6 locks 12 bytes from byte 20.
    if (m_pIB == nullptr || FAILED(m_pIB->Lock(first * 2, count * 2, &data, flags))) {
      return nullptr;
    }
    return static_cast<unsigned short*>(data);
  }
  return m_Type == 1 ? m_Data.Data() : nullptr;
}

void CRXGraphics_IB::Unlock() {
  if (m_Type == 0 && m_pIB != nullptr) {
    m_pIB->Unlock();
  }
}

void CRXGraphics_IB::Release() {
  if (m_Type == 0) {
    if (m_pIB != nullptr) {
      m_pIB->Release();
      m_pIB = nullptr;
    }
  } else if (m_Type == 1) {
    m_Data.Clear();
  }
}
