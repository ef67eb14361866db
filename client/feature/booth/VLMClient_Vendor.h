#pragma once
#include <windows.h>

#include "VLMClient_HeroItemSlots.h"

class CVLMClient_Vendor {
public:
  CVLMClient_HeroItemSlots<28> m_Stock;
};
