#pragma once
#include <d3dx9math.h>

#include <string>
#include <vector>

#include "VLMClient_Core_Hero.h"

// The hero's automatic fighting.
class CVLMClient_AutoFight {
public:
  void Start() { m_bRunning = 1; }
  void Stop() { m_bRunning = 0; }
  int m_bRunning = 0;
};

// The local player. Stand-in on top of the real core layer: walking (Go), jumping (Jump)
// and death (IsDead) are the core layer's; the members below are what the GUI calls.
class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  ~CVLMClient_Hero() override {}
  // The automatic fight and collection.
  CVLMClient_AutoFight m_AutoFight;
  // The alternative drawing the debug keys switch to.
  int m_bAltDraw = 0;
  // Creatures picked by Tab lately (object ids).
  std::vector<DWORD> m_TabTargets;
  // The sound the hero plays now.
  std::wstring m_strSound;
};
