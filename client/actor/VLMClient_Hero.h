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

// The local player.
class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  ~CVLMClient_Hero() override {}
  bool IsDead() const { return m_bDead != 0; }
  void Jump() { ++m_nJumps; }
  // Walks to a point.
  void Go(const D3DXVECTOR3& vPos) {
    m_vGoal = vPos;
    ++m_nGo;
  }
  int m_bDead = 0;
  int m_nJumps = 0;
  int m_nGo = 0;
  D3DXVECTOR3 m_vGoal{0.0f, 0.0f, 0.0f};
  // The automatic fight and collection.
  CVLMClient_AutoFight m_AutoFight;
  // The alternative drawing the debug keys switch to.
  int m_bAltDraw = 0;
  // Creatures picked by Tab lately (object ids).
  std::vector<DWORD> m_TabTargets;
  // The sound the hero plays now.
  std::wstring m_strSound;
};
