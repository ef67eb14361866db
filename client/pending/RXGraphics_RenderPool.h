#pragma once
// Until the graphics library has its render queue, the client builds this placeholder:
// nothing is ever queued, so Process draws nothing. The CMake file drops this folder from
// the include path as soon as graphics/source has the real header.
#include "RXKernel_Singleton.h"

class CRXGraphics_RenderPool : public Singleton<CRXGraphics_RenderPool> {
public:
  CRXGraphics_RenderPool() {}
  virtual ~CRXGraphics_RenderPool() {}
  // Draws and empties the queue; the number of items drawn.
  int Process() { return 0; }
};

RX_SINGLETON_DECLARE(CRXGraphics_RenderPool)
