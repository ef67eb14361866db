#pragma once
// A buffer of 16-bit indices: a Direct3D buffer (type 0) or system memory (type 1). Counts
// and offsets are in indices. Copies share the Direct3D buffer without a reference.
#include "RXGraphics_Buffer.h"

class CRXGraphics_IB : public CRXGraphics_Buffer {
public:
  CRXGraphics_IB();
  virtual ~CRXGraphics_IB();
  CRXGraphics_IB(const CRXGraphics_IB& other);
  CRXGraphics_IB& operator=(const CRXGraphics_IB& other);

  // A D3DFMT_INDEX16 device buffer of count indices: 1, or 0 with the buffer left as it
  // was. A buffer held before is not released here.
  int Create(DWORD count, DWORD usage, D3DPOOL pool);
  // Type 0: locks indices [first, first + count) (count 0: to the end); type 1: the start
  // of m_Data whatever first and count; null when there is nothing to lock.
  unsigned short* Lock(DWORD first, DWORD count, DWORD flags);
  void Unlock();
  // Type 0: releases the device buffer; type 1: empties m_Data. The type stays.
  virtual void Release();

  IDirect3DIndexBuffer9* m_pIB;
  CRXKernel_Vector<unsigned short int> m_Data;
};
