#pragma once
// The hero's master and apprentice state (g_Global.m_HeroMaster). Stand-in with what the
// skill areas use: whether an actor is the hero's master, and the pending summon that a
// summon area leaves (area key, summoner, map instance, point); the requests, the
// apprentice list and the summon's dialog come with the master and apprentice feature.
#include <windows.h>

#include <d3dx9math.h>

class CVLMClient_Master {
public:
  struct CSummon {
    DWORD dwAreaKey = 0;
    DWORD dwPlayerID = 0;
    DWORD dwInstanceID = 0;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
  };
  // Whether the actor id is the hero's master (0 is nobody's id).
  bool IsMaster(DWORD dwID) const { return dwID != 0 && dwID == m_dwMasterID; }

  DWORD m_dwMasterID = 0;
  CSummon m_Summon;
};
