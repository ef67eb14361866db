#pragma once
// The bag of data blocks that a socket's Recv fills and the framer reads. The bag owns the
// blocks it holds, from Push until Release or its destruction. Not thread-safe: one thread
// (the one that reads the socket) uses a bag.
#include <windows.h>

#include "RXKernel_Vector.h"

class CRXNetwork_Dg;

class CRXNetwork_Stuff {
public:
  CRXNetwork_Stuff();
  // Calls Release.
  virtual ~CRXNetwork_Stuff();
  CRXNetwork_Stuff(const CRXNetwork_Stuff&) = delete;
  CRXNetwork_Stuff& operator=(const CRXNetwork_Stuff&) = delete;

  // Takes ownership of dg (null is ignored) and adds its DataLen to m_dwTotal.
  void Push(CRXNetwork_Dg* dg);
  // Gives every held block back through the kernel memory manager, in list order, frees
  // the list's storage and sets the total to 0.
  void Release();

  CRXKernel_Vector<CRXNetwork_Dg*> m_Dgs;  // held blocks in the order received
  DWORD m_dwTotal;                         // sum of DataLen over the held blocks
};
