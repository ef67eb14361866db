#pragma once
#include <windows.h>

#include "VLMClient_HeroItemSlots.h"

class CVLMClient_Storage {
public:
  static constexpr BYTE msc_byOpenMax = 84;
  CVLMClient_HeroItemSlots<256> m_Items;
  BYTE m_byOpenSlots = 0;  // opened warehouse slots (84 at most)
};
