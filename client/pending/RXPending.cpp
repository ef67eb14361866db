// Definitions of the placeholders of this folder.
#include "RXGraphics_RenderPool.h"

RX_SINGLETON_DEFINE(CRXGraphics_RenderPool)
