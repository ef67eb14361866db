#pragma once
// The hero's master and apprentice relation (the hero's m_Master, built and destroyed with
// it): the master's id, the apprentices' ids in the order they came, and the summoning
// circle of the relation that the scene-effect handlers store (area key, caster, map
// instance, point). Names of master and apprentices come from the hero's friend list only:
// a partner who is no friend is kept but named nowhere. The master plug
// (VLMClient_PlugMaster.h) feeds it; the NPC dialog, the confirm boxes 73-76 and the player
// menu start its requests.
//
// Window thread only.
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

class CVLMClient_Hero;

class CVLMClient_Master {
public:
  // The circle a summon area leaves, written by the scene-effect handlers.
  struct CSummon {
    DWORD dwAreaKey = 0;
    DWORD dwPlayerID = 0;
    DWORD dwInstanceID = 0;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
  };

  CVLMClient_Master() {}
  virtual ~CVLMClient_Master() {}

  // ---- queries ----
  // Whether the actor id is the hero's master (0 is nobody's id).
  bool IsMaster(DWORD dwID) const { return dwID != 0 && dwID == m_dwMasterID; }
  bool IsApprentice(DWORD dwID) const;
  // Whether the hero has a master or an apprentice.
  bool HasRelation() const { return m_dwMasterID != 0 || !m_vecApprentices.empty(); }
  // The master's friend name; empty without a master or when he is no friend.
  std::wstring GetMasterName() const;
  // Achievement row 87's title filled with the master's friend name; empty without one.
  std::wstring GetMasterTitle() const;
  // A circle is stored, the hero has a relation, the circle's caster is the master or the
  // hero, it lies on the current map and the hero stands within the summon radius less 1.
  bool IsAtSummonPoint() const;

  // ---- requests ----
  // NPC commands 141 and 140: the header-only requests 324 and 363; 1.
  int RequestCommand141();
  int RequestCommand140();
  // NPC command 139: the level, leading a team, its members; with exactly one other
  // member the confirm box 74 asks (its OK sends 301). 1 when the box opened.
  int RequestRelation();
  // Confirm box 75: leaves the master (331).
  void LeaveMaster();
  // Confirm box 76: dismisses the apprentice (358).
  void DismissApprentice(DWORD dwApprenticeID);

  // ---- the plug's handlers ----
  void OnMaster(DWORD dwMasterID);          // 657
  void OnMasterEnded();                     // 368
  void OnApprenticeAdded(DWORD dwID);       // 250
  void OnApprenticeRemoved(DWORD dwID);     // 561
  void OnDissolved(DWORD dwID);             // 455
  void OnProposal(DWORD dwValue);           // 637
  // Removes the id; whether it was there.
  bool RemoveApprentice(DWORD dwID);

  // The hero's frame: the summon aura on while at the summon point.
  void UpdateAura();
  bool IsAuraOn() const { return m_bAura; }

  DWORD m_dwMasterID = 0;
  CSummon m_Summon;
  std::vector<DWORD> m_vecApprentices;  // object ids

private:
  bool m_bAura = false;
};
