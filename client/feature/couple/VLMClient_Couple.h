#pragma once
#include <windows.h>

class CVLMClient_Couple {
public:
  DWORD m_dwSpouseID = 0;  // object id of the hero's spouse; 0 unmarried
};
