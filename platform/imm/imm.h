#pragma once
// The input method (IMM32) over SDL's text input. There is one input context; a window has
// it associated from its creation. Associating it (ImmAssociateContext with the context)
// starts SDL's text input, so that an input method's committed text arrives as WM_CHAR
// messages of its UTF-16 units and its composition (SDL_TEXTEDITING) as
// WM_IME_COMPOSITION with GCS_COMPSTR, read back by ImmGetCompositionStringW; associating
// null stops it and entered text and composition no longer reach the windows.
// Game (window) thread; the association itself may be changed from any thread and takes
// effect at the next message pump.
#include "windows.h"

typedef struct tzp_HIMC__* HIMC;

#define GCS_COMPSTR 0x0008
#define GCS_RESULTSTR 0x0800
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F

HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
// The context associated before.
HIMC ImmAssociateContext(HWND window, HIMC context);
// GCS_COMPSTR: the composition in bytes of UTF-16 (the size needed when buffer is null or
// bytes is 0); 0 for other indexes or while nothing is composed.
LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bytes);
