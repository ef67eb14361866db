#pragma once
#include <windows.h>

// The card draw: the draws left today, which the award bar shows.
class CVLMClient_DrawCard {
public:
  BYTE GetDrawsLeft() const { return m_byDrawsLeft; }
  BYTE m_byDrawsLeft = 0;
};
