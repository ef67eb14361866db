#pragma once
#include <windows.h>

class CVLMClient_MingGe {
public:
  BYTE m_byBagCount = 0;  // stars in the fate-star bag (20 places)
};
