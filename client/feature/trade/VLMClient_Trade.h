#pragma once
#include <windows.h>

#include "VLMClient_HeroItemSlots.h"

class CVLMClient_Trade {
public:
  CVLMClient_HeroItemSlots<20> m_Offer;  // the hero's own offer
};
