#pragma once
// The hero's master and apprentice state (the hero's m_Master). Stand-in with what the skill
// areas and the hero's messages use: whether an actor is the hero's master, the pending
// summon that a summon area leaves (area key, summoner, map instance, point) and the
// apprentices' ids; the requests and the summon's dialog come with the master and
// apprentice feature.
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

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
  // Whether the hero has a master or an apprentice.
  bool HasRelation() const { return m_dwMasterID != 0 || !m_vecApprentices.empty(); }

  DWORD m_dwMasterID = 0;
  CSummon m_Summon;
  std::vector<DWORD> m_vecApprentices;  // object ids
};
