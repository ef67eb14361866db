#pragma once
// An NPC or monster in view: created when the server reports it, kept in the core's NPC map
// by object id, removed through the deferred removal list. It adds an extra model that
// follows the NPC (the mark model of NPC sub-sorts 3 and 7, or a second body that mirrors the
// NPC's action), its own skill play, the direction from the map's NPC table, random pauses
// while walking, the death sound and effect, the seats of the vehicle NPC (type 202983,
// seat bones "test_%02d") and the visibility rule of NPCs owned by a player.
//
// Seats: m_Seats keeps whatever seat numbers boarding players were given; only seat model i
// (seat number i + 9, for the models the set-up created) is ever placed or drawn, so seat
// numbers below 9 or beyond the seat models are held but ignored.
#include <map>
#include <string>
#include <vector>

#include "VLMClient_Core_NPC.h"

class CVLMClient_Table_NPCRes;

class CVLMClient_NPC : public CVLMClient_Core_NPC {
public:
  static constexpr DWORD msc_dwVehicleType = 202983;
  static constexpr DWORD msc_dwFirstSeat = 9;

  // One NPC of a map's NPC list for the current server.
  struct CMapNPCInfo {
    DWORD dwTypeID = 0;
    float x = 0.0f;
    float z = 0.0f;
    // The remembered list of the map's NPCs (radar, NPC search): the name and the value of
    // the NPC base row, a height the list keeps at 0, and the quest mark the NPCs of this type
    // copy when they come into view (0 when the list is rebuilt; the quests raise it).
    std::wstring strName;
    float fValue1 = 0.0f;
    int nQuestMark = 0;
    DWORD dwValue = 0;
  };

  CVLMClient_NPC();
  // Frees the extra model, the seat models and the skill play.
  ~CVLMClient_NPC() override;

  // ---- the shared creature's operations (empty for NPCs) ----
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  double QuerySkill(uint32_t) override { return -1.0; }
  void OnSkillUsed(uint32_t, bool) override {}
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX) override { return 0; }

  // Death sound and effect (once), then the NPC layer's rule.
  bool SetState(STATE eState) override;
  // The base, then the wandering pause.
  void ProcessState(double dt) override;
  // The extra model blends too.
  void SetAction(DWORD dwFirst, DWORD dwLast, double dBlend) override;
  int Process(double dt, float* pDistance) override;
  void Draw() override;
  void DrawPass2() override;

  // The core's factory: the appearance type id and the resource id (0: from the NPC
  // tables), then the actor's Create.
  int Create(DWORD dwTypeID, DWORD dwID, DWORD dwLookTypeID, DWORD dwResID);
  using CVLMClient_Core_NPC::Create;

  // An occupied seat keeps its old entry.
  void AddSeat(DWORD dwSeat, DWORD dwPlayerID);
  void RemoveSeatOf(DWORD dwPlayerID);
  // 0 for an NPC owned by a player outside the hero's team.
  int IsShownToHero();
  // The name of the player whose id the NPC holds, "未知" while he is not in view.
  std::wstring GetOwnerName();
  // Whether a player sits on the seat of the seat model (seat number index + 9).
  bool IsSeatTaken(size_t nModel) const;

  int m_bShowMark;
  // The quest mark over the NPC's head (0 none, up to 10), drawn by its name board.
  int m_nQuestMark = 0;
  // The interaction flag the server sets (0 until then): whether an NPC of sub-sort 3 may be
  // picked and talked to, and whether the hero may collect from kinds 3 and 4.
  int m_bInteract = 0;
  CVLMClient_Core_3DObj* m_pExtraModel;
  CVLMClient_Skill_Play* m_pSkillPlay;
  int m_nSeatResID;
  std::vector<CVLMClient_Core_3DObj*> m_SeatModels;
  DWORD m_dwSeatFirst;
  DWORD m_dwSeatLast;
  std::map<int, int> m_Seats;
  std::wstring m_strDeathEffect;
  int m_nOwnerID;
  int m_bWander;
  int m_bPausing;
  double m_fPauseTimer;
  int m_bExtraBody;
  int m_bDirectionSet;
  // Set by the core's factory: the path value of a message without a path, whether the map's
  // NPC table placed the NPC, and a random phase in [0, 10).
  float m_fPathValue;
  int m_bTablePlaced;
  float m_fPhase;

private:
  // The extra model at the NPC's position, tilted like the NPC, facing fDir.
  void PlaceModel(CVLMClient_Core_3DObj* pModel, float fDir);
  // Creates the extra model from the resource row's extra model file ("." or none: no model).
  void CreateExtraModel(const CVLMClient_Table_NPCRes* pRes);
  // The death sound and the death effect.
  void OnDeath();
  // The seat models of the vehicle whose seats are taken.
  void DrawSeats();
  // Plays an action of the NPC's action row from its start (the wandering pauses).
  void PlayAction(DWORD dwAction);
};
