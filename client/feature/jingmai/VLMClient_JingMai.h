#pragma once
#include <windows.h>

class CVLMClient_JingMai {
public:
  // The hero's current meridian and the edge last chosen for refining.
  BYTE m_byMeridian = 0;
  BYTE m_byRefineChoice = 0;
};
